// test_menu.cpp: the menu texts, the menu engine's moves, the option settings, the layout and the command line.
#include "tests/game_test_util.h"

#include <cstring>
#include <utility>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class Menus : public GameTest {};

} // namespace

TEST_F(Menus, TextsAndLastLines)
{
    EXPECT_STREQ(menu_text[MENU_MAIN][3], "Start New Game");
    EXPECT_STREQ(menu_text[MENU_OPTIONS][9], "Level Editor");
    EXPECT_STREQ(menu_text[MENU_KEYBOARD][11], "Back to Menu");
    EXPECT_EQ(menu_last_line(MENU_MAIN), 9);
    EXPECT_EQ(menu_last_line(MENU_OPTIONS), 9);
    EXPECT_EQ(menu_last_line(MENU_KEYBOARD), 11);
    EXPECT_STREQ(enemy_type_names[ENEMY_VOVEVIDE][0], "VovEvide ");
    EXPECT_STREQ(enemy_type_names[ENEMY_BLOCK_WALKER][0], "Block Walker");
}

TEST_F(Menus, MovesSkipTheGameLinesWithoutAGame)
{
    struct { int menu, in_progress, from, direction, to; } cases[] = {
        { MENU_MAIN, 0, 3, +1, 5 }, { MENU_MAIN, 0, 5, +1, 7 }, { MENU_MAIN, 0, 7, -1, 5 },
        { MENU_MAIN, 0, 5, -1, 3 }, { MENU_MAIN, 0, 2, -1, 2 }, { MENU_MAIN, 0, 9, +1, 9 },
        { MENU_MAIN, 1, 3, +1, 4 }, { MENU_MAIN, 1, 5, -1, 4 }, { MENU_MAIN, 1, 6, +1, 7 },
        { MENU_MAIN, 0, 4, +1, 5 }, { MENU_MAIN, 0, 6, -1, 5 },     // a skipped line passed in
        { MENU_OPTIONS, 0, 3, +1, 4 }, { MENU_OPTIONS, 0, 9, +1, 9 }, { MENU_OPTIONS, 0, 2, -1, 2 },
        { MENU_KEYBOARD, 0, 9, +1, 10 }, { MENU_KEYBOARD, 0, 11, +1, 11 },
    };
    for (auto &c : cases) {
        game_in_progress = c.in_progress;
        EXPECT_EQ(menu_line_after_move(c.menu, c.from, c.direction), c.to)
            << "menu " << c.menu << " from " << c.from << " by " << c.direction;
    }
    game_in_progress = 0;
}

// Passes of the menu loop, each with what the key buffer held (pressed) and
// what is down now (held); the moves it makes.
TEST_F(Menus, OnePressMovesOneLineAndAHeldKeyRepeatsAfterADelay)
{
    struct pass { int pressed, held; };
    auto moves = [](std::vector<pass> passes) {
        int wait = 0, total = 0, count = 0;
        for (const pass &p : passes) {
            int m = menu_key_move(p.pressed, p.held, &wait);
            total += m;
            count += m != 0;
        }
        return std::make_pair(total, count);
    };
    const int delay = MENU_REPEAT_DELAY_MS / MENU_PASS_MS;
    const int rate = MENU_REPEAT_MS / MENU_PASS_MS;
    // The press is in the buffer and the key is still seen down for a while.
    EXPECT_EQ(moves({ { 1, 1 }, { 0, 1 }, { 0, 1 }, { 0, 1 }, { 0, 0 } }), std::make_pair(1, 1));
    EXPECT_EQ(moves({ { -1, 0 } }), std::make_pair(-1, 1));
    // Two quick taps both count, even when the second is still down.
    EXPECT_EQ(moves({ { 1, 0 }, { 1, 1 }, { 0, 1 } }), std::make_pair(2, 2));
    // Held past the delay: one line more, then one each repeat period.
    std::vector<pass> held(1, pass{ 1, 1 });
    held.insert(held.end(), delay - 1, pass{ 0, 1 });
    EXPECT_EQ(moves(held), std::make_pair(1, 1));
    held.push_back(pass{ 0, 1 });
    EXPECT_EQ(moves(held), std::make_pair(2, 2));
    held.insert(held.end(), rate, pass{ 0, 1 });
    EXPECT_EQ(moves(held), std::make_pair(3, 3));
    // A key already down when the menu starts repeats at once; both keys cancel.
    EXPECT_EQ(moves({ { 0, 1 } }), std::make_pair(1, 1));
    EXPECT_EQ(moves({ { 0, 0 } }), std::make_pair(0, 0));
}

TEST_F(Menus, ColoursAndCancelLines)
{
    game_in_progress = 0;
    EXPECT_EQ(menu_line_color(MENU_MAIN, 4, 4), 239);      // greyed even when selected
    EXPECT_EQ(menu_line_color(MENU_MAIN, 6, 3), 239);
    EXPECT_EQ(menu_line_color(MENU_MAIN, 3, 3), 9);
    EXPECT_EQ(menu_line_color(MENU_MAIN, 5, 3), 137);
    EXPECT_EQ(menu_line_color(MENU_OPTIONS, 0, 3), 8);
    game_in_progress = 1;
    EXPECT_EQ(menu_line_color(MENU_MAIN, 4, 3), 137);
    game_in_progress = 0;
    EXPECT_EQ(menu_cancel_line(MENU_MAIN), 1);
    EXPECT_EQ(menu_cancel_line(MENU_OPTIONS), 2);
    EXPECT_EQ(menu_cancel_line(MENU_KEYBOARD), 11);
}

TEST_F(Menus, DifficultyAndSpeedWrapAndAreWrittenAtOnce)
{
    struct { int value; const char *line; int player_tol, enemy_tol; } difficulties[] = {
        { 1, "Difficulty:Easy", 10, 4 }, { 2, "Difficulty:Normal", 8, 5 }, { 3, "Difficulty:Hard", 6, 6 },
    };
    for (auto &c : difficulties) {
        difficulty = c.value;
        set_difficulty();
        EXPECT_STREQ(menu_text[MENU_OPTIONS][5], c.line);
        EXPECT_EQ(player_bullet_tolerance, c.player_tol);
        EXPECT_EQ(enemy_bullet_tolerance, c.enemy_tol);
        EXPECT_EQ(get_config_int("GAMECONTROLS", "dif", 0), c.value);
    }
    difficulty = 7;     // out of range: written, nothing else changes
    set_difficulty();
    EXPECT_STREQ(menu_text[MENU_OPTIONS][5], "Difficulty:Hard");
    EXPECT_EQ(get_config_int("GAMECONTROLS", "dif", 0), 7);

    struct { int value; const char *line; int period; } speeds[] = {
        { 1, "Speed:Slow   ", 50 }, { 2, "Speed:Normal ", 30 }, { 3, "Speed:Fast   ", 20 },
        { 4, "Speed:Faster ", 10 }, { 5, "Speed:Fastest", 5 },
    };
    for (auto &c : speeds) {
        game_speed = c.value;
        set_speed();
        EXPECT_STREQ(menu_text[MENU_OPTIONS][6], c.line);
        EXPECT_EQ(frame_period, c.period);
        EXPECT_EQ(get_config_int("GAMECONTROLS", "speed", 0), c.value);
    }
    difficulty = 2;
    game_speed = 2;
}

TEST_F(Menus, StartLevelLine)
{
    set_start_level(7);
    EXPECT_EQ(start_level, 7);
    EXPECT_STREQ(menu_text[MENU_MAIN][2], "Start Level  (7)");
    set_start_level(1);
}

TEST_F(Menus, LayoutForEachScreenSize)
{
    struct layout_case {
        int w, h, map, scale, px, py, tx, ty, mx;
        float zoom;
    } cases[] = {
        { 1600, 1200, 6, 12, 200, 126, 800, 110, 800, 4.0f },
        { 1280, 1024, 4, 8, 240, 126, 640, 110, 640, 8.0f },
        { 1024, 768, 3, 5, 262, 126, 512, 110, 512, 12.0f },
        { 800, 600, 2, 4, 200, 126, 400, 110, 400, 20.0f },
        { 640, 480, 2, 3, 170, 126, 320, 110, 320, 24.0f },
        { 640, 400, 2, 2, 220, 126, 320, 110, 320, 40.0f },
        { 320, 240, 1, 1, 110, 124, 160, 108, 160, 100.0f },
        { 320, 200, 1, 1, 44, 84, 94, 68, 199, 120.0f },
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.w * 10000 + c.h);
        use_screen(c.w, c.h);
        map_x = 0;
        map_y = 20;
        set_screen_layout();
        EXPECT_EQ(map_size, c.map);
        EXPECT_EQ(preview_scale, c.scale);
        EXPECT_EQ(preview_x, c.px);
        EXPECT_EQ(preview_y, c.py);
        EXPECT_EQ(preview_text_x, c.tx);
        EXPECT_EQ(preview_text_y, c.ty);
        EXPECT_EQ(menu_x, c.mx);
        EXPECT_EQ(menu_y, 26);
        EXPECT_EQ(zoom_steps, c.zoom);
    }
}

TEST_F(Menus, MapIsPulledBackOnAfterASmallerMode)
{
    use_screen(1600, 1200);
    set_screen_layout();
    map_x = 1600 - 600;
    map_y = 1200 - 600;
    use_screen(640, 480);
    set_screen_layout();
    EXPECT_EQ(map_x, 640 - 200);
    EXPECT_EQ(map_y, 480 - 200);
}

TEST(CommandLine, StartLevel)
{
    struct { std::vector<const char *> args; int level; } cases[] = {
        { { "vxgame" }, 1 }, { { "vxgame", "12" }, 12 }, { { "vxgame", "12", "13" }, 1 },
        { { "vxgame", "199" }, 199 }, { { "vxgame", "200" }, 1 }, { { "vxgame", "0" }, 1 },
        { { "vxgame", "-5" }, 1 }, { { "vxgame", "12abc" }, 1 }, { { "vxgame", "" }, 1 },
        { { "vxgame", "99999999999999999999" }, 1 },
    };
    for (auto &c : cases) {
        std::vector<char *> argv;
        for (const char *a : c.args)
            argv.push_back(const_cast<char *>(a));
        EXPECT_EQ(start_level_from_args((int)argv.size(), argv.data()), c.level)
            << (c.args.size() > 1 ? c.args[1] : "(none)");
    }
}

// The pointer in small steps on a clock of our own: (moves, pixels a move,
// ms between moves) and the levels it may pass at most.
TEST(LevelSelect, ThePointerChangesTheLevelAtAPersonsPace)
{
    struct { int moves, dy, every_ms, from, at_least, at_most; } cases[] = {
        { 1, -3, 0, 2, 3, 3 },          // a nudge up: one level
        { 1, 2, 0, 2, 1, 1 },           // a nudge down
        { 3, -1, 10, 2, 3, 3 },         // one nudge in three reports
        { 20, -1, 25, 2, 6, 7 },        // twenty one-pixel moves in half a second
        { 60, -1, 10, 2, 7, 9 },        // sixty in 0.6 s
        { 100, -1, 1, 2, 3, 4 },        // a mouse that reports every millisecond
        { 40, 1, 50, 2, 1, 1 },         // never below 1
        { 40, -1, 50, 198, 199, 199 },  // nor above 199
    };
    for (auto &c : cases) {
        int level = c.from, next_step = 0;
        for (int i = 0; i < c.moves; i++) {
            // Passes without motion in between let nothing happen.
            level = level_after_pointer_move(level, 0, i * c.every_ms, &next_step);
            level = level_after_pointer_move(level, c.dy, i * c.every_ms, &next_step);
        }
        EXPECT_GE(level, c.at_least) << c.moves << " moves of " << c.dy << " every " << c.every_ms;
        EXPECT_LE(level, c.at_most) << c.moves << " moves of " << c.dy << " every " << c.every_ms;
    }
    // A second nudge a little later is a second level.
    int next_step = 0;
    int level = level_after_pointer_move(10, -2, 0, &next_step);
    level = level_after_pointer_move(level, -2, 400, &next_step);
    EXPECT_EQ(level, 12);
}

TEST(EditorHandOver, OnlyANormalExitWithALevelPlays)
{
    struct { int kind, code, level; } cases[] = {
        { RUN_EXITED, 0, 0 }, { RUN_EXITED, 255, 0 }, { RUN_EXITED, 7, 7 }, { RUN_EXITED, 1, 1 },
        { RUN_EXITED, 254, 254 }, { RUN_SIGNALLED, 7, 0 }, { RUN_NOT_STARTED, 0, 0 },
    };
    for (auto &c : cases)
        EXPECT_EQ(editor_level_to_play(c.kind, c.code), c.level) << c.kind << " " << c.code;
}

TEST(EditorHandOver, StandInEditorsAreRunWithTheLevel)
{
    // The stand-in sits beside this test program, as vxedit sits beside vxgame.
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    std::string folder(self, strrchr(self, '/') + 1);
    std::string script = folder + "vx_standin_editor";
    std::string record = folder + "vx_standin_editor.arg";
    write_bytes(script, "#!/bin/sh\necho \"$1\" > '" + record + "'\nexit \"$VX_STANDIN_CODE\"\n");
    chmod(script.c_str(), 0755);

    for (int code : { 0, 255, 7 }) {
        setenv("VX_STANDIN_CODE", std::to_string(code).c_str(), 1);
        int got = -1;
        EXPECT_EQ(run_program_beside_self("vx_standin_editor", 42, &got), RUN_EXITED);
        EXPECT_EQ(got, code);
        EXPECT_EQ(read_bytes(record), "42\n");
    }
    int got = -1;
    EXPECT_EQ(run_program_beside_self("no_such_editor_here", 1, &got), RUN_NOT_STARTED);
    write_bytes(script, "#!/bin/sh\nkill -9 $$\n");
    EXPECT_EQ(run_program_beside_self("vx_standin_editor", 1, &got), RUN_SIGNALLED);
    remove(script.c_str());
    remove(record.c_str());
}
