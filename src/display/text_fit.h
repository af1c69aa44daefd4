// Lines of news that fit the screen: a long path is shortened in its middle, never cut at the
// screen's edges.
#pragma once

#include <cstddef>

constexpr char FIT_ELLIPSIS[] = "...";

// `text` as drawn in `font` within `width` pixels: the longest word (a path, as a rule) loses
// characters from its middle, replaced by "...", until the line fits; a line that still does
// not fit loses its end. `out` of `size` bytes; the text unchanged when it fits.
void fit_text(const char* text, int width, char* out, size_t size);
