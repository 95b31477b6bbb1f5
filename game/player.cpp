// player.cpp: the player: running, jumping, falling, riding lifts, and its figure.
#include "game/game.h"

#include <cmath>

float player_x, player_y;
int player_x_int, player_y_int;
float right_speed, left_speed, player_xinc;
float jump_phase, fall_phase;
float jump_decrement = 0.05f, jump_speed = 5.0f;
int spring_jump;
int facing;
int standing_on;
int held_item;
int fire_held;
float run_start_speed = 1.15f, run_top_speed = 3.0f, run_accel = 0.06f, run_decel = 0.3f;
float fall_decrement = 0.1f;

enum {
    PLAYER_MAX_X = LEVEL_PIXELS - CELL_SIZE,       // 1980: the right edge of running
    FIRST_LIFT_RESULT = 32,                         // probes answer a lift as 32 + n
    WALK_SEQUENCE = 9, LOOK_UP_SEQUENCE = 10, LOOK_DOWN_SEQUENCE = 11,
    EVENT_JUMP = 15,
    MAP_MARK_COLOR = 74, MAP_CENTRE_COLOR = 10
};

static const float ARC_START = 1.57f;       // both arcs start at this phase
static const float ARC_END = 0.1f;          // a rising phase below this ends the jump
static const float CRUSH_DROP = 5.0f;       // how far a lift knocks the player off

// The item the player holds, or -1.
static int held_index()
{
    return held_item >= 1 && held_item <= MAX_ITEMS ? held_item - 1 : -1;
}

static int riding_rocket()
{
    int i = held_index();
    return i >= 0 && items[i][IT_TYPE] == flying_rocket;
}

// The lift a probe answered, or NULL when the answer is not a lift.
static lift *probed_lift(int r)
{
    int n = r - FIRST_LIFT_RESULT;
    return n >= 0 && n < MAX_LIFTS ? lifts[n] : NULL;
}

// One direction of the run: held, it starts at the start speed and gains
// up to the top speed; let go, it loses speed down to nothing.
static void run_one_way(int held, float *speed)
{
    if (held) {
        if (*speed < run_start_speed)
            *speed = run_start_speed;
        else
            *speed += run_accel;
        if (*speed > run_top_speed)
            *speed = run_top_speed;
    } else {
        *speed -= run_decel;
        if (*speed < 0.0f)
            *speed = 0.0f;
    }
}

static void run()
{
    if (control_left)
        facing = 0;
    run_one_way(control_left, &left_speed);
    if (control_right)
        facing = 1;
    run_one_way(control_right, &right_speed);
}

// A lift beside the player cancels the run toward it and adds its own step.
static void push_by_lifts()
{
    lift *l = probed_lift(is_left_solid(player_x_int, player_y_int));
    if (l) {
        player_xinc += l->xinc + left_speed;
        left_speed = 0.0f;
    }
    l = probed_lift(is_right_solid(player_x_int, player_y_int));
    if (l) {
        player_xinc += l->xinc - right_speed;
        right_speed = 0.0f;
    }
}

// player_x_int already holds one step, so the wall test looks two steps ahead.
static void move_sideways()
{
    int ahead = player_x_int + trunc_to_int(player_xinc);
    if (player_xinc > 0.0f && is_right_solid(ahead, player_y_int) == 0) {
        player_x += player_xinc;
        if (player_x > PLAYER_MAX_X)
            player_x = PLAYER_MAX_X;
        player_x_int = trunc_to_int(player_x);
    } else if (player_xinc < 0.0f && is_left_solid(ahead, player_y_int) == 0) {
        player_x += player_xinc;
        if (player_x < 0.0f)
            player_x = 0.0f;
        player_x_int = trunc_to_int(player_x);
    }
}

static void start_fall()
{
    jump_phase = 0.0f;
    fall_phase = ARC_START;
}

// The rising arc: fast at first, slowing to the top; letting go of jump cuts it short.
static void rise()
{
    jump_phase -= jump_decrement;
    if (jump_phase < ARC_END) {
        start_fall();
        return;
    }
    if (!control_jump)
        jump_phase -= 4.0f * jump_decrement;
    if (is_up_solid(player_x_int, player_y_int, 1, 0) != 0) {
        start_fall();
        return;
    }
    player_y -= sinf(jump_phase) * jump_speed;
}

// The falling arc, to a top speed; a block stops it on the grid, a lift
// catches the player and places it on its top in the next frame.
static void fall()
{
    fall_phase -= fall_decrement;
    if (fall_phase < ARC_END)
        fall_phase = ARC_END;
    player_y += sinf(ARC_START - fall_phase) * jump_speed;
    player_y_int = trunc_to_int(player_y);
    int r = is_down_solid(player_x_int, player_y_int, 1);
    if (r == 1) {
        fall_phase = 0.0f;
        player_y -= fmodf(player_y, (float)CELL_SIZE);
    } else if (probed_lift(r)) {
        fall_phase = 0.0f;
        standing_on = r;
    }
}

// A ridden lift knocks the player off when its next step would press the
// player into a ceiling (moving up) or carry it through a floor (moving down).
static void ride_lift(int r)
{
    standing_on = r;
    const lift *l = probed_lift(r);
    if (l->yinc < 0.0f) {
        player_y_int = trunc_to_int(player_y + l->yinc);
        if (is_up_solid(player_x_int, player_y_int, 1, 0) != 0) {
            standing_on = 0;
            fall_phase = ARC_START;
            player_y += CRUSH_DROP;
        }
    } else if (l->yinc > 0.0f) {
        player_y_int = trunc_to_int(player_y + l->yinc);
        if (is_down_solid(player_x_int, player_y_int, 0) != 0) {
            standing_on = 0;
            fall_phase = ARC_START;
            player_y -= CRUSH_DROP;
        }
    }
}

// On a block standing_on stays as it was, so a player who walked off a lift
// onto a block is still carried by it until the next jump or fall.
static void stand()
{
    int r = is_down_solid(player_x_int, player_y_int, 1);
    if (probed_lift(r)) {
        ride_lift(r);
    } else if (r == 0) {
        standing_on = 0;
        fall_phase = ARC_START;
    }
    // Also after a knock-off: a jump started in that frame wins over the fall.
    if (r != 0 && control_jump) {
        standing_on = 0;
        jump_phase = ARC_START;
        raise_event(EVENT_JUMP);
    }
}

void move_player()
{
    if (riding_rocket())
        return;         // the rocket moves its rider
    run();
    player_xinc = right_speed - left_speed;
    player_x_int = trunc_to_int(player_x + player_xinc);
    player_y_int = trunc_to_int(player_y);
    push_by_lifts();
    move_sideways();
    if (jump_phase != 0.0f)
        rise();
    else if (fall_phase != 0.0f)
        fall();
    else
        stand();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

static int player_sequence()
{
    if (control_down)
        return LOOK_DOWN_SEQUENCE;
    if (control_up)
        return LOOK_UP_SEQUENCE;
    return WALK_SEQUENCE;
}

// The walk frame follows the x position; in the air, riding a lift
// without running, or on a rocket the figure shows frame 0.
static int player_frame(int seq)
{
    if (jump_phase != 0.0f || fall_phase != 0.0f || riding_rocket())
        return 0;
    if (standing_on != 0 && right_speed < 0.5f && left_speed < 0.5f)
        return 0;
    int last = animation_table[last_frame][seq];
    if (last <= 0)
        return 0;       // a still sequence has only frame 0
    int f = (player_x_int / 4) % last;
    return f < 0 ? 0 : f;
}

// A plus and a cross around the player's cell, alternating every 10 frames.
static void mark_player_on_map()
{
    static const int plus[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
    static const int cross[4][2] = { { 1, 1 }, { -1, -1 }, { 1, -1 }, { -1, 1 } };
    int c = (player_x_int + CELL_SIZE / 2) / CELL_SIZE;
    int r = player_y_int / CELL_SIZE;
    int phase = frame_counter % 20;
    if (phase < 0)
        phase += 20;
    const int (*mark)[2] = phase < 10 ? plus : cross;
    for (int k = 0; k < 4; k++)
        putpixel(map_overlay, c + mark[k][0], r + mark[k][1], MAP_MARK_COLOR);
    putpixel(map_overlay, c, r, MAP_CENTRE_COLOR);
}

void draw_player()
{
    player_x_int = trunc_to_int(player_x);
    player_y_int = trunc_to_int(player_y);
    int seq = player_sequence();
    BITMAP *b = block_shape(sequence_frame_shape(seq, player_frame(seq)));
    if (b && frame_buffer) {
        long long x = (long long)player_x_int - window_x, y = (long long)player_y_int - window_y;
        draw_sprite_at(frame_buffer, b, x, y, facing == 1 ? DRAW_PLAIN : DRAW_H_FLIP);
    }
    if (map_on && map_overlay)
        mark_player_on_map();
}
