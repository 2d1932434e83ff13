#pragma once
// The game's own data folder, opened as the game opens it, for tests that
// walk the real quest: every level by name with the header its script gives,
// a fresh world with the hero placed anywhere, keys held for a number of
// steps. Talk boxes that open on the way are closed by scripted presses of
// Return, so a test never waits on a reader.
#include "player/player.h"
#include "support/shell_fixture.h"
#include "world/level_info.h"
#include "world/map.h"

#include <map>
#include <string>
#include <vector>

class QuestWorld : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new game's world with `level` current (entered without an effect) and
    // the hero at (x, y); every other object of the level is kept. The
    // assignments of `story` are made before the level's script runs.
    void Enter(const std::string& level, int32_t x, int32_t y, const std::vector<std::string>& story = {});
    // The story variables as assignments that make them again.
    std::vector<std::string> Story() const;
    void Step(int n = 1);
    // Holds the key (Left, Right, Up, Down) for n steps.
    void Hold(const char* key, int n);
    static void Press(const char* key, bool down);
    // The level that is current, by the name of its script, as the header of
    // its map tells it apart.
    std::string CurrentLevel() const;
    bool LevelWaiting() const;
    bool HeroFree() const;  // the hero's feet box stands on open ground

    // The warp fields of a level, as its script places them on entering.
    struct WarpLine {
        std::string from, to, condition;
        int32_t x = 0, y = 0, w = 0, h = 0;  // the field's centre and size
        int32_t destx = 0, desty = 0;        // the arrival
    };
    std::vector<WarpLine> Warps(const std::string& level);
    // Makes a condition "(name = value)" hold, by that assignment.
    void MakeHold(const std::string& condition);
    // The edges by their header key, the key that walks out through them and
    // the key that walks straight back.
    struct Side {
        const char* name;
        const char* key;
        const char* back;
    };
    static const Side Sides[4];
    // The level beyond a side of a level ("" for none).
    std::string Beyond(const std::string& level, const Side& side);
    // The positions just inside a level's edge, one per cell along it, where
    // the hero stands on open ground.
    std::vector<std::pair<int32_t, int32_t>> EdgePlaces(const std::string& level, const Side& side);

    std::vector<std::string> levels;             // every level script, lowered, init.lvl aside
    std::map<std::string, TLevelInfo> headers;   // each level's header as its script leaves it
    tPlayer* hero = nullptr;

private:
    std::string oldDir_;
};
