// fuzz_config.cpp: configuration values read as the game reads them at start-up, then frames of play on that screen with those controls.
#include "fuzz/fuzz_game.h"

enum { PLAY_FRAMES = 20 };

// The screen start-up would set for sx and sy, with the game's bitmaps and
// layout at its size.
static void use_configured_screen()
{
    keep_screen_size_usable();
    fuzz_use_screen(sx, sy);
    if (!frame_buffer || frame_buffer->w != sx || frame_buffer->h != sy)
        rebuild_bitmaps();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    set_config_data((const char *)data, (int)size);
    sx = get_config_int("GAME", "sx", 640);
    sy = get_config_int("GAME", "sy", 480);
    use_configured_screen();
    set_menu_line(MENU_OPTIONS, 8, "Screen Mode:%dx%d", sx, sy);
    sound_on = get_config_int("GAMECONTROLS", "sound_on", 0);
    difficulty = get_config_int("GAMECONTROLS", "dif", 2);
    set_difficulty();
    game_speed = get_config_int("GAMECONTROLS", "speed", 2);
    set_speed();
    load_controls();
    init_key_names();
    set_keyboard_menu_lines();
    // The keys as configured, none of them down: read_controls reads them.
    fuzz_new_game(1);
    fuzz_run_frames(PLAY_FRAMES);
    clear_level();
    return 0;
}
