#pragma once
// Keeping the game in progress from one run to the next. The game is written
// to the kept-game file (kept_game.h) each time a new level becomes current
// and when the program ends with a game started and not over; the ending
// removes the file. The hero's death keeps it: after the "GAME OVER" text the
// game goes on from the last level entry, as it was kept there, with full
// life (unless the settings ask for a new game, as a run that keeps nothing
// always does). At start a kept game that reads cleanly makes "Resume Game"
// take it up before any game has been started; a damaged or foreign file is
// reported once, set aside under another name and ignored.
#include <string>

// The file, or none (headless runs keep nothing unless told where). `named`:
// the player named it, so a folder of it that is not there is worth a word.
void SetKeptGameFile(const std::string& path, bool named = false);
// The replay of a recording that kept its game keeps it as the run did, but
// in memory only, starting from the kept game the run found (its text;
// empty for none). A recording says so (input_recording.h).
void KeepGameInMemory(const std::string& foundText);
// "kept-game.txt" in the player's data folder; empty when there is none.
std::string DefaultKeptGameFile();
// settings.ini's after_death: continue (true, the default) or new_game.
void SetContinueAfterDeath(bool on);

// At start, with the level archive open: reads the kept game, if any.
void LookForKeptGame();
// A kept game waits and no game has been started: "Resume Game" takes it up.
bool KeptGameWaiting();
// The game state "Resume Game" leads to (declared with the others in
// globals.h): a new world with the kept variables and hero, its level loaded
// as a warp loads one. ContinueAfterDeath, the state after the "GAME OVER"
// text (StateAfterGameOver, globals.h), takes up the last level entry alike.

// After every world step: the game is kept when a new level became current
// in it, and forgotten when it is over.
void KeepAfterStep(bool levelBecameCurrent);
// The program ends: the game in progress is kept (a failure is shown).
void KeepGameAtEnd();
// The game is over: the kept game is removed.
void ForgetKeptGame();
