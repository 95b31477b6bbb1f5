// test_walkers.cpp: the ZodoRazur and the Block Walker: walking, jumps and falls, shapes, shooting, the Block Walker's end.
#include "tests/game_test_util.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// FLOOR_ROW is the row reset_blocks fills with SOLID. STAND_Y is the y a walker resting on that
// floor is expected to have, and the first test checks that a landing snaps to exactly this value.
// SOLID is a block number the walker code treats as solid, as the wall and ceiling cases show.
enum { FLOOR_ROW = 10, STAND_Y = 180, SOLID = 130 };

// Before each test the level is emptied except for the floor, the animation table and message
// history are zeroed, shots are cleared and health is full, so no case depends on an earlier one.
class Walkers : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        clear_level();
        // With the table zeroed no sequence has frames, so a walker keeps its EI_SHAPE unless a
        // test fills a sequence in, as the shape tests do.
        memset(animation_table, 0, sizeof animation_table);
        memset(message_history, 0, sizeof message_history);
        clear_shots();
        health = 100.0f;
        reset_blocks();
    }

    // Only a floor along row 10; the player far to the right and above.
    void reset_blocks()
    {
        // The trigger test also calls this at the start of each case, so the wall and hole one
        // case adds do not leak into the next. frame_counter goes back to 0 because the timer
        // trigger reads it.
        memset(blocks, 0, sizeof blocks);
        for (int c = 0; c < LEVEL_CELLS; c++)
            blocks[c][FLOOR_ROW] = SOLID;
        frame_counter = 0;
        put_player(1000, 100);
    }

    // The integer and float copies of the player position are both set, so they agree whichever
    // one the walker code reads.
    void put_player(int x, int y)
    {
        player_x_int = x;
        player_y_int = y;
        player_x = (float)x;
        player_y = (float)y;
    }

    // A walker in bounce mode with every trigger off, the gun off and no shape animation.
    void make_walker(int e, int type, float x, float y, float xinc)
    {
        // Both word arrays are zeroed first, so triggers, jump and fall phases, bullet timers and
        // hit flags from an earlier case never carry over. EF_YINC 4 scales jumps and falls: each
        // rise or drop is 4 times the sine of a phase, as the jump and fall tests check.
        memset(Ei[e], 0, sizeof Ei[e]);
        memset(Ef[e], 0, sizeof Ef[e]);
        Ei[e][EI_TYPE] = type;
        Ei[e][EI_DRAW_MODE] = 1;
        Ei[e][EI_BOUNCE_MODE] = 1;
        Ei[e][EI_COLLISION_BOX] = 10;
        Ef[e][EF_X] = x;
        Ef[e][EF_Y] = y;
        Ef[e][EF_XINC] = xinc;
        Ef[e][EF_YINC] = 4.0f;
        Ef[e][EF_SCALE] = 1.0f;
    }

    // One turn, with the working position set as the enemy pass sets it.
    void step(int e)
    {
        // move_walker works on the truncated position in ex and ey. Setting them here keeps them
        // in step with Ef; otherwise the walker would be judged at the previous turn's position.
        ex = trunc_to_int(Ef[e][EF_X]);
        ey = trunc_to_int(Ef[e][EF_Y]);
        move_walker(e);
    }
};

int enemy_shots()
{
    // The shooting test clears all shots before its single turn, so this count is the number fired
    // in that turn.
    int n = 0;
    for (int i = 0; i < MAX_BULLETS; i++)
        n += enemy_bullet_active[i] != 0;
    return n;
}

// The jump phase starts at 1.6 and loses 0.05 each turn before the walker rises by EF_YINC times
// its sine. Turn 1 rises 4·sin 1.55 and turn 30 rises 4·sin 0.1. Turn 31 makes no move and sets
// the fall phase to 1.6.
TEST_F(Walkers, FullJumpRisesThirtyFramesEndsInTheThirtyFirstAndLandsOnTheGrid)
{
    make_walker(0, ENEMY_ZODORAZUR, 100.0f, STAND_Y, 0.0f);
    Ef[0][EF_JUMP_PHASE] = 1.6f;                // set by a trigger last turn
    std::vector<float> rises;
    float y = Ef[0][EF_Y];
    // The 100-turn cap makes a jump that never ends fail the size check instead of hanging the
    // test.
    while (Ef[0][EF_JUMP_PHASE] != 0.0f && rises.size() < 100) {
        step(0);
        rises.push_back(y - Ef[0][EF_Y]);
        y = Ef[0][EF_Y];
    }
    ASSERT_EQ(rises.size(), 31u);
    for (int k = 0; k < 30; k++)
        EXPECT_GT(rises[k], 0.0f) << "frame " << k + 1;
    EXPECT_EQ(rises[30], 0.0f);                 // the 31st frame only ends the jump
    EXPECT_EQ(Ef[0][EF_FALL_PHASE], 1.6f);
    EXPECT_NEAR(rises[0], 4.0 * sin(1.55), 1e-4);   // steepest at the start
    EXPECT_NEAR(rises[29], 4.0 * sin(0.1), 1e-4);
    EXPECT_LT(Ef[0][EF_Y], STAND_Y - 60.0f);

    // The 200-turn cap does the same for a fall that never lands.
    int frames = 0;
    while (Ef[0][EF_FALL_PHASE] != 0.0f && frames < 200) {
        step(0);
        frames++;
    }
    EXPECT_EQ(Ef[0][EF_Y], (float)STAND_Y);     // snapped onto the floor
    EXPECT_EQ(Ef[0][EF_JUMP_PHASE], 0.0f);
}

// With every block cleared there is no floor, so the first turn only starts the fall. Each later
// drop is EF_YINC times the sine of an angle that grows by 0.1 a turn: 4·sin 0.1, 4·sin 0.2, and
// so on up to 4·sin 1.5 on the 15th drop. After that the speed holds.
TEST_F(Walkers, FallStartsSlowlyReachesFullSpeedAndStopsAtTheBottomEdge)
{
    memset(blocks, 0, sizeof blocks);
    make_walker(0, ENEMY_BLOCK_WALKER, 100.0f, 100.0f, 0.0f);
    step(0);                                    // no floor: the fall begins, no move yet
    EXPECT_EQ(Ef[0][EF_FALL_PHASE], 1.6f);
    EXPECT_EQ(Ef[0][EF_Y], 100.0f);
    std::vector<float> drops;
    for (int k = 0; k < 20; k++) {
        float y = Ef[0][EF_Y];
        step(0);
        drops.push_back(Ef[0][EF_Y] - y);
    }
    EXPECT_NEAR(drops[0], 4.0 * sin(0.1), 1e-4);
    for (int k = 1; k < 14; k++)
        EXPECT_GT(drops[k], drops[k - 1]) << "frame " << k + 1;
    for (int k = 14; k < 20; k++)
        EXPECT_NEAR(drops[k], 4.0 * sin(1.5), 1e-4) << "frame " << k + 1;

    // A fast fall is held at y 2000 and lands there (below the grid counts as solid).
    make_walker(1, ENEMY_BLOCK_WALKER, 100.0f, 1900.0f, 0.0f);
    // With EF_YINC 500 the first two drops are about 49.9 and 99.3 pixels, so from y 1900 the
    // second turn would pass 2000. Three turns are enough for the walker to be held there and
    // land.
    Ef[1][EF_YINC] = 500.0f;
    Ef[1][EF_FALL_PHASE] = 1.6f;
    for (int k = 0; k < 3; k++)
        step(1);
    EXPECT_EQ(Ef[1][EF_Y], 2000.0f);
    EXPECT_EQ(Ef[1][EF_FALL_PHASE], 0.0f);
}

// The walker is in column 5 (100 / 20). The solid block covers y 140..159 of that column. The
// Semi-Solid block 40 under it lets the head pass from below, so the jump is cut short by the
// solid block before its 30 rising turns.
TEST_F(Walkers, HeadAgainstACeilingEndsTheJump)
{
    make_walker(0, ENEMY_ZODORAZUR, 100.0f, STAND_Y, 0.0f);
    blocks[5][7] = SOLID;                       // two rows above the walker
    blocks[5][8] = 40;                          // Semi-Solid: jumped through
    Ef[0][EF_JUMP_PHASE] = 1.6f;
    int frames = 0;
    while (Ef[0][EF_JUMP_PHASE] != 0.0f && frames < 100) {
        step(0);
        frames++;
    }
    EXPECT_LT(frames, 30);
    EXPECT_EQ(Ef[0][EF_FALL_PHASE], 1.6f);
    EXPECT_LT(Ef[0][EF_Y], 162.0f);             // its head is in row 8, under the block
}

// Take a follower at x 100.5 facing right (xinc +1, draw mode 1) with the player at x 50. It turns
// to xinc -1 and draw mode 0, then moves by the new xinc in the same turn, ending at 99.5. Its
// truncated x of 100 equals a player at 100, which counts as the same column.
TEST_F(Walkers, FollowModeTurnsTowardThePlayerBounceModeDoesNot)
{
    struct { int bounce_mode, player_x; float xinc, expect_xinc; int expect_draw_mode; } cases[] = {
        { 0, 50, 1.0f, -1.0f, 0 },      // player behind: turns
        { 0, 300, -1.0f, 1.0f, 1 },
        { 0, 100, 1.0f, 1.0f, 1 },      // same column: no turn
        { 0, 100, -1.0f, -1.0f, 0 },
        { 1, 50, 1.0f, 1.0f, 1 },       // bounce mode ignores the player
        { 1, 300, -1.0f, -1.0f, 0 },
    };
    for (auto &c : cases) {
        make_walker(0, ENEMY_ZODORAZUR, 100.5f, STAND_Y, c.xinc);
        Ei[0][EI_BOUNCE_MODE] = c.bounce_mode;
        put_player(c.player_x, STAND_Y);
        step(0);
        EXPECT_EQ(Ef[0][EF_XINC], c.expect_xinc) << "mode " << c.bounce_mode << ", player " << c.player_x;
        EXPECT_EQ(Ef[0][EF_X], 100.5f + c.expect_xinc);
        EXPECT_EQ(Ei[0][EI_DRAW_MODE], c.expect_draw_mode);
    }
}

// Each case puts the player ahead in the walking direction, so a follower never turns toward the
// player and only the wall decides. The second step shows whether the walker keeps pushing or
// walks away.
TEST_F(Walkers, WallsStopAFollowerAndTurnABouncer)
{
    blocks[7][9] = SOLID;                       // right of x 120
    blocks[3][9] = SOLID;                       // left of x 80
    struct { int bounce_mode; float x, xinc, x1, xinc1, x2; } cases[] = {
        // follower: the step is undone, it keeps pushing
        { 0, 119.5f, 1.0f, 119.5f, 1.0f, 119.5f },
        { 0, 80.5f, -1.0f, 80.5f, -1.0f, 80.5f },
        // bouncer: at a right wall it steps back in the same turn, at a left wall in the next
        { 1, 119.5f, 1.0f, 118.5f, -1.0f, 117.5f },
        { 1, 80.5f, -1.0f, 80.5f, 1.0f, 81.5f },
    };
    for (auto &c : cases) {
        make_walker(0, ENEMY_BLOCK_WALKER, c.x, STAND_Y, c.xinc);
        Ei[0][EI_BOUNCE_MODE] = c.bounce_mode;
        put_player(c.xinc > 0 ? 1000 : 0, STAND_Y);
        step(0);
        EXPECT_EQ(Ef[0][EF_X], c.x1) << "mode " << c.bounce_mode << ", x " << c.x;
        EXPECT_EQ(Ef[0][EF_XINC], c.xinc1);
        step(0);
        EXPECT_EQ(Ef[0][EF_X], c.x2) << "mode " << c.bounce_mode << ", x " << c.x;
    }
}

// The timer cases fit a trigger that fires when frame_counter mod the setting is 1: 6 mod 5 = 1
// fires, 7 mod 5 = 2 does not, and anything mod 1 is 0. The mid-air cases give the walker fall
// phase 0.5 at y 175, so it is falling.
TEST_F(Walkers, JumpTriggersFireOnlyWhileStanding)
{
    enum { TIMER, UNDER, WALL, HOLE };
    // Standing at y 180, or in mid-air at y 175 where every trigger would fire.
    struct { int trigger, setting, frame, player_y; float y, fall_phase; int expect_jump; } cases[] = {
        { TIMER, 5, 6, 100, STAND_Y, 0.0f, 1 },
        { TIMER, 5, 7, 100, STAND_Y, 0.0f, 0 },
        { TIMER, 1, 1, 100, STAND_Y, 0.0f, 0 },         // the remainder is always 0
        { TIMER, 5, 6, 100, 175.0f, 0.5f, 0 },
        { UNDER, 30, 0, 100, STAND_Y, 0.0f, 1 },        // player above, 20 pixels away
        { UNDER, 20, 0, 100, STAND_Y, 0.0f, 0 },        // 20 is not within 20
        { UNDER, 30, 0, STAND_Y, STAND_Y, 0.0f, 0 },    // player level with it
        { WALL, 40, 0, 100, STAND_Y, 0.0f, 1 },
        { WALL, 10, 0, 100, STAND_Y, 0.0f, 0 },         // the wall is further away
        { WALL, 40, 0, 100, 175.0f, 0.5f, 0 },
        { HOLE, 25, 0, 100, STAND_Y, 0.0f, 1 },
        { HOLE, 5, 0, 100, STAND_Y, 0.0f, 0 },          // looks at the floor it stands on
        { HOLE, 25, 0, 100, 175.0f, 0.5f, 0 },
    };
    for (auto &c : cases) {
        reset_blocks();
        // Each case adds the same wall and hole ahead of a right-facing walker at x 100, so only
        // the trigger word set below decides whether a jump starts.
        blocks[8][9] = SOLID;                   // a wall 40 pixels ahead
        blocks[6][FLOOR_ROW] = 0;               // a hole just ahead
        make_walker(0, ENEMY_ZODORAZUR, 100.0f, c.y, 1.0f);
        put_player(121, c.player_y);
        frame_counter = c.frame;
        // Picks which Ei word gets the case's setting. The other trigger words stay 0 from
        // make_walker.
        int word = c.trigger == TIMER ? EI_JUMP_WAIT_COUNT : c.trigger == UNDER ? EI_JUMP_UNDER_WIDTH
                 : c.trigger == WALL ? EI_JUMP_BEFORE_WALL : EI_JUMP_BEFORE_HOLE;
        Ei[0][word] = c.setting;
        Ef[0][EF_FALL_PHASE] = c.fall_phase;
        step(0);
        EXPECT_EQ(Ef[0][EF_JUMP_PHASE] != 0.0f, c.expect_jump != 0)
            << "trigger " << c.trigger << ", setting " << c.setting << ", y " << c.y;
        // A trigger must not cut a fall short; the walker has to be still airborne after the turn.
        if (c.fall_phase != 0.0f) {
            EXPECT_NE(Ef[0][EF_FALL_PHASE], 0.0f) << "still in the air";
        }
    }
}

TEST_F(Walkers, LookAheadJumpRisesInTheSameTurnAndIsNotRestarted)
{
    blocks[8][9] = SOLID;
    make_walker(0, ENEMY_ZODORAZUR, 100.0f, STAND_Y, 1.0f);
    Ei[0][EI_JUMP_BEFORE_WALL] = 40;
    step(0);
    EXPECT_FLOAT_EQ(Ef[0][EF_JUMP_PHASE], 1.55f);
    EXPECT_LT(Ef[0][EF_Y], (float)STAND_Y);
    step(0);
    EXPECT_FLOAT_EQ(Ef[0][EF_JUMP_PHASE], 1.5f);
}

// Sequence 40 gets current shape 650, last frame 4 and frame rows 600 + k. ans_type 0 uses ans
// itself, 1 uses the sequence's current shape, 2 and 4 pick a frame from x, and 3 picks one from
// y. For x 203: 203 / 3 = 67 and 67 mod 4 = 3, giving 603. Facing left counts down from the last
// frame: 4 - 3 = 1, giving 601.
TEST_F(Walkers, ShapeFollowsAnsType)
{
    enum { SEQ = 40 };
    animation_table[current_shape][SEQ] = 650;
    animation_table[last_frame][SEQ] = 4;
    for (int k = 0; k < MAX_FRAMES; k++)
        animation_table[frame_shapes + k][SEQ] = 600 + k;
    struct { int type, ans_type, ans, x, draw_mode, expect; } cases[] = {
        { ENEMY_ZODORAZUR, 0, 123, 203, 1, 123 },
        { ENEMY_ZODORAZUR, 1, SEQ, 203, 1, 650 },
        { ENEMY_ZODORAZUR, 2, SEQ, 203, 1, 603 },       // (203 / 3) mod 4 = 3
        { ENEMY_ZODORAZUR, 2, SEQ, 203, 0, 601 },       // facing left: 4 - 3
        { ENEMY_ZODORAZUR, 2, SEQ, 200, 0, 602 },
        { ENEMY_ZODORAZUR, 2, SEQ, 203, 2, 7 },         // upside down: unchanged
        { ENEMY_BLOCK_WALKER, 2, SEQ, 203, 0, 603 },    // the facing does not matter
        { ENEMY_ZODORAZUR, 3, SEQ, 203, 1, 600 },       // (180 / 3) mod 4 = 0
        { ENEMY_ZODORAZUR, 4, SEQ, 203, 1, 603 },
        { ENEMY_ZODORAZUR, 5, SEQ, 203, 1, 7 },
        { ENEMY_ZODORAZUR, 2, 300, 203, 1, 7 },         // no such sequence
        { ENEMY_ZODORAZUR, 2, -1, 203, 1, 7 },
        { ENEMY_ZODORAZUR, 2, SEQ, -9, 1, 600 },        // a negative remainder: frame 0
    };
    for (auto &c : cases) {
        make_walker(0, c.type, (float)c.x, STAND_Y, 0.0f);
        Ei[0][EI_ANS_TYPE] = c.ans_type;
        Ei[0][EI_ANS] = c.ans;
        Ei[0][EI_DRAW_MODE] = c.draw_mode;
        Ei[0][EI_SHAPE] = 7;
        step(0);
        EXPECT_EQ(Ei[0][EI_SHAPE], c.expect) << "ans_type " << c.ans_type << ", ans " << c.ans
                                             << ", x " << c.x << ", draw_mode " << c.draw_mode;
    }
}

TEST_F(Walkers, StillOrBrokenSequencesKeepFramesInTheTable)
{
    // The modulus is the sequence's last frame. With last frame 20, x 30 gives 30 / 3 = 10 and 10
    // mod 20 = 10, so frame 710. A last frame of 0 or below is never divided by and gives frame 0.
    enum { SEQ = 41 };
    for (int k = 0; k < MAX_FRAMES; k++)
        animation_table[frame_shapes + k][SEQ] = 700 + k;
    struct { int last, ans_type, x, draw_mode, expect; } cases[] = {
        { 0, 2, 203, 1, 700 },          // still: frame 0
        { 0, 4, 203, 1, 700 },
        { -3, 3, 203, 1, 700 },
        { 20, 2, 3, 0, 714 },           // 20 - 1 = 19 is past the last row: frame 14
        { 20, 2, 30, 1, 710 },
    };
    for (auto &c : cases) {
        animation_table[last_frame][SEQ] = c.last;
        make_walker(0, ENEMY_ZODORAZUR, (float)c.x, STAND_Y, 0.0f);
        Ei[0][EI_ANS_TYPE] = c.ans_type;
        Ei[0][EI_ANS] = SEQ;
        Ei[0][EI_DRAW_MODE] = c.draw_mode;
        step(0);
        EXPECT_EQ(Ei[0][EI_SHAPE], c.expect) << "last frame " << c.last << ", x " << c.x;
    }
}

// The walker stands at x 200 with reach 100. It fires only when the player is 1 to 99 pixels ahead
// in its facing direction and within 4 pixels of its y. A shot sets the bullet timer to the reload
// time of 10; otherwise the timer of 1 runs down to 0. Either way ans becomes sequence 2.
TEST_F(Walkers, ZodoRazurShootsOnlyAtAPlayerInFrontWithinReach)
{
    struct { int draw_mode, player_x, player_y, fires; } cases[] = {
        { 1, 250, STAND_Y, 1 },
        { 1, 299, STAND_Y, 1 },         // 99 ahead, reach 100
        { 1, 300, STAND_Y, 0 },
        { 1, 200, STAND_Y, 0 },         // same column
        { 1, 150, STAND_Y, 0 },         // behind
        { 0, 150, STAND_Y, 1 },
        { 0, 101, STAND_Y, 1 },
        { 0, 100, STAND_Y, 0 },
        { 0, 250, STAND_Y, 0 },
        { 1, 250, STAND_Y + 4, 1 },
        { 1, 250, STAND_Y - 4, 1 },
        { 1, 250, STAND_Y + 5, 0 },
        { 1, 250, STAND_Y - 5, 0 },
    };
    for (auto &c : cases) {
        make_walker(0, ENEMY_ZODORAZUR, 200.0f, STAND_Y, 0.0f);
        Ei[0][EI_DRAW_MODE] = c.draw_mode;
        Ei[0][EI_BULLET_RETRIGGER_TIME] = 10;
        Ei[0][EI_BULLET_TIMER] = 1;
        Ei[0][EI_BULLET_PROXIMITY] = 100;
        put_player(c.player_x, c.player_y);
        clear_shots();
        step(0);
        EXPECT_EQ(enemy_shots(), c.fires);
        EXPECT_EQ(Ei[0][EI_ANS], 2);
        EXPECT_EQ(Ei[0][EI_BULLET_TIMER], c.fires ? 10 : 0)
            << "draw_mode " << c.draw_mode << ", player " << c.player_x << ", " << c.player_y;
    }
}

// The timer counts down once a turn. When it is at 1 and the player is in sight, the walker fires
// and the timer resets to 10, so shots fall on turns 1, 11 and 21. Every turn in between shows
// sequence 3.
TEST_F(Walkers, ZodoRazurReloadsThenWaitsReady)
{
    make_walker(0, ENEMY_ZODORAZUR, 200.0f, STAND_Y, 0.0f);
    Ei[0][EI_BULLET_RETRIGGER_TIME] = 10;
    Ei[0][EI_BULLET_TIMER] = 1;
    Ei[0][EI_BULLET_PROXIMITY] = 100;
    put_player(250, STAND_Y);
    std::vector<int> shots;
    for (int turn = 1; turn <= 21; turn++) {
        step(0);
        if (Ei[0][EI_BULLET_TIMER] == 10)
            shots.push_back(turn);
        else
            EXPECT_EQ(Ei[0][EI_ANS], 3) << "turn " << turn;
    }
    EXPECT_EQ(shots, (std::vector<int>{ 1, 11, 21 }));

    // Out of sight it stays ready and the timer runs on below 0.
    put_player(50, STAND_Y);
    // The player at x 50 is behind a right-facing walker. Ten turns take the timer from 10 to 0,
    // where the walker shows sequence 2 again. The next turn takes it to -1 because nothing fires.
    for (int turn = 0; turn < 10; turn++)
        step(0);
    EXPECT_EQ(Ei[0][EI_ANS], 2);
    EXPECT_EQ(Ei[0][EI_BULLET_TIMER], 0);
    step(0);
    EXPECT_EQ(Ei[0][EI_BULLET_TIMER], -1);

    // Without a reload time it never shoots and keeps its ans.
    make_walker(1, ENEMY_ZODORAZUR, 200.0f, STAND_Y, 0.0f);
    // Walker 1 keeps EI_BULLET_RETRIGGER_TIME at 0 from make_walker.
    Ei[1][EI_ANS] = 9;
    Ei[1][EI_BULLET_PROXIMITY] = 100;
    put_player(250, STAND_Y);
    step(1);
    EXPECT_EQ(Ei[1][EI_ANS], 9);
    EXPECT_EQ(Ei[1][EI_BULLET_TIMER], 0);
}

// Only cell (105 / 20, 170 / 20) = (5, 8) gets WALKER_BLOCK. The shape bitmap, filled with 77, is
// copied to x 100..119, y 160..179 of level_bitmap. The level map pixel gets 8, which is also the
// map colour make_art computes for block 168: pal(HUE_SLATE, 0).
TEST_F(Walkers, HitBlockWalkerBecomesBlock168InItsTopLeftCell)
{
    clear_to_color(shape_bitmaps[WALKER_BLOCK], 77);
    make_walker(0, ENEMY_BLOCK_WALKER, 105.0f, 170.0f, 1.0f);   // across cells 5, 6 and rows 8, 9
    Ei[0][EI_HIT] = 1;
    step(0);
    EXPECT_EQ(blocks[5][8], WALKER_BLOCK);
    EXPECT_EQ(blocks[6][8], 0);
    EXPECT_EQ(blocks[5][9], 0);
    EXPECT_EQ(getpixel(level_bitmap, 100, 160), 77);
    EXPECT_EQ(getpixel(level_bitmap, 119, 179), 77);
    EXPECT_EQ(getpixel(level_bitmap, 120, 160), 0);
    EXPECT_EQ(getpixel(level_map, 5, 8), 8);
    EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_FREE);
    EXPECT_EQ(Ef[0][EF_X], 105.0f);
    EXPECT_EQ(enemy_hit_type, ENEMY_BLOCK_WALKER);
    EXPECT_EQ(std::string(message_history[0]).rfind("Block Walker killed!", 0), 0u) << message_history[0];
    EXPECT_EQ(is_down_solid(100, 140, 1), 1);   // the new block is solid
}

TEST_F(Walkers, BlockWalkerOutsideTheGridDiesWithoutABlock)
{
    // Static keeps the grid-sized copy off the stack. The four cases lie below, left of, right of
    // and above the grid. Each must leave blocks untouched, yet still free the walker and post the
    // kill message.
    static int before[LEVEL_CELLS][LEVEL_CELLS];
    struct { float x, y; } cases[] = { { 100.0f, 2000.0f }, { -100.0f, 100.0f }, { 2010.0f, 100.0f }, { 100.0f, -40.0f } };
    for (auto &c : cases) {
        memcpy(before, blocks, sizeof blocks);
        memset(message_history, 0, sizeof message_history);
        make_walker(0, ENEMY_BLOCK_WALKER, c.x, c.y, 0.0f);
        Ei[0][EI_HIT] = 1;
        step(0);
        EXPECT_EQ(memcmp(before, blocks, sizeof blocks), 0) << "at " << c.x << ", " << c.y;
        EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_FREE);
        EXPECT_EQ(std::string(message_history[0]).rfind("Block Walker killed!", 0), 0u);
    }
}

// Sequence 34 is the ZodoRazur death. x stays at 100 although xinc is 1, so a hit walker does not
// take its step that turn.
TEST_F(Walkers, HitZodoRazurStartsDyingWhereItIs)
{
    make_walker(0, ENEMY_ZODORAZUR, 100.0f, STAND_Y, 1.0f);
    Ei[0][EI_HIT] = 1;
    step(0);
    EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_DYING);
    EXPECT_EQ(Ei[0][EI_ANS], 34);
    EXPECT_EQ(Ef[0][EF_X], 100.0f);
}

// With EI_PLAYER_CONTACT set, each walker costs EF_HEALTH_DECREMENT (5). The one exception is a
// ZodoRazur hit in the same turn, which starts dying instead. A hit Block Walker still costs 5.
TEST_F(Walkers, OnlyTheBlockWalkerTouchesThePlayerInTheTurnItIsHit)
{
    struct { int type, hit; float lost; } cases[] = {
        { ENEMY_ZODORAZUR, 0, 5.0f }, { ENEMY_ZODORAZUR, 1, 0.0f },
        { ENEMY_BLOCK_WALKER, 0, 5.0f }, { ENEMY_BLOCK_WALKER, 1, 5.0f },
    };
    for (auto &c : cases) {
        health = 100.0f;
        make_walker(0, c.type, 100.0f, STAND_Y, 0.0f);
        Ef[0][EF_HEALTH_DECREMENT] = 5.0f;
        Ei[0][EI_PLAYER_CONTACT] = 1;
        Ei[0][EI_HIT] = c.hit;
        step(0);
        EXPECT_EQ(health, 100.0f - c.lost) << "type " << c.type << ", hit " << c.hit;
    }
}

// Extreme positions and trigger ranges, an INT_MIN bullet timer and an INT_MAX last frame run for
// three turns. The test passes if nothing crashes or traps, and a NaN position still puts the
// block in cell (0, 0).
TEST_F(Walkers, HugeWordsFromALevelFileStayWithinRange)
{
    make_walker(0, ENEMY_ZODORAZUR, -1.0e30f, 1.0e30f, 1.0f);
    Ei[0][EI_JUMP_BEFORE_WALL] = INT_MAX;
    Ei[0][EI_JUMP_BEFORE_HOLE] = INT_MIN;
    Ei[0][EI_JUMP_UNDER_WIDTH] = INT_MAX;
    Ei[0][EI_BULLET_RETRIGGER_TIME] = 5;
    Ei[0][EI_BULLET_TIMER] = INT_MIN;
    Ei[0][EI_BULLET_PROXIMITY] = INT_MAX;
    Ei[0][EI_ANS_TYPE] = 4;
    Ei[0][EI_ANS] = 3;
    animation_table[last_frame][3] = INT_MAX;
    for (int k = 0; k < 3; k++)
        step(0);
    make_walker(1, ENEMY_BLOCK_WALKER, NAN, NAN, NAN);
    Ei[1][EI_HIT] = 1;
    step(1);
    EXPECT_EQ(blocks[0][0], WALKER_BLOCK);      // NaN reads as 0
}

} // namespace
