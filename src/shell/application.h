#pragma once
// Program start, the message loop and program end.
#include <string>
#include <vector>

int RunApplication(const std::vector<std::string>& args);

// "Play": show the game window.
void ShowMainForm();
// The start-up dialog closes: the message loop ends and the process with it.
void CloseApplication();
// "Quit" in the menu: the process ends at once (the game window's own close
// path does not run).
[[noreturn]] void QuitProcess();
// A data folder so broken that not even the menu can run: the process ends
// with exit code 1 (the error has been shown).
[[noreturn]] void EndRunWithError();
