#include "shell/state_errors.h"

#include "archive/stuff.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "shell/application.h"
#include "shell/front_end.h"
#include "world/world.h"

#include <optional>

namespace {

struct Failing {
    uint64_t since;     // when the first error of the run of errors came
    std::string first;  // what it said
};
std::optional<Failing> failing;

// The screens that lead to the menu, and the menu: without them there is
// nowhere to go back to.
bool IsMenuWay(TGameState state) {
    return state == TitleStart || state == TitleFrames || state == MenuStart || state == Menu;
}

// The help page is no part of the game: a game in progress stays.
bool LeavesTheGame(TGameState state) { return state != Help && state != HelpWait; }

} // namespace

void StatePassed() { failing.reset(); }

void StateFailed(TGameState state, const std::string& message) {
    // Counted in whole ticks, which a replay of a window's recording knows.
    const uint64_t now = platform::CurrentTick() * platform::TickMs;
    if (!failing) failing = Failing{now, message};
    if (now - failing->since >= GiveUpAfterMs) return GiveUpOnState(state, failing->first);
    // Not at full speed: whatever the state loads on its way to the error is
    // not loaded again and again meanwhile.
    platform::Sleep(static_cast<uint32_t>(RetryPauseMs));
}

void GiveUpOnState(TGameState state, const std::string& message) {
    const std::string shown = message;  // it may be the one kept in `failing`
    failing.reset();
    platform::ShowMessage("Zot 2", shown);
    if (IsMenuWay(state)) EndRunWithError();
    if (LeavesTheGame(state)) {
        // Its objects give their frame sets back to the item list first.
        World.reset();
        Joystick.reset();
        ItemList.reset();
        GameStarted = false;
        GameOver = false;
    }
    TitleArchive.reset();  // the ending keeps it open
    GameState = MenuStart;
}

bool StateIsFailing() { return failing.has_value(); }
void ResetStateErrors() { failing.reset(); }
