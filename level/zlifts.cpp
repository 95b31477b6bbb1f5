// zlifts.cpp: lift and lift-step records, putting a lift on its first step, starting a move.
#include "vx.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

static int valid_lift(int n)
{
    return n >= 0 && n < MAX_LIFTS;
}

static int valid_step(int n, int s)
{
    return valid_lift(n) && s >= 0 && s < MAX_LIFT_STEPS;
}

// The allocation both programs share; each program's construct_lift calls it.
// An entry that still holds a record gives it up first, so nothing leaks.
int allocate_lift(int n, const char *name, int w, int h, int col, int ns)
{
    if (!valid_lift(n))
        return 0;
    destroy_lift(n);
    if (!name)
        name = "";
    size_t len = strlen(name);
    lift *l = (lift *)calloc(1, sizeof(lift));
    char *copy = (char *)malloc(len + 1);
    if (!l || !copy) {
        free(l);
        free(copy);
        return 0;
    }
    memcpy(copy, name, len + 1);
    l->name = copy;
    l->w = w;
    l->h = h;
    l->col = col;
    l->ns = ns;
    lifts[n] = l;
    return 1;
}

void destroy_lift(int n)
{
    if (!valid_lift(n) || !lifts[n])
        return;
    free(lifts[n]->name);
    free(lifts[n]);
    lifts[n] = NULL;
}

int construct_lift_step(int n, int s, int x, int y, int value, int type)
{
    if (!valid_step(n, s))
        return 0;
    destroy_lift_step(n, s);
    lift_step *st = (lift_step *)malloc(sizeof(lift_step));
    if (!st)
        return 0;
    st->type = type;
    st->value = value;
    st->x = x;
    st->y = y;
    lift_steps[n][s] = st;
    return 1;
}

void destroy_lift_step(int n, int s)
{
    if (!valid_step(n, s) || !lift_steps[n][s])
        return;
    free(lift_steps[n][s]);
    lift_steps[n][s] = NULL;
}

// Frees every record that is there, whatever the counts say.
void destroy_all_lifts()
{
    for (int n = 0; n < MAX_LIFTS; n++) {
        for (int s = 0; s < MAX_LIFT_STEPS; s++)
            destroy_lift_step(n, s);
        destroy_lift(n);
    }
}

// The lift stands still with its corner at (x1, y1), waiting with nothing to
// count, on step 0; the next frame takes up the step after its current one.
void stand_lift_at(int n, int x1, int y1)
{
    if (!valid_lift(n) || !lifts[n])
        return;
    lift *l = lifts[n];
    l->x1 = x1;
    l->y1 = y1;
    l->x2 = clamp_to_int((long long)l->x1 + (long long)l->w * CELL_SIZE - 1);
    l->y2 = clamp_to_int((long long)l->y1 + (long long)l->h * CELL_SIZE - 1);
    l->x = (float)l->x1;
    l->y = (float)l->y1;
    l->xinc = 0.0f;
    l->yinc = 0.0f;
    l->current_step = 0;
    l->counter = 0;
    l->mode = lift_waiting;
}

// At step 0's position; a lift without step 0 stays where its box is.
void reset_lift(int n)
{
    if (!valid_lift(n) || !lifts[n])
        return;
    const lift_step *st = lift_steps[n][0];
    stand_lift_at(n, st ? st->x : lifts[n]->x1, st ? st->y : lifts[n]->y1);
}

// Sets the lift moving from its box corner toward the step's position; the
// counter is the number of frames the move takes. A step without a speed, or
// one that is not there, leaves the lift standing with nothing to count.
void start_lift_move(int n, int s)
{
    if (!valid_lift(n) || !lifts[n])
        return;
    lift *l = lifts[n];
    l->mode = lift_moving;
    lift_step *st = valid_step(n, s) ? lift_steps[n][s] : NULL;
    if (!st || st->value <= 0) {
        l->xinc = 0.0f;
        l->yinc = 0.0f;
        l->counter = 0;
        return;
    }

    float v = (float)st->value / 10.0f;
    float dx = fabsf((float)l->x1 - (float)st->x);
    float dy = fabsf((float)l->y1 - (float)st->y);
    if (dx == 0.0f)
        dx = 0.000001f;
    if (dy == 0.0f)
        dy = 0.000001f;
    float a = atanf(dy / dx);
    float cx = cosf(a) * v;
    float cy = sinf(a) * v;

    if (dx > dy)
        l->counter = trunc_to_int(fabsf(dx / cx));
    else
        l->counter = trunc_to_int(fabsf(dy / cy));

    if (l->x1 < st->x)
        l->xinc = cx;
    else if (l->x1 == st->x)
        l->xinc = 0.0f;
    else
        l->xinc = -cx;

    if (l->y1 < st->y)
        l->yinc = cy;
    else if (l->y1 == st->y)
        l->yinc = 0.0f;
    else
        l->yinc = -cy;
}

// Only a key pressed once the wait began answers it, and the wait ends only
// once that key is up: the screen behind would otherwise take it as its own.
void wait_for_keypress()
{
    wait_keys_up_and_clear();
    for (poll_input(); !keypressed(); poll_input())
        poll_pause();
    wait_keys_up_and_clear();
}
