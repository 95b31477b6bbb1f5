// test_demo.cpp: demo files, the controls replayed from them, the attract mode, and the shipped demos played headless.
#include "tests/game_test_util.h"
#include "tools/routes.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Fixture that resets every global read by replay and play, so each test starts with no keys down,
// no controls set, the default jump values, an empty key buffer and no demos registered, in a
// fresh "demo" folder.
class Demo : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        joy_key = 0;
        demo_playing = 0;
        leave_to_menu = 0;
        game_in_progress = 0;
        map_on = 0;
        fire_held = 0;
        control_left = control_right = control_up = control_down = control_jump = control_fire = 0;
        spring_jump = 0;
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
        frame_period = 0;
        // Demo slots are numbered from 1, and add_demo_file fills the slot at demo_file_count, so
        // a count of 1 means no demo is registered.
        demo_file_count = 1;
        last_demo = 0;
        // Clears every entry of key[], because earlier tests may have left keys held.
        memset((void *)key, 0, KEY_MAX);
        clear_keybuf();
        std::filesystem::create_directory("demo");
    }
    void TearDown() override
    {
        memset((void *)key, 0, KEY_MAX);
        clear_keybuf();
        demo_playing = 0;
        GameTest::TearDown();
    }
};

// The entries given, ready to play from the first.
void set_entries(const std::vector<std::pair<int, int>> &entries)
{
    // The whole table is zeroed first, so rows past the given entries read as frame 0 with no
    // bits.
    memset(autoplay_entries, 0, sizeof autoplay_entries);
    for (size_t i = 0; i < entries.size(); i++) {
        autoplay_entries[i][0] = entries[i].first;
        autoplay_entries[i][1] = entries[i].second;
    }
    // autoplay_last holds the index of the last entry, so an empty list gives -1.
    autoplay_last = (int)entries.size() - 1;
    // Index 0 makes the next replay_controls read the first entry.
    autoplay_index = 0;
}

// The six control flags as one number in the bits of a demo entry.
int control_bits_now()
{
    // With each flag at 0 or 1, the sum is the same as an OR of their bits; for example, left and
    // jump held give DEMO_LEFT + DEMO_JUMP.
    return control_left * DEMO_LEFT + control_right * DEMO_RIGHT + control_up * DEMO_UP +
           control_down * DEMO_DOWN + control_jump * DEMO_JUMP + control_fire * DEMO_FIRE;
}

// Plays frames first..last of replay_controls alone, the control bits of each frame.
std::vector<int> replay_frames(int first, int last)
{
    std::vector<int> seen;
    // replay_controls reads the global frame_counter, so the loop drives it directly, and it ends
    // at last + 1.
    for (frame_counter = first; frame_counter <= last; frame_counter++) {
        replay_controls();
        seen.push_back(control_bits_now());
    }
    return seen;
}

// A demo file of the values given, one a line, registered as demo slot 1.
void write_demo(const std::vector<std::string> &lines, const char *eol = "\n")
{
    write_lines("demo/d.apl", lines, eol);
    demo_file_count = 1;
    // With the count reset to 1, the file is always registered as slot 1.
    add_demo_file("demo/d.apl", 0, NULL);
}

// Lines of a demo file with last + 1 entries: a header holding the last index and the level, then
// pairs of frame i*10 and bits i%64. The modulo keeps the bits below 64, so no entry shows the map
// or ends the demo. For example, count_lines(1, 4) gives "1", "4", "0", "0", "10", "1".
std::vector<std::string> count_lines(int last, int level)
{
    std::vector<std::string> lines = { std::to_string(last), std::to_string(level) };
    for (int i = 0; i <= last; i++) {
        lines.push_back(std::to_string(i * 10));
        lines.push_back(std::to_string(i % 64));
    }
    return lines;
}

// A closed room with a floor and a Start item, written as level n.
void write_room_level(int n)
{
    clear_level();
    for (int i = 0; i < LEVEL_CELLS; i++) {
        // Block 130 is set on every cell of the four edges, which closes the room.
        blocks[i][0] = blocks[i][LEVEL_CELLS - 1] = 130;
        blocks[0][i] = blocks[LEVEL_CELLS - 1][i] = 130;
    }
    items[0][IT_TYPE] = ITEM_START;
    items[0][IT_SHAPE] = 1021;
    items[0][IT_VISIBLE] = 1;
    items[0][IT_X] = 100;
    items[0][IT_Y] = 1940;
    items[0][8] = 300;
    level_header[HDR_ITEM_COUNT] = 1;
    // The ASSERT returns only from this helper, so the calling test checks for failure itself.
    ASSERT_EQ(save_level(n), 1);
    // The level is cleared again, so the test sees only what it loads back from the saved file.
    clear_level();
}

} // namespace

// ---------------------------------------------------------------------------
// Replaying the controls
// ---------------------------------------------------------------------------

TEST_F(Demo, EachBitSetsItsControl)
{
    struct bit_case {
        int bits, controls, map, ends, fire_held_after;
    } cases[] = {
        { 0, 0, 0, 0, 0 },
        { 1, DEMO_LEFT, 0, 0, 0 },
        { 2, DEMO_RIGHT, 0, 0, 0 },
        { 4, DEMO_UP, 0, 0, 0 },
        { 8, DEMO_DOWN, 0, 0, 0 },
        { 16, DEMO_JUMP, 0, 0, 0 },
        { 32, DEMO_FIRE, 0, 0, 1 },                     // a shot already fired stays held
        { 48, DEMO_FIRE | DEMO_JUMP, 0, 0, 1 },
        { 64, 0, 1, 0, 0 },
        { 128, 0, 0, 1, 0 },
        { 128 + 2, DEMO_RIGHT, 0, 1, 0 },
        { 255, 63, 1, 1, 1 },
    };
    for (const bit_case &c : cases) {
        SCOPED_TRACE(c.bits);
        set_entries({ { 0, c.bits } });
        // Every control and fire_held start at 1, so a pass shows that the entry wrote each flag
        // rather than leaving it as it was.
        control_left = control_right = control_up = control_down = control_jump = control_fire = 1;
        fire_held = 1;
        // map_on starts opposite to the expected value, so a pass shows that the entry set it.
        map_on = 1 - c.map;
        leave_to_menu = 0;
        game_in_progress = 1;
        frame_counter = 0;
        replay_controls();
        EXPECT_EQ(control_bits_now(), c.controls);
        EXPECT_EQ(map_on, c.map);
        EXPECT_EQ(leave_to_menu, c.ends);
        EXPECT_EQ(game_in_progress, 1 - c.ends);
        EXPECT_EQ(fire_held, c.fire_held_after);
        // Each call reads at most one entry.
        EXPECT_EQ(autoplay_index, 1);
    }
}

TEST_F(Demo, AnEntryHoldsUntilTheNext)
{
    // Frames 0 to 4 come before the first entry and keep the fixture's zero controls. Frames 5 to
    // 8 give 48, and frames 9 to 12 give 0. The entry at frame 30 is never reached, so the index
    // stops at 2.
    set_entries({ { 5, 48 }, { 9, 0 }, { 30, 128 } });
    std::vector<int> seen = replay_frames(0, 12);
    std::vector<int> want = { 0, 0, 0, 0, 0, 48, 48, 48, 48, 0, 0, 0, 0 };
    EXPECT_EQ(seen, want);
    EXPECT_EQ(autoplay_index, 2);
    EXPECT_EQ(leave_to_menu, 0);
}

TEST_F(Demo, TheMapIsSetNotToggled)
{
    // The first three entries carry bit 64 and give 1, 1, 1; a toggle would have given 1, 0, 1.
    // The entries without the bit clear the map.
    set_entries({ { 0, 64 }, { 1, 64 + 2 }, { 2, 64 }, { 3, 2 }, { 4, 0 }, { 50, 128 } });
    std::vector<int> shown;
    for (frame_counter = 0; frame_counter < 5; frame_counter++) {
        replay_controls();
        shown.push_back(map_on);
    }
    EXPECT_EQ(shown, std::vector<int>({ 1, 1, 1, 0, 0 }));
}

TEST_F(Demo, EntriesOfOneFrameApplyOnePerFrame)
{
    // Three entries for frame 3, then one for frame 4 that must wait its turn.
    set_entries({ { 3, DEMO_LEFT }, { 3, DEMO_RIGHT }, { 3, DEMO_JUMP }, { 4, DEMO_FIRE }, { 99, 128 } });
    // Frame 3 takes the left entry, 4 the right entry and 5 the jump entry. The frame-4 fire entry
    // therefore lands on frame 6, and it still holds on frame 7.
    std::vector<int> seen = replay_frames(0, 7);
    std::vector<int> want = { 0, 0, 0, DEMO_LEFT, DEMO_RIGHT, DEMO_JUMP, DEMO_FIRE, DEMO_FIRE };
    EXPECT_EQ(seen, want);
}

TEST_F(Demo, AKeyEndsTheDemoOnlyAfterFrame20)
{
    struct key_case {
        int frame, ends;
    } cases[] = { { 0, 0 }, { 20, 0 }, { 21, 1 }, { 500, 1 } };
    for (const key_case &c : cases) {
        SCOPED_TRACE(c.frame);
        // The end entry at frame 1000 keeps the demo from running out during the test.
        set_entries({ { 0, DEMO_RIGHT }, { 1000, 128 } });
        leave_to_menu = 0;
        game_in_progress = 0;
        clear_keybuf();
        simulate_keypress(' ');
        frame_counter = c.frame;
        replay_controls();
        EXPECT_EQ(leave_to_menu, c.ends);
        EXPECT_EQ(control_right, 1);                    // the frame itself still plays
        EXPECT_TRUE(keypressed());                      // the key is left for the menu
    }
}

TEST_F(Demo, RunningOutOfEntriesEndsTheDemo)
{
    // Frames 0 to 2 read both entries; frame 3 finds nothing left, so the controls clear and play
    // ends.
    set_entries({ { 0, DEMO_RIGHT }, { 2, DEMO_LEFT } });
    game_in_progress = 1;
    std::vector<int> seen = replay_frames(0, 2);
    EXPECT_EQ(seen, std::vector<int>({ DEMO_RIGHT, DEMO_RIGHT, DEMO_LEFT }));
    EXPECT_EQ(leave_to_menu, 0);
    frame_counter = 3;
    replay_controls();
    EXPECT_EQ(control_bits_now(), 0);
    EXPECT_EQ(leave_to_menu, 1);
    EXPECT_EQ(game_in_progress, 0);
    EXPECT_EQ(autoplay_index, 2);                       // nothing read past the last entry
}

// ---------------------------------------------------------------------------
// Demo files
// ---------------------------------------------------------------------------

TEST_F(Demo, LoadsWhatItCanTrustAndRejectsTheRest)
{
    // Dropping the last line leaves the final entry with a frame but no bits.
    std::vector<std::string> truncated = count_lines(3, 4);
    truncated.pop_back();
    // Each case writes one demo file and states whether load_autoplay accepts it and what
    // autoplay_last must then be.
    struct file_case {
        const char *what;
        std::vector<std::string> lines;
        const char *eol;
        int loads, last;
    } cases[] = {
        { "one entry", { "0", "4", "17", "2" }, "\n", 1, 0 },
        { "CR LF", { "1", "4", "0", "18", "40", "128" }, "\r\n", 1, 1 },
        { "the most entries", count_lines(4999, 4), "\n", 1, 4999 },
        { "a count of 5000", count_lines(5000, 4), "\n", 0, -1 },
        { "a negative count", { "-1", "4" }, "\n", 0, -1 },
        { "an entry cut short", truncated, "\n", 0, -1 },
        { "empty", {}, "\n", 0, -1 },
    };
    for (const file_case &c : cases) {
        SCOPED_TRACE(c.what);
        // current_level starts at 9, so a load shows by switching to the file's level 4, and a
        // rejected file leaves it at 9.
        current_level = 9;
        write_demo(c.lines, c.eol);
        EXPECT_EQ(load_autoplay(1), c.loads);
        EXPECT_EQ(autoplay_last, c.last);
        EXPECT_EQ(current_level, c.loads ? 4 : 9);
        if (c.loads) {
            EXPECT_EQ(autoplay_index, c.last);
            EXPECT_EQ(autoplay_entries[c.last][0], parse_int(c.lines[2 + 2 * c.last].c_str()));
            EXPECT_EQ(autoplay_entries[c.last][1], parse_int(c.lines[3 + 2 * c.last].c_str()));
        } else {
            EXPECT_EQ(autoplay_entries[0][0], 0);       // nothing half-loaded
        }
    }
}

TEST_F(Demo, MissingFileOrSlotLoadsNothing)
{
    current_level = 9;
    demo_file_count = 1;
    add_demo_file("demo/gone.apl", 0, NULL);
    // Each of these loads fails: the file is missing, slot 2 is past the count, and -1 is not a
    // slot.
    EXPECT_EQ(load_autoplay(1), 0);
    EXPECT_EQ(load_autoplay(2), 0);                     // no such slot
    EXPECT_EQ(load_autoplay(-1), 0);
    EXPECT_EQ(current_level, 9);
    EXPECT_EQ(autoplay_last, -1);
}

TEST_F(Demo, NamesFillFortyNineSlotsThatFitThem)
{
    // Sixty .apl files and one .txt file are written; the pattern picks up only the .apl files,
    // and the count stops at 50, which fills slots 1 to 49.
    for (int i = 0; i < 60; i++)
        write_lines("demo/d" + std::to_string(i) + ".apl", { "0", "1", "0", "128" });
    write_lines("demo/other.txt", { "0" });
    for_each_file_ex("demo/*.apl", 0, 0, add_demo_file, NULL);
    EXPECT_EQ(demo_file_count, 50);
    for (int n = 1; n < demo_file_count; n++)
        EXPECT_EQ(strncmp(demo_file_names[n], "demo/d", 6), 0) << demo_file_names[n];
    EXPECT_EQ(load_autoplay(49), 1);

    // A name of DEMO_NAME_SIZE - 1 characters plus its terminating zero fills a slot exactly,
    // while one of DEMO_NAME_SIZE characters is refused.
    std::string fits(DEMO_NAME_SIZE - 1, 'a'), too_long(DEMO_NAME_SIZE, 'a');
    demo_file_count = 1;
    add_demo_file(too_long.c_str(), 0, NULL);
    EXPECT_EQ(demo_file_count, 1);
    add_demo_file(fits.c_str(), 0, NULL);
    EXPECT_EQ(demo_file_count, 2);
    EXPECT_EQ(std::string(demo_file_names[1]), fits);
}

TEST_F(Demo, TheChoiceNeverRepeatsTheLastDemo)
{
    // With a count of 4, slots 1 to 3 hold demos. Over 300 picks, each pick differs from the one
    // before it, is recorded in last_demo, and every slot comes up at least once.
    demo_file_count = 4;
    // previous starts at 0, which is not a slot, so the first pick may be any of the three.
    int previous = last_demo = 0, seen[4] = {};
    for (int i = 0; i < 300; i++) {
        int n = choose_demo();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        ASSERT_NE(n, previous);
        EXPECT_EQ(last_demo, n);
        seen[n]++;
        previous = n;
    }
    EXPECT_GT(seen[1] * seen[2] * seen[3], 0);

    demo_file_count = 2;                                // one file: every time, last_demo kept
    last_demo = 1;
    EXPECT_EQ(choose_demo(), 1);
    EXPECT_EQ(choose_demo(), 1);
    demo_file_count = 1;
    // With no demo registered, 0 is returned.
    EXPECT_EQ(choose_demo(), 0);
}

TEST_F(Demo, WrittenDemoReadsBack)
{
    set_entries({ { 0, 2 }, { 40, 18 }, { 700, 128 } });
    autoplay_index = 2;
    current_level = 3;
    // The header is autoplay_index, the last index, then the level, then one frame and bits pair
    // per entry: index 2 writes three pairs after "2" and "3".
    ASSERT_EQ(write_autoplay("demo/w.apl"), 1);
    EXPECT_EQ(read_lines("demo/w.apl"),
              std::vector<std::string>({ "2", "3", "0", "2", "40", "18", "700", "128" }));
    current_level = 1;
    demo_file_count = 1;
    add_demo_file("demo/w.apl", 0, NULL);
    ASSERT_EQ(load_autoplay(1), 1);
    EXPECT_EQ(current_level, 3);
    EXPECT_EQ(autoplay_entries[1][1], 18);

    // An index of AUTOPLAY_ENTRIES would stand for one more entry than the table has, so nothing
    // is written and no file is created.
    autoplay_index = AUTOPLAY_ENTRIES;                  // more than the table holds
    EXPECT_EQ(write_autoplay("demo/big.apl"), 0);
    EXPECT_FALSE(std::filesystem::exists("demo/big.apl"));
}

// ---------------------------------------------------------------------------
// The attract mode
// ---------------------------------------------------------------------------

TEST_F(Demo, PlaysADemoAndComesBackToStartNewGame)
{
    write_room_level(5);
    // The demo plays level 5, runs right from frame 0, and ends with bits 128 at frame 30.
    write_lines("demo/run.apl", { "1", "5", "0", "2", "30", "128" });
    game_in_progress = 1;
    main_menu_selection = 9;
    run_demo_mode();
    EXPECT_EQ(demo_playing, 0);
    EXPECT_EQ(game_in_progress, 0);
    EXPECT_EQ(main_menu_selection, 3);
    EXPECT_EQ(current_level, 5);
    EXPECT_EQ(frame_counter, 31);                       // frames 0..30, the last with the end entry
    EXPECT_GT(player_x, 100.0f);                        // ran right from the Start
}

TEST_F(Demo, ADemoWhoseLevelIsMissingEndsAtOnce)
{
    // Level 77 was never written, so the demo ends before any play.
    write_lines("demo/lost.apl", { "0", "77", "0", "2" });
    game_in_progress = 1;
    main_menu_selection = 9;
    run_demo_mode();
    EXPECT_EQ(demo_playing, 0);
    EXPECT_EQ(game_in_progress, 0);
    EXPECT_EQ(main_menu_selection, 3);
}

TEST_F(Demo, NothingToPlayLeavesTheMenuAlone)
{
    struct folder_case {
        const char *what;
        std::vector<std::string> lines;     // of the only demo file; none when empty
    } cases[] = {
        { "empty folder", {} },
        { "unreadable demo", { "5000", "1" } },
    };
    for (const folder_case &c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all("demo");
        std::filesystem::create_directory("demo");
        if (!c.lines.empty())
            write_lines("demo/bad.apl", c.lines);
        // The state, menu choice and level are set beforehand, so a started game or a changed menu
        // would show in the checks that follow.
        game_state = state_load_level;
        main_menu_selection = 9;
        game_in_progress = 1;
        current_level = 2;
        run_demo_mode();
        EXPECT_EQ(main_menu_selection, 9);
        EXPECT_EQ(game_in_progress, 1);
        EXPECT_EQ(game_state, state_load_level);        // no game was started
        EXPECT_EQ(current_level, 2);
        EXPECT_EQ(demo_playing, 0);
    }
}

// ---------------------------------------------------------------------------
// The shipped demos, played headless
// ---------------------------------------------------------------------------

namespace {

// What a demo's play leaves behind.
struct play_end {
    // The end of one play as compared between runs. frames counts the run_frame calls made, and
    // items holds the whole item table.
    float x, y, health;
    int lives, ammo, frames, frame_counter, level, state, level_done;
    std::vector<int> items;
};

play_end capture(int frames)
{
    play_end e = { player_x, player_y, health, lives, ammo, frames, frame_counter,
                   current_level, game_state, level_done, {} };
    // sizeof items / sizeof items[0][0] is the count of ints in the two-dimensional table, which
    // is copied flat so it can be compared element by element.
    e.items.assign(&items[0][0], &items[0][0] + sizeof items / sizeof items[0][0]);
    return e;
}

// Compares exactly, floats included, since the same inputs must give the same results. Level,
// state and level_done are not compared.
void expect_same(const play_end &a, const play_end &b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.health, b.health);
    EXPECT_EQ(a.lives, b.lives);
    EXPECT_EQ(a.ammo, b.ammo);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.frame_counter, b.frame_counter);
    EXPECT_TRUE(a.items == b.items) << "the items differ";
}

// Control settings are PC key numbers, so each is turned into a library key first; one without a
// key, or outside key[], holds nothing.
void hold_key(int pc, int down)
{
    int k = allegro_key_of_scancode(pc);
    if (k > 0 && k < KEY_MAX)
        key[k] = down ? 1 : 0;
}

// The keys of the route step that holds in the given frame.
void hold_route_keys(const std::vector<route_step> &steps, int frame)
{
    // All keys are released first. Each step then lasts s.frames frames, and its length is taken
    // off frame until frame falls inside a step; for example, with steps of 10 and 5 frames, frame
    // 12 is 2 frames into the second step. Past the last step, no key is held.
    memset((void *)key, 0, KEY_MAX);
    for (const route_step &s : steps) {
        if (frame < s.frames) {
            hold_key(left_key, s.left);
            hold_key(right_key, s.right);
            hold_key(up_key, s.up);
            hold_key(down_key, s.down);
            hold_key(jump_key, s.jump);
            hold_key(fire_key, s.fire);
            return;
        }
        frame -= s.frames;
    }
}

class ShippedDemos : public Demo {
protected:
    // A new game on the shipped level, with what a level start leaves as the
    // last play had it set as at program start.
    void start_at(int level)
    {
        // Clears what the previous play left in the player and control globals, so the demo and
        // route runs start from the same state.
        facing = 0;
        fire_held = fire_request = player_bullet_wait = 0;
        player_xinc = 0.0f;
        spring_jump = 0;
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
        control_left = control_right = control_up = control_down = control_jump = control_fire = 0;
        map_on = 0;
        start_shipped_level(level);
    }

    // Demo slot n of the shipped folder, loaded; its level.
    int load_shipped(int n)
    {
        // EXPECT rather than ASSERT is used here, so the change back to dir is still attempted
        // when the load fails.
        EXPECT_EQ(chdir(VX_DATA_DIR), 0);
        int ok = load_autoplay(n);
        EXPECT_EQ(chdir(dir.c_str()), 0);
        EXPECT_EQ(ok, 1) << demo_file_names[n];
        // load_autoplay has set current_level to the demo's level.
        return current_level;
    }

    // The demo from its level's start until it leaves play.
    play_end play_demo(int n)
    {
        int level = load_shipped(n);
        start_at(level);
        demo_playing = 1;
        // The demo plays from its first entry.
        autoplay_index = 0;
        int frames = 0;
        // The 20000-frame cap stops a demo that never ends.
        while (!leave_to_menu && game_state == state_playing && frames < 20000) {
            run_frame();
            frames++;
        }
        demo_playing = 0;
        return capture(frames);
    }

    // The level's route played on the keys; the state after `frames` frames,
    // and in *exit_frame the frame count at which the level was done.
    play_end play_route(int level, int frames, int *exit_frame)
    {
        std::vector<route_step> steps;
        std::string error;
        char name[32];
        // For example, level 2 gives "level002.route", looked up in tools/levels next to the
        // folder of this source file.
        snprintf(name, sizeof name, "level%03d.route", level);
        std::filesystem::path tests = std::filesystem::path(__FILE__).parent_path();
        EXPECT_EQ(read_route((tests.parent_path() / "tools" / "levels" / name).string(), &steps, &error), 1)
            << error;
        start_at(level);
        play_end at = {};
        *exit_frame = -1;
        for (int f = 0; f < 20000 && game_state == state_playing; f++) {
            hold_route_keys(steps, f);
            run_frame();
            // The state is captured after the same number of frames the demo ran, so the two can
            // be compared; if the route stops playing before then, at stays zeroed.
            if (f + 1 == frames)
                at = capture(frames);
            // The frame count is recorded when play moves on to load the next level. The loop then
            // ends, because the state is no longer state_playing.
            if (game_state == state_load_level && current_level == level + 1)
                *exit_frame = f + 1;
        }
        // All keys are released, so nothing stays held after the route.
        memset((void *)key, 0, KEY_MAX);
        return at;
    }

    // Registers every shipped .apl file from slot 1 onwards; a count of at least 4 means at least
    // three demos.
    void find_shipped()
    {
        ASSERT_EQ(chdir(VX_DATA_DIR), 0);
        demo_file_count = 1;
        for_each_file_ex("demo/*.apl", 0, 0, add_demo_file, NULL);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ASSERT_GE(demo_file_count, 4) << "the levels 1 to 3 each have a demo";
    }
};

} // namespace

TEST_F(ShippedDemos, ReplayedTwiceFromTheStartEndTheSame)
{
    find_shipped();
    for (int n = 1; n < demo_file_count; n++) {
        SCOPED_TRACE(demo_file_names[n]);
        play_end first = play_demo(n);
        play_end second = play_demo(n);
        expect_same(first, second);
        // The end entry stops the demo in play, well after 20 seconds.
        EXPECT_EQ(leave_to_menu, 1);
        EXPECT_EQ(first.state, state_playing);
        EXPECT_EQ(first.level_done, 0);
        EXPECT_EQ(first.level, current_level);
        EXPECT_EQ(first.lives, 5);
        EXPECT_GE(first.frames, 667);
        EXPECT_EQ(first.frames, first.frame_counter);
        // Being one past the last index shows that every entry was read.
        EXPECT_EQ(autoplay_index, autoplay_last + 1);
        // Restarting the level puts the player back at the start position, so the final position
        // can be compared with it.
        start_at(first.level);
        EXPECT_TRUE(first.x != player_x || first.y != player_y) << "the player never moved";
    }
}

TEST_F(ShippedDemos, EachDemoIsItsRouteCutShortOfTheExit)
{
    find_shipped();
    for (int n = 1; n < demo_file_count; n++) {
        SCOPED_TRACE(demo_file_names[n]);
        play_end demo = play_demo(n);
        int exit_frame;
        play_end route = play_route(demo.level, demo.frames, &exit_frame);
        expect_same(demo, route);
        ASSERT_GT(exit_frame, 0) << "the route does not reach the exit";
        // The gap between the demo's end and the route's exit; for example, an exit at frame 900
        // and a demo of 800 frames give 100.
        int before_exit = exit_frame - demo.frames;
        EXPECT_GE(before_exit, 20);
        EXPECT_LE(before_exit, 150);
        printf("%s: %d frames, %d before the exit\n", demo_file_names[n], demo.frames, before_exit);
    }
}
