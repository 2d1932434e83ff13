// Presenting frames without copying them: the picture shown stays what was
// presented while the back buffer is drawn into (a screenshot or the
// inventory takes it then), a game frame lets it go, and lost surfaces come
// back at the next flip. Underneath, a surface that copies itself aside just
// before it first changes.
#include "graphics/display.h"
#include "platform/video.h"
#include "support/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t Sky = 0x5D9F, Grass = 0x2C44, Stone = 0x8410;

uint16_t At(const TSprite& s, int x = 320, int y = 240) {
    return static_cast<const platform::Surface&>(*s.Surface).Row(y)[x];
}

class Presentation : public ShellTest {};

} // namespace

TEST(SurfaceCopy, TheCopyAsideIsMadeJustBeforeTheFirstChange) {
    platform::Surface back(4, 2), kept(4, 2);
    EXPECT_NE(back.Id(), 0u);
    EXPECT_NE(back.Id(), kept.Id());
    back.Row(1)[2] = 7;
    back.CopyBeforeChange(&kept);
    const platform::Surface& reading = back;
    EXPECT_EQ(reading.Row(1)[2], 7);
    EXPECT_TRUE(back.CopyPending()) << "reading changes nothing";
    const uint64_t changes = back.Changes();
    back.Row(1)[2] = 9;  // the first change
    EXPECT_FALSE(back.CopyPending());
    EXPECT_EQ(back.Changes(), changes + 1);
    EXPECT_EQ(static_cast<const platform::Surface&>(kept).Row(1)[2], 7) << "the pixels as they were";
    back.Row(1)[2] = 11;
    EXPECT_EQ(static_cast<const platform::Surface&>(kept).Row(1)[2], 7) << "copied once only";
    back.CopyBeforeChange(&kept);
    back.MarkLost();  // losing the pixels is a change too
    EXPECT_EQ(static_cast<const platform::Surface&>(kept).Row(1)[2], 11);
}

TEST_F(Presentation, TheShownFrameIsTheOnePresentedUntilTheNextFlip) {
    EXPECT_EQ(platform::LastPresentedFrame(), nullptr) << "nothing presented yet";
    EXPECT_EQ(At(ShownFrame()), 0) << "the screen starts black";

    ClearSprite(BackBuffer, Sky);
    FlipScreen();
    EXPECT_EQ(At(ShownFrame()), Sky);
    ClearSprite(BackBuffer, Grass);  // a display half drawn
    EXPECT_EQ(At(ShownFrame()), Sky);
    EXPECT_EQ(platform::LastPresentedFrame()->Row(240)[320], Sky);
    EXPECT_EQ(At(BackBuffer), Grass);
    FlipScreen();
    EXPECT_EQ(At(ShownFrame()), Grass);
    EXPECT_EQ(platform::LastPresentedFrame()->Row(240)[320], Grass);

    // A game frame is drawn whole before anything asks: no copy of the
    // picture on the screen is made for it.
    const uint64_t frontChanges = FrontBuffer.Surface->Changes();
    DrawingNextFrame();
    ClearSprite(BackBuffer, Stone);
    FlipScreen();
    EXPECT_EQ(FrontBuffer.Surface->Changes(), frontChanges);
    EXPECT_EQ(At(ShownFrame()), Stone);
}

TEST_F(Presentation, LostSurfacesAreRestoredAtTheNextFlip) {
    ClearSprite(BackBuffer, Sky);
    BackBuffer.Surface->MarkLost();
    FrontBuffer.Surface->MarkLost();
    FlipScreen();
    EXPECT_FALSE(BackBuffer.Surface->IsLost());
    EXPECT_FALSE(FrontBuffer.Surface->IsLost());
    EXPECT_EQ(At(ShownFrame()), 0) << "the back buffer's picture is lost; the next frame draws it again";
    EXPECT_EQ(FlipCount, 1);
}
