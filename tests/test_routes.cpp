// test_routes.cpp: each shipped level played from its Start to its Exit by a recorded route of held controls.
#include "tests/game_test_util.h"
#include "tools/routes.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Where the routes are kept: tools/levels beside this folder of tests.
std::string route_path(int level)
{
    char name[32];
    snprintf(name, sizeof name, "level%03d.route", level);
    std::filesystem::path tests = std::filesystem::path(__FILE__).parent_path();
    return (tests.parent_path() / "tools" / "levels" / name).string();
}

void set_scancode(int pc, int down)
{
    int k = allegro_key_of_scancode(pc);
    if (k > 0 && k < KEY_MAX)
        key[k] = down ? 1 : 0;
}

void hold_controls(const route_step &s)
{
    memset((void *)key, 0, KEY_MAX);
    set_scancode(left_key, s.left);
    set_scancode(right_key, s.right);
    set_scancode(up_key, s.up);
    set_scancode(down_key, s.down);
    set_scancode(jump_key, s.jump);
    set_scancode(fire_key, s.fire);
}

// How a level's play along its route ended.
struct route_result {
    int finished;           // the level was done and the next one is to load
    int frames;             // frames run
    int step_line;          // the route line being played when play stopped
    float x, y;             // where the player was then
};

int level_finished(int level)
{
    return game_state == state_load_level && current_level == level + 1;
}

// Plays the route from a new game's start of the level; stops at the level's
// end or at anything else that leaves play (a death, a warp).
route_result play_route(int level, const std::vector<route_step> &steps)
{
    route_result r = {};
    for (const route_step &s : steps) {
        r.step_line = s.line;
        hold_controls(s);
        for (int f = 0; f < s.frames; f++) {
            run_frame();
            r.frames++;
            r.x = player_x;
            r.y = player_y;
            if (game_state != state_playing) {
                r.finished = level_finished(level);
                memset((void *)key, 0, KEY_MAX);
                return r;
            }
        }
    }
    memset((void *)key, 0, KEY_MAX);
    return r;
}

class Routes : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        joy_key = 0;
        demo_playing = 0;
        leave_to_menu = 0;
        map_on = 0;
        spring_jump = 0;
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
        memset((void *)key, 0, KEY_MAX);
    }
    void TearDown() override
    {
        memset((void *)key, 0, KEY_MAX);
        GameTest::TearDown();
    }

    void expect_route_finishes(int level)
    {
        std::vector<route_step> steps;
        std::string error;
        ASSERT_EQ(read_route(route_path(level), &steps, &error), 1) << error;
        start_shipped_level(level);
        if (HasFatalFailure())
            return;
        route_result r = play_route(level, steps);
        EXPECT_EQ(r.finished, 1)
            << "level " << level << " not finished after " << r.frames << " frames: the player"
            << " is at (" << r.x << ", " << r.y << "), cell (" << (int)r.x / CELL_SIZE << ", "
            << (int)r.y / CELL_SIZE << "), on route line " << r.step_line;
        EXPECT_EQ(lives, 5) << "a life was lost on level " << level;
        if (r.finished)
            printf("level %d finished in %d frames\n", level, r.frames);
    }
};

} // namespace

TEST_F(Routes, ReadsStepsAndComments)
{
    write_lines("r.route", { "# a comment", "", "right 10   # run", "left jump 3", "none 5" });
    std::vector<route_step> steps;
    std::string error;
    ASSERT_EQ(read_route("r.route", &steps, &error), 1) << error;
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].right, 1);
    EXPECT_EQ(steps[0].frames, 10);
    EXPECT_EQ(steps[1].left + steps[1].jump, 2);
    EXPECT_EQ(steps[2].left + steps[2].right + steps[2].jump + steps[2].fire, 0);
    EXPECT_EQ(steps[2].line, 5);
    std::vector<route_step> bad;
    write_lines("b.route", { "right sideways 4" });
    EXPECT_EQ(read_route("b.route", &bad, &error), 0);
    EXPECT_EQ(error, "line 1: no control \"sideways\"");
    write_lines("c.route", { "right", "left jump" });
    EXPECT_EQ(read_route("c.route", &bad, &error), 0);
    EXPECT_EQ(error, "line 1: want controls then a frame count");
}

TEST_F(Routes, LevelOneFromStartToExit)
{
    expect_route_finishes(1);
}

TEST_F(Routes, LevelTwoFromStartToExit)
{
    expect_route_finishes(2);
}

TEST_F(Routes, LevelThreeFromStartToExit)
{
    expect_route_finishes(3);
}

TEST_F(Routes, LevelFourFromStartToExit)
{
    expect_route_finishes(4);
}

TEST_F(Routes, LevelFiveFromStartToExit)
{
    expect_route_finishes(5);
}
