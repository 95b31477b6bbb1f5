// liftcreator.cpp: making a new lift: its size and colour, its start, then step after step until a Loop completes it.
#include "editor/editor.h"

// Builds a new lift interactively. create_lift takes the next free lift index and sets
// current_lift to it; a first screen drags the width, height and colour; place_first_step makes
// step 0 a Move to a clicked cell; add_steps then asks choose_new_step for each later index until
// a Loop is made. choose_new_step runs a five-row panel whose numbers can be dragged and whose
// labels create the step, and it reports NEW_STEP_ADDED, NEW_STEP_LOOP or NEW_STEP_CANCELLED. The
// lift's ns count is raised after each step so the preview can reset to it. An abort or cancel at
// any stage erases the new lift and sets current_lift to one less than its index.
enum { NEW_STEP_ADDED = 1, NEW_STEP_LOOP = 37, NEW_STEP_CANCELLED = 99 };

// ---------------------------------------------------------------------------
// Choosing a new step
// ---------------------------------------------------------------------------

struct StepPanel {
    // Start as 20, 100 and 80 each time choose_new_step opens, and change only through
    // drag_panel_value, so edits last just for that panel.
    int speed, time, proximity;
};

static void draw_step_panel(const StepPanel *p)
{
    BITMAP *scr = edit_screen();
    hide_pointer();
    rectfill(scr, panel_x - 100, 44, panel_x + 98, 173, 0);
    draw_text_centre(scr, "Choose New Step to Add", panel_x, 78, 10);
    char rows[5][40];
    snprintf(rows[0], sizeof rows[0], "Move to pos (speed=%-2d)", p->speed);
    snprintf(rows[1], sizeof rows[1], "Wait time   (time=%-3d)", p->time);
    snprintf(rows[2], sizeof rows[2], "Wait prox   (prox=%-3d)", p->proximity);
    snprintf(rows[3], sizeof rows[3], "Loop to step 0 (finish)");
    snprintf(rows[4], sizeof rows[4], "Cancel");
    // Box r spans y 80+12r to 90+12r, so row 0 sits at 92..102; the click test in choose_new_step
    // uses the same spacing.
    for (int r = 1; r <= 5; r++) {
        rect(scr, panel_x - 98, 80 + 12 * r, panel_x + 96, 90 + 12 * r, 13);
        draw_text_centre(scr, rows[r - 1], panel_x, 82 + 12 * r, 7);
    }
}

// The number of a row, dragged in place; it stays for this panel.
static void drag_panel_value(StepPanel *p, int row)
{
    switch (row) {
    case 0:
        // A field changes only when drag_int_value returns nonzero, and then it takes the value
        // left in drag_int_result.
        if (drag_int_value(panel_x + 64, 94, p->speed, 1, 1, 29))
            p->speed = drag_int_result;
        break;
    case 1:
        if (drag_int_value(panel_x + 60, 106, p->time, 10, 10, 2000))
            p->time = drag_int_result;
        break;
    case 2:
        if (drag_int_value(panel_x + 56, 118, p->proximity, 10, 20, 200))
            p->proximity = drag_int_result;
        break;
    default: break;
    }
}

// Step k of the current lift becomes the chosen one; a Move asks for its place.
static int make_chosen_step(const StepPanel *p, int row, int k)
{
    int n = current_lift;
    switch (row) {
    case 0:
        // The Move step is built at 0,0 first so it exists while the place is picked; a cancelled
        // pick destroys it again.
        if (!construct_lift_step(n, k, 0, 0, p->speed, STEP_MOVE))
            return NEW_STEP_CANCELLED;
        if (pick_location("Set lift position", 4, 0, k) != 1) {
            destroy_lift_step(n, k);
            return NEW_STEP_CANCELLED;
        }
        lift_steps[n][k]->x = picked_x * CELL_SIZE;
        lift_steps[n][k]->y = picked_y * CELL_SIZE;
        return NEW_STEP_ADDED;
    case 1:
        return construct_lift_step(n, k, 0, 0, p->time, STEP_WAIT) ? NEW_STEP_ADDED : NEW_STEP_CANCELLED;
    case 2:
        return construct_lift_step(n, k, 0, 0, p->proximity, STEP_WAIT_PROX) ? NEW_STEP_ADDED
                                                                           : NEW_STEP_CANCELLED;
    case 3:
        return construct_lift_step(n, k, 0, 0, 0, STEP_LOOP) ? NEW_STEP_LOOP : NEW_STEP_CANCELLED;
    // Row 4, Cancel, also clears slot k before reporting a cancel.
    default:
        destroy_lift_step(n, k);
        return NEW_STEP_CANCELLED;
    }
}

int choose_new_step(int k)
{
    // Bad lift or step indexes, or no edit screen, cancel before anything is drawn.
    if (current_lift < 0 || current_lift >= MAX_LIFTS || !lifts[current_lift] || k < 0 ||
        k >= MAX_LIFT_STEPS || !edit_screen())
        return NEW_STEP_CANCELLED;
    StepPanel p = { 20, 100, 80 };
    int result = 0, redraw = 1;
    while (!result) {
        if (redraw)
            draw_step_panel(&p);
        redraw = 0;
        show_pointer();
        pause_ms(20);
        hide_pointer();
        poll_input();
        // The right button or Esc cancels without touching step k.
        if ((mouse_b & 2) || key[KEY_ESC]) {
            result = NEW_STEP_CANCELLED;
        } else if ((mouse_b & 1) && 80 < mouse_y && mouse_y < 152) {
            // Worked example: mouse_y 95 gives (15/12) - 1 = 0, the speed row; mouse_y 85 gives
            // -1, the gap above the boxes, which only waits for release. The test mouse_y < 152
            // keeps row at 4 or below.
            int row = (mouse_y - 80) / 12 - 1;
            redraw = 1;
            if (row < 0 || row > 4) {
                wait_for_left_release();
            } else if (panel_x + 60 < mouse_x && mouse_x < panel_x + 95) {
                drag_panel_value(&p, row);
            } else if (panel_x - 95 < mouse_x && mouse_x < panel_x + 60) {
                wait_for_left_release();
                result = make_chosen_step(&p, row, k);
            }
        }
        // Each pass puts the lift back on step k and redraws the lifts, so the preview tracks the
        // step being chosen.
        reset_lift_to_step(current_lift, k);
        draw_lift_editor_lifts();
    }
    // Waiting for quiet input keeps the closing click from reaching the next screen.
    wait_for_quiet_input();
    return result;
}

// ---------------------------------------------------------------------------
// The creator
// ---------------------------------------------------------------------------

static void draw_first_screen()
{
    BITMAP *scr = edit_screen();
    const lift *l = lifts[current_lift];
    int cx = screen_width() / 2;
    hide_pointer();
    clear_bitmap(scr);
    draw_text_centre(scr, "Lift Creator", cx, 20, 9);
    draw_text_centre(scr, "------------", cx, 28, 9);
    draw_text_centre(scr, "Set lift width, height, and color", cx, 72, 15);
    draw_text_centre(scr, "Click and drag on values to edit", cx, 80, 15);
    draw_lift_preview();
    if (lift_preview)
        draw_sprite(scr, lift_preview, cx + 100, 100);
    draw_text_centre(scr, " Lift Width:", cx, 100, 9);
    draw_text_centre(scr, "Lift Height:", cx, 110, 9);
    draw_text_centre(scr, " Lift Color:", cx, 120, palette_colour(l->col));
    const int values[3] = { l->w, l->h, l->col };
    for (int r = 0; r < 3; r++) {
        char v[16];
        snprintf(v, sizeof v, "%-2d", values[r]);
        draw_text(scr, v, cx + 52, 100 + 10 * r, 11);
    }
    draw_text_centre(scr, "When you are satisifed, press continue", cx, 140, 15);
    draw_text_centre(scr, "Continue", cx, 160, 11);
    draw_text_centre(scr, "--------", cx, 168, 11);
    draw_text_centre(scr, "Abort", cx, 180, 10);
    draw_text_centre(scr, "-----", cx, 188, 10);
}

// Width, height and colour; 1 for Continue, 0 for Abort.
static int run_first_screen()
{
    lift *l = lifts[current_lift];
    int cx = screen_width() / 2, redraw = 1;
    for (;;) {
        if (redraw)
            draw_first_screen();
        redraw = 0;
        show_pointer();
        pause_ms(20);
        hide_pointer();
        poll_input();
        // Only left clicks inside the middle band, from a third to three quarters of the width and
        // y 100..200, are handled.
        if (!(mouse_b & 1) || !(screen_width() / 3 < mouse_x && mouse_x < screen_width() * 3 / 4) ||
            !(100 < mouse_y && mouse_y < 200))
            continue;
        redraw = 1;
        // Ten-pixel rows: 0 width, 1 height, 2 colour; the Continue label at y 160 is row 6 and
        // Abort at y 180 is row 8.
        int row = (mouse_y - 100) / 10;
        if (row == 0 && drag_int_value(cx + 52, 100, l->w, 1, 1, 100))
            l->w = drag_int_result;
        else if (row == 1 && drag_int_value(cx + 52, 110, l->h, 1, 1, 100))
            l->h = drag_int_result;
        else if (row == 2 && drag_int_value(cx + 52, 120, l->col, 1, 1, 15))
            l->col = drag_int_result;
        else if (row == 6 || row == 8) {
            wait_for_quiet_input();
            return row == 6;
        } else if (row > 2)
            wait_for_left_release();
    }
}

// The lift page behind the step panel, the list with step k marked.
static void draw_creator_page(int k)
{
    hide_pointer();
    redraw_level();
    draw_viewer_page(4, 0, 0);      // clears the screen and draws the new map
    draw_step_list(k, 10);
}

// Step 0: a Move at speed 20 where the user clicks.
static int place_first_step()
{
    draw_viewer_page(4, 0, 0);
    draw_step_list(0, 10);
    if (!construct_lift_step(current_lift, 0, 0, 0, 20, STEP_MOVE))
        return 0;
    if (pick_location("Set initial position", 4, 0, 0) != 1)
        return 0;
    lift_step *st = lift_steps[current_lift][0];
    st->x = picked_x * CELL_SIZE;
    st->y = picked_y * CELL_SIZE;
    // ns = 1 marks step 0 as the lift's only step before the preview is reset.
    lifts[current_lift]->ns = 1;
    reset_lift_to_step(current_lift, 0);        // the box stands on step 0
    draw_creator_page(0);
    draw_lift_editor_lifts();
    return 1;
}

// Steps 1, 2... until a Loop; step 19 always ends the list with a Loop.
static int add_steps()
{
    lift *l = lifts[current_lift];
    for (int k = 1; k < MAX_LIFT_STEPS; k++) {
        int r = choose_new_step(k);
        if (r == NEW_STEP_CANCELLED)
            return 0;
        // When the last slot is reached without a Loop, a Loop is built there, so the finished
        // list always ends with one.
        if (k == MAX_LIFT_STEPS - 1 && r != NEW_STEP_LOOP) {
            construct_lift_step(current_lift, k, 0, 0, 0, STEP_LOOP);
            r = NEW_STEP_LOOP;
        }
        // ns counts steps 0 through k, e.g. k = 3 gives four steps.
        l->ns = k + 1;
        reset_lift_to_step(current_lift, k);
        draw_creator_page(k);
        if (r == NEW_STEP_LOOP)
            return 1;
    }
    return 0;
}

int create_lift()
{
    if (!edit_screen())
        return 0;
    if (lift_count() >= MAX_LIFTS) {
        show_alert("Lift list full!", "", "");
        return 0;
    }
    redraw_level();
    // The new lift goes right after the existing ones, at index lift_count().
    int n = lift_count();
    // A 3 by 1 lift of colour 10 with no steps yet; the first screen may change the size and
    // colour.
    if (!construct_lift(n, "", 3, 1, 10, 0))
        return 0;
    num_lifts = n + 1;
    current_lift = n;
    if (run_first_screen() && place_first_step() && add_steps()) {
        reset_lift_to_step(current_lift, 0);
        redraw_level();
        return 1;
    }
    // Any abort or cancel removes the half-built lift and sets current_lift to the index before
    // it.
    erase_lift(n);
    current_lift = n - 1;
    redraw_level();
    return 0;
}
