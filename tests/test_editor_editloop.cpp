// test_editor_editloop.cpp: what the edit loop finds under the pointer.
#include "tests/editor_test_util.h"

#include <climits>
#include <cmath>

class EditorViewItem : public EditorTest {
protected:
    void TearDown() override
    {
        for (int l = 0; l < MAX_LIFTS; l++)
            erase_lift(0);
        num_lifts = 0;
        EditorTest::TearDown();
    }
};

// An item at (100, 100), an enemy at (100, 100) and a lift corner at (105, 105).
TEST_F(EditorViewItem, LiftsOverEnemiesOverItemsOverTheBlock)
{
    blocks[5][5] = 130;
    put_item(3, ITEM_BONUS, 300);
    items[3][IT_X] = items[3][IT_Y] = 100;
    EXPECT_EQ(find_view_item(110, 110, 5, 5), 2);
    EXPECT_EQ(view_item, 3);

    put_enemy(6, 4, 1);
    Ef[6][EF_X] = Ef[6][EF_Y] = 100.0f;
    EXPECT_EQ(find_view_item(110, 110, 5, 5), 3);
    EXPECT_EQ(view_item, 6);

    ASSERT_EQ(construct_lift(0, "Up", 2, 1, 3, 1), 1);
    num_lifts = 1;
    lifts[0]->x1 = lifts[0]->y1 = 105;
    EXPECT_EQ(find_view_item(110, 110, 5, 5), 4);
    EXPECT_EQ(view_item, 0);

    EXPECT_EQ(find_view_item(150, 150, 7, 7), 1);       // nothing there but the block
    EXPECT_EQ(view_item, 0);
    EXPECT_EQ(find_view_item(101, 101, 5, 5), 1);       // on the block of (5, 5)
    EXPECT_EQ(view_item, 130);
}

// The boxes are open: an item's runs x+1..x+17, y+5..y+15; an enemy's
// x+3..x+17, y+3..y+17. Within a table the highest index wins.
TEST_F(EditorViewItem, BoxEdgesAndTheHighestIndex)
{
    put_item(1, ITEM_MINE, 300);
    items[1][IT_X] = items[1][IT_Y] = 200;
    put_item(4, ITEM_MINE, 300);
    items[4][IT_X] = items[4][IT_Y] = 200;
    struct { int px, py, type; } cases[] = {
        { 200, 210, 1 }, { 201, 210, 2 }, { 217, 210, 2 }, { 218, 210, 1 },
        { 210, 204, 1 }, { 210, 205, 2 }, { 210, 215, 2 }, { 210, 216, 1 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(find_view_item(c.px, c.py, 10, 10), c.type) << c.px << "," << c.py;
        if (c.type == 2) {
            EXPECT_EQ(view_item, 4);
        }
    }
    put_enemy(2, 4, 1);
    Ef[2][EF_X] = Ef[2][EF_Y] = 400.5f;     // truncated to 400
    EXPECT_EQ(find_view_item(402, 410, 20, 20), 1);
    EXPECT_EQ(find_view_item(403, 403, 20, 20), 3);
    EXPECT_EQ(find_view_item(417, 417, 20, 20), 3);
    EXPECT_EQ(find_view_item(418, 410, 20, 20), 1);
}

TEST_F(EditorViewItem, HostileRecordsAreOnlyCompared)
{
    put_item(0, ITEM_BONUS, 300);
    items[0][IT_X] = INT_MAX;
    items[0][IT_Y] = INT_MAX;
    put_enemy(0, 4, 1);
    Ef[0][EF_X] = NAN;
    Ef[0][EF_Y] = INFINITY;
    put_enemy(1, 99, 1);
    Ef[1][EF_X] = Ef[1][EF_Y] = 0.0f;
    EXPECT_EQ(find_view_item(10, 10, 0, 0), 3);     // an unknown type is still an enemy there
    EXPECT_EQ(view_item, 1);
    EXPECT_EQ(find_view_item(INT_MAX, INT_MAX, 99, 99), 1);
    num_lifts = 25;                                 // more than the table holds
    EXPECT_EQ(find_view_item(10, 10, 0, 0), 3);
    num_lifts = 0;
}
