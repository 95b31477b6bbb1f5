// flapper.cpp: the Flapper's turn: flying to and fro at the player's height, shooting ahead.
#include "game/game.h"

enum { FLAPPER_RELOADING = 60, FLAPPER_READY = 61, FLAPPER_SHOT = 62 };

// Climbs or sinks toward the player's height; a step into a block is taken
// back, though `ey` keeps the value it was tested with.
static void follow_height(int e)
{
    float *ef = Ef[e];
    if (ey < player_y_int) {
        ef[EF_Y] += ef[EF_YINC];
        ey = trunc_to_int(ef[EF_Y]);
        if (is_down_solid(ex, ey, 1))
            ef[EF_Y] -= ef[EF_YINC];
    }
    if (ey > player_y_int) {
        ef[EF_Y] -= ef[EF_YINC];
        ey = trunc_to_int(ef[EF_Y]);
        if (is_up_solid(ex, ey, 1, 1))
            ef[EF_Y] += ef[EF_YINC];
    }
}

// The shooting box lies ahead of it (direction 1 right, -1 left), open at
// every edge.
static int player_in_box(int e, int direction)
{
    const int *ei = Ei[e];
    long long px = player_x_int, py = player_y_int;
    if (!((long long)ey - ei[EI_TRIGGER_BOX_DEPTH] < py && py < (long long)ey + ei[EI_TRIGGER_BOX_HEIGHT]))
        return 0;
    if (direction > 0)
        return ex < px && px < (long long)ex + ei[EI_TRIGGER_BOX_WIDTH];
    return (long long)ex - ei[EI_TRIGGER_BOX_WIDTH] < px && px < ex;
}

// The gun counts down only while flying; it fires from where the turn began.
static void flap_and_shoot(int e, int direction)
{
    int *ei = Ei[e];
    float *ef = Ef[e];
    ei[EI_DRAW_MODE] = direction > 0 ? 1 : 0;
    ei[EI_BULLET_TIMER] = clamp_to_int((long long)ei[EI_BULLET_TIMER] - 1);
    if (ei[EI_BULLET_TIMER] < 0 && player_in_box(e, direction)) {
        fire_aimed_bullet(e, ex, ey, FLAPPER_SHOT);
        ei[EI_BULLET_TIMER] = ei[EI_BULLET_RETRIGGER_TIME];
    }
    ef[EF_X] += ef[EF_XINC];
    ex = trunc_to_int(ef[EF_X]);
    int wall = direction > 0 ? is_right_solid(ex, ey) : is_left_solid(ex, ey);
    if (wall) {
        // back out and turn; the new direction moves next turn
        ef[EF_X] -= ef[EF_XINC];
        ef[EF_XINC] = -ef[EF_XINC];
        ex = trunc_to_int(ef[EF_X]);
    }
}

// The wings beat one frame per 5 pixels; a still sequence shows frame 0.
static void show_flapper(int e)
{
    int *ei = Ei[e];
    int seq = ei[EI_BULLET_TIMER] < 0 ? FLAPPER_READY : FLAPPER_RELOADING;
    ei[EI_ANS] = seq;
    long long n = animation_table[last_frame][seq];
    long long frame = n >= 1 ? (ex / 5) % n : 0;
    show_sequence_frame(e, seq, clamp_to_int(frame));
}

void move_flapper(int e)
{
    if (Ei[e][EI_HIT]) {
        enemy_death_step(e);
        return;
    }
    enemy_contact_step(e);
    follow_height(e);
    if (Ef[e][EF_XINC] > 0.0f)
        flap_and_shoot(e, 1);
    else if (Ef[e][EF_XINC] < 0.0f)
        flap_and_shoot(e, -1);
    show_flapper(e);
}
