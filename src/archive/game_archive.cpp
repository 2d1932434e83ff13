/*
 * Wraps tStuff::Open so that callers get either an archive whose members all lie within the file
 * or an IoError, never a null pointer.
 */
#include "archive/game_archive.h"

#include "platform/io_error.h"

std::unique_ptr<tStuff> OpenGameArchive(const std::string& fileName, bool needsMembers) {
    std::unique_ptr<tStuff> archive = tStuff::Open(fileName);
    if (!archive) throw IoError(fileName, NotAnArchive);
    if (needsMembers && archive->Count() == 0)
        throw IoError(fileName, std::string(NotAnArchive) + ": it holds no members");
    for (const TStuffEntry& e : archive->Entries()) {
        // Summed in 64 bits, since two large int32 values would overflow; offset 60 with size 40
        // just fits a 100-byte file.
        const bool inside = e.Size >= 0 && e.Offset >= 0 && int64_t(e.Offset) + e.Size <= archive->FileSize();
        if (!inside)
            throw IoError(fileName, std::string(NotAnArchive) + ": the member " + e.NameString() + " (" +
                                        std::to_string(e.Size) + " bytes at " + std::to_string(e.Offset) +
                                        ") lies outside the file");
    }
    return archive;
}
