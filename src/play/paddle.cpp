// The paddle: button launch, the laser shot, following the mouse, the push meter and the banner.
#include "play/paddle.h"

#include <cstdint>

#include "base/play_constants.h"
#include "base/resources.h"
#include "base/state.h"
#include "display/display.h"
#include "display/input.h"
#include "play/contact.h"
#include "play/sound.h"
#include "stages/bricks.h"

namespace {

constexpr int LOW_BYTE = 0xFF;
constexpr double LAUNCH_PUSH_DIVISOR = 50.0;
constexpr double LAUNCH_VX = 1.5;

constexpr int16_t LASER_START_X = 18;
constexpr int LASER_Y_BELOW_PADDLE = 14;
constexpr int LASER_STEP = 15;
constexpr int LASER_TIP = 16;      // the shot tests the point this far right of its left edge
constexpr int LASER_END_X = 640;

constexpr int BANNER_RIGHT = 256;
constexpr int BANNER_TOP = 17;
constexpr int BANNER_BAR_LEFT = 258;
constexpr int BANNER_BAR_BOTTOM = 24;
constexpr int BANNER_BAR_SCALE = 8;  // frames per pixel of the bar
constexpr int BANNER_COLOUR = 0x00E100;

void press_button() {
    if (paddle_mode == PADDLE_LASER && laser_x == 0) {
        laser_x = LASER_START_X;
        laser_y = static_cast<int16_t>(paddle_y + LASER_Y_BELOW_PADDLE);
        play_sound(OBJ_SND_LASER_FIRE, FULL_VOLUME, PAN_CENTRE, NORMAL_FREQUENCY);
    }
    const int push = push_meter;
    for (Ball& ball : balls) {
        if (!ball.held) continue;
        ball.held = 0;
        ball.vx = static_cast<float>(push / LAUNCH_PUSH_DIVISOR + LAUNCH_VX);
    }
}

void follow_mouse() {
    const int lowest = FIELD_BOTTOM - paddle_height;
    const int y = input_mouse_y();
    if (y > lowest)
        paddle_y = static_cast<uint16_t>(lowest);
    else if (y < FIELD_TOP)
        paddle_y = FIELD_TOP;
    else
        paddle_y = static_cast<uint16_t>(y);
}

void fly_laser() {
    if (laser_x <= 0) return;
    draw_sprite(back_buffer, res_bitmap(OBJ_LASER_SHOT), laser_x, laser_y);
    laser_x = static_cast<int16_t>(laser_x + LASER_STEP);
    int col = 0;
    int row = 0;
    if (brick_cell_at(laser_x + LASER_TIP, laser_y, col, row)) {
        hit_brick(col, row);
        laser_x = 0;
    } else if (laser_x > LASER_END_X) {
        laser_x = 0;
    }
}

// Only a rightward flick charges the meter; the low byte of the count is taken as it comes,
// so a very fast flick can wrap round to nothing.
void charge_push_meter() {
    int mx = 0;
    int my = 0;
    input_mouse_mickeys(&mx, &my);
    uint8_t meter = static_cast<uint8_t>(push_meter);
    if (mx > push_meter) meter = static_cast<uint8_t>(mx & LOW_BYTE);
    meter = static_cast<uint8_t>(meter - 1);
    const int8_t value = static_cast<int8_t>(meter);
    push_meter = value < 0 ? 0 : value;
}

void count_down_banner() {
    if (banner_timer <= 0) return;
    banner_timer--;
    textprintf_right_ex(back_buffer, font, BANNER_RIGHT, BANNER_TOP, BANNER_COLOUR, BACKGROUND_COLOUR,
                        "%s", banner_text);
    rectfill(back_buffer, BANNER_BAR_LEFT, BANNER_TOP, BANNER_BAR_LEFT + banner_timer / BANNER_BAR_SCALE,
             BANNER_BAR_BOTTOM, BANNER_COLOUR);
    if (banner_timer == 0) {
        paddle_mode = PADDLE_NORMAL;
        paddle_height = NORMAL_PADDLE_HEIGHT;
    }
}

}  // namespace

void update_paddle() {
    if (input_mouse_b() & MOUSE_BUTTON_1) press_button();
    follow_mouse();
    draw_sprite(back_buffer, res_bitmap(OBJ_PADDLE_FIRST + paddle_mode), PADDLE_X, paddle_y);
    fly_laser();
    charge_push_meter();
    count_down_banner();
}
