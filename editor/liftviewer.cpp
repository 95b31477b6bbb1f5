// liftviewer.cpp: the lift viewer: every lift on the map, the current lift's controls and step list, running the lifts, the lift list.
#include "editor/editor.h"

#include <cstring>

// Holds the name while it is edited; the extra byte leaves room for the terminator that
// edit_lift_name writes at LIFT_NAME_MAX.
char lift_name_buffer[LIFT_NAME_MAX + 1];
// When set, edit_lift_name calls this instead of the library dialog; a nonzero return accepts the
// buffer as the new name.
int (*lift_name_dialog_hook)(char *buffer, int size) = NULL;

// Step i's row starts at STEP_LIST_TOP + STEP_ROW * i, so step 3 is at y 232; the menu values are
// the STEP_MENU lines that run_step_menu rewrites and compares with the menu's answer.
enum {
    VIEWER_ROW_HEIGHT = 20, STEP_LIST_TOP = 196, STEP_ROW = 12,
    STEP_MENU_MOVE = 3, STEP_MENU_DELETE = 4, STEP_MENU_INSERT = 5
};

// Bounded by lift_count(), not MAX_LIFTS, and the slot must hold a lift.
static int lift_exists(int n)
{
    return n >= 0 && n < lift_count() && lifts[n];
}

// Control row r of the lift viewer: from r x spacing + 40, rows 2 pixels apart.
static int lift_row_top(int r)
{
    return r * button_spacing + 40;
}

// With button_spacing 20, row 3 runs from 100 to 118 and row 4 starts at 120.
static int lift_row_bottom(int r)
{
    return (r + 1) * button_spacing + 38;
}

// ---------------------------------------------------------------------------
// The step list
// ---------------------------------------------------------------------------

void draw_step_line(int x, int y, int n, int i, int text_colour, int frame_colour)
{
    BITMAP *scr = edit_screen();
    // Nothing is drawn for a missing screen, lift or step, or an index outside the step array.
    if (!scr || !lift_exists(n) || i < 0 || i >= MAX_LIFT_STEPS || !lift_steps[n][i])
        return;
    const lift_step *st = lift_steps[n][i];
    // snprintf cuts a long line to 63 characters plus the terminator.
    char line[64];
    switch (st->type) {
    case STEP_MOVE: snprintf(line, sizeof line, "%-2d Move to. Speed:%d", i, st->value); break;
    case STEP_WAIT: snprintf(line, sizeof line, "%-2d Wait for. Time:%d", i, st->value); break;
    case STEP_WAIT_PROX: snprintf(line, sizeof line, "%-2d Proximity Dist:%d", i, st->value); break;
    case STEP_LOOP: snprintf(line, sizeof line, "%-2d Loop to Start    ", i); break;
    // A type the switch does not know still gets its number and a "?".
    default: snprintf(line, sizeof line, "%-2d ?", i); break;
    }
    draw_text(scr, line, x - 96, y + 2, text_colour);
    // The frame spans x - 98 to x + 96 and is 11 pixels tall, so 12-pixel rows leave one blank
    // line between frames.
    rect(scr, x - 98, y, x + 96, y + 10, frame_colour);
}

void draw_step_list(int shown, int colour)
{
    BITMAP *scr = edit_screen();
    if (!scr || !lift_exists(current_lift))
        return;
    hide_pointer();
    // The header frame ends at 194, two pixels above step 0's row at 196.
    rect(scr, panel_x - 98, 184, panel_x + 96, 194, 11);
    draw_text(scr, "#  Type of Step", panel_x - 96, 186, 14);
    const lift *l = lifts[current_lift];
    for (int i = 0; i < step_count(l->ns); i++) {
        const lift_step *st = lift_steps[current_lift][i];
        // Rows are placed by index, so a skipped step leaves its row undrawn rather than moving
        // the rows below it up.
        if (!st || st->type == 0)
            continue;
        // The shown row gets text colour 14 and the caller's frame colour; every other row gets 15
        // and frame colour 9.
        int mine = i == shown;
        draw_step_line(panel_x, STEP_LIST_TOP + STEP_ROW * i, current_lift, i, mine ? 14 : 15,
                       mine ? colour : 9);
    }
}

// ---------------------------------------------------------------------------
// The map and the current lift
// ---------------------------------------------------------------------------

// A shape copied (not masked) to a position from the level, if it shows there.
static void blit_shape_at(BITMAP *b, long long x, long long y)
{
    // The position is cast to int only after box_meets_bitmap has accepted the box.
    if (b && box_meets_bitmap(level_bitmap, x, y, x + SHAPE_SIZE - 1, y + SHAPE_SIZE - 1))
        blit(b, level_bitmap, 0, 0, (int)x, (int)y, SHAPE_SIZE, SHAPE_SIZE);
}

// Blocks below 256, enemies and items as plain shapes; no lifts or routes.
void draw_lift_editor_map()
{
    BITMAP *map = current_zoom_map();
    if (!level_bitmap || !map)
        return;
    clear_bitmap(level_bitmap);
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            // Block numbers of 256 and above are left out of this map.
            BITMAP *b = blocks[x][y] < 256 ? block_shape(blocks[x][y]) : NULL;
            if (b)
                blit(b, level_bitmap, 0, 0, x * CELL_SIZE, y * CELL_SIZE, SHAPE_SIZE, SHAPE_SIZE);
        }
    for (int e = 0; e < MAX_ENEMIES; e++) {
        int s = Ei[e][EI_SHAPE];
        // An enemy of type 0 is skipped; a shape at or above FIRST_SEQUENCE_VALUE is taken as a
        // sequence index and drawn from its frame 0.
        BITMAP *b = Ei[e][EI_TYPE] == 0 ? NULL
                  : s >= FIRST_SEQUENCE_VALUE ? block_shape(sequence_frame_shape(s - FIRST_SEQUENCE_VALUE, 0))
                  : block_shape(s);
        blit_shape_at(b, trunc_to_int(Ef[e][EF_X]), trunc_to_int(Ef[e][EF_Y]));
    }
    for (int i = 0; i < MAX_ITEMS; i++) {
        if (items[i][IT_TYPE] != 0)
            blit_shape_at(shape_of(items[i][IT_SHAPE]), items[i][IT_X], items[i][IT_Y]);
    }
    clear_bitmap(map);
    // The whole level bitmap is shrunk or stretched to the current zoom map's size.
    stretch_blit(level_bitmap, map, 0, 0, LEVEL_PIXELS, LEVEL_PIXELS, 0, 0, map->w, map->h);
}

// The current lift at full size below its step list.
static void draw_current_lift_below_list(BITMAP *scr)
{
    const lift *l = lifts[current_lift];
    // The picture goes 22 pixels right of the map and below the last step row: with 5 steps its
    // top is at y 260.
    draw_lift_picture(scr, zoom_scale * LEVEL_CELLS + 22, 200 + STEP_ROW * step_count(l->ns), l);
}

// The whole page: map, routes, lifts on the selected step, the current lift.
static void draw_lift_viewer_page(int selected)
{
    BITMAP *scr = edit_screen();
    hide_pointer();
    draw_viewer_page(4, 0, 0);
    // The level goes into the zoom map and the routes into their overlay before the two are shown,
    // the overlay over the map.
    draw_lift_editor_map();
    draw_lift_editor_paths();
    draw_zoom_map();
    draw_path_overlay();
    int span = zoom_scale * LEVEL_CELLS - 1;
    // One frame outlines the map, the other the whole width at the map's height.
    rect(scr, 0, 0, span, span, 13);
    rect(scr, 0, 0, screen_width() - 1, span, 13);
    // Every lift is first put back on step 0, then only the current lift is moved to the selected
    // step before the lifts are drawn.
    reset_all_lifts();
    reset_lift_to_step(current_lift, selected);
    draw_lift_editor_lifts();
    draw_current_lift_below_list(scr);
}

// ---------------------------------------------------------------------------
// Step edits
// ---------------------------------------------------------------------------

// Steps from i up move one place down; the last entry is freed.
int delete_lift_step(int n, int i)
{
    if (!lift_exists(n))
        return 0;
    lift *l = lifts[n];
    int ns = step_count(l->ns);
    // Step 0, any index past the last step and a lift with a single step are all refused with the
    // same alert.
    if (i <= 0 || i >= ns || ns <= 1) {
        show_alert("The first step of a lift", "cannot be deleted.", "");
        return 0;
    }
    // The step is destroyed before the shift; afterwards the last slot is cleared so the moved
    // pointer is not held twice. With 5 steps, deleting 2 moves 3 and 4 down to 2 and 3, and ns
    // becomes 4.
    destroy_lift_step(n, i);
    for (int s = i; s < ns - 1; s++)
        lift_steps[n][s] = lift_steps[n][s + 1];
    lift_steps[n][ns - 1] = NULL;
    l->ns = ns - 1;
    return 1;
}

// A gap at i for a new step; refused when the lift holds 20 steps.
static int open_step_gap(int n, int i)
{
    lift *l = lifts[n];
    int ns = step_count(l->ns);
    if (ns >= MAX_LIFT_STEPS) {
        show_alert("A lift has at most 20 steps.", "", "");
        return 0;
    }
    // Shifting from the top down moves each pointer before its slot is overwritten; slot i is left
    // NULL for choose_new_step to fill.
    for (int s = ns; s > i; s--)
        lift_steps[n][s] = lift_steps[n][s - 1];
    lift_steps[n][i] = NULL;
    l->ns = ns + 1;
    return 1;
}

// An insert at i; a cancelled new step closes the gap again.
int insert_lift_step(int n, int i)
{
    // i may equal the step count, which appends the new step after the last one.
    if (!lift_exists(n) || i < 0 || i > step_count(lifts[n]->ns) || !open_step_gap(n, i))
        return 0;
    // An answer of 99 means no step was made; any other answer keeps the new step.
    if (choose_new_step(i) != 99)
        return 1;
    // The gap is closed the same way delete_lift_step closes it, one slot down from i and ns
    // reduced by one.
    destroy_lift_step(n, i);
    lift *l = lifts[n];
    for (int s = i; s < l->ns - 1; s++)
        lift_steps[n][s] = lift_steps[n][s + 1];
    lift_steps[n][l->ns - 1] = NULL;
    l->ns--;
    return 0;
}

static void move_lift_step(int n, int i)
{
    // Only an answer of 1 moves the step; the picked cell is turned into level pixels.
    if (pick_location("Set new location", 4, 0, i) != 1)
        return;
    lift_steps[n][i]->x = picked_x * CELL_SIZE;
    lift_steps[n][i]->y = picked_y * CELL_SIZE;
}

// The right button on step i: Move (a Move step only), Delete or Insert.
static void run_step_menu(int i, int *selected)
{
    const lift_step *st = lift_steps[current_lift][i];
    int is_move = st && st->type == STEP_MOVE;
    char line[EDITOR_MENU_LINE_SIZE];
    // A step that is not a Move gets a blank line here, and its Move answer is ignored below.
    snprintf(line, sizeof line, is_move ? "Move Step %d" : "             ", i);
    set_menu_line(STEP_MENU, STEP_MENU_MOVE, line);
    snprintf(line, sizeof line, "Delete Step %d", i);
    set_menu_line(STEP_MENU, STEP_MENU_DELETE, line);
    snprintf(line, sizeof line, "Insert Step %d", i);
    set_menu_line(STEP_MENU, STEP_MENU_INSERT, line);
    BITMAP *scr = edit_screen();
    // x is capped at screen width - 100, so the box, 80 pixels either side, ends at least 20
    // pixels inside the screen.
    int x = mouse_x < screen_width() - 100 ? mouse_x : screen_width() - 100;
    rectfill(scr, x - 80, mouse_y - 40, x + 80, mouse_y + 60, 0);
    rect(scr, x - 80, mouse_y - 40, x + 80, mouse_y + 60, 13);
    int answer = run_pop_up_menu(STEP_MENU);
    wait_for_quiet_input();
    if (answer == STEP_MENU_MOVE && is_move)
        move_lift_step(current_lift, i);
    else if (answer == STEP_MENU_DELETE && delete_lift_step(current_lift, i))
        *selected = *selected > 0 ? *selected - 1 : 0;
    else if (answer == STEP_MENU_INSERT)
        insert_lift_step(current_lift, i);
    // Whatever the menu did, the selection is kept within the steps that are left.
    int last = step_count(lifts[current_lift]->ns) - 1;
    if (*selected > last)
        *selected = last < 0 ? 0 : last;
}

// A step's value dragged in place, each type in its own range and step.
static void drag_step_value(int i)
{
    lift_step *st = lift_steps[current_lift][i];
    // 12 * (i + 13) + 42 is 198 + 12 * i, the text line of step i's row.
    int y = STEP_ROW * (i + 13) + 42;
    int ok = 0;
    switch (st->type) {
    case STEP_MOVE: ok = drag_int_value(panel_x + 48, y, st->value, 1, 1, 29); break;
    case STEP_WAIT: ok = drag_int_value(panel_x + 48, y, st->value, 10, 10, 2000); break;
    case STEP_WAIT_PROX: ok = drag_int_value(panel_x + 48, y, st->value, 10, 20, 200); break;
    default: return;
    }
    // The step keeps its value unless the drag reports a change, which arrives in drag_int_result.
    if (ok)
        st->value = drag_int_result;
}

// ---------------------------------------------------------------------------
// Run Lifts, the name, the controls
// ---------------------------------------------------------------------------

static void run_all_lifts(int *selected)
{
    wait_for_left_release();
    BITMAP *scr = edit_screen(), *map = current_zoom_map();
    // A screen-sized backdrop is made only when there is a zoom map; without either the run does
    // not start.
    BITMAP *b = map ? create_bitmap_ex(8, screen_width(), screen_height()) : NULL;
    if (!b)
        return;
    clear_bitmap(b);
    // Map and routes are combined once, so each pass repaints the map square with one blit.
    blit(map, b, 0, 0, 0, 0, map->w, map->h);
    BITMAP *o = current_path_overlay();
    if (o)
        draw_sprite(b, o, 0, 0);
    reset_all_lifts();
    reset_lift_to_step(current_lift, *selected);
    lift *l = lifts[current_lift];
    // reset_lift_to_step stores one less than the Move step; the counter is then set to the
    // selected step itself.
    l->current_step = *selected;
    int shown = -1, span = zoom_scale * LEVEL_CELLS;
    // The run lasts until Esc or the right button.
    for (poll_input(); !key[KEY_ESC] && !(mouse_b & 2); poll_input()) {
        hide_pointer();
        blit(b, scr, 0, 0, 0, 0, span, span);
        draw_lift_editor_lifts();
        show_pointer();
        pause_ms(20);
        // Each 20 ms pass advances the lifts by two game frames.
        run_lifts(2);
        // The list is redrawn only when the current lift reaches another step.
        if (l->current_step != shown) {
            shown = l->current_step;
            draw_step_list(shown, 14);
        }
    }
    wait_for_quiet_input();
    *selected = l->current_step > 0 ? l->current_step - 1 : 0;
    destroy_bitmap(b);
}

// The library's dialog: a box, its title, the edit field, OK and Cancel.
static int run_lift_name_dialog(char *buffer, int size)
{
    // Without a screen the dialog counts as cancelled.
    if (!screen)
        return 0;
    // The edit field takes at most size - 1 characters; OK answers to key 13 and Cancel to key 27,
    // and the NULL entry ends the array.
    DIALOG d[] = {
        { d_box_proc, 100, 100, 200, 100, 255, 0, 0, 0, 0, 0, NULL, NULL, NULL },
        { d_ctext_proc, 200, 110, 0, 0, 13, 0, 0, 0, 0, 0, (void *)"Edit Lift Name", NULL, NULL },
        { d_edit_proc, 110, 130, 100, 10, 255, 0, 0, 0, size - 1, 0, buffer, NULL, NULL },
        { d_button_proc, 110, 175, 80, 20, 255, 0, 13, D_EXIT, 0, 0, (void *)"OK", NULL, NULL },
        { d_button_proc, 210, 175, 80, 20, 255, 0, 27, D_EXIT, 0, 0, (void *)"Cancel", NULL, NULL },
        { d_yield_proc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL },
        { NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL },
    };
    show_pointer();
    int closed_by = run_popup_dialog(d, 2);
    hide_pointer();
    // Only closing by OK, entry 3, accepts the name.
    return closed_by == 3;
}

// The new name replaces the old only when its copy could be made.
static void edit_lift_name()
{
    lift *l = lifts[current_lift];
    // The old name is copied in, cut to fit the buffer; a lift without a name starts empty.
    snprintf(lift_name_buffer, sizeof lift_name_buffer, "%s", l->name ? l->name : "");
    int ok = lift_name_dialog_hook ? lift_name_dialog_hook(lift_name_buffer, sizeof lift_name_buffer)
                                   : run_lift_name_dialog(lift_name_buffer, sizeof lift_name_buffer);
    // Keys typed in the dialog are dropped so the viewer does not act on them.
    clear_keybuf();
    wait_for_quiet_input();
    if (!ok)
        return;
    // The terminator is forced in case a hook filled the whole buffer.
    lift_name_buffer[LIFT_NAME_MAX] = 0;
    size_t len = strlen(lift_name_buffer);
    // If the copy cannot be made the lift keeps its old name.
    char *copy = (char *)malloc(len + 1);
    if (!copy)
        return;
    memcpy(copy, lift_name_buffer, len + 1);
    free(l->name);
    l->name = copy;
}

enum { LV_NONE, LV_NEXT, LV_PREVIOUS, LV_DELETE, LV_CREATE, LV_HELP, LV_NAME, LV_RUN };

// The controls in their order; 1 when a slider or the colour bar changed the lift.
static int poll_lift_controls(int *action)
{
    // The controls run from 4 pixels right of the map to 4 pixels short of the screen's right
    // edge.
    int l = zoom_scale * LEVEL_CELLS + 4, r = screen_width() - 4, x = panel_x, n = current_lift;
    handle_slider(r - 40, 14, r, 20, 26, n, 0, 15, 0, 10);
    handle_slider(l, lift_row_top(3), r, lift_row_bottom(3), 43, n, 0, 12, 15, 11);
    handle_slider(l, lift_row_top(4), r, lift_row_bottom(4), 44, n, 0, 12, 15, 11);
    handle_color_bar(l, lift_row_top(5), r, lift_row_bottom(5), 4, n);
    // The flag is cleared here, so each call reports only changes made during it.
    int changed = widget_changed;
    widget_changed = 0;
    *action = LV_NONE;
    // When several buttons answer in one pass, the last one tested sets the action.
    if (handle_button(l, lift_row_top(1), x - 50, lift_row_bottom(1), 22, n, 0, 13, 13))
        *action = LV_NEXT;
    if (handle_button(x + 10, lift_row_top(1), r, lift_row_bottom(1), 23, n, 0, 13, 13))
        *action = LV_PREVIOUS;
    if (handle_button(l, lift_row_top(2), x - 40, lift_row_bottom(2), 28, n, 0, 3, 9))
        *action = LV_RUN;
    if (handle_button(x - 36, lift_row_top(2), x + 26, lift_row_bottom(2), 21, n, 0, 10, 10))
        *action = LV_DELETE;
    if (handle_button(x + 30, lift_row_top(2), r, lift_row_bottom(2), 20, n, 0, 3, 9))
        *action = LV_CREATE;
    if (handle_button(x - 46, lift_row_top(1), x + 6, lift_row_bottom(1), 25, n, 0, 12, 8))
        *action = LV_HELP;
    if (handle_button(l, lift_row_top(6), r, lift_row_bottom(6), 29, n, 0, 12, 15))
        *action = LV_NAME;
    return changed;
}

// 1 when the viewer is to close (no lift left). The selected step goes back
// to 0 whenever the current lift changes.
static int do_lift_action(int action, int *selected)
{
    int before = current_lift, other_lift = 0;
    switch (action) {
    case LV_NEXT:
        if (current_lift < lift_count() - 1)
            current_lift++;
        break;
    case LV_PREVIOUS:
        if (current_lift > 0)
            current_lift--;
        break;
    case LV_DELETE:
        // After an erase the current lift is kept within the list; with no lift left it becomes -1
        // and the viewer closes.
        erase_lift(current_lift);
        if (current_lift > lift_count() - 1)
            current_lift = lift_count() - 1;
        other_lift = 1;
        break;
    case LV_CREATE:
        create_lift();
        other_lift = 1;
        break;
    case LV_HELP: run_help_viewer("Lift Viewer"); break;
    case LV_NAME: edit_lift_name(); break;
    case LV_RUN: run_all_lifts(selected); break;
    default: break;
    }
    if (!lift_exists(current_lift))
        return 1;
    // Creating or deleting a lift resets the selection even if the index stays the same.
    if (other_lift || current_lift != before)
        *selected = 0;
    return 0;
}

// The step under the pointer in the list; -1 for none.
static int pointer_step()
{
    if (!(panel_x - 95 < mouse_x && mouse_x < panel_x + 95))
        return -1;
    // The row matches draw_step_list's layout: mouse_y 196 gives step 0 and 232 gives step 3; rows
    // past the last step or with no step give -1.
    int row = (mouse_y - 40) / STEP_ROW - 13;
    return row >= 0 && row < step_count(lifts[current_lift]->ns) && lift_steps[current_lift][row]
         ? row : -1;
}

void run_lift_viewer(int n)
{
    // The route overlays exist only while the viewer runs and are freed at its end.
    if (!lift_exists(n) || !edit_screen() || !create_path_overlays())
        return;
    button_spacing = VIEWER_ROW_HEIGHT;
    current_lift = n;
    // shown and shown_colour hold what the list last showed, so it is redrawn only when the row or
    // its colour changes.
    int selected = 0, redraw = 1, shown = -1, shown_colour = -1, done = 0;
    while (!done) {
        poll_input();
        if (redraw) {
            redraw = 0;
            draw_lift_viewer_page(selected);
            shown = -1;
        }
        // The hovered row is framed in 12; otherwise the selected row is framed in 10.
        int hovered = pointer_step(), colour = hovered >= 0 ? 12 : 10;
        int step = hovered >= 0 ? hovered : selected;
        if (step != shown || colour != shown_colour) {
            draw_step_list(step, colour);
            shown = step;
            shown_colour = colour;
        }
        int action;
        if (poll_lift_controls(&action))
            redraw = 1;
        if (action != LV_NONE) {
            redraw = 1;
            if (do_lift_action(action, &selected))
                break;
            // After an action the pause and the mouse checks are skipped and the page is redrawn
            // on the next pass.
            continue;
        }
        // The pointer is visible only during the pause, while nothing is drawn.
        show_pointer();
        pause_ms(20);
        hide_pointer();
        if (hovered >= 0 && (mouse_b & 1)) {
            redraw = 1;
            // A click right of panel_x + 50 drags the step's value; elsewhere on the row it
            // selects the step once the button is let go.
            if (panel_x + 50 < mouse_x && mouse_x < screen_width() - 10) {
                drag_step_value(hovered);
            } else {
                wait_for_left_release();
                selected = hovered;
            }
        }
        if (hovered >= 0 && (mouse_b & 2)) {
            redraw = 1;
            run_step_menu(hovered, &selected);
        }
        // Esc or the right button as read on this pass ends the viewer.
        if (key[KEY_ESC] || (mouse_b & 2))
            done = 1;
    }
    wait_for_quiet_input();
    // The lifts go back to step 0 and the level is redrawn before the overlays are freed.
    reset_all_lifts();
    redraw_level();
    destroy_path_overlays();
    hide_pointer();
}

// ---------------------------------------------------------------------------
// The lift list (key S)
// ---------------------------------------------------------------------------

void show_lift_list()
{
    BITMAP *scr = edit_screen();
    if (!scr)
        return;
    hide_pointer();
    clear_bitmap(scr);
    for (int l = 0; l < lift_count(); l++) {
        if (!lifts[l])
            continue;
        char line[160];
        snprintf(line, sizeof line, "l:%-2d w:%-2d h:%-2d col:%-2d ns:%-2d  name:%s  ", l,
                 lifts[l]->w, lifts[l]->h, lifts[l]->col, lifts[l]->ns,
                 lifts[l]->name ? lifts[l]->name : "");
        // Lift l's line is at y 8 * l, so an empty slot leaves its line blank.
        draw_text(scr, line, 10, 8 * l, 15);
    }
    // The list stays until a key is pressed.
    wait_for_keypress();
}
