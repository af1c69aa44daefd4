// Ball-brick contact: four probe points look one move ahead; the first brick found bounces the ball.
#include "play/contact.h"

#include "base/state.h"
#include "stages/bricks.h"

namespace {

constexpr int CELL_W_SHIFT = 4;  // 16-pixel columns
constexpr int CELL_H_SHIFT = 5;  // 32-pixel rows

struct Probe {
    int dx, dy;
};
// Near the top-left, top-right, bottom-left and bottom-right corners, tried in this order.
constexpr Probe PROBES[] = {{1, 1}, {13, 1}, {1, 13}, {13, 13}};

}  // namespace

// Arithmetic shifts round toward minus infinity, so points left of or above the grid land
// outside it instead of in column or row 0.
bool brick_cell_at(int px, int py, int& col, int& row) {
    col = px >> CELL_W_SHIFT;
    row = (py - FIELD_TOP) >> CELL_H_SHIFT;
    if (col < 0 || col >= GRID_COLS || row < 0 || row >= GRID_ROWS) return false;
    return cell_of(col, row) > 0;
}

void ball_brick_contact(int slot) {
    Ball& ball = balls[slot];
    int iy = static_cast<int>(ball.y);
    int col = 0;
    int row = 0;
    for (const Probe& probe : PROBES) {
        int px = static_cast<int>(static_cast<double>(ball.x) + probe.dx + ball.vx);
        if (brick_cell_at(px, iy + probe.dy, col, row)) {
            ball.vx = -ball.vx;
            ball.vy = static_cast<float>(ball.vy * BRICK_VY_FACTOR);
            hit_brick(col, row);
            return;
        }
        px = static_cast<int>(static_cast<double>(ball.x) + probe.dx);
        int py = static_cast<int>(static_cast<double>(ball.y) + ball.vy) + probe.dy;
        if (brick_cell_at(px, py, col, row)) {
            ball.vy = static_cast<float>(-ball.vy * BRICK_VY_FACTOR);
            hit_brick(col, row);
            return;
        }
    }
}
