#pragma once
// F12: the game picture as a PNG, 640 x 480 times the window's scale, named
// after the date and time ("zot2-20250131-210509.png"), in the pictures
// folder (or the folder the game was started from); a notice says so.
// Headless runs save into the shot folder, as the scripts' shots.
#include "shell/command_line.h"

#include <ctime>
#include <optional>
#include <string>

std::string ScreenshotName(const std::tm& when);
// Saves the picture last presented (without its notice) into the folder;
// the file's name, or none when it could not be written.
std::optional<std::string> SaveScreenshot(const std::string& folder);
// The screenshot control saves into the folder this run uses, from now on.
// Call while the working directory is still the one the game started in.
void InstallScreenshotKey(const TCommandLine& cl);
