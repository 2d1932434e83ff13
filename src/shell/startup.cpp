#include "shell/startup.h"

#include "archive/game_archive.h"
#include "script/level_script.h"
#include "audio/sound.h"
#include "graphics/display.h"
#include "graphics/itemlist.h"
#include "graphics/notice.h"
#include "platform/input_recording.h"
#include "platform/input_script.h"
#include "platform/io_error.h"
#include "platform/random.h"
#include "platform/user_dirs.h"
#include "platform/video.h"
#include "shell/application.h"
#include "shell/game_loop.h"
#include "shell/keeping.h"
#include "shell/setup_dialog.h"

#include <cctype>
#include <cstdint>
#include <sstream>

uint32_t RunSeed = 0;

namespace {

// An integer line: leading blanks, an optional sign, digits; the rest of the
// line is skipped.
int32_t ReadIntegerLine(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    const size_t digits = i;
    int64_t value = 0;  // any number of digits, as long as the value fits 32 bits
    for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > int64_t(INT32_MAX) + 1) throw IoError("Invalid numeric format");
    }
    if (i == digits) throw IoError("Invalid numeric format");
    if (negative) value = -value;
    if (value > INT32_MAX || value < INT32_MIN) throw IoError("Invalid numeric format");
    return static_cast<int32_t>(value);
}

} // namespace

void ParseGameConfig(const std::string& text) {
    std::istringstream in(text);
    std::string lines[3];
    for (std::string& line : lines) {
        if (!std::getline(in, line)) throw IoError(ioerr::ReadBeyondEnd);
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    // The fourth line is read and not used.
    StartX = ReadIntegerLine(lines[0]);
    StartY = ReadIntegerLine(lines[1]);
    StartLevel = lines[2];
}

void ReadGameConfig() {
    const std::vector<uint8_t> bytes = ReadLevelMember("game.cfg");
    ioerr::In(LevelMemberPlace("game.cfg"), [&] { ParseGameConfig(std::string(bytes.begin(), bytes.end())); });
}

void StartUp(TMainForm& form) {
    (void)form;
    LevelArchive = OpenGameArchive(LevelArchiveName, false);
    ReadGameConfig();
    platform::SetCursorVisible(false);
    platform::Randomize(RunSeed);
    UseSoftwareFix = SetupDialog->SoftwareFix();
    // Borderless full screen, or a window in the middle of the desktop.
    platform::PlaceGameWindow(static_cast<int>(ScreenWidth), static_cast<int>(ScreenHeight));
    if (!InitDisplay(static_cast<int32_t>(ScreenWidth), static_cast<int32_t>(ScreenHeight), 16, 1, FullScreen))
        QuitProcess();
    CreateSprite(TransBufferA, BackBuffer.Width, BackBuffer.Height, true);
    CreateSprite(TransBufferB, BackBuffer.Width, BackBuffer.Height, true);
    ItemList = std::make_unique<titemlist>(OpenGameArchive(GraphicsArchiveName, true));
    Sounds = std::make_unique<tsoundlist>(OpenGameArchive(SoundsArchiveName, false));
    ItemList->LoadItem(SpinSword, 15, "spinsword", true);
    ItemList->LoadItem(TextBoxFrame, 0, "textbox", true);
    SoundReady = InitSound();
    // A replay keeps to the recorded run's audio device: the level music it
    // took up is part of the game's state. Without a device it stays silent.
    if (std::optional<bool> recorded = platform::ScriptAudio()) SoundReady = *recorded;
    platform::RecordAudio(SoundReady);
    // Headless runs keep the table in memory when the data folder is read-only:
    // they touch none of the player's files.
    const std::string cache = platform::IsHeadless() ? "" : platform::UserCacheDir().value_or("");
    ColorTable = *LoadColorTable(cache);
    GameFont.fill(TSprite{});
    ItemList->LoadItem(GameFont, 255, "gamefont", true);
    SetNoticeFont(&GameFont);
    ItemList.reset();  // the frames stay; a game makes its own list
    StartTickTimer(TickProc, 25, 14);
    LookForKeptGame();
    GameState = TitleStart;
}
