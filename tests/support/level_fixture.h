#pragma once
// A level archive built in the test: text members (scripts) and maps written
// by the format writers, opened as the game's LevelArchive from a scratch
// folder that is also the working directory while the test runs.
#include "archive/stuff.h"
#include "archive/stuff_writer.h"
#include "platform/files.h"
#include "script/level_script.h"
#include "support/scratch_dir.h"
#include "world/map_file.h"

#include <string>
#include <vector>

class LevelFixture {
public:
    LevelFixture() : oldDir_(platform::CurrentDirectory()) { platform::ChangeDirectory(dir_.Path().string()); }
    ~LevelFixture() {
        LevelArchive.reset();
        CommandLineParams.clear();
        platform::ChangeDirectory(oldDir_);
    }
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    // Adds a member, or replaces the one of that name.
    void Text(const std::string& name, const std::string& text) { Add(name, {text.begin(), text.end()}); }
    // A map of cols x rows cells of one tile, with an empty over layer.
    void Map(const std::string& name, uint16_t cols, uint16_t rows, uint16_t fill = 1) {
        MapLayers m;
        m.cols = cols;
        m.rows = rows;
        m.base.assign(size_t(cols) * rows, fill);
        m.overlay.assign(size_t(cols) * rows, 0);
        Add(name + ".map", EncodeMap(m));
    }
    void Add(const std::string& name, std::vector<uint8_t> bytes) {
        for (StuffMember& m : members_)
            if (m.name == name) {
                m.data = std::move(bytes);
                return;
            }
        members_.push_back({name, std::move(bytes)});
    }
    // Writes the archive and opens it as LevelArchive.
    void Open() {
        WriteStuff(LevelArchiveName, members_);
        LevelArchive = tStuff::Open(LevelArchiveName);
    }
    std::string operator/(const std::string& name) const { return dir_ / name; }

private:
    ScratchDir dir_;
    std::string oldDir_;
    std::vector<StuffMember> members_;
};
