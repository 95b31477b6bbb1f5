// bench_game.cpp: the game's ratios: reading levels, the level picture, a level start, frames of play and the pacing.
#include "bench/ratio.h"
#include "game/game.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static char bench_file[LEVEL_NAME_SIZE];    // the level file the steps read
static std::vector<char> file_bytes;
static volatile int sink;
static BITMAP *picture_from, *picture_to, *frame_from, *frame_to;

static long file_size(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 ? (long)st.st_size : -1;
}

static void use_level_file(const char *name)
{
    snprintf(bench_file, sizeof bench_file, "%s", name);
    file_bytes.assign((size_t)file_size(name) + 1, 0);
}

// The floors.
static void read_file_bytes()
{
    FILE *f = fopen(bench_file, "rb");
    if (!f)
        return;
    sink = (int)fread(file_bytes.data(), 1, file_bytes.size(), f);
    fclose(f);
}

static void copy_picture()
{
    blit(picture_from, picture_to, 0, 0, 0, 0, LEVEL_PIXELS, LEVEL_PIXELS);
}

static void copy_frame()
{
    blit(frame_from, frame_to, 0, 0, 0, 0, frame_from->w, frame_from->h);
}

static void read_file_and_copy_picture()
{
    read_file_bytes();
    copy_picture();
}

// The subjects.
static void load_bench_level()
{
    snprintf(level_filename, sizeof level_filename, "%s", bench_file);
    sink = load_level(1999, 0);
}

static void rebuild_level_pictures()
{
    redraw_level_pictures();
}

static void start_bench_level()
{
    load_bench_level();
    reset_animation_timers(0);
    reset_level();
}

static void play_one_frame()
{
    level_time = 100000;
    health = 100.0f;
    lives = 5;
    run_frame();
    game_state = state_playing;
}

// The shipped level with the most items, enemies and lifts that has enemies,
// and the shipped level file with the most bytes.
static void find_shipped_levels(char *busiest, char *biggest, int size)
{
    int best_count = -1;
    long best_size = -1;
    for (int n = 1; n <= 999; n++) {
        if (!load_level(n, 0))
            break;
        int count = level_header[HDR_ITEM_COUNT] + level_header[HDR_ENEMY_COUNT] +
                    level_header[HDR_LIFT_COUNT];
        if (level_header[HDR_ENEMY_COUNT] > 0 && count > best_count) {
            best_count = count;
            snprintf(busiest, size, "%s", level_filename);
        }
        if (file_size(level_filename) > best_size) {
            best_size = file_size(level_filename);
            snprintf(biggest, size, "%s", level_filename);
        }
    }
}

static void set_screen_size(int w, int h)
{
    if (screen)
        destroy_bitmap(screen);
    screen = create_bitmap_ex(8, w, h);
    destroy_game_bitmaps();
    create_game_bitmaps();
    load_sprit_file();
    set_screen_layout();
    if (frame_from)
        destroy_bitmap(frame_from);
    if (frame_to)
        destroy_bitmap(frame_to);
    frame_from = create_bitmap_ex(8, w, h);
    frame_to = create_bitmap_ex(8, w, h);
    clear_to_color(frame_from, 7);
}

// Play set up as a level start does it, the player at the start item.
static void start_play(const char *level, int w, int h, int map)
{
    set_screen_size(w, h);
    use_level_file(level);
    start_bench_level();
    lives = 5;
    ammo = 200;
    game_state = state_restart_level;
    start_level_from_state();
    text_mode(-1);                      // as the game loop has it
    map_on = map;
    for (int f = 0; f < 50; f++)        // past the first frames' one-off work
        play_one_frame();
}

static void time_frames(const char *what, const char *level, int w, int h, int map, double at_most)
{
    if (!bench_wanted(what))
        return;
    start_play(level, w, h, map);
    char floor[64];
    snprintf(floor, sizeof floor, "copying a %d x %d frame", w, h);
    measure(what, floor, play_one_frame, copy_frame, at_most);
}

// Only the two copies every frame makes: the level picture into the frame,
// the frame onto the screen. What is left of a frame's ratio is the rest.
static void copy_as_a_frame_does()
{
    set_window();
    show_frame();
}

static void time_frame_copies(const char *what, const char *level, int w, int h)
{
    if (!bench_wanted(what))
        return;
    start_play(level, w, h, 0);
    char floor[64];
    snprintf(floor, sizeof floor, "copying a %d x %d frame", w, h);
    measure(what, floor, copy_as_a_frame_does, copy_frame, 0);
}

// The achieved frame period at the default speed, over 100 frames.
static void time_pacing()
{
    frame_period = 30;
    int frames = 100, last = tick_counter();
    wait_for_frame(&last);
    int first = last;
    for (int f = 0; f < frames; f++)
        wait_for_frame(&last);
    double achieved = (double)(last - first) / frames;
    printf("%-50s %9.2f ms | %-28s %8d ms | %7.3f x  (within 1 %%: %s)\n",
           "achieved frame period at the default speed", achieved, "frame_period", frame_period,
           achieved / frame_period, achieved <= frame_period * 1.01 ? "kept" : "NOT kept");
}

int main(int argc, char **argv)
{
    read_bench_options(argc, argv);
    if (!platform_init_headless() || chdir(VX_DATA_DIR) != 0)
        return 1;
    messages_silenced = 1;
    set_config_data("", 0);
    init_menu_texts();
    set_screen_size(640, 480);
    picture_from = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    picture_to = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    clear_to_color(picture_from, 7);

    char busiest[LEVEL_NAME_SIZE], biggest[LEVEL_NAME_SIZE], what[LEVEL_NAME_SIZE + 64];
    find_shipped_levels(busiest, biggest, sizeof busiest);
    const char *full = VX_BENCH_LEVEL;

    snprintf(what, sizeof what, "load_level, biggest shipped level (%s)", biggest + 7);
    use_level_file(biggest);
    measure(what, "reading its bytes", load_bench_level, read_file_bytes, 10);
    use_level_file(full);
    measure("load_level, level with full tables", "reading its bytes", load_bench_level,
            read_file_bytes, 0);        // the aim is the shipped level's; this one shows the tables' cost

    load_bench_level();
    measure("level picture rebuild, level with full tables", "copying the picture",
            rebuild_level_pictures, copy_picture, 3);
    measure("level start (load, reset, picture), full tables", "reading it, copying picture",
            start_bench_level, read_file_and_copy_picture, 0);

    time_frames("frame 640x480, full tables, map on", full, 640, 480, 1, 20);
    time_frames("frame 640x480, full tables, map off", full, 640, 480, 0, 0);
    time_frames("frame 1024x768, full tables, map on", full, 1024, 768, 1, 12);
    time_frame_copies("its two copies alone, 640x480", full, 640, 480);
    time_frame_copies("its two copies alone, 1024x768", full, 1024, 768);
    snprintf(what, sizeof what, "frame 1024x768, busiest shipped (%s), map off", busiest + 7);
    time_frames(what, busiest, 1024, 768, 0, 6);
    snprintf(what, sizeof what, "frame 640x480, busiest shipped (%s), map on", busiest + 7);
    time_frames(what, busiest, 640, 480, 1, 0);
    if (bench_wanted("achieved frame period at the default speed"))
        time_pacing();
    return 0;
}
