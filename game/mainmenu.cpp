// mainmenu.cpp: the main menu, the level select, the options menu, the screen mode and the editor hand-over.
#include "game/game.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main_menu_selection = 3;

enum { FIRST_LEVEL = 1, LAST_SELECTABLE_LEVEL = 199, LAST_EDITOR_LEVEL = 254 };

// The start level from the command line: exactly one argument, a whole
// number in 1..199; anything else starts at level 1.
int start_level_from_args(int argc, char **argv)
{
    if (argc != 2)
        return FIRST_LEVEL;
    char *end;
    errno = 0;
    long n = strtol(argv[1], &end, 10);
    if (errno || end == argv[1] || *end != '\0' || n < FIRST_LEVEL || n > LAST_SELECTABLE_LEVEL)
        return FIRST_LEVEL;
    return (int)n;
}

// Only a normal exit with a level number plays a level.
int editor_level_to_play(int status_kind, int code)
{
    if (status_kind != RUN_EXITED || code < FIRST_LEVEL || code > LAST_EDITOR_LEVEL)
        return 0;
    return code;
}

// ---------------------------------------------------------------------------
// Level select
// ---------------------------------------------------------------------------

static int select_keys_down()
{
    return key[KEY_ESC] || key[KEY_ENTER] || (mouse_b & 3) || joystick_button(0);
}

static void draw_selected_level()
{
    char text[32];
    snprintf(text, sizeof text, " (%d) ", start_level);
    int x = menu_x + 4 * (int)strlen(menu_text[MENU_MAIN][2]) - 8 * ((int)strlen(text) - 1);
    draw_text(screen, text, x, menu_y + 16, 10);
}

static int clamp_level(int n)
{
    if (n < FIRST_LEVEL)
        return FIRST_LEVEL;
    if (n > LAST_SELECTABLE_LEVEL)
        return LAST_SELECTABLE_LEVEL;
    return n;
}

// The pointer changes the level at most once in this time: a nudge is one
// level and a steady move about ten a second, however often the mouse
// reports and however fast a preview is drawn.
enum { POINTER_STEP_MS = 100 };

// The pointer moved dy pixels (down lowers the level) at tick now; moves
// before *next_step are let go.
int level_after_pointer_move(int level, int dy, int now, int *next_step)
{
    if (dy == 0 || now - *next_step < 0)
        return level;
    *next_step = now + POINTER_STEP_MS;
    return clamp_level(dy > 0 ? level - 1 : level + 1);
}

// The keyboard repeats a key only after it was held this long; a shorter
// hold leaves nothing but new taps in the key buffer.
enum { SHORTEST_REPEAT_DELAY_MS = 200 };

// Waits while UP or DOWN (or the joystick direction) is held; the repeats a
// long hold put into the key buffer are dropped.
static void wait_select_key_released(int allegro_key, int pc, int direction)
{
    int start = tick_counter();
    while (key[allegro_key] || scancode_down(pc) || joystick_pushed(direction))
        poll_pause();
    if (tick_counter() - start >= SHORTEST_REPEAT_DELAY_MS)
        clear_keybuf();
}

// Taps that came and went while a preview was drawn count from the key
// buffer, each one level; a held key counts once.
static void run_level_select()
{
    game_state = state_load_level;
    while (key[KEY_ENTER] || (mouse_b & 1) || joystick_button(0))
        poll_pause();
    clear_keybuf();
    int previewed = start_level;
    int next_pointer_step = tick_counter();
    for (;;) {
        game_in_progress = 0;
        draw_selected_level();
        menu_taps tap = read_menu_taps();
        if (tap.up || tap.up_held || joystick_pushed(0)) {
            start_level = clamp_level(start_level + (tap.up > 1 ? tap.up : 1));
            wait_select_key_released(KEY_UP, up_key, 0);
        }
        if (tap.down || tap.down_held || joystick_pushed(1)) {
            start_level = clamp_level(start_level - (tap.down > 1 ? tap.down : 1));
            wait_select_key_released(KEY_DOWN, down_key, 1);
        }
        position_mouse(160, 100);
        int y0 = mouse_y;
        if (start_level != previewed) {
            show_start_level(start_level);
            previewed = start_level;
            y0 = mouse_y;       // the pointer's drift while drawing is no choice
        } else {
            pause_ms(10);
        }
        start_level = level_after_pointer_move(start_level, mouse_y - y0, tick_counter(),
                                               &next_pointer_step);
        if (select_keys_down() || tap.enter || tap.esc)
            break;
    }
    while (select_keys_down())
        poll_pause();
    main_menu_selection = 3;
    set_start_level(start_level);
}

// ---------------------------------------------------------------------------
// Options menu
// ---------------------------------------------------------------------------

static void show_mode_error(const char *why)
{
    gui_fg_color = 255;
    gui_mg_color = 8;
    gui_bg_color = 0;
    run_alert("Error setting mode:", why, NULL, "Sorry", NULL, 13, 0);
}

static void restore_mode_after_failure(const char *why)
{
    char error[ALLEGRO_ERROR_SIZE];
    snprintf(error, sizeof error, "%s", why);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, sx, sy, 0, 0) != 0) {
        shut_library_down();
        fprintf(stderr, "vxgame: can't set a graphics mode: %s\n", error);
        exit(1);
    }
    rebuild_bitmaps();
    show_mode_error(error);
}

static void change_screen_mode()
{
    int card = GFX_AUTODETECT_WINDOWED, w = sx, h = sy, depth = 8;
    // The library's default bar colour 255 is a dark grey in our palette,
    // too dark under the chosen line's black text: the saved-game colours.
    gui_fg_color = 10;
    gui_mg_color = 8;
    gui_bg_color = 0;
    show_mouse(screen);
    int chosen = run_mode_selector(&card, &w, &h, &depth);
    show_mouse(NULL);
    if (!chosen)
        return;
    // A full-screen driver lists the monitor's own modes, which may be larger
    // than the level; such a size is refused as the library refuses a mode,
    // and the mode in use stays.
    if (!usable_screen_size(w, h)) {
        show_mode_error("The game can't use that size");
        return;
    }
    // The game stays in 8-bit colour whatever depth was chosen.
    set_color_depth(8);
    if (set_gfx_mode(card, w, h, 0, 0) != 0) {
        restore_mode_after_failure(allegro_error);
        return;
    }
    sx = w;
    sy = h;
    set_config_int("GAME", "sx", sx);
    set_config_int("GAME", "sy", sy);
    set_menu_line(MENU_OPTIONS, 8, "Screen Mode:%dx%d", sx, sy);
    rebuild_bitmaps();
}

static void report_editor_trouble(int kind)
{
    if (kind == RUN_EXITED)
        return;
    const char *text = kind == RUN_NOT_STARTED ? "Can't start the level editor"
                                               : "The level editor stopped unexpectedly";
    clear_bitmap(screen);
    show_message_centre(screen_width() / 2, screen_height() / 2, 12, "%s", text);
    pause_ms(2000);
    clear_bitmap(screen);
}

static void run_level_editor()
{
    int level = start_level;
    shutdown_game();
    int code = 0;
    int kind = run_program_beside_self("vxedit", level, &code);
    if (init_game() < 0)
        exit(1);
    report_editor_trouble(kind);
    int play = editor_level_to_play(kind, code);
    if (!play) {
        set_start_level(level);
        show_start_level(level);
        game_in_progress = 0;
        main_menu_selection = 3;
        return;
    }
    set_start_level(play);
    start_new_game(play);
    main_menu_selection = 4;
}

static void act_on_option(int line)
{
    switch (line) {
    case 3: run_keyboard_setup(); break;
    case 4: run_joystick_setup(); break;
    case 5:
        difficulty = difficulty >= 3 ? 1 : difficulty + 1;
        set_difficulty();
        break;
    case 6:
        game_speed = game_speed >= 5 ? 1 : game_speed + 1;
        set_speed();
        break;
    case 7: toggle_sound(); break;
    case 8: change_screen_mode(); break;
    case 9: run_level_editor(); break;
    }
}

static void run_options_menu()
{
    int line = 2;
    do {
        clear_bitmap(screen);
        draw_title_screen();
        line = run_menu(MENU_OPTIONS, line, 50);
        act_on_option(line);
    } while (line != 2);
    save_controls();
    pause_ms(100);
    clear_bitmap(screen);
}

// ---------------------------------------------------------------------------
// Main menu
// ---------------------------------------------------------------------------

static void play_from_menu()
{
    game_state = state_playing;
    leave_to_menu = 0;
    run_game_loop();
}

static void act_on_main_menu(int line)
{
    switch (line) {
    case 2: run_level_select(); break;
    case 3: start_new_game(start_level); break;
    case 4:
        if (game_in_progress)
            play_from_menu();
        break;
    case 5:
        if (load_game())
            play_from_menu();
        clear_bitmap(screen);
        break;
    case 6:
        if (game_in_progress)
            save_game();
        clear_bitmap(screen);
        break;
    case 7: run_options_menu(); break;
    case 8: run_help_viewer(NULL); break;
    case 9:
        clear_keybuf();
        run_demo_mode();
        break;
    }
}

void run_main_menu()
{
    while (main_menu_selection != 1) {
        draw_title_screen();
        draw_level_preview();
        main_menu_selection = run_menu(MENU_MAIN, main_menu_selection, menu_y);
        act_on_main_menu(main_menu_selection);
    }
}

void show_closing_screen()
{
    show_mouse(NULL);
    int w = screen_width(), h = screen_height();
    for (int i = 0; i < 16; i++)
        rect(screen, i, i, w - 1 - i, h - 1 - i, i * 16 + 8);
    int old = text_mode(-1);
    draw_text_centre(screen, "Thank you for playing Vorbix!", w / 2, h - 9, 15);
    text_mode(old);
    pause_ms(1500);
    shutdown_game();
}
