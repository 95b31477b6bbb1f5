// test_editor_liftmotion.cpp: lifts in the editor: put on a step, run, drawn on the zoom map with their routes.
#include "tests/editor_test_util.h"

#include <initializer_list>

namespace {

struct StepSpec {
    int type, value, x, y;
};

enum { COL = 5 };

class LiftMotion : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        ASSERT_EQ(create_path_overlays(), 1);
    }
    // Lift n with its steps; ns is the step count when it is not their number.
    static void make_lift(int n, int w, int h, std::initializer_list<StepSpec> steps, int ns = -1,
                          const char *name = "lift")
    {
        ASSERT_EQ(construct_lift(n, name, w, h, COL, ns < 0 ? (int)steps.size() : ns), 1);
        int s = 0;
        for (const StepSpec &st : steps)
            ASSERT_EQ(construct_lift_step(n, s++, st.x, st.y, st.value, st.type), 1);
        if (num_lifts < n + 1)
            num_lifts = n + 1;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Putting a lift on a step
// ---------------------------------------------------------------------------

// Steps: 0 move A, 1 wait, 2 move B, 3 wait prox, 4 loop. A step stands where
// the Move at or before it leaves the lift; k is kept within the list.
TEST_F(LiftMotion, ResetPutsTheLiftWhereItsMoveStepLeavesIt)
{
    make_lift(0, 2, 1, { { STEP_MOVE, 20, 100, 120 }, { STEP_WAIT, 10, 0, 0 },
                         { STEP_MOVE, 20, 300, 140 }, { STEP_WAIT_PROX, 5, 0, 0 },
                         { STEP_LOOP, 0, 0, 0 } });
    struct {
        int k, x, y, step;
    } cases[] = { { 0, 100, 120, 0 }, { 1, 100, 120, 0 }, { 2, 300, 140, 1 }, { 3, 300, 140, 1 },
                  { 4, 300, 140, 1 }, { 99, 300, 140, 1 }, { -5, 100, 120, 0 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.k);
        lifts[0]->xinc = 3.0f;
        lifts[0]->counter = 77;
        reset_lift_to_step(0, c.k);
        const lift *l = lifts[0];
        EXPECT_EQ(l->x1, c.x);
        EXPECT_EQ(l->y1, c.y);
        EXPECT_EQ(l->x, (float)c.x);
        EXPECT_EQ(l->x2, c.x + 39);
        EXPECT_EQ(l->y2, c.y + 19);
        EXPECT_EQ(l->xinc, 0.0f);
        EXPECT_EQ(l->counter, 0);
        EXPECT_EQ(l->mode, lift_waiting);
        EXPECT_EQ(l->current_step, c.step);
    }
}

// From step 0 one frame takes up step 1. Put on the wait after B it stands
// at B, takes up the move to B and then the wait, stays 51 frames, and the
// loop sends it back toward A.
TEST_F(LiftMotion, RunTakesUpTheStepsAfterTheOneItWasPutOn)
{
    make_lift(0, 1, 1, { { STEP_MOVE, 20, 100, 100 }, { STEP_MOVE, 20, 300, 100 },
                         { STEP_WAIT, 50, 0, 0 }, { STEP_LOOP, 0, 0, 0 } });
    reset_lift_to_step(0, 0);
    run_lifts(1);
    EXPECT_EQ(lifts[0]->current_step, 1);
    EXPECT_EQ(lifts[0]->mode, lift_moving);

    reset_lift_to_step(0, 2);
    run_lifts(1);
    EXPECT_EQ(lifts[0]->current_step, 1);           // the move to where it stands
    run_lifts(1);
    EXPECT_EQ(lifts[0]->current_step, 2);
    EXPECT_EQ(lifts[0]->mode, lift_waiting);
    run_lifts(50);
    EXPECT_EQ(lifts[0]->x1, 300);
    EXPECT_EQ(lifts[0]->current_step, 2);
    run_lifts(1);
    EXPECT_EQ(lifts[0]->current_step, 0);           // the loop: back toward A
    EXPECT_LT(lifts[0]->xinc, 0.0f);
}

// No player in the editor: a wait for the player lasts one frame, whatever its distance.
TEST_F(LiftMotion, AWaitForThePlayerHoldsOneFrame)
{
    for (int distance : { 0, 50, 100000 }) {
        SCOPED_TRACE(distance);
        make_lift(0, 1, 1, { { STEP_MOVE, 20, 100, 100 }, { STEP_WAIT_PROX, distance, 0, 0 },
                             { STEP_MOVE, 20, 200, 100 } });
        reset_lift_to_step(0, 1);       // stands at A, as on step 0
        run_lifts(1);
        EXPECT_EQ(lifts[0]->current_step, 1);
        EXPECT_EQ(lifts[0]->mode, lift_awaiting_player);
        run_lifts(1);
        EXPECT_EQ(lifts[0]->current_step, 2);
        EXPECT_EQ(lifts[0]->mode, lift_moving);
    }
}

// Lists from broken files: a list that ends without a Loop holds the lift
// for good; steps missing inside the count are never read; a lift without
// a step 0 is left where it is; counts past the tables are kept within them.
TEST_F(LiftMotion, BrokenStepListsHoldTheLiftAndReadNothingPastThem)
{
    make_lift(0, 1, 1, { { STEP_MOVE, 50, 100, 100 }, { STEP_MOVE, 50, 200, 100 } }, 25);
    make_lift(1, 1, 1, { { STEP_MOVE, 50, 300, 300 }, { STEP_WAIT, 5, 0, 0 } });
    destroy_lift_step(1, 0);
    make_lift(2, 1, 1, { { STEP_MOVE, 50, 500, 500 }, { 77, 5, 0, 0 }, { STEP_WAIT, 3, 0, 0 } });
    lifts[1]->x1 = 1234;
    num_lifts = 40;
    reset_all_lifts();
    EXPECT_EQ(lifts[1]->x1, 1234);
    run_lifts(300);
    EXPECT_EQ(lifts[0]->mode, 0);                   // past its last step: held
    EXPECT_EQ(lifts[0]->xinc, 0.0f);
    EXPECT_EQ(lifts[2]->current_step, 2);           // the unknown step type was passed over...
    run_lifts(10);
    EXPECT_EQ(lifts[2]->mode, 0);                   // ...and the list ran out
}

// ---------------------------------------------------------------------------
// Drawing on the zoom map
// ---------------------------------------------------------------------------

// At zoom scale 4 a lift 3 blocks wide at x1 = 200 is outlined from map
// column 40 to 52; the current lift adds a cross and a frame one pixel out.
TEST_F(LiftMotion, LiftsAreDrawnAtTheMapsScale)
{
    make_lift(0, 3, 1, { { STEP_MOVE, 20, 200, 200 } });
    reset_all_lifts();
    current_lift = -1;
    draw_lift_editor_lifts();
    int outer = 9 * 16 + COL;
    EXPECT_EQ(getpixel(screen, 40, 42), outer);
    EXPECT_EQ(getpixel(screen, 52, 42), outer);
    EXPECT_EQ(getpixel(screen, 39, 42), 0);
    EXPECT_EQ(getpixel(screen, 53, 42), 0);
    EXPECT_EQ(count_colour(screen, 10, 0, 0, 399, 399), 0);

    current_lift = 0;
    clear_bitmap(screen);
    draw_lift_editor_lifts();
    EXPECT_EQ(getpixel(screen, 39, 42), 15);
    EXPECT_EQ(getpixel(screen, 53, 42), 15);
    EXPECT_EQ(getpixel(screen, 46, 0), 10);        // through the centre (232 / 5)
    EXPECT_EQ(getpixel(screen, 46, 399), 10);
    EXPECT_EQ(getpixel(screen, 0, 42), 10);
}

// The name is stretched to the scale; an empty name or a lift with no step 0 draws nothing.
TEST_F(LiftMotion, NamesAndLiftsWithoutAPlace)
{
    use_screen(1024, 768);
    make_lift(0, 10, 4, { { STEP_MOVE, 20, 400, 400 } }, -1, "UP");
    make_lift(1, 10, 4, { { STEP_MOVE, 20, 1000, 400 } }, -1, "");
    make_lift(2, 10, 4, { { STEP_MOVE, 20, 1400, 400 } }, -1, "X");
    destroy_lift_step(2, 0);
    reset_all_lifts();
    draw_lift_editor_lifts();
    EXPECT_GT(count_colour(screen, COL + 160, 140, 140, 175, 175), 0);
    EXPECT_EQ(count_colour(screen, COL + 160, 350, 140, 385, 175), 0);
    EXPECT_EQ(count_colour(screen, COL, 480, 0, 699, 699), 0);
}

// The route through the Move steps' centres with ringed dots shrunk to the
// scale; a single Move step draws only its dot.
TEST_F(LiftMotion, RoutesGoIntoTheOverlayOfTheScale)
{
    struct {
        int w, h, radius;
    } screens[] = { { 640, 480, 1 }, { 800, 600, 2 }, { 1024, 768, 3 } };
    for (const auto &sc : screens) {
        SCOPED_TRACE(sc.w);
        use_screen(sc.w, sc.h);
        make_lift(0, 2, 2, { { STEP_MOVE, 20, 400, 400 } });
        num_lifts = 1;
        draw_lift_editor_paths();
        BITMAP *o = current_path_overlay();
        ASSERT_NE(o, nullptr);
        int cx = 420 * zoom_scale / 20, cy = cx;
        EXPECT_EQ(getpixel(o, cx, cy), COL + 32);
        EXPECT_EQ(getpixel(o, cx + sc.radius, cy), COL + 32 + 48 * sc.radius);
        int r = sc.radius, whole = o->w * o->h;
        EXPECT_EQ(count_colour(o, 0, 0, 0, o->w - 1, o->h - 1) +
                      (2 * r + 1) * (2 * r + 1) - count_colour(o, 0, cx - r, cy - r, cx + r, cy + r),
                  whole);                               // nothing but the dot

        make_lift(0, 2, 2, { { STEP_MOVE, 20, 400, 400 }, { STEP_WAIT, 5, 0, 0 },
                             { STEP_MOVE, 20, 1400, 400 } });
        draw_lift_editor_paths();
        int far = 1420 * zoom_scale / 20;
        EXPECT_EQ(getpixel(o, (cx + far) / 2, cy), COL + 128);
        EXPECT_EQ(getpixel(o, far, cy + sc.radius), COL + 32 + 48 * sc.radius);
    }
}

// Positions and sizes from a hostile file draw (clipped) without a crash.
TEST_F(LiftMotion, HostileLiftsDrawWithoutHarm)
{
    make_lift(0, 2147483647, -5, { { STEP_MOVE, 20, 2000000000, -2000000000 },
                                   { STEP_MOVE, 20, -2147483647, 2147483647 } });
    lifts[0]->col = -77;
    make_lift(1, 1, 1, { { STEP_MOVE, 20, 10, 10 } });
    current_lift = 0;
    reset_all_lifts();
    run_lifts(5);
    draw_lift_editor_lifts();
    draw_lift_editor_paths();
    draw_lift_preview();
    EXPECT_EQ(lifts[1]->x1, 10);
}
