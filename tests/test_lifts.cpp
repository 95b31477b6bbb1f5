// test_lifts.cpp: lift records, putting a lift on its first step and starting a move.
#include "tests/test_util.h"

namespace {

class Lifts : public ScratchFolder {};

// Builds lift 0 with step count 2 but only step 0, a move to (x1, y1) with value 10, then resets
// it so it sits on that step.
void make_lift(int w, int h, int x1, int y1)
{
    ASSERT_EQ(construct_lift(0, "test", w, h, 9, 2), 1);
    ASSERT_EQ(construct_lift_step(0, 0, x1, y1, 10, STEP_MOVE), 1);
    reset_lift(0);
}

} // namespace

TEST_F(Lifts, ResetPutsTheBoxOnStepZero)
{
    make_lift(2, 1, 100, 200);
    lift *l = lifts[0];
    EXPECT_EQ(l->x1, 100);
    EXPECT_EQ(l->y1, 200);
    // The box spans 20 pixels per block: 2 blocks wide gives 100 + 40 - 1 = 139, 1 block high
    // gives 200 + 20 - 1 = 219.
    EXPECT_EQ(l->x2, 139);
    EXPECT_EQ(l->y2, 219);
    EXPECT_EQ(l->x, 100.0f);
    EXPECT_EQ(l->y, 200.0f);
    EXPECT_EQ(l->mode, lift_waiting);
    EXPECT_EQ(l->current_step, 0);
    EXPECT_EQ(l->counter, 0);
    EXPECT_STREQ(l->name, "test");
}

TEST_F(Lifts, MovesTowardAStep)
{
    // The step value is ten times the speed per frame, and counter is the distance over that
    // speed: value 20 moving 100 right gives xinc 2 and 100 / 2 = 50 frames. Zero or negative
    // values leave the lift with no speed and no count.
    struct move_case {
        const char *what;
        int tx, ty, value;
        float xinc, yinc;
        int counter;
    } cases[] = {
        { "right at 2",        200, 200, 20, 2.0f, 0.0f, 50 },
        { "up 60 at 3",        100, 140, 30, 0.0f, -3.0f, 20 },
        { "left at 1.5",        40, 200, 15, -1.5f, 0.0f, 40 },
        { "diagonal, dx = dy", 160, 260, 10, 0.70710677f, 0.70710677f, 84 },
        { "no speed",          300, 200, 0, 0.0f, 0.0f, 0 },
        { "negative speed",    300, 200, -20, 0.0f, 0.0f, 0 },
    };
    for (const move_case &c : cases) {
        SCOPED_TRACE(c.what);
        make_lift(2, 1, 100, 200);
        // For the diagonal case, value 10 gives speed 1, split as 0.7071 per axis, so the count is
        // (int)(60 / 0.7071) = 84.
        ASSERT_EQ(construct_lift_step(0, 1, c.tx, c.ty, c.value, STEP_MOVE), 1);
        start_lift_move(0, 1);
        EXPECT_EQ(lifts[0]->mode, lift_moving);
        EXPECT_FLOAT_EQ(lifts[0]->xinc, c.xinc);
        EXPECT_FLOAT_EQ(lifts[0]->yinc, c.yinc);
        EXPECT_EQ(lifts[0]->counter, c.counter);
    }
}

TEST_F(Lifts, DiagonalMoveCountsFramesFromTheVerticalPart)
{
    make_lift(1, 1, 0, 0);
    construct_lift_step(0, 1, 60, 60, 10, STEP_MOVE);
    start_lift_move(0, 1);
    float cy = lifts[0]->yinc;
    EXPECT_EQ(lifts[0]->counter, (int)(60.0f / cy));
}

TEST_F(Lifts, MissingRecordsAreLeftAlone)
{
    // Lift or step indices that are absent or outside the table are ignored without crashing;
    // constructors refuse them by returning 0.
    start_lift_move(3, 0);              // no lift
    reset_lift(3);
    make_lift(1, 1, 20, 40);
    start_lift_move(0, 5);              // no such step
    EXPECT_EQ(lifts[0]->counter, 0);
    EXPECT_EQ(lifts[0]->xinc, 0.0f);
    start_lift_move(0, 99);             // outside the table
    EXPECT_EQ(construct_lift(20, "x", 1, 1, 1, 1), 0);
    EXPECT_EQ(construct_lift(-1, "x", 1, 1, 1, 1), 0);
    EXPECT_EQ(construct_lift_step(0, 20, 0, 0, 0, 1), 0);
    destroy_lift(25);
    destroy_lift_step(0, -1);
}

TEST_F(Lifts, RecordsAreOwnedAndFreedToNull)
{
    make_lift(1, 1, 0, 0);
    // Constructing over an existing lift replaces its record.
    ASSERT_EQ(construct_lift(0, "again", 3, 3, 1, 1), 1);    // replaces, no leak
    EXPECT_STREQ(lifts[0]->name, "again");
    ASSERT_EQ(construct_lift_step(0, 0, 5, 5, 5, STEP_WAIT), 1);
    destroy_lift_step(0, 0);
    EXPECT_EQ(lift_steps[0][0], nullptr);
    destroy_lift(0);
    EXPECT_EQ(lifts[0], nullptr);
    // A null name is stored as an empty string.
    ASSERT_EQ(construct_lift(1, NULL, 1, 1, 1, 1), 1);
    EXPECT_STREQ(lifts[1]->name, "");
}
