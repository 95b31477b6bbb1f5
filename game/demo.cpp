// demo.cpp: recorded games ("autoplay" files in demo/) played back when the main menu is left idle.
#include "game/game.h"

#include <cstdlib>
#include <cstring>

int autoplay_entries[AUTOPLAY_ENTRIES][2];
int autoplay_index;
int autoplay_last = -1;
char demo_file_names[DEMO_FILE_SLOTS][DEMO_NAME_SIZE];
int demo_file_count = 1;
int last_demo;

enum { DEMO_VOLUME = 92, FULL_VOLUME = 255, KEY_GRACE_FRAMES = 20 };

// ---------------------------------------------------------------------------
// The demo files
// ---------------------------------------------------------------------------

// Called for each "demo/*.apl": the name goes into the next free slot. Names
// beyond the last slot, and names too long for a slot, are left out.
int add_demo_file(const char *filename, int attrib, void *param)
{
    (void)attrib;
    (void)param;
    if (demo_file_count < 1 || demo_file_count >= DEMO_FILE_SLOTS)
        return 0;
    size_t len = strlen(filename);
    if (len >= DEMO_NAME_SIZE)
        return 0;
    memcpy(demo_file_names[demo_file_count], filename, len + 1);
    demo_file_count++;
    return 0;
}

static void find_demo_files()
{
    demo_file_count = 1;
    for_each_file_ex("demo/*.apl", 0, 0, add_demo_file, NULL);
}

// The demo to play: the only one, or any but the one played last.
int choose_demo()
{
    int files = demo_file_count - 1;
    if (files < 1)
        return 0;
    if (files == 1)
        return 1;
    int n;
    do
        n = rand() % files + 1;
    while (n == last_demo);
    last_demo = n;
    return n;
}

// One value from one line of the file; a CR before the line break is
// dropped, as is anything past the first few characters. 0 at the end of the file.
static int read_value_line(FILE *f, int *value)
{
    char text[32];
    int len = 0, c = fgetc(f);
    if (c == EOF)
        return 0;
    for (; c != EOF && c != '\n'; c = fgetc(f))
        if (len < (int)sizeof text - 1)
            text[len++] = (char)c;
    if (len > 0 && text[len - 1] == '\r')
        len--;
    text[len] = '\0';
    *value = parse_int(text);
    return 1;
}

// The count, the level and the entries. 0 when the count does not fit the
// table or the file ends before all entries were read.
static int read_autoplay_file(FILE *f, int *level)
{
    int last;
    if (!read_value_line(f, &last) || last < 0 || last >= AUTOPLAY_ENTRIES)
        return 0;
    if (!read_value_line(f, level))
        return 0;
    for (int i = 0; i <= last; i++)
        if (!read_value_line(f, &autoplay_entries[i][0]) ||
            !read_value_line(f, &autoplay_entries[i][1]))
            return 0;
    autoplay_index = autoplay_last = last;
    return 1;
}

static void clear_autoplay()
{
    memset(autoplay_entries, 0, sizeof autoplay_entries);
    autoplay_index = 0;
    autoplay_last = -1;
}

// Demo file n (a slot of demo_file_names), or one the player picks when n is
// 0. Sets current_level to the demo's level. 1 when the whole file was read;
// otherwise nothing is loaded and current_level is as it was.
int load_autoplay(int n)
{
    char path[1024];
    snprintf(path, sizeof path, "demo/*.apl");
    clear_autoplay();
    if (n > 0 && n < demo_file_count)
        snprintf(path, sizeof path, "%s", demo_file_names[n]);
    else if (n == 0)
        run_file_selector("Load Autoplay", path, "APL", sizeof path);
    FILE *f = n >= 0 && n < demo_file_count ? fopen(path, "r") : NULL;
    int level = current_level;
    int ok = f && read_autoplay_file(f, &level);
    if (f)
        fclose(f);
    if (ok)
        current_level = level;
    else
        clear_autoplay();
    text_mode(0);
    return ok;
}

// Writes the entries 0..autoplay_index and current_level as a demo file.
int write_autoplay(const char *path)
{
    if (autoplay_index < 0 || autoplay_index >= AUTOPLAY_ENTRIES)
        return 0;
    char temp[1100];
    FILE *f = begin_file_write(path, "w", temp, sizeof temp);
    if (!f)
        return 0;
    fprintf(f, "%d\n%d\n", autoplay_index, current_level);
    for (int i = 0; i <= autoplay_index; i++)
        fprintf(f, "%d\n%d\n", autoplay_entries[i][0], autoplay_entries[i][1]);
    return end_file_write(f, temp, path);
}

// The writer offered to a recorder: asks for the file name first.
void save_autoplay()
{
    char path[1024];
    text_mode(0);
    gui_fg_color = 10;
    snprintf(path, sizeof path, "demo/demoX.apl");
    int chosen = run_file_selector("Save Autoplay as...", path, "APL", sizeof path);
    if (!chosen)
        return;
    if (!write_autoplay(path)) {
        show_message(0, 160, 10, "Error writing %s ", path);
        pause_ms(2000);
    }
}

// ---------------------------------------------------------------------------
// Playback
// ---------------------------------------------------------------------------

static void clear_controls()
{
    control_fire = control_jump = control_up = control_down = control_left = control_right = 0;
}

// The controls of one entry; the end bit ends the demo after this frame.
static void apply_entry(int bits)
{
    clear_controls();
    if (bits & DEMO_END) {
        game_in_progress = 0;
        leave_to_menu = 1;
    }
    map_on = (bits & DEMO_MAP) != 0;
    if (bits & DEMO_FIRE)
        control_fire = 1;
    else
        fire_held = 0;
    control_jump = (bits & DEMO_JUMP) != 0;
    control_down = (bits & DEMO_DOWN) != 0;
    control_up = (bits & DEMO_UP) != 0;
    control_right = (bits & DEMO_RIGHT) != 0;
    control_left = (bits & DEMO_LEFT) != 0;
}

// Once a frame during a demo, in place of reading the devices: the next entry
// applies from its frame on, one entry a frame; a key after the first frames
// ends the demo, and so does running out of entries.
void replay_controls()
{
    if (frame_counter > KEY_GRACE_FRAMES && keypressed()) {
        game_in_progress = 1;
        leave_to_menu = 1;
    }
    if (autoplay_index < 0 || autoplay_index > autoplay_last) {
        clear_controls();
        game_in_progress = 0;
        leave_to_menu = 1;
        return;
    }
    if (frame_counter >= autoplay_entries[autoplay_index][0]) {
        apply_entry(autoplay_entries[autoplay_index][1]);
        autoplay_index++;
    }
}

// The attract mode: a new game on a demo's level, played from the recording,
// then back to the main menu with "Start New Game" highlighted.
void run_demo_mode()
{
    find_demo_files();
    int n = choose_demo();
    if (n == 0 || !load_autoplay(n))
        return;
    draw_text_centre(screen, "Demo Mode (0)", menu_x, menu_y + 72, 10);
    set_volume(DEMO_VOLUME, -1);
    demo_playing = 1;
    autoplay_index = 0;
    start_new_game(current_level);
    demo_playing = 0;
    main_menu_selection = 3;
    game_in_progress = 0;
    clear_bitmap(screen);
    draw_title_screen();
    show_start_level(start_level);
    set_volume(FULL_VOLUME, -1);
}
