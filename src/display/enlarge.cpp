// The picture enlarged by a tight loop over the target's rows: the library's stretch_blit is
// too slow to run 120 times a second on a large screen.
#include "display/enlarge.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

uint32_t* target_row(BITMAP* target, const PictureFrame& frame, int y) {
    return reinterpret_cast<uint32_t*>(target->line[y]) + frame.left;
}

constexpr int MAX_TARGET_W = 8192;  // wider frames are cut at this width

// Scale 2, the common one: each picture row written straight into both target rows, four
// pixels at a time.
void enlarge_row_twice(const uint32_t* in, int width, uint32_t* out, uint32_t* below) {
    int x = 0;
#ifdef __SSE2__
    for (; x + 4 <= width; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        const __m128i first = _mm_unpacklo_epi32(four, four);
        const __m128i second = _mm_unpackhi_epi32(four, four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x + 4), second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(below + 2 * x), first);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(below + 2 * x + 4), second);
    }
#endif
    for (; x < width; x++) out[2 * x] = out[2 * x + 1] = below[2 * x] = below[2 * x + 1] = in[x];
}

// Whole scale n: one row of n-fold pixels, then n - 1 copies of it. N is the scale when it
// is known at compile time (the common ones), 0 to take the run-time `n`.
template <int N>
void enlarge_whole(BITMAP* picture, BITMAP* target, const PictureFrame& frame, int n) {
    if (N) n = N;
    const size_t row_bytes = sizeof(uint32_t) * frame.width;
    for (int y = 0; y < picture->h; y++) {
        const uint32_t* in = reinterpret_cast<const uint32_t*>(picture->line[y]);
        uint32_t* out = target_row(target, frame, frame.top + y * n);
        if (N == 2) {
            enlarge_row_twice(in, picture->w, out, target_row(target, frame, frame.top + y * n + 1));
            continue;
        }
        for (int x = 0; x < picture->w; x++) {
            const uint32_t c = in[x];
            for (int k = 0; k < n; k++) out[n * x + k] = c;
        }
        for (int k = 1; k < n; k++)
            std::memcpy(target_row(target, frame, frame.top + y * n + k), out, row_bytes);
    }
}

// Any other size: a table of source columns, and a target row that repeats its source row
// is a copy of the row above.
void enlarge_fitted(BITMAP* picture, BITMAP* target, const PictureFrame& frame) {
    static int source_x[MAX_TARGET_W];
    const int width = frame.width < MAX_TARGET_W ? frame.width : MAX_TARGET_W;
    for (int x = 0; x < width; x++)
        source_x[x] = picture_coordinate(x, frame.width, picture->w);
    const size_t row_bytes = sizeof(uint32_t) * width;
    int previous = -1;
    for (int y = 0; y < frame.height; y++) {
        const int sy = picture_coordinate(y, frame.height, picture->h);
        uint32_t* out = target_row(target, frame, frame.top + y);
        if (sy == previous) {
            std::memcpy(out, target_row(target, frame, frame.top + y - 1), row_bytes);
            continue;
        }
        const uint32_t* in = reinterpret_cast<const uint32_t*>(picture->line[sy]);
        for (int x = 0; x < width; x++) out[x] = in[source_x[x]];
        previous = sy;
    }
}

}  // namespace

void enlarge_picture(BITMAP* picture, BITMAP* target, const PictureFrame& frame) {
    const bool whole = frame.width % picture->w == 0 &&
                       frame.height * picture->w == frame.width * picture->h;
    const int n = frame.width / picture->w;
    if (!whole || frame.width > MAX_TARGET_W) {
        enlarge_fitted(picture, target, frame);
        return;
    }
    switch (n) {
    case 1: blit(picture, target, 0, 0, frame.left, frame.top, picture->w, picture->h); break;
    case 2: enlarge_whole<2>(picture, target, frame, n); break;
    case 3: enlarge_whole<3>(picture, target, frame, n); break;
    case 4: enlarge_whole<4>(picture, target, frame, n); break;
    default: enlarge_whole<0>(picture, target, frame, n); break;
    }
}
