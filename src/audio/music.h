#pragma once
// Music: standard MIDI files in the folder "music" of the data folder, played
// by a media player with the operations the game has always used (device
// type, file name, open, play, close), and the rules for which piece plays:
// the menu's, the ending's, and each level's.
//
// A piece loops until something closes or replaces it. The player used to
// be told to play again each time a piece ended; the mixer now loops the
// piece itself, without the gap of that late notification.
#include <stdexcept>
#include <string>

// What the player raises when a piece cannot be opened or played (a missing
// or broken file, no output device). The screens catch it and go on without
// music; elsewhere it ends the operation that started the music.
class EMCIDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum TMPDeviceTypes { dtAutoSelect, dtSequencer };

class TMediaPlayer {
public:
    // dtSequencer opens any file as MIDI; dtAutoSelect goes by the file
    // name's extension and refuses what is not a MIDI file.
    TMPDeviceTypes DeviceType = dtAutoSelect;
    // The file as the game names it, relative to the data folder:
    // "music\zot1.mid". Every part must be a plain file name.
    std::string FileName;

    void Open();   // closes an open piece first; EMCIDeviceError when the file cannot be opened
    void Play();   // from the start, looping; nothing when it already plays
    void Close();  // stops and closes; a closed piece does not start again

    bool IsOpen() const { return open_; }
    bool Playing() const;

private:
    bool open_ = false;
};

// The game window's player.
extern TMediaPlayer MediaPlayer1;

// The music files the front end plays.
inline constexpr const char* MenuMusicFile = "music\\zot1.mid";
inline constexpr const char* EndingMusicFile = "music\\end.mid";

// Starts a piece when MainForm->MusicOn: close, set the file name, open, play.
// EMCIDeviceError reaches the caller.
void StartMusic(const std::string& FileName);

// The menu music after the title: when MusicOn, the device type is set to
// sequencer and "music\zot1.mid" is opened and played.
void StartMenuMusic();

// The level music, called by the level loader with the world's `music` (the
// name of the level music now playing) and the music named by the level just
// loaded. Nothing happens when the name is empty or equals `music`, when
// SoundReady is false, or when "music\" + name + ".mid" does not exist (a
// name that is not a plain file name counts as missing). Otherwise `music`
// takes the name, and when MusicOn the piece starts. So a level naming the
// music already playing does not restart it, and with music off the name is
// still recorded for F5.
void LevelMusic(std::string& music, const std::string& name);

// F5 in the menu: music off (the player is closed) or on with "music\zot1.mid".
void ToggleMenuMusic();
// F5 in the game: music off, or on with the current level's music: `music`
// := levelMusic (the music named in the world's level information), then
// "music\" + music + ".mid" starts.
void ToggleGameMusic(std::string& music, const std::string& levelMusic);

// Stops the music (the fourth ending page, and shutting down).
void StopMusic();
