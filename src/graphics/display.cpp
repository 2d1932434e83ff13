#include "graphics/display.h"

#include "graphics/draw.h"
#include "graphics/notice.h"
#include "graphics/vsp.h"

#include "platform/files.h"
#include "platform/io_error.h"
#include "platform/user_dirs.h"
#include "platform/video.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

TSprite FrontBuffer;
TSprite BackBuffer;
int32_t FlipCount = 0;
TColorTable ColorTable{};

namespace {

bool displayReady = false;

// Where the picture last presented is: still in the back buffer (which
// copies it into the front buffer when first drawn into), in the front
// buffer, or given up while a game frame is drawn over it.
enum class Shown { InBack, InFront, GivenUp };
Shown shown = Shown::InBack;
bool presented = false;  // a frame has been presented since the display was set up

// The notice over the picture last presented, and that picture with it,
// made when the window shows it or when a script asks for it.
std::optional<TFrameNotice> shownNotice;
TSprite withNotice;
bool withNoticeMade = false;

void ForgetShownFrame() {
    if (BackBuffer.Surface) BackBuffer.Surface->CopyBeforeChange(nullptr);
    shown = Shown::InBack;
    presented = false;
    shownNotice.reset();
    withNoticeMade = false;
}

const TSprite& FrameWithNotice() {
    const TSprite& frame = ShownFrame();
    if (!shownNotice) return frame;
    if (!withNoticeMade) {
        if (!withNotice.Surface || withNotice.Width != frame.Width || withNotice.Height != frame.Height)
            CreateSprite(withNotice, frame.Width, frame.Height, true);
        DrawSprite(withNotice, 0, 0, frame, false, KeyNone);
        DrawNotice(withNotice, *shownNotice);
        withNoticeMade = true;
    }
    return withNotice;
}

const platform::Surface* PresentedFrame() { return presented ? FrameWithNotice().Surface.get() : nullptr; }

} // namespace

bool InitDisplay(int32_t Width, int32_t Height, int32_t BitsPerPixel, uint8_t BufferMode, bool FullScreen) {
    (void)FullScreen;  // the window already carries the display mode
    if (BitsPerPixel != 16 || BufferMode != 1 || Width <= 0 || Height <= 0) return false;
    if (!platform::CreatePresenter(Width, Height)) return false;
    ForgetShownFrame();
    FrontBuffer = TSprite{};
    FrontBuffer.Width = Width;
    FrontBuffer.Height = Height;
    FrontBuffer.Surface = platform::CreateSurface(Width, Height);
    BackBuffer = FrontBuffer;
    BackBuffer.Surface = platform::CreateSurface(Width, Height);
    platform::SetPresentedFrameSource(PresentedFrame);
    displayReady = FrontBuffer.Surface && BackBuffer.Surface;
    return displayReady;
}

void DoneDisplay() {
    if (!displayReady) return;
    ForgetShownFrame();
    platform::SetPresentedFrameSource(nullptr);
    FrontBuffer = TSprite{};
    BackBuffer = TSprite{};
    withNotice = TSprite{};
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

// The back buffer goes to the screen as it is and keeps its picture; the
// front buffer gets a copy of it only when the back buffer is drawn into
// before the next flip.
static bool Present() {
    platform::Surface& back = *BackBuffer.Surface;
    if (back.IsLost()) return false;
    ForgetShownFrame();
    presented = true;
    shownNotice = NoticeForFrame();
    back.CopyBeforeChange(FrontBuffer.Surface.get());
    if (platform::PresentsToWindow()) platform::PresentFrame(*FrameWithNotice().Surface);
    return true;
}

void FlipScreen() {
    if (FrontBuffer.Surface && BackBuffer.Surface) {
        RestoreSprite(FrontBuffer);
        if (!Present()) {
            RestoreSprite(BackBuffer);
            Present();
        }
    }
    ++FlipCount;
    platform::FrameDone();
}

const TSprite& ShownFrame() {
    if (!presented) return FrontBuffer;  // black, as the screen starts
    if (shown == Shown::InBack && !BackBuffer.Surface->CopyPending()) shown = Shown::InFront;
    // Given up, the back buffer is the nearest there is; nothing asks then.
    return shown == Shown::InFront ? FrontBuffer : BackBuffer;
}

std::optional<TFrameNotice> ShownNotice() { return presented ? shownNotice : std::nullopt; }

void DrawingNextFrame() {
    if (shown == Shown::InBack && BackBuffer.Surface && BackBuffer.Surface->CopyPending()) {
        BackBuffer.Surface->CopyBeforeChange(nullptr);
        shown = Shown::GivenUp;
    }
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
