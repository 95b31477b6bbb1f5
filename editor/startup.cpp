// startup.cpp: the editor's start-up, shut-down and the exit code that hands a level back.
#include "editor/editor.h"

#include <cstdio>
#include <cstring>

int panel_x = 0;
BITMAP *lift_preview = NULL;
int save_and_quit = 0;

// The three sizes the pop-up menu offers are the only ones the editor's
// layout knows; anything else in the configuration means 640 x 480.
int supported_editor_size(int w, int h)
{
    return (w == 640 && h == 480) || (w == 800 && h == 600) || (w == 1024 && h == 768);
}

void configured_editor_size(int *w, int *h)
{
    *w = get_config_int("LEVEL_EDITOR", "lsx", 640);
    *h = get_config_int("LEVEL_EDITOR", "lsy", 480);
    if (!supported_editor_size(*w, *h)) {
        *w = 640;
        *h = 480;
    }
}

// Exactly one argument that reads as a level number 1..999; 0 otherwise,
// which opens the "Load Level" selector.
int editor_level_argument(int argc, char **argv)
{
    if (argc != 2 || !argv[1])
        return 0;
    int n = parse_int(argv[1]);
    return n >= 1 && n <= 999 ? n : 0;
}

// The exit code is one byte and 255 means a failed start-up, so only
// levels 1..254 can be handed back.
int editor_exit_code(int chose_save_and_quit, int argument_level, int level)
{
    if (!chose_save_and_quit || argument_level == 0)
        return 0;
    return level >= 1 && level <= 254 ? level : 0;
}

// The layout values that follow the screen size.
void set_editor_layout()
{
    set_zoom_scale_for_screen();
    int w = screen_width();
    panel_x = w - (w - zoom_scale * 100) / 2;
    status_window_x = w - 340;
    selection_window_x = w - 340;
}

// Bitmaps the editor keeps for the whole run; 0 when memory runs out.
static int create_editor_bitmaps()
{
    if (!create_render_bitmaps() || !create_shape_bitmaps())
        return 0;
    int side = zoom_scale > 0 ? zoom_scale * 25 : 1;
    if (lift_preview)
        destroy_bitmap(lift_preview);
    lift_preview = create_bitmap_ex(8, side, side);
    if (!lift_preview)
        return 0;
    clear_bitmap(lift_preview);
    return 1;
}

static void destroy_editor_bitmaps()
{
    destroy_status_window();
    destroy_selection_window();
    if (lift_preview)
        destroy_bitmap(lift_preview);
    lift_preview = NULL;
    if (paste_preview)
        destroy_bitmap(paste_preview);
    paste_preview = NULL;
    destroy_render_bitmaps();
    destroy_shape_bitmaps();
}

// The level model empty, every enemy word too (a level clears only ten).
void empty_editor_level()
{
    clear_level();
    memset(Ei, 0, sizeof Ei);
    memset(Ef, 0, sizeof Ef);
}

// Everything after the graphics mode: shapes, templates, names, windows.
// Shared with the tests, which give it a memory screen.
int prepare_editor()
{
    set_editor_layout();
    if (!create_editor_bitmaps()) {
        printf("vxedit: out of memory for the editor's pictures\n");
        return 0;
    }
    if (!load_sprit_file()) {
        show_message_centre(screen_width() / 2, 150, 2, "Error loading sprit file...Exiting");
        return 0;
    }
    reset_animations();
    load_qtf();
    init_names_and_menus();
    gui_fg_color = 9;
    build_block_list(0, NUM_SHAPES - 1, 0);
    block_rows = block_rows_max;
    draw_selection_window();
    draw_status_window();
    empty_editor_level();
    return 1;
}

int init_editor()
{
    if (!platform_init()) {
        printf("vxedit: can't start the library: %s\n", library_start_failure());
        return 0;
    }
    install_keyboard();
    platform_fix_locale();
    install_timer();
    install_mouse();
    int w, h;
    configured_editor_size(&w, &h);
    set_color_depth(8);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, w, h, 0, 0) != 0) {
        printf("Error setting graphics mode\n");
        printf("error %s\n", allegro_error);
        return 0;
    }
    set_window_title("Vorbix level editor");
    return prepare_editor();
}

// Everything start-up made, freed; the library stays.
void release_editor()
{
    empty_editor_level();
    empty_disk_selection();
    destroy_editor_bitmaps();
}

// The library's shut-down also writes the configuration back.
void shutdown_editor()
{
    release_editor();
    shut_library_down();
}
