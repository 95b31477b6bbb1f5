// test_enemies.cpp: contact damage, the death step and the dying state, the bonus drop, shots and drawing of enemies, hostile enemy words.
#include "tests/game_test_util.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// SHAPE_COLOR fills shape 5, so a pixel reading 33 shows that an enemy was drawn there.
// FRAME_ZERO_SHAPE is the shape make_sequence puts in frame 0, so the tests can see that a death
// restarts a sequence.
enum { SHAPE_COLOR = 33, FRAME_ZERO_SHAPE = 600 };

// Each test starts from a cleared level with empty enemy tables and no shots. The player is at
// (200, 200) with 100 health, the frame counter is 100, the window is at the origin and the map is
// off.
class Enemies : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        reset_enemies();
        memset(itemf, 0, sizeof itemf);
        memset(message_history, 0, sizeof message_history);
        memset(animation_table, 0, sizeof animation_table);
        clear_shots();
        // Both the float and the int position are set. The collision tests move only player_x_int
        // and player_y_int, and those decide contact.
        player_x = player_y = 200.0f;
        player_x_int = player_y_int = 200;
        health = 100.0f;
        difficulty = 2;
        // The 8 here is the "+ 8" in TheShotBoxGrowsWithTheShotsSpeed: a player shot's box is its
        // half-speed plus this tolerance.
        player_bullet_tolerance = 8;
        enemy_bullet_tolerance = 5;
        // TheDeathStepByKind expects a restarted sequence's last_change to read 100, which is this
        // counter.
        frame_counter = 100;
        window_x = window_y = 0;
        map_on = 0;
        enemies_alive = 0;
        enemy_hit_type = 0;
        control_fire = control_up = control_down = 0;
        fire_held = 0;
        player_bullet_wait = 0;
        // Shape 5 is a solid square, drawn by every test enemy.
        clear_to_color(shape_bitmaps[5], SHAPE_COLOR);
    }

    // clear_level keeps most enemy words; these tests start from nothing.
    void reset_enemies()
    {
        // Ei and Ef are zeroed after clear_level so that no enemy word survives from an earlier
        // case in a loop.
        clear_level();
        memset(Ei, 0, sizeof Ei);
        memset(Ef, 0, sizeof Ef);
    }

    int place(int type, float x, float y)
    {
        // Takes the lowest slot whose type is ENEMY_FREE, so after a reset the first call fills
        // slot 0, the next slot 1, and so on.
        int e = 0;
        while (Ei[e][EI_TYPE] != ENEMY_FREE)
            e++;
        Ei[e][EI_TYPE] = type;
        // Every placed enemy draws shape 5 in mode 1 with a collision box of 10 and scale 1. Its
        // contact decrement is 5, which the contact tests override where they need another value.
        Ei[e][EI_SHAPE] = 5;
        Ei[e][EI_DRAW_MODE] = 1;
        Ei[e][EI_COLLISION_BOX] = 10;
        Ef[e][EF_X] = x;
        Ef[e][EF_Y] = y;
        Ef[e][EF_SCALE] = 1.0f;
        Ef[e][EF_HEALTH_DECREMENT] = 5.0f;
        return e;
    }

    void shoot_at(int slot, int x, int y)
    {
        // Word 0 = 1 makes the shot live. Words 2 and 3 are its position. Words 4 and 5 (12 and 0)
        // are what the shot-box test halves: |12 / 2| + 8 = 14 across, and 8 down.
        player_bullets[slot][0] = 1;
        player_bullets[slot][2] = x;
        player_bullets[slot][3] = y;
        player_bullets[slot][4] = 12;
        player_bullets[slot][5] = 0;
    }

    // A sequence of four frames whose frame 0 is FRAME_ZERO_SHAPE.
    void make_sequence(int seq)
    {
        // last_frame = 3 gives frames 0 to 3. Current frame 2, shape 17 and delay 99 are off-start
        // values, so a reset by the death step shows in the table.
        animation_table[last_frame][seq] = 3;
        animation_table[current_frame][seq] = 2;
        animation_table[current_shape][seq] = 17;
        animation_table[frame_delay][seq] = 99;
        for (int k = 0; k < 4; k++)
            animation_table[frame_shapes + k][seq] = FRAME_ZERO_SHAPE + k;
    }

    // One enemy frame as these tests count it: movement first, then collision and drawing, so each
    // frame's picture shows that frame's move.
    void frame()
    {
        move_enemies();
        collide_and_draw_enemies();
    }

    // collide_and_draw_enemies draws into frame_buffer, so drawing checks read it here.
    int pixel(int x, int y) { return getpixel(frame_buffer, x, y); }
};

// ---------------------------------------------------------------------------
// Contact
// ---------------------------------------------------------------------------

struct contact_case {
    int type;
    // The 1-based loop frames in which health fell; an empty list means the kind never hurts.
    std::vector<int> damage_frames;
};

TEST_F(Enemies, ContactCostsHealthWhenTheCooldownHasRunOut)
{
    // The gaps give each kind's cooldown. ZodoRazur and Flapper hurt every 41 frames (1, 42, 83,
    // 124), a timer of 40. The Bouncer hurts every 61 frames, a timer of 60. The Cloner never
    // hurts.
    const contact_case cases[] = {
        { ENEMY_ZODORAZUR, { 1, 42, 83, 124 } },
        { ENEMY_FLAPPER, { 1, 42, 83, 124 } },
        { ENEMY_BOUNCER, { 1, 62, 123 } },
        { ENEMY_CLONER, {} },
    };
    for (const contact_case &c : cases) {
        SCOPED_TRACE(c.type);
        reset_enemies();
        int e = place(c.type, 195.0f, 195.0f);
        // With 1000 health the player survives all 130 frames, so no death can stop the damage
        // list early.
        health = 1000.0f;
        // Contact is marked by the collision pass, so this first call lets enemy_contact_step in
        // frame 1 see the player inside the box.
        collide_and_draw_enemies();             // the player stands in the box
        std::vector<int> hurt;
        for (int f = 1; f <= 130; f++) {
            float before = health;
            // The contact step reads the flag left by the previous collision pass, then the pass
            // marks it again for the next frame.
            enemy_contact_step(e);
            collide_and_draw_enemies();
            if (health != before)
                hurt.push_back(f);
        }
        EXPECT_EQ(hurt, c.damage_frames);
    }
    // The Cloner's touch still starts the cooldown: 40 in frame 124, six frames ago.
    EXPECT_EQ(Ei[0][EI_CONTACT_TIMER], 34);
}

TEST_F(Enemies, ContactNamesTheEnemyAndTakesItsDecrement)
{
    // The enemy at (195, 195) with box 10 overlaps the player at (200, 200).
    int e = place(ENEMY_BOUNCER, 195.0f, 195.0f);
    Ef[e][EF_HEALTH_DECREMENT] = 7.5f;
    Ei[e][EI_PLAYER_CONTACT] = 1;
    enemy_contact_step(e);
    // Health falls by the enemy's own decrement: 100 - 7.5 = 92.5. The step then clears the
    // contact flag and starts the Bouncer's 60-frame timer.
    EXPECT_FLOAT_EQ(health, 92.5f);
    EXPECT_STREQ(message_history[0], "You got hit by Bouncer!");
    EXPECT_EQ(Ei[e][EI_PLAYER_CONTACT], 0);
    EXPECT_EQ(Ei[e][EI_CONTACT_TIMER], 60);
}

TEST_F(Enemies, TheCollisionBoxIsOpen)
{
    // c = 10 around (100, 100): 91..109 touch, 90 and 110 do not.
    const int cases[][3] = { { 91, 109, 1 }, { 109, 91, 1 }, { 90, 100, 0 }, { 110, 100, 0 }, { 100, 110, 0 } };
    // The box is open on every side: a gap of 9 touches and a gap of 10 does not, on either axis.
    for (const auto &c : cases) {
        reset_enemies();
        int e = place(3, 100.0f, 100.0f);
        player_x_int = c[0];
        player_y_int = c[1];
        collide_and_draw_enemies();
        EXPECT_EQ(Ei[e][EI_PLAYER_CONTACT], c[2]) << c[0] << "," << c[1];
    }
}

// ---------------------------------------------------------------------------
// The death step
// ---------------------------------------------------------------------------

struct death_case {
    // Hit 2 doubles both bonuses, and its drop shape is hit 1's plus 32, for example 929 and 961.
    // The sequence, the timer, the per-frame scale and spin, and the name in the kill message
    // depend on the kind.
    int type, hit, drop_shape, sequence, timer;
    float scale, spin;
    const char *name;
};

TEST_F(Enemies, TheDeathStepByKind)
{
    const death_case cases[] = {
        { ENEMY_ZODORAZUR, 1, 929, 34, 20, 1.08f, 0.0f, "ZodoRazur" },
        { ENEMY_ZODORAZUR, 2, 961, 34, 20, 1.08f, 0.0f, "ZodoRazur" },
        { ENEMY_BOUNCER, 1, 928, 46, 20, 1.03f, 2.0f, "Bouncer" },
        { ENEMY_BOUNCER, 2, 960, 46, 20, 1.03f, 2.0f, "Bouncer" },
        { ENEMY_CANNON, 1, 930, 37, 20, 1.08f, 1.0f, "Cannon" },
        { ENEMY_CANNON, 2, 962, 37, 20, 1.08f, 1.0f, "Cannon" },
        { ENEMY_VOVEVIDE, 1, 932, 45, 40, 0.94f, 0.0f, "VovEvide " },
        { ENEMY_VOVEVIDE, 2, 964, 45, 40, 0.94f, 0.0f, "VovEvide " },
        { ENEMY_DIZEVAR, 1, 931, 44, 12, 1.0f, 15.0f, "DizeVar" },
        { ENEMY_DIZEVAR, 2, 963, 44, 12, 1.0f, 15.0f, "DizeVar" },
        { ENEMY_CLONER, 1, 934, 53, 40, 0.98f, 7.0f, "Cloner" },
        { ENEMY_CLONER, 2, 966, 53, 40, 0.98f, 7.0f, "Cloner" },
        { ENEMY_FLAPPER, 1, 933, 63, 20, 1.04f, 0.0f, "Flapper" },
        { ENEMY_FLAPPER, 2, 965, 63, 20, 1.04f, 0.0f, "Flapper" },
    };
    for (const death_case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " hit " + std::to_string(c.hit));
        reset_enemies();
        memset(animation_table, 0, sizeof animation_table);
        make_sequence(c.sequence);
        int e = place(c.type, 50.0f, 60.0f);
        // The pass below counts two enemies alive, so the kill message must report one left.
        place(3, 500.0f, 500.0f);               // a second one, still alive
        collide_and_draw_enemies();
        Ei[e][EI_HIT] = c.hit;
        Ei[e][EI_ANS] = 29;                     // the Bouncer dies in sequence 46
        Ei[e][EI_BULLET_BONUS] = 10;
        Ei[e][EI_HEALTH_BONUS] = 7;
        enemy_death_step(e);

        EXPECT_EQ(Ei[e][EI_TYPE], ENEMY_DYING);
        EXPECT_EQ(Ei[e][EI_DROP_TYPE], ITEM_BONUS);
        EXPECT_EQ(Ei[e][EI_DROP_SHAPE], c.drop_shape);
        EXPECT_EQ(Ei[e][EI_BULLET_BONUS], 10 * c.hit);
        EXPECT_EQ(Ei[e][EI_HEALTH_BONUS], 7 * c.hit);
        EXPECT_EQ(Ei[e][EI_ANS], c.sequence);
        EXPECT_EQ(Ei[e][EI_DEATH_TIMER], c.timer);
        // Only VovEvide changes its scale at death, to 2.8. The other kinds keep 1.
        EXPECT_EQ(Ef[e][EF_DEATH_SCALE], c.scale);
        EXPECT_EQ(Ef[e][EF_DEATH_SPIN], c.spin);
        EXPECT_EQ(Ef[e][EF_SCALE], c.type == ENEMY_VOVEVIDE ? 2.8f : 1.0f);
        // The sequence starts again, its four frames spread over the dying time.
        EXPECT_EQ(animation_table[current_shape][c.sequence], FRAME_ZERO_SHAPE);
        EXPECT_EQ(animation_table[current_frame][c.sequence], 0);
        EXPECT_EQ(animation_table[last_change][c.sequence], 100);
        // The four frames share the dying time, for example 20 / 4 = 5 frames each, 40 / 4 = 10
        // and 12 / 4 = 3.
        EXPECT_EQ(animation_table[frame_delay][c.sequence], c.timer / 4);
        EXPECT_EQ(enemy_hit_type, c.type);
        EXPECT_EQ(std::string(message_history[0]), std::string(c.name) + " killed!...1 enemies left");
    }
}

TEST_F(Enemies, TheBouncerDiesInItsOwnSequence)
{
    // Pairs of sequence before and after the death step: 29 becomes 46 and 14 becomes 13, while 20
    // and 46 stay as they are.
    const int cases[][2] = { { 29, 46 }, { 14, 13 }, { 20, 20 }, { 46, 46 } };
    for (const auto &c : cases) {
        reset_enemies();
        int e = place(ENEMY_BOUNCER, 50.0f, 60.0f);
        Ei[e][EI_HIT] = 1;
        Ei[e][EI_ANS] = c[0];
        enemy_death_step(e);
        EXPECT_EQ(Ei[e][EI_ANS], c[1]) << c[0];
    }
}

TEST_F(Enemies, KindsWithoutThisDeathAreLeftAlone)
{
    // Other kinds, a dying enemy and an unknown type are left unchanged: neither the type nor the
    // drop type moves.
    for (int type : { 1, 2, 5, 10, (int)ENEMY_BLOCK_WALKER, (int)ENEMY_DYING, 77 }) {
        reset_enemies();
        int e = place(type, 50.0f, 60.0f);
        Ei[e][EI_HIT] = 1;
        enemy_death_step(e);
        EXPECT_EQ(Ei[e][EI_TYPE], type);
        EXPECT_EQ(Ei[e][EI_DROP_TYPE], 0);
    }
}

// A sequence that isn't there leaves the table alone and shows nothing; a
// still or broken frame count never divides by zero or a negative.
TEST_F(Enemies, DeathSequencesFromLevelWords)
{
    // Sequence numbers outside the table leave it byte for byte unchanged, give shape -1 and draw
    // nothing. With a last frame of 0 or -5 the Bouncer's whole 20-frame time is the delay. With
    // 99 the share 20 / 100 rounds to 0, and the delay is expected to be 1.
    struct { int ans, last; int delay; } cases[] = {
        { 300, 3, -1 }, { -1, 3, -1 }, { INT_MIN, 3, -1 },
        { 20, 0, 20 }, { 20, -5, 20 }, { 20, 99, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ans);
        reset_enemies();
        memset(animation_table, 0, sizeof animation_table);
        animation_table[last_frame][20] = c.last;
        animation_table[frame_shapes][20] = FRAME_ZERO_SHAPE;
        // A copy of the whole table, so the memcmp below can show that nothing in it was written.
        int before[ANIM_ROWS][NUM_SEQUENCES];
        memcpy(before, animation_table, sizeof before);
        int e = place(ENEMY_BOUNCER, 100.0f, 100.0f);
        Ei[e][EI_HIT] = 1;
        Ei[e][EI_ANS] = c.ans;
        enemy_death_step(e);
        if (c.delay < 0) {
            EXPECT_EQ(memcmp(before, animation_table, sizeof before), 0);
            frame();
            EXPECT_EQ(Ei[e][EI_SHAPE], -1);
            EXPECT_EQ(pixel(110, 110), 0);      // nothing drawn
        } else {
            EXPECT_EQ(animation_table[frame_delay][20], c.delay);
            EXPECT_EQ(animation_table[current_shape][20], FRAME_ZERO_SHAPE);
        }
        // Cleared so that the next case's nothing-drawn check sees none of this case's pixels.
        clear_bitmap(frame_buffer);
    }
}

// ---------------------------------------------------------------------------
// The dying state and the bonus
// ---------------------------------------------------------------------------

TEST_F(Enemies, ADeadEnemyLeavesAFallingBonusInItsTwentyFirstFrame)
{
    // With slots 0 and 2 taken, slot 1 is the first free one, which the checks below read.
    items[0][IT_TYPE] = ITEM_KEY;               // the bonus takes the first free slot
    items[2][IT_TYPE] = ITEM_DOOR;
    make_sequence(34);
    int e = place(ENEMY_ZODORAZUR, 123.7f, 45.2f);
    Ei[e][EI_HIT] = 2;
    Ei[e][EI_BULLET_BONUS] = 10;
    Ei[e][EI_HEALTH_BONUS] = 7;
    Ei[e][EI_ANGLE] = 3;
    enemy_death_step(e);
    // Set after the death step, which gives ZodoRazur no spin, so that the angle sum below runs
    // with a fractional step.
    Ef[e][EF_DEATH_SPIN] = 2.5f;

    for (int f = 1; f <= 20; f++) {
        frame();
        ASSERT_EQ(Ei[e][EI_TYPE], ENEMY_DYING) << f;
        // A dying enemy's contact decrement is 0 in each frame, so touching it costs no health.
        EXPECT_EQ(Ef[e][EF_HEALTH_DECREMENT], 0.0f);
    }
    EXPECT_EQ(items[1][IT_TYPE], ITEM_FREE);
    // The 21st frame ends the 20-frame timer: the slot is freed, the bonus appears and no enemy is
    // left counted.
    frame();
    EXPECT_EQ(Ei[e][EI_TYPE], ENEMY_FREE);
    EXPECT_EQ(enemies_alive, 0);

    const int *it = items[1];
    EXPECT_EQ(it[IT_TYPE], ITEM_BONUS);
    // 961 is the hit-2 drop shape for ZodoRazur.
    EXPECT_EQ(it[IT_SHAPE], 929 + 32);
    EXPECT_EQ(it[IT_VISIBLE], 1);
    EXPECT_EQ(it[IT_MOTION], MOTION_FALL);
    // The drop sits where the enemy was, truncated: 123.7 becomes 123 and 45.2 becomes 45.
    EXPECT_EQ(it[IT_X], 123);
    EXPECT_EQ(it[IT_Y], 45);
    // The doubled bonuses: health 7 * 2 = 14 and bullets 10 * 2 = 20.
    EXPECT_EQ(it[7], 14);
    EXPECT_EQ(it[8], 20);
    // The float words repeat the truncated position, and both speed words start at zero.
    EXPECT_EQ(itemf[1][0], 123.0f);
    EXPECT_EQ(itemf[1][1], 45.0f);
    EXPECT_EQ(itemf[1][2], 0.0f);
    EXPECT_EQ(itemf[1][3], 0.0f);
    // Spin and growth ran in all 21 frames, the last one too.
    int angle = 3;
    // The angle is an int, so each step drops the half: 3 + 2.5 = 5.5 becomes 5, then 7, and so
    // on, +2 per frame, giving 45 after 21 frames.
    for (int f = 0; f < 21; f++)
        angle = (int)((float)angle + 2.5f);
    EXPECT_EQ(Ei[e][EI_ANGLE], angle);
    float scale = 1.0f;
    for (int f = 0; f < 21; f++)
        scale *= 1.08f;
    EXPECT_EQ(Ef[e][EF_SCALE], scale);
    // Nothing calls update_animations here, so the restarted sequence stays on its frame 0.
    EXPECT_EQ(Ei[e][EI_SHAPE], FRAME_ZERO_SHAPE);
}

TEST_F(Enemies, AFullItemTableGetsNoBonus)
{
    // ITEM_UNDEFINED is not free, so the table offers no slot, and the copy checks that no word
    // changes.
    for (int i = 0; i < MAX_ITEMS; i++)
        items[i][IT_TYPE] = ITEM_UNDEFINED;
    int copy[MAX_ITEMS][ITEM_WORDS];
    memcpy(copy, items, sizeof copy);
    int e = place(ENEMY_DYING, 100.0f, 100.0f);
    // A timer already at 0 ends the dying state in the first frame.
    Ei[e][EI_DEATH_TIMER] = 0;
    Ei[e][EI_DROP_TYPE] = ITEM_BONUS;
    frame();
    EXPECT_EQ(Ei[e][EI_TYPE], ENEMY_FREE);
    EXPECT_EQ(memcmp(copy, items, sizeof copy), 0);
}

// ---------------------------------------------------------------------------
// Shots, counting and drawing
// ---------------------------------------------------------------------------

TEST_F(Enemies, InertEnemiesAreDrawnHitCountedAndNeverKilled)
{
    // Includes negative and out-of-range types. Each is hit once, uses up the shot, is counted
    // alive and is drawn over its 20 x 20 square from (300, 100), yet it keeps its type for 60
    // frames.
    for (int type : { 1, 2, 5, 10, 13, 42, -7 }) {
        SCOPED_TRACE(type);
        reset_enemies();
        clear_bitmap(frame_buffer);
        int e = place(type, 300.0f, 100.0f);
        shoot_at(4, 305, 100);
        for (int f = 0; f < 60; f++)
            frame();
        EXPECT_EQ(Ei[e][EI_TYPE], type);
        EXPECT_EQ(Ei[e][EI_HIT], 1);
        EXPECT_EQ(player_bullets[4][0], 0);
        EXPECT_EQ(enemies_alive, 1);
        EXPECT_EQ(pixel(310, 110), SHAPE_COLOR);
    }
}

TEST_F(Enemies, TheLowerIndexTakesTheShotAndDyingEnemiesLetItPass)
{
    // The shot at (101, 101) lies in both boxes. Enemies are checked by rising index, so a takes
    // it and b is untouched.
    int a = place(1, 100.0f, 100.0f), b = place(2, 102.0f, 100.0f);
    shoot_at(0, 101, 101);
    collide_and_draw_enemies();
    EXPECT_EQ(Ei[a][EI_HIT], 1);
    EXPECT_EQ(Ei[b][EI_HIT], 0);
    EXPECT_EQ(enemies_alive, 2);

    Ei[a][EI_HIT] = 0;
    // Once a is dying it no longer catches the shot, which passes on to b and is used up there.
    Ei[a][EI_TYPE] = ENEMY_DYING;
    shoot_at(0, 101, 101);
    collide_and_draw_enemies();
    EXPECT_EQ(Ei[a][EI_HIT], 0);
    EXPECT_EQ(Ei[b][EI_HIT], 1);
    EXPECT_EQ(player_bullets[0][0], 0);
}

TEST_F(Enemies, TheShotBoxGrowsWithTheShotsSpeed)
{
    // tx = |12 / 2| + 8 = 14, ty = |0 / 2| + 8 = 8.
    const int cases[][3] = { { 113, 100, 1 }, { 114, 100, 0 }, { 87, 107, 1 }, { 100, 108, 0 } };
    for (const auto &c : cases) {
        reset_enemies();
        int e = place(1, 100.0f, 100.0f);
        shoot_at(0, c[0], c[1]);
        collide_and_draw_enemies();
        EXPECT_EQ(Ei[e][EI_HIT], c[2]) << c[0] << "," << c[1];
    }
}

TEST_F(Enemies, DrawingByModeScaleAndWindow)
{
    // Shape 5 with its left column marked, to see the flips.
    for (int y = 0; y < 20; y++)
        putpixel(shape_bitmaps[5], 0, y, 44);
    // Mode 1 keeps the marked column at x 100 and mode 0 mirrors it to 119. Mode 7, scale 0, NaN
    // and infinity draw nothing. Scale 2 spreads the shape over 40 x 40 about the centre (110,
    // 110), covering 90 to 129, so 95 is inside and 89 is outside.
    struct { int mode; float scale; int x, y, want; } cases[] = {
        { 1, 1.0f, 100, 110, 44 },              // as drawn
        { 0, 1.0f, 119, 110, 44 },              // mirrored
        { 0, 1.0f, 100, 110, SHAPE_COLOR },
        { 7, 1.0f, 110, 110, 0 },               // no such mode
        { 1, 0.0f, 110, 110, 0 },               // scale 0
        { 1, 2.0f, 95, 95, SHAPE_COLOR },       // twice the size, about the cell's centre
        { 1, 2.0f, 89, 110, 0 },
        { 1, NAN, 110, 110, 0 },
        { 1, INFINITY, 110, 110, 0 },
    };
    for (const auto &c : cases) {
        reset_enemies();
        clear_bitmap(frame_buffer);
        int e = place(1, 100.0f, 100.0f);
        Ei[e][EI_DRAW_MODE] = c.mode;
        Ef[e][EF_SCALE] = c.scale;
        collide_and_draw_enemies();
        EXPECT_EQ(pixel(c.x, c.y), c.want) << c.mode << " " << c.scale << " at " << c.x;
    }
}

// Upright at full size an enemy shows its composed picture drawn masked,
// for every mode and across each edge of the frame, the shape's mask colour
// among its pixels; a shape of another size is still composed.
TEST_F(Enemies, UprightEnemiesShowTheirComposedPicture)
{
    // reference is a second frame, rebuilt for each case from the composed picture.
    BITMAP *reference = create_bitmap_ex(8, frame_buffer->w, frame_buffer->h);
    // odd is a 23 x 17 shape, unlike the 20 x 20 shape 5.
    BITMAP *odd = create_bitmap_ex(8, 23, 17);
    // Every pixel where (7x + 3y) % 5 == 0 gets colour 0, the mask colour. The rest get 16 + x +
    // y, so any shift, flip or unmasked copy changes the bytes.
    for (BITMAP *shape : { shape_bitmaps[5], odd })
        for (int y = 0; y < shape->h; y++)
            for (int x = 0; x < shape->w; x++)
                putpixel(shape, x, y, (x * 7 + y * 3) % 5 == 0 ? 0 : 16 + x + y);
    int mismatches = 0;
    for (int size = 0; size < 2; size++)
        for (int mode : { 0, 1, 2, 3, 7 })
            for (int x : { -15, 3, 300, frame_buffer->w - 5 })
                for (int y : { -12, 40, frame_buffer->h - 8 }) {
                    BITMAP *real = shape_bitmaps[5];
                    if (size)
                        shape_bitmaps[5] = odd;
                    reset_enemies();
                    clear_to_color(frame_buffer, 3);
                    clear_to_color(reference, 3);
                    int e = place(1, (float)x, (float)y);
                    Ei[e][EI_DRAW_MODE] = mode;
                    collide_and_draw_enemies();
                    compose_enemy_picture(shape_bitmaps[5], mode);
                    draw_sprite(reference, enemy_scratch, x, y);
                    shape_bitmaps[5] = real;
                    // The bitmaps are 8-bit, so w bytes make one row. Each row that differs adds
                    // one mismatch.
                    for (int r = 0; r < reference->h; r++)
                        mismatches += memcmp(frame_buffer->line[r], reference->line[r], reference->w) != 0;
                }
    EXPECT_EQ(mismatches, 0);
    destroy_bitmap(odd);
    destroy_bitmap(reference);
}

TEST_F(Enemies, AnglesTurnModulo256)
{
    for (int y = 0; y < 20; y++)
        putpixel(shape_bitmaps[5], 0, y, 44);   // the left edge
    // Each angle is 128 more than a multiple of 256: 384, -2432 (10 * 256 less) and INT_MIN + 128,
    // since INT_MIN is a multiple of 256.
    for (int angle : { 128, 128 + 256, 128 - 2560, INT_MIN + 128 }) {
        reset_enemies();
        clear_bitmap(frame_buffer);
        int e = place(1, 100.0f, 100.0f);
        Ei[e][EI_ANGLE] = angle;
        collide_and_draw_enemies();
        EXPECT_EQ(pixel(119, 110), 44) << angle;    // half a turn: the edge is on the right
    }
}

TEST_F(Enemies, OnlyEnemiesNearTheWindowAreDrawnButAllGetADot)
{
    window_x = 200;
    window_y = 100;
    map_on = 1;
    clear_bitmap(map_overlay);
    // At x 181, with the window at 200, the 20-wide shape covers screen columns -19 to 0, so pixel
    // (0, 10) is its right column.
    place(1, 181.0f, 100.0f);                   // 19 pixels left of the window: drawn
    place(1, 1800.0f, 300.0f);                  // far off screen
    place(1, -500.0f, 40.0f);                   // off the level: no dot
    collide_and_draw_enemies();
    EXPECT_EQ(pixel(0, 10), SHAPE_COLOR);
    // The map dot is the level position divided by 20: (181, 100) gives (9, 5) and (1800, 300)
    // gives (90, 15). The enemy at x -500 leaves no dot, but all three are counted alive.
    EXPECT_EQ(getpixel(map_overlay, 9, 5), 5);
    EXPECT_EQ(getpixel(map_overlay, 90, 15), 5);
    EXPECT_EQ(getpixel(map_overlay, 0, 2), 0);
    EXPECT_EQ(enemies_alive, 3);
}

TEST_F(Enemies, AimingKeepsTheSpeedLevelWithThePlayer)
{
    int e = place(ENEMY_BOUNCER, 100.0f, 100.0f);
    // The seek speed 5 is the length of the result in the last case: the square root of 3² + 4².
    Ef[e][EF_SEEK_SPEED] = 5.0f;
    Ef[e][EF_XINC] = 1.5f;
    Ef[e][EF_YINC] = -2.5f;
    aim_enemy_at_player(e, 200, 150);           // same column
    EXPECT_EQ(Ef[e][EF_XINC], 1.5f);
    EXPECT_NEAR(Ef[e][EF_YINC], 5.0f, 1e-3);
    aim_enemy_at_player(e, 150, 200);           // same row
    EXPECT_NEAR(Ef[e][EF_XINC], 5.0f, 1e-6);
    EXPECT_NEAR(Ef[e][EF_YINC], 5.0f, 1e-3);
    aim_enemy_at_player(e, 230, 240);           // player up and to the left: 3-4-5
    EXPECT_NEAR(Ef[e][EF_XINC], -3.0f, 1e-5);
    EXPECT_NEAR(Ef[e][EF_YINC], -4.0f, 1e-5);
}

// ---------------------------------------------------------------------------
// Words straight from a level file
// ---------------------------------------------------------------------------

// Every type, every word at an extreme. First the shared steps alone, as the
// kinds call them, then whole frames with the kinds' turns.
TEST_F(Enemies, HostileEnemyWords)
{
    // Types from the valid range, just outside it and at the int limits. Each slot takes the next
    // type in turn.
    static const int types[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 99,
                                 -1, 13, 98, 100, INT_MIN, INT_MAX };
    static const int ints[] = { INT_MIN, INT_MAX, -1, 99999, 0, 1, 2 };
    static const float floats[] = { NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0.0f, 1.0f };
    const int n_types = sizeof types / sizeof types[0];
    const int n_ints = sizeof ints / sizeof ints[0], n_floats = sizeof floats / sizeof floats[0];
    // salt shifts which extreme each word gets, so each of the three passes meets a different mix.
    // The e / n_types term varies the words between enemies that share a type.
    auto fill = [&](int salt) {
        for (int e = 0; e < MAX_ENEMIES; e++) {
            for (int w = 1; w < EI_WORDS; w++)
                Ei[e][w] = ints[(e * 7 + w * 3 + e / n_types + salt) % n_ints];
            for (int w = 0; w < EF_WORDS; w++)
                Ef[e][w] = floats[(e * 5 + w * 2 + e / n_types + salt) % n_floats];
            Ei[e][EI_TYPE] = types[e % n_types];
        }
        // Shots from a saved game may be as bad.
        for (int i = 0; i < MAX_BULLETS; i += 2) {
            enemy_bullet_active[i] = 1;
            enemy_bullet_shape[i] = ints[(i + salt) % n_ints];
            enemy_bullet_x[i] = floats[(i + salt) % n_floats];
            enemy_bullet_y[i] = floats[(i + 3) % n_floats];
            enemy_bullet_xinc[i] = floats[(i + 1) % n_floats];
            player_bullets[i + 1][0] = 1;
            for (int w = 2; w < PLAYER_BULLET_WORDS; w++)
                player_bullets[i + 1][w] = ints[(i + w + salt) % n_ints];
        }
    };
    // Every third sequence gets last frame 0 or 14, so death steps meet both still and moving
    // sequences.
    for (int n = 0; n < NUM_SEQUENCES; n += 3)
        animation_table[last_frame][n] = n % 5 == 0 ? 0 : 14;
    map_on = 1;
    ammo = 1000;

    for (int salt = 0; salt < 3; salt++) {
        fill(salt);
        // The shared steps are called directly on every enemy whatever its type, with extreme
        // player positions. Death is tried every tenth frame, and the dying movement runs for
        // enemies in that state.
        for (int f = 0; f < 30; f++)
            for (int e = 0; e < MAX_ENEMIES; e++) {
                int x = ints[(e + f) % n_ints], y = ints[(e + 2 * f) % n_ints];
                enemy_contact_step(e);
                aim_enemy_at_player(e, x, y);
                fire_aimed_bullet(e, x, y, 55);
                fire_horizontal_bullet(e, x, y);
                if (f % 10 == 0)
                    enemy_death_step(e);
                if (Ei[e][EI_TYPE] == ENEMY_DYING)
                    move_dying_enemy(e);
                move_enemy_bullets();
            }
        collide_and_draw_enemies();
    }

    // After the direct calls, 200 whole frames run in game order from a fresh fill. Fire toggles
    // each frame, and the player sweeps positions 0 to 1999.
    fill(0);
    for (int f = 0; f < 200; f++) {
        control_fire = f % 2;
        // fire_held is cleared on each frame without fire, so the flag does not carry over into
        // the next pressed frame.
        if (!control_fire)
            fire_held = 0;
        player_x_int = (f * 37) % 2000;
        player_y_int = (f * 53) % 2000;
        update_animations();
        move_enemy_bullets();
        move_player_bullets();
        move_enemies();
        collide_and_draw_enemies();
    }
    // The real checks are that none of this crashes and that the alive count stays within 0 to
    // MAX_ENEMIES.
    EXPECT_GE(enemies_alive, 0);
    EXPECT_LE(enemies_alive, MAX_ENEMIES);
}

} // namespace
