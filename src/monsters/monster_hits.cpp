// What a monster does about the objects it touches, and how it notices the hero.
#include "monsters/geometry.h"
#include "monsters/monster.h"
#include "monsters/monster_action.h"
#include "platform/int32_range.h"
#include "shell/globals.h"
#include "world/field.h"
#include "world/world.h"

void tMonster::checkhits() {
    if (!World) return;
    // In list order, as a walk from the head would meet them: only the
    // objects it touches and the heroes can matter.
    for (tobj* o : World->objects.Around(*this)) {
        if (o != this && o->overlaps(*this)) {
            hitobject(*o);
        } else if (o->kind == objkind::Player) {
            // Only a wandering, alert monster notices the hero, and only
            // while the hero does not touch it.
            if (Distance(*this, *o) < sight && alert && action == DefaultAction.get()) {
                changeaction(ChaseAction.get());
                enemy = o;
            }
        }
    }
}

void tMonster::hitobject(tobj& o) {
    if (o.kind == objkind::HitField || o.kind == objkind::ShotgunBullet) {
        enemy = &o;
        changeaction(HitAction.get());
        const auto* field = dynamic_cast<const tField*>(&o);
        // Health comes from the definition file and may lie anywhere in
        // the 32-bit range: a hit takes it at most to the lowest value.
        AddClamped(health, -int64_t(field ? field->damage : 5));
    }
    if (health <= 0) changeaction(DeathAction.get());
}
