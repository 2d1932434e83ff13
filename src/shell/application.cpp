#include "shell/application.h"

#include "graphics/display.h"
#include "audio/music.h"
#include "graphics/itemlist.h"
#include "input/joystick.h"
#include "input/keys.h"
#include "audio/sound.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/fault.h"
#include "platform/files.h"
#include "platform/input_recording.h"
#include "platform/input_script.h"
#include "platform/io_error.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/video.h"
#include "shell/command_line.h"
#include "shell/front_end.h"
#include "shell/game_loop.h"
#include "shell/globals.h"
#include "shell/keeping.h"
#include "shell/run_settings.h"
#include "shell/screenshot.h"
#include "shell/setup_dialog.h"
#include "shell/startup.h"
#include "script/level_script.h"
#include "shell/state_dump.h"
#include "shell/state_errors.h"
#include "world/level_request.h"
#include "world/world.h"

#include <chrono>
#include <cstdio>
#include <new>
#include <sstream>

namespace {

// Thrown to leave the message loop: the dialog closed, "Quit" in the menu, or
// a broken data folder that leaves nothing to run.
struct ApplicationEnd {
    int exitCode;
};

std::string dumpPath;
bool dumped = false;

void WriteDump(const std::string& path) {
    if (path.empty()) return;
    const std::string text = DumpState();
    try {
        platform::WriteWholeFile(path, text.data(), text.size());
    } catch (const IoError&) {
        std::fprintf(stderr, "zot2: cannot write %s\n", path.c_str());
    }
}

void CharToMainForm(char c) {
    if (MainForm) MainForm->FormKeyPress(c);
}

void OnMemoryFault() { FlipToGDISurface(); }

// The harness's "level NAME EFFECT" arrives while the game pumps events,
// perhaps in the middle of a step; it is carried out between two passes of
// the loop, where no object list is being walked.
std::string queuedLevelChange;
void QueueLevelChange(const std::string& args) { queuedLevelChange = args; }
void RunQueuedLevelChange() {
    if (queuedLevelChange.empty()) return;
    std::string args;
    args.swap(queuedLevelChange);
    RequestLevelChange(args);
}

// The harness's "state NAME": the named state runs next, as if its usual way
// in had chosen it (a demo or a test can reach the ending without playing).
// States that run on what their way in prepared are refused without it: the
// game states need a world, the title frames and the ending pages the open
// title archive.
void GoToState(const std::string& name) {
    TGameState state = GameStateByName(name);
    if (!state) {
        std::fprintf(stderr, "zot2: no game state %s\n", name.c_str());
        return;
    }
    const bool needsWorld = state == InGame || state == Resume;
    const bool needsTitle = state == TitleFrames || state == EndingPages;
    if ((needsWorld && !World) || (needsTitle && !TitleArchive)) {
        std::fprintf(stderr, "zot2: cannot go to %s: %s\n", name.c_str(),
                     needsWorld ? "no game has been started" : "the title archive is not open");
        return;
    }
    GameState = state;
}

// --dump-state: the state as the run ends, before the window's close path
// clears it.
void FinalDump() {
    if (dumped) return;
    dumped = true;
    WriteDump(dumpPath);
}

// Everything that ends with the process, whichever way it ends.
void ShutDownSubsystems() {
    platform::StopTimer();
    FinalDump();
    // The world's objects give their frame sets back to the item list, so the
    // world goes first.
    World.reset();
    ItemList.reset();
    platform::FinishRecording();
    DoneSound();
    DoneDisplay();
    platform::CloseGameWindow();
}

// A script plays on the clock headless runs have, in a window too (held to
// the real time there), so that it plays the same everywhere; one recorded
// in a window makes the passes it recorded.
void ChooseClock(const TCommandLine& cl) {
    if (cl.headless || !cl.input.empty())
        platform::SetClockMode(platform::ScriptRecordsPasses() ? platform::ClockMode::Recorded
                                                               : platform::ClockMode::Virtual,
                               !cl.headless);
    else
        platform::SetClockMode(platform::ClockMode::Real);
}

// What a recording says of its run beyond the inputs is taken up unless the
// command line says otherwise: a run that kept its game replays keeping it
// as the run did, in memory (the player's own kept game is not touched); the
// run's keys (unless --config names the settings); its command-line words.
void TakeUpRecordedRun(const TCommandLine& cl, const std::string& save) {
    const std::optional<std::string> keeping = platform::ScriptKeeping();
    if (!save.empty()) SetKeptGameFile(save, true);
    else if (keeping) KeepGameInMemory(platform::ScriptKeptGame());
    else SetKeptGameFile(cl.headless ? std::string() : DefaultKeptGameFile());
    if (keeping) SetContinueAfterDeath(*keeping == "continue");
    const std::optional<platform::KeyBindings> keys = platform::ScriptKeyBindings();
    if (keys && cl.config.empty()) platform::SetKeyBindings(*keys);
    CommandLineParams = cl.params.empty() ? platform::ScriptWords() : cl.params;
}

bool Configure(const TCommandLine& cl) {
    platform::DisplayOptions display;
    display.headless = cl.headless;
    display.fullscreen = !cl.window;
    display.scale = cl.windowScale;
    platform::SetDisplayOptions(display);

    const std::string here = platform::CurrentDirectory();
    auto absolute = [&](const std::string& p) { return p.empty() ? p : platform::AbsolutePath(p); };
    platform::SetShotDir(cl.shotDir.empty() ? here : absolute(cl.shotDir));
    dumpPath = absolute(cl.dumpState);

    std::optional<uint32_t> seed = cl.seed;
    if (!cl.input.empty()) {
        try {
            std::vector<uint8_t> bytes = platform::ReadWholeFile(cl.input);
            // Nothing to play is no script: most likely a file cut off.
            if (bytes.empty()) throw IoError(cl.input, "the script is empty");
            platform::SetInputScript(platform::ParseInputScript(std::string(bytes.begin(), bytes.end())));
        } catch (const IoError& e) {
            std::fprintf(stderr, "zot2: %s: %s\n", cl.input.c_str(), e.Message().c_str());
            return false;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "zot2: %s: %s\n", cl.input.c_str(), e.what());
            return false;
        }
        if (!seed) seed = platform::ScriptSeed();
    }
    ChooseClock(cl);
    TakeUpRecordedRun(cl, absolute(cl.save));
    if (!seed) seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    RunSeed = *seed;
    platform::Randomize(RunSeed);
    if (!cl.record.empty()) platform::StartRecording(absolute(cl.record), *seed, CommandLineParams);
    platform::SetDumpHandler(WriteDump);
    platform::SetStateHandler(GoToState);
    platform::SetLevelHandler(QueueLevelChange);
    platform::SetFrameLimit(cl.frames);
    platform::SetAutoQuit(cl.headless);
    platform::SetCharHandler(CharToMainForm);
    // A page closed in the browser: the game in progress is kept as when the
    // window closes.
    platform::SetEndingHandler(KeepGameAtEnd);

    std::string data = cl.dataDir.empty() ? platform::DefaultDataDirectory() : cl.dataDir;
    if (!platform::ChangeDirectory(data)) {
        std::fprintf(stderr, "zot2: cannot open the data folder %s\n", data.c_str());
        return false;
    }
    return true;
}

void MessageLoop() {
    while (!platform::QuitRequested()) {
        RunQueuedLevelChange();
        if (!platform::GameWindowActive() || !GameState) {
            // Nothing runs: the game is frozen until the window comes back.
            platform::WaitForInput();
            platform::Sleep(9);
            continue;
        }
        const int32_t flips = FlipCount;
        bool done = false;
        AppIdle(done);
        // A state that presented nothing still lets a little time pass (a
        // millisecond of virtual time), so a headless run cannot spin forever
        // on the same instant, and a real one does not burn the processor.
        if (FlipCount == flips) platform::Sleep(1);
    }
}

} // namespace

void ShowMainForm() {
    platform::OpenGameWindow("Zot 2");
    platform::ShowGameWindow();
}

void CloseApplication() { throw ApplicationEnd{0}; }

void QuitProcess() { throw ApplicationEnd{0}; }

void EndRunWithError() { throw ApplicationEnd{1}; }

namespace {

// The run from the command line to its end; `doing` follows it, for the
// report of an error that nothing below catches.
int Run(const std::vector<std::string>& args, const char*& doing) {
    std::string error;
    auto cl = ParseCommandLine(args, error);
    if (!cl) {
        std::fprintf(stderr, "zot2: %s\n%s", error.c_str(), UsageText().c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    doing = "reading the settings";
    const TSettings settings = ApplySettings(*cl);
    InstallScreenshotKey(*cl);
    doing = "starting up";
    if (!Configure(*cl)) return 1;
    if (std::string why; !cl->headless && !platform::OpenVideo(why)) {
        std::fprintf(stderr, "zot2: cannot open a window: %s\n", why.c_str());
        return 1;
    }
    platform::InstallFaultHandler(OnMemoryFault);

    // The modules' own start-up.
    Keys = std::make_unique<TKey>();
    InstallGamepadPolling();

    TSetupDialog dialog;
    SetupDialog = &dialog;
    const bool soundDevice = !cl->headless && platform::AudioOutputDeviceCount() > 0;
    dialog.FormCreate(soundDevice, soundDevice && platform::MidiPlayable());
    ShowSettingsInDialog(settings, dialog);
    int exitCode = 0;
    try {
        if (!cl->play && !dialog.Show()) dialog.Button2Click();
        if (cl->noMusic) dialog.SetMusic(false);
        if (cl->noSound || cl->headless) dialog.SetSoundEffects(false);
        if (cl->headless) dialog.SetMusic(false);
        try {
            dialog.Button1Click();
        } catch (const IoError& e) {
            // The game window stays empty until it is closed.
            platform::ShowMessage("Zot 2", e.what());
            exitCode = 1;
        }
        doing = "running the game";
        try {
            MessageLoop();
        } catch (const platform::ShutdownRequest&) {
        }
        doing = "ending the run";
        FinalDump();
        if (MainForm) MainForm->FormClose();
    } catch (const ApplicationEnd& end) {
        if (end.exitCode != 0) exitCode = end.exitCode;
    }
    doing = "keeping the game";
    KeepGameAtEnd();
    doing = "ending the run";
    ShutDownSubsystems();
    delete MainForm;
    MainForm = nullptr;
    SetupDialog = nullptr;
    return exitCode;
}

// An error nothing caught: the desktop comes back, the error is said with
// what was being done, and the run ends with 1 (the game is not kept: what
// it holds may be what failed).
int EndAfterFault(const std::string& text) {
    OnMemoryFault();
    platform::ShowMessage("Zot 2", text);
    try {
        ShutDownSubsystems();
    } catch (...) {
        // Ending anyway.
    }
    return 1;
}

} // namespace

int RunApplication(const std::vector<std::string>& args) {
    const char* doing = "reading the command line";
    try {
        return Run(args, doing);
    } catch (const RunCannotGoOn& e) {
        return EndAfterFault(e.what());
    } catch (const std::bad_alloc&) {
        return EndAfterFault(std::string("out of memory while ") + doing);
    } catch (const std::exception& e) {
        return EndAfterFault(std::string(e.what()) + " (while " + doing + ")");
    } catch (...) {
        return EndAfterFault(std::string("an unknown error while ") + doing);
    }
}
