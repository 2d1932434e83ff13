// Notices over the presented picture: where they show, how long, and that
// the game's own buffers never hold them.
#include "audio/switch_notices.h"
#include "graphics/display.h"
#include "graphics/notice.h"
#include "platform/video.h"
#include "shell/globals.h"
#include "support/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t Grass = 0x2C44, Ink = 0xFFFF;

class NoticeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ColorTable = *LoadColorTable();
        // Each printable character is a solid 8 x 14 block of Ink, so any point inside a
        // character's cell shows whether text was drawn there.
        for (int c = 32; c < 127; ++c) {
            CreateSprite(font[size_t(c)], 8, 14, true);
            ClearSprite(font[size_t(c)], Ink);
        }
        SetNoticeFont(&font);
        ClearSprite(BackBuffer, Grass);
    }
    // The notice code was given the address of the font member, so it must let go of it before the
    // fixture is destroyed.
    void TearDown() override {
        ClearNotice();
        SetNoticeFont(nullptr);
        ShellTest::TearDown();
    }
    // Reads the picture last presented, which carries the notice, and not the game's buffers,
    // which do not.
    static uint16_t Shown(int x, int y) { return platform::LastPresentedFrame()->Row(y)[x]; }
    TSpriteFont font{};
};

TEST_F(NoticeTest, ANoticeShowsOnTheScreenOnlyAndGoesAfterTwoSeconds) {
    ShowNotice("Music off");  // 9 glyphs: 72 pixels, right edge 16 pixels in
    FlipScreen();
    EXPECT_EQ(Shown(640 - 16 - 4, 480 - 14 - 7), Ink) << "the text";
    // The text starts at 640 - 16 - 72 = 552; this point, four pixels further left, shows that the
    // strip reaches beyond it.
    EXPECT_NE(Shown(640 - 16 - 72 - 4, 480 - 14 - 7), Grass) << "the darkened strip";
    EXPECT_EQ(Shown(320, 240), Grass);
    EXPECT_EQ(FrontBuffer.Surface->Row(480 - 21)[623], Grass) << "the front buffer keeps the game's picture";
    EXPECT_EQ(BackBuffer.Surface->Row(480 - 21)[623], Grass);

    KeepNoticeOffTheBottom();  // the player bar is at the bottom of this frame
    FlipScreen();
    EXPECT_EQ(Shown(620, 14 + 7), Ink);
    EXPECT_EQ(Shown(620, 480 - 21), Grass);
    FlipScreen();
    EXPECT_EQ(Shown(620, 480 - 21), Ink) << "only for the frame that asked";
    KeepNoticeAbove(380);  // a text box from 380 down: the notice stands on it
    FlipScreen();
    EXPECT_EQ(Shown(620, 380 - 10 - 7), Ink);
    EXPECT_EQ(Shown(620, 480 - 21), Grass);
    EXPECT_EQ(Shown(620, 14 + 7), Grass);

    // Four flips came before, so these 77 make 81: 2025 ms at 25 ms each, just past the two
    // seconds.
    for (int frame = 4; frame <= 80; ++frame) FlipScreen();  // 25 ms a frame
    EXPECT_FALSE(CurrentNotice());
    EXPECT_EQ(Shown(620, 480 - 21), Grass);
}

TEST_F(NoticeTest, TheSwitchesSayWhatTheyAreNowOrThatNothingCanPlay) {
    TMainForm form;
    MainForm = &form;
    struct Case {
        bool ready, on;
        const char* music;
        const char* sound;
    };
    // A missing device is reported only while the switch is on; when it is off, the text says off
    // either way.
    for (const Case& c : {Case{true, true, "Music on", "Sound on"}, Case{true, false, "Music off", "Sound off"},
                          Case{false, true, "No audio device", "No audio device"},
                          Case{false, false, "Music off", "Sound off"}}) {
        SoundReady = c.ready;
        form.MusicOn = form.SoundOn = c.on;
        EXPECT_EQ(MusicNoticeText(), c.music);
        EXPECT_EQ(SoundNoticeText(), c.sound);
    }
    // The last case left the switch off, so that is the text shown.
    ShowSoundNotice();
    EXPECT_EQ(CurrentNotice(), "Sound off");
    // The form is a local object, so the global pointer must not outlast it.
    MainForm = nullptr;
}

} // namespace
