// maptools.cpp: the edit view's tools: view copy, Draw Item preview, edge scrolling, block rectangle drag and fill.
#include "editor/editor.h"

BlockRect block_rect = { 0, 0, 0, 0 };

// ---------------------------------------------------------------------------
// The fill's block families
// ---------------------------------------------------------------------------

enum { KEEP_CELL = -1 };    // a frame leaves the cell as it was

// A family laid out over a rectangle of at least 2 x 2: pieces by
// [row class][column class], class 0 the first line, 1 between, 2 the last.
struct BoxFamily {
    int lo, hi;
    int pieces[3][3];
};

static const BoxFamily box_families[] = {
    { 161, 163, { { 161, 162, 163 }, { 161, 162, 163 }, { 161, 162, 163 } } },   // girder
    {  33,  35, { {  33,  33,  33 }, {  34,  34,  34 }, {  35,  35,  35 } } },
    { 177, 179, { { 177, 178, 179 }, { 177, 178, 179 }, { 177, 178, 179 } } },   // log
    { 576, 592, { { 576, 582, 577 }, { 580, KEEP_CELL, 580 }, { 578, 582, 579 } } },  // steel pipe
    { 608, 624, { { 608, 614, 609 }, { 612, KEEP_CELL, 612 }, { 610, 614, 611 } } },  // copper pipe
    { 640, 656, { { 640, 646, 641 }, { 644, 656, 645 }, { 642, 647, 643 } } },   // earth box
};

// A family laid out along one row or one column: its members, then the
// first, middle and last pieces of the run.
struct RunFamily {
    int members[4];
    int member_count;
    int first, middle, last;
};

static const RunFamily row_families[] = {
    { { 161, 162, 163 }, 3, 161, 162, 163 },
    { { 177, 178, 179 }, 3, 177, 178, 179 },
    { { 582, 583, 590, 588 }, 4, 590, 582, 588 },
    { { 614, 615, 622, 620 }, 4, 622, 614, 620 },
};

static const RunFamily column_families[] = {
    { { 33, 34, 35 }, 3, 33, 34, 35 },
    { { 580, 581, 589, 590 }, 4, 591, 580, 589 },
    { { 612, 613, 621, 622 }, 4, 623, 612, 621 },
};

enum {
    ROW_FAMILIES = sizeof row_families / sizeof row_families[0],
    COLUMN_FAMILIES = sizeof column_families / sizeof column_families[0]
};

// 0 for the first of n, 2 for the last, 1 between.
static int line_class(int i, int n)
{
    if (i == 0)
        return 0;
    if (i == n - 1)
        return 2;
    return 1;
}

static const BoxFamily *box_family_of(int b)
{
    for (const BoxFamily &f : box_families)
        if (b >= f.lo && b <= f.hi)
            return &f;
    return NULL;
}

static const RunFamily *run_family_of(const RunFamily *table, int count, int b)
{
    for (int f = 0; f < count; f++)
        for (int m = 0; m < table[f].member_count; m++)
            if (table[f].members[m] == b)
                return &table[f];
    return NULL;
}

static int run_piece(const RunFamily *f, int b, int i, int n)
{
    if (!f)
        return b;
    switch (line_class(i, n)) {
    case 0: return f->first;
    case 2: return f->last;
    default: return f->middle;
    }
}

int fill_piece(int b, int w, int h, int dx, int dy, int old)
{
    if (w > 1 && h > 1) {
        const BoxFamily *f = box_family_of(b);
        if (!f)
            return b;
        int piece = f->pieces[line_class(dy, h)][line_class(dx, w)];
        return piece == KEEP_CELL ? old : piece;
    }
    if (w > 1)
        return run_piece(run_family_of(row_families, ROW_FAMILIES, b), b, dx, w);
    if (h > 1)
        return run_piece(run_family_of(column_families, COLUMN_FAMILIES, b), b, dy, h);
    return b;
}

static int inside_grid(int x, int y)
{
    return x >= 0 && x < LEVEL_CELLS && y >= 0 && y < LEVEL_CELLS;
}

void fill_blocks(BlockRect r, int b)
{
    int w = r.x2 - r.x1, h = r.y2 - r.y1;
    for (int x = r.x1; x < r.x2; x++)
        for (int y = r.y1; y < r.y2; y++)
            if (inside_grid(x, y))
                blocks[x][y] = fill_piece(b, w, h, x - r.x1, y - r.y1, blocks[x][y]);
}

void fill_block_rect()
{
    fill_blocks(block_rect, draw_item);
}

// ---------------------------------------------------------------------------
// Rectangles and the pointer's cell
// ---------------------------------------------------------------------------

static int limited(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

BlockRect ordered_block_rect(int x1, int y1, int x2, int y2)
{
    BlockRect r;
    r.x1 = limited(x1 < x2 ? x1 : x2, 0, LEVEL_CELLS - 1);
    r.y1 = limited(y1 < y2 ? y1 : y2, 0, LEVEL_CELLS - 1);
    r.x2 = limited((x1 > x2 ? x1 : x2) + 1, 1, LEVEL_CELLS);
    r.y2 = limited((y1 > y2 ? y1 : y2) + 1, 1, LEVEL_CELLS);
    return r;
}

int pointer_cell(int view, int pointer)
{
    return limited(view + pointer / CELL_SIZE, 0, LEVEL_CELLS - 1);
}

// ---------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------

int view_limit(int screen_size)
{
    return LEVEL_CELLS - screen_size / CELL_SIZE;
}

enum { EDGE_ZONE = 4 };     // pixels from a screen edge that scroll the view

int scroll_axis(int *view, int pointer, int screen_size)
{
    int moves = 0;
    if (pointer < EDGE_ZONE) {
        *view -= 1;
        if (*view < 0)
            *view = 0;
        else
            moves++;
    }
    if (pointer > screen_size - EDGE_ZONE) {
        *view += 1;
        if (*view > view_limit(screen_size))
            *view = view_limit(screen_size);
        else
            moves++;
    }
    return moves;
}

int scroll_view_at_edges()
{
    int moves = scroll_axis(&view_y, mouse_y, screen_height());
    return moves + scroll_axis(&view_x, mouse_x, screen_width());
}

// ---------------------------------------------------------------------------
// Drawing on the screen
// ---------------------------------------------------------------------------

BITMAP *edit_screen()
{
    return message_target ? message_target : screen;
}

void hide_pointer()
{
    if (screen)
        show_mouse(NULL);
}

void show_pointer()
{
    if (screen)
        show_mouse(screen);
}

void clear_edit_screen()
{
    BITMAP *scr = edit_screen();
    if (scr)
        clear_bitmap(scr);
}

void draw_edit_view()
{
    BITMAP *scr = edit_screen();
    if (!scr || !level_bitmap)
        return;
    hide_pointer();
    int w = (screen_width() / CELL_SIZE) * CELL_SIZE, h = (screen_height() / CELL_SIZE) * CELL_SIZE;
    blit(level_bitmap, scr, view_x * CELL_SIZE, view_y * CELL_SIZE, 0, 0, w, h);
    show_pointer();
}

// The shape number the preview shows for a block, blank or template; -1 none.
int preview_shape()
{
    switch (draw_item_type) {
    case 1: return draw_item;
    case 4: return 0;
    case 5: return template_shape(draw_item);
    default: return -1;
    }
}

// The Draw Item into the screen cell at (sx, sy).
static void draw_preview(BITMAP *scr, int sx, int sy)
{
    if (draw_item_type == 2) {
        draw_item_shape(draw_item, sx, sy);
        return;
    }
    if (draw_item_type == 3) {
        draw_enemy_shape(draw_item, sx, sy);
        return;
    }
    BITMAP *shape = block_shape(preview_shape());
    if (shape)
        blit(shape, cell_shape, 0, 0, 0, 0, CELL_SIZE, CELL_SIZE);
    else
        clear_bitmap(cell_shape);
    draw_sprite(cell_image, cell_shape, 0, 0);
    blit(cell_image, scr, 0, 0, sx, sy, CELL_SIZE, CELL_SIZE);
}

void blink_draw_item()
{
    BITMAP *scr = edit_screen();
    if (!scr || !cell_backup || !cell_shape || !cell_image)
        return;
    int col = pointer_cell(view_x, mouse_x), row = pointer_cell(view_y, mouse_y);
    int sx = (col - view_x) * CELL_SIZE, sy = (row - view_y) * CELL_SIZE;
    clear_bitmap(cell_image);
    hide_pointer();
    blit(scr, cell_backup, sx, sy, 0, 0, CELL_SIZE, CELL_SIZE);
    draw_preview(scr, sx, sy);
    pause_ms(10);
    blit(cell_backup, scr, 0, 0, sx, sy, CELL_SIZE, CELL_SIZE);
    show_pointer();
    pause_ms(5);
}

// ---------------------------------------------------------------------------
// Dragging a block rectangle
// ---------------------------------------------------------------------------

// Draws the rectangle's outline in XOR, waits, and takes it away again.
static void flash_outline(BlockRect r)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    int left = (r.x1 - view_x) * CELL_SIZE, top = (r.y1 - view_y) * CELL_SIZE;
    int right = (r.x2 - view_x) * CELL_SIZE - 1, bottom = (r.y2 - view_y) * CELL_SIZE - 1;
    hide_pointer();
    xor_mode(1);
    rect(scr, left, top, right, bottom, 127);
    pause_ms(10);
    rect(scr, left, top, right, bottom, 127);
    show_pointer();
    pause_ms(4);
    solid_mode();
}

// Clicks act on the release; the pointer stays visible meanwhile.
void wait_for_left_release()
{
    show_pointer();
    for (poll_input(); mouse_b & 1; poll_input())
        poll_pause();
    hide_pointer();
}

// Puts the pointer somewhere; without a mouse driver (headless) the position is set directly.
void place_pointer(int x, int y)
{
    if (mouse_driver)
        position_mouse(x, y);
    else {
        mouse_x = x;
        mouse_y = y;
    }
}

int drag_block_rect()
{
    int x1 = block_rect.x1, y1 = block_rect.y1, x2 = x1, y2 = y1;
    poll_input();
    while (mouse_b & 1) {
        if (scroll_view_at_edges())
            draw_edit_view();
        x2 = view_x + mouse_x / CELL_SIZE;
        y2 = view_y + mouse_y / CELL_SIZE;
        flash_outline(ordered_block_rect(x1, y1, x2, y2));
        poll_input();
    }
    block_rect = ordered_block_rect(x1, y1, x2, y2);
    return 1;
}
