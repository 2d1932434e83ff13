// Keeping the game in the running game's own steps: after the hero's death
// the game goes on from the last level entry (or, without a kept game or by
// the settings, a new game starts), and a game that ends while a level waits
// is kept in the level the hero is about to enter, where it will stand.
#include "player/player_fixture.h"
#include "shell/keeping.h"
#include "shell/kept_game.h"
#include "player/item.h"
#include "script/variables.h"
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
        SetContinueAfterDeath(true);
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

namespace {

// The hero walks off "start" into "east", which is kept as it enters; then it
// finds the sword and money, the story moves on, it is hurt, and it dies.
void EnterEastAndDieThere(tPlayer*& hero) {
    ASSERT_TRUE(LoadLevel(*World, "east", -640, 0, TransitionRight, hero));
    hero->x += 2 * hero->w;
    WorldStep();
    ASSERT_EQ(World->level->name, "east");
    hero->GiveWeapon(SlotSword, KeptWeaponNames[SlotSword], SwordInfo());
    hero->EquipWeapon(1);
    hero->money += 50;
    hero->health = 5;
    hero->x += 100;
    AssignLine("metmarla = true", World->vars);
    hero->changeaction(hero->DeathAction.get());
    WorldStep();
    ASSERT_TRUE(GameOver);
}

} // namespace

TEST_F(KeepingTest, AfterTheHerosDeathTheGameGoesOnFromTheLastLevelEntryWithFullLife) {
    FrameSet("tavhit2", 12);
    Level("start", 20, 15, "right = 'east'\n");
    Level("east", 20, 15, "visited = true\n");
    Start("start", 620, 240);
    GameStarted = true;
    hero->money = 7;
    hero->health = 12;
    const int32_t arrivalX = 620 + 2 * hero->w - 640;
    EnterEastAndDieThere(hero);

    // The file says where the game goes on, at once: a run ended during the
    // "GAME OVER" text continues there too.
    ASSERT_TRUE(Kept());
    const TKeptGame kept = ReadKept();
    EXPECT_EQ(kept.level, "east");
    EXPECT_EQ(kept.x, arrivalX);
    EXPECT_EQ(kept.health, 30);
    EXPECT_EQ(kept.money, 7);
    Step(10);
    KeepGameAtEnd();
    EXPECT_EQ(ReadKept(), kept) << "the program's end leaves the point to go on from";

    ASSERT_EQ(StateAfterGameOver(), ContinueAfterDeath);
    ContinueAfterDeath();
    EXPECT_EQ(GameState, InGame);
    EXPECT_FALSE(GameOver);
    ASSERT_TRUE(World && World->level);
    EXPECT_EQ(World->level->name, "east");
    const tPlayer* back = FindPlayer();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->x, arrivalX);
    EXPECT_EQ(back->y, 240);
    EXPECT_EQ(back->health, 30);
    EXPECT_EQ(back->maxHealth, 30);
    EXPECT_EQ(back->money, 7);
    EXPECT_EQ(back->weapons[SlotSword], nullptr) << "the sword was found after the entry";
    EXPECT_EQ(back->equippedWeapon, 0);
    EXPECT_TRUE(TestCondition("visited = true", World->vars));
    EXPECT_FALSE(TestCondition("metmarla = true", World->vars)) << "the story as it was at the entry";
    EXPECT_EQ(StateAfterGameOver(), NewGame) << "the point is used up until the next death";
}

TEST_F(KeepingTest, WithoutAKeptGameOrByTheSettingsTheHerosDeathEndsTheGame) {
    struct Case {
        const char* what;
        bool keep;
        bool continueSetting;
    };
    for (const Case& c : {Case{"no kept game", false, true}, Case{"after_death = new_game", true, false}}) {
        SetKeptGameFile(c.keep ? file : "");
        SetContinueAfterDeath(c.continueSetting);
        FrameSet("tavhit2", 12);
        Level("start", 20, 15, "right = 'east'\n");
        Level("east", 20, 15);
        Start("start", 620, 240);
        GameStarted = true;
        EnterEastAndDieThere(hero);
        EXPECT_FALSE(Kept()) << c.what << ": the game is over";
        EXPECT_EQ(StateAfterGameOver(), NewGame) << c.what;
        KeepGameAtEnd();
        EXPECT_FALSE(Kept()) << c.what << ": a game that is over is not kept when the program ends";
        World.reset();
        graphics.clear();
    }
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
