#pragma once
// What F5 and F6 leave on the screen: a notice with the new state of the
// music or the sound effects ("Music on", "Sound off"), or "No audio device"
// when one is switched on with no device to play it.
#include <string>

std::string MusicNoticeText();
std::string SoundNoticeText();
void ShowMusicNotice();
void ShowSoundNotice();
