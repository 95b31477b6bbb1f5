// test_editor_pages.cpp: viewer pages: title bar, marked map, name line, map shapes of each type, legends.
#include "tests/editor_test_util.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

class Pages : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        init_names_and_menus();
    }
    void sort_all()
    {
        sort_item_records(NULL);
        sort_enemy_rows(NULL);
    }
};

struct LegendCase {
    int kind, type;
    std::vector<std::string> lines;
    std::vector<int> colours;
};

} // namespace

// Every type's legend: its lines in the colours of their map shapes; types
// without shapes of their own show only the word "Legend".
TEST_F(Pages, EveryTypeHasItsLegend)
{
    const LegendCase cases[] = {
        { 3, 3, { "ZodoRazur Location", "Bullet Proximity" }, { 13, 14 } },
        { 3, 4, { "Bouncer Location" }, { 13 } },
        { 3, 6, { "Cannon Location" }, { 13 } },
        { 3, 7, { "Vovevide Location", "Trigger Box", "Extended Postion" }, { 13, 14, 10 } },
        { 3, 8, { "DizeVar Location", "Bullet Proximity" }, { 13, 14 } },
        { 3, 9, { "Cloner Location", "Source Area", "Destination Area", "Trigger Box" },
          { 13, 10, 11, 14 } },
        { 3, 11, { "Block Walker Location" }, { 13 } },
        { 3, 12, { "Flapper Location", "Bullet Trigger Box" }, { 13, 14 } },
        { 2, 1, { "Door Location", "Destination" }, { 13, 10 } },
        { 2, 2, { "Bonus Location" }, { 13 } },
        { 2, 3, { "Exit Location" }, { 13 } },
        { 2, 4, { "Key Location", "Block Range" }, { 13, 10 } },
        { 2, 5, { "Start Location" }, { 13 } },
        { 2, 6, { "Free Man Location" }, { 13 } },
        { 2, 7, { "Mine Location" }, { 13 } },
        { 2, 8, { "Bomb Location", "Damage Range" }, { 13, 14 } },
        { 2, 10, { "Message Location" }, { 13 } },
        { 2, 11, { "Rocket Location", "Damage Range" }, { 13, 14 } },
        { 2, 12, { "Warp Location" }, { 13 } },
        { 2, 14, { "Switch Location" }, { 13 } },
        { 2, 15, { "Rezurizo Location" }, { 13 } },
        { 3, 1, { "" }, { 13 } }, { 3, 2, { "" }, { 13 } }, { 3, 5, { "" }, { 13 } },
        { 3, 10, { "" }, { 13 } }, { 3, 99, { "" }, { 13 } }, { 3, -7, { "" }, { 13 } },
        { 2, 9, { "" }, { 13 } }, { 2, 13, { "" }, { 13 } }, { 2, 2000000000, { "" }, { 13 } },
    };
    for (const LegendCase &c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.type));
        ViewerLegend g = viewer_legend(c.kind, c.type);
        ASSERT_EQ(g.count, (int)c.lines.size() + 1);
        EXPECT_EQ(g.colours[0], 7);
        for (size_t i = 0; i < c.lines.size(); i++) {
            EXPECT_EQ(g.lines[i + 1], c.lines[i]);
            EXPECT_EQ(g.colours[i + 1], c.colours[i]);
        }
    }
}

// The box sits on the map's bottom edge and grows upward: a Cloner's (five
// lines) starts 24 pixels higher than an Exit's (two).
TEST_F(Pages, TheLegendBoxGrowsUpward)
{
    put_item(0, ITEM_EXIT, 30);
    put_enemy(0, ENEMY_CLONER, 0);
    sort_all();
    auto frame_top = [] {
        for (int y = 44; y < 400; y++)
            if (getpixel(screen, panel_x + 100, y) == 13 && getpixel(screen, panel_x - 100, y) == 13)
                return y;
        return -1;
    };
    draw_viewer_page(2, ITEM_EXIT, 0);
    int exit_top = frame_top();
    draw_viewer_page(3, ENEMY_CLONER, 0);
    EXPECT_EQ(frame_top(), exit_top - 24);
    EXPECT_EQ(exit_top, 400 + 8 * 2 - 38);
}

TEST_F(Pages, TheNameLineCountsTheTypesGroup)
{
    put_item(0, ITEM_DOOR, 30);
    put_item(1, ITEM_DOOR, 30);
    put_item(2, 13, 30);
    put_enemy(0, ENEMY_BOUNCER, 0);
    put_enemy(1, 2, 0);
    sort_all();
    char line[80];
    format_object_place(line, sizeof line, 2, ITEM_DOOR, item_type_first[ITEM_DOOR]);
    EXPECT_STREQ(line, "Door 1 of 2");
    format_object_place(line, sizeof line, 2, ITEM_DOOR, item_type_first[ITEM_DOOR] + 1);
    EXPECT_STREQ(line, "Door 2 of 2");
    format_object_place(line, sizeof line, 3, ENEMY_BOUNCER, enemy_type_first[ENEMY_BOUNCER]);
    EXPECT_STREQ(line, "Bouncer 1 of 1");
    format_object_place(line, sizeof line, 2, 77, 3);       // a type the sort does not count
    EXPECT_STREQ(line, "");
    format_object_place(line, sizeof line, 3, 40, 3);
    EXPECT_STREQ(line, "");
}

// Title bar, map frame and the object's cell with its cross, colour 13.
TEST_F(Pages, ThePageMarksTheObjectsBlock)
{
    put_item(0, ITEM_BONUS, 30, 0);
    items[0][IT_X] = 200;
    items[0][IT_Y] = 100;
    sort_all();
    draw_viewer_page(2, ITEM_BONUS, 0);
    EXPECT_EQ(getpixel(screen, 400, 0), 13);            // title bar line 0
    EXPECT_EQ(getpixel(screen, 600, 14), 13 + 16 * 14);
    EXPECT_EQ(getpixel(screen, 41, 21), 13);            // the cell (40..43, 20..23)
    EXPECT_EQ(getpixel(screen, 200, 22), 13);           // the cross
    EXPECT_EQ(getpixel(screen, 42, 300), 13);
    EXPECT_EQ(getpixel(screen, 399, 200), 13);          // the map's frame
    EXPECT_EQ(getpixel(screen, panel_x - 94, 30), 15);  // the preview frame
}

// Reaches are shown in whole blocks: 50 pixels at zoom scale 4 grow the cell
// by 8 pixels each side, 19 leave only the cell outline; a Bomb and a Rocket
// with the same range show the same box, at every scale.
TEST_F(Pages, ReachBoxesInWholeBlocks)
{
    struct {
        int w, h;
    } screens[] = { { 640, 480 }, { 800, 600 }, { 1024, 768 } };
    for (const auto &sc : screens) {
        use_screen(sc.w, sc.h);
        int zs = zoom_scale;
        for (int reach : { 50, 19, 125 }) {
            SCOPED_TRACE(std::to_string(zs) + " " + std::to_string(reach));
            int k = (reach / 20) * zs;
            put_enemy(0, ENEMY_ZODORAZUR, 0);
            Ef[0][EF_X] = 400;
            Ef[0][EF_Y] = 600;
            Ei[0][EI_BULLET_PROXIMITY] = reach;
            put_item(0, ITEM_BOMB, 30, 0);
            put_item(1, ITEM_ROCKET, 30, 0);
            for (int i = 0; i < 2; i++) {
                items[i][IT_X] = 400;
                items[i][IT_Y] = 600;
                items[i][ITEM_DAMAGE_RANGE] = reach;
            }
            sort_all();
            struct {
                int kind, type, n;
            } pages[] = { { 3, ENEMY_ZODORAZUR, 0 },
                          { 2, ITEM_BOMB, item_type_first[ITEM_BOMB] },
                          { 2, ITEM_ROCKET, item_type_first[ITEM_ROCKET] } };
            for (const auto &p : pages) {
                draw_viewer_page(p.kind, p.type, p.n);
                int left = 20 * zs - k, top = 30 * zs - k, right = 21 * zs + k - 1;
                EXPECT_EQ(getpixel(screen, left, top), 14);
                EXPECT_EQ(getpixel(screen, right, top), 14);
                EXPECT_EQ(getpixel(screen, left - 1, top), 0);
                EXPECT_EQ(getpixel(screen, right + 1, top), 0);
            }
        }
    }
}

// Where the VovEvide stands once out, its trigger box, the door's
// destination, the key's range with its cross, a Flapper's box and a
// Cloner's areas.
TEST_F(Pages, TypeShapesOnTheMap)
{
    put_enemy(0, ENEMY_VOVEVIDE, 0);
    Ef[0][EF_X] = Ef[0][EF_Y] = 100;
    Ei[0][EI_EXTEND_FRAMES] = 10;
    Ef[0][EF_XINC] = 10;
    Ef[0][EF_YINC] = 0;
    Ei[0][EI_TRIGGER_X1] = 30;
    Ei[0][EI_TRIGGER_Y1] = 40;
    Ei[0][EI_TRIGGER_X2] = 50;
    Ei[0][EI_TRIGGER_Y2] = 60;
    sort_all();
    draw_viewer_page(3, ENEMY_VOVEVIDE, 0);
    EXPECT_EQ(getpixel(screen, 10 * 4 + 1, 5 * 4 + 1), 10);    // extended position, block (10, 5)
    EXPECT_EQ(getpixel(screen, 5 * 4 + 1, 5 * 4 + 1), 13);     // its own block
    EXPECT_EQ(getpixel(screen, 31 * 4, 45 * 4), 14);           // trigger box from (x1 + 1) * zs
    EXPECT_EQ(getpixel(screen, 50 * 4, 45 * 4), 14);
    Ei[0][EI_EXTEND_FRAMES] = 0;
    draw_viewer_page(3, ENEMY_VOVEVIDE, 0);
    EXPECT_EQ(getpixel(screen, 5 * 4 + 1, 5 * 4 + 1), 10);     // extended onto itself

    put_item(0, ITEM_DOOR, 30, 0);
    items[0][DOOR_DEST_X] = 70;
    items[0][DOOR_DEST_Y] = 80;
    put_item(1, ITEM_KEY, 30, 0);
    items[1][KEY_RANGE_X1] = 10;
    items[1][KEY_RANGE_Y1] = 60;
    items[1][KEY_RANGE_X2] = 20;
    items[1][KEY_RANGE_Y2] = 70;
    sort_all();
    draw_viewer_page(2, ITEM_DOOR, item_type_first[ITEM_DOOR]);
    EXPECT_EQ(getpixel(screen, 70 * 4 + 1, 80 * 4 + 1), 10);
    EXPECT_EQ(getpixel(screen, 1, 80 * 4 + 2), 10);
    draw_viewer_page(2, ITEM_KEY, item_type_first[ITEM_KEY]);
    EXPECT_EQ(getpixel(screen, 10 * 4, 62 * 4), 10);
    EXPECT_EQ(getpixel(screen, 20 * 4 + 3, 62 * 4), 10);
    EXPECT_EQ(getpixel(screen, 1, 65 * 4 + 2), 10);            // the cross through the middle
    EXPECT_EQ(getpixel(screen, 15 * 4 + 2, 1), 10);

    put_enemy(0, ENEMY_FLAPPER, 0);
    Ef[0][EF_X] = 1000;
    Ef[0][EF_Y] = 1000;
    Ei[0][EI_TRIGGER_BOX_WIDTH] = 100;
    Ei[0][EI_TRIGGER_BOX_HEIGHT] = 40;
    Ei[0][EI_TRIGGER_BOX_DEPTH] = 60;
    sort_all();
    draw_viewer_page(3, ENEMY_FLAPPER, 0);
    EXPECT_EQ(getpixel(screen, 200 - 20, 200 - 8), 14);        // width 5 blocks, height 2 above
    EXPECT_EQ(getpixel(screen, 203 + 20, 203 + 12), 14);       // depth 3 below

    put_enemy(0, ENEMY_CLONER, 0);
    Ef[0][EF_SOURCE_X] = 402;
    Ef[0][EF_SOURCE_Y] = 802;
    Ef[0][EF_SOURCE_W] = 100;
    Ef[0][EF_SOURCE_H] = 60;
    Ef[0][EF_DEST_X] = 1002;
    Ef[0][EF_DEST_Y] = 802;
    sort_all();
    draw_viewer_page(3, ENEMY_CLONER, 0);
    EXPECT_EQ(getpixel(screen, 80, 170), 10);                  // source 400..500 x 800..860
    EXPECT_EQ(getpixel(screen, 100, 170), 10);
    EXPECT_EQ(getpixel(screen, 200, 170), 11);                 // destination from 1000
    EXPECT_EQ(getpixel(screen, 220, 170), 11);
}

// Hostile words in every type's record draw a page without harm.
TEST_F(Pages, HostileRecordsDrawWithoutHarm)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = INFINITY;
    for (int type = -1; type <= 16; type++) {
        for (int w = 0; w < ITEM_WORDS; w++)
            items[0][w] = w % 2 ? 2147483647 : -2147483647 - 1;
        items[0][IT_TYPE] = type;
        draw_viewer_page(2, type, 0);
    }
    for (int type = -1; type <= 13; type++) {
        for (int w = 0; w < EI_WORDS; w++)
            Ei[0][w] = w % 2 ? 2147483647 : -2147483647 - 1;
        for (int w = 0; w < EF_WORDS; w++)
            Ef[0][w] = w % 3 == 0 ? nan : w % 3 == 1 ? inf : -3e38f;
        Ei[0][EI_TYPE] = type;
        draw_viewer_page(3, type, 0);
    }
    draw_viewer_page(2, ITEM_DOOR, MAX_ITEMS);
    draw_viewer_page(3, ENEMY_BOUNCER, -1);
    current_lift = 25;
    draw_viewer_page(4, 0, 0);
    SUCCEED();
}

// The lift page: the preview in its frame and "Lift k of n".
TEST_F(Pages, TheLiftPageShowsThePreview)
{
    ASSERT_EQ(construct_lift(0, "A", 3, 1, 6, 1), 1);
    ASSERT_EQ(construct_lift(1, "B", 5, 2, 7, 1), 1);
    num_lifts = 2;
    current_lift = 1;
    draw_viewer_page(4, 0, 0);
    EXPECT_EQ(getpixel(screen, panel_x - 90, 30), 15);
    EXPECT_EQ(getpixel(screen, panel_x - 86, 24), 9 * 16 + 7);  // the preview's outer ring
    EXPECT_EQ(count_colour(screen, 13, panel_x - 60, 29, panel_x + 60, 36) > 0, true);
}
