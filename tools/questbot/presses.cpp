/*
 * Turns the set of keys wanted at a tick into Down and Up events for the input queue. HoldOnly
 * compares that set with `held` and calls Press for the differences alone; StartPresses must set
 * the jitter and seed first.
 */
#include "presses.h"

#include "platform/input_script.h"
#include "platform/keymap.h"

#include <algorithm>
#include <map>
#include <random>

namespace {

using platform::ScriptEvent;

std::set<std::string> held;            // what the pilot means to hold
std::map<std::string, uint64_t> last;  // the tick of each key's last event
std::mt19937 dice;
int most = 0;

void Press(uint64_t tick, const std::string& key, bool down) {
    uint64_t at = tick + (most > 0 ? std::uniform_int_distribution<uint64_t>(0, uint64_t(most))(dice) : 0);
    // A later roll must not overtake an earlier one: with Down put at 105, an Up at 102 that rolls
    // 0 moves to 105.
    at = std::max(at, last[key]);
    last[key] = at;
    ScriptEvent e;
    e.tick = at;
    e.kind = down ? ScriptEvent::Kind::Down : ScriptEvent::Kind::Up;
    e.key = *platform::KeyByName(key);
    platform::QueueInputEvents({e});
}

} // namespace

void StartPresses(int jitter, uint32_t seed) {
    held.clear();
    last.clear();
    dice.seed(seed);
    most = jitter;
}

void HoldOnly(uint64_t tick, const std::set<std::string>& want) {
    for (auto it = held.begin(); it != held.end();) {
        if (!want.count(*it)) {
            Press(tick, *it, false);
            it = held.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::string& k : want)
        if (held.insert(k).second) Press(tick, k, true);
}
