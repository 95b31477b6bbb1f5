// options.cpp: the start level, difficulty and speed settings, and the layout that follows the screen size.
#include "game/game.h"

// Holds the start level, difficulty and speed settings and derives the screen layout from the
// screen size. set_difficulty and set_speed turn a 1-based setting into a menu line and tuning
// values and save the setting to the config. set_screen_layout sets defaults, applies the size
// table and then the 320-wide cases, and finally pulls the map back on screen.
int start_level = 1;
int difficulty = 2;
int game_speed;
int frame_period = 20;
int player_bullet_tolerance = 8;
int enemy_bullet_tolerance = 2;
int menu_x, menu_y;
int preview_scale, preview_x, preview_y, preview_text_x, preview_text_y;
int map_size, map_x, map_y = 20;
float zoom_steps;

void set_start_level(int n)
{
    start_level = n;
    set_menu_line(MENU_MAIN, 2, "Start Level  (%d)", n);
}

void set_difficulty()
{
    static const struct { const char *line; int player_tol, enemy_tol; } levels[3] = {
        { "Difficulty:Easy", 10, 4 },
        { "Difficulty:Normal", 8, 5 },
        { "Difficulty:Hard", 6, 6 },
    };
    // Only 1..3 index the table; another value keeps the old line and tolerances but is still
    // saved to the config.
    if (difficulty >= 1 && difficulty <= 3) {
        set_menu_line(MENU_OPTIONS, 5, "%s", levels[difficulty - 1].line);
        player_bullet_tolerance = levels[difficulty - 1].player_tol;
        enemy_bullet_tolerance = levels[difficulty - 1].enemy_tol;
    }
    set_config_int("GAMECONTROLS", "dif", difficulty);
}

// "Fastest" keeps a period too, the next step down from "Faster": frames
// back to back, a fraction of a millisecond each, would be unplayable and
// hold a core.
void set_speed()
{
    static const struct { const char *line; int period; } speeds[5] = {
        { "Speed:Slow   ", 50 },
        { "Speed:Normal ", 30 },
        { "Speed:Fast   ", 20 },
        { "Speed:Faster ", 10 },
        { "Speed:Fastest", 5 },
    };
    if (game_speed >= 1 && game_speed <= 5) {
        set_menu_line(MENU_OPTIONS, 6, "%s", speeds[game_speed - 1].line);
        frame_period = speeds[game_speed - 1].period;
    }
    set_config_int("GAMECONTROLS", "speed", game_speed);
}

static void layout_by_screen_size(int w, int h)
{
    static const struct { int w, h, map, preview; float zoom; } sizes[] = {
        { 1600, 0, 6, 12, 4.0f },
        { 1280, 0, 4, 8, 8.0f },
        { 1024, 0, 3, 5, 12.0f },
        { 800, 0, 2, 4, 20.0f },
        { 640, 480, 2, 3, 24.0f },
        { 640, 400, 2, 2, 40.0f },
    };
    // Widths from 800 up match any height (an h of 0); 640 needs its exact height. With no match,
    // the defaults set before stay.
    for (const auto &s : sizes)
        if (w == s.w && (s.h == 0 || h == s.h)) {
            map_size = s.map;
            preview_scale = s.preview;
            zoom_steps = s.zoom;
        }
}

static void layout_for_320(int w, int h)
{
    map_size = 1;
    if (map_y <= 19)
        map_y = 20;
    preview_scale = 1;
    if (h == 240) {
        preview_y = 124;
        preview_text_y = 108;
        zoom_steps = 100.0f;
    } else if (h == 200) {
        preview_x = 44;
        preview_y = 84;
        menu_x = w / 2 + 39;
        preview_text_x = preview_x + 50;
        preview_text_y = preview_y - 16;
        zoom_steps = 120.0f;
    }
}

void set_screen_layout()
{
    int w = screen_width(), h = screen_height();
    preview_scale = 1;
    zoom_steps = 20.0f;
    menu_y = 26;
    menu_x = w / 2;
    preview_y = menu_y + 100;
    preview_text_y = preview_y - 16;

    layout_by_screen_size(w, h);
    // This uses the preview_scale the table chose, so it must follow layout_by_screen_size. At
    // 1024 wide the scale is 5, so preview_x = 512 - 250 = 262.
    preview_x = w / 2 - preview_scale * 50;
    preview_text_x = preview_x + preview_scale * 50;
    // This runs last, so at a height of 200 its preview and menu positions replace the ones set
    // above.
    if (w == 320)
        layout_for_320(w, h);

    // This keeps the map, map_size * 100 pixels across, inside the screen. At 640 wide with size
    // 2, map_x is at most 440.
    if (map_x > w - map_size * 100)
        map_x = w - map_size * 100;
    if (map_y > h - map_size * 100)
        map_y = h - map_size * 100;
}
