// loop.cpp: the game loop: level starts, the frame in its fixed order, the pacing, death and level end.
#include "game/game.h"

int game_state = state_load_level;
int leave_to_menu;
int game_in_progress;
int level_done;
int current_level;
int level_time;
int lives;
int ammo;
float health;
int demo_playing;

static int loop_sample_playing;         // sample 3 is looping

enum { LOOP_SAMPLE = 3, TIME_UP = 39 };

void set_up_new_game(int level)
{
    level_done = 0;
    current_level = level;
    ammo = 200;
    lives = 5;
    health = 100.0f;
    game_state = state_load_level;
    leave_to_menu = 0;
}

void start_new_game(int level)
{
    set_up_new_game(level);
    run_game_loop();
}

static int first_start_item()
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == ITEM_START)
            return i;
    return -1;
}

// Loads or restarts the level as game_state asks. Returns 0 when the level
// file could not be read: the loop then ends.
int start_level_from_state()
{
    if (game_state == state_load_level) {
        if (!load_level(current_level, 0)) {
            leave_to_menu = 1;
            game_in_progress = 0;
            return 0;
        }
        reset_animation_timers(0);
        reset_level();
    } else if (game_state == state_restart_level) {
        health = 100.0f;
        ammo = 100;
    }
    int start = first_start_item();
    if (start >= 0) {
        player_x = itemf[start][0];
        player_y = itemf[start][1];
        level_time = clamp_to_int((long long)items[start][8] * 50);
        zoom_in();
    }
    for (int s = 0; s < 8; s++)
        sample_last_played[s] = frame_counter;
    held_item = standing_on = level_done = message_timer = pop_up_timer = 0;
    right_speed = left_speed = jump_phase = fall_phase = 0.0f;
    clear_keybuf();
    game_state = state_playing;
    return 1;
}

// Sleeps to the absolute tick frame_period after the last frame's start, so
// a frame never starts early and the frames keep their rate whatever the
// sleep's own lateness. A frame that is already late starts at once, and
// the next one is counted from now (a period of 0 runs back to back).
void wait_for_frame(int *last_tick)
{
    int due = *last_tick + frame_period;
    if (tick_counter() < due) {
        sleep_until_tick(due);
        *last_tick = due;
    } else {
        *last_tick = tick_counter();
    }
}

// The five lines shown, each kept as a picture until its text changes.
static text_picture message_pictures[5];

static void draw_message_history()
{
    float y = screen_height() - 14.4f;
    for (int i = 0; i < 5; i++) {
        float s = 1.8f - 1.6f * i / 5;
        int col = (int)(i / 5.0f * 12) * 16 + 15;
        draw_text_picture_centre(frame_buffer, &message_pictures[i], message_history[i],
                                 screen_width() / 2, (int)y, s, s, col);
        y -= 8 * s;
    }
}

static void draw_overlays()
{
    message_timer--;
    if (message_timer > 0)
        draw_message_history();
    pop_up_timer--;
    if (pop_up_timer > 0)
        draw_pop_up_message();
    else
        pop_up_item = 0;
    if (status_line_on)
        draw_status_line();
    if (map_on)
        draw_map();
}

static void run_frame_steps()
{
    move_lifts();
    if (demo_playing == 1)
        replay_controls();
    else
        read_controls();
    move_player();
    set_window();
    update_animations();
    draw_items();
    draw_player();
    draw_lifts();
    move_enemy_bullets();
    move_player_bullets();
    move_enemies();
    collide_and_draw_enemies();
    move_rockets();
    update_carried_item();
    apply_item_touches();
    move_items();
    update_bombs();
}

static void stop_loop_sample()
{
    if (sound_on && loop_sample_playing && samples[LOOP_SAMPLE])
        stop_sample(samples[LOOP_SAMPLE]);
    loop_sample_playing = 0;
}

static void update_loop_sample()
{
    if (sound_on) {
        if (!loop_sample_playing && loop_sound_wanted) {
            if (samples[LOOP_SAMPLE])
                play_sample(samples[LOOP_SAMPLE], 200, 127, 1000, 1);
            loop_sample_playing = 1;
        } else if (loop_sample_playing && !loop_sound_wanted) {
            stop_loop_sample();
        }
    }
    loop_sound_wanted = 0;
}

void check_death_and_level_end()
{
    if (health < 0.0f) {
        stop_loop_sample();
        game_state = state_restart_level;
        raise_event(21);
        lives--;
        if (lives < 0) {
            show_banner("Game", "Over!", 14);
            game_in_progress = 0;
            main_menu_selection = 3;
            leave_to_menu = 1;
        } else if (level_time <= TIME_UP) {
            show_banner("Time Up!", "", 10);
        } else {
            show_banner("You", "Died!", 10);
        }
    }
    if (level_done) {
        stop_loop_sample();
        show_banner("Level", "Done!", 9);
        current_level++;
        game_state = state_load_level;
    }
}

void run_frame()
{
    // Back from a spring's jump: the ordinary jump again.
    if (spring_jump && jump_phase == 0.0f) {
        spring_jump = 0;
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
    }
    draw_overlays();
    show_frame();
    run_frame_steps();
    update_loop_sample();
    level_time = clamp_to_int(level_time - 1LL);    // time bonuses may have taken it to the limit
    if (level_time <= TIME_UP)
        health = -1.0f;
    if (health > 100.0f)
        health = 100.0f;
    check_death_and_level_end();
}

// A key, a mouse button or a joystick button is down. The menu key counts
// even when it is a modifier, which any_key_down leaves out.
static int any_control_held()
{
    return any_key_down() || scancode_down(menu_key) || (mouse_b & 3) || first_joystick_button();
}

void run_game_loop()
{
    int last_tick = tick_counter();
    text_mode(-1);
    if (game_state == state_playing)
        zoom_in();
    while (!leave_to_menu) {
        if (game_state != state_playing && !start_level_from_state())
            break;
        wait_for_frame(&last_tick);
        run_frame();
    }
    if (game_in_progress)
        main_menu_selection = 4;
    stop_loop_sample();
    // The menu acts only on what is pressed once it is back: not on the key
    // that left the game or ended the demo, nor on a key still held from play.
    while (any_control_held())
        poll_pause();
    zoom_out();
    text_mode(0);
    clear_keybuf();
}
