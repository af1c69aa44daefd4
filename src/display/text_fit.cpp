// Shortening a line of news to the screen's width.
#include "display/text_fit.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int KEPT_WORD_CHARS = 8;  // a shortened word keeps at least this much of each end
constexpr size_t LONGEST_LINE = 8192;

// `text` with `cut` characters taken out, centred in the word at `word` of `word_length`
// characters (the word being the whole end of the text when cutting the end), and "..." put
// in their place.
struct Cutting {
    const char* text;
    size_t word, word_length;
    bool at_end;
};

void shorten(const Cutting& c, size_t cut, char* out, size_t size) {
    const size_t from = c.at_end ? c.word + c.word_length - cut : c.word + (c.word_length - cut) / 2;
    std::snprintf(out, size, "%.*s%s%s", static_cast<int>(from), c.text, FIT_ELLIPSIS, c.text + from + cut);
}

bool fits(const char* text, int width) { return text_length(font, text) <= width; }

// The fewest characters in 0..most whose cutting makes the line fit, left in `out`; most + 1
// when none does.
size_t fewest_to_cut(const Cutting& c, size_t most, int width, char* out, size_t size) {
    size_t low = 0, high = most + 1;
    while (low < high) {
        const size_t mid = (low + high) / 2;
        shorten(c, mid, out, size);
        if (fits(out, width))
            high = mid;
        else
            low = mid + 1;
    }
    if (low <= most) shorten(c, low, out, size);
    return low;
}

}  // namespace

void fit_text(const char* text, int width, char* out, size_t size) {
    if (size == 0) return;
    std::snprintf(out, size, "%s", text);
    if (fits(out, width)) return;
    size_t word = 0, word_length = 0;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; i += std::strcspn(text + i, " ") + 1) {
        const size_t n = std::strcspn(text + i, " ");
        if (n > word_length) {
            word = i;
            word_length = n;
        }
    }
    static char shorter[LONGEST_LINE];
    std::snprintf(shorter, sizeof shorter, "%s", text);
    if (word_length > 2 * KEPT_WORD_CHARS) {
        const size_t most = word_length - 2 * KEPT_WORD_CHARS;
        const Cutting middle = {text, word, word_length, false};
        if (fewest_to_cut(middle, most, width, out, size) <= most) return;
        shorten(middle, most, shorter, sizeof shorter);
    }
    const size_t shorter_length = std::strlen(shorter);
    const Cutting end = {shorter, 0, shorter_length, true};
    if (fewest_to_cut(end, shorter_length, width, out, size) > shorter_length) std::snprintf(out, size, "%s", FIT_ELLIPSIS);
}
