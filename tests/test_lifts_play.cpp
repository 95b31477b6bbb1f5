// test_lifts_play.cpp: lifts in play: their step lists frame by frame, carrying the player, drawing.
#include "tests/game_test_util.h"

// The editor's lift runner, built into this test for the comparison (the
// editor's header cannot stand beside the game's).
void run_lifts(int frames);

#include <cstring>
#include <initializer_list>

namespace {

struct step_spec {
    int type, value, x, y;
};

enum { SOLID_BLOCK = 200, LIFT_COL = 9 };

class LiftsPlay : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        standing_on = 0;
        player_x = 1500.0f;         // far from every lift
        player_y = 1500.0f;
        map_on = 0;
        window_x = window_y = 0;
        old_text_mode = text_mode(-1);     // as during play
    }
    void TearDown() override
    {
        text_mode(old_text_mode);
        map_on = 0;
        GameTest::TearDown();
    }

    int old_text_mode = 0;

    // Lift n with its steps, put on step 0; ns is the step count when it is
    // not the number of steps given.
    static void make_lift(int n, int w, int h, std::initializer_list<step_spec> steps, int ns = -1)
    {
        if (ns < 0)
            ns = (int)steps.size();
        ASSERT_EQ(construct_lift(n, "lift", w, h, LIFT_COL, ns), 1);
        int s = 0;
        for (const step_spec &st : steps)
            ASSERT_EQ(construct_lift_step(n, s++, st.x, st.y, st.value, st.type), 1);
        reset_lift(n);
        if (level_header[HDR_LIFT_COUNT] < n + 1)
            level_header[HDR_LIFT_COUNT] = n + 1;
    }

    static void run_frames(int frames)
    {
        for (int f = 0; f < frames; f++)
            move_lifts();
    }
};

int count_color(BITMAP *b, int col, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(b, x, y) == col;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// The step machine
// ---------------------------------------------------------------------------

// Move to A, wait 50, move to B, loop. A move lasts one frame more than its
// counter (it ends when the count drops below 0), so the lift comes to rest
// one frame's travel past its target, and the next move aims from there.
TEST_F(LiftsPlay, RunsItsStepsFrameByFrame)
{
    make_lift(0, 2, 1, {
        { STEP_MOVE, 20, 100, 400 },
        { STEP_WAIT, 50, 0, 0 },
        { STEP_MOVE, 20, 200, 400 },
        { STEP_LOOP, 0, 0, 0 },
    });
    struct frame_case {
        int frame;
        float x;
        int step, mode, counter;
    } cases[] = {
        { 0, 100.0f, 0, lift_waiting, 0 },          // reset: at A
        { 1, 100.0f, 1, lift_waiting, 50 },         // step 0 only gave the place
        { 51, 100.0f, 1, lift_waiting, 0 },
        { 52, 100.0f, 2, lift_moving, 50 },         // the travel toward B starts
        { 53, 102.0f, 2, lift_moving, 49 },
        { 102, 200.0f, 2, lift_moving, 0 },         // at B
        { 103, 202.0f, 0, lift_moving, 51 },        // the loop: back toward A
        { 154, 100.0f, 0, lift_moving, 0 },
        { 155, 98.0f, 1, lift_waiting, 50 },        // waiting again
        { 205, 98.0f, 1, lift_waiting, 0 },
        { 206, 98.0f, 2, lift_moving, 51 },
    };
    const lift *l = lifts[0];
    int frame = 0;
    for (const frame_case &c : cases) {
        for (; frame < c.frame; frame++) {
            move_lifts();
            // The count shown above a waiting lift never reads -1.
            if (l->mode == lift_waiting) {
                ASSERT_GE(l->counter, 0) << "frame " << frame + 1;
            }
        }
        SCOPED_TRACE(c.frame);
        EXPECT_FLOAT_EQ(l->x, c.x);
        EXPECT_FLOAT_EQ(l->y, 400.0f);
        EXPECT_EQ(l->current_step, c.step);
        EXPECT_EQ(l->mode, c.mode);
        EXPECT_EQ(l->counter, c.counter);
        EXPECT_EQ(l->x1, (int)c.x);
        EXPECT_EQ(l->x2, (int)c.x + 39);
        EXPECT_EQ(l->y2, 419);
    }
}

// Box (200,400)-(239,419); the player's centre must lie strictly inside it
// widened by the step's distance.
TEST_F(LiftsPlay, WaitsForThePlayerStrictlyInside)
{
    struct near_case {
        const char *what;
        int distance;
        float px, py;
        int starts;
    } cases[] = {
        { "left edge",            30, 160.0f, 400.0f, 0 },
        { "just inside left",     30, 160.5f, 400.0f, 1 },
        { "right edge",           30, 259.0f, 400.0f, 0 },
        { "just inside right",    30, 258.9f, 400.0f, 1 },
        { "top edge",             30, 210.0f, 360.0f, 0 },
        { "bottom edge",          30, 210.0f, 439.0f, 0 },
        { "just inside bottom",   30, 210.0f, 438.0f, 1 },
        { "far away",             30, 1500.0f, 1500.0f, 0 },
        { "distance 0, on edge",   0, 190.0f, 400.0f, 0 },
        { "distance 0, inside",    0, 191.0f, 400.0f, 1 },
    };
    for (const near_case &c : cases) {
        SCOPED_TRACE(c.what);
        make_lift(0, 2, 1, {
            { STEP_MOVE, 10, 200, 400 },
            { STEP_WAIT_PROX, c.distance, 0, 0 },
            { STEP_MOVE, 10, 300, 400 },
        });
        player_x = 1500.0f;
        player_y = 1500.0f;
        run_frames(3);
        ASSERT_EQ(lifts[0]->mode, lift_awaiting_player);
        EXPECT_EQ(lifts[0]->counter, c.distance);     // a distance: it does not count down
        player_x = c.px;
        player_y = c.py;
        move_lifts();
        EXPECT_EQ(lifts[0]->mode, c.starts ? lift_moving : lift_awaiting_player);
        EXPECT_EQ(lifts[0]->current_step, c.starts ? 2 : 1);
    }
}

// Past the last step, at a missing step, or past the table's 20 steps, the
// lift holds where it is; records beyond ns are never followed.
TEST_F(LiftsPlay, HoldsAfterItsLastStep)
{
    struct hold_case {
        const char *what;
        int ns, missing_step;
        float x;
        int step;
    } cases[] = {
        { "no loop at the end",     2, -1, 202.0f, 1 },
        { "step 2 is missing",      3,  2, 202.0f, 1 },
        { "more steps than fit",   25, -1, 100.0f, MAX_LIFT_STEPS - 1 },
    };
    for (const hold_case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.ns == 25) {
            make_lift(0, 2, 1, { { STEP_MOVE, 20, 100, 400 } }, c.ns);
            for (int s = 1; s < MAX_LIFT_STEPS; s++)
                ASSERT_EQ(construct_lift_step(0, s, 0, 0, 0, STEP_WAIT), 1);
        } else {
            make_lift(0, 2, 1, {
                { STEP_MOVE, 20, 100, 400 },
                { STEP_MOVE, 20, 200, 400 },
                { STEP_MOVE, 20, 1000, 1000 },      // beyond ns in the first case
            }, c.ns);
        }
        if (c.missing_step >= 0)
            destroy_lift_step(0, c.missing_step);
        run_frames(300);
        const lift *l = lifts[0];
        EXPECT_FLOAT_EQ(l->x, c.x);
        EXPECT_FLOAT_EQ(l->y, 400.0f);
        EXPECT_EQ(l->xinc, 0.0f);
        EXPECT_EQ(l->yinc, 0.0f);
        EXPECT_EQ(l->current_step, c.step);
        run_frames(100);
        EXPECT_FLOAT_EQ(l->x, c.x);
    }
}

// The editor runs lifts with the same step machine: with the player always
// near (so a wait for the player ends at once in both), 500 frames of the
// game's loop and of the editor's run_lifts leave every lift in the same
// place and state, frame by frame. Lift 1 runs out of steps and holds.
TEST_F(LiftsPlay, TheEditorRunsLiftsAsTheGameDoes)
{
    auto build = [] {
        make_lift(0, 2, 1, {
            { STEP_MOVE, 20, 100, 400 }, { STEP_WAIT, 30, 0, 0 },
            { STEP_MOVE, 35, 333, 170 }, { STEP_WAIT_PROX, 4000, 0, 0 },
            { STEP_MOVE, 27, 120, 390 }, { STEP_LOOP, 0, 0, 0 } });
        make_lift(1, 3, 2, { { STEP_MOVE, 15, 600, 600 }, { STEP_MOVE, 15, 700, 520 },
                             { STEP_WAIT, 10, 0, 0 } });
        num_lifts = 2;
    };
    std::vector<lift> game_frames, editor_frames;
    player_x = player_y = 400.0f;
    build();
    for (int f = 0; f < 500; f++) {
        move_lifts();
        game_frames.push_back(*lifts[0]);
        game_frames.push_back(*lifts[1]);
    }
    build();
    for (int f = 0; f < 500; f++) {
        run_lifts(1);
        editor_frames.push_back(*lifts[0]);
        editor_frames.push_back(*lifts[1]);
    }
    ASSERT_EQ(game_frames.size(), editor_frames.size());
    int loops = 0;
    for (size_t i = 0; i < game_frames.size(); i++) {
        const lift &g = game_frames[i], &e = editor_frames[i];
        SCOPED_TRACE(i);
        ASSERT_EQ(g.x, e.x);
        ASSERT_EQ(g.y, e.y);
        ASSERT_EQ(g.x1, e.x1);
        ASSERT_EQ(g.y2, e.y2);
        ASSERT_EQ(g.current_step, e.current_step);
        ASSERT_EQ(g.counter, e.counter);
        ASSERT_EQ(g.mode, e.mode);
        loops += i >= 2 && i % 2 == 0 && g.current_step == 0 && game_frames[i - 2].current_step == 4;
    }
    EXPECT_GE(loops, 1);                        // the first lift went round at least once
    EXPECT_EQ(editor_frames.back().mode, 0);    // the second one holds after its last step
}

// Only the level's lifts, at most the table's 20, and never a missing one.
TEST_F(LiftsPlay, MovesOnlyTheLiftsThatAreThere)
{
    struct count_case {
        int count, moved;
    } cases[] = { { 25, 1 }, { 20, 1 }, { 19, 0 }, { -3, 0 }, { 0, 0 } };
    for (const count_case &c : cases) {
        SCOPED_TRACE(c.count);
        make_lift(0, 1, 1, { { STEP_MOVE, 10, 100, 100 }, { STEP_WAIT, 5, 0, 0 } });
        make_lift(19, 1, 1, { { STEP_MOVE, 10, 100, 100 }, { STEP_WAIT, 5, 0, 0 } });
        level_header[HDR_LIFT_COUNT] = c.count;     // lifts 1..18 are missing
        move_lifts();
        draw_lifts();
        int counted = c.count > 0;
        EXPECT_EQ(lifts[0]->current_step, counted ? 1 : 0);
        EXPECT_EQ(lifts[19]->current_step, c.moved);
    }
}

// ---------------------------------------------------------------------------
// Carrying the player
// ---------------------------------------------------------------------------

TEST_F(LiftsPlay, CarriesItsRider)
{
    struct carry_case {
        const char *what;
        int lift_x, target_x, target_y, speed;
        int riding, wall_column;
        float px, py;               // the player before
        float want_x, want_y;       // after the lift's first frame of travel
    } cases[] = {
        { "right",            200, 400, 400, 20, 1, -1, 210.0f, 380.0f, 212.0f, 380.0f },
        { "left",             200,   0, 400, 20, 1, -1, 210.0f, 380.0f, 208.0f, 380.0f },
        { "up",               200, 200, 300, 10, 1, -1, 210.0f, 380.0f, 210.0f, 379.0f },
        { "not riding",       200, 400, 400, 20, 0, -1, 210.0f, 380.0f, 210.0f, 380.0f },
        { "wall on the right", 200, 300, 500, 20, 1, 11, 210.0f, 380.0f, 210.0f, 381.41422f },
        { "wall on the left", 200, 100, 500, 20, 1, 10, 210.0f, 380.0f, 210.0f, 381.41422f },
        { "right level edge", 1950, 1990, 400, 20, 1, -1, 1979.5f, 380.0f, 1980.0f, 380.0f },
        { "left level edge",  0, -40, 400, 20, 1, -1, 0.5f, 380.0f, 0.0f, 380.0f },
    };
    for (const carry_case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int x = 0; x < LEVEL_CELLS; x++)
            blocks[x][19] = 0;
        if (c.wall_column >= 0)
            blocks[c.wall_column][19] = SOLID_BLOCK;
        make_lift(0, 3, 1, { { STEP_MOVE, 10, c.lift_x, 400 },
                             { STEP_MOVE, c.speed, c.target_x, c.target_y } });
        standing_on = c.riding ? 32 : 0;
        player_x = c.px;
        player_y = c.py;
        run_frames(2);      // the first frame only starts the move
        EXPECT_FLOAT_EQ(player_x, c.want_x);
        EXPECT_FLOAT_EQ(player_y, c.want_y);
    }
}

// Against a wall the rider stays put while the lift slides on under them.
TEST_F(LiftsPlay, AWallHoldsTheRiderButNotTheirHeight)
{
    for (int row = 19; row <= 22; row++)
        blocks[11][row] = SOLID_BLOCK;
    make_lift(0, 3, 1, { { STEP_MOVE, 10, 200, 400 }, { STEP_MOVE, 10, 260, 460 } });
    standing_on = 32;
    player_x = 210.0f;
    player_y = 380.0f;
    run_frames(61);
    EXPECT_FLOAT_EQ(player_x, 210.0f);
    EXPECT_FLOAT_EQ(player_y, lifts[0]->y - 20.0f);
    EXPECT_GT(lifts[0]->x, 230.0f);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

TEST_F(LiftsPlay, DrawsRingsFillingAndWaitingCount)
{
    make_lift(0, 3, 2, { { STEP_MOVE, 10, 130, 150 }, { STEP_WAIT, 7, 0, 0 } });
    window_x = 30;
    window_y = 50;
    move_lifts();                   // now waiting 7 frames
    clear_bitmap(frame_buffer);
    draw_lifts();
    // The box is (130,150)-(189,189) in the level, (100,100)-(159,139) in the frame.
    struct pixel_case {
        int x, y, col;
    } cases[] = {
        { 100, 100, LIFT_COL + 144 },   // outermost ring
        { 159, 139, LIFT_COL + 144 },
        { 101, 120, LIFT_COL + 128 },
        { 109, 109, LIFT_COL },         // innermost ring
        { 112, 112, LIFT_COL },         // filling
        { 99, 100, 0 },                 // outside
        { 160, 139, 0 },
    };
    for (const pixel_case &c : cases)
        EXPECT_EQ(getpixel(frame_buffer, c.x, c.y), c.col) << c.x << "," << c.y;
    EXPECT_GT(count_color(frame_buffer, LIFT_COL + 160, 100, 100, 159, 139), 0);    // the name
    EXPECT_GT(count_color(frame_buffer, LIFT_COL + 64, 100, 92, 160, 99), 0);       // the count
}

// A lift as the library drew it: rect for each ring, rectfill, the name's and
// the count's glyphs, the reach's rect.
void draw_lift_with_library(BITMAP *f, const lift *l)
{
    int b[4] = { l->x1 - window_x, l->y1 - window_y, l->x2 - window_x, l->y2 - window_y };
    for (int k = 0; k <= 9; k++)
        rect(f, b[0] + k, b[1] + k, b[2] - k, b[3] - k, l->col + (9 - k) * 16);
    rectfill(f, b[0] + 10, b[1] + 10, b[2] - 10, b[3] - 10, l->col);
    int cx = (l->x1 + l->x2) / 2 - window_x, cy = (l->y1 + l->y2) / 2 - window_y;
    textout_centre_ex(f, font, l->name, cx, cy - 2, l->col + 160, text_background);
    if (l->mode == lift_waiting) {
        char count[16];
        snprintf(count, sizeof count, "%d", l->counter);
        textout_centre_ex(f, font, count, cx + 2, b[1] - 8, l->col + 64, text_background);
    } else if (l->mode == lift_awaiting_player) {
        int d = l->counter;
        rect(f, b[0] - d + 10, b[1] - d + 10, b[2] + d - 10, b[3] + d - 10, l->col + 128);
    }
}

// Lifts of one and of several blocks, long and empty names, colours whose
// name colour passes a byte or is the mask colour, each way of waiting, all
// across the edges of the frame and under an opaque text background.
TEST_F(LiftsPlay, LiftsShowTheLibrarysPixels)
{
    struct { const char *name; int w, h, col, wait, x, y; } lifts_drawn[] = {
        { "lift", 3, 2, LIFT_COL, STEP_WAIT, 130, 150 },
        { "a long name for a narrow lift", 1, 1, LIFT_COL, STEP_WAIT_PROX, 300, 200 },
        { "", 2, 1, 40, STEP_WAIT, 20, 20 },
        { "edge", 4, 3, 96, STEP_WAIT, 580, 430 },              // the name in colour 0
        { "over", 2, 2, 100, STEP_WAIT_PROX, -25, 300 },        // the name's colour past a byte
        { "moving", 1, 1, LIFT_COL, STEP_MOVE, 400, -12 },
    };
    BITMAP *reference = create_bitmap_ex(8, frame_buffer->w, frame_buffer->h);
    int mismatches = 0;
    for (int opaque = 0; opaque < 2; opaque++) {
        text_mode(opaque ? 5 : -1);
        for (int frames = 1; frames <= 3; frames += 2)
            for (const auto &c : lifts_drawn) {
                SCOPED_TRACE(c.name);
                ASSERT_EQ(construct_lift(0, c.name, c.w, c.h, c.col, 2), 1);
                ASSERT_EQ(construct_lift_step(0, 0, c.x, c.y, 10, STEP_MOVE), 1);
                ASSERT_EQ(construct_lift_step(0, 1, 0, 0, 40, c.wait), 1);
                reset_lift(0);
                level_header[HDR_LIFT_COUNT] = 1;
                run_frames(frames);
                clear_to_color(frame_buffer, 3);
                clear_to_color(reference, 3);
                draw_lifts();
                draw_lift_with_library(reference, lifts[0]);
                for (int y = 0; y < reference->h; y++)
                    mismatches += memcmp(frame_buffer->line[y], reference->line[y], reference->w) != 0;
            }
    }
    text_mode(-1);
    EXPECT_EQ(mismatches, 0);
    destroy_bitmap(reference);
}

TEST_F(LiftsPlay, ShowsTheReachOfAWaitForThePlayer)
{
    make_lift(0, 2, 1, { { STEP_MOVE, 10, 200, 400 }, { STEP_WAIT_PROX, 30, 0, 0 } });
    move_lifts();
    clear_bitmap(frame_buffer);
    draw_lifts();
    // x1 - d + 10 = 180, y1 - d + 10 = 380, x2 + d - 10 = 259, y2 + d - 10 = 439
    EXPECT_EQ(getpixel(frame_buffer, 180, 410), LIFT_COL + 128);
    EXPECT_EQ(getpixel(frame_buffer, 259, 410), LIFT_COL + 128);
    EXPECT_EQ(getpixel(frame_buffer, 220, 380), LIFT_COL + 128);
    EXPECT_EQ(getpixel(frame_buffer, 220, 439), LIFT_COL + 128);
    EXPECT_EQ(count_color(frame_buffer, LIFT_COL + 64, 190, 390, 250, 399), 0);    // no count
}

// Lifts out of sight are not drawn, but whatever of one reaches the frame is:
// a long name past a narrow box, the count above a box below the frame, the
// reach of a wait for the player around a box far off.
TEST_F(LiftsPlay, ShowsWhatReachesTheFrameFromALiftOutOfSight)
{
    struct sight_case {
        const char *name;
        int step_type, step_value, x, y;    // the lift's place, one block wide
        int col, x1, y1, x2, y2;            // a colour that must show in that part of the frame
    } cases[] = {
        { "a long name for a narrow lift", STEP_WAIT, 50, 440, 800, LIFT_COL + 160, 0, 290, 60, 320 },
        { "lift", STEP_WAIT, 50, 700, 982, LIFT_COL + 64, 190, 470, 260, 479 },
        { "lift", STEP_WAIT_PROX, 400, 500, 1200, LIFT_COL + 128, 0, 0, 639, 479 },
    };
    window_x = 500;
    window_y = 500;
    for (const sight_case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(construct_lift(0, c.name, 1, 1, LIFT_COL, 2), 1);
        ASSERT_EQ(construct_lift_step(0, 0, c.x, c.y, 10, STEP_MOVE), 1);
        ASSERT_EQ(construct_lift_step(0, 1, 0, 0, c.step_value, c.step_type), 1);
        reset_lift(0);
        level_header[HDR_LIFT_COUNT] = 1;
        move_lifts();
        clear_bitmap(frame_buffer);
        draw_lifts();
        EXPECT_GT(count_color(frame_buffer, c.col, c.x1, c.y1, c.x2, c.y2), 0);
        EXPECT_EQ(count_color(frame_buffer, LIFT_COL + 144, 0, 0, 639, 479), 0);    // the box is off
    }
    make_lift(0, 2, 2, { { STEP_MOVE, 10, 1900, 1900 }, { STEP_WAIT, 50, 0, 0 } });
    map_on = 1;
    clear_bitmap(frame_buffer);
    clear_bitmap(map_overlay);
    move_lifts();
    draw_lifts();
    EXPECT_EQ(count_color(frame_buffer, 0, 0, 0, 639, 479), 640 * 480);
    EXPECT_GT(count_color(map_overlay, LIFT_COL, 90, 90, 99, 99), 0);     // still on the map
}

TEST_F(LiftsPlay, MarksTheMapWithALineOrARectangle)
{
    struct map_case {
        int h, map_shown;
        int filled_rows;    // rows 20.. of the mark that are filled across
    } cases[] = { { 1, 1, 1 }, { 3, 1, 2 }, { 1, 0, 0 } };
    for (const map_case &c : cases) {
        SCOPED_TRACE(c.h);
        make_lift(0, 3, c.h, { { STEP_MOVE, 10, 200, 400 }, { STEP_WAIT, 50, 0, 0 } });
        map_on = c.map_shown;
        clear_bitmap(map_overlay);
        move_lifts();
        draw_lifts();
        // Columns 10..12 of the map; the rows below the mark stay empty.
        for (int row = 20; row < 20 + c.filled_rows; row++)
            EXPECT_EQ(count_color(map_overlay, LIFT_COL, 10, row, 12, row), 3) << row;
        EXPECT_EQ(count_color(map_overlay, LIFT_COL, 0, 20 + c.filled_rows, 99, 99), 0);
        EXPECT_EQ(count_color(map_overlay, LIFT_COL, 0, 0, 99, 99), 3 * c.filled_rows);
    }
}
