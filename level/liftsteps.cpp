// liftsteps.cpp: the lift step machine both programs run: the box, the count down and the next step.
#include "vx.h"

#include <climits>

int lift_count()
{
    return num_lifts < 0 ? 0 : num_lifts > MAX_LIFTS ? MAX_LIFTS : num_lifts;
}

int step_count(int ns)
{
    return ns < 0 ? 0 : ns > MAX_LIFT_STEPS ? MAX_LIFT_STEPS : ns;
}

void refresh_lift_box(lift *l)
{
    l->x1 = trunc_to_int(l->x);
    l->y1 = trunc_to_int(l->y);
    l->x2 = clamp_to_int((long long)l->x1 + (long long)CELL_SIZE * l->w - 1);
    l->y2 = clamp_to_int((long long)l->y1 + (long long)CELL_SIZE * l->h - 1);
}

// Past its last step, or at a step that is not there, a lift stays where it
// is for good: it keeps its last step, stops, and leaves the step machine.
static void hold_lift(lift *l)
{
    l->xinc = 0.0f;
    l->yinc = 0.0f;
    l->counter = 0;
    l->mode = 0;
}

static void stand_lift(lift *l, int mode, int counter)
{
    l->mode = mode;
    l->counter = counter;
    l->xinc = 0.0f;
    l->yinc = 0.0f;
}

void go_to_next_lift_step(int n)
{
    if (n < 0 || n >= MAX_LIFTS || !lifts[n])
        return;
    lift *l = lifts[n];
    long long next = (long long)l->current_step + 1;
    const lift_step *st = next >= 0 && next < l->ns && next < MAX_LIFT_STEPS
                        ? lift_steps[n][next] : NULL;
    if (!st) {
        hold_lift(l);
        return;
    }
    int s = l->current_step = (int)next;
    switch (st->type) {
    case STEP_MOVE: start_lift_move(n, s); break;
    case STEP_WAIT: stand_lift(l, lift_waiting, st->value); break;
    case STEP_WAIT_PROX: stand_lift(l, lift_awaiting_player, st->value); break;
    case STEP_LOOP:
        l->current_step = 0;
        start_lift_move(n, 0);
        break;
    default: break;
    }
}

void run_lift_steps(int n, int player_near)
{
    if (n < 0 || n >= MAX_LIFTS || !lifts[n])
        return;
    lift *l = lifts[n];
    switch (l->mode) {
    case lift_waiting:
    case lift_moving:
        if (l->counter > INT_MIN)       // a counter from a broken file must not wrap
            l->counter--;
        if (l->counter < 0)
            go_to_next_lift_step(n);
        break;
    case lift_awaiting_player:
        if (player_near)
            go_to_next_lift_step(n);
        break;
    default: break;
    }
}
