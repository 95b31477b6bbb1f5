// test_kinds.cpp: the VovEvide, DizeVar, Cloner and Flapper turns, stepped frame by frame.
#include "tests/game_test_util.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A recognisable shape for every frame of every sequence.
int seq_shape(int seq, int frame) { return seq * 15 + frame; }

class Kinds : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        memset(blocks, 0, sizeof blocks);
        memset(Ei, 0, sizeof Ei);
        memset(Ef, 0, sizeof Ef);
        memset(items, 0, sizeof items);
        memset(itemf, 0, sizeof itemf);
        level_header[HDR_LIFT_COUNT] = 0;
        clear_shots();
        memset(animation_table, 0, sizeof animation_table);
        for (int s = 0; s < 64; s++) {
            animation_table[last_frame][s] = 4;
            for (int f = 0; f < MAX_FRAMES; f++)
                animation_table[frame_shapes + f][s] = seq_shape(s, f);
        }
        frame_counter = 1000;
        player_x_int = 1500;
        player_y_int = 1500;
    }

    // A fresh enemy of the given type at (x, y), drawn at normal size.
    void place(int e, int type, float x, float y)
    {
        memset(Ei[e], 0, sizeof Ei[e]);
        memset(Ef[e], 0, sizeof Ef[e]);
        Ei[e][EI_TYPE] = type;
        Ef[e][EF_X] = x;
        Ef[e][EF_Y] = y;
        Ef[e][EF_SCALE] = 1.0f;
    }

    // One frame for enemy e, as the game loop and move_enemies give it.
    void turn(int e)
    {
        frame_counter++;
        ex = trunc_to_int(Ef[e][EF_X]);
        ey = trunc_to_int(Ef[e][EF_Y]);
        switch (Ei[e][EI_TYPE]) {
        case ENEMY_VOVEVIDE: move_vovevide(e); break;
        case ENEMY_DIZEVAR: move_dizevar(e); break;
        case ENEMY_CLONER: move_cloner(e); break;
        case ENEMY_FLAPPER: move_flapper(e); break;
        default: break;
        }
    }

    void set_trigger_box(int e, int x1, int y1, int x2, int y2)
    {
        Ei[e][EI_TRIGGER_X1] = x1;
        Ei[e][EI_TRIGGER_Y1] = y1;
        Ei[e][EI_TRIGGER_X2] = x2;
        Ei[e][EI_TRIGGER_Y2] = y2;
    }

    // The enemy shots in flight; the last one's shape and start in *shot.
    int shots(int *shape = NULL, float *x = NULL, float *y = NULL)
    {
        int n = 0;
        for (int i = 0; i < MAX_BULLETS; i++) {
            if (!enemy_bullet_active[i])
                continue;
            n++;
            if (shape)
                *shape = enemy_bullet_shape[i];
            if (x)
                *x = enemy_bullet_x[i];
            if (y)
                *y = enemy_bullet_y[i];
        }
        return n;
    }

    void fill_row(int row, int first, int last, int v)
    {
        for (int c = first; c <= last; c++)
            blocks[c][row] = v;
    }
};

// ---------------------------------------------------------------------------
// VovEvide
// ---------------------------------------------------------------------------

class VovEvide : public Kinds {
protected:
    void SetUp() override
    {
        Kinds::SetUp();
        place(0, ENEMY_VOVEVIDE, 300, 300);
        Ef[0][EF_XINC] = 2;
        Ef[0][EF_YINC] = -1;
        Ei[0][EI_EXTEND_FRAMES] = 4;
        Ei[0][EI_PAUSE] = 3;
        set_trigger_box(0, 5, 5, 10, 10);   // pixels 100..200, open
        player_x_int = 150;
        player_y_int = 150;
    }
};

TEST_F(VovEvide, WholeCycle)
{
    // mode, extend_count and x after each turn, from rest back to rest
    struct { int mode, count; float x; } expected[] = {
        { 1, 1, 302 }, { 1, 2, 304 }, { 1, 3, 306 }, { 1, 4, 308 },
        { 2, 5, 310 },                              // out: the pause begins
        { 2, 5, 310 }, { 2, 5, 310 }, { 2, 5, 310 },
        { 3, 5, 310 },                              // pause + 1 turns later: the shot
        { 3, 5, 310 }, { 3, 5, 310 }, { 3, 5, 310 },
        { 4, 4, 308 },                              // pause + 1 turns later: back
        { 4, 3, 306 }, { 4, 2, 304 }, { 4, 1, 302 },
        { 0, 0, 300 },
    };
    player_x_int = 150;
    int t = 0;
    for (auto &x : expected) {
        turn(0);
        t++;
        ASSERT_EQ(Ei[0][EI_MODE], x.mode) << "turn " << t;
        int shape = 0;
        float sx = 0, sy = 0;
        EXPECT_EQ(shots(&shape, &sx, &sy), t >= 9 ? 1 : 0) << "turn " << t;
        if (t == 9) {
            EXPECT_EQ(shape, 1054);
            EXPECT_EQ(sx, 310);
            EXPECT_EQ(sy, 295);
        }
        EXPECT_EQ(Ei[0][EI_EXTEND_COUNT], x.count) << "turn " << t;
        EXPECT_EQ(Ef[0][EF_X], x.x) << "turn " << t;
        EXPECT_EQ(Ef[0][EF_Y], 300 - (x.x - 300) / 2) << "turn " << t;
        if (x.mode == 2 || x.mode == 3) {
            EXPECT_EQ(Ei[0][EI_SHAPE], 335) << "turn " << t;
            EXPECT_EQ(Ei[0][EI_ANGLE], get_angle_to_player(0, ex, ey)) << "turn " << t;
        } else {
            // the pod opens with the slide: count x last_frame / extend_frames
            EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(15, x.count)) << "turn " << t;
            EXPECT_EQ(Ei[0][EI_ANGLE], get_enemy_heading(0)) << "turn " << t;
        }
    }
    // the player is still inside: the next cycle starts at once
    turn(0);
    EXPECT_EQ(Ei[0][EI_MODE], 1);
}

TEST_F(VovEvide, TriggerBoxIsOpenAtItsEdges)
{
    struct { int px, py, triggers; } cases[] = {
        { 100, 150, 0 }, { 101, 150, 1 }, { 199, 150, 1 }, { 200, 150, 0 },
        { 150, 100, 0 }, { 150, 101, 1 }, { 150, 199, 1 }, { 150, 200, 0 },
    };
    for (auto &c : cases) {
        Ei[0][EI_MODE] = 0;
        Ef[0][EF_X] = 300;
        player_x_int = c.px;
        player_y_int = c.py;
        turn(0);
        EXPECT_EQ(Ei[0][EI_MODE], c.triggers) << c.px << ", " << c.py;
    }
}

TEST_F(VovEvide, TriggerIsTestedOnlyAtRest)
{
    turn(0);
    player_x_int = 1000;                // leaves the box: the cycle runs on
    for (int i = 0; i < 30; i++)
        turn(0);
    EXPECT_EQ(Ei[0][EI_MODE], 0);
    EXPECT_EQ(Ef[0][EF_X], 300);
    turn(0);
    EXPECT_EQ(Ei[0][EI_MODE], 0);
}

TEST_F(VovEvide, PauseZeroShootsInTheNextTurn)
{
    Ei[0][EI_PAUSE] = 0;
    for (int i = 0; i < 5; i++)
        turn(0);
    ASSERT_EQ(Ei[0][EI_MODE], 2);
    turn(0);
    EXPECT_EQ(Ei[0][EI_MODE], 3);
}

TEST_F(VovEvide, NoExtendFramesCountsAsOne)
{
    // With 0 steps it still slides one step out and back, showing frame
    // count x last_frame / 1.
    Ei[0][EI_EXTEND_FRAMES] = 0;
    Ei[0][EI_PAUSE] = 0;
    turn(0);
    EXPECT_EQ(Ei[0][EI_MODE], 2);
    EXPECT_EQ(Ef[0][EF_X], 302);
    Ei[0][EI_MODE] = 4;                 // straight to the way back
    turn(0);
    EXPECT_EQ(Ei[0][EI_MODE], 0);
    EXPECT_EQ(Ef[0][EF_X], 300);
    EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(15, 0));

    Ei[0][EI_MODE] = 4;                 // count 2 x last_frame 4 / 1
    Ei[0][EI_EXTEND_COUNT] = 3;
    turn(0);
    EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(15, 8));
}

TEST_F(VovEvide, FrameIndexPastTheTableShowsTheLastFrame)
{
    // count 2 x last_frame 14 / 1 = 28: clamped to the table's frame 14
    animation_table[last_frame][15] = 14;
    Ei[0][EI_EXTEND_FRAMES] = 1;
    Ei[0][EI_MODE] = 4;
    Ei[0][EI_EXTEND_COUNT] = 3;
    turn(0);
    EXPECT_EQ(Ei[0][EI_EXTEND_COUNT], 2);
    EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(15, 14));
}

// ---------------------------------------------------------------------------
// DizeVar
// ---------------------------------------------------------------------------

class DizeVar : public Kinds {
protected:
    void SetUp() override
    {
        Kinds::SetUp();
        place(0, ENEMY_DIZEVAR, 100, 80);
        Ef[0][EF_XINC] = 1;
        Ef[0][EF_YINC] = 1;
    }
};

TEST_F(DizeVar, CrawlsRoundABlockAndBack)
{
    blocks[5][5] = 130;                 // one block at 100..119, 100..119
    struct step { int mode, angle; };
    std::vector<step> changes;
    std::vector<int> straight_angles(8, -1);
    int turns = 0;
    do {
        int before = Ei[0][EI_MODE];
        turn(0);
        ASSERT_EQ(Ef[0][EF_FALL_PHASE], 0.0f) << "turn " << turns;
        ASSERT_EQ(Ei[0][EI_DRAW_MODE], 1);
        if (Ei[0][EI_MODE] != before)
            changes.push_back({ Ei[0][EI_MODE], Ei[0][EI_ANGLE] });
        else
            straight_angles[Ei[0][EI_MODE]] = Ei[0][EI_ANGLE];
    } while (++turns < 400 && !(changes.size() == 4 && Ef[0][EF_X] >= 100));

    ASSERT_EQ(changes.size(), 4u);
    int modes[] = { 3, 2, 1, 0 }, angles[] = { 32, 96, 160, 224 };
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(changes[i].mode, modes[i]) << i;
        EXPECT_EQ(changes[i].angle, angles[i]) << i;
    }
    EXPECT_EQ(straight_angles[0], 0);
    EXPECT_EQ(straight_angles[3], 64);
    EXPECT_EQ(straight_angles[2], 128);
    EXPECT_EQ(straight_angles[1], 192);
    EXPECT_EQ(Ef[0][EF_X], 100);        // back at its start, on top
    EXPECT_EQ(Ef[0][EF_Y], 80);
    EXPECT_EQ(Ei[0][EI_MODE_CHANGES], 0);
}

TEST_F(DizeVar, MirroredModesGoTheOtherWayRound)
{
    blocks[5][5] = 130;
    Ei[0][EI_MODE] = 4;
    std::vector<int> modes;
    for (int i = 0; i < 400 && modes.size() < 4; i++) {
        int before = Ei[0][EI_MODE];
        turn(0);
        ASSERT_EQ(Ei[0][EI_DRAW_MODE], 0);
        if (Ei[0][EI_MODE] != before)
            modes.push_back(Ei[0][EI_MODE]);
    }
    EXPECT_EQ(modes, (std::vector<int>{ 7, 6, 5, 4 }));
    EXPECT_EQ(Ef[0][EF_Y], 80);
}

TEST_F(DizeVar, TurnsUpAnInnerCorner)
{
    fill_row(5, 0, 9, 130);             // floor
    blocks[7][4] = 130;                 // a wall ahead at x 140
    Ef[0][EF_X] = 115;
    turn(0);                            // 115 -> 116
    EXPECT_EQ(Ei[0][EI_MODE], 0);
    for (int i = 0; i < 5; i++)
        turn(0);
    // at x 120 the probe ahead sees column 7: up the wall, snapped to its cell
    EXPECT_EQ(Ei[0][EI_MODE], 1);
    EXPECT_EQ(Ef[0][EF_X], 120);
    EXPECT_EQ(Ei[0][EI_ANGLE], 224);
    turn(0);
    EXPECT_EQ(Ef[0][EF_Y], 79);
    EXPECT_EQ(Ei[0][EI_ANGLE], 192);
}

TEST_F(DizeVar, ShootsIntoTheQuarterInFront)
{
    fill_row(5, 0, 19, 130);
    Ef[0][EF_XINC] = 0;                 // stands still at (100, 80)
    Ei[0][EI_BULLET_PROXIMITY] = 50;
    Ei[0][EI_BULLET_RETRIGGER_TIME] = 10;
    // mode 0 looks above and right, mode 4 above and left
    struct { int mode, px, py, fires; } cases[] = {
        { 0, 120, 60, 1 }, { 0, 120, 80, 1 }, { 0, 149, 31, 1 },
        { 0, 120, 30, 0 }, { 0, 120, 81, 0 }, { 0, 100, 60, 0 },
        { 0, 150, 60, 0 }, { 0, 80, 60, 0 },
        { 4, 80, 60, 1 }, { 4, 51, 79, 1 }, { 4, 120, 60, 0 }, { 4, 50, 60, 0 },
    };
    for (auto &c : cases) {
        clear_shots();
        Ei[0][EI_MODE] = c.mode;
        Ei[0][EI_BULLET_TIMER] = 0;
        player_x_int = c.px;
        player_y_int = c.py;
        turn(0);
        int shape = 0;
        EXPECT_EQ(shots(&shape), c.fires) << c.mode << ": " << c.px << ", " << c.py;
        if (c.fires) {
            EXPECT_EQ(shape, 1020);
        }
        EXPECT_EQ(Ei[0][EI_BULLET_TIMER], c.fires ? 10 : -1) << c.mode << ": " << c.px << ", " << c.py;
        EXPECT_EQ(Ei[0][EI_ANS], 17);   // chosen before the shot
    }
    Ei[0][EI_MODE] = 0;
    Ei[0][EI_BULLET_TIMER] = 0;
    player_x_int = 120;
    player_y_int = 60;
    turn(0);
    turn(0);
    EXPECT_EQ(Ei[0][EI_BULLET_TIMER], 9);
    EXPECT_EQ(Ei[0][EI_ANS], 18);
}

TEST_F(DizeVar, NoReachNeverShootsAndShowsReloading)
{
    fill_row(5, 0, 19, 130);
    Ei[0][EI_BULLET_PROXIMITY] = 0;
    Ei[0][EI_BULLET_TIMER] = -5;
    player_x_int = 110;
    player_y_int = 70;
    for (int i = 0; i < 20; i++) {
        turn(0);
        EXPECT_EQ(shots(), 0);
        EXPECT_EQ(Ei[0][EI_ANS], 18);
        EXPECT_EQ(Ei[0][EI_BULLET_TIMER], -5);
        EXPECT_EQ(Ei[0][EI_SHAPE] / 15, 18);
    }
}

TEST_F(DizeVar, DropsFromACeilingOntoThePlayer)
{
    fill_row(2, 0, 19, 130);            // ceiling, underside at y 60
    fill_row(10, 0, 19, 130);           // floor, top at y 200
    struct { int mode, px, drops, lands_in, draw_mode; } cases[] = {
        { 6, 100, 1, 0, 1 }, { 2, 100, 1, 4, 0 },
        { 6, 114, 1, 0, 1 }, { 6, 115, 0, 6, 0 }, { 6, 86, 1, 0, 1 }, { 6, 85, 0, 6, 0 },
    };
    for (auto &c : cases) {
        place(0, ENEMY_DIZEVAR, 100, 60);
        Ef[0][EF_YINC] = 4;             // xinc 0: it only falls
        Ei[0][EI_DROP_MODE] = 1;
        Ei[0][EI_MODE] = c.mode;
        player_x_int = c.px;
        player_y_int = 180;
        turn(0);
        EXPECT_EQ(Ef[0][EF_FALL_PHASE] != 0.0f, c.drops != 0) << c.mode << " " << c.px;
        if (!c.drops)
            continue;
        EXPECT_EQ(Ei[0][EI_ANGLE], 0);
        for (int i = 0; i < 100 && Ef[0][EF_FALL_PHASE] != 0.0f; i++)
            turn(0);
        EXPECT_EQ(Ef[0][EF_FALL_PHASE], 0.0f);
        EXPECT_EQ(Ef[0][EF_Y], 180);    // snapped onto the floor
        EXPECT_EQ(Ei[0][EI_MODE], c.lands_in) << c.mode;
        EXPECT_EQ(Ei[0][EI_DRAW_MODE], c.draw_mode) << c.mode;
    }
}

TEST_F(DizeVar, InMidAirFallsOnTheFifthChange)
{
    fill_row(15, 0, 19, 130);
    Ef[0][EF_YINC] = 5;
    std::vector<int> modes;
    for (int i = 0; i < 5; i++) {
        turn(0);
        modes.push_back(Ei[0][EI_MODE]);
    }
    EXPECT_EQ(modes, (std::vector<int>{ 3, 2, 1, 0, 0 }));
    EXPECT_NE(Ef[0][EF_FALL_PHASE], 0.0f);
    for (int i = 0; i < 200 && Ef[0][EF_FALL_PHASE] != 0.0f; i++)
        turn(0);
    EXPECT_EQ(Ef[0][EF_Y], 280);
    EXPECT_EQ(Ei[0][EI_MODE], 0);
    EXPECT_EQ(Ei[0][EI_DRAW_MODE], 1);
}

// ---------------------------------------------------------------------------
// Cloner
// ---------------------------------------------------------------------------

class Cloner : public Kinds {
protected:
    void SetUp() override
    {
        Kinds::SetUp();
        place(0, ENEMY_CLONER, 20, 20);
        Ei[0][EI_CREATE_DELAY] = 3;
        Ei[0][EI_CREATE_TIMER] = 3;
        set_trigger_box(0, 0, 0, 50, 50);
        Ef[0][EF_SOURCE_X] = 200;       // blocks 10..12: pixels 198 < x < 258
        Ef[0][EF_SOURCE_Y] = 200;
        Ef[0][EF_SOURCE_W] = 60;
        Ef[0][EF_SOURCE_H] = 60;
        Ef[0][EF_DEST_X] = 500;
        Ef[0][EF_DEST_Y] = 600;
        player_x_int = 400;
        player_y_int = 400;
    }

    int count_enemies(int type)
    {
        int n = 0;
        for (int e = 0; e < MAX_ENEMIES; e++)
            n += Ei[e][EI_TYPE] == type;
        return n;
    }

    int count_items()
    {
        int n = 0;
        for (int i = 0; i < MAX_ITEMS; i++)
            n += items[i][IT_TYPE] != ITEM_FREE;
        return n;
    }

    void place_item(int i, int type, float x, float y)
    {
        memset(items[i], 0, sizeof items[i]);
        items[i][IT_TYPE] = type;
        items[i][IT_VISIBLE] = 1;
        items[i][IT_X] = (int)x;
        items[i][IT_Y] = (int)y;
        itemf[i][0] = x;
        itemf[i][1] = y;
    }
};

TEST_F(Cloner, CopiesTheSourceAreaToTheDestination)
{
    place(1, 5, 200, 220);              // on the left edge: inside
    Ei[1][EI_MODE] = 3;
    Ef[1][EF_XINC] = 1.5f;
    place(2, 5, 258, 220);              // on the right edge: outside
    place(3, 2, 240, 240);
    place_item(0, ITEM_BONUS, 210, 210);
    itemf[0][2] = 1;
    itemf[0][3] = 2;
    items[0][7] = 25;
    place_item(1, ITEM_MESSAGE, 220, 200);
    ASSERT_EQ(set_message_text(1, "Mind the gap"), 1);
    place_item(2, ITEM_BONUS, 300, 210);

    for (int t = 1; t <= 4; t++) {
        turn(0);
        ASSERT_EQ(count_enemies(5) + count_enemies(2), 3) << "turn " << t;
    }
    turn(0);                            // mode 1 at turn 1, 3 -> -1 in turns 2..5
    EXPECT_EQ(Ei[0][EI_MODE], 1);
    EXPECT_EQ(Ei[0][EI_CREATE_TIMER], 3);

    // copies go into the first free slots, at the same place relative to (498, 598)
    struct { int slot, from; float x, y; } enemies[] = { { 4, 1, 500, 620 }, { 5, 3, 540, 640 } };
    for (auto &c : enemies) {
        EXPECT_EQ(Ei[c.slot][EI_TYPE], Ei[c.from][EI_TYPE]);
        EXPECT_EQ(Ef[c.slot][EF_X], c.x);
        EXPECT_EQ(Ef[c.slot][EF_Y], c.y);
        EXPECT_EQ(memcmp(Ei[c.slot], Ei[c.from], sizeof Ei[0]), 0);
        EXPECT_EQ(memcmp(&Ef[c.slot][2], &Ef[c.from][2], sizeof(float) * 14), 0);
    }
    EXPECT_EQ(Ei[6][EI_TYPE], 0);

    EXPECT_EQ(items[3][IT_TYPE], ITEM_BONUS);
    EXPECT_EQ(memcmp(items[3], items[0], sizeof items[0]), 0);    // placed x, y kept too
    EXPECT_EQ(itemf[3][0], 510);
    EXPECT_EQ(itemf[3][1], 610);
    EXPECT_EQ(itemf[3][2], 0);
    EXPECT_EQ(itemf[3][3], 0);
    EXPECT_EQ(items[4][IT_TYPE], ITEM_MESSAGE);
    EXPECT_EQ(itemf[4][0], 520);
    EXPECT_EQ(itemf[4][1], 600);
    EXPECT_STREQ(message_text(4), "Mind the gap");
    EXPECT_NE(item_messages[4], item_messages[1]);      // a text of its own
    EXPECT_EQ(count_items(), 5);

    // every create_delay + 1 turns while the player stays
    for (int t = 0; t < 3; t++)
        turn(0);
    EXPECT_EQ(count_items(), 5);
    turn(0);
    EXPECT_EQ(count_items(), 7);
}

TEST_F(Cloner, CountdownPicture)
{
    struct { int timer, delay, frame; } cases[] = {
        { 3, 3, 0 }, { 0, 3, 10 }, { 2, 3, 4 }, { 1, 3, 7 }, { 20, 40, 5 },
        { 0, 0, 10 }, { 2, 0, 0 },     // a delay of 0 counts as 1; past frame 0 stays 0
    };
    for (auto &c : cases) {
        Ei[0][EI_CREATE_TIMER] = c.timer;
        Ei[0][EI_CREATE_DELAY] = c.delay;
        Ei[0][EI_TRIGGER_MODE] = 9;     // never counts: only the picture changes
        turn(0);
        EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(53, c.frame)) << c.timer << " / " << c.delay;
        EXPECT_EQ(Ei[0][EI_DRAW_MODE], 1);
    }
}

TEST_F(Cloner, PictureRunsOutAtTheCopyAndRefillsAfter)
{
    place(1, 5, 210, 210);
    Ei[0][EI_MODE] = 1;
    Ei[0][EI_CREATE_TIMER] = 0;
    turn(0);
    EXPECT_EQ(count_enemies(5), 2);
    EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(53, 10));
    turn(0);
    EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(53, 0));
}

TEST_F(Cloner, TriggerModes)
{
    // The player is inside in turns 1-2, away in turn 3, back from turn 4.
    struct { int trigger_mode; std::vector<int> copy_turns; } cases[] = {
        { 0, { 5, 9 } },                // the count pauses while away
        { 1, { 8, 12 } },               // every entry restarts it
        { 2, { 2, 5, 9 } },             // every entry empties it
        { 3, {} },                      // idle
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.trigger_mode);
        memset(Ei[1], 0, sizeof Ei[1] * 99);
        place(1, 5, 210, 210);
        Ei[0][EI_MODE] = 0;
        Ei[0][EI_CREATE_TIMER] = 1;
        Ei[0][EI_TRIGGER_MODE] = c.trigger_mode;
        std::vector<int> copies;
        for (int t = 1; t <= 12; t++) {
            player_x_int = t == 3 ? 1200 : 400;
            int before = count_enemies(5);
            turn(0);
            if (count_enemies(5) != before)
                copies.push_back(t);
        }
        EXPECT_EQ(copies, c.copy_turns);
    }
}

TEST_F(Cloner, NoDelayCopiesEveryTurn)
{
    place(1, 5, 210, 210);
    Ei[0][EI_CREATE_DELAY] = 0;
    Ei[0][EI_CREATE_TIMER] = 0;
    turn(0);                            // enters the box
    for (int t = 1; t <= 3; t++) {
        turn(0);
        EXPECT_EQ(count_enemies(5), 1 + t);
        EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(53, 10));
    }
}

TEST_F(Cloner, CopiesLandingInTheSourceAreCopiedAgain)
{
    // 10 pixels to the right of the source: each copy in a higher slot is
    // copied again in the same pass, until one lands outside (x 258 or more).
    Ef[0][EF_DEST_X] = 210;
    Ef[0][EF_DEST_Y] = 200;
    place(1, 5, 200, 220);
    Ei[0][EI_MODE] = 1;
    Ei[0][EI_CREATE_TIMER] = 0;
    turn(0);
    std::vector<float> xs;
    for (int e = 1; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] == 5)
            xs.push_back(Ef[e][EF_X]);
    EXPECT_EQ(xs, (std::vector<float>{ 200, 210, 220, 230, 240, 250, 260 }));
}

TEST_F(Cloner, ACloneOfTheClonerCopiesTheSameArea)
{
    Ef[0][EF_X] = 220;
    Ef[0][EF_Y] = 220;
    Ei[0][EI_MODE] = 1;
    Ei[0][EI_CREATE_TIMER] = 0;
    turn(0);
    ASSERT_EQ(Ei[1][EI_TYPE], ENEMY_CLONER);
    EXPECT_EQ(Ef[1][EF_X], 520);
    EXPECT_EQ(Ef[1][EF_SOURCE_X], 200);
    EXPECT_EQ(Ef[1][EF_DEST_X], 500);
    EXPECT_EQ(Ei[1][EI_TRIGGER_X2], 50);
    EXPECT_EQ(Ei[1][EI_CREATE_TIMER], 3);
}

TEST_F(Cloner, CopiesOnlyWhatFits)
{
    // One full table stops only its own kind of copy.
    for (int full_enemies = 0; full_enemies < 2; full_enemies++) {
        SCOPED_TRACE(full_enemies);
        memset(Ei[1], 0, sizeof Ei[1] * 99);
        memset(items, 0, sizeof items);
        place(1, 5, 210, 210);
        place_item(0, ITEM_BONUS, 210, 210);
        if (full_enemies)
            for (int e = 2; e < MAX_ENEMIES; e++)
                place(e, 1, 0, 0);
        else
            for (int i = 1; i < MAX_ITEMS; i++)
                place_item(i, ITEM_DOOR, 0, 0);
        Ei[0][EI_MODE] = 1;
        Ei[0][EI_CREATE_TIMER] = 0;
        turn(0);
        EXPECT_EQ(count_enemies(5), full_enemies ? 1 : 2);
        EXPECT_EQ(count_items(), full_enemies ? 2 : MAX_ITEMS);
        EXPECT_EQ(items[1][IT_TYPE], full_enemies ? ITEM_BONUS : ITEM_DOOR);
    }
}

TEST_F(Cloner, MessageWithoutTextLeavesNoStaleText)
{
    // the free slot still holds the text of an item freed earlier
    place_item(0, ITEM_MESSAGE, 210, 210);
    ASSERT_EQ(set_message_text(1, "old"), 1);
    Ei[0][EI_MODE] = 1;
    Ei[0][EI_CREATE_TIMER] = 0;
    turn(0);
    ASSERT_EQ(items[1][IT_TYPE], ITEM_MESSAGE);
    EXPECT_STREQ(message_text(1), "");
}

// ---------------------------------------------------------------------------
// Flapper
// ---------------------------------------------------------------------------

class Flapper : public Kinds {
protected:
    void SetUp() override
    {
        Kinds::SetUp();
        place(0, ENEMY_FLAPPER, 200, 200);
        Ei[0][EI_TRIGGER_BOX_WIDTH] = 100;
        Ei[0][EI_TRIGGER_BOX_HEIGHT] = 40;
        Ei[0][EI_TRIGGER_BOX_DEPTH] = 30;
        Ei[0][EI_BULLET_RETRIGGER_TIME] = 20;
    }
};

TEST_F(Flapper, ShootingBoxLiesAheadAndIsOpen)
{
    // yinc 0 keeps its height: the box is 170 < py < 240, and
    // 200 < px < 300 flying right, 100 < px < 200 flying left
    struct { float xinc; int px, py, fires; } cases[] = {
        { 1, 250, 200, 1 }, { 1, 201, 171, 1 }, { 1, 299, 239, 1 },
        { 1, 300, 200, 0 }, { 1, 200, 200, 0 }, { 1, 250, 170, 0 }, { 1, 250, 240, 0 },
        { 1, 150, 200, 0 },                             // level, but behind
        { -1, 150, 200, 1 }, { -1, 101, 200, 1 },
        { -1, 100, 200, 0 }, { -1, 200, 200, 0 }, { -1, 250, 200, 0 },
    };
    for (auto &c : cases) {
        clear_shots();
        Ef[0][EF_X] = 200;
        Ef[0][EF_XINC] = c.xinc;
        Ei[0][EI_BULLET_TIMER] = 0;
        player_x_int = c.px;
        player_y_int = c.py;
        turn(0);
        int shape = 0;
        float sx = 0;
        EXPECT_EQ(shots(&shape, &sx), c.fires) << c.xinc << ": " << c.px << ", " << c.py;
        if (c.fires) {
            EXPECT_EQ(shape, 1062);
            EXPECT_EQ(sx, 200);         // from where the turn began
        }
        EXPECT_EQ(Ei[0][EI_BULLET_TIMER], c.fires ? 20 : -1) << c.xinc << ": " << c.px << ", " << c.py;
        EXPECT_EQ(Ei[0][EI_ANS], c.fires ? 60 : 61);
        EXPECT_EQ(Ei[0][EI_DRAW_MODE], c.xinc > 0 ? 1 : 0);
        EXPECT_EQ(Ef[0][EF_X], 200 + c.xinc);
        EXPECT_EQ(Ef[0][EF_Y], 200);
    }
}

TEST_F(Flapper, ReadyGunWaitsAndStandingStillStopsTheCount)
{
    Ef[0][EF_XINC] = 1;
    Ei[0][EI_BULLET_TIMER] = 2;
    player_x_int = 0;                   // never in the box
    int ans[5];
    for (int i = 0; i < 5; i++) {
        turn(0);
        ans[i] = Ei[0][EI_ANS];
    }
    EXPECT_EQ(Ei[0][EI_BULLET_TIMER], -3);
    EXPECT_EQ(ans[0], 60);
    EXPECT_EQ(ans[1], 60);
    EXPECT_EQ(ans[2], 61);
    EXPECT_EQ(ans[4], 61);
    Ef[0][EF_XINC] = 0;
    turn(0);
    EXPECT_EQ(Ei[0][EI_BULLET_TIMER], -3);
}

TEST_F(Flapper, FollowsThePlayersHeight)
{
    // A step of 3 from 200 toward 150: down to 149, then each turn it goes
    // past the player to 152 and back within the turn.
    Ef[0][EF_YINC] = 3;
    player_y_int = 150;
    for (int i = 0; i < 17; i++)
        turn(0);
    EXPECT_EQ(Ef[0][EF_Y], 149);
    for (int i = 0; i < 5; i++) {
        turn(0);
        EXPECT_EQ(Ef[0][EF_Y], 149);
    }
    player_y_int = 149;                 // level: stays put
    turn(0);
    EXPECT_EQ(Ef[0][EF_Y], 149);
    player_y_int = 160;
    turn(0);
    EXPECT_EQ(Ef[0][EF_Y], 152);
}

TEST_F(Flapper, BlocksStopItsClimbAndSink)
{
    // A ceiling at row 5 (underside 120), also Semi-Solid; a floor at row 12 (top 240).
    struct { int block, py; float start, stops_at; } cases[] = {
        { 130, 50, 130, 125 }, { 40, 50, 130, 125 },
        { 130, 400, 210, 215 },         // 220 would reach into row 12
    };
    for (auto &c : cases) {
        memset(blocks, 0, sizeof blocks);
        blocks[10][5] = c.block;
        blocks[10][12] = 130;
        Ef[0][EF_Y] = c.start;
        Ef[0][EF_YINC] = 5;
        player_y_int = c.py;
        for (int i = 0; i < 10; i++)
            turn(0);
        EXPECT_EQ(Ef[0][EF_Y], c.stops_at) << c.block << " " << c.py;
    }
}

TEST_F(Flapper, TurnsAtAWallAndMovesBackNextTurn)
{
    blocks[12][10] = 130;               // a wall at x 240
    Ef[0][EF_X] = 218;
    Ef[0][EF_XINC] = 1;
    player_y_int = 200;
    turn(0);
    EXPECT_EQ(Ef[0][EF_X], 219);
    turn(0);                            // 220 sees column 12: back and turn
    EXPECT_EQ(Ef[0][EF_X], 219);
    EXPECT_EQ(Ef[0][EF_XINC], -1);
    EXPECT_EQ(Ei[0][EI_DRAW_MODE], 1);
    turn(0);
    EXPECT_EQ(Ef[0][EF_X], 218);
    EXPECT_EQ(Ei[0][EI_DRAW_MODE], 0);
}

TEST_F(Flapper, WingsBeatOneFramePerFivePixels)
{
    Ef[0][EF_XINC] = 5;
    Ei[0][EI_BULLET_TIMER] = 100;
    struct { float x; int frame; } cases[] = { { 200, 0 }, { 204, 0 }, { 205, 1 }, { 215, 3 }, { 220, 0 } };
    for (auto &c : cases) {
        Ef[0][EF_X] = c.x - 5;          // the frame follows the position after the step
        turn(0);
        EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(60, c.frame)) << c.x;
    }
    animation_table[last_frame][60] = 0;  // a still sequence shows its first frame
    turn(0);
    EXPECT_EQ(Ei[0][EI_SHAPE], seq_shape(60, 0));
}

} // namespace

namespace {

// Each kind dies at its own point of the turn: the DizeVar after its reload
// and contact steps, the Cloner after its picture and contact steps, the
// others first of all. The dying enemy stays where it was.
TEST_F(Kinds, HitEndsTheTurnAtTheKindsPoint)
{
    struct { int type, contact_timer_after, bullet_timer_after; } cases[] = {
        { ENEMY_VOVEVIDE, 5, 3 }, { ENEMY_DIZEVAR, 4, 2 },
        { ENEMY_CLONER, 4, 3 }, { ENEMY_FLAPPER, 5, 3 },
    };
    player_x_int = 150;
    player_y_int = 150;
    for (auto &c : cases) {
        place(0, c.type, 300, 310);
        Ef[0][EF_XINC] = 2;
        Ef[0][EF_YINC] = 2;
        Ei[0][EI_BULLET_PROXIMITY] = 50;
        Ei[0][EI_BULLET_TIMER] = 3;
        Ei[0][EI_CREATE_DELAY] = 3;
        Ei[0][EI_CREATE_TIMER] = 3;
        Ei[0][EI_CONTACT_TIMER] = 5;
        set_trigger_box(0, 0, 0, 50, 50);
        Ei[0][EI_HIT] = 1;
        turn(0);
        EXPECT_EQ(Ei[0][EI_TYPE], ENEMY_DYING) << c.type;
        EXPECT_EQ(Ef[0][EF_X], 300) << c.type;
        EXPECT_EQ(Ef[0][EF_Y], 310) << c.type;
        EXPECT_EQ(Ei[0][EI_CONTACT_TIMER], c.contact_timer_after) << c.type;
        EXPECT_EQ(Ei[0][EI_BULLET_TIMER], c.bullet_timer_after) << c.type;
        if (c.type == ENEMY_VOVEVIDE) {
            EXPECT_EQ(Ef[0][EF_SCALE], 2.8f);
        }
    }
}

TEST_F(Cloner, TouchingItCostsNothing)
{
    health = 100;
    Ei[0][EI_PLAYER_CONTACT] = 1;
    Ei[0][EI_CONTACT_TIMER] = 0;
    Ei[0][EI_TRIGGER_MODE] = 9;
    turn(0);
    EXPECT_EQ(Ei[0][EI_CONTACT_TIMER], 40);
    EXPECT_EQ(Ei[0][EI_PLAYER_CONTACT], 0);
    EXPECT_EQ(health, 100);
}

// Enemy words come from level files: extreme values must neither crash nor
// overflow (the sanitizer build turns either into a failure).
TEST_F(Kinds, ExtremeWordsAreHarmless)
{
    const int types[] = { ENEMY_VOVEVIDE, ENEMY_DIZEVAR, ENEMY_CLONER, ENEMY_FLAPPER };
    const int ints[] = { INT_MAX, INT_MIN, -1 };
    const float floats[] = { NAN, 1e9f, -1e9f, 1e30f, -1e30f, INFINITY, -INFINITY };
    blocks[50][50] = 130;
    for (int type : types)
        for (int iv : ints)
            for (float fv : floats) {
                for (int w = 0; w < EI_WORDS; w++)
                    Ei[0][w] = iv;
                for (int w = 0; w < EF_WORDS; w++)
                    Ef[0][w] = fv;
                Ei[0][EI_TYPE] = type;
                Ei[0][EI_HIT] = 0;
                for (int t = 0; t < 5; t++)
                    turn(0);
                EXPECT_EQ(Ei[0][EI_TYPE], type);
            }
}

} // namespace
