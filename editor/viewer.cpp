// viewer.cpp: the object viewer: one item or enemy on its page, the common controls and its type's panel.
#include "editor/editor.h"

// What a type panel holds: a slider, a button or a colour bar in a row.
enum { W_SLIDER, W_BUTTON, W_COLOUR_BAR };

// One control of a type panel, placed by row and handed to handle_slider, handle_button or
// handle_color_bar with its kind and colours.
struct PanelControl {
    int row;
    int widget;             // W_*
    int kind;               // slider, button or colour-bar kind
    int base, text, knob;   // colours; the fill is always 0
    // poll_type_panel takes the bottom edge from row + rows - 1, so a two-row button at row 7
    // reaches the bottom of row 8; that is why the Bouncer's next control starts at row 9.
    int rows;               // rows it spans: 1, or 2 for the shape buttons
};

// Only the first count entries of controls are used. kind has the same 2 or 3 value as the
// viewer's kind.
struct TypePanel {
    int kind, type;         // 2 item, 3 enemy
    // Sixteen slots; the longest entry, Zodorazur, fills 15 of them.
    PanelControl controls[16];
    int count;
};

// S makes a one-row slider and B a one-row button with knob colour 0. The raw braces below are
// used for two-row buttons and colour bars.
#define S(r, k, b, t, kn) { r, W_SLIDER, k, b, t, kn, 1 }
#define B(r, k, b, t) { r, W_BUTTON, k, b, t, 0, 1 }

// Rows 0 to 2 belong to the common controls, so every panel starts at row 3. The Bonus entry puts
// three sliders on row 4, and control_shown keeps only those whose bonus word is set. Types
// without an entry get no panel.
static const TypePanel type_panels[] = {
    { 3, ENEMY_ZODORAZUR, { S(3, 12, 12, 15, 11), S(4, 13, 12, 15, 11), B(5, 8, 7, 6), B(6, 9, 15, 13),
        S(8, 15, 7, 15, 14), S(9, 16, 7, 15, 14), S(10, 17, 7, 15, 14), S(11, 18, 7, 15, 14),
        S(12, 19, 9, 0, 9), S(13, 20, 9, 0, 9), S(14, 21, 9, 0, 9), S(15, 24, 4, 15, 11),
        S(16, 25, 4, 15, 11), S(17, 41, 4, 14, 11), S(18, 42, 4, 14, 11) }, 15 },
    { 3, ENEMY_BOUNCER, { B(3, 10, 12, 15), S(4, 22, 12, 15, 11), S(5, 23, 12, 15, 11),
        { 7, W_BUTTON, 13, 8, 9, 0, 2 }, { 9, W_BUTTON, 14, 8, 9, 0, 2 }, S(11, 24, 4, 15, 11),
        S(12, 25, 4, 15, 11), S(13, 41, 4, 14, 11), S(14, 42, 4, 14, 11) }, 9 },
    { 3, ENEMY_CANNON, { B(3, 10, 12, 15), S(4, 22, 12, 15, 11), S(5, 23, 12, 15, 11),
        S(6, 19, 10, 0, 10), S(7, 21, 10, 0, 10), S(8, 24, 4, 15, 11), S(9, 25, 4, 15, 11),
        S(10, 35, 15, 0, 14), S(11, 41, 4, 14, 11), S(12, 42, 4, 14, 11) }, 10 },
    { 3, ENEMY_VOVEVIDE, { S(3, 29, 12, 15, 11), S(4, 30, 15, 0, 14), S(5, 19, 15, 0, 14),
        B(6, 15, 10, 10), B(7, 16, 14, 14), S(8, 24, 4, 15, 11), S(9, 25, 4, 15, 11),
        S(10, 41, 4, 14, 11), S(11, 42, 4, 14, 11) }, 9 },
    { 3, ENEMY_DIZEVAR, { S(3, 45, 12, 15, 11), S(4, 46, 12, 15, 11), B(5, 11, 11, 11),
        B(6, 12, 11, 11), S(7, 20, 9, 0, 14), S(8, 19, 9, 0, 14), S(9, 21, 9, 0, 14),
        S(10, 24, 4, 15, 11), S(11, 25, 4, 15, 11), S(12, 41, 4, 14, 11), S(13, 42, 4, 14, 11) }, 11 },
    { 3, ENEMY_CLONER, { S(3, 34, 12, 15, 11), B(4, 27, 12, 15), B(5, 17, 10, 10), B(6, 18, 11, 11),
        B(7, 16, 14, 14), S(8, 24, 4, 15, 11), S(9, 25, 4, 15, 11), S(10, 41, 4, 14, 11),
        S(11, 42, 4, 14, 11) }, 9 },
    { 3, ENEMY_BLOCK_WALKER, { S(3, 12, 12, 15, 11), S(4, 13, 12, 15, 11), B(5, 8, 7, 6),
        B(6, 9, 15, 13), S(8, 15, 7, 15, 14), S(9, 16, 7, 15, 14), S(10, 17, 7, 15, 14),
        S(11, 18, 7, 15, 14), S(12, 24, 4, 15, 11), S(13, 25, 4, 15, 11) }, 10 },
    { 3, ENEMY_FLAPPER, { S(3, 33, 12, 15, 11), S(4, 36, 12, 15, 11), S(5, 19, 12, 15, 11),
        S(6, 21, 12, 15, 11), S(7, 38, 14, 0, 14), S(8, 39, 14, 0, 14), S(9, 40, 14, 0, 14),
        S(10, 24, 4, 15, 11), S(11, 25, 4, 15, 11), S(12, 41, 4, 14, 11), S(13, 42, 4, 14, 11) }, 11 },
    { 2, ITEM_DOOR, { B(3, 2, 15, 13), B(4, 4, 10, 10) }, 2 },
    { 2, ITEM_BONUS, { B(3, 26, 15, 13), S(4, 1, 12, 0, 11), S(4, 2, 12, 0, 11), S(4, 3, 12, 0, 11) }, 4 },
    { 2, ITEM_EXIT, { B(3, 26, 15, 13), B(4, 3, 15, 13) }, 2 },
    { 2, ITEM_KEY, { B(3, 2, 15, 13), B(4, 5, 10, 10) }, 2 },
    { 2, ITEM_START, { B(3, 26, 15, 13), S(4, 27, 12, 0, 11) }, 2 },
    { 2, ITEM_FREE_MAN, { B(3, 2, 15, 13) }, 1 },
    { 2, ITEM_MINE, { B(3, 26, 15, 13), S(4, 11, 10, 15, 14) }, 2 },
    { 2, ITEM_BOMB, { B(3, 26, 15, 13), S(4, 4, 14, 0, 10), S(5, 5, 10, 15, 11) }, 3 },
    { 2, ITEM_MESSAGE, { B(3, 26, 15, 13), B(4, 7, 15, 13), { 5, W_COLOUR_BAR, 2, 0, 0, 0, 1 },
        { 6, W_COLOUR_BAR, 3, 0, 0, 0, 1 } }, 4 },
    { 2, ITEM_ROCKET, { B(3, 2, 15, 13), B(4, 6, 15, 13), S(5, 4, 14, 0, 10), S(6, 6, 12, 0, 14),
        S(7, 7, 12, 15, 14), S(8, 8, 12, 15, 14) }, 6 },
    { 2, ITEM_WARP, { B(3, 26, 15, 13), S(4, 28, 12, 15, 10) }, 2 },
    { 2, ITEM_SWITCH, { B(3, 26, 15, 13) }, 1 },
    { 2, ITEM_REZURIZO, { B(3, 26, 15, 13), S(4, 9, 12, 15, 10), S(5, 10, 12, 15, 10) }, 3 },
};

#undef S
#undef B

// The BONUS_ values are column indices into an items record. ROW_GAP is the number of pixels left
// blank under each row.
enum { BONUS_HEALTH = 7, BONUS_BULLETS = 8, BONUS_TIME = 9, ROW_GAP = 2 };

// The panel of a type; NULL for a type that has none (or no group at all).
const TypePanel *type_panel(int kind, int type)
{
    // A linear scan where the first entry matching both kind and type wins.
    for (const TypePanel &p : type_panels)
        if (p.kind == kind && p.type == type)
            return &p;
    return NULL;
}

// The panel starts 4 pixels past the right edge of the zoomed level map, which is zoom_scale ×
// LEVEL_CELLS pixels wide.
int panel_left()
{
    return zoom_scale * LEVEL_CELLS + 4;
}

int panel_right()
{
    return screen_width() - 4;
}

// With button_spacing 18, as the viewer sets it, row 3 runs from panel_top + 54 to panel_top + 70.
// The 2 pixels up to panel_top + 72 are left as the gap before row 4.
int row_top(int r)
{
    return panel_top + r * button_spacing;
}

int row_bottom(int r)
{
    return panel_top + (r + 1) * button_spacing - ROW_GAP;
}

// A Bonus shows a slider only for the bonus words it gives.
static int control_shown(int kind, int type, int n, const PanelControl &c)
{
    // Only the Bonus item's sliders are filtered; every other control is always shown.
    if (kind != 2 || type != ITEM_BONUS || c.widget != W_SLIDER)
        return 1;
    // Slider kinds 1, 2 and 3 map to the health, bullets and time words. Any other kind would fall
    // to time, but the Bonus entry has no other kind.
    int word = c.kind == 1 ? BONUS_HEALTH : c.kind == 2 ? BONUS_BULLETS : BONUS_TIME;
    return items[n][word] != 0;
}

void poll_type_panel(int kind, int type, int n)
{
    const TypePanel *p = type_panel(kind, type);
    if (!p)
        return;
    // The message preview is drawn at row 8, below the Message panel's rows 3 to 6.
    if (kind == 2 && type == ITEM_MESSAGE)
        draw_pop_up_message_at(n, panel_x, row_top(8));
    for (int i = 0; i < p->count; i++) {
        const PanelControl &c = p->controls[i];
        if (!control_shown(kind, type, n, c))
            continue;
        int y1 = row_top(c.row), y2 = row_bottom(c.row + c.rows - 1);
        // Each handler is called on every pass. run_object_viewer reads widget_changed right after
        // this call to decide whether to redraw.
        if (c.widget == W_SLIDER)
            handle_slider(panel_left(), y1, panel_right(), y2, c.kind, n, 0, c.base, c.text, c.knob);
        else if (c.widget == W_BUTTON)
            handle_button(panel_left(), y1, panel_right(), y2, c.kind, n, 0, c.base, c.text);
        else
            handle_color_bar(panel_left(), y1, panel_right(), y2, c.kind, n);
    }
}

// ---------------------------------------------------------------------------
// The common controls
// ---------------------------------------------------------------------------

enum {
    // The actions poll_common_controls can report, carried out by perform_action.
    ACT_NONE, ACT_NEXT, ACT_PREVIOUS, ACT_HELP, ACT_MOVE, ACT_CREATE, ACT_DELETE, ACT_COPY
};

// Polled in this order; the buttons of one row do not overlap.
static int poll_common_controls(int n)
{
    // x is the panel's centre column, and the centred buttons are laid out from it.
    int w = screen_width(), l = panel_left(), r = panel_right(), x = panel_x;
    // The small slider above the panel (kind 26) is polled for its own effect; it never produces
    // an action.
    handle_slider(w - 44, panel_top - 33, w - 4, panel_top - 27, 26, n, 0, 15, 0, 10);
    // If more than one button reports a press, the last one checked wins.
    int action = ACT_NONE;
    // Row 0 holds Next on the left, Help in the middle and Previous on the right.
    if (handle_button(l, row_top(0), x - 50, row_bottom(0), 22, n, 0, 13, 13))
        action = ACT_NEXT;
    if (handle_button(x + 10, row_top(0), r, row_bottom(0), 23, n, 0, 13, 13))
        action = ACT_PREVIOUS;
    if (handle_button(x - 46, row_top(0), x + 6, row_bottom(0), 25, n, 0, 12, 8))
        action = ACT_HELP;
    // Row 1 holds Move on the left, Delete in the middle and Create on the right.
    if (handle_button(l, row_top(1), x - 40, row_bottom(1), 19, n, 0, 3, 9))
        action = ACT_MOVE;
    if (handle_button(x + 30, row_top(1), r, row_bottom(1), 20, n, 0, 3, 9))
        action = ACT_CREATE;
    if (handle_button(x - 36, row_top(1), x + 26, row_bottom(1), 21, n, 0, 10, 10))
        action = ACT_DELETE;
    // Row 2 is a single full-width Copy button.
    if (handle_button(l, row_top(2), r, row_bottom(2), 24, n, 0, 7, 6))
        action = ACT_COPY;
    return action;
}

// ---------------------------------------------------------------------------
// Help
// ---------------------------------------------------------------------------

struct HelpTopic {
    int kind, type;
    const char *topic;
};

// Keyed by the raw kind and type numbers, with each pair listed once. Bonus has no entry because
// viewer_help_topics builds its list from the record. A type not listed here gets no help.
static const HelpTopic help_topics[] = {
    { 3, 3, "Zodorazur Viewer" }, { 3, 4, "Bouncer Viewer" }, { 3, 6, "Cannon Viewer" },
    { 3, 7, "Vovevide Viewer" }, { 3, 8, "Dizevar Viewer" }, { 3, 9, "Cloner Viewer" },
    { 3, 11, "Block Walker Viewer" }, { 3, 12, "Flapper Viewer" },
    { 2, 1, "Door Viewer" }, { 2, 3, "Exit Viewer" }, { 2, 4, "Key Viewer" },
    { 2, 5, "Start Viewer" }, { 2, 6, "Free Man Viewer" }, { 2, 7, "Mine Viewer" },
    { 2, 8, "Bomb Viewer" }, { 2, 10, "Message Viewer" }, { 2, 11, "Rocket Viewer" },
    { 2, 14, "Switch Viewer" }, { 2, 15, "Rezurizo Viewer" },
};

// The topics Help shows for the object, in turn; returns how many.
int viewer_help_topics(int kind, int type, int n, const char *topics[3])
{
    // topics holds 3 entries. A Bonus gives at most three, and the table scan gives at most one
    // because no pair repeats.
    int count = 0;
    // Example: a Bonus with health and time set but bullets 0 yields "Health Bonus Viewer" and
    // then "Timer Bonus Viewer", so count is 2.
    if (kind == 2 && type == ITEM_BONUS) {
        if (items[n][BONUS_HEALTH])
            topics[count++] = "Health Bonus Viewer";
        if (items[n][BONUS_BULLETS])
            topics[count++] = "Bullet Bonus Viewer";
        if (items[n][BONUS_TIME])
            topics[count++] = "Timer Bonus Viewer";
        return count;
    }
    for (const HelpTopic &h : help_topics)
        if (h.kind == kind && h.type == type)
            topics[count++] = h.topic;
    return count;
}

// Shows the help viewer once for each topic, in list order.
static void show_viewer_help(int kind, int type, int n)
{
    const char *topics[3];
    int count = viewer_help_topics(kind, type, n, topics);
    for (int i = 0; i < count; i++)
        run_help_viewer(topics[i]);
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

// The record the viewer shows, with what it needs to step and to end.
struct ViewerState {
    // n is the record index on show and changes as the user steps, creates or deletes. type is
    // fixed when the viewer opens. Setting done ends the loop.
    int kind, type, n;
    int done;
};

// Only a pick_location answer of 1 moves the object; any other answer leaves it where it was. The
// picked cell is turned into pixels with CELL_SIZE.
static void move_object(ViewerState *v)
{
    if (pick_location("Set New Location", v->kind, v->type, v->n) != 1)
        return;
    if (v->kind == 3) {
        // Enemy positions are stored as floats in Ef, while item positions are stored as integers
        // in items.
        Ef[v->n][EF_X] = (float)(picked_x * CELL_SIZE);
        Ef[v->n][EF_Y] = (float)(picked_y * CELL_SIZE);
    } else {
        items[v->n][IT_X] = picked_x * CELL_SIZE;
        items[v->n][IT_Y] = picked_y * CELL_SIZE;
    }
    redraw_level();
}

// Returns -1 for an index outside the array, so the viewer can reject both a bad starting n and a
// bad creator result.
static int record_type(int kind, int n)
{
    if (kind == 2)
        return n >= 0 && n < MAX_ITEMS ? items[n][IT_TYPE] : -1;
    return n >= 0 && n < MAX_ENEMIES ? Ei[n][EI_TYPE] : -1;
}

// The creator's answer is shown when it is a record of the viewer's type;
// anything else ends the viewer.
static void create_object(ViewerState *v)
{
    // Example: if the creator returns -1, or the index of a record of another type, record_type
    // does not equal v->type and the viewer ends.
    int r = run_creator(v->kind, v->type, v->n);
    if (record_type(v->kind, r) == v->type)
        v->n = r;
    else
        v->done = 1;
}

// forget_draw_item gets the index before the record is freed and the arrays re-sorted, because
// after the sort n may name a different record.
static void delete_object(ViewerState *v)
{
    forget_draw_item(v->kind, v->n);
    if (v->kind == 3) {
        Ei[v->n][EI_TYPE] = ENEMY_FREE;
        sort_enemies();
    } else {
        erase_item(v->n);
        sort_items();
    }
    int first, count;
    // The group is looked up again after the sort. Example: the group held 10 to 13 and n was 13;
    // after the deletion count is 3, so n ≥ 13 and it steps back to 12. An empty or missing group
    // ends the viewer.
    if (!type_group(v->kind, v->type, &first, &count) || count == 0)
        v->done = 1;
    else if (v->n >= first + count)
        v->n--;
    redraw_level();
}

// Steps stop at the group's ends and do not wrap. Example: first 5, count 3, n 7; stepping +1
// gives 8, which is outside, so n stays 7.
static void step_in_group(ViewerState *v, int by)
{
    int first, count;
    if (!type_group(v->kind, v->type, &first, &count))
        return;
    int m = v->n + by;
    if (m >= first && m < first + count)
        v->n = m;
}

static void perform_action(ViewerState *v, int action)
{
    switch (action) {
    case ACT_MOVE: move_object(v); break;
    case ACT_CREATE: create_object(v); break;
    case ACT_DELETE: delete_object(v); break;
    case ACT_NEXT: step_in_group(v, 1); break;
    case ACT_PREVIOUS: step_in_group(v, -1); break;
    // Copy makes this record the editor's draw item, giving its index and kind.
    case ACT_COPY:
        draw_item = v->n;
        draw_item_type = v->kind;
        break;
    case ACT_HELP: show_viewer_help(v->kind, v->type, v->n); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// The viewer
// ---------------------------------------------------------------------------

void run_object_viewer(int is_enemy, int n)
{
    ViewerState v;
    v.kind = is_enemy ? 3 : 2;
    v.n = n;
    v.type = record_type(v.kind, n);
    v.done = 0;
    // An out-of-range n, or no edit screen, returns before anything is drawn or changed.
    if (v.type < 0 || !edit_screen())
        return;
    widget_changed = 0;
    // row_top and row_bottom use this spacing for every row on the page.
    button_spacing = 18;
    int redraw = 1;
    while (!v.done) {
        poll_input();
        // Esc or the right button sets done, but the pass still polls the controls and performs
        // the action before the break below.
        if (key[KEY_ESC] || (mouse_b & 2))
            v.done = 1;
        int action = poll_common_controls(v.n);
        poll_type_panel(v.kind, v.type, v.n);
        // The flag is cleared here, so each change causes one full redraw.
        if (widget_changed) {
            redraw = 1;
            widget_changed = 0;
        }
        // The action comes after the type panel was polled for the old n. A step or delete is
        // therefore seen by the panel on the next pass.
        perform_action(&v, action);
        if (v.done)
            break;
        draw_object_shape(panel_x - panel_half_width + 2, 22, v.kind, v.type, v.n);
        // The full page is drawn only after a change. Otherwise the pointer is shown for 20 ms and
        // hidden again before the next pass draws.
        if (redraw) {
            redraw = 0;
            draw_viewer_page(v.kind, v.type, v.n);
        } else {
            show_pointer();
            pause_ms(20);
            hide_pointer();
        }
    }
    // Runs after the loop, however it ended, and the pointer is left hidden.
    wait_for_quiet_input();
    hide_pointer();
}
