// lifts.cpp: lifts in play: moving, carrying, drawing and their paths.
#include "game/game.h"

// The centre of a step's lift box: steps hold the box's top-left corner.
static void lift_path_centre(const lift *l, const lift_step *st, int *x, int *y)
{
    *x = st->x + 10 * l->w;
    *y = st->y + 10 * l->h;
}

// One lift's route: a line through the centres of its move steps, a ringed dot
// at each, and a line back from the last to the first step's centre.
static void draw_lift_path(int n)
{
    const lift *l = lifts[n];
    if (!l || !lift_steps[n][0])
        return;
    int col = l->col, c = col + 128;
    int sx0, sy0;
    lift_path_centre(l, lift_steps[n][0], &sx0, &sy0);
    int px = sx0, py = sy0, moves = 0;
    for (int s = 0; s < l->ns && s < MAX_LIFT_STEPS; s++) {
        const lift_step *st = lift_steps[n][s];
        if (!st || st->type != STEP_MOVE)
            continue;
        int cx, cy;
        lift_path_centre(l, st, &cx, &cy);
        line(level_bitmap, px, py, cx, cy, c);
        for (int k = 3; k >= 0; k--)
            circlefill(level_bitmap, cx, cy, k, col + 32 + 48 * k);
        px = cx;
        py = cy;
        moves++;
    }
    if (moves > 0)
        line(level_bitmap, sx0, sy0, px, py, c);
}

void draw_lift_paths()
{
    if (!level_bitmap)
        return;
    for (int n = 0; n < level_header[HDR_LIFT_COUNT] && n < MAX_LIFTS; n++)
        draw_lift_path(n);
}
