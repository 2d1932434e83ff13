#pragma once
// Sound effects: the output device, the cache of loaded sounds over the
// archive "sounds.stuff", and the pan of a sound made at a screen position.
//
// A sound is loaded the first time it is asked for and kept, newest first,
// in a list of at most nine buffers; a cached buffer is started again only
// when it has finished, so a sound asked for while it still plays gets a
// second copy. Nothing is loaded or played unless SoundReady and
// MainForm->SoundOn are both true.
#include "platform/audio.h"

#include <cstdint>
#include <memory>
#include <string>

class tStuff;

// Opens the output device; false when there is none (the start-up stores the
// answer in SoundReady). Headless runs open nothing.
bool InitSound();
// Closes the device, stopping every sound and the music.
void DoneSound();

struct soundrec {
    std::unique_ptr<platform::SoundBuffer> Buffer;  // none when the member could not be made a sound
    std::string Name;                                // the member name, as asked for
    std::unique_ptr<soundrec> Next;
};

class tsoundlist {
public:
    explicit tsoundlist(const std::string& ArchiveName);  // opens the archive; IoError when it cannot
    explicit tsoundlist(std::unique_ptr<tStuff> Archive);  // plays from an archive opened already
    ~tsoundlist();
    tsoundlist(const tsoundlist&) = delete;
    tsoundlist& operator=(const tsoundlist&) = delete;

    // Plays the sound once at a pan from −10000 (left) to 10000 (right).
    void PlaySound(const std::string& Name, int32_t Pan);
    soundrec* FindSound(const std::string& Name) const;  // the newest node of that exact name
    int32_t SoundCount() const;
    void DropOldest();  // unlinks the last node and frees its buffer

    soundrec* Head() const { return Head_.get(); }

private:
    std::unique_ptr<soundrec> Head_;
    std::unique_ptr<tStuff> Archive_;
};

// The game's sound list, made by the start-up over "sounds.stuff".
extern std::unique_ptr<tsoundlist> Sounds;

// Plays through Sounds (nothing before it exists).
void PlaySound(const std::string& Name, int32_t Pan);

// The pan of a sound made at a screen x: (x − H) × (10000 div H) with H half
// the back buffer's width; on a 640-pixel screen −9920 at 0, 0 at 320, 9889 at 639.
int32_t PanFromX(int32_t ScreenX);
