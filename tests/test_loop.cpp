// test_loop.cpp: level starts and restarts, the frame's time limit, death, game over, level end, the pacing, and reading the controls.
#include "tests/game_test_util.h"

#include <cstring>

namespace {

class Loop : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        lives = 5;
        health = 100.0f;
        ammo = 200;
        leave_to_menu = 0;
        game_in_progress = 0;
        level_done = 0;
        demo_playing = 0;
        joy_key = 0;
    }
    void TearDown() override
    {
        // key[] is global and outlives the fixture, and ControlsFromTheKeyboard ends with Left and
        // Esc still down, so all KEY_MAX entries are zeroed here to stop the next test from
        // reading them as held.
        memset((void *)key, 0, KEY_MAX);
        GameTest::TearDown();
    }
};

// A small closed room with a Start item, written as level n.
void write_room_level(int n, int with_start)
{
    // The grid is cleared first so that the saved file holds only the border and the optional
    // Start item, and nothing left from an earlier test.
    clear_level();
    for (int i = 0; i < LEVEL_CELLS; i++) {
        // blocks is indexed [column][row], so these two lines put the same block value on all four
        // edges of the LEVEL_CELLS grid.
        blocks[i][0] = blocks[i][LEVEL_CELLS - 1] = 130;
        blocks[0][i] = blocks[LEVEL_CELLS - 1][i] = 130;
    }
    int count = 0;
    if (with_start) {
        items[0][IT_TYPE] = ITEM_START;
        items[0][IT_SHAPE] = 1021;
        items[0][IT_VISIBLE] = 1;
        // The Start item sits at (100, 1940); item word 8 holds 300, which start_level_from_state
        // turns into a limit of 300 * 50 frames, as NewLevelPlacesThePlayerOnTheStart expects.
        items[0][IT_X] = 100;
        items[0][IT_Y] = 1940;
        items[0][8] = 300;
        count = 1;
    }
    // The header count says how many item entries are saved: 1 with the Start item, 0 without it.
    level_header[HDR_ITEM_COUNT] = count;
    // An ASSERT in a void helper returns only from the helper, so a failed save ends
    // write_room_level and the calling test carries on.
    ASSERT_EQ(save_level(n), 1);
    // The grid is cleared again so that the test only sees what start_level_from_state loads back
    // from the file.
    clear_level();
}

} // namespace

TEST_F(Loop, NewLevelPlacesThePlayerOnTheStart)
{
    write_room_level(5, 1);
    current_level = 5;
    game_state = state_load_level;
    // held_item and right_speed are made non-zero so that the expectations below prove a level
    // start resets them.
    held_item = 3;
    right_speed = 2.0f;
    ASSERT_EQ(start_level_from_state(), 1);
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(player_x, 100.0f);
    EXPECT_EQ(player_y, 1940.0f);
    EXPECT_EQ(level_time, 300 * 50);
    EXPECT_EQ(held_item, 0);
    EXPECT_EQ(right_speed, 0.0f);
    EXPECT_EQ(frame_counter, 0);
}

TEST_F(Loop, MissingLevelLeavesWithNothingToResume)
{
    // Level 77 was never written in the scratch folder, so the load fails and the menu must not
    // offer a game to resume.
    current_level = 77;
    game_state = state_load_level;
    game_in_progress = 1;
    EXPECT_EQ(start_level_from_state(), 0);
    EXPECT_EQ(leave_to_menu, 1);
    EXPECT_EQ(game_in_progress, 0);
}

TEST_F(Loop, LevelWithoutAStartKeepsPositionAndTime)
{
    write_room_level(6, 0);
    current_level = 6;
    game_state = state_load_level;
    // With no Start item in the file, the position and time set here are expected to come through
    // the load unchanged.
    player_x = 333.0f;
    player_y = 444.0f;
    level_time = 1234;
    ASSERT_EQ(start_level_from_state(), 1);
    EXPECT_EQ(player_x, 333.0f);
    EXPECT_EQ(player_y, 444.0f);
    EXPECT_EQ(level_time, 1234);
}

TEST_F(Loop, RestartKeepsTheLevelAndRefillsThePlayer)
{
    write_room_level(5, 1);
    current_level = 5;
    game_state = state_load_level;
    ASSERT_EQ(start_level_from_state(), 1);
    // The block is changed after the load, and the restart is expected to keep it, so a restart
    // does not read the grid from the file again.
    blocks[0][50] = 0;                          // broken during play
    health = -1.0f;
    ammo = 3;
    player_x = 900.0f;
    game_state = state_restart_level;
    ASSERT_EQ(start_level_from_state(), 1);
    EXPECT_EQ(blocks[0][50], 0);
    EXPECT_EQ(health, 100.0f);
    // Ammo goes to 100 rather than the fixture's 200, so the restart sets a fixed amount and does
    // not restore the earlier value.
    EXPECT_EQ(ammo, 100);
    EXPECT_EQ(player_x, 100.0f);
    EXPECT_EQ(level_time, 300 * 50);
}

TEST_F(Loop, TimeRunningOutKillsOnTheFrameItReaches39)
{
    write_room_level(5, 1);
    current_level = 5;
    game_state = state_load_level;
    ASSERT_EQ(start_level_from_state(), 1);
    // From 41 the first frame brings the counter to 40 with no death, and the second frame brings
    // it to 39, costs a life (5 to 4) and asks for a restart.
    level_time = 41;
    run_frame();
    EXPECT_EQ(level_time, 40);
    EXPECT_EQ(lives, 5);
    run_frame();
    EXPECT_EQ(level_time, 39);
    EXPECT_EQ(lives, 4);
    EXPECT_EQ(game_state, state_restart_level);
    ASSERT_EQ(start_level_from_state(), 1);
    EXPECT_EQ(level_time, 300 * 50);            // the full time again
}

TEST_F(Loop, DeathsAndTheEndOfALevel)
{
    // In each row, health, lives and level_done go in, and the expected lives, state, leave flag,
    // menu line and level come out of one call to check_death_and_level_end.
    struct death_case {
        const char *what;
        float health;
        int lives, done;
        int lives_after, state_after, leave, menu_selection, level_after;
    } cases[] = {
        { "alive", 50.0f, 5, 0, 5, state_playing, 0, 0, 5 },
        { "health exactly 0 is alive", 0.0f, 5, 0, 5, state_playing, 0, 0, 5 },
        { "died", -0.5f, 5, 0, 4, state_restart_level, 0, 0, 5 },
        { "last life", -0.5f, 0, 0, -1, state_restart_level, 1, 3, 5 },
        { "level done", 50.0f, 5, 1, 5, state_load_level, 0, 0, 6 },
        { "died at the exit", -1.0f, 2, 1, 1, state_load_level, 0, 0, 6 },
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        current_level = 5;
        game_state = state_playing;
        game_in_progress = 1;
        main_menu_selection = 0;
        leave_to_menu = 0;
        level_time = 1000;
        health = c.health;
        lives = c.lives;
        level_done = c.done;
        check_death_and_level_end();
        EXPECT_EQ(lives, c.lives_after);
        EXPECT_EQ(game_state, c.state_after);
        EXPECT_EQ(leave_to_menu, c.leave);
        EXPECT_EQ(main_menu_selection, c.menu_selection);
        EXPECT_EQ(current_level, c.level_after);
        // game_in_progress is only checked in the case that leaves to the menu, where it must drop
        // to 0.
        if (c.leave) {
            EXPECT_EQ(game_in_progress, 0);
        }
    }
    main_menu_selection = 3;
}

TEST_F(Loop, HealthIsCappedAndSpringJumpsEnd)
{
    write_room_level(5, 1);
    current_level = 5;
    game_state = state_load_level;
    ASSERT_EQ(start_level_from_state(), 1);
    // Health over the cap of 100 is cut back within a single frame.
    health = 150.0f;
    // With jump_phase 0 there is no jump in the air, and one frame is expected to end the spring
    // jump and put the jump values back to 0.05 and 5.0.
    spring_jump = 1;
    jump_decrement = 0.02f;
    jump_speed = 9.0f;
    jump_phase = 0.0f;
    run_frame();
    EXPECT_EQ(health, 100.0f);
    EXPECT_EQ(spring_jump, 0);
    EXPECT_EQ(jump_decrement, 0.05f);
    EXPECT_EQ(jump_speed, 5.0f);
}

TEST_F(Loop, FramesNeverStartEarly)
{
    // Each frame starts at least frame_period after the last one began, on
    // the clock itself; a late frame starts at once and counts from now.
    for (int period : { 0, 10, 30 }) {
        frame_period = period;
        int last = tick_counter();
        for (int f = 0; f < 3; f++) {
            int before = last;
            // wait_for_frame takes the last start tick by pointer and moves it forward. The test
            // needs at least `period` ticks between starts and a value that is never ahead of
            // tick_counter.
            wait_for_frame(&last);
            EXPECT_GE(last - before, period);
            EXPECT_GE(tick_counter(), last);
        }
    }
    frame_period = 30;
    // The previous start is put 100 ticks in the past. With a period of 30 the frame was due 70
    // ticks ago, so the call returns at once and records the present tick.
    int late = tick_counter() - 100, last = late;
    wait_for_frame(&last);
    EXPECT_GE(last, late + 100);
}

TEST_F(Loop, ControlsFromTheKeyboard)
{
    key[KEY_LEFT] = 1;
    key[KEY_C] = 1;
    // fire_held set beforehand stands for C having been down at the last read. control_fire
    // reports the key, but fire_held stays set, so no new shot is counted until C is let go.
    fire_held = 1;
    read_controls();
    EXPECT_EQ(control_left, 1);
    EXPECT_EQ(control_right, 0);
    EXPECT_EQ(control_fire, 1);
    EXPECT_EQ(fire_held, 1);                    // still held: no new shot
    key[KEY_C] = 0;
    read_controls();
    EXPECT_EQ(control_fire, 0);
    EXPECT_EQ(fire_held, 0);

    // The map toggles once per press.
    map_on = 0;
    map_key_held = 0;
    // M stays down for five reads and map_key_held lets only the first of them toggle the map.
    // Letting go and pressing again toggles it back.
    key[KEY_M] = 1;
    for (int f = 0; f < 5; f++)
        read_controls();
    EXPECT_EQ(map_on, 1);
    key[KEY_M] = 0;
    read_controls();
    key[KEY_M] = 1;
    read_controls();
    EXPECT_EQ(map_on, 0);
    // M is let go so the last map read leaves map_key_held clear.
    key[KEY_M] = 0;
    read_controls();

    EXPECT_EQ(leave_to_menu, 0);
    key[KEY_ESC] = 1;
    read_controls();
    // The fixture cleared game_in_progress, so the expected 1 shows that Esc marks the game as one
    // the menu can resume.
    EXPECT_EQ(leave_to_menu, 1);
    EXPECT_EQ(game_in_progress, 1);
}
