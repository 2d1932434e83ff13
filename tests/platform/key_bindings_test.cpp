/*
 * Checks how the keys a player presses are turned into the keys the game looks at. A binding set
 * gives each control a list of keys; once installed, a press of a listed key shows up as the
 * control's own default key, in the held state and in the scan code alike. The bindings are shared
 * by the whole process, so the fixture puts the defaults back after a test.
 */
#include "platform/events.h"
#include "platform/key_bindings.h"
#include "platform/keymap.h"

#include <gtest/gtest.h>

namespace {

// The name must be a known one, as the result is dereferenced unchecked.
int Key(const char* name) { return *platform::KeyByName(name); }

class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetRunState(); }
    void TearDown() override {
        platform::SetKeyBindings(platform::DefaultKeyBindings());
        platform::ResetRunState();
    }
    // Replaces the control's whole list, in the local copy only; nothing changes for the game
    // until SetKeyBindings.
    static void Bind(platform::GameControl c, const char* keys) {
        bindings[static_cast<size_t>(c)] = *platform::ParseKeyList(keys);
    }
    static bool Held(uint8_t vk) { return platform::VirtualKeyDown(vk); }
    // Static, so it keeps its contents between tests; a test that uses it starts by copying the
    // defaults.
    static inline platform::KeyBindings bindings;
};

TEST_F(KeyBindingsTest, TheDefaultsAreTheDesignsKeysAndEveryKeyIsItself) {
    platform::SetKeyBindings(platform::DefaultKeyBindings());
    for (int k = 0; k < platform::KeyCount(); ++k)
        EXPECT_EQ(platform::GameKeysOf(k), std::vector<int>{k}) << platform::KeyAt(k).name;
    EXPECT_EQ(platform::KeyListText(platform::DefaultKeyBindings()[size_t(platform::GameControl::Attack)]),
              "Control RControl");
}

TEST_F(KeyBindingsTest, AKeyOnAControlStandsForItsKeyAndTheOldKeyDoesNothing) {
    bindings = platform::DefaultKeyBindings();
    Bind(platform::GameControl::Jump, "K");
    Bind(platform::GameControl::Attack, "RControl, A");  // the right Control stays itself
    platform::SetKeyBindings(bindings);
    // J is the default key of Jump, so K now reads as J, while J itself, on no control any more,
    // gives nothing.
    EXPECT_EQ(platform::GameKeysOf(Key("K")), std::vector<int>{Key("J")});
    EXPECT_TRUE(platform::GameKeysOf(Key("J")).empty());
    EXPECT_TRUE(platform::GameKeysOf(Key("Control")).empty());
    EXPECT_EQ(platform::GameKeysOf(Key("RControl")), std::vector<int>{Key("RControl")});
    EXPECT_EQ(platform::GameKeysOf(Key("A")), std::vector<int>{Key("Control")});
    EXPECT_EQ(platform::GameKeysOf(Key("Q")), std::vector<int>{Key("Q")}) << "no control: itself";

    platform::SetKey(Key("K"), true);
    EXPECT_TRUE(Held('J'));
    EXPECT_FALSE(Held('K'));
    EXPECT_EQ(platform::LastScanCode(), platform::KeyAt(Key("J")).scan);
    platform::SetKey(Key("K"), false);
    platform::SetKey(Key("J"), true);
    EXPECT_FALSE(Held('J'));
}

TEST_F(KeyBindingsTest, TwoKeysOnOneControlHoldItUntilBothAreUp) {
    bindings = platform::DefaultKeyBindings();
    Bind(platform::GameControl::Lift, "Space B");
    Bind(platform::GameControl::Item, "Z B");  // one key on two controls works both
    platform::SetKeyBindings(bindings);
    platform::SetKey(Key("Space"), true);
    // B now holds both Lift and Item, so Space and Z read as down, and Lift has two keys on it.
    platform::SetKey(Key("B"), true);
    EXPECT_TRUE(Held(' '));
    EXPECT_TRUE(Held('Z'));
    platform::SetKey(Key("Space"), false);
    // B still holds Lift, so letting go of Space alone must not release it.
    EXPECT_TRUE(Held(' '));
    platform::SetKey(Key("B"), false);
    EXPECT_FALSE(Held(' '));
    EXPECT_FALSE(Held('Z'));
}

TEST_F(KeyBindingsTest, KeyListsByNameWithBlanksOrCommas) {
    EXPECT_EQ(platform::ParseKeyList("ctrl,  Enter x"),
              (std::vector<int>{Key("Control"), Key("Return"), Key("X")}));
    std::string bad;
    // One unknown name refuses the whole list, though Left is valid, and that name is handed back.
    EXPECT_FALSE(platform::ParseKeyList("Left Hyper", &bad));
    EXPECT_EQ(bad, "Hyper");
    // Separators alone are refused and do not make an empty list.
    EXPECT_FALSE(platform::ParseKeyList(" , "));
}

} // namespace
