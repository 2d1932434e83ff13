// Keeping the game in the running game's own steps: the hero's death removes
// the kept game, and a game that ends while a level waits is kept in the
// level the hero is about to enter, where it will stand.
#include "player/player_fixture.h"
#include "shell/keeping.h"
#include "shell/kept_game.h"
#include "support/test_data.h"

#include <filesystem>

namespace {

class KeepingTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SetKeptGameFile(file);
        CreateSprite(TransBufferA, 640, 480, true);
        CreateSprite(TransBufferB, 640, 480, true);
    }
    void TearDown() override {
        SetKeptGameFile("");
        FreeSprites(TransBufferA);
        FreeSprites(TransBufferB);
        PlayerTest::TearDown();
    }
    bool Kept() const { return std::filesystem::exists(file); }
    TKeptGame ReadKept() const { return ReadKeptGame(ReadTextFile(file)); }

    ScratchDir folder;
    const std::string file = folder / "zot2/kept-game.txt"; // the folder is made when needed
};

} // namespace

TEST_F(KeepingTest, TheHerosDeathRemovesTheKeptGame) {
    FrameSet("tavhit2", 12);
    Level("start", 20, 15);
    Start("start", 320, 240);
    GameStarted = true;
    KeepGameAtEnd();
    ASSERT_TRUE(Kept());
    EXPECT_EQ(ReadKept().level, "start");

    Step();
    EXPECT_TRUE(Kept()) << "a step without a new level leaves the file alone";
    hero->changeaction(hero->DeathAction.get());
    Step();
    ASSERT_TRUE(GameOver);
    EXPECT_FALSE(Kept());
    Step(10);
    KeepGameAtEnd();
    EXPECT_FALSE(Kept()) << "a game that is over is not kept when the program ends";
}

TEST_F(KeepingTest, AGameEndingWhileALevelWaitsIsKeptWhereTheHeroArrives) {
    Level("start", 20, 15, "right = 'east'\n");
    Level("east", 20, 15, "visited = true\n");
    Start("start", 620, 240);
    GameStarted = true;
    // The hero has walked off the right edge: the level waits for the next
    // step, which moves everything by the level's width.
    ASSERT_TRUE(LoadLevel(*World, "east", -640, 0, TransitionRight, hero));
    hero->x += 2 * hero->w;
    KeepGameAtEnd();
    const TKeptGame atEnd = ReadKept();
    EXPECT_EQ(atEnd.level, "east");
    EXPECT_EQ(atEnd.x, 620 + 32 - 640);
    EXPECT_EQ(atEnd.y, 240);
    ASSERT_FALSE(atEnd.variables.empty());
    EXPECT_EQ(atEnd.variables.front().name, "visited");

    // The step that makes it current keeps the game again, alike.
    std::filesystem::remove(file);
    Step();
    ASSERT_EQ(World->level->name, "east");
    EXPECT_EQ(hero->x, atEnd.x);
    const TKeptGame arrived = ReadKept();
    EXPECT_EQ(arrived.level, "east");
    EXPECT_EQ(arrived.x, atEnd.x);
    EXPECT_EQ(arrived.y, atEnd.y);
}
