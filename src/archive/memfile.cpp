/*
 * Copies records out of a borrowed block, testing each request against its size before any byte
 * moves.
 */
#include "archive/memfile.h"

#include "platform/io_error.h"

#include <cstring>

tmemfile::tmemfile(const void* Data, int32_t Size) : Data(static_cast<const uint8_t*>(Data)), Size(Size) {}

tmemfile::tmemfile(const std::vector<uint8_t>& block)
    : Data(block.data()), Size(static_cast<int32_t>(block.size())) {}

void tmemfile::MemRead(void* Buffer, int32_t Count) {
    if (Count == 0) return;
    // MemSeek stores positions unchecked, so a negative one is caught here.
    if (Count < 0 || Position < 0 || int64_t(Position) + Count > Size) throw IoError(ioerr::ReadBeyondEnd);
    std::memcpy(Buffer, Data + Position, static_cast<size_t>(Count));
    Position += Count;
}
