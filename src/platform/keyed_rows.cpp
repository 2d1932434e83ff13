#include "platform/keyed_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The wide form is built by GCC and Clang for 64-bit x86 (MinGW included)
// and chosen at run time; other targets (the browser's) have the narrow one.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZOT_WIDE_KEY_ROWS 1
#include <immintrin.h>
#endif

namespace platform {

namespace {

// Eight pixels at a time where SSE2 is there: the key test gives a lane mask
// that picks the source or the target pixel, so the loop has no branch per
// pixel. The leftover pixels take the plain loop. The key is the source's
// pixel (0 lets the target show) or, with DestKey, the target's (0 takes the
// source's).
template <bool DestKey> void KeyRow(uint16_t* d, const uint16_t* s, int32_t w) {
    int32_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= w; i += 8) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i keyed = DestKey ? dv : sv, other = DestKey ? sv : dv;
        const __m128i clear = _mm_cmpeq_epi16(keyed, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_or_si128(_mm_and_si128(clear, other), _mm_andnot_si128(clear, keyed)));
    }
#endif
    for (; i < w; ++i)
        if (((DestKey ? d[i] : s[i]) == 0) == DestKey) d[i] = s[i];
}

void SourceKeyRow(uint16_t* d, const uint16_t* s, int32_t w) { KeyRow<false>(d, s, w); }
void DestKeyRow(uint16_t* d, const uint16_t* s, int32_t w) { KeyRow<true>(d, s, w); }

#if defined(ZOT_WIDE_KEY_ROWS)
__attribute__((target("avx2"))) void SourceKeyRowsAvx2(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp,
                                                      int32_t w, int32_t h) {
    const __m256i zero = _mm256_setzero_si256();
    for (int32_t row = 0; row < h; ++row, d += dp, s += sp) {
        int32_t i = 0;
        for (; i + 16 <= w; i += 16) {
            const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
            const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                                _mm256_blendv_epi8(sv, dv, _mm256_cmpeq_epi16(sv, zero)));
        }
        SourceKeyRow(d + i, s + i, w - i);
    }
}
#endif

} // namespace

void SourceKeyRowsNarrow(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h) {
    for (int32_t row = 0; row < h; ++row) SourceKeyRow(d + row * dp, s + row * sp, w);
}

bool HasWideKeyRows() {
#if defined(ZOT_WIDE_KEY_ROWS)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

void SourceKeyRowsWide(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h) {
#if defined(ZOT_WIDE_KEY_ROWS)
    SourceKeyRowsAvx2(d, dp, s, sp, w, h);
#else
    SourceKeyRowsNarrow(d, dp, s, sp, w, h);
#endif
}

void SourceKeyRows(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h) {
    if (w >= 16 && HasWideKeyRows()) SourceKeyRowsWide(d, dp, s, sp, w, h);
    else SourceKeyRowsNarrow(d, dp, s, sp, w, h);
}

void DestKeyRows(uint16_t* d, ptrdiff_t dp, const uint16_t* s, ptrdiff_t sp, int32_t w, int32_t h) {
    for (int32_t row = 0; row < h; ++row) DestKeyRow(d + row * dp, s + row * sp, w);
}

} // namespace platform
