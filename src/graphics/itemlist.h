#pragma once
// The graphic item list: frame sets shared by name. The first LoadItem of a
// name reads the set from the archive; later ones hand out copies of the same
// records (same surfaces, nothing read again). FreeItem gives one use back,
// and the last one releases the set. Names compare exactly, with case.
#include "archive/stuff.h"
#include "graphics/sprite.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct titem {
    std::string Name;            // the set's name without ".vsp"
    int32_t RefCount = 0;        // users holding the set
    int32_t Count = 0;           // frames the first load returned (0 for a missing set)
    // The Count records of the first load; shared, so that users who only
    // read them need no copy of their own.
    std::shared_ptr<const std::vector<TSprite>> Frames;
    std::unique_ptr<titem> Next;
};

class titemlist {
  public:
    // Opens the archive; a missing file throws IoError, a file that is not an
    // archive gives a list whose sets are all missing.
    explicit titemlist(const std::string& ArchiveName);
    // Draws from an archive opened already (none: every set is missing).
    explicit titemlist(std::unique_ptr<tStuff> Archive);
    // Frees the entries and closes the archive. Sprites that users still hold
    // keep their surfaces.
    ~titemlist();
    titemlist(const titemlist&) = delete;
    titemlist& operator=(const titemlist&) = delete;

    // Fills Frames[0..LastIndex] with the set Name and returns the number of
    // frames in the set (which may be more than were copied).
    int32_t LoadItem(std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name,
                     bool SystemMemory);
    // Gives one use back; the last use releases the set and empties Frames.
    // A name the list does not hold is ignored.
    void FreeItem(std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name);
    titem* FindItem(const std::string& Name) const;
    // The records of a set the list holds (none for a name it does not). They
    // outlive the set and the list for as long as the caller keeps them.
    std::shared_ptr<const std::vector<TSprite>> SharedFrames(const std::string& Name) const;

    titem* Head() const { return head_.get(); }
    tStuff* Archive() const { return archive_.get(); }

  private:
    void Remove(titem* item);

    std::unique_ptr<tStuff> archive_;
    std::unique_ptr<titem> head_;
};
