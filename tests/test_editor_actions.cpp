// test_editor_actions.cpp: the edit menu's lines for the thing under the pointer and what they do.
#include "tests/editor_test_util.h"

class EditorActions : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        init_names_and_menus();
        screen = create_bitmap_ex(8, 640, 480);
        clear_bitmap(screen);
        draw_item_type = 1;
        draw_item = 16;
    }
    void TearDown() override
    {
        while (num_lifts > 0)
            erase_lift(0);
        destroy_bitmap(screen);
        screen = NULL;
        EditorTest::TearDown();
    }
};

TEST_F(EditorActions, MenuLinesNameTheThingUnderThePointer)
{
    put_item(2, ITEM_BONUS, 300);
    put_item(3, 77, 300);                   // a type without a name
    put_enemy(4, 3, 1);
    ASSERT_EQ(construct_lift(0, "Big Lift", 2, 1, 3, 1), 1);
    std::string long_name(LIFT_NAME_MAX, 'n');
    ASSERT_EQ(construct_lift(1, long_name.c_str(), 2, 1, 3, 1), 1);
    num_lifts = 2;
    struct { int type, n; const char *copy, *view, *del; } cases[] = {
        { 1, 130, "Copy Block    ", "              ", "                " },
        { 2, 2, "Copy Bonus  ", "View Bonus  ", "Delete Bonus " },
        { 2, 3, "Copy   ", "View   ", "Delete  " },
        { 3, 4, "Copy ZodoRazur  ", "View ZodoRazur  ", "Delete ZodoRazur " },
        { 4, 0, "              ", "View Lift 'Big Lift'", "Delete Lift 'Big Lift'" },
        { 4, 7, "              ", "View Lift ''", "Delete Lift ''" },
    };
    for (const auto &c : cases) {
        write_edit_menu_lines(c.type, c.n);
        EXPECT_STREQ(menu_text[EDIT_MENU][2], c.copy);
        EXPECT_STREQ(menu_text[EDIT_MENU][3], c.view);
        EXPECT_STREQ(menu_text[EDIT_MENU][4], c.del);
    }
    write_edit_menu_lines(4, 1);            // cut to the line's room
    EXPECT_EQ(strlen(menu_text[EDIT_MENU][4]), (size_t)EDITOR_MENU_LINE_SIZE - 1);
    write_edit_menu_lines(9, 0);            // no such kind: the lines stay
    EXPECT_EQ(strlen(menu_text[EDIT_MENU][4]), (size_t)EDITOR_MENU_LINE_SIZE - 1);
    EXPECT_STREQ(menu_text[EDIT_MENU][5], "------------------------");
}

TEST_F(EditorActions, CopyMakesTheThingUnderThePointerTheDrawItem)
{
    struct { int type, n, draw_type, draw; } cases[] = {
        { 1, 130, 1, 130 }, { 2, 7, 2, 7 }, { 3, 5, 3, 5 }, { 4, 1, 1, 16 },
    };
    for (const auto &c : cases) {
        draw_item_type = 1;
        draw_item = 16;
        view_item_type = c.type;
        view_item = c.n;
        EXPECT_EQ(do_edit_menu_line(2, 0, 0), 0);
        EXPECT_EQ(draw_item_type, c.draw_type);
        EXPECT_EQ(draw_item, c.draw);
    }
}

TEST_F(EditorActions, DeleteItemFreesItsTextAndEmptiesTheCell)
{
    put_item(0, ITEM_MESSAGE, 310, 1, "Bye");
    put_item(1, ITEM_BONUS, 300, 2);
    blocks[4][5] = 140;
    draw_item_type = 2;
    draw_item = 0;
    view_item_type = 2;
    view_item = 0;
    do_edit_menu_line(4, 4, 5);
    EXPECT_EQ(blocks[4][5], 0);
    EXPECT_EQ(draw_item_type, 1);
    EXPECT_EQ(draw_item, 16);
    EXPECT_EQ(items[0][IT_TYPE], ITEM_BONUS);           // sorted up
    EXPECT_EQ(items[1][IT_TYPE], ITEM_FREE);
    EXPECT_EQ(item_messages[1], nullptr);
    EXPECT_EQ(item_messages[0], nullptr);
}

TEST_F(EditorActions, DeleteEnemyClearsItsFirstTenWordsOnly)
{
    put_enemy(0, 4, 1);
    put_enemy(1, 6, 2);
    blocks[2][2] = 150;
    draw_item_type = 3;
    draw_item = 0;                          // another enemy is the Draw Item
    view_item_type = 3;
    view_item = 1;
    do_edit_menu_line(4, 2, 2);
    EXPECT_EQ(blocks[2][2], 150);
    EXPECT_EQ(draw_item_type, 3);
    EXPECT_EQ(draw_item, 0);
    EXPECT_EQ(Ei[0][EI_TYPE], 4);
    EXPECT_EQ(Ei[1][EI_TYPE], 0);
    for (int w = 0; w < ENEMY_CLEARED_WORDS; w++) {
        EXPECT_EQ(Ei[1][w], 0);
        EXPECT_EQ(Ef[1][w], 0.0f);
    }
    EXPECT_EQ(Ei[1][20], enemy_word_mark(2, 20));
    EXPECT_EQ(Ef[1][12], enemy_float_mark(2, 12));

    view_item = 0;                          // now the Draw Item itself
    do_edit_menu_line(4, 2, 2);
    EXPECT_EQ(draw_item_type, 1);
    EXPECT_EQ(draw_item, 16);
}

TEST_F(EditorActions, DeleteBlockAndLift)
{
    blocks[9][8] = 200;
    view_item_type = 1;
    view_item = 200;
    do_edit_menu_line(4, 9, 8);
    EXPECT_EQ(blocks[9][8], 0);

    ASSERT_EQ(construct_lift(0, "A", 2, 1, 3, 1), 1);
    ASSERT_EQ(construct_lift(1, "B", 2, 1, 3, 1), 1);
    num_lifts = 2;
    view_item_type = 4;
    view_item = 0;
    do_edit_menu_line(4, 0, 0);
    ASSERT_EQ(num_lifts, 1);
    EXPECT_STREQ(lifts[0]->name, "B");

    view_item_type = 2;                     // out-of-range records do nothing
    view_item = MAX_ITEMS;
    do_edit_menu_line(4, 0, 0);
    view_item_type = 3;
    view_item = -1;
    do_edit_menu_line(4, 0, 0);
}

TEST_F(EditorActions, WindowsViewAndQuitLines)
{
    status_window_on = selection_window_on = 0;
    EXPECT_EQ(do_edit_menu_line(7, 0, 0), 0);
    EXPECT_EQ(status_window_on, 1);
    view_item_type = 1;
    EXPECT_EQ(do_edit_menu_line(3, 0, 0), 0);       // View on a block shows the palette
    EXPECT_EQ(selection_window_on, 1);
    selection_window_on = 0;
    EXPECT_EQ(do_edit_menu_line(8, 0, 0), 0);
    EXPECT_EQ(selection_window_on, 1);
    for (int line : { 0, 1, 5, 2 + 100, -1 })
        EXPECT_EQ(do_edit_menu_line(line, 0, 0), 0) << line;
    EXPECT_EQ(do_edit_menu_line(16, 0, 0), 1);
    EXPECT_EQ(save_and_quit, 0);

    // View on a lift that is not there, or without a screen, comes back at once.
    view_item_type = 4;
    view_item = 3;
    message_count = 0;
    do_edit_menu_line(3, 0, 0);
    EXPECT_EQ(message_count, 0);
}

TEST_F(EditorActions, ViewStaysInsideASmallerScreen)
{
    struct { int x, y, ex, ey; } cases[] = {
        { 49, 62, 49, 62 }, { 80, 62, 68, 62 }, { 49, 90, 49, 76 }, { -3, -1, 0, 0 },
    };
    for (const auto &c : cases) {
        view_x = c.x;
        view_y = c.y;
        clamp_view_to_screen();
        EXPECT_EQ(view_x, c.ex);
        EXPECT_EQ(view_y, c.ey);
    }
}

// "Zoom Full Screen" hands back the exit window under the pointer when the
// right button leaves it: that becomes the edit view, kept on the level.
TEST_F(EditorActions, ZoomFullScreenSetsTheViewToTheExitWindow)
{
    set_editor_layout();
    struct { int mx, my, view_x, view_y; } cases[] = {
        { 10 * 4, 20 * 4, 10, 20 },
        { 399, 399, 68, 76 },   // the map's far corner: as far as the view goes
    };
    for (auto &c : cases) {
        view_x = 30;
        view_y = 40;
        mouse_x = c.mx;
        mouse_y = c.my;
        mouse_b = 2;
        script_pointer({ { c.mx, c.my, 2 }, { c.mx, c.my, 0 } });
        do_edit_menu_line(6, 0, 0);
        EXPECT_EQ(view_x, c.view_x);
        EXPECT_EQ(view_y, c.view_y);
    }
}

// Headless there is no graphics mode at all: the new size is refused and the
// old one cannot be had again either. The editor then ends with 255 and says
// why, and the configuration keeps the size it had.
using EditorScreenSizeDeathTest = EditorActions;

TEST_F(EditorScreenSizeDeathTest, RefusedSizeWithNoWayBackEndsWith255AndKeepsTheConfiguration)
{
    write_bytes("vorbix.cfg", "[LEVEL_EDITOR]\nlsx = 640\nlsy = 480\n");
    set_config_file("vorbix.cfg");
    // The library may only change a screen it made: the 640 x 480 the editor
    // had is a drawing target here, not the library's screen.
    BITMAP *old_screen = create_bitmap_ex(8, 640, 480);
    message_target = old_screen;
    destroy_bitmap(screen);
    screen = NULL;
    EXPECT_EXIT(set_editor_screen_size(800, 600), testing::ExitedWithCode(255),
                "can't set a graphics mode");
    EXPECT_EQ(get_config_int("LEVEL_EDITOR", "lsx", 0), 640);
    std::string written = read_bytes("vorbix.cfg");     // as the ended editor left it
    EXPECT_EQ(written.find("800"), std::string::npos) << written;
    EXPECT_EQ(written.find("600"), std::string::npos) << written;
    message_target = NULL;
    destroy_bitmap(old_screen);
    screen = create_bitmap_ex(8, 640, 480);     // for the fixture's tear-down
}
