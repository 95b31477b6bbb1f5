// statuswin.cpp: the movable status window (Draw Item, View Item, level and pointer block) and the info box.
#include "editor/editor.h"

#include <cstdio>

// While 0, handle_status_window returns STATUS_WINDOW_IDLE at once and draws nothing; the window's
// "X" mark sets it to 0.
int status_window_on = 1;
int status_window_x = 0;
int status_window_y = 35;
int status_window_w = 320;
int status_window_h = 43;
// When set, the next handle_status_window blits the window's still picture and redraws the Draw
// Item box, then clears it.
int status_window_redraw = 1;
BITMAP *status_window_bitmap = NULL;
// The last pair drawn in each box; a box is redrawn only when the current item or its type differs
// from these.
int shown_draw_item = 0, shown_draw_item_type = 0;
int shown_view_item = 0, shown_view_item_type = 0;
// Called after every input poll in this window, including inside the release wait and the drag
// loops, so it runs while those loops hold control.
void (*status_window_button_hook)() = NULL;

enum {
    LIFT_BOX_RINGS = 10,
    LIFT_BOX_MAX_BLOCKS = 7,        // wider lifts are cut to fit the box
    TITLE_BAR_H = 12,
    HELP_MARK_X = 296, CLOSE_MARK_X = 310, MARK_Y = 3,
    POINTER_BLOCK_X = 222, POINTER_Y_LABEL_X = 262,
    DRAW_BOX_X = 2, VIEW_BOX_X = 162, ITEM_BOX_Y = 21,
    BUTTON_WAIT_MS = 10, DRAG_FLASH_MS = 5
};

// ---------------------------------------------------------------------------
// The info box
// ---------------------------------------------------------------------------

// The later rule wins, so the table reads from the most particular down.
const char *block_class_text(int b)
{
    // Each test returns, so b takes the name of the first range it falls in; the translucent block
    // is tested before any range so it keeps its own name, and anything from FIRST_SOLID up is
    // "Solid".
    if (b == MAP_TRANSLUCENT_BLOCK)
        return "Map Translucent";
    if (b < FIRST_SEMI_SOLID)
        return "Empty";
    if (b < FIRST_BOMBABLE)
        return "Semi-Solid ";
    if (b < FIRST_BREAKABLE)
        return "Bombable";
    if (b < FIRST_SOLID)
        return "Breakable";
    return "Solid";
}

static void draw_info_lines(BITMAP *scr, int x, int y, int c, const char *line1, const char *line2)
{
    // Text drawn on colour 0 covers what the box held before; the old mode is put back so callers
    // keep theirs.
    int old = text_mode(0);
    // The text starts 22 pixels in, past the shape drawn at the box's left edge; the second line
    // sits 10 pixels lower.
    draw_text(scr, line1, x + 22, y + 2, c);
    draw_text(scr, line2, x + 22, y + 12, c);
    text_mode(old);
}

static void clip_to_box(BITMAP *scr, int x, int y)
{
    // Keeps every drawing inside the box; draw_info_box gives the whole screen back once the box
    // is done.
    set_clip_rect(scr, x, y, x + INFO_BOX_W - 1, y + INFO_BOX_H - 1);
}

static void blit_shape(BITMAP *scr, int s, int x, int y)
{
    BITMAP *b = block_shape(s);
    // Without a shape for s nothing is drawn, and the box keeps its cleared background there.
    if (b)
        blit(b, scr, 0, 0, x, y, SHAPE_SIZE, SHAPE_SIZE);
}

static void draw_block_info(BITMAP *scr, int x, int y, int c, int b)
{
    char line1[32];
    snprintf(line1, sizeof line1, "Block #%d", b);
    blit_shape(scr, b, x, y);
    draw_info_lines(scr, x, y, c, line1, block_class_text(b));
}

// "k of n": the record's place among its type's records and their number;
// nothing for a type the count tables do not cover.
static void format_place(char *buf, int size, int n, int type, int last_type, const int *first,
                         const int *count)
{
    buf[0] = 0;
    // For example, with first[type] 5, count[type] 3 and n 6 the text is "2 of 3". A type outside
    // 0..last_type leaves the text empty and never indexes the tables.
    if (type >= 0 && type <= last_type)
        snprintf(buf, size, "%d of %d", n - first[type] + 1, count[type]);
}

static void draw_item_info(BITMAP *scr, int x, int y, int c, int n)
{
    // An index outside the table draws nothing, leaving the box cleared.
    if (n < 0 || n >= MAX_ITEMS)
        return;
    int type = items[n][IT_TYPE];
    char place[32];
    format_place(place, sizeof place, n, type, LAST_EDITOR_ITEM_TYPE, item_type_first,
                 item_type_count);
    draw_item_shape(n, x, y);
    draw_info_lines(scr, x, y, c, item_type_name(type), place);
}

static void draw_enemy_info(BITMAP *scr, int x, int y, int c, int n)
{
    if (n < 0 || n >= MAX_ENEMIES)
        return;
    int type = Ei[n][EI_TYPE];
    char place[32];
    format_place(place, sizeof place, n, type, LAST_EDITOR_ENEMY_TYPE, enemy_type_first,
                 enemy_type_count);
    draw_enemy_shape(n, x, y);
    clip_to_box(scr, x, y);     // the enemy's drawing gave the screen its whole clip back
    draw_info_lines(scr, x, y, c, enemy_type_name(type), place);
}

// A lift colour plus a ring's offset, kept inside the palette whatever the record holds.
static int lift_box_colour(int col, int offset)
{
    // The colour is clamped to 0..255 before the offset is added, and the sum is capped again: col
    // 200 with offset 144 gives 255.
    int c = col < 0 ? 0 : col > 255 ? 255 : col;
    c += offset;
    return c > 255 ? 255 : c;
}

// One block high, at most seven wide: ten nested frames and the name.
static void draw_lift_info(BITMAP *scr, int x, int y, int n)
{
    if (n < 0 || n >= MAX_LIFTS || n >= num_lifts || !lifts[n])
        return;
    const lift *l = lifts[n];
    // The box shows 0 to 7 blocks of width; a negative width draws no rings, only the name centred
    // at x.
    int w = l->w < 0 ? 0 : l->w > LIFT_BOX_MAX_BLOCKS ? LIFT_BOX_MAX_BLOCKS : l->w;
    // Ring k is inset k pixels on each side with offset (9 - k) * 16, so colours run from col +
    // 144 at the outer edge down to col at the innermost ring.
    if (w > 0)
        for (int k = 0; k < LIFT_BOX_RINGS; k++)
            rect(scr, x + k, y + k, x + w * CELL_SIZE - 1 - k, y + CELL_SIZE - 1 - k,
                 lift_box_colour(l->col, (LIFT_BOX_RINGS - 1 - k) * 16));
    // A transparent text background lets the rings show behind the name.
    int old = text_mode(-1);
    draw_text_centre(scr, l->name ? l->name : "", x + w * CELL_SIZE / 2, y + 6,
                     lift_box_colour(l->col, 160));
    text_mode(old);
}

static void draw_template_info(BITMAP *scr, int x, int y, int c, int n)
{
    if (n < 0 || n >= QTF_TEMPLATES)
        return;
    char caption[QTF_TEXT_SIZE];
    // The precision bounds the copy to QTF_TEXT_SIZE - 1 characters of the template's second text
    // line.
    snprintf(caption, sizeof caption, "%.*s", QTF_TEXT_SIZE - 1, qtf_text[n][1]);
    blit_shape(scr, template_shape(n), x, y);
    draw_info_lines(scr, x, y, c, "Special Item", caption);
}

void draw_info_box(int x, int y, int colour, int kind, int n)
{
    BITMAP *scr = edit_screen();
    // With no editing screen there is nothing to draw on and the clip stays as it was.
    if (!scr)
        return;
    clip_to_box(scr, x, y);
    rectfill(scr, x, y, x + INFO_BOX_W - 1, y + INFO_BOX_H - 1, 0);
    // Kinds: 1 block, 2 item, 3 enemy, 4 lift, 5 template; any other kind leaves the box filled
    // with colour 0.
    switch (kind) {
    case 1: draw_block_info(scr, x, y, colour, n); break;
    case 2: draw_item_info(scr, x, y, colour, n); break;
    case 3: draw_enemy_info(scr, x, y, colour, n); break;
    case 4: draw_lift_info(scr, x, y, n); break;
    case 5: draw_template_info(scr, x, y, colour, n); break;
    default: break;
    }
    // Every case returns to this point, so the whole-screen clip is always restored.
    set_clip_rect(scr, 0, 0, scr->w - 1, scr->h - 1);
}

// ---------------------------------------------------------------------------
// The window's still picture
// ---------------------------------------------------------------------------

static void draw_window_title(BITMAP *b)
{
    char text[64];
    // Text is drawn on an opaque background, so each later call overwrites the earlier one at the
    // same place; the level number ends up in colour 15.
    rectfill(b, 1, 0, 318, 10, 0);
    snprintf(text, sizeof text, "Status Window    level:%d ", loaded_level);
    draw_text(b, text, 2, 3, 9);
    snprintf(text, sizeof text, "level:%d ", loaded_level);
    draw_text(b, text, 138, 3, 9);
    snprintf(text, sizeof text, "%d ", loaded_level);
    draw_text(b, text, 186, 3, 15);     // the number stands out
}

static void draw_window_frames(BITMAP *b)
{
    rect(b, 0, 12, 159, 42, 9);
    rect(b, 160, 12, 319, 42, 9);
    draw_text(b, "Draw Item   ", 24, 14, 15);
    draw_text(b, "mouse", 100, 14, 14);
    draw_text(b, "b1", 143, 14, 14);
    draw_text(b, "View Item ", 184, 14, 15);
    draw_text(b, "mouse", 261, 14, 14);
    draw_text(b, "b2", 303, 14, 14);
}

void draw_status_window()
{
    // The old bitmap is freed first, so repeated calls keep only one. If the allocation fails the
    // bitmap stays NULL and draw_window_boxes skips its blit.
    destroy_status_window();
    status_window_bitmap = create_bitmap_ex(8, status_window_w, status_window_h);
    if (!status_window_bitmap)
        return;
    int old = text_mode(0);
    clear_bitmap(status_window_bitmap);
    draw_window_title(status_window_bitmap);
    draw_window_frames(status_window_bitmap);
    text_mode(old);
}

void destroy_status_window()
{
    if (status_window_bitmap)
        destroy_bitmap(status_window_bitmap);
    // Clearing the pointer makes a second call or a later draw harmless.
    status_window_bitmap = NULL;
}

// ---------------------------------------------------------------------------
// Polling the window
// ---------------------------------------------------------------------------

static void read_status_pointer()
{
    poll_input();
    if (status_window_button_hook)
        status_window_button_hook();
}

static void wait_for_status_release()
{
    read_status_pointer();
    // Holds control until button 1 is up, so the same click is not seen again by the next handler.
    // The pointer is shown only during each pause.
    while (mouse_b & 1) {
        show_pointer();
        pause_ms(BUTTON_WAIT_MS);
        hide_pointer();
        read_status_pointer();
    }
}

// The pointer strictly inside the open ranges x1 < mx < x2, y1 < my < y2.
static int pointer_between(int mx, int my, int x1, int x2, int y1, int y2)
{
    // The edges are excluded: mx equal to x1 or x2 counts as outside.
    return mx > x1 && mx < x2 && my > y1 && my < y2;
}

// The window's outline follows the pointer in XOR until the button is up;
// the window keeps the pointer's grab offset and may leave the screen.
static void drag_status_window(BITMAP *scr, int mx, int my)
{
    // The offset from the window's corner to the pointer stays fixed during the drag.
    int gx = mx - status_window_x, gy = my - status_window_y;
    // Drawing the same rectangle twice in XOR restores the screen, so the outline flashes without
    // saving what lies under it.
    xor_mode(1);
    read_status_pointer();
    while (mouse_b & 1) {
        int x1 = status_window_x, y1 = status_window_y;
        int x2 = x1 + status_window_w - 1, y2 = y1 + status_window_h - 1;
        hide_pointer();
        rect(scr, x1, y1, x2, y2, 15);
        pause_ms(DRAG_FLASH_MS);
        rect(scr, x1, y1, x2, y2, 15);
        show_pointer();
        pause_ms(DRAG_FLASH_MS);
        read_status_pointer();
        // The new position is used only by later calls; the window itself is not redrawn during
        // the drag.
        status_window_x = mouse_x - gx;
        status_window_y = mouse_y - gy;
    }
    solid_mode();
}

static void draw_window_boxes(int X, int Y)
{
    if (status_window_redraw) {
        status_window_redraw = 0;
        if (status_window_bitmap)
            blit(status_window_bitmap, edit_screen(), 0, 0, X, Y, status_window_bitmap->w,
                 status_window_bitmap->h);
        draw_info_box(X + DRAW_BOX_X, Y + ITEM_BOX_Y, 9, draw_item_type, draw_item);
    }
    // An unchanged box is not redrawn, which avoids drawing it on every poll.
    if (draw_item != shown_draw_item || draw_item_type != shown_draw_item_type) {
        shown_draw_item = draw_item;
        shown_draw_item_type = draw_item_type;
        draw_info_box(X + DRAW_BOX_X, Y + ITEM_BOX_Y, 9, draw_item_type, draw_item);
    }
    if (view_item != shown_view_item || view_item_type != shown_view_item_type) {
        shown_view_item = view_item;
        shown_view_item_type = view_item_type;
        draw_info_box(X + VIEW_BOX_X, Y + ITEM_BOX_Y, 9, view_item_type, view_item);
    }
}

// The pointer's block, not limited to the level, with its labels dimmer.
static void draw_pointer_block(BITMAP *scr, int X, int Y, int mx, int my)
{
    char text[40];
    // Screen pixels become level blocks by dividing by CELL_SIZE and adding the view's offset.
    // %-2d pads each number to two columns, and the trailing space covers digits left from a wider
    // earlier value.
    snprintf(text, sizeof text, "x:%-2d y:%-2d ", mx / CELL_SIZE + view_x, my / CELL_SIZE + view_y);
    draw_text(scr, text, X + POINTER_BLOCK_X, Y + MARK_Y, 15);
    draw_text(scr, "x:", X + POINTER_BLOCK_X, Y + MARK_Y, 9);
    draw_text(scr, "y:", X + POINTER_Y_LABEL_X, Y + MARK_Y, 9);
}

// The "X", "?" and title bar spots; 1 when one of them took the mouse.
static int poll_window_spots(BITMAP *scr, int X, int Y, int mx, int my)
{
    // The close mark is tested first, then help, then the title bar; the title's range stops at
    // HELP_MARK_X, so a click on either mark never starts a drag.
    int on_close = pointer_between(mx, my, X + CLOSE_MARK_X, X + status_window_w, Y, Y + TITLE_BAR_H);
    draw_text(scr, "X", X + CLOSE_MARK_X, Y + MARK_Y, on_close ? 14 : 9);
    if (on_close && (mouse_b & 1)) {
        wait_for_status_release();
        status_window_on = 0;
        hide_pointer();
        return 1;
    }
    int on_help = pointer_between(mx, my, X + HELP_MARK_X, X + HELP_MARK_X + 8, Y, Y + TITLE_BAR_H);
    draw_text(scr, "?", X + HELP_MARK_X, Y + MARK_Y, on_help ? 14 : 9);
    if (on_help && (mouse_b & 1)) {
        wait_for_status_release();
        run_help_viewer("Status Window");
        hide_pointer();
        return 1;
    }
    int on_title = pointer_between(mx, my, X, X + HELP_MARK_X, Y, Y + TITLE_BAR_H);
    // The title bar's frame is highlighted in colour 14 while the pointer is over it.
    rect(scr, X, Y, X + status_window_w - 1, Y + TITLE_BAR_H, on_title ? 14 : 9);
    if (on_title && (mouse_b & 1)) {
        drag_status_window(scr, mx, my);
        return 1;
    }
    return 0;
}

int handle_status_window()
{
    BITMAP *scr = edit_screen();
    if (!status_window_on || !scr)
        return STATUS_WINDOW_IDLE;
    // The position and pointer are read once, so the whole pass draws at one place even if a drag
    // moves the window.
    int X = status_window_x, Y = status_window_y, mx = mouse_x, my = mouse_y;
    hide_pointer();
    int old = text_mode(0);
    draw_window_boxes(X, Y);
    draw_pointer_block(scr, X, Y, mx, my);
    int used = poll_window_spots(scr, X, Y, mx, my);
    text_mode(old);
    // STATUS_WINDOW_USED returns with the pointer still hidden; only the idle path shows it again.
    if (used)
        return STATUS_WINDOW_USED;
    show_pointer();
    return STATUS_WINDOW_IDLE;
}
