/*
 * Keeps a run's events as text lines in memory and writes them as one script at its end.
 * StartRecording clears the state and puts the seed, the words and the changed keys at tick 0; the
 * Record functions then append through Add, which stamps a line with the clock's tick and pass of
 * that moment. RecordPass counts passes by tick in a second list, and FinishRecording merges the
 * two by tick. Before StartRecording and after FinishRecording the Record calls change nothing.
 */
#include "platform/input_recording.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/key_bindings.h"
#include "platform/keymap.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace platform {

namespace {
struct Line {
    uint64_t tick;
    uint32_t pass;
    std::string text;  // after the place
};

std::string recordPath;
std::vector<Line> lines;
std::vector<uint32_t> passes;  // by tick, on the real clock
bool recording = false;
bool quitRecorded = false;

constexpr size_t LongestPassesLine = 40;
constexpr size_t OnesThatEndALine = 4;

void Add(std::string text) {
    if (!recording) return;
    lines.push_back({CurrentTick(), PassInTick(), std::move(text)});
}

// Pass 0 is left out: tick 120 gives "120" at pass 0 and "120:2" at pass 2, the two forms
// ParsePlace reads.
std::string Place(uint64_t tick, uint32_t pass) {
    return pass ? std::to_string(tick) + ":" + std::to_string(pass) : std::to_string(tick);
}
} // namespace

void StartRecording(const std::string& path, uint32_t seed, const std::vector<std::string>& words) {
    recordPath = path;
    lines.clear();
    passes.assign(1, 1);  // the start is the first pass of tick 0
    recording = true;
    quitRecorded = false;
    lines.push_back({0, 0, "seed " + std::to_string(seed)});
    for (const std::string& word : words) {
        // A line break would end the script line early, and the parser would take the rest of the
        // word for a line of its own.
        if (word.find_first_of("\r\n") == std::string::npos) lines.push_back({0, 0, "word " + word});
        else std::fprintf(stderr, "zot2: a word with a line break cannot be recorded; the replay lacks it\n");
    }
    // The controls whose keys the settings changed.
    const KeyBindings defaults = DefaultKeyBindings();
    const KeyBindings& bindings = CurrentKeyBindings();
    for (const GameControlInfo& info : GameControls()) {
        const auto c = static_cast<size_t>(info.control);
        if (bindings[c] != defaults[c])
            lines.push_back({0, 0, std::string("keys ") + info.name + " " + KeyListText(bindings[c])});
    }
}

void RecordKey(int keyIndex, bool down) { Add(std::string(down ? "down " : "up ") + KeyAt(keyIndex).name); }

void RecordText(std::string_view text) {
    std::string printable;
    // Control characters are dropped, and text made of them alone leaves no line. The cast keeps
    // bytes above 127, which are negative where char is signed.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32) printable.push_back(c);
    if (!printable.empty()) Add("type " + printable);
}

void RecordFocus(bool on) { Add(on ? "focus on" : "focus off"); }

void RecordAudio(bool ready) { Add(ready ? "audio on" : "audio off"); }

void RecordGamepad(const std::string& state) { Add("pad " + state); }

void RecordKeeping(bool continueAfterDeath, const std::string& found) {
    Add(continueAfterDeath ? "keeping continue" : "keeping new_game");
    std::istringstream lines(found);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A blank line is kept as a bare "kept", so that ScriptKeptGame gives it back as a blank
        // line.
        Add(line.empty() ? "kept" : "kept " + line);
    }
}

void RecordQuit() {
    if (!recording || quitRecorded) return;
    quitRecorded = true;
    Add("quit");
}

void RecordPass(uint64_t tick) {
    if (!recording) return;
    // Ticks jumped over get the count 0: from the starting {1}, a first pass in tick 3 makes {1,
    // 0, 0, 1}.
    if (tick >= passes.size()) passes.resize(tick + 1, 0);
    ++passes[tick];
}

std::vector<std::string> PassesLines(const std::vector<uint32_t>& counts) {
    std::vector<std::string> out;
    size_t t = 0;
    while (t < counts.size()) {
        if (counts[t] == 1) {
            ++t;
            continue;
        }
        // Ones are taken into the line only if another count follows soon enough. Counts 2 1 1 0
        // give "0 passes 2 1 1 0"; with 2 1 1 1 1 3 the fourth one breaks the search while `end`
        // is still 1, giving "0 passes 2" and then "5 passes 3".
        size_t end = t + 1;  // after the last count that is not one
        for (size_t u = t + 1; u < counts.size() && u - t < LongestPassesLine; ++u) {
            if (counts[u] != 1) end = u + 1;
            else if (u + 1 - end >= OnesThatEndALine) break;
        }
        std::string line = std::to_string(t) + " passes";
        for (size_t u = t; u < end; ++u) {
            line += ' ';
            line += std::to_string(counts[u]);
        }
        out.push_back(std::move(line));
        t = end;
    }
    return out;
}

void FinishRecording() {
    if (!recording) return;
    // This has to come before recording is switched off, since RecordQuit does nothing without it.
    RecordQuit();
    recording = false;
    // Only the real clock tells its passes (a virtual one makes them again).
    const bool passesTold = passes.size() > 1 || passes[0] > 1;
    std::vector<std::string> passesLines;
    if (passesTold) passesLines = PassesLines(passes);
    std::ostringstream out;
    out << "# recorded run\n";
    // The lines of the passes go before the events of their first tick.
    size_t p = 0;
    auto passesTick = [&](size_t i) { return std::stoull(passesLines[i].substr(0, passesLines[i].find(' '))); };
    for (const Line& l : lines) {
        while (p < passesLines.size() && passesTick(p) <= l.tick) out << passesLines[p++] << "\n";
        out << Place(l.tick, l.pass) << " " << l.text << "\n";
    }
    while (p < passesLines.size()) out << passesLines[p++] << "\n";
    const std::string text = out.str();
    try {
        WriteWholeFile(recordPath, text.data(), text.size());
    } catch (const IoError&) {
        std::fprintf(stderr, "zot2: cannot write the recording %s\n", recordPath.c_str());
    }
}

} // namespace platform
