#pragma once
// The object a monster reacts to: the hero it chases, or the hit field or
// bullet that struck it. A field is destroyed a step or two after the hit,
// while the recoil and the chase or jump resumed after it still aim at it, so
// an enemy that is gone stays where it was last seen.
#include "world/object.h"

#include <cstdint>
#include <memory>

class TEnemy {
public:
    TEnemy& operator=(tobj* o) {
        trace_ = o ? o->Trace() : nullptr;
        return *this;
    }
    explicit operator bool() const { return trace_ != nullptr; }
    // The object while it lives; none once it is gone (or when there is no enemy).
    const tobj* get() const { return trace_ ? trace_->obj : nullptr; }
    // Where it is, or where it was when it was destroyed.
    int32_t x() const { return get() ? get()->x : trace_ ? trace_->x : 0; }
    int32_t y() const { return get() ? get()->y : trace_ ? trace_->y : 0; }

private:
    std::shared_ptr<const TObjTrace> trace_;
};
