// What the loop draws over the designed frame to show what happened, read from the state
// between frames: a card as each stage begins or the player goes back a stage, a warning where
// the returning ball comes in, a flash at the paddle and the lives for a lost life. None of it
// is play state; "Classic screens" turns it all off.
#pragma once

#include <cstddef>
#include <cstdint>

enum CardKind { CARD_NONE = 0, CARD_STAGE = 1, CARD_RETREAT = 2 };

constexpr int CARD_FRAMES = 120;    // about a second
constexpr int WARNING_FRAMES = 60;  // half a second
constexpr int FLASH_FRAMES = 48;    // four blinks

struct Feedback {
    int card;            // CardKind shown
    int card_stage;      // the stage it names, 0..31
    int card_frames;     // frames it has still to show
    int warning_frames;  // frames left of the warning at the right edge
    int warning_y;       // screen y of the returning ball's centre
    int flash_frames;    // frames left of the lost-life flash
    int flash_life;      // which life icon went: its place in the row
    int seen_stage;      // current_stage at the last frame; -1 before a game's first frame
    int seen_lives;      // lives at the last frame
    uint32_t seen_score; // score at the last frame
    int furthest_stage;  // the highest stage played this game, 0..31
};

extern Feedback feedback;

// A new game: its first frame shows the first stage's card.
void start_feedback();
// After the rules of a frame: starts the cards, the warning and the flash for what changed since
// the frame before, then draws what is showing into back_buffer, one frame on. Nothing when
// the settings ask for classic screens.
void show_feedback();
// The card's heading, "STAGE 3" or "BACK TO STAGE 2"; under it stands the stage's name.
void card_heading(int card, int stage, char* out, size_t size);
