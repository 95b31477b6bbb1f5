// dizevar.cpp: the DizeVar's turn: crawling round blocks, shooting, dropping and falling.
#include "game/game.h"

#include <cmath>

enum { DIZEVAR_READY = 17, DIZEVAR_RELOADING = 18, DIZEVAR_SHOT = 20 };
enum { probe_down, probe_right, probe_up, probe_left };

// One row per crawl mode. At a corner the axis 'x' or 'y' snaps to the
// DizeVar's cell edge + snap ('Y': one pixel above the grid line at or
// above ey + 4) while the other axis moves by step. Shooting zone: zone_v -1
// above, 1 below; zone_h -1 left, 1 right.
struct crawl_mode {
    int surface, ahead;
    int outer_mode, outer_axis, outer_snap, outer_step, outer_angle;
    int inner_mode, inner_axis, inner_snap, inner_angle;
    int zone_v, zone_h;
    int angle, move_x, move_y;     // the straight step: sign of xinc and of yinc
};

static const crawl_mode crawl_modes[8] = {
    { probe_down,  probe_right, 3, 'x', 19,  4, 32,  1, 'x', 0,  224, -1,  1, 0,    1,  0 },
    { probe_right, probe_up,    0, 'y', 0,   4, 224, 2, 'Y', 0,  160, -1, -1, 192,  0, -1 },
    { probe_up,    probe_left,  1, 'x', 0,  -4, 160, 3, 'x', 19, 96,   1, -1, 128, -1,  0 },
    { probe_left,  probe_down,  2, 'y', 19, -4, 96,  0, 'y', 0,  32,   1,  1, 64,   0,  1 },
    { probe_down,  probe_left,  7, 'x', 0,   4, 224, 5, 'x', 19, 32,  -1, -1, 0,   -1,  0 },
    { probe_left,  probe_up,    4, 'y', 0,  -4, 32,  6, 'Y', 0,  96,  -1,  1, 64,   0, -1 },
    { probe_up,    probe_right, 5, 'x', 19, -4, 96,  7, 'x', 0,  160,  1,  1, 128,  1,  0 },
    { probe_right, probe_down,  6, 'y', 19,  4, 160, 4, 'y', 0,  224,  1, -1, 192,  0,  1 },
};

// Floors and ceilings are blocks only; walls include lifts' sides.
static int dizevar_probe(int which)
{
    switch (which) {
    case probe_down: return is_down_solid(ex, ey, 0);
    case probe_right: return is_right_solid(ex, ey);
    case probe_up: return is_up_solid(ex, ey, 0, 1);
    default: return is_left_solid(ex, ey);
    }
}

// Snaps one axis to the DizeVar's cell; the other axis moves by `step`.
static void snap_to_corner(int e, int axis, int snap, int step)
{
    float *ef = Ef[e];
    int moved = EF_X;
    if (axis == 'x') {
        ef[EF_X] = (float)((long long)ex / CELL_SIZE * CELL_SIZE + snap);
        moved = EF_Y;
    } else if (axis == 'y') {
        ef[EF_Y] = (float)((long long)ey / CELL_SIZE * CELL_SIZE + snap);
    } else {
        // up a wall into a ceiling: just under the row it reached
        ef[EF_Y] = (float)(((long long)ey + 4) / CELL_SIZE * CELL_SIZE - 1);
    }
    if (step != 0)
        ef[moved] += step;
}

// The quarter in front of it, away from its surface, within w pixels.
static int player_in_zone(const crawl_mode &c, int w)
{
    long long px = player_x_int, py = player_y_int;
    int v = c.zone_v < 0 ? ((long long)ey - w < py && py <= ey) : (ey < py && py < (long long)ey + w);
    int h = c.zone_h < 0 ? ((long long)ex - w < px && px < ex) : (ex < px && px < (long long)ex + w);
    return v && h;
}

// One crawl step of mode m; returns the new mode.
static int crawl_step(int e, int m, int ready)
{
    const crawl_mode &c = crawl_modes[m];
    int *ei = Ei[e];
    float *ef = Ef[e];
    ei[EI_DRAW_MODE] = m < 4 ? 1 : 0;
    if (!dizevar_probe(c.surface)) {
        snap_to_corner(e, c.outer_axis, c.outer_snap, c.outer_step);
        ei[EI_ANGLE] = c.outer_angle;
        return c.outer_mode;
    }
    if (dizevar_probe(c.ahead)) {
        snap_to_corner(e, c.inner_axis, c.inner_snap, 0);
        ei[EI_ANGLE] = c.inner_angle;
        return c.inner_mode;
    }
    if (ready && player_in_zone(c, ei[EI_BULLET_PROXIMITY])) {
        fire_aimed_bullet(e, ex, ey, DIZEVAR_SHOT);
        ei[EI_BULLET_TIMER] = ei[EI_BULLET_RETRIGGER_TIME];
    }
    ei[EI_ANGLE] = c.angle;
    // only the axis it crawls along changes, whatever the other speed holds
    if (c.move_x != 0)
        ef[EF_X] += c.move_x * ef[EF_XINC];
    if (c.move_y != 0)
        ef[EF_Y] += c.move_y * ef[EF_YINC];
    return m;
}

// The walkers' fall curve; it ends on a block floor, snapped to the grid.
static void dizevar_fall(int e)
{
    float *ef = Ef[e];
    ef[EF_FALL_PHASE] = (float)(ef[EF_FALL_PHASE] - 0.1);
    if (ef[EF_FALL_PHASE] < 0.1)
        ef[EF_FALL_PHASE] = 0.1f;
    ef[EF_Y] = (float)(ef[EF_Y] + ef[EF_YINC] * sin(1.6 - ef[EF_FALL_PHASE]));
    if (ef[EF_Y] > LEVEL_PIXELS)
        ef[EF_Y] = LEVEL_PIXELS;
    ey = trunc_to_int(ef[EF_Y]);
    if (is_down_solid(ex, ey, 0)) {
        ef[EF_FALL_PHASE] = 0.0f;
        ef[EF_Y] = (float)(ef[EF_Y] - fmod(ef[EF_Y], CELL_SIZE));
        ey = trunc_to_int(ef[EF_Y]);
    }
}

// On a ceiling above the player it lets go, to land upright going the same way.
static int dizevar_drop(int e, int m)
{
    int *ei = Ei[e];
    long long px = player_x_int;
    if (!ei[EI_DROP_MODE] || !(px - 15 < ex && ex < px + 15 && ey < player_y_int))
        return m;
    if (m != 2 && m != 6)
        return m;
    Ef[e][EF_FALL_PHASE] = 1.6f;
    ei[EI_ANGLE] = 0;
    ei[EI_DRAW_MODE] = m == 2 ? 0 : 1;
    return m == 2 ? 4 : 0;
}

// Frame k of the sequence shown, or n - k when the travel runs the other
// way; one frame per 2 pixels. A still sequence shows its frame 0.
static void show_crawl_frame(int e, int pos, int reverse)
{
    int seq = Ei[e][EI_ANS];
    if (seq < 0 || seq >= NUM_SEQUENCES)
        return;
    long long n = animation_table[last_frame][seq];
    long long frame = 0;
    if (n >= 1)
        frame = reverse ? n - (pos / 2) % n : (pos / 2) % n;
    show_sequence_frame(e, seq, clamp_to_int(frame));
}

// m is this turn's mode, the stored mode still the previous turn's; a turn
// between a floor or ceiling and a wall keeps the shape.
static void dizevar_shape(int e, int m)
{
    int old = Ei[e][EI_MODE];
    if (m % 2 == 0 && (old == 2 || old == 4))
        show_crawl_frame(e, ex, 0);
    else if (m % 2 == 0 && (old == 0 || old == 6))
        show_crawl_frame(e, ex, 1);
    else if (m % 2 != 0 && (old == 1 || old == 5))
        show_crawl_frame(e, ey, 0);
    else if (m % 2 != 0 && (old == 3 || old == 7))
        show_crawl_frame(e, ey, 1);
}

// More than four changes in a row: it has lost its surface and falls.
static void count_mode_change(int e, int m)
{
    int *ei = Ei[e];
    if (m == ei[EI_MODE]) {
        ei[EI_MODE_CHANGES] = 0;
        return;
    }
    ei[EI_MODE] = m;
    ei[EI_MODE_CHANGES] = clamp_to_int((long long)ei[EI_MODE_CHANGES] + 1);
    if (ei[EI_MODE_CHANGES] > 4) {
        Ef[e][EF_FALL_PHASE] = 1.6f;
        ei[EI_MODE] = 0;
        ei[EI_DRAW_MODE] = 1;
        ei[EI_ANGLE] = 0;
    }
}

// Returns whether the gun is ready this turn. Without a reach it never is.
static int reload_dizevar(int e)
{
    int *ei = Ei[e];
    if (ei[EI_BULLET_PROXIMITY] == 0) {
        ei[EI_ANS] = DIZEVAR_RELOADING;
        return 0;
    }
    ei[EI_BULLET_TIMER] = clamp_to_int((long long)ei[EI_BULLET_TIMER] - 1);
    ei[EI_ANS] = ei[EI_BULLET_TIMER] < 0 ? DIZEVAR_READY : DIZEVAR_RELOADING;
    return ei[EI_BULLET_TIMER] < 0;
}

void move_dizevar(int e)
{
    int m = Ei[e][EI_MODE];
    int ready = reload_dizevar(e);
    enemy_contact_step(e);
    if (Ei[e][EI_HIT]) {
        enemy_death_step(e);
        return;
    }
    if (Ef[e][EF_FALL_PHASE] != 0.0f)
        dizevar_fall(e);
    if (Ef[e][EF_FALL_PHASE] == 0.0f)
        m = dizevar_drop(e, m);
    if (Ef[e][EF_FALL_PHASE] == 0.0f && m >= 0 && m <= 7)
        m = crawl_step(e, m, ready);
    dizevar_shape(e, m);
    count_mode_change(e, m);
}
