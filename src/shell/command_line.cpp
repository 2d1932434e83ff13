/*
 * Turns the argument words into a TCommandLine in one pass from left to right, and builds the
 * usage text. Plain words collect in params, while an option fills its field through two small
 * helpers, one for options with a value and one for bare switches. The first word that cannot be
 * understood ends the parse with a message and no result. Choices are only recorded here; acting
 * on them is left to the caller.
 */
#include "shell/command_line.h"

#include "platform/user_dirs.h"

#include <charconv>

namespace {

// The whole text must be the number: "12x", a leading blank or plus sign, and a value too large
// for T all fail. A failure can still have written to out ("12x" leaves 12 there), so out counts
// only when this returns true.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<TCommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    TCommandLine cl;
    bool wordsOnly = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. A word with a single dash is therefore an ordinary word.
        if (wordsOnly || a.rfind("--", 0) != 0) {
            cl.params.push_back(a);
            continue;
        }
        if (a == "--") {
            wordsOnly = true;
            continue;
        }
        std::string name = a, value;
        bool hasValue = false;
        // Only the first '=' splits, so a value may contain more of them.
        if (size_t eq = a.find('='); eq != std::string::npos) {
            name = a.substr(0, eq);
            value = a.substr(eq + 1);
            hasValue = true;
        }
        auto take = [&](std::string& out) {
            if (hasValue) {
                out = value;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            // Advancing i here makes the loop skip the word just used as a value. That word is
            // taken as it is, even if it begins with "--".
            out = args[++i];
            return true;
        };
        auto flag = [&](bool& out) {
            if (hasValue) {
                error = name + " takes no value";
                return false;
            }
            out = true;
            return true;
        };
        std::string v;
        bool ok = true;
        if (name == "--data") ok = take(cl.dataDir);
        else if (name == "--play") ok = flag(cl.play);
        else if (name == "--headless") ok = flag(cl.headless);
        else if (name == "--no-music") ok = flag(cl.noMusic);
        else if (name == "--no-sound") ok = flag(cl.noSound);
        else if (name == "--help") ok = flag(cl.help);
        else if (name == "--fullscreen") {
            // Fullscreen is stored as the absence of window, so f is a throwaway: flag is called
            // just to refuse a value. Of --window and --fullscreen, the later one wins.
            bool f = false;
            ok = flag(f);
            cl.window = false;
            cl.displayChosen = true;
        } else if (name == "--window") {
            cl.window = true;
            cl.displayChosen = true;
            // The scale must be joined on with '=': in "--window 2" the 2 becomes a script word.
            // Without a scale, windowScale keeps what it had, 0 unless set earlier.
            if (hasValue && (!ParseNumber(value, cl.windowScale) || cl.windowScale < 1 || cl.windowScale > 8)) {
                error = "--window=SCALE needs a scale from 1 to 8";
                ok = false;
            }
        } else if (name == "--seed") {
            uint32_t seed = 0;
            // A missing value has already put its own message in error, so the general one is
            // added only when error is empty. This relies on the caller passing in an empty
            // string.
            ok = take(v) && ParseNumber(v, seed);
            if (ok) cl.seed = seed;
            else if (error.empty()) error = "--seed needs a number";
        } else if (name == "--frames") {
            ok = take(v) && ParseNumber(v, cl.frames);
            if (!ok && error.empty()) error = "--frames needs a number";
        } else if (name == "--input") ok = take(cl.input);
        else if (name == "--record") ok = take(cl.record);
        else if (name == "--dump-state") ok = take(cl.dumpState);
        else if (name == "--shot-dir") ok = take(cl.shotDir);
        else if (name == "--config") ok = take(cl.config);
        else if (name == "--save") ok = take(cl.save);
        else {
            error = "unknown option " + name;
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    // Done after the loop so that it holds wherever --headless stood on the line.
    if (cl.headless) cl.play = true;
    return cl;
}

// The two default places are asked of the platform when the text is built, which is why the
// literal is broken around them.
std::string UsageText() {
    return std::string("usage: zot2 [options] [--] [words...]\n"
                       "Every word that is not an option becomes a script variable param1, param2, ...\n"
                       "\n"
                       "  --data DIR          the game's data folder (default: data beside the program)\n"
                       "  --play              skip the start-up dialog with its default choices\n"
                       "  --window[=SCALE]    play in a window (SCALE 1 to 8); --fullscreen for full screen\n"
                       "  --no-music          start with the music off\n"
                       "  --no-sound          start with the sound effects off\n"
                       "  --headless          no window, no audio, virtual clock, full speed (implies --play)\n"
                       "  --seed N            seed of the random generator (default: the clock)\n"
                       "  --input FILE        play a timed input script\n"
                       "  --record FILE       record this run as an input script that replays it exactly\n"
                       "  --frames N          end after N presented frames\n"
                       "  --dump-state FILE   write the game's state as JSON at the end of the run\n"
                       "  --shot-dir DIR      folder for the screenshots and dumps an input script asks for\n"
                       "  --config FILE       the settings file; headless runs read none unless given\n"
                       "                      (default: ") +
           platform::DefaultSettingsPlace() +
           ")\n"
           "  --save FILE         the kept game, written when the game ends or enters a level\n"
           "                      and taken up by \"Resume Game\"; headless runs keep none\n"
           "                      unless given (default: " +
           platform::DefaultKeptGamePlace() +
           ")\n"
           "  --help              this list\n";
}
