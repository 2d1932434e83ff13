/*
 * Keeps a singly linked list of named frame sets with use counts, newest first. LoadItem either
 * copies the records of a listed set or reads the set and links a new entry; FreeItem counts down
 * and unlinks at zero, so each load needs one matching free.
 */
#include "graphics/itemlist.h"

#include "graphics/display.h"
#include "graphics/vsp.h"

#include <algorithm>

titemlist::titemlist(const std::string& ArchiveName) : archive_(tStuff::Open(ArchiveName)) {}

titemlist::titemlist(std::unique_ptr<tStuff> Archive) : archive_(std::move(Archive)) {}

titemlist::~titemlist() {
    // Unlinked one by one so that a long list does not destroy itself recursively.
    while (head_)
        head_ = std::move(head_->Next);
}

titem* titemlist::FindItem(const std::string& Name) const {
    for (titem* item = head_.get(); item; item = item->Next.get())
        if (item->Name == Name) return item;
    return nullptr;
}

int32_t titemlist::LoadItem(std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name,
                            bool SystemMemory) {
    const int32_t room = std::min<int32_t>(LastIndex + 1, static_cast<int32_t>(Frames.size()));
    if (titem* item = FindItem(Name)) {
        ++item->RefCount;
        // With 12 frames listed and room for 8, 8 are copied and 12 returned.
        std::copy_n(item->Frames->begin(), std::max(0, std::min(item->Count, room)), Frames.begin());
        return item->Count;
    }
    auto item = std::make_unique<titem>();
    item->Name = Name;
    item->RefCount = 1;
    // A missing set gets its entry too, so asking again costs nothing.
    if (archive_) item->Count = LoadVsp(*archive_, Frames, LastIndex, Name + ".vsp", SystemMemory);
    // The list's own copy: a user who later changes Frames does not alter what the next load hands
    // out.
    item->Frames = std::make_shared<const std::vector<TSprite>>(Frames.begin(), Frames.begin() + item->Count);
    // Linked only after loading, so an exception on the way leaves the list as it was.
    item->Next = std::move(head_);
    head_ = std::move(item);
    return head_->Count;
}

// Null means the name is not listed; a listed set without frames gives an empty vector.
std::shared_ptr<const std::vector<TSprite>> titemlist::SharedFrames(const std::string& Name) const {
    const titem* item = FindItem(Name);
    return item ? item->Frames : nullptr;
}

void titemlist::FreeItem(std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name) {
    titem* item = FindItem(Name);
    if (!item) return;
    // Earlier frees leave the caller's Frames untouched.
    if (--item->RefCount > 0) return;
    FreeSprites(Frames, LastIndex);
    Remove(item);
}

void titemlist::Remove(titem* item) {
    // Walking the owning pointers lets the first entry be unlinked like the others.
    for (std::unique_ptr<titem>* link = &head_; *link; link = &(*link)->Next) {
        if (link->get() != item) continue;
        *link = std::move(item->Next); // destroys the entry and its records
        return;
    }
}
