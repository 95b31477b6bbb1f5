// walkers.cpp: the turns of the two walkers, the ZodoRazur and the Block Walker.
#include "game/game.h"

#include <climits>
#include <cmath>

// A jump or a fall starts its phase at this single-precision value; the steps,
// the end test and the 1.6 inside the fall's sine are double precision.
static const float PHASE_START = 1.6f;
static const float FALL_FLOOR = 0.1f;           // a fall never slows below this phase
static const int WALKER_BLOCK_MAP_COLOR = 8;
static const int KILLED_EVENT = 13;
static const int GUN_READY = 2, GUN_RELOADING = 3;     // the ZodoRazur's ans

// a + b kept inside the int range: the look-ahead words come from level files.
static int offset(int a, long long b)
{
    return clamp_to_int((long long)a + b);
}

static int count_down(int v)
{
    return v > INT_MIN ? v - 1 : v;
}

static int standing_still(int e)
{
    return Ef[e][EF_JUMP_PHASE] == 0.0f && Ef[e][EF_FALL_PHASE] == 0.0f;
}

// Fires a level shot when the player is at its height and ahead of it within reach.
static void zodorazur_shooting(int e)
{
    int *ei = Ei[e];
    if (ei[EI_BULLET_RETRIGGER_TIME] == 0)
        return;
    ei[EI_BULLET_TIMER] = count_down(ei[EI_BULLET_TIMER]);
    if (ei[EI_BULLET_TIMER] > 0) {
        ei[EI_ANS] = GUN_RELOADING;
        return;
    }
    ei[EI_ANS] = GUN_READY;
    int px = player_x_int, py = player_y_int;
    float y = Ef[e][EF_Y];
    if (!((float)(py - 5) < y && y < (float)(py + 5)))
        return;
    long long reach = ei[EI_BULLET_PROXIMITY];
    int ahead;
    if (ei[EI_DRAW_MODE] != 0)
        ahead = px - reach < ex && ex < px;
    else
        ahead = px < ex && ex < px + reach;
    if (!ahead)
        return;
    fire_horizontal_bullet(e, ex, ey);
    ei[EI_BULLET_TIMER] = ei[EI_BULLET_RETRIGGER_TIME];
}

// Follow mode: the walker turns toward the player's column.
static void follow_player(int e)
{
    if (Ei[e][EI_BOUNCE_MODE] != 0)
        return;
    float &xinc = Ef[e][EF_XINC];
    if (ex < player_x_int && xinc < 0.0f)
        xinc = -xinc;
    if (ex > player_x_int && xinc > 0.0f)
        xinc = -xinc;
}

// One step along xinc, dir 1 right or -1 left, with the look-ahead jumps and
// the wall that undoes the step.
static void walk_step(int e, int dir)
{
    int *ei = Ei[e];
    float *ef = Ef[e];
    int (*side_solid)(int, int) = dir > 0 ? is_right_solid : is_left_solid;
    ei[EI_DRAW_MODE] = dir > 0 ? 1 : 0;
    ef[EF_X] += ef[EF_XINC];
    ex = trunc_to_int(ef[EF_X]);
    long long wall = ei[EI_JUMP_BEFORE_WALL], hole = ei[EI_JUMP_BEFORE_HOLE];
    if (wall != 0 && standing_still(e) && side_solid(offset(ex, dir * wall), ey))
        ef[EF_JUMP_PHASE] = PHASE_START;
    // The hole probe looks at the row below, a little ahead of the walker.
    if (hole != 0 && standing_still(e)
        && !side_solid(offset(ex, dir * (hole - 18)), offset(ey, 20)))
        ef[EF_JUMP_PHASE] = PHASE_START;
    if (side_solid(ex, ey)) {
        ef[EF_X] -= ef[EF_XINC];
        if (ei[EI_BOUNCE_MODE] != 0)
            ef[EF_XINC] = -ef[EF_XINC];
        ex = trunc_to_int(ef[EF_X]);
    }
}

static void end_jump(int e)
{
    Ef[e][EF_JUMP_PHASE] = 0.0f;
    Ef[e][EF_FALL_PHASE] = PHASE_START;
}

static void rise(int e)
{
    float *ef = Ef[e];
    ef[EF_JUMP_PHASE] = (float)(ef[EF_JUMP_PHASE] - 0.05);
    if (ef[EF_JUMP_PHASE] < 0.1) {
        end_jump(e);
        return;
    }
    ef[EF_Y] = (float)(ef[EF_Y] - ef[EF_YINC] * sin(ef[EF_JUMP_PHASE]));
    ey = trunc_to_int(ef[EF_Y]);
    if (is_up_solid(ex, ey, 1, 0))
        end_jump(e);
}

static void sink(int e)
{
    float *ef = Ef[e];
    ef[EF_FALL_PHASE] = (float)(ef[EF_FALL_PHASE] - 0.1);
    if (ef[EF_FALL_PHASE] < 0.1)
        ef[EF_FALL_PHASE] = FALL_FLOOR;
    ef[EF_Y] = (float)(ef[EF_Y] + ef[EF_YINC] * sin(1.6 - ef[EF_FALL_PHASE]));
    if (ef[EF_Y] > (float)LEVEL_PIXELS)
        ef[EF_Y] = (float)LEVEL_PIXELS;
    ey = trunc_to_int(ef[EF_Y]);
    if (is_down_solid(ex, ey, 1)) {
        ef[EF_FALL_PHASE] = 0.0f;
        ef[EF_Y] = (float)(ef[EF_Y] - fmod(ef[EF_Y], 20.0));      // onto the block grid
        ey = trunc_to_int(ef[EF_Y]);
    }
}

// Standing: a missing floor starts a fall; the timer and the player above start a jump.
static void stand(int e)
{
    int *ei = Ei[e];
    float *ef = Ef[e];
    if (!is_down_solid(ex, ey, 1))
        ef[EF_FALL_PHASE] = PHASE_START;
    int wait = ei[EI_JUMP_WAIT_COUNT];
    if (wait > 0 && frame_counter % wait == 1)
        ef[EF_JUMP_PHASE] = PHASE_START;
    long long width = ei[EI_JUMP_UNDER_WIDTH], px = player_x_int;
    if (width > 0 && px - width < ex && ex < px + width && ey > player_y_int)
        ef[EF_JUMP_PHASE] = PHASE_START;
}

// Following, walking and the vertical motion both walkers share.
static void walk(int e)
{
    follow_player(e);
    if (Ef[e][EF_XINC] > 0.0f)
        walk_step(e, 1);
    if (Ef[e][EF_XINC] < 0.0f)
        walk_step(e, -1);
    if (Ef[e][EF_JUMP_PHASE] != 0.0f) {
        rise(e);
        return;
    }
    if (Ef[e][EF_FALL_PHASE] != 0.0f)
        sink(e);
    if (Ef[e][EF_FALL_PHASE] == 0.0f)
        stand(e);
}

static int frame_in_range(long long k)
{
    return k < 0 ? 0 : k > MAX_FRAMES - 1 ? MAX_FRAMES - 1 : (int)k;
}

// The frame that ans_type 2, 3 or 4 picks from the position; -1 keeps the shape.
// A still sequence (or a broken one with no positive last frame) shows frame 0.
static int position_frame(int e, int ans, int by_facing)
{
    int *ei = Ei[e];
    int type = ei[EI_ANS_TYPE], mode = ei[EI_DRAW_MODE];
    if (type == 2 && by_facing && mode != 0 && mode != 1)
        return -1;
    int n = animation_table[last_frame][ans];
    if (n <= 0)
        return 0;
    int kx = (ex / 3) % n, ky = (ey / 3) % n;
    long long k;
    if (type == 2)
        k = by_facing && mode == 0 ? (long long)n - kx : kx;
    else if (type == 3)
        k = ky;
    else {
        k = (long long)ky + kx;
        if (k > n)
            k -= n;
    }
    return frame_in_range(k);
}

// The shape from ans by ans_type; by_facing: ans_type 2 runs backwards facing left.
static void choose_walker_shape(int e, int by_facing)
{
    int *ei = Ei[e];
    int ans = ei[EI_ANS], type = ei[EI_ANS_TYPE];
    if (type == 0) {
        ei[EI_SHAPE] = ans;
        return;
    }
    if (type < 1 || type > 4 || ans < 0 || ans >= NUM_SEQUENCES)
        return;
    int s;
    if (type == 1) {
        s = shape_number_of(FIRST_SEQUENCE_VALUE + ans);
    } else {
        int k = position_frame(e, ans, by_facing);
        if (k < 0)
            return;
        s = sequence_frame_shape(ans, k);
    }
    if (s >= 0)
        ei[EI_SHAPE] = s;
}

static void move_zodorazur(int e)
{
    if (Ei[e][EI_HIT] != 0) {
        enemy_death_step(e);
        return;
    }
    enemy_contact_step(e);
    zodorazur_shooting(e);
    walk(e);
    choose_walker_shape(e, 1);
}

// Hit: the walker becomes block 168 in its cell and is gone, without a bonus.
// Outside the grid there is no cell to become; it is gone all the same.
static void end_block_walker(int e)
{
    int cx = ex / CELL_SIZE, cy = ey / CELL_SIZE;
    if (cx >= 0 && cx < LEVEL_CELLS && cy >= 0 && cy < LEVEL_CELLS)
        paint_cell(cx, cy, WALKER_BLOCK, WALKER_BLOCK_MAP_COLOR);
    enemy_hit_type = ENEMY_BLOCK_WALKER;
    raise_event(KILLED_EVENT);
    Ei[e][EI_TYPE] = ENEMY_FREE;
}

static void move_block_walker(int e)
{
    enemy_contact_step(e);
    if (Ei[e][EI_HIT] != 0) {
        // The freed slot has nothing left to do this turn.
        end_block_walker(e);
        return;
    }
    walk(e);
    choose_walker_shape(e, 0);
}

void move_walker(int e)
{
    if (Ei[e][EI_TYPE] == ENEMY_BLOCK_WALKER)
        move_block_walker(e);
    else
        move_zodorazur(e);
}
