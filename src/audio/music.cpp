/*
 * Keeps one MIDI piece going through MediaPlayer1 and decides whether a request may start it. The
 * start functions do nothing while music is off; otherwise they run Open, which closes the old
 * piece, and then Play, which needs an Open that succeeded. Failures pass through to the caller as
 * EMCIDeviceError, after the toggles have set MusicOn and LevelMusic has recorded its name.
 */
#include "audio/music.h"

#include "platform/audio.h"
#include "platform/files.h"
#include "shell/globals.h"

#include <algorithm>
#include <cctype>

TMediaPlayer MediaPlayer1;

namespace {

// A null MainForm counts as music off, so starting a piece without it does nothing.
bool MusicChosen() { return MainForm && MainForm->MusicOn; }

bool HasMidiExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "mid" || ext == "midi" || ext == "rmi";
}

std::string LevelMusicFile(const std::string& name) { return "music\\" + name + ".mid"; }

} // namespace

void TMediaPlayer::Open() {
    // Closing first clears open_, so a throw further down leaves the player closed and Play
    // refuses to run.
    Close();
    auto path = platform::DataPath(FileName);
    if (!path) throw EMCIDeviceError("Invalid file name: " + FileName);
    if (DeviceType == dtAutoSelect && !HasMidiExtension(*path))
        throw EMCIDeviceError("No device for this kind of file: " + FileName);
    std::string error;
    if (!platform::LoadMidi(*path, error)) throw EMCIDeviceError(error);
    open_ = true;
}

void TMediaPlayer::Play() {
    if (!open_) throw EMCIDeviceError("The device is not open");
    if (platform::MidiPlaying()) return;
    std::string error;
    if (!platform::PlayMidi(true, error)) throw EMCIDeviceError(error);
}

void TMediaPlayer::Close() {
    platform::StopMidi();
    open_ = false;
}

bool TMediaPlayer::Playing() const { return open_ && platform::MidiPlaying(); }

void StartMusic(const std::string& FileName) {
    if (!MusicChosen()) return;
    MediaPlayer1.Close();
    MediaPlayer1.FileName = FileName;
    MediaPlayer1.Open();
    MediaPlayer1.Play();
}

void StartMenuMusic() {
    if (!MusicChosen()) return;
    MediaPlayer1.DeviceType = dtSequencer;
    MediaPlayer1.FileName = MenuMusicFile;
    MediaPlayer1.Open();
    MediaPlayer1.Play();
}

void LevelMusic(std::string& music, const std::string& name) {
    if (name.empty() || name == music || !SoundReady) return;
    if (!platform::IsPlainFileName(name + ".mid")) return;
    auto path = platform::DataPath(LevelMusicFile(name));
    // A piece that is not there is no error; something else in its place
    // (a folder, a file that cannot be read) is, when it is opened.
    if (!path || platform::KindOfPath(*path) == platform::PathKind::Missing) return;
    // Recorded before the start, so the name stays even when StartMusic throws; a later call with
    // the same name then returns at the top without another try.
    music = name;
    StartMusic(LevelMusicFile(name));
}

void ToggleMenuMusic() {
    if (!MainForm) return;
    if (MainForm->MusicOn) {
        MainForm->MusicOn = false;
        MediaPlayer1.Close();
        return;
    }
    // Set before the call because StartMusic returns at once while the flag is off; it stays on if
    // the piece fails to open.
    MainForm->MusicOn = true;
    StartMusic(MenuMusicFile);
}

void ToggleGameMusic(std::string& music, const std::string& levelMusic) {
    if (!MainForm) return;
    if (MainForm->MusicOn) {
        MainForm->MusicOn = false;
        MediaPlayer1.Close();
        return;
    }
    MainForm->MusicOn = true;
    music = levelMusic;
    // The name comes from a level script: it must name a file in "music"
    // itself, or it is as good as missing.
    if (!platform::IsPlainFileName(music + ".mid")) throw EMCIDeviceError("Invalid music name: " + music);
    StartMusic(LevelMusicFile(music));
}

void StopMusic() { MediaPlayer1.Close(); }
