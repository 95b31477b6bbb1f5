// liftrun.cpp: the editor's lifts put on a chosen step and run as the game runs them.
#include "editor/editor.h"

int current_lift = -1;

// The highest Move step at or below k; step 0 when there is none below.
static int move_step_at_or_below(int n, int k)
{
    for (int s = k; s > 0; s--)
        if (lift_steps[n][s] && lift_steps[n][s]->type == STEP_MOVE)
            return s;
    return 0;
}

// The lift stands where its Move step b leaves it and waits with nothing to
// count, so the next frame takes up step b again (or step 1 from step 0).
void reset_lift_to_step(int n, int k)
{
    if (n < 0 || n >= MAX_LIFTS || !lifts[n] || !lift_steps[n][0])
        return;
    lift *l = lifts[n];
    int last = step_count(l->ns) - 1;
    if (k > last)
        k = last;
    if (k < 0)
        k = 0;
    int b = move_step_at_or_below(n, k);
    stand_lift_at(n, lift_steps[n][b]->x, lift_steps[n][b]->y);
    l->current_step = b > 0 ? b - 1 : 0;
}

void reset_all_lifts()
{
    int count = lift_count();
    for (int n = 0; n < count; n++)
        reset_lift_to_step(n, 0);
}

// The game's frame for every lift, with no rider and no player to wait for.
void run_lifts(int frames)
{
    int count = lift_count();
    for (int f = 0; f < frames; f++)
        for (int n = 0; n < count; n++) {
            lift *l = lifts[n];
            if (!l)
                continue;
            l->x += l->xinc;
            l->y += l->yinc;
            refresh_lift_box(l);
            run_lift_steps(n, 1);
        }
}
