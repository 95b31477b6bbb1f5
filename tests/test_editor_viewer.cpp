// test_editor_viewer.cpp: the object viewer driven by a scripted mouse: stepping through a type, deleting, creating, moving, the row height, every panel.
#include "tests/editor_test_util.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace {

// The common controls at 640 x 480 with rows of 18 pixels.
enum {
    NEXT_X = 430, PREVIOUS_X = 580, HELP_X = 500, ROW0_Y = 54,
    MOVE_X = 430, CREATE_X = 590, DELETE_X = 515, ROW1_Y = 72,
    COPY_X = 520, ROW2_Y = 90
};

Script click(int x, int y)
{
    return { { x, y, 1 }, { x, y, 0 } };
}

// The steps, then ESC held until the viewer sees it, then let go.
Script then_leave(std::initializer_list<Script> parts)
{
    Script all;
    for (const Script &p : parts)
        all.insert(all.end(), p.begin(), p.end());
    all.push_back({ 1, 470, 0, KEY_ESC });
    all.push_back({ 1, 470, 0 });
    return all;
}

class Viewer : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        init_names_and_menus();
        draw_item_type = 1;
        draw_item = 16;
    }
    void TearDown() override
    {
        button_spacing = 18;
        EditorScreenTest::TearDown();
    }
    void sort_all()
    {
        sort_item_records(NULL);
        sort_enemy_rows(NULL);
    }
    // Opens the viewer on the record with the script; answers the record that
    // "Copy to Draw Item" names at the end (-1 when it was not reached).
    int view(int is_enemy, int n, std::initializer_list<Script> steps, bool copy_at_end = true)
    {
        Script s;
        for (const Script &p : steps)
            s.insert(s.end(), p.begin(), p.end());
        if (copy_at_end) {
            Script c = click(COPY_X, ROW2_Y);
            s.insert(s.end(), c.begin(), c.end());
        }
        draw_item_type = 1;
        draw_item = -1;
        mouse_b = 0;
        script_pointer(then_leave({ s }));
        run_object_viewer(is_enemy, n);
        EXPECT_EQ(mouse_b, 0);
        EXPECT_EQ(key[KEY_ESC], 0);
        return draw_item_type == 1 ? -1 : draw_item;
    }
};

} // namespace

// Next and Previous stay within the type's group: at either end they do nothing.
TEST_F(Viewer, NextAndPreviousStayInTheGroup)
{
    for (int e = 0; e < 3; e++)
        put_enemy(e, ENEMY_BOUNCER, e + 1);
    put_enemy(3, ENEMY_CANNON, 9);
    put_enemy(4, ENEMY_ZODORAZUR, 9);
    sort_all();
    int first = enemy_type_first[ENEMY_BOUNCER];
    struct {
        const char *what;
        int start;
        std::vector<int> xs;        // Next or Previous, in order
        int shown;
    } cases[] = {
        { "next", 0, { NEXT_X }, 1 },
        { "next twice", 0, { NEXT_X, NEXT_X }, 2 },
        { "next on the last", 2, { NEXT_X }, 2 },
        { "previous on the first", 0, { PREVIOUS_X }, 0 },
        { "there and back", 0, { NEXT_X, NEXT_X, PREVIOUS_X }, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Script s;
        for (int x : c.xs) {
            Script k = click(x, ROW0_Y);
            s.insert(s.end(), k.begin(), k.end());
        }
        EXPECT_EQ(view(1, first + c.start, { s }), first + c.shown);
        EXPECT_EQ(Ei[first + c.shown][EI_TYPE], ENEMY_BOUNCER);
    }
}

// Delete on the only Door closes the viewer; on the last of three Keys it
// shows the second; a deleted Draw Item is forgotten first.
TEST_F(Viewer, DeleteClosesOrShowsTheNeighbour)
{
    put_item(0, ITEM_DOOR, 1005, 1);
    for (int i = 1; i <= 3; i++)
        put_item(i, ITEM_KEY, 1039, i + 1);
    sort_all();
    int door = item_type_first[ITEM_DOOR];
    draw_item_type = 2;
    draw_item = door;
    // Closed at once: the Copy click after the Delete is not seen as one.
    script_pointer(then_leave({ click(DELETE_X, ROW1_Y), click(COPY_X, ROW2_Y) }));
    run_object_viewer(0, door);
    EXPECT_EQ(item_type_count[ITEM_DOOR], 0);
    EXPECT_EQ(draw_item_type, 1);                   // the deleted Door is not placed by the next click
    EXPECT_EQ(key[KEY_ESC], 0);

    int first = item_type_first[ITEM_KEY];
    int third_mark = items[first + 2][10];
    int shown = view(0, first + 2, { click(DELETE_X, ROW1_Y) });
    EXPECT_EQ(item_type_count[ITEM_KEY], 2);
    EXPECT_EQ(shown, first + 1);
    for (int i = 0; i < MAX_ITEMS; i++)
        EXPECT_FALSE(items[i][IT_TYPE] == ITEM_KEY && items[i][10] == third_mark);
}

// Create in a Door viewer runs the door creator and shows the new door; in
// a Bonus viewer it says there is no creator and stays on the same Bonus.
TEST_F(Viewer, CreateShowsTheNewObject)
{
    put_item(0, ITEM_DOOR, 1005, 1);
    put_item(1, ITEM_BONUS, 30, 2);
    sort_all();
    int door = item_type_first[ITEM_DOOR];
    int shown = view(0, door, { click(CREATE_X, ROW1_Y), pick_script(10, 10), pick_script(20, 20) });
    ASSERT_GE(shown, 0);
    EXPECT_EQ(items[shown][IT_TYPE], ITEM_DOOR);
    EXPECT_EQ(items[shown][IT_X], 200);
    EXPECT_EQ(item_type_count[ITEM_DOOR], 2);

    int bonus = item_type_first[ITEM_BONUS];
    EXPECT_EQ(view(0, bonus, { click(CREATE_X, ROW1_Y) }), bonus);
    EXPECT_STREQ(last_message, "No creator exists for the current item type.");
    EXPECT_EQ(item_type_count[ITEM_BONUS], 1);
}

// Move stores the picked block's corner, also for an enemy between blocks.
TEST_F(Viewer, MoveStoresWholeBlocks)
{
    put_enemy(0, ENEMY_FLAPPER, 1);
    Ef[0][EF_X] = 103.5f;
    Ef[0][EF_Y] = 207.25f;
    put_item(0, ITEM_MINE, 30, 1);
    sort_all();
    view(1, 0, { click(MOVE_X, ROW1_Y), pick_script(20, 30) });
    EXPECT_EQ(Ef[0][EF_X], 400.0f);
    EXPECT_EQ(Ef[0][EF_Y], 600.0f);
    view(0, 0, { click(MOVE_X, ROW1_Y), pick_script(7, 8) });
    EXPECT_EQ(items[0][IT_X], 140);
    EXPECT_EQ(items[0][IT_Y], 160);
    // A cancelled pick moves nothing and does not close the viewer.
    view(0, 0, { click(MOVE_X, ROW1_Y), { { 9, 9, 0 }, { 9, 9, 2 }, { 9, 9, 0 } } });
    EXPECT_EQ(items[0][IT_X], 140);
    EXPECT_EQ(draw_item, 0);                        // Copy after the cancel was still reached
}

// The row-height slider moves every row below at once; the next opening
// starts again at 18.
TEST_F(Viewer, RowHeightSlider)
{
    put_item(0, ITEM_MINE, 30, 1);
    sort_all();
    // The knob of 18 on 10..40 over 601..631 sits at 609; dragged to the right end: 40.
    Script drag = { { 609, 16, 1 }, { 640, 16, 1 }, { 640, 16, 0 } };
    // With rows of 40, row 2 (Copy) lies at 126..164.
    Script copy = click(COPY_X, 140);
    script_pointer(then_leave({ drag, { { 1, 470, 0 } }, copy }));
    draw_item_type = 1;
    run_object_viewer(0, 0);
    EXPECT_EQ(button_spacing, 40);
    EXPECT_EQ(row_top(3), 46 + 3 * 40);
    EXPECT_EQ(draw_item_type, 2);
    view(0, 0, {}, false);
    EXPECT_EQ(button_spacing, 18);
}

// A Bonus shows a slider for each bonus word it gives, none when all are 0.
TEST_F(Viewer, BonusSlidersOnlyForItsWords)
{
    struct {
        int health, bullets, time;
        bool slider;
    } cases[] = { { 0, 0, 0, false }, { 20, 0, 0, true }, { 0, 0, 50, true } };
    for (const auto &c : cases) {
        put_item(0, ITEM_BONUS, 30, 0);
        items[0][7] = c.health;
        items[0][8] = c.bullets;
        items[0][9] = c.time;
        clear_bitmap(screen);
        mouse_x = mouse_y = 1;
        poll_type_panel(2, ITEM_BONUS, 0);
        // Row 4 spans 118..134; a slider's outer ring is 12 + 224.
        EXPECT_EQ(count_colour(screen, 12 + 224, 404, 118, 636, 134) > 0, c.slider);
        EXPECT_GT(count_colour(screen, 15, 404, 100, 636, 116), 0);      // the motion button
        const char *topics[3];
        EXPECT_EQ(viewer_help_topics(2, ITEM_BONUS, 0, topics),
                  (c.health != 0) + (c.bullets != 0) + (c.time != 0));
    }
}

// Every topic Help can open is a section of the help text; a Warp has none.
TEST_F(Viewer, HelpTopicsAreInTheHelpText)
{
    std::ifstream f(std::string(VX_DATA_DIR) + "/vxhelp.txt");
    std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    put_item(0, ITEM_BONUS, 30, 0);
    items[0][7] = items[0][8] = items[0][9] = 5;
    const char *topics[3];
    int total = 0;
    for (int kind = 2; kind <= 3; kind++)
        for (int type = 0; type < 20; type++) {
            int count = viewer_help_topics(kind, type, 0, topics);
            total += count;
            for (int i = 0; i < count; i++)
                EXPECT_NE(text.find(std::string("<section>") + topics[i]), std::string::npos) << topics[i];
        }
    EXPECT_EQ(total, 8 + 11 + 3);
    EXPECT_EQ(viewer_help_topics(2, ITEM_WARP, 0, topics), 0);
}

// Every type's panel opens and closes at every screen size, with hostile
// words too; types the sort does not count show their record alone: Next
// does nothing and Delete closes the viewer.
TEST_F(Viewer, EveryPanelOpensAndCloses)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct {
        int w, h;
    } screens[] = { { 640, 480 }, { 800, 600 }, { 1024, 768 } };
    for (const auto &sc : screens) {
        use_screen(sc.w, sc.h);
        for (int hostile = 0; hostile <= 1; hostile++) {
            for (int type = 1; type <= 16; type++) {
                SCOPED_TRACE(std::to_string(sc.w) + " item " + std::to_string(type));
                put_item(0, type, 30, hostile ? 21474836 : 1);
                if (hostile)
                    items[0][IT_X] = -2147483647;
                sort_all();
                view(0, 0, {}, false);
            }
            for (int type = 1; type <= 13; type++) {
                SCOPED_TRACE(std::to_string(sc.w) + " enemy " + std::to_string(type));
                put_enemy(0, type, hostile ? 21474836 : 1);
                if (hostile)
                    Ef[0][EF_X] = Ef[0][EF_XINC] = nan;
                sort_all();
                view(1, 0, {}, false);
            }
        }
    }
    use_screen(640, 480);
    put_item(0, 77, 30, 1);
    put_item(1, 77, 30, 2);
    sort_all();
    EXPECT_EQ(view(0, 0, { click(NEXT_X, ROW0_Y) }), 0);
    draw_item_type = 1;
    script_pointer(then_leave({ click(DELETE_X, ROW1_Y), click(COPY_X, ROW2_Y) }));
    run_object_viewer(0, 0);
    EXPECT_EQ(draw_item_type, 1);                   // closed at once after the delete
    EXPECT_EQ(items[1][IT_TYPE], 0);                // the sort moved the other one down
    EXPECT_EQ(items[0][IT_TYPE], 77);
}
