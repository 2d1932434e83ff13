#pragma once
// Errors that game states raise. The idle handler drops an error and runs the
// same state again, so an error that goes away costs a pass or two. One that
// comes back on every pass is not looped over: the failing state is tried
// again only every RetryPauseMs, and after about a second of nothing but
// errors the first of them is shown (a message box, stderr when headless) and
// the game goes back to the menu, marked not started. When the title or the
// menu itself is what fails, nothing can run: the run ends with exit code 1.
#include "platform/io_error.h"
#include "shell/globals.h"

#include <cstdint>
#include <stdexcept>
#include <string>

inline constexpr uint64_t RetryPauseMs = 200;  // between two passes of a failing state
inline constexpr uint64_t GiveUpAfterMs = 1000;

// Memory has run out in a state: nothing can be dropped or retried, and the
// run ends, saying in which state it happened.
class RunCannotGoOn : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A game that cannot go on at all, such as a new game whose start level
// cannot become current: shown at once, without the retries.
class GameCannotGoOn : public IoError {
public:
    using IoError::IoError;
};

// The idle handler reports every pass of a state: a clean one, or the error
// it raised.
void StatePassed();
void StateFailed(TGameState state, const std::string& message);
// Shows the message and leaves the failing state (see above).
void GiveUpOnState(TGameState state, const std::string& message);

// Whether errors are being retried now (for tests).
bool StateIsFailing();
void ResetStateErrors();
