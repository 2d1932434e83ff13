#pragma once
// The event pump: keys by virtual-key code, the last scan code, typed
// characters, focus and the close button, fed by SDL and by input scripts
// alike, so that scripted and real play behave the same.
//
// The window's events come in only at a pass of the clock (clock.h): a
// frame presented, a sleep, a round of waiting for a key. Between two passes
// the keys stand still, and a recording names the pass each event came at.
//
// The screens read the keys once per pass. A key pressed and let go between
// two passes is not lost: it stays held until a query has seen it, or to the
// end of the next pass, which thus sees it once, as if it had been held then.
// A key a query has seen held is let go at once, as the design's keys are.
#include <cstdint>
#include <string_view>

namespace platform {

// Plays the input script events that are due.
void PumpEvents();
// At a pass: reads the window's pending events (a real run's), the
// controller and the input script events that are due.
void PumpAtPass();

// Is a key with this virtual-key code held now (pumps first).
bool VirtualKeyDown(uint8_t vk);
// The most recent key event in scan-code set 1.
uint8_t LastScanCode();
bool LastScanWasMake();
// The most recent key event is a press of this scan code.
bool ScanCodeDown(uint8_t scan);

// A new pass of a screen that reads the keys once per pass begins: pumps,
// lets go the keys released after a query or the last pass saw them, and
// counts every key held now as held at this pass.
void BeginInputPass();
// Some key went down that the game has not seen yet.
bool KeysAwaitingAPass();
// How often the keys carrying this virtual-key code have gone down: a new
// press tells itself from a key held since the last look.
uint32_t VirtualKeyPresses(uint8_t vk);

// Characters typed into the game window go to this handler.
using CharHandler = void (*)(char);
void SetCharHandler(CharHandler handler);

// A keyboard key goes down or up (the window's keys, input scripts, tests):
// it holds the keys the key bindings give it.
void SetKey(int keyIndex, bool down);
// A key of the game held or let go by the controller, past the bindings.
void SetControllerKey(int keyIndex, bool down);
// Called whenever a key of the game goes down (F12 takes a screenshot).
using KeyPressHandler = void (*)(int keyIndex);
void SetKeyPressHandler(KeyPressHandler handler);
void TypeText(std::string_view text);
// The control character a key press types, as a real press of the key does:
// Return, Escape, Tab, Backspace, or a letter while Control is held.
void TypeKeyPress(int keyIndex);
void ReleaseAllKeys();
// The window lost the keyboard: every key comes up (and is recorded so).
void LetGoOfTheKeyboard();

// Whether the game window had the keyboard at the last pass (a real run
// samples it there, a script says it with "focus off" and "focus on").
void SetWindowFocus(bool on);
bool WindowFocus();

// Another source of virtual-key state, such as a gamepad mapped onto keys:
// its keys count as held while it says so.
using KeySource = bool (*)(uint8_t vk);
void SetExtraKeySource(KeySource source);
// Called on every pump after the window events (gamepad polling, for instance).
using PumpHook = void (*)();
void SetPumpHook(PumpHook hook);

// Ending the run: the game window's close button, the end of an input script,
// the frame limit, or a quit command. Blocking loops notice it through
// WaitForInput, which throws ShutdownRequest.
struct ShutdownRequest {};
void RequestQuit();
// The system ends the program without giving it another turn (the browser
// closes or reloads the page): the handler keeps what must be kept, at once.
using EndingHandler = void (*)();
void SetEndingHandler(EndingHandler handler);
bool QuitRequested();
void ThrowIfQuitting();
void ResetRunState();  // for tests

// --frames: end after this many presented frames (0: no limit).
void SetFrameLimit(uint64_t frames);
uint64_t FramesPresented();
void CountFrame();

} // namespace platform
