// game_test_util.cpp: the game tests' fixture.
#include "tests/game_test_util.h"

#include <unistd.h>

void GameTest::SetUp()
{
    ScratchFolder::SetUp();
    use_screen(640, 480);
    set_config_file("test.cfg");
    init_menu_texts();
    ASSERT_EQ(create_game_bitmaps(), 1);
}

void GameTest::TearDown()
{
    // Otherwise the configuration held in memory would be written into the
    // next test's folder when that one sets its own.
    set_config_data("", 0);
    destroy_game_bitmaps();
    if (screen)
        destroy_bitmap(screen);
    screen = NULL;
    ScratchFolder::TearDown();
}

void GameTest::use_screen(int w, int h)
{
    if (screen)
        destroy_bitmap(screen);
    screen = create_bitmap_ex(8, w, h);
    clear_bitmap(screen);
}

void GameTest::start_shipped_level(int level)
{
    ASSERT_EQ(chdir(VX_DATA_DIR), 0) << VX_DATA_DIR;
    int shapes = load_sprit_file();
    set_up_new_game(level);
    int started = start_level_from_state();
    ASSERT_EQ(chdir(dir.c_str()), 0) << dir;
    ASSERT_EQ(shapes, 1);
    ASSERT_EQ(started, 1) << "level " << level;
}
