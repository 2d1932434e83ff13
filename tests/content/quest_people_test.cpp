// People speak when the hero comes near them, before it bumps into them, and
// say each thing once a visit: the hero who walks up to someone and stays
// there for ten seconds hears each text at most once, and on a later visit
// (everything the first one set still set) only short words. Every person
// of every level, walked up to from the first side it can be reached from.
#include "support/quest_world.h"

#include "monsters/monster.h"
#include "script/talk.h"
#include "shell/globals.h"
#include "world/person.h"
#include "world/shapes.h"
#include "world/talk_field.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr int32_t Comfortable = 16;  // the least room between the two when a person starts to speak
constexpr size_t Word = 80;          // what a later visit hears is no longer than this
constexpr int Stay = 400;            // ten seconds

struct Heard {
    std::string text;
    int32_t gap = 0;  // between the hero's and the person's boxes when it began
};

class QuestPeople : public QuestWorld {
protected:
    static int32_t GapBetween(const tobj& a, const tobj& b) {
        const int32_t gx = std::abs(a.x - b.x) - (a.w + b.w) / 2, gy = std::abs(a.y - b.y) - (a.h + b.h) / 2;
        return std::max(gx, gy);
    }

    tPerson* PersonNumber(size_t n) {
        for (objnode* p = World->objects.head; p; p = p->next)
            if (auto* person = dynamic_cast<tPerson*>(p->obj.get()); person && n-- == 0) return person;
        return nullptr;
    }

    // The hero walks up to person `n` of the level from as far as 80 pixels
    // off (40 at least) on side `side` (below, right, left, above) and keeps
    // walking into them: what it hears, in order. `story` is the game so far.
    std::vector<Heard> WalkUpTo(const std::string& level, size_t n, int side, const std::vector<std::string>& story) {
        Enter(level, 0, 0, story);
        for (objnode* p = World->objects.head; p; p = p->next)
            if (dynamic_cast<tMonster*>(p->obj.get())) World->objects.Kill(p->obj.get());
        World->objects.Purge();
        const tPerson* person = PersonNumber(n);
        if (!person) return {};
        struct Side {
            int32_t dx, dy;
            const char* key;
        };
        constexpr Side Sides[] = {{0, 1, "Up"}, {1, 0, "Left"}, {-1, 0, "Right"}, {0, -1, "Down"}};
        const Side* from = &Sides[side];
        for (int32_t off = 80; off >= 40; off -= 4) {
            hero->x = person->x + from->dx * (person->w / 2 + 8 + off);
            hero->y = person->y + from->dy * (person->h / 2 + 15 + off);
            if (WalkTest(hero->x, hero->y, hero->clip, *World->level) == WalkFree) break;
        }
        if (WalkTest(hero->x, hero->y, hero->clip, *World->level) != WalkFree) return {};
        std::vector<Heard> heard;
        Press(from->key, true);
        for (int i = 0; i < Stay; ++i) {
            std::map<const tobj*, std::string> fields;  // the talk fields about the person, before the step
            for (objnode* p = World->objects.head; p; p = p->next)
                if (auto* f = dynamic_cast<tConditionTalk*>(p->obj.get()); f && f->active && f->overlaps(*person))
                    fields[f] = ReadTalk(f->talkfile, f->index);
            const int32_t gap = GapBetween(*hero, *person);
            Step();
            for (const auto& [f, text] : fields) {
                bool still = false;
                for (objnode* p = World->objects.head; p; p = p->next)
                    still = still || (p->obj.get() == f && f->active);
                if (!still) heard.push_back({text, gap});
            }
            if (person->talktimer == 0 && !ReadTalk(person->talkfile, person->index).empty())
                heard.push_back({ReadTalk(person->talkfile, person->index), gap});
        }
        Press(from->key, false);
        return heard;
    }

    size_t People(const std::string& level) {
        Enter(level, 0, 0);
        size_t n = 0;
        while (PersonNumber(n)) ++n;
        return n;
    }
};

TEST_F(QuestPeople, SpeakFromAComfortableDistanceAndSayEachThingOnceAVisit) {
    int people = 0;
    for (const std::string& level : levels) {
        for (size_t n = 0, count = People(level); n < count; ++n) {
            SCOPED_TRACE(level + ", person " + std::to_string(n));
            // from the first side where walking up to them makes them speak
            int side = 0;
            std::vector<Heard> first;
            for (; side < 4 && first.empty(); ++side) first = WalkUpTo(level, n, side, {});
            --side;
            ASSERT_FALSE(first.empty()) << "says nothing to a hero who walks up to them";
            EXPECT_GE(first.front().gap, Comfortable) << "speaks only when the hero is almost on them";
            std::set<std::string> texts;
            for (const Heard& h : first) EXPECT_TRUE(texts.insert(h.text).second) << "says again: " << h.text;

            const std::vector<Heard> again = WalkUpTo(level, n, side, Story());
            ASSERT_FALSE(again.empty()) << "says nothing on a later visit";
            texts.clear();
            for (const Heard& h : again) {
                EXPECT_TRUE(texts.insert(h.text).second) << "says again: " << h.text;
                EXPECT_LE(h.text.size(), Word) << "on a later visit says at length: " << h.text;
            }
            ++people;
        }
    }
    EXPECT_GT(people, 0);
}

} // namespace
