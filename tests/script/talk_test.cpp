// Talk files, line breaking, the talk box and the paged text, driven by
// scripted keys on a virtual clock.
#include "graphics/display.h"
#include "input/keys.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/input_script.h"
#include "script/talk.h"
#include "shell/globals.h"
#include "support/level_fixture.h"
#include "support/shell_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t Panel = 0x0841;

uint16_t LetterColour(char c) { return static_cast<uint16_t>(0x8000 + static_cast<uint8_t>(c)); }

// Letters are solid glyphs of their own colour; the blank takes room and
// draws nothing.
TSpriteFont MakeFont(int32_t letterWidth, int32_t height) {
    TSpriteFont font;
    for (int c = 33; c < 127; ++c) {
        CreateSprite(font[size_t(c)], letterWidth, height, true);
        ClearSprite(font[size_t(c)], LetterColour(char(c)));
    }
    font[' '].Width = 10;
    font[' '].Height = height;
    return font;
}

uint16_t Back(int x, int y) { return BackBuffer.Surface->Row(y)[x]; }

class TalkTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CreateSprite(TransBufferA, 640, 480, true);
        platform::SetAutoQuit(true, 100);
    }
    void TearDown() override {
        platform::SetInputScript({});
        platform::SetAutoQuit(false);
        FreeSprites(TransBufferA);
        for (TSprite& g : GameFont) g = TSprite();
        ShellTest::TearDown();
    }
    // Scripted input, ticks counted from now.
    static void Script(const std::vector<std::pair<uint64_t, std::string>>& lines) {
        std::string text;
        for (const auto& [after, command] : lines)
            text += std::to_string(platform::CurrentTick() + after) + " " + command + "\n";
        platform::SetInputScript(platform::ParseInputScript(text));
    }
    static void Key(const char* name, bool down) { platform::SetKey(*platform::KeyByName(name), down); }
};

TEST(ReadTalk, LinesByNumberAsWritten) {
    LevelFixture data;
    data.Text("Town.talk", "Hello there, Stranger.\r\nThe inn is east. \r\nLast line");
    data.Text("one.talk", "only");
    data.Open();
    struct Case {
        const char* name;
        int32_t number;
        const char* text;
    } cases[] = {
        {"town", 0, "Hello there, Stranger."},  // the member name ignores case, the text keeps it
        {"town", 1, "The inn is east. "},
        {"town", 2, "Last line"},
        {"town", 3, ""},
        {"town", 5, ""},
        {"town", -1, ""},
        {"nowhere", 0, ""},
        {"../one", 0, ""},  // never outside the archive's plain names
        {"one", 0, "only"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadTalk(c.name, c.number), c.text) << c.name << " " << c.number;
}

TEST_F(TalkTest, LinesBreakAtBlanksThatStartTheNextLine) {
    const TSpriteFont font = MakeFont(10, 20);
    // 80 pixels: "one two " fits (the eighth glyph uses the last of it).
    EXPECT_EQ(FitLine("one two three", 1, 80, font), 8);
    EXPECT_EQ(FitLine("one two three", 8, 80, font), 6);  // " three", to the end
    EXPECT_EQ(FitLine("one two three", 1, 75, font), 8);  // the glyph that runs over still counts
    EXPECT_EQ(FitLine("onetwothree", 1, 80, font), 0);
    EXPECT_EQ(CountLines("one two three", 80, font), 2);
    EXPECT_EQ(CountLines("one two three ", 80, font), 2);  // a trailing blank makes no line
    EXPECT_EQ(CountLines("a verylongword b", 80, font), 1);  // a word too wide ends the text
    EXPECT_EQ(CountLines("", 80, font), 0);

    // Drawn at x = 280 the lines are 640 - 560 = 80 pixels wide.
    ClearSprite(BackBuffer, 0);
    DrawWrapped("one two three", 280, 100, {0, 0, 640, 480}, font, BackBuffer);
    EXPECT_EQ(Back(285, 105), LetterColour('o'));
    EXPECT_EQ(Back(345, 105), LetterColour('o'));  // "two" ends the first line
    EXPECT_EQ(Back(355, 105), 0);
    EXPECT_EQ(Back(285, 125), 0);                  // the second line begins with the blank
    EXPECT_EQ(Back(295, 125), LetterColour('t'));
    EXPECT_EQ(Back(335, 125), LetterColour('e'));  // the text's last character is shown
}

// Ten one-letter lines: letters 300 pixels wide leave room for one per line.
// (Without the trailing blank the last letter, which runs over, would join
// the line before: the text's last character always counts as fitting.)
const char* const TenLines = "a b c d e f g h i j ";

TEST_F(TalkTest, AShortTextClosesOnTheFirstEnterAfterTheOneThatOpenedIt) {
    GameFont = MakeFont(10, 20);
    Key("Return", true);  // still held from opening the box
    Script({{3, "up Return"}, {8, "tap Return"}});
    const uint64_t start = platform::CurrentTick();
    TalkBox("two short lines", 70, 380, TSprite(), GameFont);
    EXPECT_EQ(platform::CurrentTick(), start + 9);  // closed in the frame that saw the press
    EXPECT_EQ(FlipCount, 6);  // one frame a tick from the release on
}

// A press quicker than a frame (its release comes with it, in one reading of
// the events) still counts once, in the talk box and in the paged text.
TEST_F(TalkTest, APressLetGoBeforeTheBoxLookedStillCountsOnce) {
    GameFont = MakeFont(10, 20);
    Script({{3, "down Return"}, {3, "up Return"}});
    TalkBox("two short lines", 70, 380, TSprite(), GameFont);  // returns: the press closed it

    GameFont = MakeFont(20, 13);
    ClearSprite(BackBuffer, 0);
    // One quick Space turns one page: "aaa" goes, " ccc" is shown (the
    // second Space would end the text, and Escape never comes).
    Script({{5, "down Space"}, {5, "up Space"}, {60, "down Escape"}, {60, "up Escape"}});
    TSprite picture;
    CreateSprite(picture, 640, 480, true);
    ClearSprite(picture, Panel);
    PageText("aaa bbb ccc ddd", 100, 100, 200, 200, picture, 320, 240, KeyNone);
    EXPECT_EQ(Back(125, 105), LetterColour('c')) << "the second page is up";
    EXPECT_GE(platform::CurrentTick(), 60u) << "only Escape ended it";
}

TEST_F(TalkTest, ALongTextMustBeScrolledToTheEndBeforeEnterCloses) {
    GameFont = MakeFont(300, 20);
    ClearSprite(BackBuffer, Panel);
    // Down held long enough for 20 frames only, then Enter: not at the end,
    // so the box stays open until the run is ended.
    Script({{0, "down Down"}, {20, "up Down"}, {25, "tap Return"}});
    EXPECT_THROW(TalkBox(TenLines, 70, 300, TSprite(), GameFont), platform::ShutdownRequest);
}

TEST_F(TalkTest, HoldingDownScrollsFourPixelsAFrameToTheLastThreeLines) {
    GameFont = MakeFont(300, 20);
    ClearSprite(BackBuffer, Panel);
    // Limit (10 - 3) x 20 = 140 pixels: 35 frames of Down.
    Script({{0, "down Down"}, {40, "up Down"}, {45, "tap Return"}});
    TalkBox(TenLines, 70, 300, TSprite(), GameFont);
    // The text starts 20 pixels inside the box, moved up by 140: line 10 ("j",
    // after its blank) stands 60 pixels below the box's top, line 7 would
    // stand at its top, which is clipped away.
    EXPECT_EQ(Back(105, 365), LetterColour('j'));
    EXPECT_EQ(Back(105, 345), LetterColour('i'));
    EXPECT_NE(Back(105, 305), LetterColour('g'));
    EXPECT_NE(Back(105, 315), LetterColour('g'));
}

TEST_F(TalkTest, PagedTextOfTheGameOverStartsANewGame) {
    GameFont = MakeFont(9, 13);
    GameOver = true;
    ClearSprite(BackBuffer, 0);
    Script({{5, "tap Space"}});
    PageText("GAME OVER ", 300, 200, 500, 600, TSprite(), 0, 0, KeySource);
    EXPECT_EQ(GameState, NewGame);
    EXPECT_EQ(Back(302, 202), LetterColour('G'));
    EXPECT_EQ(Back(340, 202), 0);                    // the blank before OVER
    EXPECT_EQ(Back(350, 202), LetterColour('O'));
    EXPECT_EQ(Back(501, 381), 0);                    // no prompt with a key mode
}

TEST_F(TalkTest, PagedTextWrapsFiftyPixelsLowerAndTurnsPagesOnSpace) {
    GameFont = MakeFont(20, 13);
    TSprite picture;
    CreateSprite(picture, 640, 480, true);
    ClearSprite(picture, Panel);
    ClearSprite(BackBuffer, 0);
    // Lines from x 100 wrap at 200, pages end at y 200: "aaa" and " bbb" fill
    // the lines at 100 and 150, " ccc" would stand at 200 and waits for the
    // next page, where " ddd" follows on the second line.
    Script({{5, "tap Space"}, {40, "tap Escape"}});
    PageText("aaa bbb ccc ddd", 100, 100, 200, 200, picture, 320, 240, KeyNone);
    EXPECT_EQ(GameState, nullptr);  // the game is not over: no new game
    // The second page: the picture cleared the first, and the prompt ends it.
    EXPECT_EQ(Back(105, 105), Panel);
    EXPECT_EQ(Back(125, 105), LetterColour('c'));
    EXPECT_EQ(Back(105, 155), Panel);
    EXPECT_EQ(Back(125, 155), LetterColour('d'));
    EXPECT_EQ(Back(505, 385), LetterColour('\\'));
}

TEST_F(TalkTest, PagedTextPutsAWordThatDoesNotFitOnTheNextLine) {
    GameFont = MakeFont(20, 13);
    ClearSprite(BackBuffer, 0);
    Script({{5, "tap Escape"}});
    PageText("aaa bbb", 100, 100, 200, 400, TSprite(), 0, 0, KeySource);
    EXPECT_EQ(Back(105, 105), LetterColour('a'));
    EXPECT_EQ(Back(175, 105), 0);                  // " bbb" would end at 230
    EXPECT_EQ(Back(105, 155), 0);                  // its blank
    EXPECT_EQ(Back(125, 155), LetterColour('b'));
}

} // namespace
