// bouncers.cpp: the turns of the two flyers, the Bouncer and the Cannon, and the bounce they share.
#include "game/game.h"

#include <climits>

static const int CANNON_READY_SHAPE = 506, CANNON_RELOADING_SHAPE = 507;
static const double CANNON_READY_ABOVE = 0.7;   // 506 for the first 30 % of a reload
static const int CANNON_SHOT = 55;
static const double HIT_SPEED_UP = 1.2, HIT_GROWTH = 1.12;

static void count_bounce(int e)
{
    if (Ei[e][EI_BOUNCE_COUNT] < INT_MAX)
        Ei[e][EI_BOUNCE_COUNT]++;
}

// Reverses xinc and steps back; turn: the Bouncer turns its drawing too.
static void bounce_sideways(int e, int turn)
{
    count_bounce(e);
    Ef[e][EF_XINC] = -Ef[e][EF_XINC];
    Ef[e][EF_X] += Ef[e][EF_XINC];
    ex = trunc_to_int(Ef[e][EF_X]);
    if (turn)
        Ei[e][EI_ANGLE] = get_enemy_heading(e);
}

static void bounce_upright(int e, int turn)
{
    count_bounce(e);
    Ef[e][EF_YINC] = -Ef[e][EF_YINC];
    Ef[e][EF_Y] += Ef[e][EF_YINC];
    if (turn)
        Ei[e][EI_ANGLE] = get_enemy_heading(e);
}

// Straight flight, bouncing off blocks and lifts. Upward, lifts and Semi-Solid
// blocks let the flyer through.
static void bounce_move(int e, int turn)
{
    float *ef = Ef[e];
    if (ef[EF_XINC] > 0.0f) {
        ef[EF_X] += ef[EF_XINC];
        ex = trunc_to_int(ef[EF_X]);
        if (is_right_solid(ex, ey))
            bounce_sideways(e, turn);
    }
    if (ef[EF_XINC] < 0.0f) {
        ef[EF_X] += ef[EF_XINC];
        ex = trunc_to_int(ef[EF_X]);
        if (is_left_solid(ex, ey))
            bounce_sideways(e, turn);
    }
    if (ef[EF_YINC] > 0.0f) {
        ef[EF_Y] += ef[EF_YINC];
        ey = trunc_to_int(ef[EF_Y]);
        if (is_down_solid(ex, ey, 1))
            bounce_upright(e, turn);
    }
    if (ef[EF_YINC] < 0.0f) {
        ef[EF_Y] += ef[EF_YINC];
        ey = trunc_to_int(ef[EF_Y]);
        if (is_up_solid(ex, ey, 0, 0))
            bounce_upright(e, turn);
    }
}

static int reaim_due(int e)
{
    return Ei[e][EI_SEEK_COUNT] != 0 && Ei[e][EI_BOUNCE_COUNT] > Ei[e][EI_SEEK_COUNT];
}

void move_bouncer(int e)
{
    int *ei = Ei[e];
    if (ei[EI_HIT] != 0) {
        enemy_death_step(e);
        return;
    }
    enemy_contact_step(e);
    if (reaim_due(e)) {
        ei[EI_BOUNCE_COUNT] = 0;
        aim_enemy_at_player(e, ex, ey);
        ei[EI_ANGLE] = get_enemy_heading(e);
        ei[EI_ANS] = ei[EI_SEEK_SHAPE];
    }
    // The seek sequence shows from a re-aim until the next bounce.
    if (ei[EI_BOUNCE_COUNT] != 0)
        ei[EI_ANS] = ei[EI_MAIN_SHAPE];
    bounce_move(e, 1);
    int ans = ei[EI_ANS];
    if (ans >= 0 && ans < NUM_SEQUENCES) {
        int s = shape_number_of(FIRST_SEQUENCE_VALUE + ans);
        if (s >= 0)
            ei[EI_SHAPE] = s;
    }
}

// A hit the Cannon survives makes it faster, its shots faster and its
// picture larger. Returns 0 when the hit kills it. A count below 0 (only a
// damaged level file holds one) counts as none left.
static int cannon_absorbs_hit(int e)
{
    int *ei = Ei[e];
    float *ef = Ef[e];
    if (ei[EI_EXTRA_HITS_TO_KILL] <= 0)
        return 0;
    ei[EI_EXTRA_HITS_TO_KILL]--;
    ei[EI_HIT] = 0;
    ef[EF_XINC] = (float)(ef[EF_XINC] * HIT_SPEED_UP);
    ef[EF_YINC] = (float)(ef[EF_YINC] * HIT_SPEED_UP);
    ef[EF_SEEK_SPEED] = (float)(ef[EF_SEEK_SPEED] * HIT_SPEED_UP);
    ef[EF_BULLET_SPEED] = (float)(ef[EF_BULLET_SPEED] * HIT_SPEED_UP);
    ef[EF_SCALE] = (float)(ef[EF_SCALE] * HIT_GROWTH);
    return 1;
}

// Counts the reload down and fires at the player wherever the player is.
static void cannon_shooting(int e)
{
    int *ei = Ei[e];
    if (ei[EI_BULLET_RETRIGGER_TIME] == 0)
        return;
    if (ei[EI_BULLET_TIMER] > INT_MIN)
        ei[EI_BULLET_TIMER]--;
    if (ei[EI_BULLET_TIMER] < 0) {
        fire_aimed_bullet(e, ex, ey, CANNON_SHOT);
        ei[EI_BULLET_TIMER] = ei[EI_BULLET_RETRIGGER_TIME];
    }
}

static int cannon_shape(int e)
{
    int timer = Ei[e][EI_BULLET_TIMER], reload = Ei[e][EI_BULLET_RETRIGGER_TIME];
    // Without a reload time the division would give +inf, -inf or NaN.
    if (reload == 0)
        return timer > 0 ? CANNON_READY_SHAPE : CANNON_RELOADING_SHAPE;
    return (float)timer / (float)reload > CANNON_READY_ABOVE ? CANNON_READY_SHAPE : CANNON_RELOADING_SHAPE;
}

void move_cannon(int e)
{
    int *ei = Ei[e];
    if (ei[EI_HIT] != 0 && !cannon_absorbs_hit(e)) {
        enemy_death_step(e);
        return;
    }
    cannon_shooting(e);
    if (reaim_due(e)) {
        aim_enemy_at_player(e, ex, ey);
        ei[EI_BOUNCE_COUNT] = 0;
    }
    ei[EI_ANGLE] = get_angle_to_player(e, ex, ey);      // the barrel follows the player
    ei[EI_SHAPE] = cannon_shape(e);
    bounce_move(e, 0);
    enemy_contact_step(e);
}
