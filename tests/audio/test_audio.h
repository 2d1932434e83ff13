#pragma once
// The mixer opened on one of SDL's test drivers for the length of a test.
//  - Dummy: plays in real time into nothing, so a sound lasts as long as it
//    should (the sound list's "still playing" rules).
//  - Disk: writes what is mixed (44100 Hz, 16-bit, stereo) to a file as fast
//    as it can, so a test can hear seconds of output in a few milliseconds.
#include "audio/sound.h"
#include "platform/audio.h"
#include "shell/globals.h"
#include "support/scratch_dir.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_.c_str(), old_->c_str(), 1);
        else
            unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Waits (up to a limit) until the condition holds; answers whether it did.
inline bool WaitUntil(const std::function<bool()>& done, int limitMs = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The shell's flags as a running game with sound has them.
class SoundFlags {
public:
    SoundFlags() : oldForm_(MainForm), oldReady_(SoundReady) {
        form_.SoundOn = true;
        form_.MusicOn = true;
        MainForm = &form_;
        SoundReady = true;
    }
    ~SoundFlags() {
        MainForm = oldForm_;
        SoundReady = oldReady_;
    }
    TMainForm& Form() { return form_; }

private:
    TMainForm form_;
    TMainForm* oldForm_;
    bool oldReady_;
};

class TestAudio {
public:
    enum Driver { Dummy, Disk };
    explicit TestAudio(Driver driver)
        : driver_("SDL_AUDIODRIVER", driver == Disk ? "disk" : "dummy"),
          file_("SDL_DISKAUDIOFILE", driver == Disk ? (dir_ / "out.raw").c_str() : nullptr),
          delay_("SDL_DISKAUDIODELAY", driver == Disk ? "0" : nullptr) {
        open_ = InitSound();
    }
    ~TestAudio() { DoneSound(); }
    TestAudio(const TestAudio&) = delete;
    TestAudio& operator=(const TestAudio&) = delete;

    bool Open() const { return open_; }

    // Stereo frames written so far (disk driver).
    size_t FramesWritten() const {
        std::ifstream f(dir_ / "out.raw", std::ios::binary | std::ios::ate);
        return f ? static_cast<size_t>(f.tellg()) / 4 : 0;
    }
    // Waits until the output holds at least this many frames, then reads
    // frames [from, from + count) as interleaved left/right samples.
    std::vector<int16_t> Frames(size_t from, size_t count) const {
        WaitUntil([&] { return FramesWritten() >= from + count; });
        std::ifstream f(dir_ / "out.raw", std::ios::binary);
        f.seekg(static_cast<std::streamoff>(from * 4));
        std::vector<int16_t> out(count * 2);
        f.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
        out.resize(static_cast<size_t>(f.gcount()) / 2);
        return out;
    }

private:
    ScratchDir dir_;
    ScopedEnv driver_, file_, delay_;
    bool open_ = false;
};

// The loudest sample of each channel.
struct Peaks {
    int left = 0, right = 0;
};
inline Peaks PeaksOf(const std::vector<int16_t>& stereo) {
    Peaks p;
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        p.left = std::max(p.left, std::abs(int(stereo[i])));
        p.right = std::max(p.right, std::abs(int(stereo[i + 1])));
    }
    return p;
}
