// zoomscreen.cpp: Zoom Full Screen: the whole level, the edit view's exit window, the selection and its panel.
#include "editor/editor.h"

// Cell coordinates x1, y1, x2, y2, where x2 and y2 are one past the last cell. A drag can leave
// the corners unordered until order_selection_rect swaps them.
int selection_rect[4] = { 10, 10, 40, 30 };
// On or off for blocks, enemies, items and lifts, indexed by panel row minus ROW_BLOCKS.
int selection_layers[4] = { 1, 1, 1, 1 };
// Arming Paste clears Paste From Disk and the reverse; the flood fill is independent of both. A
// map click applies them in that order.
int paste_armed = 0;
int paste_from_disk_armed = 0;
// Holds by × LEVEL_CELLS + bx of the cell last pasted while the button is held, and -1 once the
// button is released.
int paste_hold_cell = -1;
int flood_fill_armed = 0;

// Panel rows that do something; the others are blank and a click there is ignored.
enum {
    // Panel rows are 12 pixels tall from y 60 up to y 264, so rows 0 to 16 exist. Only the rows
    // named here have a control.
    ROW_BLOCKS = 4, ROW_ENEMIES = 5, ROW_ITEMS = 6, ROW_LIFTS = 7,
    ROW_CLEAR = 9, ROW_PASTE = 10, ROW_SAVE = 11, ROW_PASTE_DISK = 12,
    ROW_FILL = 14, ROW_FRAME = 15, ROW_FLOOD = 16,
    PANEL_TOP = 60, PANEL_ROW_H = 12, PANEL_BOTTOM = 264, PANEL_HALF = 70
};

// Falls back to 4 pixels per cell when zoom_scale is not positive.
static int map_scale()
{
    return zoom_scale > 0 ? zoom_scale : 4;
}

static int map_size()
{
    return map_scale() * LEVEL_CELLS;
}

static int at_most(int v, int limit)
{
    return v < limit ? v : limit;
}

// The pointer's cell on the map, limited to the grid's far edge (100).
static int map_cell(int pointer)
{
    if (pointer < 0)
        return 0;
    return at_most(pointer / map_scale(), LEVEL_CELLS);
}

// The window size is picked by screen height: at least 768 gives 51×38 cells, at least 600 gives
// 40×30, and anything smaller gives 32×24.
void exit_window_size(int *w, int *h)
{
    int sh = screen_height();
    if (sh >= 768) {
        *w = 51;
        *h = 38;
    } else if (sh >= 600) {
        *w = 40;
        *h = 30;
    } else {
        *w = 32;
        *h = 24;
    }
}

// The top-left cell is clamped so the window fits the grid. Example at 600 high (40×30): a pointer
// on cell 80, 90 gives 60, 70.
void exit_window_at(int mx, int my, int *x, int *y)
{
    int w, h;
    exit_window_size(&w, &h);
    *x = at_most(map_cell(mx), LEVEL_CELLS - w);
    *y = at_most(map_cell(my), LEVEL_CELLS - h);
}

// The map is square, map_size pixels on each side, starting at the screen's origin.
int pointer_on_map(int mx, int my)
{
    return mx >= 0 && my >= 0 && mx < map_size() && my < map_size();
}

// Swaps the corners so that x1 ≤ x2 and y1 ≤ y2; this changes the shared selection_rect itself.
void order_selection_rect()
{
    int *r = selection_rect;
    if (r[2] < r[0]) {
        int t = r[0]; r[0] = r[2]; r[2] = t;
    }
    if (r[3] < r[1]) {
        int t = r[1]; r[1] = r[3]; r[3] = t;
    }
}

// The selection's cells within the grid: columns x1..x2-1, rows y1..y2-1.
static int selection_cells(int *x1, int *y1, int *x2, int *y2)
{
    // Orders the shared rect first, then clamps a copy to the grid. Example: x 95 to 120 becomes
    // columns 95 to 99. The function returns 0 when nothing is left.
    order_selection_rect();
    *x1 = selection_rect[0] < 0 ? 0 : selection_rect[0];
    *y1 = selection_rect[1] < 0 ? 0 : selection_rect[1];
    *x2 = at_most(selection_rect[2], LEVEL_CELLS);
    *y2 = at_most(selection_rect[3], LEVEL_CELLS);
    return *x2 > *x1 && *y2 > *y1;
}

void block_fill_selection()
{
    int x1, y1, x2, y2;
    // Acts only when the draw item is a block (type 1) and the selection is not empty. The cells
    // are set to the draw item's index.
    if (draw_item_type != 1 || !selection_cells(&x1, &y1, &x2, &y2))
        return;
    for (int x = x1; x < x2; x++)
        for (int y = y1; y < y2; y++)
            blocks[x][y] = draw_item;
}

void block_frame_selection()
{
    int x1, y1, x2, y2;
    if (draw_item_type != 1 || !selection_cells(&x1, &y1, &x2, &y2))
        return;
    // Fills the top and bottom rows, then the left and right columns. A one-cell-wide selection
    // writes the same cells twice.
    for (int x = x1; x < x2; x++) {
        blocks[x][y1] = draw_item;
        blocks[x][y2 - 1] = draw_item;
    }
    for (int y = y1; y < y2; y++) {
        blocks[x1][y] = draw_item;
        blocks[x2 - 1][y] = draw_item;
    }
}

// ---------------------------------------------------------------------------
// The info box
// ---------------------------------------------------------------------------

void count_selection_objects(int *enemies, int *items_in, int *lifts_in)
{
    // Positions are compared in pixels against the selection's pixel box. Records with type 0 are
    // skipped as empty.
    PixelBox b = selection_pixels();
    *enemies = *items_in = *lifts_in = 0;
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] != 0 && open_inside(b, Ef[e][EF_X], Ef[e][EF_Y]))
            ++*enemies;
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != 0 && open_inside(b, items[i][IT_X], items[i][IT_Y]))
            ++*items_in;
    for (int l = 0; l < lift_count(); l++)
        if (lift_inside(b, l))
            ++*lifts_in;
}

void draw_selection_info()
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    int enemies, items_in, lifts_in;
    count_selection_objects(&enemies, &items_in, &lifts_in);
    const int *r = selection_rect;
    int x = panel_x;
    char line[48];
    hide_pointer();
    // Three boxes share their top edge: the title box ends at 50, the coordinates box at 76 and
    // the counts box at 102.
    rect(scr, x - PANEL_HALF, 40, x + PANEL_HALF, 50, 14);
    rect(scr, x - PANEL_HALF, 40, x + PANEL_HALF, 76, 14);
    rect(scr, x - PANEL_HALF, 40, x + PANEL_HALF, 102, 14);
    // Background mode 0 is used while drawing the text, and the caller's mode is restored
    // afterwards.
    int old = text_mode(0);
    draw_text_centre(scr, "Selection", x, 42, 14);
    // Shows the raw rect after ordering, not clamped to the grid. Height and width are the corner
    // differences in cells.
    snprintf(line, sizeof line, " x:%2d  y:%2d ", r[0], r[1]);
    draw_text_centre(scr, line, x, 52, 6);
    snprintf(line, sizeof line, " height:%d ", r[3] - r[1]);
    draw_text_centre(scr, line, x, 60, 6);
    snprintf(line, sizeof line, " width:%d ", r[2] - r[0]);
    draw_text_centre(scr, line, x, 68, 6);
    snprintf(line, sizeof line, " %d Enemies ", enemies);
    draw_text_centre(scr, line, x, 78, 7);
    snprintf(line, sizeof line, " %d Items ", items_in);
    draw_text_centre(scr, line, x, 86, 7);
    snprintf(line, sizeof line, " %d Lifts ", lifts_in);
    draw_text_centre(scr, line, x, 94, 7);
    text_mode(old);
}

// ---------------------------------------------------------------------------
// The panel
// ---------------------------------------------------------------------------

// The label and colour of a panel row; NULL for a row without a control.
const char *panel_row_label(int row, int *col)
{
    static const char *const layer_on[4] = { "Blocks On ", "Enemies On ", "Items On ", "Lifts On " };
    static const char *const layer_off[4] = { "Blocks Off", "Enemies Off", "Items Off", "Lifts Off" };
    *col = 9;
    switch (row) {
    case ROW_BLOCKS: case ROW_ENEMIES: case ROW_ITEMS: case ROW_LIFTS: {
        int on = selection_layers[row - ROW_BLOCKS];
        *col = on ? 10 : 9;
        return on ? layer_on[row - ROW_BLOCKS] : layer_off[row - ROW_BLOCKS];
    }
    case ROW_CLEAR: return "Clear Selection";
    case ROW_PASTE: *col = paste_armed ? 10 : 9; return "Paste Selection";
    case ROW_SAVE: return "Save Selection";
    case ROW_PASTE_DISK: *col = paste_from_disk_armed ? 10 : 9; return "Paste From Disk";
    case ROW_FILL: *col = 13; return "Block Fill";
    case ROW_FRAME: *col = 13; return "Block Frame";
    case ROW_FLOOD: *col = flood_fill_armed ? 10 : 13; return "Block Floodfill";
    }
    // Rows 0 to 3, 8, 13 and any row after 16 have no control and get NULL.
    return NULL;
}

static void draw_panel_rows(BITMAP *scr)
{
    // Walks every row whose top lies above PANEL_BOTTOM, which is rows 0 to 16, and skips rows
    // without a label.
    for (int row = 0; row * PANEL_ROW_H + PANEL_TOP < PANEL_BOTTOM; row++) {
        int col;
        const char *label = panel_row_label(row, &col);
        if (!label)
            continue;
        int y = PANEL_TOP + PANEL_ROW_H * row;
        rect(scr, panel_x - PANEL_HALF, y, panel_x + PANEL_HALF, y + 10, col);
        draw_text_centre(scr, label, panel_x, y + 2, col);
    }
}

// The panel row under the pointer, -1 off the panel.
int panel_row_at(int mx, int my)
{
    // The borders themselves count as off the panel. Example: my 100 gives (100 − 60) / 12 = 3, a
    // blank row that act_on_panel_row ignores.
    if (mx <= panel_x - PANEL_HALF || mx >= panel_x + PANEL_HALF || my <= PANEL_TOP || my >= PANEL_BOTTOM)
        return -1;
    return (my - PANEL_TOP) / PANEL_ROW_H;
}

static void draw_zoom_title_bar(BITMAP *scr)
{
    // Fifteen one-pixel lines run from the map's right edge to the screen edge, with colours
    // stepping by 16 from 13 to 237.
    for (int k = 0; k < 15; k++)
        hline(scr, map_size(), k, scr->w - 1, 16 * k + 13);
    // Transparent text over the stripes, then the mode is reset to 0.
    text_mode(-1);
    draw_text_centre(scr, "Zoom Full Screen", panel_x, 3, 15);
    text_mode(0);
}

// After a tool that used the whole screen (a file selector), the screen comes back.
static void restore_zoom_screen()
{
    text_mode(0);
    hide_pointer();
    clear_edit_screen();
    redraw_level();
    if (edit_screen())
        draw_zoom_title_bar(edit_screen());
}

void act_on_panel_row(int row)
{
    switch (row) {
    case ROW_BLOCKS: case ROW_ENEMIES: case ROW_ITEMS: case ROW_LIFTS:
        // Flips the layer for this row; the label and colour follow on the next panel draw.
        selection_layers[row - ROW_BLOCKS] = !selection_layers[row - ROW_BLOCKS];
        break;
    case ROW_CLEAR:
        clear_selection();
        redraw_level();
        break;
    case ROW_PASTE:
        // Arming one paste mode disarms the other.
        paste_armed = !paste_armed;
        paste_from_disk_armed = 0;
        break;
    case ROW_SAVE:
        save_selection();
        restore_zoom_screen();
        break;
    case ROW_PASTE_DISK:
        // A second click disarms without loading anything. Otherwise the mode is armed only if
        // load_selection reports success, and the screen is rebuilt either way.
        if (paste_from_disk_armed) {
            paste_from_disk_armed = 0;
            break;
        }
        paste_from_disk_armed = load_selection() ? 1 : 0;
        paste_armed = 0;
        restore_zoom_screen();
        break;
    case ROW_FILL:
        block_fill_selection();
        redraw_level();
        break;
    case ROW_FRAME:
        block_frame_selection();
        redraw_level();
        break;
    case ROW_FLOOD:
        // Forces the draw item type to block, so the fill works with blocks.
        draw_item_type = 1;
        flood_fill_armed = !flood_fill_armed;
        break;
    }
}

// ---------------------------------------------------------------------------
// The map: the selection, the exit window and the paste frame
// ---------------------------------------------------------------------------

static void blit_zoom_map(BITMAP *scr)
{
    BITMAP *map = current_zoom_map();
    // With no map, nothing is copied and the old screen contents stay.
    if (map)
        blit(map, scr, 0, 0, 0, 0, map->w, map->h);
}

static void draw_labelled_frame(BITMAP *scr, const char *label, int x1, int y1, int x2, int y2, int col)
{
    // Converts cells to pixels. The far corner is exclusive, hence the −1, and the label sits 10
    // pixels above the frame.
    int s = map_scale();
    draw_text(scr, label, x1 * s + 2, y1 * s - 10, col);
    rect(scr, x1 * s, y1 * s, x2 * s - 1, y2 * s - 1, col);
}

// The loaded selection file's picture and frame at the pointer, cut at the grid's edge.
static void draw_paste_from_disk_frame(BITMAP *scr, int mx, int my)
{
    int s = map_scale();
    int x = map_cell(mx), y = map_cell(my);
    int w = selection_header[SEL_WIDTH], h = selection_header[SEL_HEIGHT];
    // A negative width or height from the file header is taken as 0, and the far corner is cut at
    // the grid's edge.
    int x2 = at_most(x + (w > 0 ? w : 0), LEVEL_CELLS), y2 = at_most(y + (h > 0 ? h : 0), LEVEL_CELLS);
    char label[128];
    snprintf(label, sizeof label, "paste from disk: %s", get_filename(selection_path));
    draw_text(scr, label, x * s + 2, y * s - 10, 42);
    if (paste_preview)
        draw_sprite(scr, paste_preview, x * s, y * s);
    rect(scr, x * s, y * s, x2 * s - 1, y2 * s - 1, 10);
}

static void draw_map_frames(BITMAP *scr, int mx, int my)
{
    blit_zoom_map(scr);
    // Clips to the map so frames and labels near its edge do not spill onto the panel. The full
    // screen is restored at the end.
    set_clip_rect(scr, 0, 0, map_size() - 1, map_size() - 1);
    int old = text_mode(-1);
    const int *r = selection_rect;
    draw_labelled_frame(scr, "selection", r[0], r[1], r[2], r[3], 14);
    if (pointer_on_map(mx, my)) {
        if (paste_armed) {
            int x = map_cell(mx), y = map_cell(my);
            // A frame the size of the selection, drawn at the pointer's cell and cut at the grid's
            // edge.
            int x2 = at_most(x + r[2] - r[0], LEVEL_CELLS), y2 = at_most(y + r[3] - r[1], LEVEL_CELLS);
            draw_labelled_frame(scr, "paste selection", x, y, x2, y2, 10);
        } else if (paste_from_disk_armed) {
            draw_paste_from_disk_frame(scr, mx, my);
        } else if (!flood_fill_armed) {
            // With the flood fill armed nothing shows here: a click fills.
            int w, h, x, y;
            exit_window_size(&w, &h);
            exit_window_at(mx, my, &x, &y);
            draw_labelled_frame(scr, "exit window", x, y, x + w, y + h, 15);
        }
    }
    text_mode(old);
    set_clip_rect(scr, 0, 0, scr->w - 1, scr->h - 1);
}

static void draw_pointer_cell(BITMAP *scr, int mx, int my)
{
    // Off the map, the pointer readout area is blanked instead.
    if (!pointer_on_map(mx, my)) {
        rectfill(scr, panel_x - 80, 20, panel_x + 80, 36, 0);
        return;
    }
    char line[48];
    snprintf(line, sizeof line, "  x:%d    y:%d ", map_cell(mx), map_cell(my));
    int old = text_mode(0);
    draw_text_centre(scr, "Pointer", panel_x, 20, 15);
    draw_text_centre(scr, line, panel_x, 28, 15);
    text_mode(old);
}

// The far corner of a selection dragged from cell (bx, by): the cell after
// the pointer's, or the starting cell itself while the pointer is still on
// it, so a click without a move selects nothing.
static void drag_corner(int bx, int by, int *cx, int *cy)
{
    // Example: a drag starting at cell 10, 10 with the pointer on 14, 12 gives corner 15, 13, a
    // 5×3 selection.
    int px = map_cell(mouse_x), py = map_cell(mouse_y);
    if (px == bx && py == by) {
        *cx = bx;
        *cy = by;
        return;
    }
    *cx = at_most(px + 1, LEVEL_CELLS);
    *cy = at_most(py + 1, LEVEL_CELLS);
}

// The start corner is stored at once, but the far corner only when the left button is released.
// The frame is redrawn about every 80 ms meanwhile.
void drag_selection(int bx, int by)
{
    BITMAP *scr = edit_screen();
    int s = map_scale();
    int cx = bx, cy = by;
    selection_rect[0] = bx;
    selection_rect[1] = by;
    while (mouse_b & 1) {
        if (scr) {
            hide_pointer();
            blit_zoom_map(scr);
            rect(scr, bx * s, by * s, cx * s - 1, cy * s - 1, 14);
            show_pointer();
        }
        pause_ms(80);
        poll_input();
        drag_corner(bx, by, &cx, &cy);
    }
    selection_rect[2] = cx;
    selection_rect[3] = cy;
}

// A left click on the map: the armed operations in order, else a new selection.
// The button held down pastes again only on reaching another cell: a drag
// lays copies along its way, a long click does not stack them on one cell.
void zoom_screen_left_click(int mx, int my)
{
    int bx = map_cell(mx), by = map_cell(my);
    if (!paste_armed && !paste_from_disk_armed && !flood_fill_armed) {
        drag_selection(bx, by);
        return;
    }
    // One number per cell, compared with paste_hold_cell to see whether the pointer has reached
    // another cell.
    int cell = by * LEVEL_CELLS + bx;
    int new_cell = cell != paste_hold_cell;
    paste_hold_cell = cell;
    if (paste_armed && new_cell)
        paste_selection(bx, by);
    if (paste_from_disk_armed && new_cell)
        paste_from_disk(bx, by);
    // The flood fill has no hold check and runs on every pass while the button is down.
    if (flood_fill_armed)
        flood_fill_blocks(bx, by);
}

// ---------------------------------------------------------------------------
// The screen
// ---------------------------------------------------------------------------

// One pass of the screen's loop; 1 when the right button asks to leave.
static int zoom_screen_pass(BITMAP *scr, int *exit_x, int *exit_y)
{
    hide_pointer();
    draw_panel_rows(scr);
    show_pointer();
    poll_input();
    // Cleared on release, so the next press pastes even on the same cell.
    if (!(mouse_b & 1))
        paste_hold_cell = -1;       // the next press pastes wherever it is
    // Waits for release before acting, so one press toggles a row only once.
    int row = (mouse_b & 1) ? panel_row_at(mouse_x, mouse_y) : -1;
    if (row >= 0) {
        wait_for_left_release();
        act_on_panel_row(row);
    }
    int mx = mouse_x, my = mouse_y;
    int on_map = pointer_on_map(mx, my);
    draw_pointer_cell(scr, mx, my);
    // Ordered before the frames and info box draw, so the selection shows with x1 ≤ x2 and y1 ≤
    // y2.
    order_selection_rect();
    hide_pointer();
    draw_map_frames(scr, mx, my);
    draw_selection_info();
    show_pointer();
    pause_ms(20);
    // The exit window follows the pointer on every pass, even off the map, because map_cell
    // clamps. A right click leaves with the last position.
    exit_window_at(mx, my, exit_x, exit_y);
    if (mouse_b & 2)
        return 1;
    // Uses the position read before drawing, and only on the map; panel clicks were handled above.
    if ((mouse_b & 1) && on_map)
        zoom_screen_left_click(mx, my);
    return 0;
}

int run_zoom_full_screen(int x, int y)
{
    BITMAP *scr = edit_screen();
    int w, h;
    exit_window_size(&w, &h);
    // Clamps the starting window into the grid the same way exit_window_at does.
    int exit_x = at_most(x < 0 ? 0 : x, LEVEL_CELLS - w), exit_y = at_most(y < 0 ? 0 : y, LEVEL_CELLS - h);
    paste_armed = paste_from_disk_armed = flood_fill_armed = 0;
    paste_hold_cell = -1;
    redraw_level();
    // Without a screen, the clamped start is returned unchanged.
    if (!scr)
        return exit_y * 100 + exit_x;
    // Puts the pointer on the window's top-left cell so the first pass keeps the window where it
    // was.
    position_mouse(exit_x * map_scale(), exit_y * map_scale());
    draw_zoom_title_bar(scr);
    while (!zoom_screen_pass(scr, &exit_x, &exit_y)) {
    }
    wait_for_quiet_input();
    // Encodes the window's top-left as y × 100 + x; for example, x 12 and y 30 give 3012.
    return exit_y * 100 + exit_x;
}
