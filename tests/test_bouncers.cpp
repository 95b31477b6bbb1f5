// test_bouncers.cpp: the Bouncer and the Cannon: bouncing, re-aiming, shapes and angles, the Cannon's reload and extra hits.
#include "tests/game_test_util.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Block value 130 is solid, as in the rocket tests. Each sequence is mapped to a look so EI_SHAPE
// shows which one was chosen.
enum { SOLID = 130, MAIN_SEQ = 10, SEEK_SEQ = 11, MAIN_LOOK = 300, SEEK_LOOK = 310 };

class BouncersAndCannons : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        clear_level();
        memset(animation_table, 0, sizeof animation_table);
        memset(message_history, 0, sizeof message_history);
        clear_shots();
        health = 100.0f;
        animation_table[current_shape][MAIN_SEQ] = MAIN_LOOK;
        animation_table[current_shape][SEEK_SEQ] = SEEK_LOOK;
        frame_counter = 0;
        // Far from every flyer, so no test triggers aiming or contact unless it moves the player.
        put_player(1000, 1000);
    }

    void put_player(int x, int y)
    {
        player_x_int = x;
        player_y_int = y;
        player_x = (float)x;
        player_y = (float)y;
    }

    void make_flyer(int e, int type, float x, float y, float xinc, float yinc)
    {
        memset(Ei[e], 0, sizeof Ei[e]);
        memset(Ef[e], 0, sizeof Ef[e]);
        Ei[e][EI_TYPE] = type;
        Ei[e][EI_DRAW_MODE] = 1;
        // A positive EI_DRAW_MODE and EI_COLLISION_BOX give every flyer the same drawing and hit
        // box.
        Ei[e][EI_COLLISION_BOX] = 10;
        Ei[e][EI_MAIN_SHAPE] = MAIN_SEQ;
        Ei[e][EI_SEEK_SHAPE] = SEEK_SEQ;
        // The flyer starts showing its seek sequence.
        Ei[e][EI_ANS] = SEEK_SEQ;
        Ef[e][EF_X] = x;
        Ef[e][EF_Y] = y;
        Ef[e][EF_XINC] = xinc;
        Ef[e][EF_YINC] = yinc;
        Ef[e][EF_SEEK_SPEED] = 5.0f;
        Ef[e][EF_BULLET_SPEED] = 3.0f;
        Ef[e][EF_SCALE] = 1.0f;
    }

    // One turn, with the working position set as the enemy pass sets it.
    void step(int e)
    {
        ex = trunc_to_int(Ef[e][EF_X]);
        ey = trunc_to_int(Ef[e][EF_Y]);
        // Cannons and Bouncers have separate movers, so each test runs whichever the type selects.
        if (Ei[e][EI_TYPE] == ENEMY_CANNON)
            move_cannon(e);
        else
            move_bouncer(e);
    }
};

TEST_F(BouncersAndCannons, BouncesOffEachSideAndTurnsTheBouncer)
{
    // From (200, 200): right and floor bounces step back within the turn, left and ceiling ones do not.
    struct { int col, row, value; float xinc, yinc, x, y, xinc1, yinc1; int bounces, angle; } cases[] = {
        { 11, 10, SOLID, 2.0f, 0.0f, 198.0f, 200.0f, -2.0f, 0.0f, 1, 64 },
        { 9, 10, SOLID, -2.0f, 0.0f, 200.0f, 200.0f, 2.0f, 0.0f, 1, 192 },
        { 10, 11, SOLID, 0.0f, 2.0f, 200.0f, 198.0f, 0.0f, -2.0f, 1, 128 },
        { 10, 9, SOLID, 0.0f, -2.0f, 200.0f, 200.0f, 0.0f, 2.0f, 1, 0 },
        { 10, 11, 40, 0.0f, 2.0f, 200.0f, 198.0f, 0.0f, -2.0f, 1, 128 },   // Semi-Solid floor
        { 10, 9, 40, 0.0f, -2.0f, 200.0f, 198.0f, 0.0f, -2.0f, 0, 7 },     // passed from below
        { 0, 0, 0, 0.0f, 0.0f, 200.0f, 200.0f, 0.0f, 0.0f, 0, 7 },         // still
        { 0, 0, 0, 2.0f, 0.0f, 202.0f, 200.0f, 2.0f, 0.0f, 0, 7 },
    };
    for (auto &c : cases) {
        memset(blocks, 0, sizeof blocks);
        blocks[c.col][c.row] = c.value;
        make_flyer(0, ENEMY_BOUNCER, 200.0f, 200.0f, c.xinc, c.yinc);
        Ei[0][EI_ANGLE] = 7;
        step(0);
        EXPECT_EQ(Ef[0][EF_X], c.x) << "block " << c.col << ", " << c.row << " value " << c.value;
        EXPECT_EQ(Ef[0][EF_Y], c.y) << "block " << c.col << ", " << c.row << " value " << c.value;
        EXPECT_EQ(Ef[0][EF_XINC], c.xinc1);
        EXPECT_EQ(Ef[0][EF_YINC], c.yinc1);
        EXPECT_EQ(Ei[0][EI_BOUNCE_COUNT], c.bounces);
        EXPECT_EQ(Ei[0][EI_ANGLE], c.angle);
    }
}

TEST_F(BouncersAndCannons, CannonBouncesWithoutTurningItsDrawing)
{
    blocks[11][10] = SOLID;
    make_flyer(0, ENEMY_CANNON, 200.0f, 200.0f, 2.0f, 0.0f);
    put_player(200, 400);                       // straight below
    step(0);
    EXPECT_EQ(Ef[0][EF_X], 198.0f);
    EXPECT_EQ(Ei[0][EI_BOUNCE_COUNT], 1);
    // A Cannon's angle follows the player, not the bounce side: 0 for directly below, 192 for
    // directly to the right.
    EXPECT_EQ(Ei[0][EI_ANGLE], 0);              // the barrel points at the player
    put_player(400, 200);
    step(0);
    EXPECT_EQ(Ei[0][EI_ANGLE], 192);
}

TEST_F(BouncersAndCannons, OneBlockGapCountsEveryBounce)
{
    blocks[9][10] = SOLID;
    blocks[11][10] = SOLID;
    make_flyer(0, ENEMY_BOUNCER, 200.0f, 200.0f, 1.0f, 0.0f);
    for (int k = 0; k < 5; k++)
        step(0);
    EXPECT_EQ(Ef[0][EF_X], 200.0f);
    // Walls at 9 and 11 around cell 10: each turn bounces off both, so 5 turns give 10 bounces and
    // end back at 200.
    EXPECT_EQ(Ei[0][EI_BOUNCE_COUNT], 10);      // both walls, every turn
}

TEST_F(BouncersAndCannons, BouncerShowsTheSeekSequenceUntilItsNextBounce)
{
    blocks[11][10] = SOLID;
    make_flyer(0, ENEMY_BOUNCER, 200.0f, 200.0f, 2.0f, 0.0f);
    step(0);                                    // bounces; ans is chosen before the move
    EXPECT_EQ(Ei[0][EI_SHAPE], SEEK_LOOK);
    step(0);                                    // never re-aims with seek_count 0
    // The turn after a bounce switches back to the main sequence.
    EXPECT_EQ(Ei[0][EI_ANS], MAIN_SEQ);
    EXPECT_EQ(Ei[0][EI_SHAPE], MAIN_LOOK);
    EXPECT_EQ(Ei[0][EI_BOUNCE_COUNT], 1);
}

TEST_F(BouncersAndCannons, BouncerReaimsOnceItsBouncesExceedSeekCount)
{
    // It re-aims only when bounces exceed seek_count and seek_count is nonzero: 3 > 2 re-aims, 2 =
    // 2 does not, and seek_count 0 never does.
    struct { int bounces, seek_count, reaims; } cases[] = {
        { 3, 2, 1 }, { 2, 2, 0 }, { 3, 0, 0 },
    };
    for (auto &c : cases) {
        make_flyer(0, ENEMY_BOUNCER, 200.0f, 200.0f, -1.0f, 0.0f);
        Ei[0][EI_BOUNCE_COUNT] = c.bounces;
        Ei[0][EI_SEEK_COUNT] = c.seek_count;
        Ei[0][EI_ANS] = MAIN_SEQ;
        put_player(260, 280);
        step(0);
        EXPECT_EQ(Ei[0][EI_BOUNCE_COUNT], c.reaims ? 0 : c.bounces) << c.bounces << " > " << c.seek_count;
        EXPECT_EQ(Ei[0][EI_SHAPE], c.reaims ? SEEK_LOOK : MAIN_LOOK);
    }
}

TEST_F(BouncersAndCannons, ReaimHeadsForThePlayerAtSeekSpeed)
{
    for (int type : { ENEMY_BOUNCER, ENEMY_CANNON }) {
        make_flyer(0, type, 200.0f, 200.0f, -1.0f, 0.0f);
        Ei[0][EI_BOUNCE_COUNT] = 3;
        Ei[0][EI_SEEK_COUNT] = 2;
        // Distance 100, so seek speed 5 gives increments 60/100 × 5 = 3 and 80/100 × 5 = 4. The
        // move in the same turn puts it at (203, 204).
        put_player(260, 280);                   // 60 right, 80 down
        step(0);
        EXPECT_NEAR(Ef[0][EF_XINC], 3.0f, 1e-4) << "type " << type;
        EXPECT_NEAR(Ef[0][EF_YINC], 4.0f, 1e-4);
        EXPECT_NEAR(Ef[0][EF_X], 203.0f, 1e-4);
        EXPECT_NEAR(Ef[0][EF_Y], 204.0f, 1e-4);
        EXPECT_EQ(Ei[0][EI_BOUNCE_COUNT], 0);
    }
    // The angle is taken from (200, 200), the position before the move.
    EXPECT_EQ(Ei[0][EI_ANGLE], get_angle_to_player(0, 200, 200));     // aimed before the move
}

TEST_F(BouncersAndCannons, CannonShowsReadyForTheFirstThirtyPercentOfItsReload)
{
    make_flyer(0, ENEMY_CANNON, 200.0f, 200.0f, 0.0f, 0.0f);
    Ei[0][EI_BULLET_RETRIGGER_TIME] = 10;
    Ei[0][EI_BULLET_TIMER] = 10;
    std::vector<int> shapes, shots;
    // With retrigger time 10, the timer counts 10 down past 0, so a shot comes every 11 turns.
    for (int turn = 1; turn <= 22; turn++) {
        step(0);
        shapes.push_back(Ei[0][EI_SHAPE]);
        if (Ei[0][EI_BULLET_TIMER] == 10)
            shots.push_back(turn);
        if (turn == 11) {
            EXPECT_EQ(enemy_bullet_active[0], 1);
            EXPECT_EQ(enemy_bullet_shape[0], FIRST_SEQUENCE_VALUE + 55);
        }
    }
    // Of each 11-turn cycle, 506 shows on the shot turn and the two after it, 507 on the other
    // eight.
    std::vector<int> reload = { 506, 506, 507, 507, 507, 507, 507, 507, 507, 507, 506 };
    std::vector<int> expected = reload;
    expected.insert(expected.end(), reload.begin(), reload.end());
    EXPECT_EQ(shapes, expected);
    EXPECT_EQ(shots, (std::vector<int>{ 11, 22 }));     // fires when the timer drops below 0
}

TEST_F(BouncersAndCannons, CannonWithoutReloadTimeNeverShoots)
{
    // With no retrigger time the timer never changes: a positive timer shows 506, zero or negative
    // shows 507.
    struct { int timer, shape; } cases[] = { { 3, 506 }, { 0, 507 }, { -2, 507 } };
    for (auto &c : cases) {
        make_flyer(0, ENEMY_CANNON, 200.0f, 200.0f, 0.0f, 0.0f);
        Ei[0][EI_BULLET_TIMER] = c.timer;
        for (int k = 0; k < 5; k++)
            step(0);
        EXPECT_EQ(enemy_bullet_active[0], 0);
        EXPECT_EQ(Ei[0][EI_BULLET_TIMER], c.timer);
        EXPECT_EQ(Ei[0][EI_SHAPE], c.shape) << "timer " << c.timer;
    }
}

TEST_F(BouncersAndCannons, CannonAbsorbsItsExtraHitsGrowingFasterAndLarger)
{
    make_flyer(0, ENEMY_CANNON, 200.0f, 200.0f, 1.0f, 0.5f);
    Ei[0][EI_EXTRA_HITS_TO_KILL] = 2;
    // Each absorbed hit multiplies speeds, seek speed and bullet speed by 1.2 and scale by 1.12.
    // This is done in double and rounded to float so the exact compares match.
    float xinc = 1.0f, yinc = 0.5f, seek = 5.0f, shot = 3.0f, scale = 1.0f;
    for (int hit = 1; hit <= 2; hit++) {
        Ei[0][EI_HIT] = 1;
        float x = Ef[0][EF_X];
        step(0);
        xinc = (float)(xinc * 1.2);
        yinc = (float)(yinc * 1.2);
        seek = (float)(seek * 1.2);
        shot = (float)(shot * 1.2);
        scale = (float)(scale * 1.12);
        EXPECT_EQ(Ei[0][EI_EXTRA_HITS_TO_KILL], 2 - hit);
        EXPECT_EQ(Ei[0][EI_HIT], 0);
        EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_CANNON);
        EXPECT_EQ(Ef[0][EF_XINC], xinc);
        EXPECT_EQ(Ef[0][EF_YINC], yinc);
        EXPECT_EQ(Ef[0][EF_SEEK_SPEED], seek);
        EXPECT_EQ(Ef[0][EF_BULLET_SPEED], shot);
        EXPECT_EQ(Ef[0][EF_SCALE], scale);
        EXPECT_EQ(Ef[0][EF_X], x + xinc);       // the turn goes on at the new speed
    }
    // 1.12 × 1.12 = 1.2544.
    EXPECT_NEAR(Ef[0][EF_SCALE], 1.2544f, 1e-5);

    // The third hit kills it: the turn ends where it is.
    Ei[0][EI_HIT] = 1;
    float x = Ef[0][EF_X];
    step(0);
    EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_DYING);
    EXPECT_EQ(Ei[0][EI_ANS], 37);
    // The killing hit leaves position and increments as they were: no move that turn.
    EXPECT_EQ(Ef[0][EF_X], x);
    EXPECT_EQ(Ef[0][EF_XINC], xinc);
    EXPECT_EQ(Ei[0][EI_EXTRA_HITS_TO_KILL], 0);
}

TEST_F(BouncersAndCannons, CannonWithANegativeHitCountDiesAtTheFirstHit)
{
    make_flyer(0, ENEMY_CANNON, 200.0f, 200.0f, 1.0f, 0.0f);
    Ei[0][EI_EXTRA_HITS_TO_KILL] = -3;
    Ei[0][EI_HIT] = 1;
    step(0);
    EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_DYING);
    EXPECT_EQ(Ef[0][EF_X], 200.0f);
    EXPECT_EQ(Ef[0][EF_SCALE], 1.0f);
    // A negative count is left as is, and no growth is applied.
    EXPECT_EQ(Ei[0][EI_EXTRA_HITS_TO_KILL], -3);
}

TEST_F(BouncersAndCannons, HitBouncerDiesInItsDeathSequence)
{
    make_flyer(0, ENEMY_BOUNCER, 200.0f, 200.0f, 2.0f, 0.0f);
    Ei[0][EI_ANS] = 29;
    Ei[0][EI_HIT] = 1;
    step(0);
    EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_DYING);
    // A Bouncer's death sets sequence 46; a Cannon's sets 37.
    EXPECT_EQ(Ei[0][EI_ANS], 46);
    EXPECT_EQ(Ef[0][EF_X], 200.0f);
}

TEST_F(BouncersAndCannons, ContactCostsHealthWithEachKindsCooldown)
{
    struct { int type, cooldown; } cases[] = { { ENEMY_BOUNCER, 60 }, { ENEMY_CANNON, 40 } };
    for (auto &c : cases) {
        health = 100.0f;
        make_flyer(0, c.type, 200.0f, 200.0f, 0.0f, 0.0f);
        Ef[0][EF_HEALTH_DECREMENT] = 5.0f;
        Ei[0][EI_PLAYER_CONTACT] = 1;
        step(0);
        // Health drops by EF_HEALTH_DECREMENT, 5; the cooldown set is 60 for a Bouncer and 40 for
        // a Cannon.
        EXPECT_EQ(health, 95.0f) << "type " << c.type;
        EXPECT_EQ(Ei[0][EI_CONTACT_TIMER], c.cooldown);
    }
}

} // namespace
