// test_bombs.cpp: burning bombs, flying and ridden rockets, and what their blasts do.
#include "tests/game_test_util.h"

#include <cmath>
#include <cstring>

namespace {

// Word indices into itemf: position and per-frame increment.
enum { W_X = 0, W_Y = 1, W_XINC = 2, W_YINC = 3 };
// Word indices into a bombs slot; B_ITEM holds the item index plus 32, as blasting_bomb and the
// rocket test store it.
enum { B_ITEM = 0, B_TIMER = 1, B_STEP = 2, B_SIZE = 3, B_PENDING = 4 };
// Item words read by apply_item_touches when a bomb is lit.
enum { DAMAGE_RANGE = 7, FUSE_LENGTH = 9 };
// Item words of a rocket. FLIGHT_SPEED is in thousandths of a pixel: 6300 gives an increment of
// 6.3.
enum { STEER = 6, MAX_SPEED = 8, ACCEL = 9, DIRECTION = 10, FLIGHT_SPEED = 11 };
// Picture f of the bomb sequence is filled with colour 100 + f. Shape 0, the empty cell, is filled
// with colour 3, so each frame and a cleared block can be told apart by one pixel.
enum { FIRST_PICTURE = 600, PICTURE_COL = 100, EMPTY_COL = 3 };

class BombPlay : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        clear_level();
        memset(itemf, 0, sizeof itemf);
        memset(bombs, 0, sizeof bombs);
        memset(message_history, 0, sizeof message_history);
        memset(animation_table, 0, sizeof animation_table);
        set_bomb_sequence(11);
        // A block removed by a blast is redrawn with shape 0, so it shows as EMPTY_COL.
        clear_to_color(shape_bitmaps[0], EMPTY_COL);
        held_item = 0;
        player_x = player_y = 1000.0f;
        fall_phase = jump_phase = 0.0f;
        facing = 1;
        control_left = control_right = control_up = control_down = 0;
        control_jump = control_fire = 0;
        health = 100.0f;
        sound_on = 0;
        map_on = 0;
        window_x = window_y = 0;
        loop_sound_wanted = 0;
        // A fixed nonzero frame counter, so timing in each test starts from the same point.
        frame_counter = 100;
    }

    // Sequence 25 with frames 0..last, frame f showing a square of colour 100 + f.
    static void set_bomb_sequence(int last)
    {
        // The sequence's last frame is stored apart from its pictures. Every frame up to
        // MAX_FRAMES still gets a picture, so a frame number past last shows a colour, not
        // garbage.
        animation_table[last_frame][25] = last;
        for (int f = 0; f < MAX_FRAMES; f++) {
            animation_table[frame_shapes + f][25] = FIRST_PICTURE + f;
            clear_to_color(shape_bitmaps[FIRST_PICTURE + f], PICTURE_COL + f);
        }
    }

    static int add_item(int type, float x, float y)
    {
        // Takes the first slot whose type is ITEM_FREE.
        int i = 0;
        while (items[i][IT_TYPE] != ITEM_FREE)
            i++;
        items[i][IT_TYPE] = type;
        items[i][IT_VISIBLE] = 1;
        // The integer position is the truncated float one; both copies must agree before the code
        // under test runs.
        items[i][IT_X] = (int)x;
        items[i][IT_Y] = (int)y;
        itemf[i][W_X] = x;
        itemf[i][W_Y] = y;
        return i;
    }

    // A lit bomb in slot b whose blast does damage in the next update.
    static int blasting_bomb(int b, float x, float y, int size)
    {
        int i = add_item(lit_bomb, x, y);
        items[i][IT_MOTION] = MOTION_CARRY;
        // Words: item + 32, timer 12, step 4, blast size, pending 0. Pending 0 means the blast is
        // already under way, so the next update does damage.
        int slot[5] = { i + 32, 12, 4, size, 0 };
        memcpy(bombs[b], slot, sizeof slot);
        return i;
    }

    static int launched_rocket(float x, float y, int direction)
    {
        int i = add_item(flying_rocket, x, y);
        items[i][IT_MOTION] = MOTION_CARRY;
        // The rocket starts hidden; move_rockets draws it through its sequence, 26, rather than
        // through IT_VISIBLE.
        items[i][IT_VISIBLE] = 0;
        items[i][IT_SHAPE] = FIRST_SEQUENCE_VALUE + 26;
        items[i][STEER] = 10;
        items[i][DAMAGE_RANGE] = 40;
        items[i][MAX_SPEED] = 6;
        items[i][ACCEL] = 700;
        items[i][DIRECTION] = direction;
        return i;
    }

    // Reads the screen picture, where update_bombs and move_rockets draw.
    static int picture_at(int x, int y) { return getpixel(frame_buffer, x, y); }
};

// ---------------------------------------------------------------------------
// Bombs
// ---------------------------------------------------------------------------

TEST_F(BombPlay, BombBurnsFiftyFramesThenBlastsAndTakes36HealthFromAPlayerInIt)
{
    player_x = player_y = 200.0f;
    int i = add_item(ITEM_BOMB, 200.0f, 200.0f);
    items[i][DAMAGE_RANGE] = 40;
    items[i][FUSE_LENGTH] = 10;
    // Touching the bomb lights it. Timer 110 here and 140 in the 14-frame test below: the fuse
    // length times the sequence's last frame.
    apply_item_touches();
    ASSERT_EQ(bombs[0][B_TIMER], 110);
    player_x = 230.0f;      // stands beside it, inside the square

    int updates = 0, blast_at = 0, damage_frames = 0;
    // The 200 cap ends the loop if the slot is never cleared, so a failure reports instead of
    // hanging.
    while (bombs[0][B_ITEM] != 0 && updates < 200) {
        loop_sound_wanted = 0;
        float before = health;
        update_bombs();
        updates++;
        // The burning sound must be asked for in every update of fuse and blast alike.
        EXPECT_EQ(loop_sound_wanted, 1) << "update " << updates;
        if (!blast_at && bombs[0][B_PENDING] == 0)
            blast_at = updates;
        // Counts updates that took health. Twelve of them making 36 means 3 health per damaging
        // update.
        damage_frames += health < before;
        if (updates == 1) {
            EXPECT_EQ(picture_at(205, 205), PICTURE_COL + 1) << "timer 109: frame 11 - 10";
        }
    }
    EXPECT_EQ(blast_at, 51) << "50 frames of fuse, the blast in the 51st";
    // After the blast starts, 23 more updates run before the slot is cleared, which matches the
    // timer of 23 the blast is given in the tests below.
    EXPECT_EQ(updates, 51 + 23);
    EXPECT_EQ(damage_frames, 12);
    EXPECT_FLOAT_EQ(health, 64.0f);
    EXPECT_EQ(items[i][IT_TYPE], ITEM_FREE);
    // The whole slot is zeroed, not only B_ITEM, so it can be reused from a clean state.
    for (int w = 0; w < BOMB_WORDS; w++)
        EXPECT_EQ(bombs[0][w], 0);
    loop_sound_wanted = 0;
    update_bombs();
    EXPECT_EQ(loop_sound_wanted, 0) << "nothing burns any more";
}

TEST_F(BombPlay, BlastPictureGrowsAroundTheBomb)
{
    int i = blasting_bomb(0, 200.0f, 200.0f, 40);
    bombs[0][B_TIMER] = 20;     // the next update shows timer 19: frame 7, 40 across
    update_bombs();
    // A 40-pixel square spanning 190..229 on both axes, so it is centred 10 pixels right of and
    // below the item's position of 200.
    EXPECT_EQ(picture_at(190, 190), PICTURE_COL + 7);
    EXPECT_EQ(picture_at(229, 229), PICTURE_COL + 7);
    EXPECT_NE(picture_at(189, 189), PICTURE_COL + 7);
    // Showing the blast does not free the item; that happens only when the slot ends.
    EXPECT_EQ(items[i][IT_TYPE], lit_bomb);
}

// A fuse sequence longer than 11 frames would ask for frames below 0: the
// first frame shows instead.
TEST_F(BombPlay, LongFuseSequenceShowsItsFirstFrame)
{
    set_bomb_sequence(14);
    player_x = player_y = 200.0f;
    int i = add_item(ITEM_BOMB, 200.0f, 200.0f);
    items[i][DAMAGE_RANGE] = 40;
    items[i][FUSE_LENGTH] = 10;
    apply_item_touches();
    // 10 × 14. The step reached, 13, is past 11, the frame the picture count allows, so frame 0
    // shows.
    ASSERT_EQ(bombs[0][B_TIMER], 140);
    update_bombs();     // timer 139: step 13
    EXPECT_EQ(picture_at(205, 205), PICTURE_COL + 0);
}

TEST_F(BombPlay, CarriedBombIsLetGoWhenTheBlastShows)
{
    int i = blasting_bomb(0, 300.0f, 300.0f, 40);
    bombs[0][B_TIMER] = 23;     // just started: frame 6 shows plainly for three frames
    held_item = i + 1;
    for (int f = 0; f < 3; f++) {
        update_bombs();
        // A plain frame keeps the bomb in the hand.
        EXPECT_EQ(held_item, i + 1) << "timer " << bombs[0][B_TIMER];
    }
    update_bombs();     // timer 19: the picture grows
    EXPECT_EQ(held_item, 0);
}

TEST_F(BombPlay, OfTwinBombsOnOneSpotOnlyTheLowestSlotExplodes)
{
    int a = blasting_bomb(0, 300.0f, 300.0f, 40);
    // Two slots on the same spot and a third 40 pixels to the right, all pending with timer 60.
    int b = blasting_bomb(1, 300.0f, 300.0f, 40);
    int c = blasting_bomb(2, 340.0f, 300.0f, 40);
    for (int s : { 0, 1, 2 }) {
        bombs[s][B_TIMER] = 60;
        bombs[s][B_STEP] = 10;
        bombs[s][B_PENDING] = 1;
    }
    update_bombs();
    // The explosion resets the timer to 23, the blast length.
    EXPECT_EQ(bombs[0][B_TIMER], 23);
    // The higher twin's slot is emptied and its item freed, so one spot gets one blast.
    EXPECT_EQ(bombs[1][B_ITEM], 0);
    EXPECT_EQ(items[b][IT_TYPE], ITEM_FREE);
    EXPECT_EQ(items[a][IT_TYPE], lit_bomb);
    EXPECT_EQ(bombs[2][B_TIMER], 23) << "another spot explodes too";
    EXPECT_EQ(items[c][IT_TYPE], lit_bomb);
}

TEST_F(BombPlay, BlastRemovesOnlyBombableBlocksAndNeverInTheOuterFrame)
{
    // Values 64..95 are removed and 63, 96, 127, 128 and 1023 stay. Column and row 0 and 99 form
    // the frame and never change. The square reaches cells 0..4 around cell 2 (4, 4 goes, 5, 2
    // stays), and 96..100 around cell 98.
    struct Case { int column, row, value, survives; } cases[] = {
        { 1, 1, 70, 0 }, { 3, 3, 64, 0 }, { 2, 3, 95, 0 },
        { 0, 2, 70, 1 }, { 2, 0, 70, 1 }, { 0, 0, 64, 1 },     // the outer frame
        { 4, 4, 70, 0 }, { 5, 2, 70, 1 }, { 2, 5, 70, 1 },     // the square's edge and beyond
        { 1, 2, 63, 1 }, { 3, 1, 96, 1 }, { 1, 3, 127, 1 }, { 3, 2, 128, 1 }, { 2, 1, 1023, 1 },
        { 98, 98, 70, 0 }, { 99, 97, 70, 1 }, { 97, 99, 70, 1 },
    };
    for (const Case &c : cases)
        blocks[c.column][c.row] = c.value;
    // Both pictures start at 9, so a removed cell shows as a change: the level picture takes shape
    // 0's colour, the map takes the empty-cell colour.
    clear_to_color(level_bitmap, 9);
    clear_to_color(level_map, 9);
    blasting_bomb(0, 40.0f, 40.0f, 40);     // cell (2, 2), two cells each way
    // 1960 / 20 = cell 98, next to the far frame.
    blasting_bomb(1, 1960.0f, 1960.0f, 40);
    update_bombs();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.column << "," << c.row << " holds " << c.value);
        EXPECT_EQ(blocks[c.column][c.row], c.survives ? c.value : 0);
        // The level picture is checked at the cell's centre, 20 pixels a cell. The map has one
        // pixel per cell.
        int x = c.column * 20 + 10, y = c.row * 20 + 10;
        EXPECT_EQ(getpixel(level_bitmap, x, y), c.survives ? 9 : EMPTY_COL);
        EXPECT_EQ(getpixel(level_map, c.column, c.row), c.survives ? 9 : empty_cell_map_color);
    }
}

TEST_F(BombPlay, EnemiesStrictlyInsideTheSquareAreHitByTheBlast)
{
    // The square runs from 360 to 440 on each axis and counts only points strictly inside it:
    // 360.5 and 439.5 are hit, 360.0 and 440.0 are not. Hit is set to 2. Free slots are never
    // marked.
    struct Case { int type; float x, y; int hit; } cases[] = {
        { ENEMY_ZODORAZUR, 400.0f, 400.0f, 2 },
        { ENEMY_FLAPPER, 360.5f, 439.5f, 2 },
        { ENEMY_DYING, 420.0f, 380.0f, 2 },
        { 5, 390.0f, 410.0f, 2 },           // inert kinds are marked too
        { ENEMY_BOUNCER, 360.0f, 400.0f, 0 },
        { ENEMY_CANNON, 400.0f, 440.0f, 0 },
        { ENEMY_FREE, 400.0f, 400.0f, 0 },
    };
    int n = 0;
    for (const Case &c : cases) {
        Ei[n][EI_TYPE] = c.type;
        Ei[n][EI_HIT] = 0;
        Ef[n][EF_X] = c.x;
        Ef[n][EF_Y] = c.y;
        n++;
    }
    blasting_bomb(0, 400.0f, 400.0f, 40);
    update_bombs();
    for (int e = 0; e < n; e++)
        EXPECT_EQ(Ei[e][EI_HIT], cases[e].hit) << "enemy " << e;
    EXPECT_STREQ(message_history[0], "Enemy killed by bomb!");
    // Killing an enemy posts the message and holds it for 120 frames.
    EXPECT_EQ(message_timer, 120);
    EXPECT_FLOAT_EQ(health, 100.0f) << "the player is far away";
}

// ---------------------------------------------------------------------------
// Rockets
// ---------------------------------------------------------------------------

TEST_F(BombPlay, RocketAcceleratesToItsMaximumSpeed)
{
    // Direction 640 is level flight to the right, as the increments checked below show.
    int r = launched_rocket(400.0f, 400.0f, 640);
    for (int f = 1; f <= 12; f++) {
        loop_sound_wanted = 0;
        move_rockets();
        EXPECT_EQ(loop_sound_wanted, 1);
        // 700 a frame while below 6000: it ends one step over, at 6300
        EXPECT_EQ(items[r][FLIGHT_SPEED], f < 9 ? f * 700 : 6300) << "frame " << f;
    }
    // The increment is the speed / 1000, all on x for direction 640.
    EXPECT_FLOAT_EQ(itemf[r][W_XINC], 6.3f);
    EXPECT_FLOAT_EQ(itemf[r][W_YINC], 0.0f);
    EXPECT_EQ(items[r][IT_TYPE], flying_rocket) << "level flight meets no floor";
}

TEST_F(BombPlay, RocketPartlyLeftOfTheWindowIsDrawnWithItsMapDot)
{
    animation_table[current_shape][26] = FIRST_PICTURE + 10;
    window_x = 400;
    window_y = 300;
    map_on = 1;
    clear_bitmap(map_overlay);
    int r = launched_rocket(385.0f, 400.0f, 640);
    // Speed 1000 moves it one pixel, to 386, which puts it 386 - 400 = -14 on the screen. Only the
    // part at columns 0..5 shows; row 105 is 400 - 300 + 5.
    items[r][ACCEL] = 1000;     // one pixel a frame
    move_rockets();
    EXPECT_EQ(picture_at(0, 105), PICTURE_COL + 10);
    EXPECT_EQ(picture_at(5, 105), PICTURE_COL + 10);
    EXPECT_NE(picture_at(6, 105), PICTURE_COL + 10);
    // The map dot sits at the cell the moved rocket is in: 386 / 20 = 19, 400 / 20 = 20.
    EXPECT_EQ(getpixel(map_overlay, 386 / 20, 400 / 20), 14);
}

TEST_F(BombPlay, RocketExplodesAtFloorsAndCeilingsButPassesLedges)
{
    // The rocket starts in cell row 20. Row 25 lies below it (direction 1280 goes down) and row 15
    // above it (direction 0 goes up). Value 40 stops it only from above; 64 and 130 stop it from
    // both sides; a row level with it never stops it.
    struct Case { int direction, row, value, explodes; } cases[] = {
        { 1280, 25, 130, 1 },   // down onto a floor
        { 1280, 25, 40, 1 },    // a ledge is a floor
        { 0, 15, 130, 1 },      // up under a solid block
        { 0, 15, 64, 1 },
        { 0, 15, 40, 0 },       // up through a ledge
        { 640, 20, 130, 0 },    // walls don't stop it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " block " << c.value);
        clear_level();
        // Slots are cleared per case so the explosion always takes slot 0.
        memset(bombs, 0, sizeof bombs);
        for (int x = 15; x <= 25; x++)
            blocks[x][c.row] = c.value;
        int r = launched_rocket(400.0f, 400.0f, c.direction);
        for (int f = 0; f < 30 && items[r][IT_TYPE] == flying_rocket; f++)
            move_rockets();
        EXPECT_EQ(items[r][IT_TYPE], c.explodes ? lit_bomb : flying_rocket);
        if (!c.explodes)
            continue;
        // An exploding rocket becomes a lit bomb: item + 32, timer 5, step 1, size 40 and pending
        // 1. Its W_YINC is set to 0.1.
        int want[5] = { r + 32, 5, 1, 40, 1 };
        for (int w = 0; w < BOMB_WORDS; w++)
            EXPECT_EQ(bombs[0][w], want[w]) << "word " << w;
        EXPECT_FLOAT_EQ(itemf[r][W_YINC], 0.1f);
        update_bombs();
        EXPECT_EQ(bombs[0][B_PENDING], 0) << "the blast starts in its first update";
        EXPECT_EQ(bombs[0][B_TIMER], 23);
    }
}

// Nothing keeps a rocket inside the level: one that reaches the edge explodes
// there rather than flying on unseen with its sound looping.
TEST_F(BombPlay, LevelRocketExplodesAtTheLevelsEdge)
{
    int r = launched_rocket(1900.0f, 400.0f, 640);
    int f = 0;
    while (items[r][IT_TYPE] == flying_rocket && f < 100) {
        move_rockets();
        f++;
    }
    EXPECT_EQ(items[r][IT_TYPE], lit_bomb);
    // Between 1980 and 1990, i.e. inside cell 99, the level frame.
    EXPECT_GT(itemf[r][W_X], 1980.0f);
    EXPECT_LT(itemf[r][W_X], 1990.0f);
}

TEST_F(BombPlay, RocketIsFreedWithoutABlastWhenEverySlotIsTaken)
{
    // Every slot is filled with a nonzero item word, so the rocket cannot take one.
    for (int b = 0; b < MAX_BOMBS; b++)
        bombs[b][B_ITEM] = 400 + b;
    for (int x = 15; x <= 25; x++)
        blocks[x][25] = 130;
    int r = launched_rocket(400.0f, 470.0f, 1280);
    held_item = r + 1;
    for (int f = 0; f < 10; f++)
        move_rockets();
    EXPECT_EQ(items[r][IT_TYPE], ITEM_FREE);
    // Freeing the rocket must also empty the hand, or the player would still hold a free slot.
    EXPECT_EQ(held_item, 0);
}

TEST_F(BombPlay, RiderSteersAndRidesBesideTheRocket)
{
    // STEER is 10: left turns the direction by -10 each frame, right by +10, and both or neither
    // leave it. The side the rider starts on (±5 from the rocket) is where they stay.
    struct Case { int left, right, side, want_turn; } cases[] = {
        { 1, 0, 1, -10 }, { 0, 1, 1, 10 }, { 1, 1, -1, 0 }, { 0, 0, -1, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << " right " << c.right);
        memset(items, 0, sizeof items);
        int r = launched_rocket(400.0f, 400.0f, 640);
        held_item = r + 1;
        control_fire = 1;
        control_left = c.left;
        control_right = c.right;
        // Starting 5 pixels to one side; after the move the rider is 14 pixels to that side, at
        // the rocket's new position.
        player_x = 400.0f + 5.0f * (float)c.side;
        player_y = 390.0f;
        // A nonzero fall phase must be reset to 0 while riding.
        fall_phase = 0.8f;
        for (int f = 1; f <= 3; f++) {
            move_rockets();
            EXPECT_EQ(items[r][DIRECTION], 640 + f * c.want_turn);
        }
        const float *rf = itemf[r];
        EXPECT_FLOAT_EQ(player_x, rf[W_X] + rf[W_XINC] + 14.0f * (float)c.side);
        EXPECT_FLOAT_EQ(player_y, rf[W_Y] + rf[W_YINC]);
        // The integer position must follow the float one, or code that reads it would see the
        // rider where they were.
        EXPECT_EQ(player_x_int, trunc_to_int(player_x));
        EXPECT_EQ(fall_phase, 0.0f);
    }
}

TEST_F(BombPlay, RiddenRocketLandsTheRiderOnTheFloorAndLetsGoAsItBlasts)
{
    for (int x = 15; x <= 25; x++)
        blocks[x][25] = 130;
    int r = launched_rocket(400.0f, 440.0f, 1280);
    held_item = r + 1;
    control_fire = 1;
    player_x = 410.0f;
    player_y = 430.0f;
    // Calling the three updates in game order each frame lets the carry step act between the
    // rocket's move and the blast.
    for (int f = 0; f < 30 && items[r][IT_TYPE] == flying_rocket; f++) {
        move_rockets();
        update_carried_item();
        update_bombs();
    }
    ASSERT_EQ(items[r][IT_TYPE], lit_bomb);
    EXPECT_EQ(fmodf(player_y, 20.0f), 0.0f) << "set down on the cell boundary";
    // 480 is a multiple of the 20-pixel cell, 20 above the floor row 25 starts at (500).
    EXPECT_EQ(player_y, 480.0f);
    EXPECT_EQ(held_item, 0);
    EXPECT_EQ(bombs[0][B_PENDING], 0);
    for (int f = 0; f < 30 && bombs[0][B_ITEM]; f++)
        update_bombs();
    // 36 lost, as with the bomb in the first test.
    EXPECT_FLOAT_EQ(health, 64.0f) << "the rider stood in the blast";
}

} // namespace
