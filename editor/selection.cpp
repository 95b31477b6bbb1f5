// selection.cpp: clearing the Zoom Full Screen's selection, pasting a copy of it or of a loaded selection file, and that file's preview.
#include "editor/editor.h"

#include <cstring>

// A paste may put at most this many lifts in the table before its copy.
enum { PASTE_LIFT_LIMIT = 18 };

PixelBox selection_pixels()
{
    order_selection_rect();
    PixelBox b = { (long long)selection_rect[0] * CELL_SIZE, (long long)selection_rect[1] * CELL_SIZE,
                   (long long)selection_rect[2] * CELL_SIZE, (long long)selection_rect[3] * CELL_SIZE };
    return b;
}

// Objects stand at whole blocks; clear, enemies and lifts leave out the
// selection's first column and row, an item paste takes them.
int open_inside(const PixelBox &b, double x, double y)
{
    return x > b.x1 && x < b.x2 && y > b.y1 && y < b.y2;
}

int half_open_inside(const PixelBox &b, long long x, long long y)
{
    return x >= b.x1 && x < b.x2 && y >= b.y1 && y < b.y2;
}

int on_level_pixels(long long v)
{
    return v >= 0 && v <= LEVEL_PIXELS;
}

int on_grid_cells(long long v)
{
    return v >= 0 && v < LEVEL_CELLS;
}

int lift_inside(const PixelBox &b, int k)
{
    return k >= 0 && k < MAX_LIFTS && lifts[k] && open_inside(b, lifts[k]->x1, lifts[k]->y1);
}

static long long lower_bound_of(long long a, long long b)
{
    return a > b ? a : b;
}

static long long upper_bound_of(long long a, long long b)
{
    return a < b ? a : b;
}

// ---------------------------------------------------------------------------
// Clearing
// ---------------------------------------------------------------------------

static void clear_selection_blocks()
{
    const int *r = selection_rect;
    long long x1 = lower_bound_of(r[0], 0), x2 = upper_bound_of(r[2], LEVEL_CELLS);
    long long y1 = lower_bound_of(r[1], 0), y2 = upper_bound_of(r[3], LEVEL_CELLS);
    for (long long x = x1; x < x2; x++)
        for (long long y = y1; y < y2; y++)
            blocks[x][y] = 0;
}

// erase_lift closes the gap, so the slot just erased is tested again.
static void clear_selection_lifts(const PixelBox &b)
{
    int k = 0;
    while (k < lift_count()) {
        if (lift_inside(b, k))
            erase_lift(k);
        else
            k++;
    }
}

static void clear_selection_enemies(const PixelBox &b)
{
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] != ENEMY_FREE && open_inside(b, Ef[e][EF_X], Ef[e][EF_Y])) {
            memset(Ei[e], 0, sizeof Ei[e]);
            memset(Ef[e], 0, sizeof Ef[e]);
        }
    sort_enemies();
}

static void clear_selection_items(const PixelBox &b)
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != ITEM_FREE && open_inside(b, items[i][IT_X], items[i][IT_Y]))
            erase_item(i);
    sort_items();
}

void clear_selection()
{
    PixelBox b = selection_pixels();
    if (selection_layers[0])
        clear_selection_blocks();
    if (selection_layers[3])
        clear_selection_lifts(b);
    if (selection_layers[1])
        clear_selection_enemies(b);
    if (selection_layers[2])
        clear_selection_items(b);
    redraw_level();
}

// ---------------------------------------------------------------------------
// Pasting
// ---------------------------------------------------------------------------

// Works in place on the one grid in rising order, so a target to the right
// of or below its source reads cells it has already written.
static void paste_selection_blocks(int bx, int by)
{
    const int *r = selection_rect;
    long long i0 = lower_bound_of(0, lower_bound_of(-(long long)r[0], -(long long)bx));
    long long i1 = upper_bound_of((long long)r[2] - r[0],
                                  upper_bound_of(LEVEL_CELLS - (long long)r[0], LEVEL_CELLS - (long long)bx));
    long long j0 = lower_bound_of(0, lower_bound_of(-(long long)r[1], -(long long)by));
    long long j1 = upper_bound_of((long long)r[3] - r[1],
                                  upper_bound_of(LEVEL_CELLS - (long long)r[1], LEVEL_CELLS - (long long)by));
    for (long long i = i0; i < i1; i++)
        for (long long j = j0; j < j1; j++)
            blocks[bx + i][by + j] = blocks[r[0] + i][r[1] + j];
}

// A lift copy from a name, its size, colour and step count, and its steps
// as x, y, value, type; Move steps are shifted, other steps keep 0, 0. A
// copy with a Move step off the level is not made at all.
static void place_lift_copy(const char *name, const int *dims, const int (*steps)[DISK_STEP_WORDS],
                            int count, long long dx, long long dy)
{
    for (int s = 0; s < count; s++)
        if (steps[s][DS_TYPE] == STEP_MOVE &&
            (!on_level_pixels(steps[s][DS_X] + dx) || !on_level_pixels(steps[s][DS_Y] + dy)))
            return;
    int n = lift_count();
    num_lifts = n + 1;
    // Steps a miscounted table left in the slot must not join the copy.
    for (int s = 0; s < MAX_LIFT_STEPS; s++)
        destroy_lift_step(n, s);
    int made = construct_lift(n, name, dims[DL_W], dims[DL_H], dims[DL_COL], dims[DL_NS]);
    for (int s = 0; made && s < count; s++) {
        const int *st = steps[s];
        int move = st[DS_TYPE] == STEP_MOVE;
        made = construct_lift_step(n, s, move ? (int)(st[DS_X] + dx) : 0, move ? (int)(st[DS_Y] + dy) : 0,
                                   st[DS_VALUE], st[DS_TYPE]);
    }
    reset_lift(n);
    if (!made)
        erase_lift(n);
}

static void copy_lift(int k, long long dx, long long dy)
{
    const lift *src = lifts[k];
    int dims[DISK_LIFT_WORDS] = { src->w, src->h, src->col, src->ns };
    int steps[MAX_LIFT_STEPS][DISK_STEP_WORDS] = {};
    int count = step_count(src->ns);
    for (int s = 0; s < count; s++)
        if (const lift_step *st = lift_steps[k][s]) {
            steps[s][DS_X] = st->x;
            steps[s][DS_Y] = st->y;
            steps[s][DS_VALUE] = st->value;
            steps[s][DS_TYPE] = st->type;
        }
    place_lift_copy(src->name, dims, steps, count, dx, dy);
}

// New lifts go to the end of the table, so a copy still inside is copied
// again; the limit ends that.
static void paste_selection_lifts(const PixelBox &b, long long dx, long long dy)
{
    for (int k = 0; k < lift_count(); k++)
        if (lift_inside(b, k) && lift_count() <= PASTE_LIFT_LIMIT)
            copy_lift(k, dx, dy);
}

void shift_enemy_areas(int *ei, float *ef, long long dx, long long dy)
{
    if (ei[EI_TYPE] == ENEMY_VOVEVIDE) {
        long long dcol = dx / CELL_SIZE, drow = dy / CELL_SIZE;
        ei[EI_TRIGGER_X1] = clamp_to_int(ei[EI_TRIGGER_X1] + dcol);
        ei[EI_TRIGGER_Y1] = clamp_to_int(ei[EI_TRIGGER_Y1] + drow);
        ei[EI_TRIGGER_X2] = clamp_to_int(ei[EI_TRIGGER_X2] + dcol);
        ei[EI_TRIGGER_Y2] = clamp_to_int(ei[EI_TRIGGER_Y2] + drow);
    } else if (ei[EI_TYPE] == ENEMY_CLONER) {
        ef[EF_SOURCE_X] += (float)dx;
        ef[EF_SOURCE_Y] += (float)dy;
        ef[EF_DEST_X] += (float)dx;
        ef[EF_DEST_Y] += (float)dy;
    }
}

// An enemy copy at (x, y) in the lowest free row, its trigger box or areas
// moved with it; built aside first, so one off the level takes no row.
static void place_enemy_copy(const int *ei_src, const float *ef_src, float x, float y, long long dx, long long dy)
{
    int f = first_free_enemy();
    if (f < 0 || !on_level_pixels(trunc_to_int(x)) || !on_level_pixels(trunc_to_int(y)))
        return;
    int ei[EI_WORDS];
    float ef[EF_WORDS];
    memcpy(ei, ei_src, sizeof ei);
    memcpy(ef, ef_src, sizeof ef);
    ef[EF_X] = x;
    ef[EF_Y] = y;
    shift_enemy_areas(ei, ef, dx, dy);
    memcpy(Ei[f], ei, sizeof ei);
    memcpy(Ef[f], ef, sizeof ef);
}

// A copy in the level stands on whole pixels.
static void copy_enemy(int e, long long dx, long long dy)
{
    float x = (float)trunc_to_int((double)Ef[e][EF_X] + (double)dx);
    float y = (float)trunc_to_int((double)Ef[e][EF_Y] + (double)dy);
    place_enemy_copy(Ei[e], Ef[e], x, y, dx, dy);
}

// A copy into a later slot that is still inside is copied again when the
// scan reaches it; the table's size ends that.
static void paste_selection_enemies(const PixelBox &b, long long dx, long long dy)
{
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] != ENEMY_FREE && open_inside(b, Ef[e][EF_X], Ef[e][EF_Y]))
            copy_enemy(e, dx, dy);
}

// Moves the cell words w1..w2 (a door's destination or a key's range) by
// whole blocks; 0 when one leaves the grid.
int move_cell_words(int *rec, int w1, int w2, long long dcol, long long drow)
{
    for (int w = w1; w <= w2; w++) {
        long long v = (long long)rec[w] + ((w - w1) % 2 == 0 ? dcol : drow);
        if (!on_grid_cells(v))
            return 0;
        rec[w] = (int)v;
    }
    return 1;
}

int shift_item_record(int *rec, long long dx, long long dy)
{
    long long x = (long long)rec[IT_X] + dx, y = (long long)rec[IT_Y] + dy;
    if (!on_level_pixels(x) || !on_level_pixels(y))
        return 0;
    rec[IT_X] = (int)x;
    rec[IT_Y] = (int)y;
    long long dcol = dx / CELL_SIZE, drow = dy / CELL_SIZE;
    if (rec[IT_TYPE] == ITEM_DOOR && !move_cell_words(rec, DOOR_DEST_X, DOOR_DEST_Y, dcol, drow))
        return 0;
    if (rec[IT_TYPE] == ITEM_KEY && !move_cell_words(rec, KEY_RANGE_X1, KEY_RANGE_Y2, dcol, drow))
        return 0;
    return 1;
}

// An item copy moved by (dx, dy) pixels into the lowest free slot, a door's
// destination or a key's range moved with it, a Message with its own copy
// of the text. Built aside first, so one that leaves the level or the grid
// never touches the free slot.
static void place_item_copy(const int *src, const char *text, long long dx, long long dy)
{
    int f = first_free_item();
    if (f < 0)
        return;
    int rec[ITEM_WORDS];
    memcpy(rec, src, sizeof rec);
    if (!shift_item_record(rec, dx, dy))
        return;
    erase_item(f);
    memcpy(items[f], rec, sizeof rec);
    if (rec[IT_TYPE] == ITEM_MESSAGE && !set_message_text(f, text ? text : ""))
        erase_item(f);
}

static void paste_selection_items(const PixelBox &b, long long dx, long long dy)
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != ITEM_FREE && half_open_inside(b, items[i][IT_X], items[i][IT_Y]))
            place_item_copy(items[i], message_text(i), dx, dy);
}

void paste_selection(int bx, int by)
{
    PixelBox b = selection_pixels();
    long long dx = ((long long)bx - selection_rect[0]) * CELL_SIZE;
    long long dy = ((long long)by - selection_rect[1]) * CELL_SIZE;
    if (selection_layers[0])
        paste_selection_blocks(bx, by);
    if (selection_layers[3])
        paste_selection_lifts(b, dx, dy);
    if (selection_layers[1])
        paste_selection_enemies(b, dx, dy);
    sort_enemies();
    if (selection_layers[2])
        paste_selection_items(b, dx, dy);
    sort_items();
    redraw_level();
}

// ---------------------------------------------------------------------------
// Pasting the loaded selection file
// ---------------------------------------------------------------------------

BITMAP *paste_preview = NULL;

static int disk_count(int word, int limit)
{
    int v = selection_header[word];
    return v < 0 ? 0 : v > limit ? limit : v;
}

static void paste_disk_blocks(int bx, int by)
{
    int w = disk_count(SEL_WIDTH, LEVEL_CELLS), h = disk_count(SEL_HEIGHT, LEVEL_CELLS);
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            long long x = (long long)bx + i, y = (long long)by + j;
            if (on_grid_cells(x) && on_grid_cells(y))
                blocks[x][y] = disk_blocks[i][j];
        }
}

static void paste_disk_lifts(long long dx, long long dy)
{
    int count = disk_count(HDR_LIFT_COUNT, MAX_LIFTS);
    for (int l = 0; l < count && lift_count() <= PASTE_LIFT_LIMIT; l++)
        place_lift_copy(disk_lift_names[l], disk_lifts[l], disk_lift_steps[l],
                        step_count(disk_lifts[l][DL_NS]), dx, dy);
}

void paste_from_disk(int bx, int by)
{
    long long dx = (long long)bx * CELL_SIZE, dy = (long long)by * CELL_SIZE;
    if (selection_layers[0])
        paste_disk_blocks(bx, by);
    if (selection_layers[3])
        paste_disk_lifts(dx, dy);
    if (selection_layers[1])
        for (int e = 0; e < MAX_ENEMIES; e++)
            if (disk_Ei[e][EI_TYPE] != ENEMY_FREE)
                place_enemy_copy(disk_Ei[e], disk_Ef[e], disk_Ef[e][EF_X] + (float)dx,
                                 disk_Ef[e][EF_Y] + (float)dy, dx, dy);
    if (selection_layers[2])
        for (int i = 0; i < MAX_ITEMS; i++)
            if (disk_items[i][IT_TYPE] != ITEM_FREE)
                place_item_copy(disk_items[i], disk_item_texts[i], dx, dy);
    sort_enemies();
    sort_items();
    redraw_level();
}

// ---------------------------------------------------------------------------
// The paste preview
// ---------------------------------------------------------------------------

enum { PREVIEW_RINGS = 10, PREVIEW_REACH = 4 * LEVEL_PIXELS };

// Keeps hostile lift sizes from overflowing the drawing's arithmetic.
static int preview_coord(long long v)
{
    return v < -PREVIEW_REACH ? -PREVIEW_REACH : v > PREVIEW_REACH ? PREVIEW_REACH : (int)v;
}

static void blit_shape(BITMAP *work, BITMAP *shape, int x, int y)
{
    if (shape)
        blit(shape, work, 0, 0, x, y, SHAPE_SIZE, SHAPE_SIZE);
}

static int disk_enemy_shape(int e)
{
    int s = disk_Ei[e][EI_SHAPE];
    return s >= FIRST_SEQUENCE_VALUE ? sequence_frame_shape(s - FIRST_SEQUENCE_VALUE, 0) : s;
}

static void draw_disk_lift(BITMAP *work, int l)
{
    const int *dl = disk_lifts[l];
    long long x = disk_lift_steps[l][0][DS_X], y = disk_lift_steps[l][0][DS_Y];
    int x1 = preview_coord(x), y1 = preview_coord(y);
    int x2 = preview_coord(x + (long long)dl[DL_W] * CELL_SIZE - 1);
    int y2 = preview_coord(y + (long long)dl[DL_H] * CELL_SIZE - 1);
    int c = dl[DL_COL];
    for (int j = 0; j < PREVIEW_RINGS; j++)
        rect(work, x1 + j, y1 + j, x2 - j, y2 - j, c + 16 * (PREVIEW_RINGS - 1 - j));
    rectfill(work, x1 + PREVIEW_RINGS, y1 + PREVIEW_RINGS, x2 - PREVIEW_RINGS, y2 - PREVIEW_RINGS, c);
    int old = text_mode(-1);
    draw_text_centre(work, disk_lift_names[l], (x1 + x2) / 2, (y1 + y2) / 2 - 2, c + 160);
    text_mode(old);
}

static void draw_disk_selection(BITMAP *work, int w, int h)
{
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++)
            blit_shape(work, block_shape(disk_blocks[i][j]), i * CELL_SIZE, j * CELL_SIZE);
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (disk_Ei[e][EI_TYPE] != ENEMY_FREE)
            blit_shape(work, block_shape(disk_enemy_shape(e)), preview_coord(trunc_to_int(disk_Ef[e][EF_X])),
                       preview_coord(trunc_to_int(disk_Ef[e][EF_Y])));
    for (int i = 0; i < MAX_ITEMS; i++)
        if (disk_items[i][IT_TYPE] != ITEM_FREE)
            blit_shape(work, shape_of(disk_items[i][IT_SHAPE]), preview_coord(disk_items[i][IT_X]),
                       preview_coord(disk_items[i][IT_Y]));
    int count = disk_count(HDR_LIFT_COUNT, MAX_LIFTS);
    for (int l = 0; l < count; l++)
        draw_disk_lift(work, l);
}

// A selection without cells (or a zoom scale below 1) has no preview.
void draw_paste_preview()
{
    if (paste_preview)
        destroy_bitmap(paste_preview);
    paste_preview = NULL;
    int w = disk_count(SEL_WIDTH, LEVEL_CELLS), h = disk_count(SEL_HEIGHT, LEVEL_CELLS), s = zoom_scale;
    if (w == 0 || h == 0 || s < 1 || s > LEVEL_CELLS)
        return;
    BITMAP *work = create_bitmap_ex(8, w * CELL_SIZE, h * CELL_SIZE);
    paste_preview = create_bitmap_ex(8, w * s, h * s);
    if (work && paste_preview) {
        clear_to_color(work, 0);
        clear_to_color(paste_preview, 0);
        draw_disk_selection(work, w, h);
        stretch_blit(work, paste_preview, 0, 0, work->w, work->h, 0, 0, paste_preview->w, paste_preview->h);
    } else if (paste_preview) {
        destroy_bitmap(paste_preview);
        paste_preview = NULL;
    }
    if (work)
        destroy_bitmap(work);
}
