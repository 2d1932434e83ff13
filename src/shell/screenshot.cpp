/*
 * Saves the shown picture as a PNG when F12 is pressed. InstallScreenshotKey fixes the folder and
 * registers OnKeyPress, which calls SaveScreenshot and reports the outcome in a notice. The two
 * file-level variables carry the chosen folder from the installation to each key press.
 */
#include "shell/screenshot.h"

#include "graphics/display.h"
#include "graphics/notice.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/keymap.h"
#include "platform/user_dirs.h"
#include "platform/video.h"

#include <cstdio>

namespace {

inline constexpr uint8_t VK_F12 = 0x7B;

std::string shotFolder;
bool shotsInPictures = false;

void OnKeyPress(int keyIndex) {
    if (platform::KeyAt(keyIndex).vk != VK_F12) return;
    std::string folder = shotFolder;
    // The pictures folder is looked up at each press; if it is unknown or cannot be made, the
    // starting folder remains in use.
    if (shotsInPictures)
        if (std::optional<std::string> pictures = platform::UserPicturesDir(); pictures && platform::EnsureFolder(*pictures))
            folder = *pictures;
    if (std::optional<std::string> name = SaveScreenshot(folder)) {
        platform::HandOverPicture(folder + "/" + *name);
        ShowNotice("Screenshot saved: " + *name);
    } else {
        std::fprintf(stderr, "zot2: cannot save a screenshot in %s\n", folder.c_str());
        ShowNotice("No screenshot: cannot write " + folder);
    }
}

} // namespace

std::string ScreenshotName(const std::tm& when) {
    char name[40];
    std::strftime(name, sizeof name, "zot2-%Y%m%d-%H%M%S.png", &when);
    return name;
}

std::optional<std::string> SaveScreenshot(const std::string& folder) {
    const TSprite& shown = ShownFrame();
    if (!shown.Surface) return std::nullopt;
    const std::time_t now = std::time(nullptr);
    // The first name is kept apart so that each try cuts ".png" from the same stem: "-2.png" is
    // followed by "-3.png", not "-2-3.png".
    const std::string first = ScreenshotName(platform::LocalTime(now));
    std::string name = first;
    // Two in one second: "zot2-...-2.png".
    for (int n = 2; platform::FileExists(folder + "/" + name) && n < 100; ++n)
        name = first.substr(0, first.size() - 4) + "-" + std::to_string(n) + ".png";
    if (!platform::SavePng(*shown.Surface, folder + "/" + name, platform::PresentationScale())) return std::nullopt;
    return name;
}

void InstallScreenshotKey(const TCommandLine& cl) {
    // Taken now, so that a later change of working directory does not move the screenshots.
    const std::string here = platform::CurrentDirectory();
    if (cl.headless) {
        shotFolder = cl.shotDir.empty() ? here : platform::AbsolutePath(cl.shotDir);
        shotsInPictures = false;
    } else {
        shotFolder = here;
        shotsInPictures = true;
    }
    platform::SetKeyPressHandler(OnKeyPress);
}
