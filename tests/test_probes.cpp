// test_probes.cpp: the collision probes: which cells they test, block classes, lifts, and the grid's edges.
#include "tests/game_test_util.h"

#include <cstring>

namespace {

class Probes : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        memset(blocks, 0, sizeof blocks);
        level_header[HDR_LIFT_COUNT] = 0;
    }
};

// A lift of w x h blocks with its box at (x, y).
void place_lift(int n, int x, int y, int w, int h)
{
    ASSERT_EQ(construct_lift(n, "probe", w, h, 9, 1), 1);
    ASSERT_EQ(construct_lift_step(n, 0, x, y, 10, STEP_MOVE), 1);
    reset_lift(n);
    if (level_header[HDR_LIFT_COUNT] < n + 1)
        level_header[HDR_LIFT_COUNT] = n + 1;
}

} // namespace

TEST_F(Probes, RightProbeChoosesRowsByTheInCellPosition)
{
    // One solid block in column 3: a body at x 40 (column 2) looks at column 3.
    struct { int block_row, y, expected; } cases[] = {
        { 2, 40, 1 }, { 3, 40, 0 },         // m = 0: row 2 only
        { 2, 42, 1 }, { 3, 42, 0 },         // m = 2: row 2 only
        { 2, 43, 1 }, { 3, 43, 1 },         // m = 3: rows 2 and 3
        { 3, 56, 1 }, { 2, 56, 1 },         // m = 16: both
        { 3, 57, 1 }, { 2, 57, 0 },         // m = 17: row 3 only
        { 0, -5, 1 }, { 1, -5, 0 },         // y = -5 is in row 0 with m = -5
    };
    for (auto &c : cases) {
        memset(blocks, 0, sizeof blocks);
        blocks[3][c.block_row] = 130;
        EXPECT_EQ(is_right_solid(40, c.y), c.expected) << "block row " << c.block_row << ", y " << c.y;
    }
}

TEST_F(Probes, EachSideLooksAtItsOwnLine)
{
    blocks[5][5] = 130;
    EXPECT_EQ(is_right_solid(80, 100), 1);      // column 80 / 20 + 1 = 5
    EXPECT_EQ(is_right_solid(100, 100), 0);     // column 6
    EXPECT_EQ(is_left_solid(100, 100), 1);      // column 5
    EXPECT_EQ(is_left_solid(120, 100), 0);
    EXPECT_EQ(is_down_solid(100, 80, 1), 1);    // row 80 / 20 + 1 = 5
    EXPECT_EQ(is_down_solid(100, 100, 1), 0);
    EXPECT_EQ(is_up_solid(100, 120, 1, 1), 1);  // row (120 - 2) / 20 = 5
    EXPECT_EQ(is_up_solid(100, 121, 1, 1), 1);
    EXPECT_EQ(is_up_solid(100, 102, 1, 1), 1);
    EXPECT_EQ(is_up_solid(100, 101, 1, 1), 0);  // row 4
}

TEST_F(Probes, BlockClasses)
{
    struct { int v, side, up_passable, up_all; } cases[] = {
        { 0, 0, 0, 0 }, { 1, 0, 0, 0 }, { 31, 0, 0, 0 },
        { 32, 1, 0, 1 }, { 40, 1, 0, 1 }, { 63, 1, 0, 1 },
        { 64, 1, 1, 1 }, { 100, 1, 1, 1 }, { 169, 1, 1, 1 }, { 1023, 1, 1, 1 },
        { 1024, 0, 0, 0 }, { 5000, 0, 0, 0 }, { -7, 0, 0, 0 },
    };
    for (auto &c : cases) {
        memset(blocks, 0, sizeof blocks);
        blocks[5][5] = c.v;
        EXPECT_EQ(is_right_solid(80, 100), c.side) << c.v;
        EXPECT_EQ(is_left_solid(100, 100), c.side) << c.v;
        EXPECT_EQ(is_down_solid(100, 80, 0), c.side) << c.v;
        EXPECT_EQ(is_up_solid(100, 121, 0, 0), c.up_passable) << c.v;
        EXPECT_EQ(is_up_solid(100, 121, 0, 1), c.up_all) << c.v;
    }
}

TEST_F(Probes, OutsideTheGridIsSolid)
{
    EXPECT_EQ(is_right_solid(1980, 1000), 1);   // column 100
    EXPECT_EQ(is_down_solid(1000, 1980, 1), 1); // row 100
    EXPECT_EQ(is_left_solid(-25, 1000), 1);     // column -1
    EXPECT_EQ(is_up_solid(1000, -30, 1, 0), 1); // row -1
    // The rounding toward zero keeps -19..-1 in cell 0, which is empty here.
    EXPECT_EQ(is_left_solid(-19, 1000), 0);
    EXPECT_EQ(is_up_solid(1000, 1, 1, 0), 0);
    EXPECT_EQ(is_right_solid(1960, 1000), 0);   // column 99
}

TEST_F(Probes, LiftsBeforeBlocksExceptUpward)
{
    blocks[5][5] = 130;
    place_lift(0, 100, 100, 2, 1);              // box 100..139 x 100..119
    place_lift(1, 100, 100, 1, 1);              // overlapping, higher index
    EXPECT_EQ(is_right_solid(85, 100), 32);     // x1 - 18 < x < x1 - 8
    EXPECT_EQ(is_left_solid(135, 100), 32);     // x2 - 8 < x < x2 + 2
    EXPECT_EQ(is_down_solid(100, 80, 1), 32);   // y1 - 25 < y < y1 - 10
    EXPECT_EQ(is_down_solid(100, 80, 0), 1);    // blocks only: the block under it
    EXPECT_EQ(is_up_solid(100, 121, 1, 0), 1);  // the block wins upward
    blocks[5][5] = 0;
    EXPECT_EQ(is_up_solid(100, 120, 1, 0), 2);  // y2 - 10 < y < y2 + 2: any lift is 2
    EXPECT_EQ(is_up_solid(100, 120, 0, 0), 0);
    // Strict edges: exactly on a window's bound is outside.
    EXPECT_EQ(is_down_solid(100, 75, 1), 0);
    EXPECT_EQ(is_down_solid(100, 90, 1), 0);
}

TEST_F(Probes, LiftCountsAndMissingRecordsAreSafe)
{
    place_lift(0, 100, 100, 1, 1);
    level_header[HDR_LIFT_COUNT] = 50;          // more than the table holds
    EXPECT_EQ(is_down_solid(100, 80, 1), 32);
    destroy_lift(0);
    EXPECT_EQ(is_down_solid(100, 80, 1), 0);
    level_header[HDR_LIFT_COUNT] = -3;
    EXPECT_EQ(is_right_solid(85, 100), 0);
    level_header[HDR_LIFT_COUNT] = 0;
}
