// fuzz_game.cpp: the game's start-up headless and scripted frames of play for the fuzz targets.
#include "fuzz/fuzz_game.h"

#include <cstring>

void fuzz_game_start()
{
    if (!fuzz_start())
        return;
    init_menu_texts();
    if (!create_game_bitmaps() || !load_sprit_file())
        abort();
    set_screen_layout();
    difficulty = 2;
    set_difficulty();
    game_speed = 5;
    set_speed();
    frame_period = 0;
    joy_key = 0;
}

void fuzz_new_game(int level)
{
    set_up_new_game(level);
    game_in_progress = 1;
    demo_playing = 0;
    map_on = 0;
    held_item = standing_on = 0;
    fire_held = 0;
    spring_jump = 0;
    jump_decrement = 0.05f;
    jump_speed = 5.0f;
}

// Controls that change every few frames, so the player runs both ways,
// jumps, aims and fires, picks things up and throws them.
static const int control_script[] = {
    DEMO_RIGHT, DEMO_RIGHT | DEMO_JUMP, DEMO_RIGHT | DEMO_FIRE, DEMO_FIRE,
    DEMO_LEFT | DEMO_UP | DEMO_FIRE, DEMO_LEFT, DEMO_LEFT | DEMO_JUMP | DEMO_MAP,
    DEMO_DOWN | DEMO_FIRE, DEMO_UP, 0
};

void fuzz_play_frames(int n)
{
    int steps = (int)(sizeof control_script / sizeof control_script[0]);
    memset(autoplay_entries, 0, sizeof autoplay_entries);
    for (int i = 0; i < n && i < AUTOPLAY_ENTRIES; i++) {
        autoplay_entries[i][0] = 0;
        autoplay_entries[i][1] = control_script[(i / 4) % steps];
    }
    autoplay_index = 0;
    autoplay_last = n < AUTOPLAY_ENTRIES ? n - 1 : AUTOPLAY_ENTRIES - 1;
    demo_playing = 1;
    fuzz_run_frames(n);
    demo_playing = 0;
}

void fuzz_run_frames(int n)
{
    clear_keybuf();
    for (int i = 0; i < n && !leave_to_menu; i++) {
        if (game_state != state_playing && !start_level_from_state())
            break;
        run_frame();
    }
}

void fuzz_preview_and_play(int level, int frames)
{
    fuzz_use_screen(640, 480);
    game_in_progress = 0;
    if (show_start_level(level)) {
        fuzz_new_game(level);
        fuzz_play_frames(frames);
    }
}
