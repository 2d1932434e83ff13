/*
 * Plays effects from a short list of loaded buffers filled from the archive on demand. A finished
 * buffer is reused in place; a new one is linked at the head, so the tail is the oldest loaded and
 * the first dropped. Each node owns the next.
 */
#include "audio/sound.h"

#include "archive/stuff.h"
#include "audio/music.h"
#include "audio/wave.h"
#include "graphics/display.h"
#include "platform/int32_range.h"
#include "shell/globals.h"

std::unique_ptr<tsoundlist> Sounds;

// The list keeps at most this many buffers.
constexpr int32_t MaxSounds = 9;

bool InitSound() { return platform::OpenAudio(); }

void DoneSound() {
    MediaPlayer1.Close();
    platform::CloseAudio();
}

tsoundlist::tsoundlist(const std::string& ArchiveName) : Archive_(tStuff::Open(ArchiveName)) {}

tsoundlist::tsoundlist(std::unique_ptr<tStuff> Archive) : Archive_(std::move(Archive)) {}

tsoundlist::~tsoundlist() {
    // Oldest first, as DropOldest does; iteratively, so a long list cannot
    // recurse through its destructors.
    while (Head_) DropOldest();
}

void tsoundlist::PlaySound(const std::string& Name, int32_t Pan) {
    if (!SoundReady || !MainForm || !MainForm->SoundOn) return;
    soundrec* node = FindSound(Name);
    if (node && node->Buffer && !node->Buffer->Playing()) {
        node->Buffer->Play(Pan);
        return;
    }
    // Dropping at nine leaves eight, so the node linked below makes nine again; this happens
    // before the load, whether or not that succeeds.
    if (SoundCount() >= MaxSounds) DropOldest();
    if (!Archive_) return;
    auto fresh = std::make_unique<soundrec>();
    fresh->Name = Name;
    // LoadWave also returns true for a member that gave no buffer, so both are tested; such a node
    // is never linked.
    if (!LoadWave(*Archive_, *fresh, Name) || !fresh->Buffer) return;
    fresh->Buffer->Play(Pan);
    fresh->Next = std::move(Head_);
    Head_ = std::move(fresh);
}

soundrec* tsoundlist::FindSound(const std::string& Name) const {
    for (soundrec* n = Head_.get(); n; n = n->Next.get())
        if (n->Name == Name) return n;
    return nullptr;
}

int32_t tsoundlist::SoundCount() const {
    int32_t count = 0;
    for (soundrec* n = Head_.get(); n; n = n->Next.get()) ++count;
    return count;
}

void tsoundlist::DropOldest() {
    if (!Head_) return;
    // Points at the owning link, so with a single node the reset empties Head_ itself.
    std::unique_ptr<soundrec>* last = &Head_;
    while ((*last)->Next) last = &(*last)->Next;
    last->reset();  // the buffer stops and is freed with its node
}

void PlaySound(const std::string& Name, int32_t Pan) {
    if (Sounds) Sounds->PlaySound(Name, Pan);
}

int32_t PanFromX(int32_t ScreenX) {
    int32_t half = BackBuffer.Width >> 1;
    if (half <= 0) return 0;  // no screen yet: centre
    // At width 800 half is 400 and the step 25, so x = 100 gives -300 * 25 = -7500.
    return ClampToInt32((int64_t(ScreenX) - half) * (10000 / half));
}
