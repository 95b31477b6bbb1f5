// items.cpp: items in play: drawing them, their falling, sliding and riding, and the carried item.
#include "game/game.h"

#include <cmath>

float itemf[MAX_ITEMS][ITEMF_WORDS];

enum { IF_X = 0, IF_Y = 1, IF_XINC = 2, IF_YINC = 3 };
enum { ROCKET_DIRECTION = 10 };     // item word: tenths of a 256-unit turn
enum { ITEM_MAP_COLOR = 7 };

// A rocket's direction is in tenths of the 256-unit turn.
static int item_turn(int tenths)
{
    return angle_in_turn(tenths / 10);
}

static void item_map_dot(int ix, int iy)
{
    if (map_on && map_overlay)
        put_map_dot(ix / CELL_SIZE, iy / CELL_SIZE, ITEM_MAP_COLOR);
}

static int in_play_window(int ix, int iy)
{
    return window_x - 20 < ix && ix < window_x + screen_width() &&
           window_y - 20 < iy && iy < window_y + screen_height();
}

void draw_items()
{
    for (int i = 0; i < MAX_ITEMS; i++) {
        int type = items[i][IT_TYPE];
        if (type == ITEM_FREE)
            continue;
        int ix = trunc_to_int(itemf[i][IF_X]), iy = trunc_to_int(itemf[i][IF_Y]);
        item_map_dot(ix, iy);
        if (type == lit_bomb || i == held_item - 1 || !in_play_window(ix, iy))
            continue;
        BITMAP *b = shape_of(items[i][IT_SHAPE]);
        if (!b || !frame_buffer)
            continue;
        if (type == ITEM_ROCKET)
            draw_rotated(frame_buffer, b, ix - window_x, iy - window_y,
                         item_turn(items[i][ROCKET_DIRECTION]));
        else if (items[i][IT_VISIBLE] == 1)
            draw_sprite_at(frame_buffer, b, (long long)ix - window_x, (long long)iy - window_y,
                           DRAW_PLAIN);
    }
}

// Friction: a speed moves by d toward 0 but never stops there, so a small
// speed flips sign from one frame to the next.
static float toward_zero(float v, float d)
{
    if (v > 0.0f)
        return v - d;
    if (v < 0.0f)
        return v + d;
    return v;
}

// The end of a frame's fall or rest: what lies under the item at (ix, iy).
static void settle_item(float *f, int ix, int iy)
{
    if (f[IF_YINC] > 0.0f) {
        if (is_down_solid(ix, iy, 1) == 0) {
            f[IF_YINC] += 0.1f;
            if (f[IF_YINC] > 3.0f)
                f[IF_YINC] = 3.0f;
        } else {
            f[IF_XINC] = toward_zero(f[IF_XINC], 0.15f);
            f[IF_Y] = (float)(iy / CELL_SIZE * CELL_SIZE);
            f[IF_YINC] = 0.0f;
        }
    }
    if (f[IF_YINC] != 0.0f)
        return;
    int r = is_down_solid(ix, iy, 1);
    if (r == 0) {
        f[IF_YINC] = 0.1f;
    } else if (r == 1) {
        f[IF_XINC] = toward_zero(f[IF_XINC], 0.03f);
    } else if (r >= 32 && r - 32 < MAX_LIFTS && lifts[r - 32]) {
        const lift *l = lifts[r - 32];
        f[IF_X] += l->xinc;
        f[IF_Y] = l->y - 20.0f + l->yinc;   // where the lift's top will be next frame
        f[IF_XINC] = toward_zero(f[IF_XINC], 0.03f);
    }
}

static void move_item(int i)
{
    float *f = itemf[i];
    f[IF_X] += f[IF_XINC];
    f[IF_Y] += f[IF_YINC];
    int ix = trunc_to_int(f[IF_X]), iy = trunc_to_int(f[IF_Y]);
    f[IF_XINC] = toward_zero(f[IF_XINC], 0.01f);
    if ((f[IF_XINC] > 0.0f && is_right_solid(ix, iy) != 0) ||
        (f[IF_XINC] < 0.0f && is_left_solid(ix, iy) != 0))
        f[IF_XINC] = 0.0f;
    if (f[IF_YINC] < 0.0f) {
        if (is_up_solid(ix, iy, 0, 0) != 0)
            f[IF_YINC] = 0.0f;
        else
            f[IF_YINC] += 0.1f;
    }
    settle_item(f, ix, iy);
}

void move_items()
{
    for (int i = 0; i < MAX_ITEMS; i++) {
        int type = items[i][IT_TYPE];
        if (type == ITEM_FREE || type == flying_rocket || items[i][IT_MOTION] == MOTION_STATIONARY ||
            i == held_item - 1)
            continue;
        move_item(i);
    }
}

// Lets go of the carried item: it keeps its speed unless the player's own
// motion gives it one.
static void throw_item(int c)
{
    float *f = itemf[c];
    int ix = trunc_to_int(f[IF_X]), iy = trunc_to_int(f[IF_Y]);
    f[IF_XINC] = 0.0f;
    if (fall_phase != 0.0f)
        f[IF_YINC] = sinf(1.57f - fall_phase) * jump_speed;
    if (jump_phase != 0.0f)
        f[IF_YINC] = sinf(jump_phase) * jump_speed;
    if (control_up)
        f[IF_YINC] = -6.0f - sinf(jump_phase) * jump_speed / 4.0f;
    if ((player_xinc > 0.0f && is_right_solid(ix, iy) == 0) ||
        (player_xinc < 0.0f && is_left_solid(ix, iy) == 0))
        f[IF_XINC] = player_xinc;
}

static void hold_item(int c)
{
    float *f = itemf[c];
    f[IF_Y] = player_y - 2.0f;
    f[IF_X] = facing == 0 ? player_x - 15.0f : player_x + 15.0f;
    int ix = trunc_to_int(f[IF_X]), iy = trunc_to_int(f[IF_Y]);
    item_map_dot(ix, iy);
    if (items[c][IT_TYPE] == lit_bomb || items[c][IT_VISIBLE] != 1 || !frame_buffer)
        return;
    BITMAP *b = shape_of(items[c][IT_SHAPE]);
    if (b)
        draw_sprite_at(frame_buffer, b, (long long)ix - window_x, (long long)iy - window_y, DRAW_PLAIN);
}

void update_carried_item()
{
    if (held_item == 0)
        return;
    int c = held_item - 1;
    if (c < 0 || c >= MAX_ITEMS || items[c][IT_TYPE] == ITEM_FREE) {
        held_item = 0;      // its slot was freed: nothing is carried any more
        return;
    }
    int rocket = items[c][IT_TYPE] == flying_rocket;
    if (!rocket)
        hold_item(c);
    if (control_fire)
        return;
    held_item = 0;
    if (!rocket)
        throw_item(c);
}
