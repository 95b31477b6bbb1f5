// test_player.cpp: the player's running, jumping, falling, lift riding and drawing.
#include "tests/game_test_util.h"

#include <cmath>
#include <vector>

namespace {

// With 20-pixel cells (walls span x 400..419 for column 20), row 50 has its top at y 1000.
const int FLOOR_ROW = 50;           // a floor whose top is at y 1000
// 1000 - 20: the player's body is 20 pixels tall, so y 980 stands on the floor.
const float ON_FLOOR = 980.0f;      // a player standing on it

// Every player global is reset, and the jump and fall constants are set to the values move_player
// is expected to restore after a spring jump.
class PlayerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        player_x = player_y = 0.0f;
        player_x_int = player_y_int = 0;
        right_speed = left_speed = player_xinc = 0.0f;
        jump_phase = fall_phase = 0.0f;
        jump_decrement = 0.05f;
        jump_speed = 5.0f;
        fall_decrement = 0.1f;
        spring_jump = facing = standing_on = held_item = fire_held = 0;
        control_left = control_right = control_up = control_down = 0;
        control_jump = control_fire = 0;
        window_x = window_y = 0;
        map_on = 0;
        frame_counter = 0;
        // Sequences 9 to 11 are the ones make_player_shapes fills, so a test that defines no
        // shapes draws nothing from earlier tests.
        for (int seq = 9; seq <= 11; seq++)
            for (int row = 0; row < ANIM_ROWS; row++)
                animation_table[row][seq] = 0;
    }

    void TearDown() override
    {
        map_on = 0;
        GameTest::TearDown();
    }
};

void fill_row(int row, int value, int from = 0, int to = LEVEL_CELLS - 1)
{
    // Rows and columns are inclusive at both ends; blocks is indexed [column][row].
    for (int c = from; c <= to; c++)
        blocks[c][row] = value;
}

void fill_column(int column, int value, int from, int to)
{
    for (int r = from; r <= to; r++)
        blocks[column][r] = value;
}

void put_player(float x, float y)
{
    player_x = x;
    player_y = y;
}

void steps(int n)
{
    // Only move_player runs here, with no drawing, lifts or death checks in between.
    for (int i = 0; i < n; i++)
        move_player();
}

// A lift standing still with its box at (x, y), w x h blocks.
void make_lift(int n, int x, int y, int w, int h)
{
    // One step at (x, y) with STEP_WAIT keeps the lift in place after reset_lift puts it there.
    ASSERT_EQ(construct_lift(n, "lift", w, h, 4, 1), 1);
    ASSERT_EQ(construct_lift_step(n, 0, x, y, 0, STEP_WAIT), 1);
    reset_lift(n);
    // The lift count is only ever raised, so lift n is counted while lifts made before it stay
    // counted too.
    if (level_header[HDR_LIFT_COUNT] < n + 1)
        level_header[HDR_LIFT_COUNT] = n + 1;
}

// ---------------------------------------------------------------------------
// Running
// ---------------------------------------------------------------------------

struct run_case { const char *name; int right; float start_x; };

TEST_F(PlayerTest, RunningAcceleratesTo3In32FramesAndSlowsBy03)
{
    const run_case cases[] = { { "right", 1, 500.0f }, { "left", 0, 1500.0f } };
    for (const run_case &c : cases) {
        SCOPED_TRACE(c.name);
        fill_row(FLOOR_ROW, 128);
        put_player(c.start_x, ON_FLOOR);
        right_speed = left_speed = 0.0f;
        // The player starts out facing the other way, so the check on facing shows that running
        // turns the player.
        facing = 1 - c.right;
        int *control = c.right ? &control_right : &control_left;
        float *speed = c.right ? &right_speed : &left_speed;

        *control = 1;
        std::vector<float> held;
        float travelled = 0.0f;
        for (int f = 1; f <= 40; f++) {
            float before = player_x;
            move_player();
            held.push_back(*speed);
            travelled += std::fabs(player_x - before);
        }
        EXPECT_EQ(facing, c.right);
        // Speed starts at 1.15 and gains 0.06 per frame: 1.15 + 0.06 * 30 = 2.95 on frame 31, then
        // it is capped at 3.0 from frame 32.
        EXPECT_EQ(held[0], 1.15f);
        EXPECT_NEAR(held[1], 1.21f, 1e-5f);
        EXPECT_NEAR(held[2], 1.27f, 1e-5f);
        EXPECT_NEAR(held[30], 2.95f, 1e-4f);
        EXPECT_LT(held[30], 3.0f);
        EXPECT_EQ(held[31], 3.0f);
        EXPECT_EQ(held[39], 3.0f);
        // The first 31 frames cover 1.15 each plus 0.06 * (0 + 1 + ... + 30) = 0.06 * 465; the
        // last 9 frames cover 3.0 each.
        EXPECT_NEAR(travelled, 1.15f * 31 + 0.06f * 465 + 3.0f * 9, 1e-2f);

        *control = 0;
        for (int f = 1; f <= 9; f++) {
            move_player();
            // Released, the speed drops by 0.3 a frame, reaching 0.3 after 9 frames; the three
            // steps that follow must stop at 0 and not go negative.
            EXPECT_NEAR(*speed, 3.0f - 0.3f * f, 1e-4f) << "frame " << f;
        }
        steps(3);
        EXPECT_EQ(*speed, 0.0f);
        EXPECT_EQ(player_xinc, 0.0f);
        EXPECT_EQ(player_y, ON_FLOOR);
    }
}

TEST_F(PlayerTest, BothDirectionsHeldFaceRightAndCancel)
{
    fill_row(FLOOR_ROW, 128);
    put_player(500.0f, ON_FLOOR);
    // Both speeds grow alike, so they cancel and x stays at 500, while facing settles on right.
    control_left = control_right = 1;
    steps(10);
    EXPECT_EQ(facing, 1);
    EXPECT_EQ(right_speed, left_speed);
    EXPECT_EQ(player_xinc, 0.0f);
    EXPECT_EQ(player_x, 500.0f);
}

TEST_F(PlayerTest, RunningKeepsXWithinTheLevel)
{
    fill_row(FLOOR_ROW, 128);
    put_player(10.0f, ON_FLOOR);
    control_left = 1;
    for (int f = 0; f < 30; f++) {
        move_player();
        ASSERT_GE(player_x, 0.0f);
    }
    EXPECT_EQ(player_x, 0.0f);

    control_left = 0;
    control_right = 1;
    put_player(1900.0f, ON_FLOOR);
    float furthest = 0.0f;
    for (int f = 0; f < 100; f++) {
        move_player();
        // x stays within 0..1980 however long the run is held.
        ASSERT_LE(player_x, 1980.0f);
        furthest = std::max(furthest, player_x);
    }
    // Beyond the grid counts as a wall, so the right edge is reached by creeping.
    EXPECT_GT(furthest, 1970.0f);
}

// A body at or past the grid's edges moves and lands without reading outside
// blocks (the sanitizer build would stop here).
TEST_F(PlayerTest, BodyAtTheGridEdgesStaysInside)
{
    // The points include places past the right and bottom edges (1999) and above the top (-30).
    const float corners[][2] = {
        { 0.0f, 0.0f }, { 1980.0f, 0.0f }, { 0.0f, 1980.0f }, { 1980.0f, 1980.0f },
        { 1979.5f, 1975.0f }, { 3.0f, -30.0f }, { 1999.0f, 1999.0f },
    };
    for (const auto &p : corners) {
        SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
        put_player(p[0], p[1]);
        jump_phase = fall_phase = 0.0f;
        right_speed = left_speed = 0.0f;
        for (int f = 0; f < 120; f++) {
            // The direction flips every 20 frames and a jump starts every 30, with a draw after
            // each move so the drawing code also sees edge positions.
            control_left = f % 40 < 20;
            control_right = !control_left;
            control_jump = f % 30 == 0;
            move_player();
            draw_player();
        }
        EXPECT_LE(player_y, 1980.0f);
    }
}

// ---------------------------------------------------------------------------
// Jumping and falling
// ---------------------------------------------------------------------------

struct arc { int rising_frames; float height; };

// Starts a jump from the floor and follows it until the player stands again;
// the jump control is held for `hold` frames (the first one starts the jump).
arc measure_jump(int hold)
{
    arc a = { 0, 0.0f };
    float lowest = player_y;
    for (int f = 0; f < 200; f++) {
        // Jump is held for the first `hold` frames. Frames where y falls are counted as rising,
        // the smallest y is the top of the arc, and the loop stops once the player stands again.
        control_jump = f < hold;
        float before = player_y;
        move_player();
        if (player_y < before)
            a.rising_frames++;
        lowest = std::min(lowest, player_y);
        if (f > 0 && jump_phase == 0.0f && fall_phase == 0.0f)
            break;
    }
    a.height = ON_FLOOR - lowest;
    return a;
}

TEST_F(PlayerTest, HeldJumpRises29FramesAbout97Pixels)
{
    fill_row(FLOOR_ROW, 128);
    put_player(500.0f, ON_FLOOR);
    control_jump = 1;
    move_player();
    // The first frame only sets jump_phase to 1.57.
    EXPECT_EQ(jump_phase, 1.57f);
    EXPECT_EQ(player_y, ON_FLOOR);       // the jump moves from the next frame on

    put_player(500.0f, ON_FLOOR);
    // jump_phase is cleared so that measure_jump's first frame starts a fresh jump from the floor.
    jump_phase = 0.0f;
    arc a = measure_jump(1000);
    EXPECT_EQ(a.rising_frames, 29);
    EXPECT_NEAR(a.height, 97.0f, 0.5f);
    EXPECT_FLOAT_EQ(a.height, 96.979797f);
    EXPECT_EQ(player_y, ON_FLOOR);

    // Still held: the next frame starts the next jump.
    move_player();
    EXPECT_EQ(jump_phase, 1.57f);
}

TEST_F(PlayerTest, TappedJumpHops6FramesAbout17Pixels)
{
    fill_row(FLOOR_ROW, 128);
    put_player(500.0f, ON_FLOOR);
    // Letting go after one frame cuts the rise to 6 frames and about 17.5 pixels, against 29
    // frames and about 97 when held.
    arc a = measure_jump(1);
    EXPECT_EQ(a.rising_frames, 6);
    EXPECT_NEAR(a.height, 17.506f, 0.001f);
    EXPECT_EQ(player_y, ON_FLOOR);
}

TEST_F(PlayerTest, FallSpeedsUpAndLandsOnTheGrid)
{
    fill_row(FLOOR_ROW, 128);
    // The starting heights include fractions and one 0.1 above the floor, so landing must snap to
    // 980 from any of them.
    const float starts[] = { 700.0f, 803.3f, 941.7f, 975.5f, 979.9f };
    for (float y : starts) {
        SCOPED_TRACE(y);
        put_player(430.0f, y);
        fall_phase = 0.0f;
        int frames = 0;
        // At least one frame runs, then the loop goes on until fall_phase is back to 0, with a
        // limit of 200 frames.
        while ((frames == 0 || fall_phase != 0.0f) && frames < 200) {
            float before = player_y;
            move_player();
            float drop = player_y - before;
            // Frame 0 only finds nothing below; frame 15 is the 15th of the fall.
            if (frames == 14 && fall_phase != 0.0f) {
                EXPECT_LT(drop, 4.95f);
            }
            if (frames == 15 && fall_phase != 0.0f) {
                EXPECT_NEAR(drop, 4.975f, 1e-3f);
            }
            frames++;
        }
        EXPECT_EQ(player_y, ON_FLOOR);
        EXPECT_EQ(std::fmod(player_y, 20.0f), 0.0f);
        // A landing on the grid leaves standing_on at 0, where lifts give 32 and more.
        EXPECT_EQ(standing_on, 0);
    }
}

TEST_F(PlayerTest, WalkingOffALedgeStartsAFall)
{
    // Columns 0 to 10 span x 0..219, and the lower floor on row 60 has its top at y 1200.
    fill_row(FLOOR_ROW, 128, 0, 10);        // ends at x 219
    fill_row(FLOOR_ROW + 10, 128);          // a lower floor, top at 1200
    put_player(180.0f, ON_FLOOR);
    control_right = 1;
    int last_standing_x = -1;
    for (int f = 0; f < 40 && fall_phase == 0.0f; f++) {
        last_standing_x = player_x_int;
        move_player();
    }
    ASSERT_NE(fall_phase, 0.0f);
    // The down probe leaves column 10 once the left edge is 17 into it.
    EXPECT_LT(last_standing_x, 217);
    EXPECT_GE(player_x_int, 217);
    control_right = 0;
    steps(100);
    // 1200 - 20: standing on the lower floor.
    EXPECT_EQ(player_y, 1180.0f);
    EXPECT_EQ(fall_phase, 0.0f);
}

struct ceiling_case { int value; bool passes; float rests_at; };

// A ceiling two rows above the player's head: semi-solid blocks (32..63)
// are jumped through and then stood on; 64 and above end the jump.
TEST_F(PlayerTest, SemiSolidCeilingIsJumpedThroughAndStoodOn)
{
    const ceiling_case cases[] = {
        { 32, true, 920.0f }, { 40, true, 920.0f }, { 63, true, 920.0f },
        { 64, false, ON_FLOOR }, { 128, false, ON_FLOOR }, { 1023, false, ON_FLOOR },
    };
    for (const ceiling_case &c : cases) {
        SCOPED_TRACE(c.value);
        clear_level();
        fill_row(FLOOR_ROW, 128);
        // Row 47 spans y 940..959, so a player who passes through it rests at 940 - 20 = 920.
        fill_row(FLOOR_ROW - 3, c.value);   // y 940..959
        put_player(500.0f, ON_FLOOR);
        jump_phase = fall_phase = 0.0f;
        float highest = player_y;
        control_jump = 1;
        // This frame only starts the jump; jump is then held for 40 more frames so the arc reaches
        // the row.
        move_player();
        for (int f = 0; f < 150; f++) {
            control_jump = f < 40;
            move_player();
            highest = std::min(highest, player_y);
        }
        if (c.passes)
            EXPECT_LT(highest, 900.0f);
        else
            EXPECT_GT(highest, 950.0f);
        // Solid rows stop the jump below the row (highest stays above y 950), and the player falls
        // back to the floor.
        EXPECT_EQ(player_y, c.rests_at);
        EXPECT_EQ(jump_phase, 0.0f);
        EXPECT_EQ(fall_phase, 0.0f);
    }
}

struct wall_case { const char *name; int right; float start_x; int wall_column; float limit; };

// The wall test looks two steps ahead: at full speed the player stops
// short of the wall, and creeps up to it as the speed runs out.
TEST_F(PlayerTest, WallsStopRunning)
{
    const wall_case cases[] = {
        { "right", 1, 300.0f, 20, 380.0f },   // wall at x 400..419
        { "left", 0, 300.0f, 10, 220.0f },    // wall at x 200..219
    };
    for (const wall_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        fill_row(FLOOR_ROW, 128);
        fill_column(c.wall_column, 128, 0, FLOOR_ROW - 1);
        put_player(c.start_x, ON_FLOOR);
        right_speed = left_speed = 0.0f;
        int *control = c.right ? &control_right : &control_left;
        // A gap of 0 or more means the player is still short of the wall.
        auto gap = [&]() { return c.right ? c.limit - player_x : player_x - c.limit; };

        *control = 1;
        for (int f = 0; f < 80; f++) {
            move_player();
            ASSERT_GE(gap(), 0.0f);
        }
        EXPECT_EQ(c.right ? right_speed : left_speed, 3.0f);
        float stopped_gap = gap();
        // Full speed is reached, yet the player stops more than a pixel away, and after letting go
        // creeps closer without touching.
        EXPECT_GT(stopped_gap, 1.0f);

        *control = 0;
        steps(20);
        EXPECT_GE(gap(), 0.0f);
        EXPECT_LT(gap(), stopped_gap);
    }
}

// ---------------------------------------------------------------------------
// Lifts
// ---------------------------------------------------------------------------

TEST_F(PlayerTest, LandingOnALiftSetsStandingOn)
{
    make_lift(0, 600, 600, 3, 1);
    make_lift(1, 200, 600, 3, 1);
    put_player(210.0f, 500.0f);
    // The player starts already falling, at phase 1.57, above lift 1.
    fall_phase = 1.57f;
    for (int f = 0; f < 60 && fall_phase != 0.0f; f++)
        move_player();
    EXPECT_EQ(fall_phase, 0.0f);
    // Lift 0 gives 32 in the riding cases, so 33 here is 32 plus the index of lift 1.
    EXPECT_EQ(standing_on, 33);
    // Not snapped: the lift mover puts the player on top in the next frame.
    EXPECT_GT(player_y, 575.0f);
    EXPECT_LT(player_y, 590.0f);
    EXPECT_NE(std::fmod(player_y, 20.0f), 0.0f);

    player_y = 580.0f;                   // where the lift mover would put it
    move_player();
    EXPECT_EQ(standing_on, 33);
    EXPECT_EQ(fall_phase, 0.0f);

    control_jump = 1;
    move_player();
    // A jump from the lift clears standing_on, and the player is no longer held to it.
    EXPECT_EQ(standing_on, 0);
    EXPECT_EQ(jump_phase, 1.57f);
}

struct riding_case {
    const char *name;
    float yinc;
    int block_row;          // -1: none
    int jump;
    int standing_on;
    float player_y;
    float fall_phase, jump_phase;
};

// The lift's box is at y 600 (a rising lift) or 599 (a sinking one); the
// player stands on it at y 580 or 579, with a block row above or below.
TEST_F(PlayerTest, RiddenLiftKnocksThePlayerOffAtCeilingsAndFloors)
{
    const riding_case cases[] = {
        { "rising, free", -1.0f, -1, 0, 32, 580.0f, 0.0f, 0.0f },
        { "rising into a ceiling", -1.0f, 28, 0, 0, 585.0f, 1.57f, 0.0f },
        { "rising into a ceiling, jumping", -1.0f, 28, 1, 0, 585.0f, 1.57f, 1.57f },
        { "sinking, free", 1.0f, -1, 0, 32, 579.0f, 0.0f, 0.0f },
        { "sinking onto a floor", 1.0f, 30, 0, 0, 574.0f, 1.57f, 0.0f },
        { "still", 0.0f, 28, 0, 32, 580.0f, 0.0f, 0.0f },
    };
    for (const riding_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        // A sinking lift starts at 599 so that one step of +1 meets row 30 at y 600.
        int top = c.yinc > 0.0f ? 599 : 600;
        make_lift(0, 200, top, 3, 1);
        lifts[0]->yinc = c.yinc;
        if (c.block_row >= 0)
            fill_row(c.block_row, 128, 10, 11);
        put_player(210.0f, (float)(top - 20));
        jump_phase = fall_phase = 0.0f;
        standing_on = 32;
        control_jump = c.jump;
        move_player();
        EXPECT_EQ(standing_on, c.standing_on);
        EXPECT_EQ(player_y, c.player_y);
        EXPECT_EQ(fall_phase, c.fall_phase);
        EXPECT_EQ(jump_phase, c.jump_phase);
    }
}

struct push_case { const char *name; int lift_x; float xinc; float player_x; int run_right; };

// A lift beside the player cancels the run toward it and moves the player by its step.
TEST_F(PlayerTest, LiftsBesidePushThePlayer)
{
    // The player moves by the lift's xinc, the run toward the lift drops to 0, and y stays on the
    // floor.
    const push_case cases[] = {
        { "from the right", 300, -2.0f, 285.0f, 1 },
        { "from the left", 260, 2.0f, 275.0f, 0 },
    };
    for (const push_case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_level();
        // Row 30 starts at y 600, so a player at 580 stands on the floor beside the lift.
        fill_row(30, 128);
        make_lift(0, c.lift_x, 560, 1, 2);
        lifts[0]->xinc = c.xinc;
        put_player(c.player_x, 580.0f);
        right_speed = c.run_right ? 2.0f : 0.0f;
        left_speed = c.run_right ? 0.0f : 2.0f;
        control_right = c.run_right;
        control_left = !c.run_right;
        move_player();
        EXPECT_EQ(player_x, c.player_x + c.xinc);
        EXPECT_EQ(c.run_right ? right_speed : left_speed, 0.0f);
        EXPECT_EQ(player_y, 580.0f);
    }
}

TEST_F(PlayerTest, OnAFlyingRocketThePlayerDoesNotMoveItself)
{
    // held_item counts from 1, so 4 refers to items[3].
    items[3][IT_TYPE] = flying_rocket;
    held_item = 4;
    put_player(500.0f, 500.0f);          // nothing below
    control_right = control_jump = 1;
    steps(5);
    // While the held rocket flies, running, jumping and falling all do nothing, even with nothing
    // below.
    EXPECT_EQ(player_x, 500.0f);
    EXPECT_EQ(player_y, 500.0f);
    EXPECT_EQ(right_speed, 0.0f);
    EXPECT_EQ(fall_phase, 0.0f);
    EXPECT_EQ(jump_phase, 0.0f);

    items[3][IT_TYPE] = ITEM_ROCKET;     // merely carried: the player falls
    move_player();
    EXPECT_NE(fall_phase, 0.0f);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

// Shape 600 + k is frame k of the player's sequences: its left half in colour
// 20 + k, its right half transparent, so a mirrored figure shows on the right.
void make_player_shapes(int seq, int last, int colour_base)
{
    animation_table[last_frame][seq] = last;
    for (int k = 0; k <= 4; k++) {
        // Sequence 9 uses shapes 600..604, 10 uses 610..614 and 11 uses 620..624; each is 10
        // pixels wide in colour colour_base + k.
        int shape = 600 + 10 * (seq - 9) + k;
        animation_table[frame_shapes + k][seq] = shape;
        clear_bitmap(shape_bitmaps[shape]);
        rectfill(shape_bitmaps[shape], 0, 0, 9, 19, colour_base + k);
    }
}

struct frame_case {
    const char *name;
    int last;
    float x;
    int up, down;
    float jump, fall;
    int standing;
    float speed;
    int colour;             // what the figure's left half shows
};

TEST_F(PlayerTest, FigureFrameFollowsPositionSequenceAndState)
{
    make_player_shapes(9, 3, 20);
    make_player_shapes(10, 3, 40);
    make_player_shapes(11, 3, 60);
    const frame_case cases[] = {
        { "walking, frame 2", 3, 20.0f, 0, 0, 0, 0, 0, 0, 22 },
        { "walking, frame 1", 3, 100.0f, 0, 0, 0, 0, 0, 0, 21 },     // 25 mod 3
        { "still sequence", 0, 100.0f, 0, 0, 0, 0, 0, 0, 20 },
        { "looking up", 3, 20.0f, 1, 0, 0, 0, 0, 0, 42 },
        { "down wins", 3, 20.0f, 1, 1, 0, 0, 0, 0, 62 },
        { "jumping", 3, 20.0f, 0, 0, 1.2f, 0, 0, 0, 20 },
        { "falling", 3, 20.0f, 0, 0, 0, 1.2f, 0, 0, 20 },
        { "riding still", 3, 20.0f, 0, 0, 0, 0, 32, 0.4f, 20 },
        { "running on a lift", 3, 20.0f, 0, 0, 0, 0, 32, 0.5f, 22 },
    };
    for (const frame_case &c : cases) {
        SCOPED_TRACE(c.name);
        // All three sequences get the same last frame so that each case changes just one thing.
        animation_table[last_frame][9] = animation_table[last_frame][10] =
            animation_table[last_frame][11] = c.last;
        clear_bitmap(frame_buffer);
        put_player(c.x, 100.0f);
        control_up = c.up;
        control_down = c.down;
        jump_phase = c.jump;
        fall_phase = c.fall;
        standing_on = c.standing;
        right_speed = c.speed;
        facing = 1;
        draw_player();
        // The pixel is 2 to the right of and 5 below the figure's corner, inside the coloured left
        // half.
        EXPECT_EQ(getpixel(frame_buffer, (int)c.x + 2, 105), c.colour);
    }
}

TEST_F(PlayerTest, FigureIsMirroredWhenFacingLeftAndDrawnInTheWindow)
{
    make_player_shapes(9, 0, 20);
    // The fractional position is cut to (300, 200), and the window at (250, 150) puts the figure
    // at (50, 50) in frame_buffer.
    put_player(300.7f, 200.2f);
    window_x = 250;
    window_y = 150;
    const int facings[] = { 1, 0 };
    for (int f : facings) {
        SCOPED_TRACE(f);
        clear_bitmap(frame_buffer);
        facing = f;
        draw_player();
        EXPECT_EQ(player_x_int, 300);
        EXPECT_EQ(player_y_int, 200);
        int left = getpixel(frame_buffer, 50 + 2, 50 + 10);
        int right = getpixel(frame_buffer, 50 + 17, 50 + 10);
        // Facing right, the colour is on the left half; facing left, the mirrored figure shows it
        // on the right.
        EXPECT_EQ(left, f == 1 ? 20 : 0);
        EXPECT_EQ(right, f == 1 ? 0 : 20);
        // Nothing is drawn just above or left of the figure's corner.
        EXPECT_EQ(getpixel(frame_buffer, 49, 60), 0);
        EXPECT_EQ(getpixel(frame_buffer, 60, 49), 0);
    }
}

TEST_F(PlayerTest, OnARocketTheFigureShowsFrame0)
{
    make_player_shapes(9, 3, 20);
    items[0][IT_TYPE] = flying_rocket;
    // held_item 1 refers to items[0].
    held_item = 1;
    put_player(20.0f, 100.0f);           // would be frame 2 on foot
    facing = 1;
    draw_player();
    EXPECT_EQ(getpixel(frame_buffer, 22, 105), 20);
}

TEST_F(PlayerTest, MapMarkAlternatesBetweenPlusAndCross)
{
    put_player(410.0f, 300.0f);          // cell (21, 15) by the figure's centre
    clear_bitmap(map_overlay);
    map_on = 0;
    // With the map off, draw_player leaves the overlay untouched.
    draw_player();
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 100; x++)
            ASSERT_EQ(getpixel(map_overlay, x, y), 0);

    map_on = 1;
    const int plus[][2] = { { 22, 15 }, { 20, 15 }, { 21, 16 }, { 21, 14 } };
    const int cross[][2] = { { 22, 16 }, { 20, 14 }, { 22, 14 }, { 20, 16 } };
    const int counters[] = { 0, 9, 10, 19, 20, 33 };
    for (int fc : counters) {
        SCOPED_TRACE(fc);
        frame_counter = fc;
        clear_bitmap(map_overlay);
        draw_player();
        // The mark switches every 10 frames: a plus while frame_counter % 20 < 10, a cross
        // otherwise. Its arms are colour 74 and its centre is always colour 10.
        bool shows_plus = fc % 20 < 10;
        for (const auto &p : plus)
            EXPECT_EQ(getpixel(map_overlay, p[0], p[1]), shows_plus ? 74 : 0);
        for (const auto &p : cross)
            EXPECT_EQ(getpixel(map_overlay, p[0], p[1]), shows_plus ? 0 : 74);
        EXPECT_EQ(getpixel(map_overlay, 21, 15), 10);
    }
}

}  // namespace
