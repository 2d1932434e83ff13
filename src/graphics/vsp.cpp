#include "graphics/vsp.h"

#include "graphics/dib.h"
#include "graphics/display.h"
#include "platform/io_error.h"
#include "shell/globals.h"

#include <algorithm>
#include <cstring>

namespace {

int32_t Int32At(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

// The surface's pixels when it can be written (exists and is not lost).
uint16_t* LockSprite(const TSprite& Sprite) {
    return Sprite.Surface ? Sprite.Surface->Lock() : nullptr;
}

// The last index the array can take.
int32_t LastFitting(std::span<TSprite> Frames, int32_t LastIndex) {
    return std::min<int32_t>(LastIndex, static_cast<int32_t>(Frames.size()) - 1);
}

// Empties the records, finds the member and checks its signature; the reader
// is then at the first frame.
bool OpenSet(tStuff& Archive, std::span<TSprite> Frames, int32_t last, const std::string& Name) {
    for (int32_t i = 0; i <= last; ++i)
        Frames[i] = TSprite{};
    if (!Archive.FindMember(Name) || Archive.MemberSize() < 4) return false;
    uint8_t signature[4];
    Archive.SeekMember(0);
    Archive.MemberRead(signature, 4);
    return std::memcmp(signature, VspSignature, 4) == 0;
}

// Reads the next frame's header. A member shorter than the frame it
// announces (its header or its pixels) is a damaged set: "Read beyond end of
// file", and no surface is made; the bytes after the member belong to
// something else and are never taken for pixels. A negative size can never
// be a picture: false, and the set ends there.
bool NextFrame(tStuff& Archive, int32_t& w, int32_t& h, int64_t& bytes) {
    const int64_t left = int64_t(Archive.MemberSize()) - Archive.MemberPos();
    if (left < VspFrameHeaderSize) throw IoError(Archive.MemberPlace(), ioerr::ReadBeyondEnd);
    uint8_t header[8];
    Archive.MemberRead(header, 8);
    w = Int32At(header);
    h = Int32At(header + 4);
    if (w < 0 || h < 0) return false;
    bytes = int64_t(w) * h * 2;
    if (bytes > left - VspFrameHeaderSize) throw IoError(Archive.MemberPlace(), ioerr::ReadBeyondEnd);
    // A member that claims more than the file holds: the pixels cannot be
    // read, and no surface is made for them.
    if (bytes > Archive.FileSize() - Archive.FilePosition())
        throw IoError(Archive.MemberPlace(), ioerr::ReadBeyondEnd);
    return true;
}

void SkipPixels(tStuff& Archive, int64_t bytes) {
    Archive.SeekMember(static_cast<int32_t>(Archive.MemberPos() + bytes));
}

} // namespace

int32_t LoadVsp(tStuff& Archive, std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name,
                bool SystemMemory) {
    return UseSoftwareFix ? LoadVspConverted(Archive, Frames, LastIndex, Name, SystemMemory)
                          : LoadVspDirect(Archive, Frames, LastIndex, Name, SystemMemory);
}

int32_t LoadVspDirect(tStuff& Archive, std::span<TSprite> Frames, int32_t LastIndex, const std::string& Name,
                      bool SystemMemory) {
    const int32_t last = LastFitting(Frames, LastIndex);
    if (!OpenSet(Archive, Frames, last, Name)) return 0;
    int32_t i = 0;
    int32_t w = 0, h = 0;
    int64_t bytes = 0;
    while (i <= last && !Archive.MemberEnd() && NextFrame(Archive, w, h, bytes)) {
        TSprite& frame = Frames[i];
        CreateSprite(frame, w, h, SystemMemory);
        if (LockSprite(frame)) {
            frame.Kind = SpriteRawFrame;
            frame.FileName = Archive.FileName();
            frame.FilePos = Archive.MemberOffset() + Archive.MemberPos();
            for (int32_t y = 0; y < h; ++y)
                Archive.MemberRead(frame.Surface->Row(y), w * 2);
        } else {
            SkipPixels(Archive, bytes); // keeps the set in step; the frame stays empty
        }
        ++i;
    }
    return i;
}

int32_t LoadVspConverted(tStuff& Archive, std::span<TSprite> Frames, int32_t LastIndex,
                         const std::string& Name, bool SystemMemory) {
    const int32_t last = LastFitting(Frames, LastIndex);
    if (!OpenSet(Archive, Frames, last, Name)) return 0;
    int32_t i = 0;
    int32_t w = 0, h = 0;
    int64_t bytes = 0;
    while (i <= last && !Archive.MemberEnd() && NextFrame(Archive, w, h, bytes)) {
        Archive.SeekMember(Archive.MemberPos() - VspFrameHeaderSize);
        TSprite& frame = Frames[i];
        CreateSprite(frame, w, h, SystemMemory);
        frame.Kind = SpriteConvertedFrame;
        frame.FileName = Archive.FileName();
        frame.FilePos = Archive.MemberOffset() + Archive.MemberPos();
        if (LockSprite(frame)) {
            TDib dib;
            DibFromRaw16File(Archive, dib);
            DrawDib(*frame.Surface, 0, 0, dib);
            FreeDib(dib);
        } else {
            SkipPixels(Archive, VspFrameHeaderSize + bytes);
        }
        ++i;
    }
    return i;
}

void LoadRawFrame(tmemfile& MemFile, TSprite& Sprite, const std::string& FileName, bool SystemMemory) {
    const int32_t start = MemFile.Position;
    uint8_t header[8];
    MemFile.MemRead(header, 8);
    const int32_t w = Int32At(header), h = Int32At(header + 4);
    const int64_t bytes = (w < 0 || h < 0) ? -1 : int64_t(w) * h * 2;
    if (bytes < 0 || bytes > int64_t(MemFile.Size) - MemFile.Position) {
        MemFile.Position = start;
        throw IoError(ioerr::ReadBeyondEnd);
    }
    CreateSprite(Sprite, w, h, SystemMemory);
    Sprite.FileName = FileName;
    if (!LockSprite(Sprite)) {
        MemFile.Position += static_cast<int32_t>(bytes); // the frame keeps no picture
        return;
    }
    if (UseSoftwareFix) {
        Sprite.Kind = SpriteConvertedFrame;
        Sprite.FilePos = start;
        MemFile.Position = start;
        TDib dib;
        DibFromRaw16(MemFile, dib);
        DrawDib(*Sprite.Surface, 0, 0, dib);
    } else {
        Sprite.Kind = SpriteRawFrame;
        Sprite.FilePos = MemFile.Position;
        for (int32_t y = 0; y < h; ++y)
            MemFile.MemRead(Sprite.Surface->Row(y), w * 2);
    }
}

void RefillConvertedFrame(const TSprite& Sprite) {
    if (!LockSprite(Sprite)) return;
    platform::BinaryFile file(Sprite.FileName);
    file.Seek(Sprite.FilePos);
    uint8_t header[8];
    file.Read(header, 8);
    const int32_t w = Int32At(header), h = Int32At(header + 4);
    const int64_t bytes = (w < 0 || h < 0) ? -1 : int64_t(w) * h * 2;
    if (bytes < 0 || bytes > file.Size() - file.Position())
        throw IoError(Sprite.FileName, ioerr::ReadBeyondEnd);
    std::vector<uint8_t> pixels(static_cast<size_t>(bytes));
    file.Read(pixels.data(), bytes);
    TDib dib;
    Raw16ToDib(pixels.data(), w, h, dib);
    DrawDib(*Sprite.Surface, 0, 0, dib);
}
