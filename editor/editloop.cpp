// editloop.cpp: the edit loop: what lies under the pointer, placing, the pop-up menu, quitting.
#include "editor/editor.h"

// The editor starts with block 16 as the Draw Item, and open_level sets the same value each time a
// level opens.
int draw_item_type = 1;
int draw_item = 16;
int view_item_type = 1;
int view_item = 0;
// These three 8-bit bitmaps exist only while edit_level runs. It creates them before the loop,
// then destroys them and sets them back to NULL.
BITMAP *cell_backup = NULL;
BITMAP *cell_shape = NULL;
BITMAP *cell_image = NULL;

// Any step that changes what the screen should show sets this flag. edit_pass clears it after it
// redraws the view and marks both windows for blitting.
static int redraw_request;
// The menu or the ESC question sets this flag, and edit_level keeps running passes until it is
// nonzero.
static int quit_request;

// ---------------------------------------------------------------------------
// The pointer
// ---------------------------------------------------------------------------

static int over_status_window()
{
    // The bounds are strict, and the box reaches 12 pixels above the window's top. With
    // status_window_y 400, mouse_y 390 counts as inside because 388 < 390.
    return status_window_on && status_window_x < mouse_x &&
           mouse_x < status_window_x + status_window_w &&
           status_window_y - 12 < mouse_y && mouse_y < status_window_y + status_window_h;
}

static int over_selection_window()
{
    return selection_window_on && selection_window_x < mouse_x &&
           mouse_x < selection_window_x + selection_window_w &&
           selection_window_y < mouse_y && mouse_y < selection_window_y + selection_window_h;
}

// The pointer's block, inside the grid.
static int pointer_col()
{
    return pointer_cell(view_x, mouse_x);
}

static int pointer_row()
{
    return pointer_cell(view_y, mouse_y);
}

// ---------------------------------------------------------------------------
// What lies under the pointer
// ---------------------------------------------------------------------------

// Lifts win over enemies, enemies over items, items over the block; within
// a table the highest index wins.
int find_view_item(int px, int py, int col, int row)
{
    // The block in the cell is the default, and each later loop overwrites it on a hit. The long
    // long sums keep positions near the int limit from overflowing. An item at (100, 200) catches
    // px 101..117 and py 205..215.
    view_item_type = 1;
    view_item = get_cell(col, row);
    for (int i = 0; i < MAX_ITEMS; i++) {
        const int *it = items[i];
        if (it[IT_TYPE] != ITEM_FREE && it[IT_X] < px && (long long)px < (long long)it[IT_X] + 18 &&
            (long long)it[IT_Y] + 4 < py && (long long)py < (long long)it[IT_Y] + 16) {
            view_item_type = 2;
            view_item = i;
        }
    }
    // Rows of type 0 are free and are skipped. Positions are truncated first, so an enemy at x 40
    // catches px 43..57.
    for (int e = 0; e < MAX_ENEMIES; e++) {
        if (Ei[e][EI_TYPE] == 0)
            continue;
        long long x = trunc_to_int(Ef[e][EF_X]), y = trunc_to_int(Ef[e][EF_Y]);
        if (x + 2 < px && px < x + 18 && y + 2 < py && py < y + 18) {
            view_item_type = 3;
            view_item = e;
        }
    }
    // The loop is bounded by both num_lifts and the table size, and it skips NULL entries. The box
    // reaches 10 pixels from the lift's x1, y1 corner.
    for (int l = 0; l < num_lifts && l < MAX_LIFTS; l++) {
        const lift *lf = lifts[l];
        if (lf && lf->x1 < px && (long long)px < (long long)lf->x1 + 10 &&
            lf->y1 < py && (long long)py < (long long)lf->y1 + 10) {
            view_item_type = 4;
            view_item = l;
        }
    }
    return view_item_type;
}

// ---------------------------------------------------------------------------
// Placing on a left click
// ---------------------------------------------------------------------------

// The Draw Item follows the pointer, scrolling the view, until the release.
static void follow_pointer_until_release()
{
    // Input is polled before every test of the button. Scrolling inside the loop lets the pointer
    // reach cells that start off screen.
    for (poll_input(); mouse_b & 1; poll_input()) {
        blink_draw_item();
        scroll_view_at_edges();
        draw_edit_view();
    }
}

static void place_blocks(int col, int row)
{
    // The drag starts at the clicked cell. drag_block_rect sets the other corner when the button
    // is released, and the fill uses the Draw Item's block.
    block_rect.x1 = col;
    block_rect.y1 = row;
    drag_block_rect();
    fill_block_rect();
    redraw_level();
}

static void place_draw_item()
{
    draw_edit_view();
    // This makes the next pass redraw both windows after anything is placed.
    redraw_request = 1;
    if (draw_item_type == 1) {
        place_blocks(pointer_col(), pointer_row());
        return;
    }
    // Objects go to the cell under the pointer at the release, not at the press. Any type value
    // other than 2, 3 or 5 places nothing, but the level is still redrawn.
    follow_pointer_until_release();
    int col = pointer_col(), row = pointer_row();
    if (draw_item_type == 2)
        copy_item_to(draw_item, col, row);
    else if (draw_item_type == 3)
        copy_enemy_to(draw_item, col, row);
    else if (draw_item_type == 5)
        place_template(draw_item, col, row);
    redraw_level();
    wait_for_left_release();
}

// ---------------------------------------------------------------------------
// The pop-up menu and quitting
// ---------------------------------------------------------------------------

static void run_edit_menu()
{
    write_edit_menu_lines(view_item_type, view_item);
    // The pointer is put back before do_edit_menu_line runs, so pointer_col and pointer_row name
    // the cell that was right-clicked. It is put back again afterwards because the action may move
    // it.
    int mx = mouse_x, my = mouse_y;
    hide_pointer();
    int line = run_pop_up_menu(EDIT_MENU);
    position_mouse(mx, my);
    poll_input();
    if (do_edit_menu_line(line, pointer_col(), pointer_row()))
        quit_request = 1;
    position_mouse(mx, my);
    clear_edit_screen();
    redraw_request = 1;
}

static void ask_before_quitting()
{
    // The question box uses these colours, and the editor's own colours 9 on 0 are restored after
    // it.
    gui_fg_color = 14;
    gui_bg_color = 238;
    int a = ask_question("Are you sure", "you want to quit", "the Level Editor?",
                         "Yes", "Help", "No", 'y', 'h', 'n');
    gui_fg_color = 9;
    gui_bg_color = 0;
    text_mode(0);
    // ask_question answers 1 for Yes, 2 for Help and 3 for No. Only Yes quits; Help opens the help
    // viewer and asks for a redraw.
    quit_request = a == 1;
    if (a == 2) {
        redraw_request = 1;
        run_help_viewer("Level Editor Basics");
    }
}

static void say_goodbye()
{
    hide_pointer();
    BITMAP *scr = edit_screen();
    // The goodbye message is drawn only when edit_screen returns a bitmap, but the pause happens
    // either way.
    if (scr) {
        clear_bitmap(scr);
        show_message_centre(screen_width() / 2, screen_height() - 50, 10, "Exiting Level Editor");
    }
    pause_ms(500);
}

// ---------------------------------------------------------------------------
// The loop
// ---------------------------------------------------------------------------

static void poll_windows()
{
    if (status_window_on && handle_status_window() == STATUS_WINDOW_USED)
        redraw_request = 1;
    if (!selection_window_on)
        return;
    int r = handle_selection_window();
    // Results below 999 are blocks, and 3000 + k picks template k. So 3005 gives type 5, template
    // 5, while 3100 and above change nothing.
    if (r >= 0 && r < SELECTION_NOTHING) {
        draw_item_type = 1;
        draw_item = r;
    } else if (r >= SELECTION_TEMPLATE && r < SELECTION_TEMPLATE + QTF_TEMPLATES) {
        draw_item_type = 5;
        draw_item = r - SELECTION_TEMPLATE;
    } else if (r == SELECTION_USED) {
        redraw_request = 1;
    }
}

static void edit_pass()
{
    poll_input();
    // Over either window, the pass does no lookup, no placing and no pop-up menu.
    int over_window = over_status_window() || over_selection_window();
    if (over_window) {
        show_pointer();
        pause_ms(10);
    } else {
        // find_view_item takes level pixels. view_x 10 and mouse_x 35 give 10 * CELL_SIZE + 35.
        find_view_item(view_x * CELL_SIZE + mouse_x, view_y * CELL_SIZE + mouse_y,
                       pointer_col(), pointer_row());
        blink_draw_item();
        if (mouse_b & 1)
            place_draw_item();
    }
    if (key[KEY_S]) {
        show_lift_list();
        redraw_request = 1;
    }
    if (!over_window && (mouse_b & 2))
        run_edit_menu();
    // The windows are polled only on passes where the view did not scroll.
    if (scroll_view_at_edges())
        redraw_request = 1;
    else
        poll_windows();
    if (redraw_request) {
        redraw_request = 0;
        selection_window_redraw = 1;
        status_window_redraw = 1;
        draw_edit_view();
    }
    if (key[KEY_ESC]) {
        ask_before_quitting();
        while (key[KEY_ESC])        // one question for one press
            poll_pause();
    }
}

static void open_level(int level)
{
    hide_pointer();
    clear_edit_screen();
    // A level above 0 loads directly, and 0 or below opens the load dialog.
    if (level > 0)
        load_level(level, 0);
    else
        load_level_dialog();
    // Sorting rebuilds the count tables for the records just loaded.
    sort_enemies();
    sort_items();
    draw_item_type = 1;
    // Resetting the Draw Item to block 16 keeps any index chosen in the previous level from
    // staying chosen.
    draw_item = 16;
    reset_animations();
    redraw_level();
    center_view_on_start();
    draw_status_window();
}

void edit_level(int level)
{
    cell_backup = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    cell_shape = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    cell_image = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    // This waits until the left button and Enter that opened the editor are released, so they do
    // not act in the first pass.
    wait_for_left_release();
    while (key[KEY_ENTER])
        poll_pause();
    open_level(level);
    // The first pass draws everything, and quit_request is cleared because an earlier session
    // leaves it at 1.
    redraw_request = 1;
    quit_request = 0;
    while (!quit_request)
        edit_pass();
    say_goodbye();
    destroy_bitmap(cell_backup);
    destroy_bitmap(cell_shape);
    destroy_bitmap(cell_image);
    cell_backup = cell_shape = cell_image = NULL;
    // Keys still queued from the session are dropped.
    clear_keybuf();
}
