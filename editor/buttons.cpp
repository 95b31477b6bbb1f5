// buttons.cpp: the viewers' buttons (toggles, cycles, pickers behind a click, and clicks the page acts on) and the colour bar.
#include "editor/editor.h"

#include <cmath>

// DOOR_ITEM and ROCKET_ITEM are the types passed to pick_location. The message colours live in
// item words 8 and 9, and the exit's All Dead flag in word 8. A DizeVar crawls right in mode 0 and
// left in mode 4.
enum {
    DOOR_ITEM = 1, ROCKET_ITEM = 11,
    MESSAGE_TEXT_COLOUR = 8, MESSAGE_FRAME_COLOUR = 9, EXIT_ALL_DEAD_WORD = 8,
    DIZEVAR_RIGHT = 0, DIZEVAR_LEFT = 4
};

// Which record a kind works on.
static int item_kind(int kind)
{
    // Kinds 2 to 7 and 26 work on a row of items.
    return (kind >= 2 && kind <= 7) || kind == 26;
}

static int enemy_kind(int kind)
{
    // Kinds 8 to 18 and 27 work on a row of Ei/Ef.
    return (kind >= 8 && kind <= 18) || kind == 27;
}

// The kinds whose click the page that shows them acts on.
static int page_kind(int kind)
{
    // For these kinds do_button_action returns nonzero without changing anything, so the page that
    // shows the button acts on the click.
    return (kind >= 19 && kind <= 25) || kind == 28 || kind == 29;
}

// The kind has a record to work on (or needs none).
static int button_record_exists(int kind, int n)
{
    // Item and enemy kinds only check that the index is in range, and kind 29 also needs a lift at
    // n. Other page kinds leave n unchecked. Any other kind gives 0, so handle_button neither
    // draws nor acts.
    if (item_kind(kind))
        return n >= 0 && n < MAX_ITEMS;
    if (enemy_kind(kind))
        return n >= 0 && n < MAX_ENEMIES;
    if (kind == 29)
        return n >= 0 && n < MAX_LIFTS && lifts[n];
    return page_kind(kind);
}

static void on_off_label(const char *what, int on)
{
    // Writes into the shared widget_label that handle_button draws, for example "Fall:On".
    snprintf(widget_label, sizeof widget_label, "%s:%s", what, on ? "On" : "Off");
}

static void label(const char *text)
{
    snprintf(widget_label, sizeof widget_label, "%s", text);
}

// Indexed by kind - 19, so kinds 19 to 25 map to these seven labels in order.
static const char *const page_labels[] = {
    "Move", "Create", "Delete", "Next", "Previous", "Copy to Draw Item", "Help"
};

void format_button_label(int kind, int n)
{
    // Each label reads the field its action changes, so the button shows the current state before
    // a click, for example "Follow Mode" while EI_BOUNCE_MODE is 0.
    switch (kind) {
    case 2: on_off_label("Fall", items[n][IT_MOTION]); break;
    case 3: on_off_label("All Dead", items[n][EXIT_ALL_DEAD_WORD]); break;
    case 4: label("Get New Destination"); break;
    case 5: label("Get New Block Range"); break;
    case 6: case 10: label("Set New Direction"); break;
    case 7: label("Edit Message"); break;
    // A nonzero draw mode is shown as right, which matches turn_walker giving right a positive
    // step.
    case 8: label(Ei[n][EI_DRAW_MODE] ? "Direction:Right" : "Direction:Left"); break;
    case 9: label(Ei[n][EI_BOUNCE_MODE] ? "Bounce Mode" : "Follow Mode"); break;
    case 11:
        label(Ei[n][EI_MODE] == DIZEVAR_RIGHT ? "Direction:Right"
              : Ei[n][EI_MODE] == DIZEVAR_LEFT ? "Direction:Left" : "Direction:?");
        break;
    case 12: on_off_label("Drop Mode", Ei[n][EI_DROP_MODE]); break;
    case 13: label("Main Shape"); break;
    case 14: label("Seek Shape"); break;
    case 15: label("Move Extended Position"); break;
    case 16: label("Move Trigger Box"); break;
    case 17: label("Set Source Area"); break;
    case 18: label("Set Destination"); break;
    case 26: {
        int m = items[n][IT_MOTION];
        // Only 0, 1 and -1 have names; any other value shows its number, for example "Motion:5".
        if (m == 0 || m == 1 || m == -1)
            label(m == 0 ? "Stationary" : m == 1 ? "Fall" : "Carry");
        else
            snprintf(widget_label, sizeof widget_label, "Motion:%d", m);
        break;
    }
    case 27: {
        static const char *const modes[] = { "Normal", "Reset on Trigger", "Immediate on Trigger" };
        int m = Ei[n][EI_TRIGGER_MODE];
        // Modes 0 to 2 index the names; any other value shows as "Trigger Mode:" followed by the
        // number.
        if (m >= 0 && m <= 2)
            label(modes[m]);
        else
            snprintf(widget_label, sizeof widget_label, "Trigger Mode:%d", m);
        break;
    }
    case 28: label("Run Lifts"); break;
    // A lift without a name shows as "Name:" with nothing after it.
    case 29: snprintf(widget_label, sizeof widget_label, "Name:%s", lifts[n]->name ? lifts[n]->name : ""); break;
    default:
        if (kind >= 19 && kind <= 25)
            label(page_labels[kind - 19]);
        break;
    }
}

// ---------------------------------------------------------------------------
// Actions
// ---------------------------------------------------------------------------

static int toggled(int v)
{
    // Any nonzero value becomes 0 and 0 becomes 1, so a stored 5 toggles to 0 and then to 1.
    return v == 0 ? 1 : 0;
}

// The shape sequences a Bouncer shows: 14 -> 29 -> 31 -> 14; others stay.
static int next_bouncer_sequence(int s)
{
    // Only the three Bouncer sequences cycle, for example 29 becomes 31; any other sequence is
    // returned unchanged.
    return s == 14 ? 29 : s == 29 ? 31 : s == 31 ? 14 : s;
}

static int valid_sequence(int s)
{
    return s >= 0 && s < NUM_SEQUENCES;
}

static void step_main_shape(int n)
{
    // An invalid sequence stops before anything changes. EI_ANS follows the new sequence, while
    // EI_SHAPE takes the sequence's first frame only when sequence_frame_shape gives a
    // non-negative shape.
    int s = Ei[n][EI_MAIN_SHAPE];
    if (!valid_sequence(s))
        return;
    s = Ei[n][EI_MAIN_SHAPE] = next_bouncer_sequence(s);
    Ei[n][EI_ANS] = s;
    int shape = sequence_frame_shape(s, 0);
    if (shape >= 0)
        Ei[n][EI_SHAPE] = shape;
}

static void pick_door_destination(int n)
{
    // Only a result of exactly 1 counts as a pick. The destination is stored in blocks, not
    // pixels, unlike the positions the other pickers store.
    if (pick_location("Set New Destination", 2, DOOR_ITEM, n) != 1)
        return;
    items[n][DOOR_DEST_X] = picked_x;
    items[n][DOOR_DEST_Y] = picked_y;
}

// The range is stored inclusive, the far corner never before the near one.
static void pick_key_range(int n)
{
    if (!pick_block_range("Key Block Range"))
        return;
    // block_rect's far edge is one past the range here, so 1 is subtracted. For x1 = 3 and x2 = 6
    // this stores 5; for x1 = x2 = 3 it gives 2, which is below x1, so 3 is stored.
    int x2 = block_rect.x2 - 1, y2 = block_rect.y2 - 1;
    items[n][KEY_RANGE_X1] = block_rect.x1;
    items[n][KEY_RANGE_Y1] = block_rect.y1;
    items[n][KEY_RANGE_X2] = x2 < block_rect.x1 ? block_rect.x1 : x2;
    items[n][KEY_RANGE_Y2] = y2 < block_rect.y1 ? block_rect.y1 : y2;
    redraw_level();
}

static void pick_rocket_direction(int n)
{
    if (pick_location("Set New Direction", 2, ROCKET_ITEM, n) != 1)
        return;
    // The picked block is converted to pixels by CELL_SIZE before aiming.
    aim_rocket_at(n, picked_x * CELL_SIZE, picked_y * CELL_SIZE);
    redraw_level();
}

static void pick_enemy_direction(int n)
{
    if (pick_location("Set New Direction", 3, ENEMY_BOUNCER, n) != 1)
        return;
    aim_enemy_at(n, picked_x * CELL_SIZE, picked_y * CELL_SIZE);
    redraw_level();
}

static void turn_walker(int n)
{
    Ei[n][EI_DRAW_MODE] = toggled(Ei[n][EI_DRAW_MODE]);
    // The horizontal step takes the speed's sign from the new direction: positive for right,
    // negative for left.
    Ef[n][EF_XINC] = Ei[n][EI_DRAW_MODE] ? Ef[n][EF_X_SPEED] : -Ef[n][EF_X_SPEED];
    redraw_level();
}

// A DizeVar crawling right (mode 0) or left (4) turns; other modes stay.
static void turn_dizevar(int n)
{
    // Mode 0 becomes 4 with draw mode 0, and 4 becomes 0 with draw mode 1. Any other mode returns
    // without a redraw.
    if (Ei[n][EI_MODE] == DIZEVAR_RIGHT) {
        Ei[n][EI_MODE] = DIZEVAR_LEFT;
        Ei[n][EI_DRAW_MODE] = 0;
    } else if (Ei[n][EI_MODE] == DIZEVAR_LEFT) {
        Ei[n][EI_DRAW_MODE] = 1;
        Ei[n][EI_MODE] = DIZEVAR_RIGHT;
    } else {
        return;
    }
    redraw_level();
}

static void pick_cloner_source(int n)
{
    if (!pick_block_range("Cloner Source Area"))
        return;
    // The corner and size are converted from blocks to pixels; x1 = 2 and x2 = 5 give a width of 3
    // blocks.
    Ef[n][EF_SOURCE_X] = (float)(block_rect.x1 * CELL_SIZE);
    Ef[n][EF_SOURCE_Y] = (float)(block_rect.y1 * CELL_SIZE);
    Ef[n][EF_SOURCE_W] = (float)((block_rect.x2 - block_rect.x1) * CELL_SIZE);
    Ef[n][EF_SOURCE_H] = (float)((block_rect.y2 - block_rect.y1) * CELL_SIZE);
    redraw_level();
}

static void pick_cloner_destination(int n)
{
    if (pick_location("Set Cloner Destination", 3, ENEMY_CLONER, n) != 1)
        return;
    Ef[n][EF_DEST_X] = (float)(picked_x * CELL_SIZE);
    Ef[n][EF_DEST_Y] = (float)(picked_y * CELL_SIZE);
    redraw_level();
}

// Motion 0 -> 1 -> -1 -> 0: one more, and above 1 it becomes -1.
static int next_motion(int m)
{
    // 0 becomes 1, 1 becomes -1 and -1 becomes 0. Any value of 1 or more becomes -1, and a value
    // below -1 steps up by one, so -3 becomes -2.
    return m >= 1 ? -1 : m + 1;
}

// Trigger mode 0 -> 1 -> 2 -> 0: one more, and above 2 it becomes 0.
static int next_trigger_mode(int m)
{
    // Any value of 2 or more wraps to 0; a negative value steps up by one toward 0.
    return m >= 2 ? 0 : m + 1;
}

int do_button_action(int kind, int n)
{
    // Returns 0 after an action on a record. Any other kind returns whether it is a page kind,
    // which tells the caller to handle it.
    switch (kind) {
    case 2: items[n][IT_MOTION] = toggled(items[n][IT_MOTION]); break;
    case 3: items[n][EXIT_ALL_DEAD_WORD] = toggled(items[n][EXIT_ALL_DEAD_WORD]); break;
    case 4: pick_door_destination(n); break;
    case 5: pick_key_range(n); break;
    case 6: pick_rocket_direction(n); break;
    case 7: edit_message(n, 0); break;
    case 8: turn_walker(n); break;
    case 9: Ei[n][EI_BOUNCE_MODE] = toggled(Ei[n][EI_BOUNCE_MODE]); break;
    case 10: pick_enemy_direction(n); break;
    // handle_button formatted the label before the action, so widget_label is rebuilt here after
    // the turn.
    case 11: turn_dizevar(n); format_button_label(11, n); break;
    case 12: Ei[n][EI_DROP_MODE] = toggled(Ei[n][EI_DROP_MODE]); break;
    case 13: step_main_shape(n); break;
    case 14:
        if (valid_sequence(Ei[n][EI_SEEK_SHAPE]))
            Ei[n][EI_SEEK_SHAPE] = next_bouncer_sequence(Ei[n][EI_SEEK_SHAPE]);
        break;
    case 15: pick_extended_position(n); break;
    case 16: pick_trigger_box(n); break;
    case 17: pick_cloner_source(n); break;
    case 18: pick_cloner_destination(n); break;
    case 26: items[n][IT_MOTION] = next_motion(items[n][IT_MOTION]); break;
    case 27: Ei[n][EI_TRIGGER_MODE] = next_trigger_mode(Ei[n][EI_TRIGGER_MODE]); break;
    default: return page_kind(kind);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Drawing and clicks
// ---------------------------------------------------------------------------

// The current frame of the sequence a shape button shows beside its text.
static void draw_button_shape(BITMAP *scr, int seq, int x, int y)
{
    if (!valid_sequence(seq))
        return;
    // A sequence whose current shape has no bitmap draws nothing.
    BITMAP *b = block_shape(sequence_current_shape(seq));
    if (b)
        blit(b, scr, 0, 0, x, y, SHAPE_SIZE, SHAPE_SIZE);
}

static int pointer_inside(int x1, int y1, int x2, int y2)
{
    // The comparisons are strict, so a pointer on the button's border is not inside.
    return x1 < mouse_x && mouse_x < x2 && y1 < mouse_y && mouse_y < y2;
}

int handle_button(int x1, int y1, int x2, int y2, int kind, int n, int fill, int base, int text)
{
    // The button is drawn on every call. A click only counts when the left button is down inside
    // it; waiting for release makes one press give one action, and widget_changed is set before
    // acting.
    BITMAP *scr = edit_screen();
    if (!scr || !button_record_exists(kind, n))
        return 0;
    format_button_label(kind, n);
    draw_ringed_face(scr, x1, y1, x2, y2, fill, base, 0);
    // The label is drawn with a transparent text background, then the text mode goes back to 0.
    text_mode(-1);
    draw_text_centre(scr, widget_label, (x1 + x2) / 2, (y1 + y2) / 2 - 3, text);
    text_mode(0);
    // The two shape buttons also show the sequence's current frame 60 px right of the centre.
    if (kind == 13 || kind == 14)
        draw_button_shape(scr, Ei[n][kind == 13 ? EI_MAIN_SHAPE : EI_SEEK_SHAPE],
                          (x1 + x2) / 2 + 60, (y1 + y2) / 2 - 10);
    if (!pointer_inside(x1, y1, x2, y2) || !(mouse_b & 1))
        return 0;
    wait_for_left_release();
    widget_changed = 1;
    return do_button_action(kind, n);
}

static const char *colour_bar_label(int kind)
{
    switch (kind) {
    case 2: return "Select Text Color";
    case 3: return "Select Frame Color";
    case 4: return "Select Lift Color";
    default: return NULL;
    }
}

// Colours 1..15 side by side; a click stores the one under the pointer.
void handle_color_bar(int x1, int y1, int x2, int y2, int kind, int n)
{
    BITMAP *scr = edit_screen();
    const char *text = colour_bar_label(kind);
    // Kind 4 needs a lift at n; kinds 2 and 3 only need n in the item range.
    int exists = kind == 4 ? n >= 0 && n < MAX_LIFTS && lifts[n] : n >= 0 && n < MAX_ITEMS;
    if (!scr || !text || !exists)
        return;
    snprintf(widget_label, sizeof widget_label, "%s", text);
    rectfill(scr, x1, y1, x2, y2, 0);
    // Each of the 15 cells is a fifteenth of the bar's width, at least 2 px, and cell c is filled
    // with colour c + 1; a bar from 0 to 150 gives 10 px cells.
    float w = (float)(x2 - x1) / 15.0f;
    if (w < 2.0f)
        w = 2.0f;
    for (int c = 0; c < 15; c++)
        rectfill(scr, trunc_to_int(x1 + c * w), y1, trunc_to_int(x1 + w + c * w), y2, c + 1);
    rect(scr, x1, y1, x2, y2, 15);
    text_mode(-1);
    draw_text_centre(scr, widget_label, (x1 + x2) / 2, (y1 + y2) / 2 - 3, 0);
    text_mode(0);
    if (!pointer_inside(x1, y1, x2, y2) || !(mouse_b & 1))
        return;
    // With w = 10, a pointer at x1 + 35 gives 35 / 10 + 1 = 4.5, truncated to colour 4. The clamp
    // keeps the result in 1 to 15 when the 2 px minimum makes the cells wider than the bar.
    int colour = trunc_to_int((mouse_x - x1) / w + 1);
    colour = colour < 1 ? 1 : colour > 15 ? 15 : colour;
    wait_for_left_release();
    widget_changed = 1;
    // Kind 2 sets the message text colour, kind 3 the frame colour, and otherwise (kind 4) the
    // lift's colour.
    if (kind == 2)
        items[n][MESSAGE_TEXT_COLOUR] = colour;
    else if (kind == 3)
        items[n][MESSAGE_FRAME_COLOUR] = colour;
    else
        lifts[n]->col = colour;
}
