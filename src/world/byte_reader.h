#pragma once
// A bounded little-endian cursor over bytes read from a file. Every read is
// checked against the end, so a short or lying file gives "Read beyond end of
// file" instead of a read past the buffer.
#include "platform/io_error.h"

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

    size_t Position() const { return pos_; }
    size_t Remaining() const { return data_.size() - pos_; }
    bool AtEnd() const { return pos_ >= data_.size(); }

    void Need(uint64_t count) const {
        if (count > Remaining()) ioerr::Throw(ioerr::ReadBeyondEnd);
    }
    void Skip(uint64_t count) {
        Need(count);
        pos_ += static_cast<size_t>(count);
    }
    void Read(void* out, size_t count) {
        Need(count);
        if (count) std::memcpy(out, data_.data() + pos_, count);
        pos_ += count;
    }
    uint8_t U8() {
        Need(1);
        return data_[pos_++];
    }
    uint16_t U16() {
        Need(2);
        uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    int16_t I16() { return static_cast<int16_t>(U16()); }
    uint32_t U32() {
        Need(4);
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | data_[pos_ + i];
        pos_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }

private:
    std::span<const uint8_t> data_;
    size_t pos_ = 0;
};

// The matching writer: appends little-endian values to a byte vector.
struct ByteWriter {
    std::vector<uint8_t>& out;
    void U8(uint8_t v) { out.push_back(v); }
    void U16(uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Bytes(const void* p, size_t n) {
        if (!n) return;
        const size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, p, n);
    }
};
