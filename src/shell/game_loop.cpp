#include "shell/game_loop.h"

#include "archive/game_archive.h"
#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/int32_range.h"
#include "platform/io_error.h"
#include "platform/video.h"
#include "monsters/hooks.h"
#include "player/hooks.h"
#include "player/player.h"
#include "script/level_script.h"
#include "shell/globals.h"
#include "shell/keeping.h"
#include "shell/state_dump.h"
#include "shell/state_errors.h"
#include "world/pokalu.h"
#include "world/world.h"

#include <cstdio>
#include <new>
#include <set>
#include <string>

void TickProc() {
    // One atomic read-modify-write: the timer thread and the steps share it.
    int32_t now = PendingTicks.load();
    while (!PendingTicks.compare_exchange_weak(now, now + 1 > 4 ? 4 : now + 1)) {
    }
}

void StartTickTimer(void (*callback)(), uint32_t periodMs, uint32_t resolutionMs) {
    (void)resolutionMs;  // the platform's timer keeps its own resolution
    platform::StartTimer(callback, periodMs);
}

void StopTickTimer() { platform::StopTimer(); }

void ReportDroppedError(const char* message) {
    static std::set<std::string> said;
    if (said.insert(message).second) std::fprintf(stderr, "zot2: %s\n", message);
}

void AppIdle(bool& Done) {
    if (platform::GameWindowActive() && GameState) {
        const TGameState state = GameState;
        try {
            GameState();
            StatePassed();
        } catch (const GameCannotGoOn& e) {
            ReportDroppedError(e.what());
            GiveUpOnState(state, e.what());
        } catch (const IoError& e) {
            // Dropped: the same state runs again on the next pass.
            ReportDroppedError(e.what());
            StateFailed(state, e.what());
        } catch (const std::bad_alloc&) {
            // A memory fault ends the process (the application says so).
            throw RunCannotGoOn(std::string("out of memory in the game state ") + GameStateName(state));
        } catch (const std::exception& e) {
            // Not a file's fault: what went wrong, and where.
            const std::string message = std::string(e.what()) + " (in the game state " + GameStateName(state) + ")";
            ReportDroppedError(message.c_str());
            StateFailed(state, message);
        }
    }
    Done = false;
}

void WorldStep() {
    platform::BeginInputPass();  // the hero reads the keys once a step
    const bool arriving = World->nextlevel != nullptr;
    World->ActivateLevel();
    World->objects.CalcAll();
    World->objects.Purge();
    KeepAfterStep(arriving);
}

void InGame() {
    while (PendingTicks.load() > 0) {
        // A step that fails uses up its tick like one that succeeds: the
        // steps never run faster than the clock.
        struct UseTick {
            ~UseTick() { PendingTicks.fetch_sub(1); }
        } useTick;
        WorldStep();
    }
    if (!Keys->Pressed(VK_ESCAPE)) EscReleased = true;
    if (World->level) DrawGameFrame();
}

void DrawGameFrame() {
    ++FrameCount;
    // Nothing here reads the keys (which could take a screenshot) before the
    // frame is presented: the picture on the screen need not be kept aside.
    DrawingNextFrame();
    World->level->drawview(ViewX, ViewY, BackBuffer, [] { World->objects.DrawAll(); });
    if (auto* hero = dynamic_cast<tPlayer*>(World->objects.FindKind(objkind::Player))) hero->drawstats(BackBuffer);
    if (auto* hidden = dynamic_cast<tpokalu*>(World->objects.FindKind(objkind::Pokalu))) hidden->drawme();
    FlipScreen();
}

void StartWorld() {
    if (World) {
        World.reset();  // its objects give their frame sets back to ItemList
        Joystick.reset();
        ItemList.reset();
    }
    ItemList = std::make_unique<titemlist>(OpenGameArchive(GraphicsArchiveName, true));
    InstallPlayerHooks();  // before the scripts of the new world place their items
    InstallMonsterHooks();  // and their monsters
    GameStarted = true;
    GameOver = false;
    World = std::make_unique<tworld>();
    Joystick = std::make_unique<Tjoy>();
}

void NewGame() {
    StartWorld();
    // A game whose start level cannot become current has nothing to show:
    // that is said at once rather than tried again.
    try {
        if (StartLevel.empty()) throw IoError(LevelMemberPlace("game.cfg"), "no start level");
        if (!LoadLevel(*World, StartLevel, 0, 0, 0, nullptr))
            throw IoError(LevelMemberPlace(StartLevel + ".lvl"), "the level names no map");
    } catch (const IoError& e) {
        throw GameCannotGoOn(e.Place(), e.Message());
    }
    ScrollX = ClampToInt32(int64_t(StartX) - ScreenWidth / 2);
    ScrollY = ClampToInt32(int64_t(StartY) - ScreenHeight / 2);
    World->objects.Add(new tTeenPlayer(StartX, StartY));
    GameState = InGame;
}

void Resume() {
    GameState = InGame;
    EscReleased = false;
}
