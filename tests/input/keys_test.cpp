#include "input/keys.h"
#include "platform/events.h"
#include "platform/keymap.h"

#include <gtest/gtest.h>

namespace {

class KeysTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetRunState(); }
    void TearDown() override { platform::ResetRunState(); }
    static void Set(const char* name, bool down) { platform::SetKey(*platform::KeyByName(name), down); }
    TKey keys;
};

TEST_F(KeysTest, VirtualKeysAndScanCodesOfTheKeysTheGameAsksFor) {
    struct Case {
        const char* name;
        uint8_t vk;
        uint8_t scan;
    };
    const Case cases[] = {{"Left", 0x25, 75},   {"Right", 0x27, 77},  {"Up", 0x26, 72},      {"Down", 0x28, 80},
                          {"Control", 0x11, 29}, {"RControl", 0x11, 29}, {"Space", 0x20, 57}, {"X", 88, 45},
                          {"Escape", 0x1B, 1},  {"F5", 0x74, 63},     {"F6", 0x75, 64},      {"Return", 0x0D, 28},
                          {"Shift", 0x10, 42},  {"RShift", 0x10, 54}, {"Q", 'Q', 16},        {"7", '7', 8}};
    for (const Case& c : cases) {
        Set(c.name, true);
        EXPECT_TRUE(keys.Pressed(c.vk)) << c.name;
        EXPECT_TRUE(keys.AnyKeyDown()) << c.name;
        EXPECT_EQ(keys.LastScanCode(), c.scan) << c.name;
        Set(c.name, false);
        EXPECT_FALSE(keys.Pressed(c.vk)) << c.name;
        EXPECT_FALSE(keys.AnyKeyDown()) << c.name;    // a break code
        EXPECT_EQ(keys.LastScanCode(), c.scan) << c.name;  // still names the key
    }
}

TEST_F(KeysTest, EitherControlHoldsControlUntilBothAreUp) {
    Set("Control", true);
    Set("RControl", true);
    EXPECT_TRUE(keys.Pressed(VK_CONTROL));  // the game has seen both held
    Set("Control", false);
    EXPECT_TRUE(keys.Pressed(VK_CONTROL));
    EXPECT_TRUE(keys.Pressed(platform::vk::RControl));
    EXPECT_FALSE(keys.Pressed(platform::vk::LControl));
    Set("RControl", false);
    EXPECT_FALSE(keys.Pressed(VK_CONTROL));
}

TEST_F(KeysTest, ScriptNamesIgnoreCaseAndKnowAliases) {
    EXPECT_EQ(platform::KeyByName("enter"), platform::KeyByName("Return"));
    EXPECT_EQ(platform::KeyByName("CTRL"), platform::KeyByName("Control"));
    EXPECT_EQ(platform::KeyByName("esc"), platform::KeyByName("Escape"));
    EXPECT_FALSE(platform::KeyByName("Hyper"));
}

} // namespace

namespace {

// The screens read the keys once per pass: a press let go before the game
// looked is seen by the next pass, once, as if it had been held then.
class KeyPassTest : public KeysTest {};

TEST_F(KeyPassTest, APressLetGoBetweenTwoPassesIsSeenByTheNextPassOnly) {
    platform::BeginInputPass();
    Set("Down", true);
    Set("Down", false);  // both after this pass read its keys
    platform::BeginInputPass();
    EXPECT_TRUE(keys.Pressed(VK_DOWN));
    EXPECT_TRUE(keys.Pressed(VK_DOWN)) << "the whole pass sees it";
    platform::BeginInputPass();
    EXPECT_FALSE(keys.Pressed(VK_DOWN));

    // The same through the last scan code, as the inventory and the paged text read it.
    Set("Left", true);
    Set("Left", false);
    platform::BeginInputPass();
    EXPECT_TRUE(keys.ScanDown(75));
    EXPECT_TRUE(keys.AnyKeyDown());
    platform::BeginInputPass();
    EXPECT_FALSE(keys.ScanDown(75));
    EXPECT_FALSE(keys.AnyKeyDown());
    EXPECT_EQ(keys.LastScanCode(), 75);
}

TEST_F(KeyPassTest, APressTheGameHasSeenIsNotSeenAgain) {
    platform::BeginInputPass();
    Set("Return", true);
    Set("Return", false);
    EXPECT_TRUE(keys.Pressed(VK_RETURN)) << "read later in the same pass";
    platform::BeginInputPass();
    EXPECT_FALSE(keys.Pressed(VK_RETURN));

    // Seen held, then let go: at once, as the design's keys are.
    Set("Return", true);
    EXPECT_TRUE(keys.Pressed(VK_RETURN));
    Set("Return", false);
    EXPECT_FALSE(keys.Pressed(VK_RETURN));

    // A scan-code reading that names another key does not see this one.
    Set("Left", true);
    Set("Left", false);
    EXPECT_FALSE(keys.ScanDown(1));
    platform::BeginInputPass();
    EXPECT_TRUE(keys.ScanDown(75));
}

TEST_F(KeyPassTest, AHeldKeyIsSeenEveryPassAndALateBreakDoesNotHideANewerPress) {
    Set("Left", true);
    Set("Left", false);
    Set("Down", true);  // held after the tap of Left
    for (int pass = 0; pass < 3; ++pass) {
        platform::BeginInputPass();
        EXPECT_TRUE(keys.ScanDown(80)) << pass;
        EXPECT_TRUE(keys.Pressed(VK_DOWN)) << pass;
    }
    EXPECT_FALSE(keys.Pressed(VK_LEFT));
}

} // namespace
