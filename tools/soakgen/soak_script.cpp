#include "soak_script.h"

#include <random>
#include <sstream>
#include <vector>

namespace {

class Writer {
public:
    Writer(const SoakOptions& o) : o_(o), rng_(o.seed) {}

    uint32_t Roll(uint32_t n) { return static_cast<uint32_t>(rng_() % n); }
    template <size_t N>
    const char* Pick(const char* const (&names)[N]) { return names[Roll(N)]; }

    void At(uint64_t tick, const std::string& command) {
        if (tick >= o_.ticks) return;
        if (o_.dumpEvery)
            for (; nextDump_ <= tick; nextDump_ += o_.dumpEvery)
                out_ << nextDump_ << " dump soak-" << nextDump_ << ".json\n";
        out_ << tick << ' ' << command << '\n';
    }
    void Wait(uint64_t ticks) { now_ += ticks; }
    // A key held for some ticks, then a pause of one tick.
    void Hold(const std::string& key, uint64_t ticks) {
        At(now_, "down " + key);
        At(now_ + ticks, "up " + key);
        now_ += ticks + 1;
    }
    void Say(const std::string& command) { At(now_++, command); }
    bool Done() const { return now_ + 200 >= o_.ticks; }

    std::string Finish() {
        At(o_.ticks - 1, "dump " + o_.dumpName);
        out_ << o_.ticks << " quit\n";
        return out_.str();
    }

    const SoakOptions& o_;

private:
    std::mt19937 rng_;
    std::ostringstream out_;
    uint64_t now_ = 40;
    uint64_t nextDump_ = 0;
};

const char* const Arrows[] = {"Left", "Right", "Up", "Down"};

// One or two arrows, sometimes running; the keys go down together and come
// up together.
void Walk(Writer& w) {
    std::vector<std::string> keys = {w.Pick(Arrows)};
    if (w.Roll(3) == 0) keys.push_back(w.Pick(Arrows));
    if (w.Roll(4) == 0) keys.push_back("X");
    for (const std::string& k : keys) w.Say("down " + k);
    w.Wait(4 + w.Roll(60));
    for (const std::string& k : keys) w.Say("up " + k);
}

// The menu from the game: back to it by Escape, or to the help page and
// back, a new game, or resuming through the entry.
void Menu(Writer& w) {
    w.Say("state MenuStart");
    w.Wait(5);
    // The cursor's slide takes nine frames a step; Up three times always
    // lands on "New Game" whatever was chosen last.
    for (int i = 0; i < 3; ++i) {
        w.Hold("Up", 1);
        w.Wait(11);
    }
    switch (w.Roll(4)) {
    case 0: w.Hold("Escape", 2); break;  // resume
    case 1: w.Hold("Return", 2); break;  // new game
    case 2:
        w.Hold("Down", 1);  // "Resume Game"
        w.Wait(11);
        w.Hold("Return", 2);
        break;
    default:
        for (int i = 0; i < 2; ++i) {  // "Help", and back
            w.Hold("Down", 1);
            w.Wait(11);
        }
        w.Hold("Return", 2);
        w.Wait(20);
        w.Hold("Return", 2);
        w.Wait(10);
        w.Hold("Escape", 2);
        break;
    }
    w.Wait(10);
}

// The inventory: a few moves and choices, then Shift closes it (Escape would
// also reach the menu).
void Inventory(Writer& w) {
    w.Hold("Tab", 2);
    w.Wait(6);
    for (uint32_t i = 0, n = 1 + w.Roll(6); i < n; ++i) {
        w.Hold(w.Roll(3) == 0 ? (w.Roll(2) ? "Space" : "Return") : w.Pick(Arrows), 4);
        w.Wait(3);
    }
    w.Hold("Shift", 10);
    w.Wait(12);
}

// Whatever the talk box or the paged text shows: scrolled, read, closed.
void Read(Writer& w) {
    for (uint32_t i = 0, n = 1 + w.Roll(4); i < n; ++i) {
        w.Hold(w.Roll(2) ? "Down" : "Return", 4);
        w.Wait(4);
    }
}

void Ending(Writer& w) {
    w.Say("state EndingStart");
    for (int page = 0; page < 5; ++page) {  // four pages, then a new game
        w.Wait(15);
        w.Hold("Return", 3);
    }
    w.Wait(10);
}

void OneThing(Writer& w) {
    // Whatever came before (a talk box, a page of text, the menu by a stray
    // Escape), the game goes on from here: the menu's cursor never meets a
    // Return it was not meant for.
    w.Say("state InGame");
    const uint32_t r = w.Roll(1000);
    if (r < 380) return Walk(w);
    if (r < 480) return w.Hold("Control", 2 + w.Roll(6)), w.Wait(w.Roll(15));
    if (r < 560) {
        w.Hold("Space", 2);
        w.Wait(8 + w.Roll(20));
        if (w.Roll(2)) w.Hold("Space", 2);
        return;
    }
    if (r < 600) return w.Hold("J", 2), w.Wait(10);
    if (r < 630) return w.Hold("Z", 2), w.Wait(10);
    if (r < 700) return Inventory(w);
    if (r < 800) return Read(w);
    if (r < 870 && !w.o_.levels.empty()) {
        static const int effects[] = {0, 1, 2, 3, 4, 6};
        std::ostringstream s;
        s << "level " << w.o_.levels[w.Roll(static_cast<uint32_t>(w.o_.levels.size()))] << ' '
          << effects[w.Roll(6)];
        w.Say(s.str());
        return w.Wait(20 + w.Roll(40));
    }
    if (r < 920) return Menu(w);
    if (r < 950) return w.Say(w.Roll(2) ? "type zzzzplivex" : "type xwrandelox"), w.Wait(5);
    if (r < 970) return w.Hold(w.Roll(2) ? "F5" : "F6", 2);
    if (r < 975) return Ending(w);
    w.Wait(1 + w.Roll(30));
}

} // namespace

std::string SoakScript(const SoakOptions& options) {
    Writer w(options);
    std::ostringstream head;
    head << "# soak: seed " << options.seed << ", " << options.ticks << " ticks\n";
    w.Hold("Return", 2);  // "New Game" as soon as the menu is up
    w.Wait(20);
    while (!w.Done()) OneThing(w);
    return head.str() + w.Finish();
}
