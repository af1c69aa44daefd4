// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a logout, a shutdown, kill): the game saves what it holds
// and leaves as if the player had quit, instead of dying with a typed name unsaved.
#pragma once

// Before allegro_init: holds the three signals back, so that one coming while the library
// starts (its handler would shut it down in the middle of a call to the display) waits for
// catch_leave_signals. The library's threads, started meanwhile, keep them held for good.
void hold_leave_signals();
// Takes the three signals over from the library's own handlers, then lets them in; after
// allegro_init.
void catch_leave_signals();
// Where the game waits: once a signal came, a game in progress ends as if lost (its replay
// kept, its score offered to the top ten), the top ten is saved, the library shut down, and
// the program ends by the signal as before.
void leave_if_signalled();
