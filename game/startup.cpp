// startup.cpp: the game's start-up and shutdown, and preparing a loaded level for play.
#include "game/game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

int sx = 640, sy = 480;
int status_x;
BITMAP *level_bitmap;
BITMAP *frame_buffer;
BITMAP *level_map;
BITMAP *map_overlay;
BITMAP *enemy_scratch;

static void destroy(BITMAP *&b)
{
    if (b)
        destroy_bitmap(b);
    b = NULL;
}

// The level-sized pictures and the frame buffer; enemy_scratch lives for the whole run.
static int create_level_bitmaps()
{
    frame_buffer = create_bitmap_ex(8, screen_width(), screen_height());
    level_bitmap = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    level_map = create_bitmap_ex(8, LEVEL_CELLS, LEVEL_CELLS);
    map_overlay = create_bitmap_ex(8, LEVEL_CELLS, LEVEL_CELLS);
    return frame_buffer && level_bitmap && level_map && map_overlay;
}

static void destroy_level_bitmaps()
{
    destroy(map_overlay);
    destroy(level_map);
    destroy(level_bitmap);
    destroy(frame_buffer);
}

int create_game_bitmaps()
{
    if (!create_shape_bitmaps())
        return 0;
    if (!enemy_scratch)
        enemy_scratch = create_bitmap_ex(8, SHAPE_SIZE, SHAPE_SIZE);
    if (!enemy_scratch || !create_level_bitmaps())
        return 0;
    clear_bitmap(level_bitmap);
    clear_bitmap(frame_buffer);
    clear_bitmap(level_map);
    clear_bitmap(map_overlay);
    return 1;
}

void destroy_game_bitmaps()
{
    destroy_shape_bitmaps();
    destroy_level_bitmaps();
    destroy(enemy_scratch);
}

// A screen size the game can play in. The window system ends the program
// for a window of tens of thousands of pixels instead of refusing it, and a
// side as long as the level picture's would have the play window cut from
// beyond the picture's edges, so sizes are tested before they are asked for.
int usable_screen_size(int w, int h)
{
    return w >= SMALLEST_SCREEN_W && w <= LARGEST_SCREEN_SIDE && h >= SMALLEST_SCREEN_H &&
           h <= LARGEST_SCREEN_SIDE;
}

void keep_screen_size_usable()
{
    if (!usable_screen_size(sx, sy)) {
        sx = 640;
        sy = 480;
    }
}

// The configured mode, or 640 x 480 when that cannot be had; sx and sy then
// say 640 x 480, so the options line shows it and a failed change returns to it.
static int set_start_mode()
{
    keep_screen_size_usable();
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, sx, sy, 0, 0) == 0)
        return 1;
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0) == 0) {
        sx = 640;
        sy = 480;
        return 1;
    }
    fprintf(stderr, "vxgame: can't set a graphics mode: %s\n", allegro_error);
    return 0;
}

static void clear_play_tables()
{
    memset(animation_table, 0, sizeof animation_table);
    for (int e = 0; e < MAX_ENEMIES; e++)
        for (int w = 0; w < ENEMY_CLEARED_WORDS; w++) {
            Ef[e][w] = 0.0f;
            Ei[e][w] = 0;
        }
    memset(blocks, 0, sizeof blocks);
    memset(itemf, 0, sizeof itemf);
    memset(items, 0, sizeof items);
    memset(shape_map_colors, 0, sizeof shape_map_colors);
}

// Returns 1 when ready, 0 when the shape file could not be read, -1 when
// there is no screen at all (the caller then ends at once).
int init_game()
{
    if (!platform_init()) {
        fprintf(stderr, "vxgame: can't start the game library: %s\n", library_start_failure());
        return -1;
    }
    install_keyboard();
    platform_fix_locale();
    install_timer();
    install_mouse();
    srand((unsigned)time(NULL));
    init_menu_texts();

    sx = get_config_int("GAME", "sx", 640);
    sy = get_config_int("GAME", "sy", 480);
    set_color_depth(8);
    if (!set_start_mode())
        return -1;
    set_menu_line(MENU_OPTIONS, 8, "Screen Mode:%dx%d", sx, sy);
    set_window_title("Vorbix");
    status_x = screen_width() / 2 - 95;
    show_mouse(NULL);
    set_screen_layout();

    sound_on = get_config_int("GAMECONTROLS", "sound_on", 0);
    if (sound_on)
        init_sound();
    difficulty = get_config_int("GAMECONTROLS", "dif", 2);
    set_difficulty();
    game_speed = get_config_int("GAMECONTROLS", "speed", 2);
    set_speed();
    set_start_level(start_level);
    load_controls();
    start_joystick();

    clear_play_tables();
    if (!create_game_bitmaps()) {
        fprintf(stderr, "vxgame: out of memory for the bitmaps\n");
        return -1;
    }
    if (!load_sprit_file()) {
        show_message_centre(screen_width() / 2, screen_height() / 2 - 10, 2,
                            "Error loading sprit file...Exiting");
        pause_ms(1000);
        return 0;
    }
    reset_animation_timers(0);
    reset_level();
    clear_bitmap(screen);
    return 1;
}

static void reset_lifts_to_step_zero()
{
    for (int n = 0; n < level_header[HDR_LIFT_COUNT] && n < MAX_LIFTS; n++) {
        lift *l = lifts[n];
        if (!l)
            continue;
        if (lift_steps[n][0]) {
            l->x = (float)lift_steps[n][0]->x;
            l->y = (float)lift_steps[n][0]->y;
        }
        l->xinc = l->yinc = 0.0f;
        l->current_step = 0;
        l->counter = 0;
        l->mode = lift_waiting;
    }
}

void reset_level()
{
    clear_bitmap(map_overlay);
    clear_bitmap(level_map);
    clear_bitmap(frame_buffer);

    memset(itemf, 0, sizeof itemf);
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] != 0) {
            itemf[i][0] = (float)items[i][IT_X];
            itemf[i][1] = (float)items[i][IT_Y];
        }
    memset(bombs, 0, sizeof bombs);
    reset_lifts_to_step_zero();

    redraw_level_pictures();
    jump_phase = 0.0f;
    fall_phase = 0.0f;
    clear_shots();
}

void rebuild_bitmaps()
{
    status_x = screen_width() / 2 - 95;
    destroy_shape_bitmaps();
    destroy_level_bitmaps();
    if (!create_shape_bitmaps() || !create_level_bitmaps()) {
        shut_library_down();
        fprintf(stderr, "vxgame: out of memory for the bitmaps\n");
        exit(1);
    }
    load_sprit_file();
    reset_animation_timers(frame_counter);
    redraw_level_pictures();
    set_screen_layout();
}

void shutdown_game()
{
    destroy_game_bitmaps();
    free_samples();
    flush_config_file();
    shut_library_down();
}
