// A key for headless play: the completion box waits for one, and headless it comes at once.
// A program that plays the game without a keyboard links with -Wl,--wrap=keypressed
// -Wl,--wrap=readkey and this file.
#include <allegro.h>

extern "C" int __wrap_keypressed() { return 1; }
extern "C" int __wrap_readkey() { return 0; }
