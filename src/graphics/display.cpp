#include "graphics/display.h"

#include "graphics/notice.h"
#include "graphics/vsp.h"

#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/user_dirs.h"
#include "platform/video.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

TSprite FrontBuffer;
TSprite BackBuffer;
int32_t FlipCount = 0;
TColorTable ColorTable{};

namespace {
bool displayReady = false;
}

bool InitDisplay(int32_t Width, int32_t Height, int32_t BitsPerPixel, uint8_t BufferMode, bool FullScreen) {
    (void)FullScreen;  // the window already carries the display mode
    if (BitsPerPixel != 16 || BufferMode != 1 || Width <= 0 || Height <= 0) return false;
    if (!platform::CreatePresenter(Width, Height)) return false;
    FrontBuffer = TSprite{};
    FrontBuffer.Width = Width;
    FrontBuffer.Height = Height;
    FrontBuffer.Surface = platform::CreateSurface(Width, Height);
    BackBuffer = FrontBuffer;
    BackBuffer.Surface = platform::CreateSurface(Width, Height);
    displayReady = FrontBuffer.Surface && BackBuffer.Surface;
    return displayReady;
}

void DoneDisplay() {
    if (!displayReady) return;
    FrontBuffer = TSprite{};
    BackBuffer = TSprite{};
    platform::DestroyPresenter();
    displayReady = false;
}

void FlipToGDISurface() { platform::LeaveFullscreen(); }

void CreateSprite(TSprite& Sprite, int32_t Width, int32_t Height, bool SystemMemory) {
    (void)SystemMemory;  // every surface lives in system memory here
    Sprite.Width = Width;
    Sprite.Height = Height;
    Sprite.Kind = SpritePlain;
    Sprite.Surface = platform::CreateSurface(Width, Height);
}

void FreeSprites(std::span<TSprite> Frames, int32_t LastIndex) {
    for (int32_t i = 0; i <= LastIndex && i < static_cast<int32_t>(Frames.size()); ++i) {
        if (Frames[i].Surface) Frames[i] = TSprite{};
    }
}

void ClearSprite(const TSprite& Sprite, uint16_t Colour) {
    if (!Sprite.Surface) return;
    const platform::Rect all{0, 0, Sprite.Surface->Width(), Sprite.Surface->Height()};
    if (platform::ColorFill(*Sprite.Surface, all, Colour) == platform::BlitResult::SurfaceLost) {
        Sprite.Surface->Restore();
        platform::ColorFill(*Sprite.Surface, all, Colour);
    }
}

// Presentation copies the back buffer to the screen; the back buffer keeps
// its picture, and the front buffer holds a copy of what was shown.
static bool Present() {
    platform::Surface& back = *BackBuffer.Surface;
    platform::Surface& front = *FrontBuffer.Surface;
    if (back.IsLost() || front.IsLost()) return false;
    const platform::Rect all{0, 0, back.Width(), back.Height()};
    platform::BltFast(front, 0, 0, back, all, platform::ColorKey::None);
    platform::PresentFrame(*FrameWithNotice(FrontBuffer).Surface);
    return true;
}

void FlipScreen() {
    if (FrontBuffer.Surface && BackBuffer.Surface) {
        if (!Present()) {
            RestoreSprite(FrontBuffer);
            RestoreSprite(BackBuffer);
            Present();
        }
    }
    ++FlipCount;
    platform::FrameDone();
}

// Reads Height rows of Width pixels from FileName at position pos into the surface.
static void ReadRawRows(const TSprite& Sprite, int64_t pos) {
    platform::BinaryFile file(Sprite.FileName);
    file.Seek(pos);
    platform::Surface& s = *Sprite.Surface;
    std::vector<uint8_t> row(static_cast<size_t>(Sprite.Width) * 2);
    for (int32_t y = 0; y < Sprite.Height && y < s.Height(); ++y) {
        file.Read(row.data(), static_cast<int64_t>(row.size()));
        std::memcpy(s.Row(y), row.data(), static_cast<size_t>(std::min(Sprite.Width, s.Width())) * 2);
    }
}

void RestoreSprite(const TSprite& Sprite) {
    if (!Sprite.Surface || !Sprite.Surface->IsLost()) return;
    Sprite.Surface->Restore();
    switch (Sprite.Kind) {
    case SpritePlain: ClearSprite(Sprite, 0); break;
    case SpriteRawFrame: ReadRawRows(Sprite, Sprite.FilePos); break;
    // A converted frame records its 8-byte header and goes through the
    // converted path again, as it did when it was loaded.
    case SpriteConvertedFrame: RefillConvertedFrame(Sprite); break;
    default: break;
    }
}

bool ReadColorTableCache(const std::string& path, TColorTable& table) {
    if (platform::KindOfPath(path) == platform::PathKind::Missing) return false;
    try {
        platform::BinaryFile file(path);
        // The game writes exactly the table; a file of another size is no
        // table of ours (and one far too large is not read at all).
        if (file.Size() != int64_t(ColorTableBytes))
            throw IoError(path, "not a colour table (" + std::to_string(file.Size()) + " bytes)");
        std::vector<uint8_t> bytes(ColorTableBytes);
        file.Read(bytes.data(), int64_t(bytes.size()));
        std::memcpy(table.data(), bytes.data(), ColorTableBytes);
        return true;
    } catch (const IoError& e) {
        // Only a cache: said once, and built again.
        std::fprintf(stderr, "zot2: %s; the colour table is built again\n", e.what());
        return false;
    }
}

namespace {

bool WriteColorTable(const std::string& path, const TColorTable& table) {
    try {
        // A new file takes the name: whatever had it (a link to a file
        // elsewhere, say) is replaced, never written through.
        platform::WriteFileAtomically(path, table.data(), ColorTableBytes);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

} // namespace

std::unique_ptr<TColorTable> LoadColorTable(const std::string& cacheFolder) {
    auto table = std::make_unique<TColorTable>();
    const std::string cached = cacheFolder.empty() ? std::string() : cacheFolder + "/" + ColorTableFile;
    if (ReadColorTableCache(ColorTableFile, *table)) return table;
    if (!cached.empty() && ReadColorTableCache(cached, *table)) return table;
    // Later writes overwrite earlier ones, so each entry ends as the largest
    // 8-bit values that map to it: (r*8+7, g*4+3, b*8+7).
    std::memset(table->data(), 0, ColorTableBytes);
    for (int r = 0; r < 256; ++r)
        for (int g = 0; g < 256; ++g)
            for (int b = 0; b < 256; ++b)
                (*table)[RGBTo16(r, g, b)] = TColorEntry{uint8_t(r), uint8_t(g), uint8_t(b), 0};
    // A cache that cannot be written anywhere is no error: the table is in memory.
    if (!WriteColorTable(ColorTableFile, *table) && !cached.empty() && platform::EnsureFolder(cacheFolder))
        WriteColorTable(cached, *table);
    return table;
}
