// Whole-layer masked draw: the field's layers put on the frame 8 pixels at a time.
#include "stages/layer_draw.h"

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int DEPTH = 32;

using RowCopy = void (*)(uint32_t* dest, const uint32_t* src, int width, uint32_t mask);

void copy_row_plain(uint32_t* dest, const uint32_t* src, int width, uint32_t mask) {
    for (int i = 0; i < width; i++)
        if (src[i] != mask) dest[i] = src[i];
}

#if defined(__SSE2__)
// Keeps dest where the source is the mask colour, takes the source elsewhere.
inline __m128i blend(__m128i dest, __m128i src, __m128i is_mask) {
    return _mm_or_si128(_mm_and_si128(is_mask, dest), _mm_andnot_si128(is_mask, src));
}

// Layers are mostly runs of 16 opaque or 16 masked pixels (cells are 16 wide), so whole
// groups are stored or skipped without reading dest; only mixed groups are blended.
void copy_row_sse2(uint32_t* dest, const uint32_t* src, int width, uint32_t mask) {
    const __m128i m = _mm_set1_epi32(static_cast<int>(mask));
    int i = 0;
    for (; i + 8 <= width; i += 8) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + 4));
        __m128i mask_a = _mm_cmpeq_epi32(a, m);
        __m128i mask_b = _mm_cmpeq_epi32(b, m);
        __m128i* d = reinterpret_cast<__m128i*>(dest + i);
        if (_mm_movemask_epi8(_mm_or_si128(mask_a, mask_b)) == 0) {
            _mm_storeu_si128(d, a);
            _mm_storeu_si128(d + 1, b);
            continue;
        }
        if (_mm_movemask_epi8(_mm_and_si128(mask_a, mask_b)) == 0xFFFF) continue;
        _mm_storeu_si128(d, blend(_mm_loadu_si128(d), a, mask_a));
        _mm_storeu_si128(d + 1, blend(_mm_loadu_si128(d + 1), b, mask_b));
    }
    if (i + 4 <= width) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* d = reinterpret_cast<__m128i*>(dest + i);
        _mm_storeu_si128(d, blend(_mm_loadu_si128(d), a, _mm_cmpeq_epi32(a, m)));
        i += 4;
    }
    copy_row_plain(dest + i, src + i, width - i, mask);
}
constexpr RowCopy FASTEST_ROW_COPY = copy_row_sse2;
#else
constexpr RowCopy FASTEST_ROW_COPY = copy_row_plain;
#endif

bool is_32_bit_memory(BITMAP* bmp) {
    return bmp->vtable->color_depth == DEPTH && is_memory_bitmap(bmp);
}

// The bytes a bitmap's rows occupy; a sub-bitmap's lie inside its parent's.
bool share_pixels(BITMAP* a, BITMAP* b) {
    auto first = [](BITMAP* bmp) { return std::min(bmp->line[0], bmp->line[bmp->h - 1]); };
    auto end = [](BITMAP* bmp) {
        return std::max(bmp->line[0], bmp->line[bmp->h - 1]) + bmp->w * sizeof(uint32_t);
    };
    return first(a) < end(b) && first(b) < end(a);
}

void draw_with(RowCopy copy_row, BITMAP* dest, BITMAP* layer, int x, int y) {
    if (!is_32_bit_memory(dest) || !is_32_bit_memory(layer) || !dest->clip) {
        draw_sprite(dest, layer, x, y);
        return;
    }
    // The clipping, word for word as the library's sprite loop does it.
    const int src_x = std::max(dest->cl - x, 0);
    const int width = std::min(dest->cr - x, layer->w) - src_x;
    if (width <= 0) return;
    const int src_y = std::max(dest->ct - y, 0);
    const int height = std::min(dest->cb - y, layer->h) - src_y;
    if (height <= 0) return;
    if (share_pixels(dest, layer)) {
        draw_sprite(dest, layer, x, y);
        return;
    }
    const uint32_t mask = static_cast<uint32_t>(layer->vtable->mask_color);
    for (int row = 0; row < height; row++) {
        const uint32_t* src = reinterpret_cast<const uint32_t*>(layer->line[src_y + row]) + src_x;
        uint32_t* out = reinterpret_cast<uint32_t*>(dest->line[y + src_y + row]) + x + src_x;
        copy_row(out, src, width, mask);
    }
}

}  // namespace

void draw_layer(BITMAP* dest, BITMAP* layer, int x, int y) {
    draw_with(FASTEST_ROW_COPY, dest, layer, x, y);
}

void draw_layer_plain(BITMAP* dest, BITMAP* layer, int x, int y) {
    draw_with(copy_row_plain, dest, layer, x, y);
}
