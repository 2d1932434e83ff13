#pragma once
// Which pixels of a surface may have changed while the record was attached to
// it: for each row, the columns from the leftmost to the rightmost written.
// A write the surface cannot place (its whole memory handed out) notes every
// row whole.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class DamageRecord {
public:
    struct Span {
        int32_t left, right;  // right is outside; left >= right: the row is untouched
    };

    // Nothing changed yet, on a surface of this size.
    void Start(int32_t width, int32_t height) {
        width_ = width;
        rows_.assign(static_cast<size_t>(height > 0 ? height : 0), Span{width, 0});
    }
    // Rows top .. bottom - 1, columns left .. right - 1 (inside the surface).
    void Note(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        for (int32_t y = top; y < bottom; ++y) {
            Span& s = rows_[static_cast<size_t>(y)];
            if (left < s.left) s.left = left;
            if (right > s.right) s.right = right;
        }
    }
    void NoteAll() { Note(0, 0, width_, static_cast<int32_t>(rows_.size())); }

    const std::vector<Span>& Rows() const { return rows_; }

private:
    int32_t width_ = 0;
    std::vector<Span> rows_;
};

} // namespace platform
