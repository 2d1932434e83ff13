/*
 * Turns the music and sound switches into notice texts and shows them; a null MainForm reads as
 * off.
 */
#include "audio/switch_notices.h"

#include "graphics/notice.h"
#include "shell/globals.h"

namespace {

std::string SwitchText(const char* what, bool on) {
    // Tested only for on, so switching off still reads "off" without a device.
    if (on && !SoundReady) return "No audio device";
    return std::string(what) + (on ? " on" : " off");
}

} // namespace

std::string MusicNoticeText() { return SwitchText("Music", MainForm && MainForm->MusicOn); }
std::string SoundNoticeText() { return SwitchText("Sound", MainForm && MainForm->SoundOn); }
void ShowMusicNotice() { ShowNotice(MusicNoticeText()); }
void ShowSoundNotice() { ShowNotice(SoundNoticeText()); }
