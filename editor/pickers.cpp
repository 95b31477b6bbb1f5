// pickers.cpp: the modal pickers of a block range or a block, the magnifier, and the value spinners.
#include "editor/editor.h"

#include <cstdio>

// Filled by pick_location from the block under the pointer on its last pass, each capped at
// LEVEL_CELLS - 1; pointer_block never yields a negative, so a pointer off the map leaves the last
// column or row here.
int picked_x, picked_y;
// Written by drag_int_value only when the value is accepted; a cancel leaves the previous result.
int drag_int_result;
// drag_float_value starts from drag_float_current and writes its last value back on every exit.
// The step factors scale each pixel of pointer movement; a negative factor makes that direction
// lower the value.
float drag_float_current, drag_float_step_x, drag_float_step_y;
// The limits apply only on a pass where the value changed. drag_float_result is written only on
// accept.
float drag_float_min, drag_float_max, drag_float_result;

// PICK_OUTLINE is the palette index of the block outline. The spinners move the pointer to the
// park position on each pass, so the next poll's offset from it is the movement since then.
enum { PICK_OUTLINE = 95, SPIN_PARK_X = 160, SPIN_PARK_Y = 100 };

// ---------------------------------------------------------------------------
// The magnifier
// ---------------------------------------------------------------------------

// Its size in pixels at this zoom scale; 0 for a scale it has no size for.
int magnifier_size()
{
    // A scale with no case returns 0, which makes draw_magnifier return without drawing.
    switch (zoom_scale) {
    case 4: return 220;
    case 6: return 180;
    case 7: return 300;
    default: return 0;
    }
}

// The block under the pointer on the zoom map (100 and more off it).
static int pointer_block(int v)
{
    // Negative coordinates give block 0; coordinates past the map give LEVEL_CELLS or more, which
    // callers test before using the block. With zoom_scale 4, mouse_x 13 gives block 3.
    return v < 0 ? 0 : v / zoom_scale;
}

// Black where the view runs past the level's edges, m blocks around (bx, by).
static void blank_beyond_level(BITMAP *b, int bx, int by, int m)
{
    // The bitmap is square, so its width serves for both sides.
    int s = b->w;
    // Strip width is the number of blocks the view reaches left of column 0: with m 5 and bx 2, 3
    // cells are blacked.
    if (bx < m)
        rectfill(b, 0, 0, (m - bx) * CELL_SIZE - 1, s - 1, 0);
    if (by < m)
        rectfill(b, 0, 0, s - 1, (m - by) * CELL_SIZE - 1, 0);
    // Overrun past the last column: with m 5 and bx LEVEL_CELLS - 3, bx + m - (LEVEL_CELLS - 1) is
    // 3, so 3 cells at the right edge go black.
    if (bx > LEVEL_CELLS - 1 - m)
        rectfill(b, s - (bx + m - (LEVEL_CELLS - 1)) * CELL_SIZE, 0, s - 1, s - 1, 0);
    if (by > LEVEL_CELLS - 1 - m)
        rectfill(b, 0, s - (by + m - (LEVEL_CELLS - 1)) * CELL_SIZE, s - 1, s - 1, 0);
}

// The level at full size around block (bx, by), the centre block framed.
static void draw_magnified_level(BITMAP *scr, int bx, int by, int left, int top, int s)
{
    // An 8-bit square of the magnifier's size; if it cannot be made, nothing is drawn.
    BITMAP *b = create_bitmap_ex(8, s, s);
    if (!b)
        return;
    clear_bitmap(b);
    // The source corner lies s / 2 pixels up and left of a point 10 pixels into block (bx, by),
    // which puts that point at the bitmap's centre.
    if (level_bitmap)
        blit(level_bitmap, b, bx * CELL_SIZE + 10 - s / 2, by * CELL_SIZE + 10 - s / 2, 0, 0, s, s);
    // m is the count of whole blocks either side of the centre one.
    blank_beyond_level(b, bx, by, (s / CELL_SIZE - 1) / 2);
    // Runs for exactly two values, s / 2 - 10 and s / 2 + 10, drawing two horizontal and two
    // vertical lines that frame the centre square.
    for (int v = s / 2 - 10; v <= s / 2 + 10; v += 20) {
        hline(b, 0, v, s - 1, 10);
        vline(b, v, 0, s - 1, 10);
    }
    // Only s - 1 pixels are copied, one pixel in, so the frame drawn next stays visible around
    // them.
    blit(b, scr, 0, 0, left + 1, top + 1, s - 1, s - 1);
    destroy_bitmap(b);
    rect(scr, left, top, left + s, top + s, 10);
    char line[48];
    snprintf(line, sizeof line, " x=%-2d     y=%-2d ", bx, by);
    draw_text_centre(scr, line, panel_x, top - 9, 15);
}

void draw_magnifier()
{
    BITMAP *scr = edit_screen();
    int s = magnifier_size();
    if (!scr || s == 0)
        return;
    int map = zoom_scale * LEVEL_CELLS;
    // The box's bottom sits 2 pixels above the map's lower edge. Horizontally it is centred on
    // (screen width - map) / 2 + map.
    int left = (screen_width() - map) / 2 + map - s / 2, top = map - s - 2;
    int bx = pointer_block(mouse_x), by = pointer_block(mouse_y);
    hide_pointer();
    // Only the upper bound needs checking, since pointer_block never returns a negative.
    if (bx < LEVEL_CELLS && by < LEVEL_CELLS) {
        draw_magnified_level(scr, bx, by, left, top, s);
    } else {
        draw_text_centre(scr, "  mouse off map  ", panel_x, top - 9, 14);
        rectfill(scr, left, top, left + s, top + s, 0);
    }
    // The zoom map is redrawn clipped to within its 1-pixel border. Without resetting the clip
    // afterwards, later drawing outside the map would be cut off.
    set_clip_rect(scr, 1, 1, map - 2, map - 2);
    draw_zoom_map();
    set_clip_rect(scr, 0, 0, scr->w - 1, scr->h - 1);
    show_pointer();
    // Called on every pass of the picker loops, so this pause sets their pace.
    pause_ms(20);
}

// ---------------------------------------------------------------------------
// The pickers
// ---------------------------------------------------------------------------

// The panel right of the map and the strip below it emptied and framed.
static void draw_picker_panel(BITMAP *scr)
{
    // Empties the panel right of the map from y 52 down, and the strip below the map, then frames
    // the map and the panel in colour 13.
    int map = zoom_scale * LEVEL_CELLS, w = screen_width(), h = screen_height();
    rectfill(scr, map, 52, w - 2, h - 2, 0);
    rectfill(scr, 0, map, w - 1, h - 1, 0);
    rect(scr, 0, 0, w - 1, map - 1, 13);
    rect(scr, map - 1, 0, w - 1, map - 1, 13);
}

// One prompt line, drawn centred on panel_x at height y.
struct PromptLine {
    int y;
    const char *text;
    int colour;
};

static void draw_prompt(BITMAP *scr, const PromptLine *lines, int count)
{
    for (int i = 0; i < count; i++)
        draw_text_centre(scr, lines[i].text, panel_x, lines[i].y, lines[i].colour);
}

// The pointer's block outlined on the map.
static void outline_pointer_block(BITMAP *scr, int bx, int by)
{
    // The pointer stays hidden after the outline is drawn; each caller decides when to show it
    // again.
    int zs = zoom_scale;
    hide_pointer();
    // With zs 4 and bx 3, the outline spans pixels 12 to 15.
    rect(scr, bx * zs, by * zs, (bx + 1) * zs - 1, (by + 1) * zs - 1, PICK_OUTLINE);
}

static int clamp_cell(int v)
{
    // Clamps v to 0 .. LEVEL_CELLS - 1.
    return v < 0 ? 0 : v > LEVEL_CELLS - 1 ? LEVEL_CELLS - 1 : v;
}

// Follows a held left button from the block it went down on; on release the
// corners are put on the grid and in order.
static void drag_block_range(BITMAP *scr)
{
    int map = zoom_scale * LEVEL_CELLS, zs = zoom_scale;
    // The far corner is one past the pointer's block, so the rectangle drawn covers that whole
    // block. Down on block 3 with the pointer on block 5, x2 is 6, drawn to pixel 24 at zs 4.
    int x1 = pointer_block(mouse_x), y1 = pointer_block(mouse_y), x2 = x1 + 1, y2 = y1 + 1;
    while (mouse_b & 1) {
        x2 = pointer_block(mouse_x) + 1;
        y2 = pointer_block(mouse_y) + 1;
        // The magnifier redraws the zoom map, which erases last pass's rectangle before the new
        // one is drawn.
        draw_magnifier();
        hide_pointer();
        set_clip_rect(scr, 0, 0, map - 1, map - 1);
        rect(scr, x1 * zs, y1 * zs, x2 * zs, y2 * zs, 15);
        set_clip_rect(scr, 0, 0, scr->w - 1, scr->h - 1);
        poll_input();
    }
    // Corners are clamped and then ordered. Dragging left from block 5 to block 2 gives x2 3,
    // stored as x1 3 and x2 5.
    x1 = clamp_cell(x1);
    y1 = clamp_cell(y1);
    x2 = clamp_cell(x2);
    y2 = clamp_cell(y2);
    block_rect.x1 = x1 < x2 ? x1 : x2;
    block_rect.x2 = x1 < x2 ? x2 : x1;
    block_rect.y1 = y1 < y2 ? y1 : y2;
    block_rect.y2 = y1 < y2 ? y2 : y1;
}

// Returns 1 after a range is drawn into block_rect, and 0 on cancel or with no edit screen.
int pick_block_range(const char *what)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return 0;
    // Waiting for release keeps the click that opened the picker from starting a drag at once.
    wait_for_left_release();
    hide_pointer();
    redraw_level();
    draw_picker_panel(scr);
    const PromptLine prompt[] = {
        { 72, "Draw a new", 9 }, { 80, what, 10 }, { 88, "by clicking and", 9 },
        { 96, "dragging with the", 9 }, { 104, "left mouse button", 9 },
        { 130, "Cancel with <ESC> or", 14 }, { 138, "the right mouse button", 9 },
    };
    draw_prompt(scr, prompt, sizeof prompt / sizeof prompt[0]);
    int result = -1;
    while (result < 0) {
        poll_input();
        int bx = pointer_block(mouse_x), by = pointer_block(mouse_y);
        draw_magnifier();
        if (bx < LEVEL_CELLS && by < LEVEL_CELLS)
            outline_pointer_block(scr, bx, by);
        // Left is tested before cancel. A right button or ESC still down after the drag turns the
        // result into 0, though block_rect has already been written.
        if (mouse_b & 1) {
            drag_block_range(scr);
            result = 1;
        }
        if ((mouse_b & 2) || key[KEY_ESC])
            result = 0;
    }
    // Waits until input is quiet, so the caller does not take the closing press as its own.
    wait_for_quiet_input();
    show_pointer();
    return result;
}

// The lift being placed at the pointer's block, and its route through the
// other Move steps with step n at the pointer.
static void draw_lift_at_pointer(BITMAP *scr, int n, int bx, int by)
{
    if (current_lift < 0 || current_lift >= MAX_LIFTS || !lifts[current_lift])
        return;
    const lift *l = lifts[current_lift];
    // Pixel positions are worked in long long so large step coordinates multiplied by the scale do
    // not overflow int.
    long long zs = zoom_scale;
    draw_lift_preview();
    if (lift_preview)
        draw_sprite(scr, lift_preview, bx * zoom_scale, by * zoom_scale);
    int points = 0;
    long long fx = 0, fy = 0, px = 0, py = 0;
    // If step n lies past the lift's last step, the route reaches to n so that a new step appended
    // at the end is drawn.
    int last = step_count(l->ns) - 1;
    if (n > last && n < MAX_LIFT_STEPS)
        last = n;
    for (int s = 0; s <= last; s++) {
        const lift_step *st = lift_steps[current_lift][s];
        long long qx, qy;
        // Step n follows the pointer, at the lift's centre: bx * zs plus half the lift's scaled
        // width.
        if (s == n) {
            qx = bx * zs + l->w * zs / 2;
            qy = by * zs + l->h * zs / 2;
        } else if (st && st->type == STEP_MOVE) {
            qx = map_coord(10LL * l->w + st->x);
            qy = map_coord(10LL * l->h + st->y);
        } else {
            // Steps that are empty or are not Move steps add no point to the route.
            continue;
        }
        // The first point is remembered; each later point is joined to the one before.
        if (points++ == 0) {
            fx = qx;
            fy = qy;
        } else {
            draw_line_at(scr, px, py, qx, qy, palette_colour(l->col));
        }
        px = qx;
        py = qy;
    }
    // Closes the loop back to the first point. With step 0 a Move, step 1 not a Move and n 2, two
    // lines are drawn: from step 0 to the pointer and back.
    if (points > 1)
        draw_line_at(scr, px, py, fx, fy, palette_colour(l->col));
}

static void draw_location_marker(BITMAP *scr, int kind, int n, int bx, int by)
{
    int map = zoom_scale * LEVEL_CELLS;
    set_clip_rect(scr, 1, 1, map - 2, map - 2);
    // Kind 4 shows the lift at the pointer; every other kind outlines the block.
    if (kind == 4)
        draw_lift_at_pointer(scr, n, bx, by);
    else
        outline_pointer_block(scr, bx, by);
    set_clip_rect(scr, 0, 0, scr->w - 1, scr->h - 1);
}

// Returns 1 for the left button, 2 for the right and 0 for ESC or no edit screen. When several are
// down in one pass, the later test wins: ESC over right over left.
int pick_location(const char *prompt, int kind, int type, int n)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return 0;
    // The viewer page must be drawn before the panel, which clears part of it.
    draw_viewer_page(kind, type, n);        // hides the pointer, draws the map
    draw_picker_panel(scr);
    wait_for_left_release();
    hide_pointer();
    const PromptLine lines[] = {
        { 80, prompt, 10 }, { 88, "with left mouse button", 9 },
        { 120, "Cancel", 14 }, { 128, "with right mouse button", 9 },
    };
    draw_prompt(scr, lines, sizeof lines / sizeof lines[0]);
    int result = -1, bx = 0, by = 0;
    while (result < 0) {
        poll_input();
        bx = pointer_block(mouse_x);
        by = pointer_block(mouse_y);
        draw_magnifier();
        if (bx < LEVEL_CELLS && by < LEVEL_CELLS)
            draw_location_marker(scr, kind, n, bx, by);
        // The pointer is shown for only 10 ms of each pass. All drawing happens while it is
        // hidden, so it never leaves marks on the map.
        pause_ms(10);
        show_pointer();
        pause_ms(10);
        hide_pointer();
        if (mouse_b & 1)
            result = 1;
        if (mouse_b & 2)
            result = 2;
        if (key[KEY_ESC])
            result = 0;
    }
    wait_for_quiet_input();
    // bx and by come from the final pass, taken before the pointer is moved again.
    picked_x = bx < LEVEL_CELLS - 1 ? bx : LEVEL_CELLS - 1;
    picked_y = by < LEVEL_CELLS - 1 ? by : LEVEL_CELLS - 1;
    return result;
}

// ---------------------------------------------------------------------------
// Value spinners
// ---------------------------------------------------------------------------

static void print_value(BITMAP *scr, const char *fmt, long long v, int x, int y, int colour)
{
    // 32 characters hold any long long and the format's padding.
    char text[32];
    snprintf(text, sizeof text, fmt, v);
    draw_text(scr, text, x, y, colour);
}

// Max is applied before min, so if min exceeds max the result is min.
static long long limit_value(long long v, long long min, long long max)
{
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return v;
}

// Returns 1 and sets drag_int_result on accept, 0 on cancel or with no edit screen.
int drag_int_value(int x, int y, int value, int step, int min, int max)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return 0;
    // held records whether the left button was already down. If it was, releasing it accepts;
    // otherwise Enter or a left click accepts.
    int home_x = mouse_x, home_y = mouse_y, held = mouse_b & 1, result = -1;
    long long v = value;
    key_repeat up = { 0, 0 }, down = { 0, 0 };
    clear_keybuf();
    hide_pointer();
    while (result < 0) {
        place_pointer(SPIN_PARK_X, SPIN_PARK_Y);
        int noted = mouse_y;
        // The trailing space erases a leftover digit when the value gets shorter.
        print_value(scr, "%lld ", v, x, y, 10);
        pause_ms(10);
        poll_input();
        // Moving the pointer down lowers the value. With step 2, a pointer 3 pixels below the park
        // gives moved 6, and v falls by 6.
        long long moved = (long long)(mouse_y - noted) * step;
        // A held arrow steps at a pace a hand can stop, not once a pass.
        int now = tick_counter();
        // The up arrow raises v by one step, because moved is subtracted from it.
        if (key_repeat_step(&up, key[KEY_UP], now)) {
            clear_keybuf();
            pause_ms(5);
            moved -= step;
        }
        if (key_repeat_step(&down, key[KEY_DOWN], now)) {
            clear_keybuf();
            pause_ms(5);
            moved += step;
        }
        // Only a value the user changed is brought into the range.
        if (moved != 0)
            v = limit_value(v - moved, min, max);
        int accept = held ? !(mouse_b & 1) : key[KEY_ENTER] || (mouse_b & 1);
        int cancel = key[KEY_ESC] || (mouse_b & 2);
        if (accept) {
            clear_keybuf();
            print_value(scr, "%lld  ", v, x, y, 11);
            drag_int_result = (int)v;
            result = 1;
        }
        // Accept and cancel in one pass give 0, but drag_int_result has already been written.
        if (cancel) {
            clear_keybuf();
            result = 0;
        }
    }
    wait_for_quiet_input();
    // The pointer goes back where it was and stays hidden.
    place_pointer(home_x, home_y);
    hide_pointer();
    return result;
}

static void print_float(BITMAP *scr, const char *fmt, float v, int x, int y, int colour)
{
    char text[64];
    // The float is widened to double, as a variadic call would do anyway, so %f gets the type it
    // reads.
    snprintf(text, sizeof text, fmt, (double)v);
    draw_text(scr, text, x, y, colour);
}

// Keys 0 to 9 set the value to that number; -1 when none is held.
static int digit_held()
{
    // When several digit keys are down, the lowest wins.
    for (int d = 0; d <= 9; d++)
        if (key[KEY_0 + d])
            return d;
    return -1;
}

int drag_float_value(int x, int y)
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return 0;
    int home_x = mouse_x, home_y = mouse_y, held = mouse_b & 1, result = -1;
    float v = drag_float_current;
    hide_pointer();
    while (result < 0) {
        print_float(scr, "%-4.3f", v, x, y, 10);
        // Accept is tested before this pass's changes, so the value taken is the one just shown.
        if (held && !(mouse_b & 1)) {
            clear_keybuf();
            print_float(scr, "%-4.3f", v, x, y, 11);
            result = 1;
        } else if (!held && key[KEY_ENTER]) {
            clear_keybuf();
            print_float(scr, "%f  ", v, x, y, 10);
            result = 1;
        }
        if (result == 1)
            drag_float_result = v;
        int changed = 0, d = digit_held();
        // A digit sets the value to exactly that number, which is then clamped to the limits.
        if (d >= 0) {
            v = (float)d;
            changed = 1;
        }
        if (key[KEY_ESC] || (mouse_b & 2))
            result = 0;
        // Any result leaves the loop before the pointer is parked or moved.
        if (result >= 0)
            break;
        place_pointer(SPIN_PARK_X, SPIN_PARK_Y);
        int nx = mouse_x, ny = mouse_y;
        pause_ms(20);
        poll_input();
        if (mouse_x != nx || mouse_y != ny) {
            // Both axes add to the value. With step_x 0.1 and step_y -0.5, moving 2 pixels right
            // and 1 down adds 0.2 - 0.5 = -0.3.
            v += (float)(mouse_x - nx) * drag_float_step_x + (float)(mouse_y - ny) * drag_float_step_y;
            changed = 1;
        }
        // Only a value the user changed is brought into the range.
        if (changed) {
            if (v > drag_float_max)
                v = drag_float_max;
            if (v < drag_float_min)
                v = drag_float_min;
        }
    }
    // Kept even on cancel, so the next call starts from the last value.
    drag_float_current = v;
    wait_for_quiet_input();
    place_pointer(home_x, home_y);
    // Unlike drag_int_value, this leaves the pointer visible.
    show_pointer();
    return result;
}
