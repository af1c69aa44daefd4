// The picture enlarged by a tight loop over the target's rows: the library's stretch_blit is
// too slow to run 120 times a second on a large screen.
#include "display/enlarge.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int MAX_TARGET_W = 8192;  // wider frames are cut at this width

uint32_t* target_row(BITMAP* target, const PictureFrame& frame, int y) {
    return reinterpret_cast<uint32_t*>(target->line[frame.top + y]) + frame.left;
}

const uint32_t* picture_row(BITMAP* picture, int y) {
    return reinterpret_cast<const uint32_t*>(picture->line[y]);
}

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
void enlarge_whole(BITMAP* picture, BITMAP* target, const PictureFrame& frame, const PixelRect& area,
                   int n) {
    if (N) n = N;
    const size_t row_bytes = sizeof(uint32_t) * area.w * n;
    for (int y = area.y; y < area.y + area.h; y++) {
        const uint32_t* in = picture_row(picture, y) + area.x;
        uint32_t* out = target_row(target, frame, y * n) + area.x * n;
        if (N == 2) {
            enlarge_row_twice(in, area.w, out, target_row(target, frame, y * n + 1) + area.x * n);
            continue;
        }
        for (int x = 0; x < area.w; x++) {
            const uint32_t c = in[x];
            for (int k = 0; k < n; k++) out[n * x + k] = c;
        }
        for (int k = 1; k < n; k++) std::memcpy(target_row(target, frame, y * n + k) + area.x * n, out, row_bytes);
    }
}

// Any other size: a table of source columns, and a target row that repeats its source row
// is a copy of the row above.
void enlarge_fitted(BITMAP* picture, BITMAP* target, const PictureFrame& frame, const PixelRect& area) {
    static int source_x[MAX_TARGET_W];
    const PixelRect real = real_area(PictureFrame{0, 0, frame.width, frame.height}, picture->w,
                                     picture->h, area);
    const int right = real.x + real.w < MAX_TARGET_W ? real.x + real.w : MAX_TARGET_W;
    if (right <= real.x) return;
    for (int x = real.x; x < right; x++) source_x[x] = picture_coordinate(x, frame.width, picture->w);
    const size_t row_bytes = sizeof(uint32_t) * (right - real.x);
    int previous = -1;
    for (int y = real.y; y < real.y + real.h; y++) {
        const int sy = picture_coordinate(y, frame.height, picture->h);
        uint32_t* out = target_row(target, frame, y);
        if (sy == previous) {
            std::memcpy(out + real.x, target_row(target, frame, y - 1) + real.x, row_bytes);
            continue;
        }
        const uint32_t* in = picture_row(picture, sy);
        for (int x = real.x; x < right; x++) out[x] = in[source_x[x]];
        previous = sy;
    }
}

}  // namespace

PixelRect real_area(const PictureFrame& frame, int picture_w, int picture_h, const PixelRect& area) {
    const int left = first_real_coordinate(area.x, frame.width, picture_w);
    const int top = first_real_coordinate(area.y, frame.height, picture_h);
    const int right = first_real_coordinate(area.x + area.w, frame.width, picture_w);
    const int bottom = first_real_coordinate(area.y + area.h, frame.height, picture_h);
    return PixelRect{frame.left + left, frame.top + top, right - left, bottom - top};
}

void enlarge_picture(BITMAP* picture, BITMAP* target, const PictureFrame& frame) {
    enlarge_area(picture, target, frame, PixelRect{0, 0, picture->w, picture->h});
}

void enlarge_area(BITMAP* picture, BITMAP* target, const PictureFrame& frame, const PixelRect& area) {
    const bool whole = frame.width % picture->w == 0 &&
                       frame.height * picture->w == frame.width * picture->h;
    const int n = frame.width / picture->w;
    if (!whole || frame.width > MAX_TARGET_W) {
        enlarge_fitted(picture, target, frame, area);
        return;
    }
    switch (n) {
    case 1:
        for (int y = area.y; y < area.y + area.h; y++)
            std::memcpy(target_row(target, frame, y) + area.x, picture_row(picture, y) + area.x,
                        sizeof(uint32_t) * area.w);
        break;
    case 2: enlarge_whole<2>(picture, target, frame, area, n); break;
    case 3: enlarge_whole<3>(picture, target, frame, area, n); break;
    case 4: enlarge_whole<4>(picture, target, frame, area, n); break;
    default: enlarge_whole<0>(picture, target, frame, area, n); break;
    }
}
