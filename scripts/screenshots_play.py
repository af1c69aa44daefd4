#!/usr/bin/env python3
"""Plays a running Quelb under Xvfb with real X events and keeps the frames worth showing.

Used by scripts/screenshots.sh. Grabs the screen again and again, finds the balls and the
paddle by their colours, moves the paddle (relative motion: the game reads mickeys) to where
the next ball will meet it, clicks now and then (launch, laser), and keeps for each wanted
picture the best frame seen: capsules on the field, a bomb's blast, the broad, glue and
laser paddles. Stops when all are found or the time is up; prints what it could not catch.

Usage: screenshots_play.py OUT_DIR SECONDS
"""
import os
import subprocess
import sys
import time

W, H = 640, 480
FIELD_TOP, FIELD_BOTTOM = 64, 416
PADDLE_X = 11                      # a column inside every paddle image (drawn at x 8..15)
BANNER = (200, 17, 256, 25)        # the power-up banner: green text ending at x 256, y 17
BANNER_GREEN = (0x00, 0xE1, 0x00)
CAPSULE_BASES = {                  # body colours of the capsule kinds (tools/art.cpp)
    "broad": (0x3A, 0x62, 0xE2), "glue": (0x46, 0xBE, 0x3E), "laser": (0xE0, 0x36, 0x2F),
    "extra": (0x2E, 0xC2, 0xD2), "triple": (0xB0, 0x4A, 0xDC), "bomb": (0x4A, 0x4A, 0x52),
    "double": (0xE8, 0xB4, 0x22),
}


def grab(path):
    subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:" + path], check=True)
    with open(path, "rb") as f:
        return f.read()


def px(frame, x, y):
    i = (y * W + x) * 3
    return frame[i], frame[i + 1], frame[i + 2]


def is_ball(r, g, b):
    # The lit side of the grey-blue ball (0xC8D4E8: red stays above 0.8 of blue, where the
    # brick highlights of the showcase level fall below it), or of the golden ball of double
    # score (0xF2C030).
    grey_blue = r >= 150 and g >= r and b >= r + 15 and r * 5 >= b * 4
    golden = r >= 180 and r * 7 <= g * 10 <= r * 9 and b * 10 <= r * 3
    return grey_blue or golden


def find_balls(frame):
    """Centres of the balls in flight or on the paddle, from a 3-pixel sample grid."""
    hits = []
    for y in range(FIELD_TOP, FIELD_BOTTOM, 3):
        row = y * W * 3
        for x in range(16, 624, 3):
            i = row + x * 3
            if is_ball(frame[i], frame[i + 1], frame[i + 2]):
                hits.append((x, y))
    clusters = []      # [first x, first y, sum x, sum y, count, min x, max x]
    for x, y in hits:
        for c in clusters:
            if abs(c[0] - x) < 18 and abs(c[1] - y) < 18:
                c[2] += x
                c[3] += y
                c[4] += 1
                c[5] = min(c[5], x)
                c[6] = max(c[6], x)
                break
        else:
            clusters.append([x, y, x, y, 1, x, x])
    # A ball is round: its hits spread across; the lit left edges of bricks are vertical lines.
    return [(c[2] / c[4], c[3] / c[4]) for c in clusters if c[4] >= 4 and c[6] - c[5] >= 6]


def find_paddle(frame):
    """(top, bottom) of the paddle: the longest run of bright pixels down one column inside it
    (the backdrop is dark; a few dim gaps, such as the paddle's dark seams, are bridged)."""
    runs, start, last = [], None, None
    for y in range(FIELD_TOP, FIELD_BOTTOM):
        if max(px(frame, PADDLE_X, y)) > 120:
            if start is None or y - last > 3:
                if start is not None:
                    runs.append((start, last))
                start = y
            last = y
    if start is not None:
        runs.append((start, last))
    runs = [r for r in runs if r[1] - r[0] >= 20]
    if not runs:
        return None
    return max(runs, key=lambda r: r[1] - r[0])


def banner_pixels(frame):
    x0, y0, x1, y1 = BANNER
    return sum(1 for y in range(y0, y1) for x in range(x0, x1) if px(frame, x, y) == BANNER_GREEN)


def paddle_kind(frame, paddle):
    if paddle is None:
        return None
    top, bottom = paddle
    if banner_pixels(frame) < 20:
        return "normal"
    if bottom - top >= 56:
        return "broad"
    r, g, b = px(frame, PADDLE_X, (top + bottom) // 2)
    if g > r + 60:
        return "glue"
    return "laser"


def laser_shot_visible(frame):
    # The shot's bolt: a row of 0xFFF0E0 over a row of 0xFFC0A0, right of the paddle.
    for y in range(FIELD_TOP, FIELD_BOTTOM - 1):
        for x in range(24, 620, 4):
            if px(frame, x, y) == (0xFF, 0xF0, 0xE0) and px(frame, x, y + 1) == (0xFF, 0xC0, 0xA0):
                return True
    return False


def art_scale(colour, factor):
    # As the art tools scale a colour: brightening moves towards white.
    if factor >= 1:
        return tuple(c + (255 - c) * min(1.0, factor - 1) for c in colour)
    return tuple(c * factor for c in colour)


def capsule_distance(base, seen):
    """How far a pixel in the middle of a capsule's body (x 8, y 6 of the cell, lit about 1.28
    times) is from a capsule of this body colour, steady or lit up by its blink (1.5 times)."""
    return min(sum(abs(a - b) for a, b in zip(art_scale(art_scale(base, blink), light), seen))
               for blink in (1.0, 1.5) for light in (1.1, 1.2, 1.28, 1.35))


def capsule_cells(frame):
    """{(col, row): kind} of the capsules on the field: each has a light band at rows 10..21 of
    its cell."""
    kinds = {}
    for col in range(40):
        for row in range(11):
            x0, y0 = 16 * col, 64 + 32 * row
            if px(frame, x0 + 2, y0 + 10) != (0xF4, 0xF4, 0xF8):
                continue
            if px(frame, x0 + 13, y0 + 20) == (0xF4, 0xF4, 0xF8):
                continue   # a white flash of a broken brick, not a band
            seen = px(frame, x0 + 8, y0 + 6)
            kinds[(col, row)] = min(CAPSULE_BASES, key=lambda k: capsule_distance(CAPSULE_BASES[k], seen))
    return kinds


def blast_pixels(frame):
    """The fireball's flame colours (0xFF9A24 .. 0xFFFFF4), counted on a 2-pixel grid within
    32 pixels of their median: a blast frame is one 64 x 64 sprite."""
    hot = []
    for y in range(FIELD_TOP, FIELD_BOTTOM, 2):
        row = y * W * 3
        for x in range(16, 620, 2):
            i = row + x * 3
            if frame[i] >= 240 and frame[i + 1] >= 130 and frame[i + 2] <= 160:
                hot.append((x, y))
    if not hot:
        return 0
    mx = sorted(p[0] for p in hot)[len(hot) // 2]
    my = sorted(p[1] for p in hot)[len(hot) // 2]
    return sum(1 for x, y in hot if abs(x - mx) < 32 and abs(y - my) < 32)


def title_shown(frame):
    # "Click to start" in white at y 400, and no score line in the top strip.
    white = sum(1 for x in range(260, 380) for y in range(400, 408) if px(frame, x, y) == (255, 255, 255))
    score = sum(1 for x in range(16, 96) for y in range(8, 16) if px(frame, x, y) == (255, 255, 255))
    return white > 20 and score == 0


def predict_y(ball, prev, dt):
    """Where (the top edge of) a ball moving left will be when it reaches the paddle line."""
    x, y = ball
    frames_between = max(dt * 120.0, 1.0)
    vx = (x - prev[0]) / frames_between
    vy = (y - prev[1]) / frames_between
    if vx >= -0.3:
        return None
    top = y - 8
    for _ in range(600):
        if x <= 24:
            return top
        x += vx
        vy += 0.1
        top += vy
        if top < FIELD_TOP:
            top, vy = FIELD_TOP, -vy
        elif top > 400:
            top, vy = 400, -vy
    return None


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=False)


def save(frame, out_dir, name):
    raw = os.path.join(out_dir, name + ".rgb")
    with open(raw, "wb") as f:
        f.write(frame)
    subprocess.run(["convert", "-size", "%dx%d" % (W, H), "-depth", "8", "rgb:" + raw,
                    os.path.join(out_dir, name + ".png")], check=True)
    os.remove(raw)


def main():
    out_dir, seconds = sys.argv[1], float(sys.argv[2])
    scratch = os.path.join(out_dir, "grab.rgb")
    best = {}          # name -> (score, frame)
    wanted = ["capsules", "blast", "broad", "glue", "laser"]
    good_enough = {"capsules": 16, "blast": 150, "broad": 4, "glue": 5, "laser": 5}
    seen_kinds = set()
    prev_balls, prev_time = [], 0.0
    start = time.time()
    n = 0
    button_down = False
    while time.time() - start < seconds:
        t = time.time()
        frame = grab(scratch)
        n += 1
        if button_down:
            xdo("mouseup", 1)
            button_down = False
        if title_shown(frame):
            xdo("key", "Return")   # closes a name entry, if the last game's score made the table
            time.sleep(0.2)
            xdo("mousedown", 1)
            time.sleep(0.15)
            xdo("mouseup", 1)
            time.sleep(0.5)
            continue

        caps = capsule_cells(frame)
        seen_kinds.update(caps.values())
        # The double-score capsule has the golden ball's colours; a ball never rests on a capsule.
        balls = [b for b in find_balls(frame)
                 if (int(b[0]) // 16, (int(b[1]) - FIELD_TOP) // 32) not in caps]
        paddle = find_paddle(frame)
        kind = paddle_kind(frame, paddle)
        hot = blast_pixels(frame)

        def keep(name, score):
            if score > best.get(name, (-1, None))[0]:
                best[name] = (score, frame)
                print("%6.1fs %s score %s" % (t - start, name, score), flush=True)

        # Spare lives in the top strip (icons from x 16, y 18): frames of a game going well.
        lives = 1 if max(px(frame, 18, 21)) > 100 else 0
        if len(caps) >= 2 and hot < 10:
            keep("capsules", len(set(caps.values())) * 2 + len(caps) + (1 if balls else 0) + lives)
        if hot >= 60:
            keep("blast", hot)
        if kind in ("broad", "glue", "laser"):
            top, bottom = paddle
            # A held ball lies at x 16, centred on the paddle: its centre near (24, middle).
            middle = (top + bottom) / 2
            on_paddle = any(21 <= b[0] <= 27 and abs(b[1] - middle) <= 4 for b in balls)
            # A ball on the paddle shows what glue does, and a laser paddle about to fire.
            action = min(len(balls), 2) + (1 if caps else 0) + (3 if on_paddle else 0) + lives
            if kind == "laser" and laser_shot_visible(frame):
                action += 2
            keep(kind, action)

        if all(w in best and best[w][0] >= good_enough[w] for w in wanted):
            break

        # Move the paddle to where the ball that comes next will meet it.
        if paddle is not None:
            top, bottom = paddle
            height = bottom - top + 1
            target = None
            soonest = None
            for b in balls:
                if prev_balls:
                    prev = min(prev_balls, key=lambda p: abs(p[0] - b[0]) + abs(p[1] - b[1]))
                    if abs(prev[0] - b[0]) + abs(prev[1] - b[1]) < 150:
                        y = predict_y(b, prev, t - prev_time)
                        if y is not None and (soonest is None or b[0] < soonest):
                            soonest, target = b[0], y + 8
            if target is None and balls:
                target = min(balls)[1]
            if target is not None:
                target = min(max(target, FIELD_TOP + height / 2), FIELD_BOTTOM - height / 2)
                dy = int(target - (top + bottom) / 2)
                if abs(dy) > 4:
                    xdo("mousemove_relative", "--", 0, dy)
        prev_balls, prev_time = balls, t

        # Click every few frames: launches a ball held on the paddle, fires the laser. The glue
        # paddle keeps its ball a little longer, to be seen holding it.
        if n % (12 if kind == "glue" else 4) == 0 or kind == "laser":
            xdo("mousedown", 1)
            button_down = True

    if button_down:
        xdo("mouseup", 1)
    for name, (score, frame) in best.items():
        save(frame, out_dir, name)
    if os.path.exists(scratch):
        os.remove(scratch)
    missed = [w for w in wanted if w not in best]
    print("frames grabbed: %d in %.0f s; capsule kinds seen: %s" %
          (n, time.time() - start, " ".join(sorted(seen_kinds)) or "none"))
    print("missed: %s" % (" ".join(missed) if missed else "none"))


if __name__ == "__main__":
    main()
