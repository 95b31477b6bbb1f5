// menuactions.cpp: what each line of the edit view's pop-up menu does.
#include "editor/editor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

enum {
    LINE_COPY = 2, LINE_VIEW = 3, LINE_DELETE = 4, LINE_ZOOM = 6, LINE_STATUS = 7,
    LINE_SELECTION = 8, LINE_640 = 9, LINE_800 = 10, LINE_1024 = 11, LINE_LOAD = 12,
    LINE_SAVE = 13, LINE_SAVE_AND_QUIT = 14, LINE_HELP = 15, LINE_QUIT = 16
};

static const char *lift_name(int n)
{
    if (n < 0 || n >= MAX_LIFTS || !lifts[n] || !lifts[n]->name)
        return "";
    return lifts[n]->name;
}

static void write_line(int line, const char *fmt, const char *name)
{
    char text[EDITOR_MENU_LINE_SIZE];
    snprintf(text, sizeof text, fmt, name);
    set_menu_line(EDIT_MENU, line, text);
}

static void write_object_lines(const char *name)
{
    write_line(LINE_COPY, "Copy %s  ", name);
    write_line(LINE_VIEW, "View %s  ", name);
    write_line(LINE_DELETE, "Delete %s ", name);
}

// Lines 2..4 name the thing under the pointer.
void write_edit_menu_lines(int type, int n)
{
    switch (type) {
    case 1:
        set_menu_line(EDIT_MENU, LINE_COPY, "Copy Block    ");
        set_menu_line(EDIT_MENU, LINE_VIEW, "              ");
        set_menu_line(EDIT_MENU, LINE_DELETE, "                ");
        break;
    case 2:
        write_object_lines(n >= 0 && n < MAX_ITEMS ? item_type_name(items[n][IT_TYPE]) : "");
        break;
    case 3:
        write_object_lines(n >= 0 && n < MAX_ENEMIES ? enemy_type_name(Ei[n][EI_TYPE]) : "");
        break;
    case 4:
        set_menu_line(EDIT_MENU, LINE_COPY, "              ");
        write_line(LINE_VIEW, "View Lift '%s'", lift_name(n));
        write_line(LINE_DELETE, "Delete Lift '%s'", lift_name(n));
        break;
    }
}

// ---------------------------------------------------------------------------
// Copy, View, Delete
// ---------------------------------------------------------------------------

static void copy_view_item()
{
    if (view_item_type >= 1 && view_item_type <= 3) {
        draw_item_type = view_item_type;
        draw_item = view_item;
    }
}

static void view_view_item()
{
    switch (view_item_type) {
    case 1: selection_window_on = 1; break;
    case 2: run_object_viewer(0, view_item); break;
    case 3: run_object_viewer(1, view_item); break;
    case 4: run_lift_viewer(view_item); break;
    }
}

void forget_draw_item(int type, int n)
{
    if (draw_item_type == type && draw_item == n) {
        draw_item_type = 1;
        draw_item = 16;
    }
}

// The item's text goes with it; the enemy keeps its words past the tenth,
// as a cleared level does.
void delete_view_item(int col, int row)
{
    int n = view_item;
    switch (view_item_type) {
    case 1:
        blocks[col][row] = 0;
        break;
    case 2:
        if (n < 0 || n >= MAX_ITEMS)
            return;
        forget_draw_item(2, n);
        erase_item(n);
        blocks[col][row] = 0;
        sort_items();
        break;
    case 3:
        if (n < 0 || n >= MAX_ENEMIES)
            return;
        forget_draw_item(3, n);
        for (int w = 0; w < ENEMY_CLEARED_WORDS; w++) {
            Ei[n][w] = 0;
            Ef[n][w] = 0.0f;
        }
        sort_enemies();
        break;
    case 4:
        erase_lift(n);
        break;
    }
    redraw_level();
}

// ---------------------------------------------------------------------------
// The view and the screen
// ---------------------------------------------------------------------------

static void zoom_full_screen()
{
    hide_pointer();
    clear_edit_screen();
    int r = run_zoom_full_screen(view_x, view_y);
    view_y = r / 100;
    view_x = r % 100;
    clamp_view_to_screen();
}

// The shapes carry the palette, so they are read again after a mode change.
static void take_new_screen_size()
{
    set_editor_layout();
    load_sprit_file();
    clamp_view_to_screen();
    redraw_level();
}

// A refused size leaves the previous one in place and says why; the
// configuration keeps the size that works.
int set_editor_screen_size(int w, int h)
{
    int old_w = screen_width(), old_h = screen_height();
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) == 0) {
        set_config_int("LEVEL_EDITOR", "lsx", w);
        set_config_int("LEVEL_EDITOR", "lsy", h);
        take_new_screen_size();
        return 1;
    }
    char error[ALLEGRO_ERROR_SIZE];
    snprintf(error, sizeof error, "%s", allegro_error);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, old_w, old_h, 0, 0) != 0) {
        shut_library_down();
        fprintf(stderr, "vxedit: can't set a graphics mode: %s\n", error);
        exit(255);
    }
    take_new_screen_size();
    show_alert("Error setting mode:", error, "");
    return 0;
}

// ---------------------------------------------------------------------------
// Levels, help and quitting
// ---------------------------------------------------------------------------

static void load_level_from_menu()
{
    hide_pointer();
    load_level_dialog();
    center_view_on_start();
    sort_enemies();
    sort_items();
    redraw_level();
    draw_status_window();
}

static void save_level_from_menu()
{
    hide_pointer();
    save_level_dialog();
    draw_status_window();
}

// Chosen once, "Save and Quit" hands the level back even when this save is
// cancelled and the editor is left another way later.
static int save_and_quit_from_menu()
{
    hide_pointer();
    clear_edit_screen();
    int saved = save_level_dialog();
    save_and_quit = 1;
    return saved;
}

// Carries out line `line` of the edit menu for the View Item at the block
// (col, row); returns 1 when the editor is to quit.
int do_edit_menu_line(int line, int col, int row)
{
    switch (line) {
    case LINE_COPY: copy_view_item(); break;
    case LINE_VIEW: view_view_item(); break;
    case LINE_DELETE: delete_view_item(col, row); break;
    case LINE_ZOOM: zoom_full_screen(); break;
    case LINE_STATUS: status_window_on = 1; break;
    case LINE_SELECTION: selection_window_on = 1; break;
    case LINE_640: set_editor_screen_size(640, 480); break;
    case LINE_800: set_editor_screen_size(800, 600); break;
    case LINE_1024: set_editor_screen_size(1024, 768); break;
    case LINE_LOAD: load_level_from_menu(); break;
    case LINE_SAVE: save_level_from_menu(); break;
    case LINE_SAVE_AND_QUIT: return save_and_quit_from_menu();
    case LINE_HELP: run_help_viewer("Level Editor Basics"); break;
    case LINE_QUIT: return 1;
    }
    return 0;
}
