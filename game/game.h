// game.h: the game's globals and functions, shared by the files of vxgame.
#ifndef VX_GAME_H
#define VX_GAME_H

#include "vx.h"

// ---------------------------------------------------------------------------
// Start-up and shutdown (startup.cpp)
// ---------------------------------------------------------------------------
extern int sx, sy;                      // configured screen size (GAME sx, sy)
extern int status_x;                    // left edge of the status line
extern BITMAP *level_bitmap;            // 2000 x 2000: blocks and lift paths
extern BITMAP *frame_buffer;            // screen-sized: each frame is built here
extern BITMAP *level_map;               // 100 x 100: a pixel per cell
extern BITMAP *map_overlay;             // 100 x 100: level_map with moving things
extern BITMAP *enemy_scratch;           // 20 x 20: an enemy's flipped shape

// The play window and the zoom transitions cut a screen-sized rectangle out
// of the level picture, which keeps its last column and row out of view: no
// side may reach the picture's.
enum { SMALLEST_SCREEN_W = 320, SMALLEST_SCREEN_H = 200, LARGEST_SCREEN_SIDE = LEVEL_PIXELS - 1 };
int usable_screen_size(int w, int h);   // a size the game can play in, worth asking the library for
void keep_screen_size_usable();         // sx, sy := 640 x 480 when the game can't use them
int init_game();
void reset_level();
void rebuild_bitmaps();
void shutdown_game();
int create_game_bitmaps();              // the bitmaps of the table above, at the screen's size
void destroy_game_bitmaps();

// ---------------------------------------------------------------------------
// Menu engine and menu texts (menu.cpp)
// ---------------------------------------------------------------------------
enum { MENU_COUNT = 20, MENU_LINES = 25, MENU_LINE_SIZE = 80 };
enum { MENU_KEYBOARD = 5, MENU_MAIN = 7, MENU_OPTIONS = 8 };

extern char menu_text[MENU_COUNT][MENU_LINES][MENU_LINE_SIZE];
extern char enemy_type_names[13][32][40];

void init_menu_texts();
int run_menu(int menu, int selected, int y);
int menu_last_line(int menu);           // the line before "end"
int menu_line_after_move(int menu, int selected, int direction);
enum { MENU_REPEAT_DELAY_MS = 300, MENU_REPEAT_MS = 100, MENU_PASS_MS = 20 };
int menu_key_move(int pressed, int held, int *repeat_wait);  // -1, 0, +1 lines for this pass
int menu_line_color(int menu, int line, int selected);
int menu_cancel_line(int menu);         // what ESC or the right button choose
void wait_until_released(int allegro_key);
// The menu keys pressed since the last look (from the key buffer, so a quick
// tap is not lost) and the up and down keys held now; empties the buffer.
struct menu_taps {
    int up, down, enter, esc;   // presses since the last pass
    int up_held, down_held;     // still held down now
};
menu_taps read_menu_taps();
int joystick_pushed(int down);          // the first joystick pushed down (1) or up (0)
int joystick_button(int b);             // button b (0..3) of the first joystick
void set_menu_line(int menu, int line, const char *fmt, ...) __attribute__((format(printf, 3, 4)));

// ---------------------------------------------------------------------------
// Option settings and screen layout (options.cpp)
// ---------------------------------------------------------------------------
extern int start_level;
extern int difficulty;                  // 1 easy, 2 normal, 3 hard
extern int game_speed;                  // 1 slow .. 5 fastest
extern int frame_period;                // milliseconds per frame
extern int player_bullet_tolerance;
extern int enemy_bullet_tolerance;
extern int menu_x, menu_y;
extern int preview_scale, preview_x, preview_y, preview_text_x, preview_text_y;
extern int map_size, map_x, map_y;
extern float zoom_steps;

void set_start_level(int n);
void set_difficulty();
void set_speed();
void set_screen_layout();

// ---------------------------------------------------------------------------
// Main menu, level select, options menu and editor hand-over (mainmenu.cpp)
// ---------------------------------------------------------------------------
extern int main_menu_selection;

int start_level_from_args(int argc, char **argv);
int editor_level_to_play(int status_kind, int code);
int level_after_pointer_move(int level, int dy, int now, int *next_step);  // the level select's mouse
void run_main_menu();
void show_closing_screen();

// ---------------------------------------------------------------------------
// Game loop state (loop.cpp)
// ---------------------------------------------------------------------------
enum { state_playing = 0, state_load_level = 1, state_restart_level = 2 };

extern int game_state;
extern int leave_to_menu;
extern int game_in_progress;
extern int level_done;
extern int current_level;
extern int level_time;                  // frames left
extern int lives;
extern int ammo;
extern float health;
extern int demo_playing;

void run_game_loop();
int start_level_from_state();           // a level start by game_state; 0: the file failed
void run_frame();                       // one frame of play in its fixed order, without the wait
void wait_for_frame(int *last_tick);    // the pacing: sleeps to frame_period after the last frame's start
void check_death_and_level_end();
void save_game();                       // savegame.cpp
int load_game();
// --- saved games: further declarations below this line ---
int write_saved_game(const char *path);     // 1 when the file is in place
int read_saved_game(const char *path);      // 1 when read; otherwise the game is unchanged
void settle_play_values();              // play_values.cpp: the level and play state in bounds
void run_demo_mode();                   // demo.cpp
void replay_controls();
// --- demo: further declarations below this line ---
enum { AUTOPLAY_ENTRIES = 5000, DEMO_FILE_SLOTS = 50, DEMO_NAME_SIZE = 80 };
enum { DEMO_LEFT = 1, DEMO_RIGHT = 2, DEMO_UP = 4, DEMO_DOWN = 8, DEMO_JUMP = 16,
       DEMO_FIRE = 32, DEMO_MAP = 64, DEMO_END = 128 };
extern int autoplay_entries[AUTOPLAY_ENTRIES][2];   // frame, control bits
extern int autoplay_index;              // after a load the last entry; in play the next one
extern int autoplay_last;               // the last entry of the demo loaded
extern char demo_file_names[DEMO_FILE_SLOTS][DEMO_NAME_SIZE];  // from slot 1
extern int demo_file_count;             // names + 1
extern int last_demo;
int add_demo_file(const char *filename, int attrib, void *param);
int choose_demo();                      // a slot of demo_file_names, not last_demo; 0 none
int load_autoplay(int n);               // 1 when the demo was read whole
int write_autoplay(const char *path);   // 1 when written
void save_autoplay();
void set_up_new_game(int level);        // level, lives, health and shots of a new game, to load
void start_new_game(int level);

// ---------------------------------------------------------------------------
// Configuration and control keys (controls.cpp)
// ---------------------------------------------------------------------------
extern int up_key, down_key, right_key, left_key, jump_key, fire_key, map_key, menu_key;
extern int joy_key;                     // 0 keyboard, 1 standard joystick, 4 four buttons, -1 unset
extern int joy_jump, joy_fire, joy_map, joy_menu;
extern char key_names[128][80];
extern int control_left, control_right, control_up, control_down, control_jump, control_fire;

void load_controls();
void save_controls();
void init_key_names();
int get_new_key();
int first_joystick_button();            // the first of buttons 1..4 down, 0 for none
int wait_for_joystick_button();
int capture_joystick_button(const char *prompt);    // the first button pressed, once it is let go
int select_joystick_type();
void run_keyboard_setup();
void run_joystick_setup();
int start_joystick();                   // at start-up: 1 found, 0 none (joy_key becomes 0)
void set_keyboard_menu_lines();         // menu 5's lines 2..9 from the bindings
int *keyboard_line_binding(int line);   // the binding a line of menu 5 sets, NULL for none
int new_key_down();                     // one scan for get_new_key: a scan code or 0
int start_joystick_choice(int choice);  // the joystick type chosen: 0, 1 or 4
extern int map_key_held;                // the map toggles once per press
extern int joy_buttons[5];              // this frame's buttons 1..4 (0 is never pressed)
void read_controls();                   // the devices into the control flags, once a frame

// ---------------------------------------------------------------------------
// Title, banners and message pop-up (title.cpp)
// ---------------------------------------------------------------------------
extern int pop_up_item;                 // message item index + 1, 0 none
extern int pop_up_timer;

void wait_for_any_key();
extern const char *const any_key_prompt;    // "...press any key to continue..."
enum { PROMPT_COLOUR = 5 };                 // the prompt's colour, under a banner or a message
void draw_title_screen();
void draw_scaled_text(BITMAP *bmp, const char *text, int x, int y, float xs, float ys, int col);
void draw_scaled_text_centre(BITMAP *bmp, const char *text, int x, int y, float xs, float ys, int col);

// A stretched text line kept as a picture, drawn again as it is until its
// text, size or colours change (the message lines of every frame).
struct text_picture {
    BITMAP *pic;                        // NULL until first drawn
    char text[80];
    int w, h, col, background;
};
void draw_text_picture_centre(BITMAP *bmp, text_picture *tp, const char *text, int x, int y,
                              float xs, float ys, int col);
void free_text_picture(text_picture *tp);
// A text kept as a picture and drawn masked shows what its glyphs show only
// while text is transparent and its colour is not the mask colour.
int text_picture_serves(int col);
void show_banner(const char *top, const char *bottom, int col);
void draw_banner(const char *top, const char *bottom, int col);     // without the wait
void banner_rect(const char *top, const char *bottom, int w, int h, int rect[4]);   // x, y, w, h
void banner_prompt_rect(const char *top, const char *bottom, int w, int h, int rect[4]);
void draw_pop_up_message();

// ---------------------------------------------------------------------------
// Level background and previews (background.cpp)
// ---------------------------------------------------------------------------
void draw_level_blocks();
void color_level_map();                 // each cell's pixel in its map colour
void redraw_level_bitmap();
void redraw_level_pictures();           // the picture and the map, from the grid
void draw_whole_level();
void draw_level_preview();
int show_start_level(int n);

// ---------------------------------------------------------------------------
// Game events, messages and sound (events.cpp, sound.cpp)
// ---------------------------------------------------------------------------
enum { NUM_SAMPLES = 9, HISTORY_LINES = 40 };

extern SAMPLE *samples[NUM_SAMPLES];
extern int sample_last_played[8];
extern int sound_on;
extern char message_history[HISTORY_LINES][80];
extern int message_timer;
extern int event_item;
extern int loop_sound_wanted;

void raise_event(int n);
void remove_repeated_message();
void push_message();
void init_sound();
void toggle_sound();
void free_samples();
void play_event_sample(int s, int volume, int freq);    // skips a sample that did not load

// The sound event n asks for at frame `frame`, given the frames at which the
// locked-out samples last started; sample -1: none, or still locked out.
struct event_sound { int sample, volume, freq, lock_out, stop_first; };
event_sound event_sound_now(int n, int frame, const int last_played[8]);

// ---------------------------------------------------------------------------
// The player (player.cpp)
// ---------------------------------------------------------------------------
extern float player_x, player_y;
extern int player_x_int, player_y_int;
extern float right_speed, left_speed, player_xinc;
extern float jump_phase, fall_phase;
extern float jump_decrement, jump_speed;
extern int spring_jump;
extern int facing;                      // 0 left, 1 right
extern int standing_on;                 // lift index + 32, 0 none
extern int held_item;                   // item index + 1, 0 none
extern int fire_held;
extern float run_start_speed, run_top_speed, run_accel, run_decel;
extern float fall_decrement;

void move_player();
void draw_player();
// --- player: further declarations below this line ---

// ---------------------------------------------------------------------------
// Play window and map (view.cpp), status line (status.cpp)
// ---------------------------------------------------------------------------
extern int window_x, window_y;
extern int map_on;
extern int status_line_on;

extern int status_y, status_color;     // status.cpp: its top and its text colour

void compute_window_position();         // window_x, window_y around the player
void set_window();                      // the window follows the player; its part of the level into the frame
void copy_window_to_frame();            // the window where it is
void show_frame();                      // the frame buffer onto the screen
void zoom_in();
void zoom_out();
void toggle_map();
void draw_status_line();                // kept as a picture while its values stay
void draw_map();
void put_map_dot(int c, int r, int col);    // a cell's dot on the map overlay, off it nothing
// --- view: further declarations below this line ---

// ---------------------------------------------------------------------------
// Items, bombs, shots, enemies and lifts in play
// ---------------------------------------------------------------------------
enum { ITEMF_WORDS = 4, MAX_BOMBS = 20, BOMB_WORDS = 5, MAX_BULLETS = 50, PLAYER_BULLET_WORDS = 6 };
// A bomb's timer, step and size: a fuse length times a sequence's frames at most.
enum { BOMB_WORD_LIMIT = STORED_WORD_LIMIT * MAX_FRAMES };

extern float itemf[MAX_ITEMS][ITEMF_WORDS];     // items.cpp: x, y, xinc, yinc
extern int bombs[MAX_BOMBS][BOMB_WORDS];        // bombs.cpp
extern int player_bullets[MAX_BULLETS][PLAYER_BULLET_WORDS];    // shots.cpp
extern int enemy_bullet_active[MAX_BULLETS], enemy_bullet_shape[MAX_BULLETS];
extern float enemy_bullet_x[MAX_BULLETS], enemy_bullet_y[MAX_BULLETS];
extern float enemy_bullet_xinc[MAX_BULLETS], enemy_bullet_yinc[MAX_BULLETS];
extern int enemies_alive;               // enemies.cpp
extern int enemy_hit_type;

// Shots (shots.cpp)
void clear_shots();
void move_enemy_bullets();
void move_player_bullets();
void fire_aimed_bullet(int e, int x, int y, int bullet_kind);  // kinds 20, 54, 55, 62
void fire_horizontal_bullet(int e, int x, int y);
// --- shots: further declarations below this line ---
extern int player_bullet_speed;         // 12 pixels a frame
extern int player_bullet_delay;         // frames between two shots
extern int player_bullet_wait;          // frames left before the next shot
extern int fire_request;                // a shot asked for this frame
extern int shot_map_color;              // 14
int enemy_bullet_damage(int shape);     // health an enemy shot takes, before the difficulty

// The enemy record's common behaviour (enemies.cpp)
extern int ex, ey;                      // the current enemy's position, truncated
int get_angle_to_player(int e, int x, int y);
void aim_enemy_at_player(int e, int x, int y);
void move_enemies();
void collide_and_draw_enemies();
// The shape with its flip (draw modes 0..3), in enemy_scratch; nothing for another mode.
void compose_enemy_picture(BITMAP *shape, int draw_mode);
void enemy_contact_step(int e);         // the cooldown and damage of touching the player
void enemy_death_step(int e);           // hit: the death sequence, then the dying state
void move_dying_enemy(int e);
// --- enemies: further declarations below this line ---

// The eight kinds' turns (walkers.cpp, bouncers.cpp, vovevide.cpp, dizevar.cpp, cloner.cpp, flapper.cpp)
void move_walker(int e);                // ZodoRazur and Block Walker
void move_bouncer(int e);
void move_cannon(int e);
void move_vovevide(int e);
void move_dizevar(int e);
void move_cloner(int e);
void move_flapper(int e);
// --- kinds: further declarations below this line ---
int player_in_trigger_box(int e);       // vovevide.cpp: trigger_x1..y2, blocks, open edges
void show_sequence_frame(int e, int seq, int frame);    // shape := that frame, through the checked lookup

// Rockets and bombs (bombs.cpp)
void move_rockets();
void update_bombs();
// --- bombs: further declarations below this line ---

// Collision probes (probes.cpp): 0 nothing, 1 a block, 32 + n lift n (the up probe: 2 any lift)
int is_right_solid(int x, int y);
int is_left_solid(int x, int y);
int is_down_solid(int x, int y, int with_lifts);
int is_up_solid(int x, int y, int with_lifts, int all_solid);

// Lifts in play (lifts.cpp)
void move_lifts();
void draw_lifts();
void draw_lift_paths();
// --- lifts: further declarations below this line ---

// Items in play and their touches (items.cpp, touches.cpp)
extern int empty_cell_map_color;        // 241: a cell emptied in play
extern int ammo_max;
void draw_items();
void move_items();
void update_carried_item();
void apply_item_touches();
// --- items: further declarations below this line ---
void free_item(int i);                  // type 0; lets go of it when it is carried
void paint_cell(int column, int row, int v, int map_color);  // a cell changed in play, with its pictures

#endif
