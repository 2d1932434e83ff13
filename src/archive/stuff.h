#pragma once
// tStuff: one ".stuff" archive, opened for reading. The directory is read
// once at open time and kept; a member is found by name (ignoring the case of
// the ASCII letters A to Z, first match wins) and then read in place from the
// open file. Every position is relative to the current member, the one found
// last; a failed lookup leaves it alone.
//
// File layout (little-endian): "Stuffs32", int32 Count, Count entries of
// 40 bytes (32-byte NUL-padded name, int32 Size, int32 Offset from the start
// of the file), then the members' bytes wherever the entries say.
//
// Counts, sizes and offsets come from the file and are trusted only as far as
// the file reaches: whatever would be read past its end gives IoError "Read
// beyond end of file" instead, naming the archive and the member.
#include "platform/files.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr char StuffSignature[] = "Stuffs32"; // the first 8 bytes, no terminator
inline constexpr size_t StuffHeaderSize = 12;        // signature and Count
inline constexpr size_t StuffEntrySize = 40;
inline constexpr size_t StuffNameSize = 32;
// The farthest a member can reach: a 32-bit offset and a 32-bit size. A
// larger file is no archive of this format ("File too large").
inline constexpr int64_t MaxStuffFileSize = int64_t(INT32_MAX) * 2;

struct TStuffEntry {
    char Name[StuffNameSize]; // NUL-padded; a 32-byte name has no NUL
    int32_t Size = 0;
    int32_t Offset = 0;

    std::string NameString() const; // the bytes up to the first NUL
};

class tStuff {
  public:
    // The archive, or none when the first 8 bytes are not "Stuffs32". A missing
    // file throws IoError "File not found"; a directory the file cannot hold
    // throws "Read beyond end of file"; a file larger than any member can
    // reach, "File too large".
    static std::unique_ptr<tStuff> Open(const std::string& FileName);

    const std::string& FileName() const { return fileName_; } // the path as given to Open
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    const std::vector<TStuffEntry>& Entries() const { return entries_; }
    const std::string& MemberName() const { return memberName_; } // the current member's name
    std::string MemberPlace() const; // "name in archive", for errors
    int32_t MemberOffset() const { return memberOffset_; }
    int32_t MemberSize() const { return memberSize_; }
    int64_t FileSize() const { return file_->Size(); }
    int64_t FilePosition() const { return position_; } // where the next read starts
    // The current member lies wholly inside the file (its size may be a lie).
    bool MemberFits() const;

    // Makes the named member current and puts the reader at its first byte;
    // false (and nothing changed) when no entry has that name.
    bool FindMember(const std::string& Name);
    int32_t MemberPos() const; // file position minus MemberOffset
    void SeekMember(int32_t Position);
    bool MemberEnd() const; // MemberPos >= MemberSize
    // Reads Count bytes at the file position and advances. It does not stop at
    // the member's end (callers keep within it); it does stop at the file's.
    void MemberRead(void* Buffer, int32_t Count);

    // The named member's bytes, or nothing when the archive lacks it. Text
    // members (game.cfg, scripts, maps, talk files) are read this way.
    std::optional<std::vector<uint8_t>> ReadMember(const std::string& Name);
    // Copies the named member into the disk file FileName (replacing it);
    // false, and no file written, when the member does not exist. The caller
    // decides where FileName may point.
    bool ExtractMember(const std::string& Name, const std::string& FileName);

  private:
    tStuff(std::string fileName, std::unique_ptr<platform::BinaryFile> file);

    std::string fileName_;
    std::unique_ptr<platform::BinaryFile> file_;
    std::vector<TStuffEntry> entries_;
    std::string memberName_;
    int32_t memberOffset_ = 0;
    int32_t memberSize_ = 0;
    int64_t position_ = 0; // the reader's file position; may lie outside the file until read
};

// Member names compare equal ignoring the case of A to Z (nothing else folds).
bool StuffNamesEqual(const std::string& a, const std::string& b);
