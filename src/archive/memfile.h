#pragma once
// tmemfile: a read cursor over a block of memory that belongs to its creator.
// The tile sets and the converted picture path read their records from one.
#include <cstdint>
#include <vector>

class tmemfile {
  public:
    tmemfile(const void* Data, int32_t Size);
    explicit tmemfile(const std::vector<uint8_t>& block); // the vector must outlive the cursor

    // Copies Count bytes at Position into Buffer and advances. Asking for
    // bytes the block does not hold throws IoError "Read beyond end of file"
    // and leaves Position where it was.
    void MemRead(void* Buffer, int32_t Count);
    void MemSeek(int32_t NewPosition) { Position = NewPosition; }
    bool MemEof() const { return Position >= Size; }

    const uint8_t* Data;
    int32_t Position = 0;
    int32_t Size;
};
