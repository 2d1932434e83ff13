#include "shell/keeping.h"

#include "archive/stuff.h"
#include "graphics/display.h"
#include "graphics/draw.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/input_recording.h"
#include "platform/io_error.h"
#include "platform/message_box.h"
#include "platform/user_dirs.h"
#include "player/player.h"
#include "script/level_script.h"
#include "script/variables.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "shell/kept_game.h"
#include "shell/kept_world.h"
#include "world/world.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// A kept game is a few kilobytes; anything much larger is not one.
constexpr int64_t MaxKeptGameSize = 1 << 20;

std::string keptFile;             // empty: nothing is kept, or kept in memory
bool keptFileNamed = false;       // the player chose it (--save)
bool keeping = false;             // a game is kept: in the file, or in memory only
std::optional<std::string> found; // kept in memory: the kept game found at the start
std::optional<TKeptGame> waiting; // read at start, for "Resume Game"
bool forgotten = false;           // the game is over and its file gone
bool continueAfterDeath = true;   // settings.ini: after_death = continue
std::optional<TKeptGame> entry;   // the game as kept at the last level entry
std::optional<TKeptGame> revival; // the hero died: where the game goes on

bool Won() {
    return World && TestCondition("gamewin = true", World->vars);
}
bool Over() {
    return GameOver || forgotten || Won();
}

void Tell(const std::string& text) {
    platform::ShowMessage("Zot 2", text);
}

// The file cannot be taken up: it gets another name, so that it is neither
// read again nor overwritten, and the player hears of it once.
void SetAside(const std::string& why) {
    if (keptFile.empty()) return Tell("The kept game cannot be taken up: " + why + ".");
    std::string aside;
    for (int n = 1; n <= 99 && aside.empty(); ++n) {
        std::string name = keptFile + ".damaged";
        if (n > 1) name += '-' + std::to_string(n);
        if (platform::RenameNoReplace(keptFile, name)) aside = name;
    }
    Tell("The kept game cannot be taken up: " + why + ".\n" +
         (aside.empty() ? "It could not be set aside and is not used: " + keptFile
                        : "It has been set aside as " + aside));
}

// Writes a game to the kept-game file; false (and the reason) when it could not be.
bool Write(const TKeptGame& game, std::string& failure) {
    if (keptFile.empty()) return true;  // kept in memory
    const std::string text = WriteKeptGame(game);
    if (const platform::PathKind kind = platform::KindOfPath(keptFile);
        kind == platform::PathKind::Folder || kind == platform::PathKind::Other) {
        // A folder or a device of that name is left as it is.
        failure = "The game could not be kept: there is something else of that name\n" + keptFile;
        return false;
    }
    try {
        const std::string folder = platform::ParentFolder(keptFile);
        if (!folder.empty()) platform::EnsureFolder(folder);
        platform::WriteFileAtomically(keptFile, text.data(), text.size());
    } catch (const IoError& e) {
        failure = "The game could not be kept: " + std::string(e.what()) + "\n" + keptFile;
        return false;
    }
    return true;
}

// Writes the game in progress; false (and the reason) when it could not be.
// At a level entry the game is also remembered as the point a death goes
// back to, written or not.
bool Keep(std::string& failure, bool atEntry) {
    if (!keeping || !GameStarted || Over()) return true;
    std::optional<TKeptGame> game = CaptureKeptGame();
    // A hero struck down whose fall has not yet begun is not kept either.
    if (!game || game->health < 1) return true;
    if (atEntry) entry = game;
    return Write(*game, failure);
}

// The hero has died. With a kept game the game goes on from the last level
// entry, with full life, and the file says so at once (a run ended during
// the "GAME OVER" text continues there too); otherwise the game is over.
void KeepAfterDeath() {
    if (revival) return;
    if (!continueAfterDeath || !entry) return ForgetKeptGame();
    revival = entry;
    revival->health = revival->maxHealth;
    std::string failure;
    if (!Write(*revival, failure)) ReportDroppedError(failure.c_str());
}

// No game after all: what StartWorld made is gone again.
void DropWorld() {
    World.reset(); // its objects give their frame sets back to ItemList
    Joystick.reset();
    ItemList.reset();
    GameStarted = false;
}

// A kept game could not be loaded: no game, and the state `next` follows
// (the menu after "Resume Game", a new game after the hero's death).
void Abandon(const std::string& why, TGameState next) {
    DropWorld();
    SetAside(why);
    GameState = next;
}

// Whether there is a kept game to read; what stands in the way of one that
// cannot be is said once.
bool KeptGameThere() {
    if (platform::IsDanglingLink(keptFile)) {
        Tell("The kept game cannot be read: it is a symbolic link to nothing: " + keptFile);
        return false;
    }
    if (platform::PathExists(keptFile)) return true;
    // None kept yet. A folder the player named that is not there is made
    // only when the game is kept.
    const std::string folder = platform::ParentFolder(keptFile);
    if (keptFileNamed && !folder.empty() && !platform::PathExists(folder))
        Tell("There is no kept game: its folder does not exist (it is made when the game is kept): " + folder);
    return false;
}

} // namespace

void SetKeptGameFile(const std::string& path, bool named) {
    keptFile = path;
    keptFileNamed = named;
    keeping = !path.empty();
    found.reset();
    waiting.reset();
    forgotten = false;
    entry.reset();
    revival.reset();
}

void KeepGameInMemory(const std::string& foundText) {
    SetKeptGameFile("");
    keeping = true;
    found = foundText;
}

void SetContinueAfterDeath(bool on) { continueAfterDeath = on; }

std::string DefaultKeptGameFile() {
    std::optional<std::string> folder = platform::UserDataDir();
    return folder ? *folder + "/kept-game.txt" : std::string();
}

namespace {

// The kept game's text as the file holds it; none when there is no file or
// it cannot be used (the player hears why).
std::optional<std::string> ReadKeptFile() {
    if (!KeptGameThere()) return std::nullopt;
    try {
        const std::vector<uint8_t> bytes = platform::ReadWholeFile(keptFile, MaxKeptGameSize);
        return std::string(bytes.begin(), bytes.end());
    } catch (const IoError& e) {
        if (e.Message() == ioerr::TooLarge) SetAside("it is far too large");
        // Else not known to be damaged: it stays where it is, and is not used.
        else Tell("The kept game cannot be read (" + e.Message() + "): " + keptFile);
        return std::nullopt;
    }
}

} // namespace

void LookForKeptGame() {
    waiting.reset();
    if (!keeping) return;
    const std::optional<std::string> text = keptFile.empty() ? found : ReadKeptFile();
    // A recording of the run keeps what its replay needs: whether deaths go
    // on, and the kept game "Resume Game" would take up.
    platform::RecordKeeping(continueAfterDeath, text.value_or(""));
    // In memory, an empty text is a run that found none; an empty file is a
    // damaged one, and is set aside as any other.
    if (!text || (keptFile.empty() && text->empty())) return;
    try {
        TKeptGame game = ReadKeptGame(*text);
        if (!LevelArchive || !LevelArchive->FindMember(game.level + ".lvl"))
            throw KeptGameError("there is no level " + game.level);
        waiting = std::move(game);
    } catch (const KeptGameError& e) {
        SetAside(e.what());
    }
}

bool KeptGameWaiting() {
    return waiting.has_value() && !GameStarted;
}

namespace {

// A new world with the kept variables and hero, the kept level fading in
// from the picture on the screen. A game that cannot be taken up is set
// aside, and `otherwise` runs next.
void TakeUp(std::optional<TKeptGame>& source, TGameState otherwise) {
    DrawSprite(TransBufferA, 0, 0, BackBuffer, false, KeyNone);
    try {
        StartWorld();
    } catch (const IoError&) {
        // The data folder is at fault, not the kept game, which stays; the
        // state runs again on the next pass, as a new game would.
        DropWorld();
        throw;
    }
    const TKeptGame kept = std::move(*source);
    source.reset();
    try {
        // The level's script runs on the kept story, as when a warp leads there.
        RestoreKeptVariables(World->vars, kept.variables);
        auto* hero = new tTeenPlayer(kept.x, kept.y);
        World->objects.Add(hero);
        RestoreKeptHero(*hero, kept);
        if (!LoadLevel(*World, kept.level, 0, 0, TransitionWarp, hero))
            throw KeptGameError("the level " + kept.level + " names no map");
        tlevel& level = *World->nextlevel;
        RestoreKeptTiles(level, kept.tiles);
        if (kept.x < 0 || kept.y < 0 || kept.x >= level.pixw || kept.y >= level.pixh)
            throw KeptGameError("the hero stands outside the level " + kept.level);
        // The hero's camera brings the view to it as the level fades in.
        ScrollX = kept.x - static_cast<int32_t>(ScreenWidth / 2);
        ScrollY = kept.y - static_cast<int32_t>(ScreenHeight / 2);
    } catch (const KeptGameError& e) {
        return Abandon(e.what(), otherwise);
    } catch (const IoError& e) {
        return Abandon("the level " + kept.level + " cannot be loaded (" + e.what() + ")", otherwise);
    }
    ViewX = ScrollX;
    ViewY = ScrollY;
    // The level becomes current now, fading in, and its scene is shown
    // before the first step: a talk field the hero was left standing in
    // speaks again over the room, not over the floor the fade ended on.
    platform::BeginInputPass();
    try {
        World->ActivateLevel();
    } catch (const IoError&) {
        // The level waits, and the steps try it again and say what is wrong.
        GameState = InGame;
        return;
    }
    KeepAfterStep(true);
    DrawGameFrame();
    GameState = InGame;
}

} // namespace

void ResumeKeptGame() {
    if (!KeptGameWaiting()) {
        GameState = MenuStart;
        return;
    }
    TakeUp(waiting, MenuStart); // the menu on the screen is the picture the level fades in from
}

TGameState StateAfterGameOver() {
    return revival ? ContinueAfterDeath : NewGame;
}

void ContinueAfterDeath() {
    if (!revival) return NewGame();
    TakeUp(revival, NewGame); // from the "GAME OVER" picture
}

void KeepAfterStep(bool levelBecameCurrent) {
    if (!keeping) return;
    if (Won()) return ForgetKeptGame();
    if (GameOver) return KeepAfterDeath();
    if (!levelBecameCurrent) return;
    forgotten = false; // a level of a new game
    std::string failure;
    if (!Keep(failure, true)) ReportDroppedError(failure.c_str());
}

void KeepGameAtEnd() {
    if (!keeping || !GameStarted) return;
    if (revival) return; // the file holds where the game goes on
    if (Over()) return ForgetKeptGame();
    std::string failure;
    if (!Keep(failure, false)) Tell(failure);
}

void ForgetKeptGame() {
    if (!keeping || forgotten) return;
    forgotten = true;
    if (!keptFile.empty()) platform::RemoveFile(keptFile);
}
