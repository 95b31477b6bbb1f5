// probes.cpp: the collision probes: is there something solid beside a 20 x 20 body?
#include "game/game.h"

enum { CELL_LAST = LEVEL_CELLS - 1 };

// Every probe reads cells through here. A cell outside the grid counts as
// solid, so nothing leaves the level and nothing reads outside blocks.
static int probe_cell(int column, int row, int first_solid)
{
    if (column < 0 || column > CELL_LAST || row < 0 || row > CELL_LAST)
        return 1;
    int v = blocks[column][row];
    return v >= first_solid && v <= NUM_SHAPES - 1;
}

// Tests the one or two cells along a side: c is the coordinate along it.
// Division and remainder truncate toward zero, so -19..-1 fall in cell 0.
static int probe_line(int fixed, int c, int along_columns, int first_solid)
{
    int k = c / CELL_SIZE;
    int m = c - CELL_SIZE * k;
    int first = m > 16 ? k + 1 : k;
    int last = m <= 2 ? k : k + 1;
    for (int cell = first; cell <= last; cell++) {
        int solid = along_columns ? probe_cell(cell, fixed, first_solid)
                                  : probe_cell(fixed, cell, first_solid);
        if (solid)
            return 1;
    }
    return 0;
}

static int live_lift_count()
{
    int n = level_header[HDR_LIFT_COUNT];
    return n < 0 ? 0 : n > MAX_LIFTS ? MAX_LIFTS : n;
}

// lo < v < hi, wide: a lift's far edges may lie at the int limits.
static int between(long long lo, long long v, long long hi)
{
    return lo < v && v < hi;
}

int is_right_solid(int x, int y)
{
    for (int n = 0; n < live_lift_count(); n++) {
        const lift *l = lifts[n];
        if (l && between(l->x1 - 18LL, x, l->x1 - 8LL) && between(l->y1 - 18LL, y, l->y2 - 2LL))
            return 32 + n;
    }
    return probe_line(x / CELL_SIZE + 1, y, 0, FIRST_SEMI_SOLID);
}

int is_left_solid(int x, int y)
{
    for (int n = 0; n < live_lift_count(); n++) {
        const lift *l = lifts[n];
        if (l && between(l->x2 - 8LL, x, l->x2 + 2LL) && between(l->y1 - 18LL, y, l->y2 - 2LL))
            return 32 + n;
    }
    return probe_line(x / CELL_SIZE, y, 0, FIRST_SEMI_SOLID);
}

int is_down_solid(int x, int y, int with_lifts)
{
    if (with_lifts)
        for (int n = 0; n < live_lift_count(); n++) {
            const lift *l = lifts[n];
            if (l && between(l->x1 - 18LL, x, l->x2 - 2LL) && between(l->y1 - 25LL, y, l->y1 - 10LL))
                return 32 + n;
        }
    return probe_line(y / CELL_SIZE + 1, x, 1, FIRST_SEMI_SOLID);
}

int is_up_solid(int x, int y, int with_lifts, int all_solid)
{
    int first_solid = all_solid ? FIRST_SEMI_SOLID : FIRST_BOMBABLE;
    // In 64 bits: a body at the bottom of the int range must not wrap around.
    int row = (int)(((long long)y - 2) / CELL_SIZE);
    if (probe_line(row, x, 1, first_solid))
        return 1;
    if (with_lifts)
        for (int n = 0; n < live_lift_count(); n++) {
            const lift *l = lifts[n];
            if (l && between(l->x1 - 18LL, x, l->x2 - 2LL) && between(l->y2 - 10LL, y, l->y2 + 2LL))
                return 2;
        }
    return 0;
}
