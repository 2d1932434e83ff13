/*
 * Builds a talk area: its strings are moved in, and the inherited kind and box are set in the
 * constructor body.
 */
#include "world/talk_field.h"

#include "world/area.h"

tConditionTalk::tConditionTalk(int32_t kind_, const TClipRect& area, std::string condition_, std::string talkfile_,
                               int32_t index_, std::string assignment_)
    : condition(std::move(condition_)), talkfile(std::move(talkfile_)), assignment(std::move(assignment_)),
      index(index_) {
    kind = kind_;
    SetBoxFromArea(*this, area);
}
