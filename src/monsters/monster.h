#pragma once
// tMonster: a monster of a kind from the monster list, placed by a level's
// createobj-line. Its behaviour is five actions read from its definition:
// it wanders until the hero comes within sight, chases the hero (along a
// path around walls, or straight at it), leaps at it when near, recoils when
// struck and dies when its hit points are gone, leaving a reward.
//
// One step (`calc`): the stun counts down, the action runs, a requested
// switch of action happens, the monster reacts to what it touches, and the
// walls stop it, each axis on its own.
#include "archive/memfile.h"
#include "graphics/sprite.h"
#include "monsters/enemy.h"
#include "world/object.h"

#include <cstdint>
#include <memory>
#include <string>

class tMonsterAction;

// Where a createobj-line places a monster, and of which kind.
struct tMonsterInfo {
    std::string name;  // the kind without ".monster" ("orc")
    int32_t x = 0, y = 0;
};

// Steps after a recoil during which a monster cannot be hit again.
inline constexpr int32_t MonsterStun = 20;

class tMonster : public tobj {
public:
    // Placed, active, solid and alert, with no actions yet (LoadFromMemory
    // makes them).
    tMonster(const tMonsterInfo& info, const std::string& deathscript);
    ~tMonster() override;

    void setinfo(const tMonsterInfo& info);
    // Reads a definition from the stream's position: the numbers, the boxes
    // and the four action blocks, making the actions of the blocks that are
    // there. A definition cut short says "error reading from memory" after
    // the file it came from (`source`, where known); the monster keeps what
    // came before the cut.
    void LoadFromMemory(tmemfile& stream, const std::string& source = "");

    // Asks for another action at the end of the step; none is ignored.
    void changeaction(tMonsterAction* a);
    void calc() override;
    void draw() override;
    void checkhits();         // monster_hits.cpp
    void hitobject(tobj& o);  // monster_hits.cpp

    std::string deathscript;  // the assignment run while it dies
    std::string kindname;
    TSprite frame;            // the picture it shows now
    int32_t offx = 0, offy = 0;
    int32_t dir = 0;          // 0 down, 1 right, 2 up, 3 left
    int32_t speed = 0;
    int32_t health = 0;
    int32_t stun = 0;         // steps until it can be hit again
    int32_t gridsize = 0;
    int32_t jumpspeed = 0;
    int32_t sight = 0;        // notices the hero nearer than this
    int32_t reach = 0;        // leaps at its enemy nearer than this
    bool jumping = false;
    bool solid = false;       // the walls stop it
    bool alert = false;       // it may notice the hero
    TEnemy enemy;
    std::unique_ptr<tMonsterAction> DefaultAction, HitAction, DeathAction, AttackAction, ChaseAction;
    tMonsterAction* action = nullptr;
    tMonsterAction* NewAction = nullptr;
    tMonsterAction* LastAction = nullptr;
    int32_t oldx = 0, oldy = 0;
    int32_t z = 0;            // height above the ground during a leap
};

// The message a definition cut short gives.
inline constexpr const char* MonsterReadError = "error reading from memory";
