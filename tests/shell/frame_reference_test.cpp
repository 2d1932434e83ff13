// Every frame the quest presents, against the plain way of drawing it: the
// base layer cell by cell, and the screen showing the back buffer as it is
// when presented, with the notice drawn over a copy of it. The quest is
// played twice from the same start, once as the game draws it and once with
// every level drawn cell by cell, through every level in turn, entered by a
// slide or a fade, with the hero walking (the view scrolls), animated tiles,
// a changed cell, a notice, a text box and the inventory; each presented frame
// of the two plays must be the same, byte for byte. While a display is half
// drawn, the picture that a screenshot would take is the one presented last.
#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/effects.h"
#include "graphics/itemlist.h"
#include "graphics/notice.h"
#include "monsters/hooks.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "platform/keymap.h"
#include "platform/random.h"
#include "platform/video.h"
#include "script/open_display.h"
#include "script/talk.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "support/cell_by_cell_level.h"
#include "support/quest_world.h"
#include "world/shapes.h"
#include "world/tiles.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// ----- the plain drawing -----

// The notice over a copy of the presented picture, as the screen shows it.
void DrawPlainNotice(const TSprite& target, const TSpriteFont& font, const TFrameNotice& notice) {
    int32_t w = 0;
    for (char c : notice.text) w += font[uint8_t(c)].Width;
    const int32_t h = font['A'].Height;
    const int32_t x = target.Width - w - 16;
    const int32_t y = notice.top ? 14 : notice.above > 0 ? notice.above - h - 10 : target.Height - h - 14;
    BlendRect(target, x - 8, y - 4, x + w + 7, y + h + 3, 8, 4, 8, ColorTable);
    DrawText(target, font, x, y, 0, 0, 0, notice.text, KeySource);
}

// ----- watching every presented frame -----

using Pixels = std::vector<uint16_t>;

void Take(const platform::Surface& s, Pixels& out) {
    out.resize(size_t(s.Width()) * size_t(s.Height()));
    for (int32_t y = 0; y < s.Height(); ++y) std::memcpy(&out[size_t(y) * size_t(s.Width())], s.Row(y), size_t(s.Width()) * 2);
}

bool Same(const platform::Surface* s, const Pixels& p) {
    if (!s || size_t(s->Width()) * size_t(s->Height()) != p.size()) return false;
    for (int32_t y = 0; y < s->Height(); ++y)
        if (std::memcmp(s->Row(y), &p[size_t(y) * size_t(s->Width())], size_t(s->Width()) * 2) != 0) return false;
    return true;
}

struct Watch {
    std::string where;                   // what the quest is doing, for the messages
    int32_t flips = 0;                   // FlipCount at the frame last seen
    uint64_t backChanges = 0;            // the back buffer's changes when it was presented
    Pixels shown, presented;             // that frame, and as the screen showed it
    TSprite scratch;
    std::vector<size_t> hashes;          // of every presented frame
    std::vector<std::string> places;
    std::vector<std::string> faults;     // presentation that is not the plain one
    int32_t halfDrawnChecks = 0;
    int32_t gameFrames = 0, fromPicture = 0;
    int32_t animated = 0;                // game frames with an animated tile in view
};
Watch* watch = nullptr;

void Seen() {
    Watch& w = *watch;
    const platform::Surface& back = *BackBuffer.Surface;
    if (FlipCount != w.flips) {
        // Just presented: nothing has drawn into the back buffer since.
        w.flips = FlipCount;
        w.backChanges = back.Changes();
        Take(back, w.shown);
        DrawSprite(w.scratch, 0, 0, BackBuffer, false, KeyNone);
        if (const std::optional<TFrameNotice> notice = ShownNotice()) DrawPlainNotice(w.scratch, GameFont, *notice);
        Take(*w.scratch.Surface, w.presented);
        if (!Same(platform::LastPresentedFrame(), w.presented))
            w.faults.push_back("the screen is not the back buffer and its notice at " + w.where);
        w.hashes.push_back(std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(w.presented.data()), w.presented.size() * 2)));
        w.places.push_back(w.where);
    } else if (back.Changes() != w.backChanges) {
        // Drawn into since: a screenshot now still takes the frame presented.
        ++w.halfDrawnChecks;
        if (!Same(ShownFrame().Surface.get(), w.shown))
            w.faults.push_back("the shown frame is not the one presented, half way through " + w.where);
        if (!Same(platform::LastPresentedFrame(), w.presented))
            w.faults.push_back("the presented frame changed half way through " + w.where);
    }
}

// Plays the displays that wait for keys: Return pressed and let go in turn
// while a text box is open, and Shift a few ticks after the inventory opens
// (pressed again every tick, as the inventory reads the last key code).
struct {
    bool returnDown = false;
    int inventoryTicks = 0;
} pilot;
void Pilot(uint64_t) {
    const int enter = *platform::KeyByName("Return"), shift = *platform::KeyByName("Shift");
    const bool talking = OpenDisplay.name == "talkBox";
    if (talking || pilot.returnDown) platform::SetKey(enter, pilot.returnDown = talking && !pilot.returnDown);
    if (OpenDisplay.name != "inventory") {
        if (pilot.inventoryTicks) platform::SetKey(shift, false);
        pilot.inventoryTicks = 0;
    } else if (++pilot.inventoryTicks >= 4) {
        platform::SetKey(shift, true);
    }
}

class FramesAsDrawnPlainly : public QuestWorld {
protected:
    void SetUp() override {
        QuestWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InstallMonsterHooks();
        // The colour table as the game builds it: each entry the largest
        // 8-bit components that map to it.
        for (uint32_t p = 0; p < 65536; ++p)
            ColorTable[p] = TColorEntry{uint8_t(((p >> 11) << 3) | 7), uint8_t((((p >> 5) & 63) << 2) | 3),
                                        uint8_t(((p & 31) << 3) | 7), 0};
        CreateSprite(TransBufferA, 640, 480, true);
        CreateSprite(TransBufferB, 640, 480, true);
        GameFont.fill(TSprite{});
        ItemList->LoadItem(GameFont, 255, "gamefont", true);
        ItemList->LoadItem(TextBoxFrame, 0, "textbox", true);
        SetNoticeFont(&GameFont);
        for (const std::string& l : levels) spots[l] = OpenGround(l);
    }
    void TearDown() override {
        platform::SetPumpHook(nullptr);
        platform::SetPilot(nullptr);
        ClearNotice();
        SetNoticeFont(nullptr);
        GameFont.fill(TSprite{});
        TextBoxFrame.fill(TSprite{});
        FreeSprites(TransBufferA);
        FreeSprites(TransBufferB);
        watch = nullptr;
        QuestWorld::TearDown();
    }

    // Open ground near the middle of a level, on no object.
    std::pair<int32_t, int32_t> OpenGround(const std::string& level) {
        World = std::make_unique<tworld>();
        EXPECT_TRUE(LoadLevel(*World, level, 0, 0, 0, nullptr));
        World->ActivateLevel();
        const tlevel& map = *World->level;
        const TClipRect feet{-13, 10, 13, 36};
        for (int32_t ring = 0; ring < 60; ++ring)
            for (int32_t dy = -ring; dy <= ring; ++dy)
                for (int32_t dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    const int32_t x = map.pixw / 2 + 16 * dx, y = map.pixh / 2 + 16 * dy;
                    if (WalkTest(x, y, feet, map) != WalkFree) continue;
                    bool onAnObject = false;
                    for (tobj* o = World->objects.First(); o; o = World->objects.Next())
                        onAnObject |= std::abs(o->x - x) < o->w / 2 + 48 && std::abs(o->y - y) < o->h / 2 + 48;
                    if (onAnObject) continue;
                    World.reset();
                    return {x, y};
                }
        World.reset();
        return {map.pixw / 2, map.pixh / 2};
    }

    // A level that waits to become current is drawn cell by cell in the plain play.
    void Plain() {
        if (plain && World->nextlevel && !dynamic_cast<CellByCellLevel*>(World->nextlevel.get()))
            World->nextlevel = std::make_unique<CellByCellLevel>(*World->nextlevel);
    }
    void Frame(const std::string& where) {
        watch->where = where;
        Plain();
        WorldStep();
        DrawGameFrame();
        ++watch->gameFrames;
        watch->fromPicture += World->level->DrewFromPictures();
        watch->animated += AnimatedTileInView();
    }
    bool AnimatedTileInView() const {
        const tlevel& map = *World->level;
        for (int32_t r = std::max(0, ScrollY / 32); r <= std::min(map.rows - 1, (ScrollY + 480) / 32); ++r)
            for (int32_t c = std::max(0, ScrollX / 32); c <= std::min(map.cols - 1, (ScrollX + 640) / 32); ++c)
                for (const std::vector<uint16_t>* layer : {&map.base, &map.overlay})
                    if (const uint16_t t = (*layer)[size_t(c) + size_t(r) * size_t(map.cols)];
                        t > 0 && t < 666 && TileTable[t].frames > 0)
                        return true;
        return false;
    }
    // A cell in the view gets the tile of another cell in the view.
    void ChangeACell() {
        tlevel& map = *World->level;
        const int32_t c = (ScrollX + 320) / 32, r = (ScrollY + 240) / 32;
        const int32_t t = map.GetTile(c, r);
        for (int32_t dr = -6; dr <= 6; ++dr)
            for (int32_t dc = -9; dc <= 9; ++dc)
                if (const int32_t u = map.GetTile(c + dc, r + dr); u > 0 && u != t) {
                    map.SetTile(c, r, u);
                    return;
                }
    }

    Watch Play(bool cellByCell) {
        plain = cellByCell;
        Watch w;
        watch = &w;
        CreateSprite(w.scratch, 640, 480, true);
        platform::ReleaseAllKeys();
        platform::Randomize(2024);
        platform::SetInputScript({});
        pilot = {};
        platform::SetPilot(Pilot);
        ClearNotice();
        ClearTiles();
        FrameCount = 0;
        ScrollX = ScrollY = ViewX = ViewY = 0;
        w.flips = FlipCount;
        platform::SetPumpHook(Seen);

        const uint8_t effects[] = {TransitionLeft, TransitionRight, TransitionUp, TransitionDown, TransitionWarp};
        const int tab = *platform::KeyByName("Tab");
        for (size_t k = 0; k < levels.size(); ++k) {
            const std::string& level = levels[k];
            const auto [x, y] = spots[level];
            if (k == 0) {
                World = std::make_unique<tworld>();
                EXPECT_TRUE(LoadLevel(*World, level, 0, 0, 0, nullptr));
                Plain();
                World->ActivateLevel();
                hero = new tTeenPlayer(x, y);
                World->objects.Add(hero);
            } else {
                // Out of the last level by a slide or the fade, the hero
                // arriving on open ground.
                hero->x = x;
                hero->y = y;
                hero->health = hero->maxHealth;
                EXPECT_TRUE(World->LoadLevel(level, 0, 0, effects[k % 5], hero)) << level;
            }
            for (int f = 0; f < 32; ++f) {
                const std::string where = level + ", frame " + std::to_string(f);
                if (f == 2) Press("Right", true);
                if (f == 9) Press("Right", false);
                if (f == 20) Press("Down", true);
                if (f == 26) Press("Down", false);
                if (f == 6) ShowNotice("A notice over " + level);
                if (f == 10) ChangeACell();
                if (f == 14) {
                    watch->where = "the text box over " + level;
                    ShowTalk("A text box over " + level + ", long enough to need more than the three lines "
                             "that the box shows at once, so that it scrolls on before the Return that closes "
                             "it: a second line, a third line, a fourth line, and a fifth line to end with.");
                }
                if (f == 18) platform::SetKey(tab, true);
                if (f == 19) platform::SetKey(tab, false);
                Frame(f == 0 && k > 0 ? "the way into " + level
                      : f == 19     ? "the inventory over " + level
                                    : where);
            }
        }
        platform::SetPumpHook(nullptr);
        platform::SetPilot(nullptr);
        platform::ReleaseAllKeys();
        World.reset();
        FreeSprites(w.scratch);
        watch = nullptr;
        return w;
    }

    std::map<std::string, std::pair<int32_t, int32_t>> spots;
    bool plain = false;
};

TEST_F(FramesAsDrawnPlainly, EveryFrameOfEveryLevelIsTheSame) {
    const Watch game = Play(false);
    const Watch cellByCell = Play(true);
    for (const std::string& fault : game.faults) ADD_FAILURE() << fault;
    ASSERT_EQ(game.hashes.size(), cellByCell.hashes.size()) << "the two plays presented as many frames";
    int differ = 0;
    for (size_t i = 0; i < game.hashes.size(); ++i)
        if (game.hashes[i] != cellByCell.hashes[i] && ++differ <= 5)
            ADD_FAILURE() << "frame " << i << " (" << game.places[i] << ") differs from the cell by cell drawing";
    EXPECT_EQ(differ, 0);
    // Enough of every kind of frame was seen to mean something.
    auto count = [&](const char* what) {
        return std::count_if(game.places.begin(), game.places.end(),
                             [&](const std::string& p) { return p.find(what) != std::string::npos; });
    };
    EXPECT_GE(count("frame "), long(levels.size() * 29));
    EXPECT_GE(count("the way into"), long(levels.size() - 1) * 9) << "the slides and the fades";
    EXPECT_GE(count("the text box"), long(levels.size()));
    EXPECT_GE(count("the inventory"), long(levels.size()));
    EXPECT_GT(game.halfDrawnChecks, 0);
    EXPECT_GE(game.animated, 32) << "animated tiles in view";
    EXPECT_EQ(game.fromPicture, game.gameFrames) << "every level's layers are cut from their pictures";
    EXPECT_EQ(cellByCell.fromPicture, 0);
}

} // namespace
