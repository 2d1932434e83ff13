/*
 * Turns one world object into a JSON object for the state dump. DumpObject writes the fields of
 * tobj itself, then DumpDetails adds those of the derived class, handing a monster on to
 * DumpMonster. They all append to the same JsonWriter, so the order of calls is the order of the
 * keys. Class names come from run-time type information, through ClassName.
 */
#include "shell/object_dump.h"

#include "monsters/monster.h"
#include "monsters/monster_action.h"
#include "player/give_item.h"
#include "player/item.h"
#include "world/field.h"
#include "world/person.h"
#include "world/pickups.h"
#include "world/projectile.h"
#include "world/talk_field.h"
#include "world/throw_item.h"
#include "world/warp.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

// The ABI's name for a class is mangled, such as "8tMonster"; demangling gives "tMonster". If that
// fails, the mangled name is returned instead.
std::string ClassName(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    // The demangler allocates its result with malloc, so the owner must release it with free, not
    // delete. The return copies the text into a string before that happens.
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      &std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

namespace {

void DumpMonster(JsonWriter& j, const tMonster& m) {
    j.Field("name", m.kindname)
        .Field("health", m.health)
        .Field("action", m.action ? ClassName(typeid(*m.action)) : std::string("none"))
        .Field("dir", m.dir)
        .Field("z", m.z)
        .Field("stun", m.stun)
        .Field("alert", m.alert)
        .Field("solid", m.solid)
        .Field("jumping", m.jumping);
    j.Key("enemy");
    if (m.enemy) {
        // The reference can outlive its object: x and y are asked of the reference itself, and the
        // class becomes "gone" when get() gives null.
        const tobj* living = m.enemy.get();
        j.BeginObject()
            .Field("x", m.enemy.x())
            .Field("y", m.enemy.y())
            .Field("class", living ? ClassName(typeid(*living)) : std::string("gone"))
            .EndObject();
    } else {
        // The key "enemy" is already written, so it needs a value in this branch too.
        j.Null();
    }
}

// The fields of the object's own class, after the common ones.
void DumpDetails(JsonWriter& j, const tobj& o) {
    // The first cast that succeeds decides, so a derived class must be tested before its base. An
    // object that matches none keeps just the common fields.
    if (const auto* m = dynamic_cast<const tMonster*>(&o)) {
        DumpMonster(j, *m);
    } else if (const auto* w = dynamic_cast<const tWarpField*>(&o)) {
        j.Field("level", w->levelname).Field("destx", w->destx).Field("desty", w->desty);
        if (const auto* cw = dynamic_cast<const tConditionWarpField*>(&o)) j.Field("condition", cw->condition);
    } else if (const auto* t = dynamic_cast<const tConditionTalk*>(&o)) {
        j.Field("condition", t->condition)
            .Field("talkfile", t->talkfile)
            .Field("index", t->index)
            .Field("assignment", t->assignment);
    } else if (const auto* f = dynamic_cast<const tField*>(&o)) {
        j.Field("life", f->life).Field("damage", f->damage);
    } else if (const auto* p = dynamic_cast<const tPickup*>(&o)) {
        j.Field("value", p->value).Field("setname", p->setname);
    } else if (const auto* person = dynamic_cast<const tPerson*>(&o)) {
        j.Field("setname", person->setname)
            .Field("talkfile", person->talkfile)
            .Field("index", person->index)
            .Field("assignment", person->assignment);
    } else if (const auto* item = dynamic_cast<const tBItem*>(&o)) {
        j.Field("name", item->name);
    } else if (const auto* shot = dynamic_cast<const tProjectile*>(&o)) {
        j.Field("dx", shot->dx).Field("dy", shot->dy);
    } else if (const auto* thrown = dynamic_cast<const tThrowItem*>(&o)) {
        j.Field("dx", thrown->dx).Field("dy", thrown->dy);
    }
}

} // namespace

void DumpObject(JsonWriter& j, const tobj& o) {
    j.BeginObject()
        .Field("class", ClassName(typeid(o)))
        .Field("kind", o.kind)
        .Field("x", o.x)
        .Field("y", o.y)
        .Field("w", o.w)
        .Field("h", o.h)
        .Field("active", o.active);
    DumpDetails(j, o);
    j.EndObject();
}
