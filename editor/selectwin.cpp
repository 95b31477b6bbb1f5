// selectwin.cpp: the selection window (the palette of templates and blocks) and the block list that feeds it.
#include "editor/editor.h"

#include <climits>
#include <cstring>

// Builds and runs the editor's floating selection window. build_block_list fills block_list from
// the shapes' palette words, and compute_selection_layout stacks the title bar, the Special Items
// template grid and the Block Selection grid into a height. draw_selection_window then paints all
// of it into selection_window_bitmap. The edit loop calls handle_selection_window on each pass.
// That call blits the bitmap when flagged and, with the pointer inside, polls the title bar, the
// headers and the grids in that order, returning a block number, SELECTION_TEMPLATE + k,
// SELECTION_USED or SELECTION_NOTHING. Shared globals carry the hover state and the "description
// shown" flags between passes, and those flags tie the grids to the description boxes drawn below
// the window.
int selection_window_on = 1;
int selection_window_x = 0;             // start-up puts it near the right edge
int selection_window_y = 100;
int selection_window_w = 322;
// compute_selection_layout recomputes this from the sections shown; 13 alone is just the title
// bar.
int selection_window_h = 13;
int selection_window_redraw = 1;
BITMAP *selection_window_bitmap = NULL;
int special_section_on = 1;
int special_rows = 3;
int block_section_on = 1;
int block_rows = 2;
// The rows the block list fills, set by build_block_list; limit_rows and the + button cap
// block_rows with it.
int block_rows_max = 1;
// The section tops are offsets from selection_window_y, and each is updated only while its section
// is shown.
int special_section_top = 13;
int block_section_top = 13;
// Counts the passes of handle_selection_window since the pointer left the window, and is 0 while
// it is inside. The pass that finds it at 1 blits the window again, wiping highlights drawn
// straight onto the screen.
int selection_window_away = 0;
// -1 when nothing is hovered. A description is drawn only when the hovered template or block
// changes.
int hovered_template = -1;
int template_description_shown = 0;
int hovered_block = -1;
int block_description_shown = 0;
// Column 0 holds a shape number and is the only column written here. Entries past the list stay 0
// after build_block_list.
int block_list[BLOCK_LIST_SIZE][2];
int block_list_count = 0;
int block_list_row_capacity = SELECTION_CELLS;
// Width of the rings around each extended-palette button, used both for the count per row and by
// draw_block_button.
int block_button_frame = 4;

enum {
    BAR_HEIGHT = 13,            // the title bar and each section header
    GRID_CELL = 20,
    FRAME_COLOUR = 9, HOT_COLOUR = 14, TEXT_COLOUR = 15,
    BLOCK_BOX_HEIGHT = 39,
    RESTORE_HEIGHT = 200,       // edit view rows put back under a template description
    MIN_DESCRIPTION_LINES = 5,
    FIRST_UNPICKABLE_BLOCK = 999    // the edit loop reads 999 and up as other answers
};

// ---------------------------------------------------------------------------
// Block classes and the block list
// ---------------------------------------------------------------------------

const char *block_description_class(int b)
{
    // Tested from the top class down, so each later threshold only sees values below the one
    // before; MAP_TRANSLUCENT_BLOCK is named before any range check.
    if (b == MAP_TRANSLUCENT_BLOCK)
        return "map translucent";
    if (b >= FIRST_SOLID)
        return "solid";
    if (b >= FIRST_BREAKABLE)
        return "breakable";
    if (b >= FIRST_BOMBABLE)
        return "bombable";
    if (b >= FIRST_SEMI_SOLID)
        return "semi-solid ";
    return "empty";
}

static int clamped(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// Entries per row: 16, or as many framed buttons as fit across the screen.
static int row_capacity(int extended)
{
    if (!extended)
        return SELECTION_CELLS;
    // The button width is checked before dividing. Example: a 640-wide screen and a 28-pixel
    // button give 22 entries.
    long long button = 2LL * block_button_frame + SHAPE_SIZE;
    long long capacity = button > 0 ? screen_width() / button : 0;
    return capacity < 1 ? 1 : (int)capacity;    // a narrow screen still gets one a row
}

// Appends the shapes of first..last whose palette words are (listed, first_word).
static int append_shapes(int first, int last, int listed, int first_word, int n)
{
    // Filling stops at BLOCK_LIST_SIZE whatever remains, and the new count is returned for the
    // next call to continue from.
    for (int s = first; s <= last && n < BLOCK_LIST_SIZE; s++)
        if (shape_attributes[s][palette_listed] == listed && shape_attributes[s][palette_first] == first_word)
            block_list[n++][0] = s;
    return n;
}

void build_block_list(int first, int last, int extended)
{
    int capacity = row_capacity(extended);
    block_list_row_capacity = capacity;
    first = clamped(first, 0, NUM_SHAPES - 1);
    last = clamped(last, 0, NUM_SHAPES - 1);
    // Zeroed first so entries past the new list show shape 0 rather than an older list's shapes.
    memset(block_list, 0, sizeof block_list);

    // Shapes with both palette words at 1 come first, then listed shapes whose first word is 0.
    int n = append_shapes(first, last, 1, 1, 0);
    n = append_shapes(first, last, 1, 0, n);
    block_list_count = n;
    if (extended)
        append_shapes(first, last, 0, 0, n);    // shown behind the list, not counted

    // Rows needed, rounded up: 35 entries at 16 a row give 34 / 16 + 1 = 3. An empty list gives -1
    // / capacity + 1 = 1.
    block_rows_max = (block_list_count - 1) / capacity + 1;
    // An extended list that exactly fills its rows, e.g. 32 entries at 16 a row, gets one more
    // row.
    if (extended && block_list_count % capacity == 0)
        block_rows_max++;
}

// ---------------------------------------------------------------------------
// Layout and the window's picture
// ---------------------------------------------------------------------------

// The rows stay within what each section can show.
static void limit_rows()
{
    special_rows = clamped(special_rows, 1, SPECIAL_ROWS_MAX);
    // Block rows are capped both by the rows filled and by the rows the list array can hold.
    int most = clamped(block_rows_max, 1, BLOCK_LIST_SIZE / SELECTION_CELLS);
    block_rows = clamped(block_rows, 1, most);
}

static void compute_selection_layout()
{
    limit_rows();
    int y = BAR_HEIGHT;
    if (special_section_on) {
        special_section_top = BAR_HEIGHT;
        // A 13-pixel header, a 16-pixel frame margin and 20 pixels per row: with 3 rows this part
        // ends at y 89.
        y = 29 + GRID_CELL * special_rows;
    }
    if (block_section_on) {
        block_section_top = y;
        // With 3 special and 2 block rows, the block section starts at 89 and the window is 89 +
        // 16 + 40 = 145 tall.
        y += 16 + GRID_CELL * block_rows;
    }
    selection_window_h = y;
}

// A title-bar or header word: where it is drawn and the pointer zone that
// acts on it, both edges exclusive and counted back from the right edge.
struct BarZone {
    const char *label;
    int text_x;
    int lo, hi;
};

enum { ZONE_BLOCKS, ZONE_SPECIAL, ZONE_HELP, ZONE_CLOSE, TITLE_ZONES };
// With the window at x 0 and width 322, the right edge is 321. The close X then reacts to pointer
// x 314 to 320, and Blocks reacts to 178 to 232.
static const BarZone title_zones[TITLE_ZONES] = {
    { "Blocks", 176, -144, -88 }, { "Special", 240, -81, -25 }, { "?", 300, -21, -13 }, { "X", 312, -8, 0 },
};

enum { ZONE_MORE, ZONE_FEWER, ZONE_HIDE, HEADER_ZONES };
static const BarZone header_zones[HEADER_ZONES] = {
    { "+", 280, -41, -33 }, { "-", 296, -25, -17 }, { "X", 312, -8, 0 },
};

static int zone_at(const BarZone *zones, int count, int mx, int right)
{
    // Returns the first zone whose open interval holds mx, or -1 when the pointer is between
    // words.
    for (int z = 0; z < count; z++)
        if (mx > right + zones[z].lo && mx < right + zones[z].hi)
            return z;
    return -1;
}

// The title bar at (x, y); `hot` -1 draws it plain, else the bar is pointed
// at and zone `hot` (or none, for TITLE_ZONES) is lit.
static void draw_title_bar(BITMAP *bmp, int x, int y, int hot)
{
    // Any hot value, TITLE_ZONES included, lights the frame; only the matching word is lit as
    // well.
    int col = hot < 0 ? FRAME_COLOUR : HOT_COLOUR;
    rect(bmp, x, y, x + selection_window_w - 1, y + BAR_HEIGHT - 1, col);
    draw_text(bmp, "Selection Window", x + 2, y + 3, col);
    for (int z = 0; z < TITLE_ZONES; z++)
        draw_text(bmp, title_zones[z].label, x + title_zones[z].text_x, y + 3,
                  z == hot ? HOT_COLOUR : FRAME_COLOUR);
}

static void draw_section_header(BITMAP *bmp, int x, int y, const char *title, int col)
{
    rect(bmp, x, y, x + selection_window_w - 1, y + BAR_HEIGHT - 1, col);
    draw_text(bmp, title, x + 2, y + 3, col);
    // The three header words are one string starting at the + zone's x, and are never lit.
    draw_text(bmp, "+ - X", x + header_zones[ZONE_MORE].text_x, y + 3, FRAME_COLOUR);
}

// The frame below a header and the shapes of its cells, row by row.
static void draw_grid(BITMAP *bmp, int top, int rows, const int *shapes, int count)
{
    // The frame runs from under the header to 15 + 20 * rows below the top. Cell k sits at column
    // k mod SELECTION_CELLS and row k / SELECTION_CELLS, 20 pixels apart.
    rect(bmp, 0, top + BAR_HEIGHT, selection_window_w - 1, top + 15 + GRID_CELL * rows, FRAME_COLOUR);
    for (int k = 0; k < SELECTION_CELLS * rows && k < count; k++) {
        BITMAP *shape = block_shape(shapes[k]);
        if (shape)
            draw_sprite(bmp, shape, GRID_CELL * (k % SELECTION_CELLS) + 1,
                        GRID_CELL * (k / SELECTION_CELLS) + 15 + top);
    }
}

static void draw_special_section(BITMAP *bmp)
{
    int t = special_section_top;
    draw_section_header(bmp, 0, t, "Special Items", FRAME_COLOUR);
    int shapes[QTF_TEMPLATES];
    for (int k = 0; k < QTF_TEMPLATES; k++)
        shapes[k] = template_shape(k);
    draw_grid(bmp, t, special_rows, shapes, QTF_TEMPLATES);
}

static void draw_block_section(BITMAP *bmp)
{
    int b = block_section_top;
    draw_section_header(bmp, 0, b, "Block Selection ", FRAME_COLOUR);
    // Refilled from block_list on every call. All entries are passed, so zeroed ones past
    // block_list_count also show shape 0 within the rows shown.
    static int shapes[BLOCK_LIST_SIZE];
    for (int k = 0; k < BLOCK_LIST_SIZE; k++)
        shapes[k] = block_list[k][0];
    draw_grid(bmp, b, block_rows, shapes, BLOCK_LIST_SIZE);
}

void destroy_selection_window()
{
    if (selection_window_bitmap)
        destroy_bitmap(selection_window_bitmap);
    selection_window_bitmap = NULL;
}

void draw_selection_window()
{
    // The window always uses the non-extended list, so drawing it replaces any extended list and
    // resets block_list_row_capacity.
    build_block_list(0, NUM_SHAPES - 1, 0);
    compute_selection_layout();
    destroy_selection_window();
    if (selection_window_w < 1)
        return;
    selection_window_bitmap = create_bitmap_ex(8, selection_window_w, selection_window_h);
    if (!selection_window_bitmap)
        return;
    BITMAP *bmp = selection_window_bitmap;
    clear_bitmap(bmp);
    // Text mode 0 gives the labels a colour-0 background; the caller's mode is restored at the
    // end.
    int old_mode = text_mode(0);
    draw_title_bar(bmp, 0, 0, -1);
    if (special_section_on)
        draw_special_section(bmp);
    if (block_section_on)
        draw_block_section(bmp);
    text_mode(old_mode);
}

// ---------------------------------------------------------------------------
// Description boxes below the window
// ---------------------------------------------------------------------------

int template_description_lines(int k)
{
    if (k < 0 || k >= QTF_TEMPLATES)
        return MIN_DESCRIPTION_LINES;
    int n = 0;
    for (int i = 0; i < QTF_TEXT_LINES; i++)
        if (strncmp(qtf_text[k][i], "<end>", QTF_TEXT_SIZE) == 0)
            n = i;
    return n < MIN_DESCRIPTION_LINES ? MIN_DESCRIPTION_LINES : n;
}

// Puts the edit view back over a screen rectangle, taking only the part
// that lies inside the level picture.
static void restore_edit_view(BITMAP *scr, int x, int y, int w, int h)
{
    if (!level_bitmap)
        return;
    // A screen point over the edit view is the level pixel (view_x * CELL_SIZE + x, view_y *
    // CELL_SIZE + y). A part above or left of the level is cut from the rectangle's start, and a
    // part past its far edge is cut from its size.
    int sx = view_x * CELL_SIZE + x, sy = view_y * CELL_SIZE + y;
    if (sx < 0) {
        x -= sx;
        w += sx;
        sx = 0;
    }
    if (sy < 0) {
        y -= sy;
        h += sy;
        sy = 0;
    }
    if (sx + w > level_bitmap->w)
        w = level_bitmap->w - sx;
    if (sy + h > level_bitmap->h)
        h = level_bitmap->h - sy;
    if (w > 0 && h > 0)
        blit(level_bitmap, scr, sx, sy, x, y, w, h);
}

static void draw_description_box(BITMAP *scr, int x, int y, int bottom, const char *title)
{
    int right = x + selection_window_w - 1;
    rectfill(scr, x, y, right, bottom, 0);
    rect(scr, x, y, right, bottom, FRAME_COLOUR);
    rect(scr, x, y, right, y + BAR_HEIGHT - 1, FRAME_COLOUR);
    draw_text(scr, title, x + 2, y + 3, FRAME_COLOUR);
}

static void show_template_description(BITMAP *scr, int k, int x, int y)
{
    int n = template_description_lines(k);
    // A 200-row strip under the window is put back first, erasing an older and possibly taller
    // description before the new box is drawn.
    restore_edit_view(scr, x, y, selection_window_w, RESTORE_HEIGHT);
    draw_description_box(scr, x, y, y + 8 * n + 15, "Description ");
    for (int i = 0; i < n; i++) {
        char line[QTF_TEXT_SIZE];
        // The %.*s bound copies at most QTF_TEXT_SIZE - 1 characters, so a line that fills its
        // whole field still ends terminated.
        snprintf(line, sizeof line, "%.*s", QTF_TEXT_SIZE - 1, qtf_text[k][i]);
        draw_text(scr, line, x + 2, y + 14 + 8 * i, TEXT_COLOUR);
    }
    template_description_shown = 1;
    // The view put back above covered a block description too.
    block_description_shown = 0;
    hovered_block = -1;
}

static void show_block_description(BITMAP *scr, int b, int x, int y)
{
    // The block box has a fixed size and place and puts no view back, so each new box simply
    // covers the last one.
    draw_description_box(scr, x, y, y + BLOCK_BOX_HEIGHT, "Description");
    char line[80];
    snprintf(line, sizeof line, "Block %d - %s ", b, block_description_class(b));
    draw_text(scr, "-----------------------", x + 2, y + 14, TEXT_COLOUR);
    draw_text(scr, line, x + 2, y + 22, TEXT_COLOUR);
    draw_text(scr, "-----------------------", x + 2, y + 30, TEXT_COLOUR);
    block_description_shown = 1;
}

// ---------------------------------------------------------------------------
// The pointer and the button
// ---------------------------------------------------------------------------

static int left_button_down()
{
    // Input is polled before mouse_b is read, so the busy loops that call this see the current
    // button state.
    poll_input();
    return mouse_b & 1;
}

// A click acts when the button comes up again.
// The title bar stays on the screen, where it can be grabbed again.
static void keep_window_on_screen(int *x, int *y)
{
    // x stays within 0 to the screen width minus the window width, and y within 0 to the screen
    // height minus the bar; a window wider than the screen is pinned at 0.
    int sw = screen_width(), sh = screen_height();
    if (sw <= 0 || sh <= 0)
        return;
    *x = clamped(*x, 0, sw > selection_window_w ? sw - selection_window_w : 0);
    *y = clamped(*y, 0, sh > BAR_HEIGHT ? sh - BAR_HEIGHT : 0);
}

static void flash_window_outline(BITMAP *scr, int x, int y)
{
    // In XOR mode the second identical rect puts the pixels back, so the outline shows only during
    // the first pause.
    xor_mode(1);
    rect(scr, x, y, x + selection_window_w, y + selection_window_h, FRAME_COLOUR);
    show_pointer();
    pause_ms(5);
    hide_pointer();
    rect(scr, x, y, x + selection_window_w, y + selection_window_h, FRAME_COLOUR);
    show_pointer();
    pause_ms(5);
    hide_pointer();
    solid_mode();
}

// Follows the pointer with an outline while the button is held, keeping
// the grab offset; the window lands where the button comes up.
static void drag_selection_window(BITMAP *scr, int mx, int my)
{
    // The offset from the window's corner to the grab point is kept, so the window follows the
    // pointer without jumping.
    int grab_x = mx - selection_window_x, grab_y = my - selection_window_y;
    while (left_button_down()) {
        int x = mouse_x - grab_x, y = mouse_y - grab_y;
        keep_window_on_screen(&x, &y);
        if (scr)
            flash_window_outline(scr, x, y);
    }
    // The position is taken again from the pointer after release, and then the bitmap is rebuilt.
    int x = mouse_x - grab_x, y = mouse_y - grab_y;
    keep_window_on_screen(&x, &y);
    selection_window_x = x;
    selection_window_y = y;
    draw_selection_window();
}

// ---------------------------------------------------------------------------
// Title bar and section headers
// ---------------------------------------------------------------------------

static int click_title_zone(int zone)
{
    switch (zone) {
    case ZONE_CLOSE:
        selection_window_on = 0;
        break;
    case ZONE_HELP:
        run_help_viewer("Selection Window");
        break;
    case ZONE_SPECIAL:
        special_section_on = !special_section_on;
        draw_selection_window();
        break;
    case ZONE_BLOCKS:
        block_section_on = !block_section_on;
        draw_selection_window();
        break;
    }
    // Each zone returns SELECTION_USED.
    return SELECTION_USED;
}

static int poll_title_bar(BITMAP *scr, int mx, int my)
{
    int zone = zone_at(title_zones, TITLE_ZONES, mx, selection_window_x + selection_window_w - 1);
    // The bar is lit straight onto the screen while the pointer is over it; a later blit of the
    // window draws it plain again.
    if (scr)
        draw_title_bar(scr, selection_window_x, selection_window_y, zone < 0 ? TITLE_ZONES : zone);
    if (!left_button_down())
        return SELECTION_NOTHING;
    // A press away from the four words starts a drag instead of a click.
    if (zone < 0) {
        drag_selection_window(scr, mx, my);
        return SELECTION_USED;
    }
    wait_for_left_release();
    return click_title_zone(zone);
}

// One of the two sections, for the code that treats them alike.
struct Section {
    // Pointers into the globals, so changes made through a Section reach the real state.
    int *on, *rows, *top;
    int most;
    const char *title;
};

static Section special_section()
{
    Section s = { &special_section_on, &special_rows, &special_section_top, SPECIAL_ROWS_MAX, "Special Items" };
    return s;
}

static Section block_section()
{
    // block_rows_max is read now, so the limit is the one in force when the section is polled.
    Section s = { &block_section_on, &block_rows, &block_section_top, block_rows_max, "Block Selection " };
    return s;
}

static void click_header_zone(Section s, int zone)
{
    if (zone == ZONE_HIDE)
        *s.on = 0;
    else if (zone == ZONE_FEWER) {
        // "-" at one row hides the section instead of going down to 0 rows.
        if (*s.rows - 1 < 1)
            *s.on = 0;      // the row count stays for the next showing
        else
            (*s.rows)--;
    } else if (zone == ZONE_MORE && *s.rows < s.most)
        (*s.rows)++;
    draw_selection_window();
}

static int poll_section_header(BITMAP *scr, Section s, int mx, int my)
{
    if (!*s.on)
        return SELECTION_NOTHING;
    int top = selection_window_y + *s.top;
    // The pointer counts as on the header from top + 1 through top + 13.
    int on_header = my > top && my < top + BAR_HEIGHT + 1;
    if (scr)
        draw_section_header(scr, selection_window_x, top, s.title, on_header ? HOT_COLOUR : FRAME_COLOUR);
    if (!on_header)
        return SELECTION_NOTHING;
    int zone = zone_at(header_zones, HEADER_ZONES, mx, selection_window_x + selection_window_w - 1);
    if (zone < 0 || !left_button_down())
        return SELECTION_NOTHING;
    wait_for_left_release();
    click_header_zone(s, zone);
    return SELECTION_USED;
}

// ---------------------------------------------------------------------------
// The two grids
// ---------------------------------------------------------------------------

struct CreatorKind {
    int kind, object_class, type;
};

// The middle number goes to run_creator as the object class, together with the item or enemy type.
static const CreatorKind creator_kinds[] = {
    { QTF_DOOR_CREATOR, 2, ITEM_DOOR }, { QTF_START_CREATOR, 2, ITEM_START },
    { QTF_EXIT_CREATOR, 2, ITEM_EXIT }, { QTF_KEY_CREATOR, 2, ITEM_KEY },
    { QTF_VOVEVIDE_CREATOR, 3, ENEMY_VOVEVIDE }, { QTF_MESSAGE_CREATOR, 2, ITEM_MESSAGE },
    { QTF_CLONER_CREATOR, 3, ENEMY_CLONER },
};

// Kinds 200 and up start their creator now; the others do nothing.
static void run_template_creator(int kind)
{
    // Only the lift creator and the kinds listed in creator_kinds act; any other kind does
    // nothing.
    if (kind == QTF_LIFT_CREATOR) {
        create_lift();
        return;
    }
    for (const CreatorKind &c : creator_kinds)
        if (c.kind == kind) {
            run_creator(c.object_class, c.type, 0);
            return;
        }
}

static int choose_template(int k)
{
    int kind = template_kind(k);
    // Kinds below QTF_FIRST_CREATOR are handed back as SELECTION_TEMPLATE + k for the caller.
    // Creators run now, and the level picture is rebuilt after.
    if (kind < QTF_FIRST_CREATOR)
        return SELECTION_TEMPLATE + k;
    run_template_creator(kind);
    redraw_level();
    return SELECTION_USED;
}

static int on_template_grid(int my)
{
    int top = selection_window_y + special_section_top;
    // The cells span top + 16 to top + 15 + 20 * rows, matching the frame draw_grid draws.
    return special_section_on && my > top + 15 && my < top + 16 + GRID_CELL * special_rows;
}

static int poll_template_grid(BITMAP *scr, int column, int my)
{
    int top = selection_window_y + special_section_top;
    // The frame's bottom line belongs to the last row shown.
    int row = clamped((my - top - 15) / GRID_CELL, 0, special_rows - 1);
    int k = column + SELECTION_CELLS * row;
    // The last row can be only partly filled, so a column past the final template gives nothing.
    if (k < 0 || k >= QTF_TEMPLATES)
        return SELECTION_NOTHING;
    // Redrawn only when the hovered template changes, so the restore and the box are not repeated
    // on every pass.
    if (k != hovered_template) {
        hovered_template = k;
        if (scr)
            show_template_description(scr, k, selection_window_x, selection_window_y + selection_window_h);
    }
    if (!left_button_down())
        return SELECTION_NOTHING;
    wait_for_left_release();
    return choose_template(k);
}

static int on_block_grid(int my)
{
    int top = selection_window_y + block_section_top;
    return block_section_on && my > top + 14 && my < top + 14 + GRID_CELL * block_rows;
}

static int poll_block_grid(BITMAP *scr, int column, int my)
{
    int top = selection_window_y + block_section_top;
    // The row is not clamped here because on_block_grid already keeps my inside the rows shown.
    int entry = column + SELECTION_CELLS * ((my - top - 14) / GRID_CELL);
    if (entry < 0 || entry >= BLOCK_LIST_SIZE)
        return SELECTION_NOTHING;
    int b = block_list[entry][0];
    // Keyed by block number, not by entry, so moving between entries that hold the same block,
    // such as trailing zeros, draws no new box.
    if (b != hovered_block) {
        hovered_block = b;
        if (scr)
            show_block_description(scr, b, selection_window_x, selection_window_y + selection_window_h);
    }
    if (!left_button_down())
        return SELECTION_NOTHING;
    wait_for_left_release();
    // Answers from 999 up mean other things to the edit loop: such a block
    // cannot be picked here, and nothing changes.
    return b < FIRST_UNPICKABLE_BLOCK ? b : SELECTION_NOTHING;
}

// ---------------------------------------------------------------------------
// Polling the window
// ---------------------------------------------------------------------------

static int forget_template_description()
{
    template_description_shown = 0;
    hovered_template = -1;
    return SELECTION_USED;
}

static int forget_block_description()
{
    block_description_shown = 0;
    hovered_block = -1;
    return SELECTION_USED;
}

static int poll_inside_window(BITMAP *scr, int mx, int my)
{
    // Column from the pointer at 20 pixels a cell starting from x + 2, clamped to the grid's
    // width; both grids use it.
    int column = clamped((mx - selection_window_x - 2) / GRID_CELL, 0, SELECTION_CELLS - 1);
    int answer;
    // Only the title bar's own rows poll its zones; elsewhere the bar is drawn plain to drop any
    // highlight.
    if (my < selection_window_y + BAR_HEIGHT + 1) {
        if ((answer = poll_title_bar(scr, mx, my)) != SELECTION_NOTHING)
            return answer;
    } else if (scr)
        draw_title_bar(scr, selection_window_x, selection_window_y, -1);

    if ((answer = poll_section_header(scr, special_section(), mx, my)) != SELECTION_NOTHING)
        return answer;
    if ((answer = poll_section_header(scr, block_section(), mx, my)) != SELECTION_NOTHING)
        return answer;

    // Leaving the template grid only clears its flag and hover and answers SELECTION_USED, so the
    // block grid waits for the next pass.
    if (on_template_grid(my)) {
        if ((answer = poll_template_grid(scr, column, my)) != SELECTION_NOTHING)
            return answer;
    } else if (template_description_shown)
        return forget_template_description();

    if (on_block_grid(my))
        return poll_block_grid(scr, column, my);
    if (block_description_shown)
        return forget_block_description();
    return SELECTION_NOTHING;
}

static void blit_selection_window(BITMAP *scr)
{
    if (!scr || !selection_window_bitmap)
        return;
    // The pointer is hidden around the blit, as it is around all screen drawing here.
    hide_pointer();
    blit(selection_window_bitmap, scr, 0, 0, selection_window_x, selection_window_y,
         selection_window_bitmap->w, selection_window_bitmap->h);
    show_pointer();
}

int handle_selection_window()
{
    if (!selection_window_on)
        return SELECTION_NOTHING;
    // Built on first use, or after destroy_selection_window, before any blit.
    if (!selection_window_bitmap)
        draw_selection_window();
    BITMAP *scr = edit_screen();
    if (selection_window_away == 1)
        selection_window_redraw = 1;
    if (selection_window_redraw) {
        selection_window_redraw = 0;
        blit_selection_window(scr);
    }

    int mx = mouse_x, my = mouse_y;
    int right = selection_window_x + selection_window_w - 1;
    int bottom = selection_window_y + selection_window_h;
    // Inside means strictly right of and below the corner, up to and including the right-edge
    // column, and above bottom.
    if (mx > selection_window_x && mx < right + 1 && my > selection_window_y && my < bottom) {
        selection_window_away = 0;
        hide_pointer();
        int old_mode = text_mode(0);
        int answer = poll_inside_window(scr, mx, my);
        text_mode(old_mode);
        show_pointer();
        return answer;
    }

    // Capped so a long stay outside cannot overflow the counter.
    if (selection_window_away < INT_MAX)
        selection_window_away++;
    // Leaving the window drops both description states together and reports SELECTION_USED on that
    // pass.
    if (template_description_shown || block_description_shown) {
        forget_template_description();
        return forget_block_description();
    }
    return SELECTION_NOTHING;
}

// ---------------------------------------------------------------------------
// The extended palette's framed button
// ---------------------------------------------------------------------------

int draw_block_button(int x, int y, int s, int frames, int step)
{
    // The base colour is 11 by default, 12 for a listed shape, and 10 when the first palette word
    // is 1, which overrides 12.
    int base = 11;
    if (s >= 0 && s < NUM_SHAPES) {
        if (shape_attributes[s][palette_listed] == 1)
            base = 12;
        if (shape_attributes[s][palette_first] == 1)
            base = 10;
    }
    BITMAP *scr = edit_screen();
    // The colour is still returned when there is no screen to draw on.
    if (!scr)
        return base;
    // Ring k spans x + k to x + 2 * frames - k + 19 in colour base + k * step. With 4 frames the
    // outer ring is 28 pixels across and the shape sits at (x + 4, y + 4).
    frames = clamped(frames, 0, SHAPE_SIZE);
    hide_pointer();
    for (int k = 0; k < frames; k++)
        rect(scr, x + k, y + k, x + 2 * frames - k + 19, y + 2 * frames - k + 19, base + k * step);
    BITMAP *shape = block_shape(s);
    if (shape)
        blit(shape, scr, 0, 0, x + frames, y + frames, SHAPE_SIZE, SHAPE_SIZE);
    show_pointer();
    return base;
}
