/*
 * Loads an archive's directory into memory at open and serves member bytes from the file, which
 * stays open. FindMember sets the current member and a logical position; SeekMember moves only
 * that position, and MemberRead brings the real file position into line before reading. ReadMember
 * chains these steps for a whole member. A successful lookup replaces the current member, so
 * finish reading one before finding the next.
 */
#include "archive/stuff.h"

#include "platform/io_error.h"

#include <cstring>

// Assembled byte by byte, so the host's byte order does not matter: 2C 01 00 00 gives 300.
static int32_t GetInt32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

static char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StuffNamesEqual(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string TStuffEntry::NameString() const {
    return std::string(Name, strnlen(Name, StuffNameSize));
}

tStuff::tStuff(std::string fileName, std::unique_ptr<platform::BinaryFile> file)
    : fileName_(std::move(fileName)), file_(std::move(file)) {}

std::unique_ptr<tStuff> tStuff::Open(const std::string& FileName) {
    auto file = std::make_unique<platform::BinaryFile>(FileName);
    if (file->Size() > MaxStuffFileSize) throw IoError(FileName, ioerr::TooLarge);
    char signature[8];
    file->Read(signature, 8);
    if (std::memcmp(signature, StuffSignature, 8) != 0) return nullptr;
    uint8_t countBytes[4];
    file->Read(countBytes, 4);
    // Held in 64 bits so that the product below cannot overflow. A 92-byte file has room for (92 -
    // 12) / 40 = 2 entries; a count of 3 is refused.
    const int64_t count = GetInt32(countBytes);
    // Checked before anything is allocated, so a wild count costs nothing.
    if (count < 0 || count * int64_t(StuffEntrySize) > file->Size() - int64_t(StuffHeaderSize))
        throw IoError(FileName, ioerr::ReadBeyondEnd);
    std::vector<uint8_t> dir(static_cast<size_t>(count) * StuffEntrySize);
    if (!dir.empty()) file->Read(dir.data(), static_cast<int64_t>(dir.size()));

    std::unique_ptr<tStuff> stuff(new tStuff(FileName, std::move(file)));
    stuff->entries_.resize(static_cast<size_t>(count));
    for (size_t i = 0; i < stuff->entries_.size(); ++i) {
        const uint8_t* e = dir.data() + i * StuffEntrySize;
        TStuffEntry& entry = stuff->entries_[i];
        std::memcpy(entry.Name, e, StuffNameSize);
        // Size and offset are stored as found; MemberFits and MemberRead test them when a member
        // is used.
        entry.Size = GetInt32(e + StuffNameSize);
        entry.Offset = GetInt32(e + StuffNameSize + 4);
    }
    stuff->position_ = static_cast<int64_t>(StuffHeaderSize + dir.size());
    return stuff;
}

bool tStuff::FindMember(const std::string& Name) {
    for (const TStuffEntry& entry : entries_) {
        if (!StuffNamesEqual(entry.NameString(), Name)) continue;
        memberName_ = entry.NameString();
        memberOffset_ = entry.Offset;
        memberSize_ = entry.Size;
        position_ = entry.Offset;
        return true;
    }
    return false;
}

bool tStuff::MemberFits() const {
    return memberOffset_ >= 0 && memberSize_ >= 0 && int64_t(memberOffset_) + memberSize_ <= file_->Size();
}

std::string tStuff::MemberPlace() const {
    // Before the first successful lookup there is no member name, so errors name the archive
    // alone.
    return memberName_.empty() ? fileName_ : ioerr::MemberPlace(fileName_, memberName_);
}

int32_t tStuff::MemberPos() const {
    return static_cast<int32_t>(position_ - memberOffset_);
}

void tStuff::SeekMember(int32_t Position) {
    position_ = int64_t(memberOffset_) + Position;
}

bool tStuff::MemberEnd() const {
    return MemberPos() >= memberSize_;
}

void tStuff::MemberRead(void* Buffer, int32_t Count) {
    if (Count == 0) return;
    // Refused before position_ changes, so the reader stays where it was.
    if (Count < 0 || position_ < 0 || position_ + Count > file_->Size())
        throw IoError(MemberPlace(), ioerr::ReadBeyondEnd);
    ioerr::In(MemberPlace(), [&] {
        // FindMember and SeekMember change only position_, so the file may still stand elsewhere;
        // consecutive reads need no seek.
        if (file_->Position() != position_) file_->Seek(position_);
        file_->Read(Buffer, Count);
    });
    position_ += Count;
}

std::optional<std::vector<uint8_t>> tStuff::ReadMember(const std::string& Name) {
    if (!FindMember(Name)) return std::nullopt;
    // The size is checked against the file before the buffer is made.
    if (!MemberFits()) throw IoError(MemberPlace(), ioerr::ReadBeyondEnd);
    std::vector<uint8_t> data(static_cast<size_t>(memberSize_));
    SeekMember(0);
    // An empty member asks for 0 bytes, which returns before the buffer pointer is used.
    MemberRead(data.data(), memberSize_);
    return data;
}

bool tStuff::ExtractMember(const std::string& Name, const std::string& FileName) {
    // The member is read whole before the disk file is touched, so a missing or out-of-range one
    // leaves an existing file alone.
    std::optional<std::vector<uint8_t>> data = ReadMember(Name);
    if (!data) return false;
    platform::WriteWholeFile(FileName, data->data(), data->size());
    return true;
}
