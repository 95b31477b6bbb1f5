// floodfill.cpp: fills a connected area of equal blocks with the Draw Item's block.
#include "editor/editor.h"

#include <cstring>

FloodSpan flood_spans[FLOOD_SPANS];
int flood_span_count = 0;
int flood_spans_full = 0;

// The cell-by-cell fill used once the span table is full: fixed tables, so
// a ragged area needs no allocation. Each cell is pushed at most once.
static unsigned char flood_seen[LEVEL_CELLS][LEVEL_CELLS];
static int flood_stack[LEVEL_CELLS * LEVEL_CELLS];     // x * LEVEL_CELLS + y

static int cell_in_level(int x, int y)
{
    return x >= 0 && x < LEVEL_CELLS && y >= 0 && y < LEVEL_CELLS;
}

static int clamp_column(int x)
{
    return x < 0 ? 0 : x >= LEVEL_CELLS ? LEVEL_CELLS - 1 : x;
}

static int *scan_flag(FloodSpan *s, int dir)
{
    return dir < 0 ? &s->above_done : &s->below_done;
}

// First and last column of the run of c through column i of row r.
static int run_start(int i, int r, int c)
{
    while (i > 0 && blocks[i - 1][r] == c)
        i--;
    return i;
}

static int run_end(int i, int r, int c)
{
    while (i < LEVEL_CELLS - 1 && blocks[i + 1][r] == c)
        i++;
    return i;
}

// A run counts as known only once its own scan in this direction has begun.
static int run_known(int r, int start, int dir)
{
    for (int k = 0; k <= flood_span_count && k < FLOOD_SPANS; k++) {
        FloodSpan *s = &flood_spans[k];
        if (s->row == r && s->x_start == start && *scan_flag(s, dir) == 1)
            return 1;
    }
    return 0;
}

// A full table marks the fill for the cell-by-cell finish instead of overflowing.
static void add_span(int r, int start, int end)
{
    if (flood_span_count + 1 >= FLOOD_SPANS) {
        flood_spans_full = 1;
        return;
    }
    flood_span_count++;
    FloodSpan *s = &flood_spans[flood_span_count];
    s->row = r;
    s->x_start = start;
    s->x_end = end;
    s->above_done = s->below_done = 0;
}

// Records the unknown runs of c in row r that touch columns lo..hi; 1 when any was added.
static int scan_row(int r, int lo, int hi, int c, int dir)
{
    int n = flood_span_count;
    for (int i = lo; i <= hi && !flood_spans_full; i++) {
        if (blocks[i][r] != c)
            continue;
        int start = run_start(i, r, c);
        int end = run_end(i, r, c);
        if (!run_known(r, start, dir))
            add_span(r, start, end);
        i = end;
    }
    return flood_span_count != n;
}

// Scans the row next to span k (dir -1 above, +1 below), then keeps chasing
// the newest run found until a pass finds nothing new or leaves the grid.
static void scan_from_span(int k, int c, int dir)
{
    if (k < 0 || k > flood_span_count || k >= FLOOD_SPANS)
        return;
    for (;;) {
        FloodSpan *s = &flood_spans[k];
        *scan_flag(s, dir) = 1;
        int r = s->row + dir;
        if (r < 0 || r >= LEVEL_CELLS)
            return;
        int lo = clamp_column(s->x_start - 1), hi = clamp_column(s->x_end + 1);
        if (!scan_row(r, lo, hi, c, dir) || flood_spans_full)
            return;
        k = flood_span_count;
    }
}

void flood_fill_scan_above(int k, int c)
{
    scan_from_span(k, c, -1);
}

void flood_fill_scan_below(int k, int c)
{
    scan_from_span(k, c, 1);
}

static void seed_span(int x, int y, int c)
{
    flood_spans[0].row = y;
    flood_spans[0].x_start = run_start(x, y, c);
    flood_spans[0].x_end = run_end(x, y, c);
}

// Repeats the row passes for spans not yet scanned until a cycle adds nothing.
static void scan_until_settled(int c)
{
    int n;
    do {
        n = flood_span_count;
        for (int k = 0; k <= flood_span_count && !flood_spans_full; k++)
            if (!flood_spans[k].above_done)
                flood_fill_scan_above(k, c);
        for (int k = 0; k <= flood_span_count && !flood_spans_full; k++)
            if (!flood_spans[k].below_done)
                flood_fill_scan_below(k, c);
    } while (flood_span_count != n && !flood_spans_full);
}

static void fill_spans(int b)
{
    for (int k = 0; k <= flood_span_count && k < FLOOD_SPANS; k++) {
        FloodSpan *s = &flood_spans[k];
        if (s->row < 0 || s->row >= LEVEL_CELLS)
            continue;
        for (int x = clamp_column(s->x_start); x <= s->x_end && x < LEVEL_CELLS; x++)
            blocks[x][s->row] = b;
    }
}

// The whole area of c reachable from (x, y) through edges and corners := b.
static void fill_cell_by_cell(int x, int y, int c, int b)
{
    memset(flood_seen, 0, sizeof flood_seen);
    int top = 0;
    flood_seen[x][y] = 1;
    flood_stack[top++] = x * LEVEL_CELLS + y;
    while (top > 0) {
        int cell = flood_stack[--top];
        int cx = cell / LEVEL_CELLS, cy = cell % LEVEL_CELLS;
        blocks[cx][cy] = b;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                int nx = cx + dx, ny = cy + dy;
                if (!cell_in_level(nx, ny) || flood_seen[nx][ny] || blocks[nx][ny] != c)
                    continue;
                flood_seen[nx][ny] = 1;
                if (top < LEVEL_CELLS * LEVEL_CELLS)
                    flood_stack[top++] = nx * LEVEL_CELLS + ny;
            }
    }
}

static void fill_area(int x, int y)
{
    int c = blocks[x][y];
    if (draw_item_type != 1 || draw_item == c)
        return;
    seed_span(x, y, c);
    flood_fill_scan_above(0, c);
    flood_fill_scan_below(0, c);
    scan_until_settled(c);
    if (flood_spans_full)
        fill_cell_by_cell(x, y, c, draw_item);
    else
        fill_spans(draw_item);
}

void flood_fill_blocks(int x, int y)
{
    memset(flood_spans, 0, sizeof flood_spans);
    flood_span_count = 0;
    flood_spans_full = 0;
    if (cell_in_level(x, y))
        fill_area(x, y);
    redraw_level();
}
