// test_shots.cpp: the player's shots (firing, directions, blocks) and the enemies' shots (aiming, level shots, hits).
#include "tests/game_test_util.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// SHOT_COLOR fills shape 7, the player's shot. EMPTY_COLOR fills shape 0, which is what a broken
// block is redrawn with.
enum { SHOT_COLOR = 50, EMPTY_COLOR = 9, BLOCK_COLOR = 77 };
// Column indexes into each row of player_bullets.
enum { PB_ACTIVE = 0, PB_X = 2, PB_Y = 3, PB_XINC = 4, PB_YINC = 5 };

class Shots : public GameTest {
protected:
    // The player sits at (200, 200) facing right, with 10 shots, full health and difficulty 2.
    // Shots land within 5 pixels.
    void SetUp() override
    {
        GameTest::SetUp();
        clear_shots();
        memset(Ei, 0, sizeof Ei);
        memset(Ef, 0, sizeof Ef);
        memset(message_history, 0, sizeof message_history);
        memset(animation_table, 0, sizeof animation_table);
        player_x_int = player_y_int = 200;
        facing = 1;
        control_fire = control_up = control_down = 0;
        fire_held = 0;
        player_bullet_wait = 0;
        ammo = 10;
        health = 100.0f;
        difficulty = 2;
        enemy_bullet_tolerance = 5;
        window_x = window_y = 0;
        map_on = 0;
        frame_counter = 100;
        // The player's shot is sequence 4, showing shape 7.
        animation_table[current_shape][4] = 7;
        clear_to_color(shape_bitmaps[7], SHOT_COLOR);
        clear_to_color(shape_bitmaps[0], EMPTY_COLOR);
    }

    // The controls' part: releasing fire lets the next press fire again.
    void frame(int fire)
    {
        // move_player_bullets only fires when fire_held is clear, so this helper is the only place
        // a release re-arms the trigger.
        control_fire = fire;
        if (!fire)
            fire_held = 0;
        move_player_bullets();
    }

    int active_player_shots()
    {
        int n = 0;
        for (int i = 0; i < MAX_BULLETS; i++)
            n += player_bullets[i][PB_ACTIVE] != 0;
        return n;
    }

    // Places a motionless enemy shot, so a single move_enemy_bullets pass only tests hitting,
    // blocks and drawing.
    void put_enemy_shot(int i, int shape, float x, float y)
    {
        enemy_bullet_active[i] = 1;
        enemy_bullet_shape[i] = shape;
        enemy_bullet_x[i] = x;
        enemy_bullet_y[i] = y;
        enemy_bullet_xinc[i] = enemy_bullet_yinc[i] = 0.0f;
    }
};

// ---------------------------------------------------------------------------
// The player's shots
// ---------------------------------------------------------------------------

TEST_F(Shots, HoldingFireFiresOnce)
{
    // Ten frames with fire held spend one shot and leave fire_held set, which blocks every later
    // press.
    for (int f = 0; f < 10; f++)
        frame(1);
    EXPECT_EQ(active_player_shots(), 1);
    EXPECT_EQ(ammo, 9);
    EXPECT_EQ(fire_held, 1);
}

TEST_F(Shots, TappingFireShootsEverySecondFrame)
{
    std::vector<int> fired;
    // Each loop runs two passes, pressing then releasing, so a shot fires on every press.
    for (int f = 1; f <= 8; f++) {
        int before = ammo;
        frame(1);
        if (ammo != before)
            fired.push_back(f);
        frame(0);
    }
    EXPECT_EQ(fired, std::vector<int>({ 1, 2, 3, 4, 5, 6, 7, 8 }));    // press, release, press...

    // Released and pressed again at once: the wait still holds the next shot back a frame.
    ammo = 10;
    frame(1);
    // fire_held is cleared while fire stays pressed. The wait set by the shot at 289 still blocks
    // the next pass, and only the pass after that fires.
    fire_held = 0;
    move_player_bullets();
    EXPECT_EQ(ammo, 9);
    move_player_bullets();
    EXPECT_EQ(ammo, 8);
}

TEST_F(Shots, NoAmmunitionSaysSoEveryFrame)
{
    ammo = 0;
    for (int f = 0; f < 3; f++) {
        // The message slot is cleared before each frame, so the check shows the warning is written
        // again on every frame, not left over from the first.
        message_history[0][0] = '\0';
        frame(1);
        EXPECT_STREQ(message_history[0], "No bullets!");
    }
    EXPECT_EQ(active_player_shots(), 0);
    EXPECT_EQ(ammo, 0);
}

TEST_F(Shots, DirectionsByControlsAndFacing)
{
    // Sideways shots start at (200, 201) and move 12 pixels a pass. Upward or downward shots start
    // 5 pixels to the facing side, at x 205 or 195. When up and down are both held, up is used.
    struct { int up, down, facing, x, y, xinc, yinc; } cases[] = {
        { 0, 0, 1, 200, 201, 12, 0 },
        { 0, 0, 0, 200, 201, -12, 0 },
        { 1, 0, 1, 205, 201, 0, -12 },
        { 1, 0, 0, 195, 201, 0, -12 },
        { 0, 1, 1, 205, 201, 0, 12 },
        { 1, 1, 0, 195, 201, 0, -12 },          // up wins
    };
    for (const auto &c : cases) {
        clear_shots();
        fire_held = 0;
        player_bullet_wait = 0;
        control_up = c.up;
        control_down = c.down;
        facing = c.facing;
        frame(1);
        const int *s = player_bullets[0];
        EXPECT_EQ(s[PB_ACTIVE], 1);
        EXPECT_EQ(s[PB_X], c.x) << c.up << c.down << c.facing;
        EXPECT_EQ(s[PB_Y], c.y);
        EXPECT_EQ(s[PB_XINC], c.xinc);
        EXPECT_EQ(s[PB_YINC], c.yinc);
    }
}

TEST_F(Shots, BlocksStopBreakOrLetThrough)
{
    // A shot at (100, 100) flying right reaches x 112: its centre is in cell (6, 5).
    struct { int v, stops, breaks; } cases[] = {
        { 100, 1, 1 }, { 96, 1, 1 }, { 127, 1, 1 }, { 70, 1, 0 }, { 64, 1, 0 },
        { 128, 1, 0 }, { 1023, 1, 0 }, { 40, 0, 0 }, { 63, 0, 0 }, { 32, 0, 0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v);
        clear_shots();
        clear_bitmap(frame_buffer);
        // A shot at (100, 100) moving 12 reaches x 112. Its centre (122, 110) divided by 20-pixel
        // cells gives cell (6, 5). Values 96..127 break the block, values from 64 up stop the
        // shot, and values below 64 let it through.
        blocks[6][5] = c.v;
        // The block is painted on the level bitmap and the map so a break can be seen. A break
        // redraws the block from shape 0 and sets the map pixel to 241.
        rectfill(level_bitmap, 120, 100, 139, 119, BLOCK_COLOR);
        putpixel(level_map, 6, 5, BLOCK_COLOR);
        int *s = player_bullets[3];
        s[PB_ACTIVE] = 1;
        s[PB_X] = s[PB_Y] = 100;
        s[PB_XINC] = 12;
        move_player_bullets();
        EXPECT_EQ(s[PB_ACTIVE], !c.stops);
        EXPECT_EQ(s[PB_X], 112);
        // The shot is drawn from shape 7 at (112, 100), which covers (120, 110) even when it
        // stopped.
        EXPECT_EQ(getpixel(frame_buffer, 120, 110), SHOT_COLOR);    // drawn where it stopped
        EXPECT_EQ(blocks[6][5], c.breaks ? 0 : c.v);
        EXPECT_EQ(getpixel(level_bitmap, 125, 105), c.breaks ? EMPTY_COLOR : BLOCK_COLOR);
        EXPECT_EQ(getpixel(level_map, 6, 5), c.breaks ? 241 : BLOCK_COLOR);
    }
}

TEST_F(Shots, ShotsEndAtTheLevelsEdges)
{
    // A player shot lives while its moved x or y stays within 5..1995. For example, 1983 + 12 =
    // 1995 flies on, while 1984 + 12 = 1996 ends.
    struct { int x, y, xinc, yinc, flies; } cases[] = {
        { 1983, 100, 12, 0, 1 },                // 1995
        { 1984, 100, 12, 0, 0 },                // 1996
        { 17, 100, -12, 0, 1 },                 // 5
        { 16, 100, -12, 0, 0 },                 // 4
        { 100, 16, 0, -12, 0 },
        { 100, 1984, 0, 12, 0 },
    };
    for (const auto &c : cases) {
        clear_shots();
        int *s = player_bullets[0];
        s[PB_ACTIVE] = 1;
        s[PB_X] = c.x;
        s[PB_Y] = c.y;
        s[PB_XINC] = c.xinc;
        s[PB_YINC] = c.yinc;
        move_player_bullets();
        EXPECT_EQ(s[PB_ACTIVE], c.flies) << c.x << "," << c.y;
    }
    // An enemy shot flies on at 2000 and ends at 2001.
    put_enemy_shot(0, 488, 1999.0f, 100.0f);
    // Enemy shots use a wider bound: x 2000 still flies and 2001 ends.
    enemy_bullet_xinc[0] = 1.0f;
    move_enemy_bullets();
    EXPECT_EQ(enemy_bullet_active[0], 1);
    move_enemy_bullets();
    EXPECT_EQ(enemy_bullet_active[0], 0);
}

TEST_F(Shots, AShotAskedForWithAllSlotsFlyingIsLost)
{
    // Every slot is taken, so no shot can be placed. No ammunition is spent, but fire_held and the
    // one-pass wait are set as if a shot had fired.
    for (int i = 0; i < MAX_BULLETS; i++) {
        player_bullets[i][PB_ACTIVE] = 1;
        player_bullets[i][PB_X] = player_bullets[i][PB_Y] = 500;
    }
    frame(1);
    EXPECT_EQ(ammo, 10);
    EXPECT_EQ(fire_held, 1);
    EXPECT_EQ(player_bullet_wait, 1);
}

// ---------------------------------------------------------------------------
// The enemies' shots
// ---------------------------------------------------------------------------

TEST_F(Shots, DamageByShapeAndDifficulty)
{
    // Damage in these cases scales with difficulty: shape 1055 does 7 per level, 488 and 489 do 5,
    // and 1062 does 8. Shapes 1000, 777 and -1 do none, yet the shot still ends and the message
    // still shows.
    struct { int shape, difficulty; float damage; } cases[] = {
        { 1055, 3, 21.0f }, { 1055, 1, 7.0f }, { 488, 2, 10.0f }, { 489, 1, 5.0f },
        { 1020, 1, 9.0f }, { 1054, 1, 10.0f }, { 1062, 2, 16.0f },
        { 1000, 3, 0.0f }, { 777, 2, 0.0f }, { -1, 2, 0.0f },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shape);
        clear_shots();
        message_history[0][0] = '\0';
        health = 100.0f;
        difficulty = c.difficulty;
        put_enemy_shot(7, c.shape, 200.0f, 200.0f);
        move_enemy_bullets();
        EXPECT_EQ(health, 100.0f - c.damage);
        // Health is checked for exact equality, so the damage must be a whole number with no
        // rounding.
        EXPECT_EQ(enemy_bullet_active[7], 0);
        EXPECT_STREQ(message_history[0], "You got shot!");
    }
}

TEST_F(Shots, TheHitBoxIsOpen)
{
    // Tolerance 5 around (200, 200): 196..204 hit.
    struct { float x, y; int hits; } cases[] = {
        { 204.9f, 200.0f, 1 }, { 205.0f, 200.0f, 0 }, { 195.5f, 200.0f, 0 },   // 195.5 is 195
        { 200.0f, 196.0f, 1 }, { 200.0f, 195.0f, 0 },
    };
    // Positions are truncated to whole numbers before comparing, and the distance must be under
    // the tolerance. So 204.9 hits, 205 misses, and 195.5 becomes 195 and misses.
    for (const auto &c : cases) {
        clear_shots();
        health = 100.0f;
        put_enemy_shot(0, 488, c.x, c.y);
        move_enemy_bullets();
        EXPECT_EQ(health < 100.0f, c.hits == 1) << c.x << "," << c.y;
    }
}

TEST_F(Shots, EnemyShotsBreakAndStopAtBlocksToo)
{
    // The enemy shot moves to (112, 100) and lands in the same cell (6, 5) as the player's shot. A
    // value of 100 both breaks the block and ends the shot.
    blocks[6][5] = 100;
    put_enemy_shot(0, 1055, 100.0f, 100.0f);
    enemy_bullet_xinc[0] = 12.0f;
    move_enemy_bullets();
    EXPECT_EQ(enemy_bullet_active[0], 0);
    EXPECT_EQ(blocks[6][5], 0);
}

TEST_F(Shots, AimedShotsFlyAtThePlayersCorner)
{
    // Shooter 3 aims at the player's corner (200, 200) at speed 5. From (170, 160) the offset is
    // (30, 40), with length 50, so the steps are (3, 4). The shape is 1000 + 55.
    Ef[3][EF_BULLET_SPEED] = 5.0f;
    struct { int x, y; float xinc, yinc; } cases[] = {
        { 170, 160, 3.0f, 4.0f },               // 3-4-5 toward the player
        { 230, 240, -3.0f, -4.0f },
        { 200, 150, 0.0f, 5.0f },               // straight down
        { 100, 200, 5.0f, 0.0f },
        { 200, 200, 0.0f, 0.0f },               // from the player's own corner
    };
    for (const auto &c : cases) {
        clear_shots();
        fire_aimed_bullet(3, c.x, c.y, 55);
        EXPECT_EQ(enemy_bullet_active[0], 1);
        EXPECT_EQ(enemy_bullet_shape[0], 1055);
        EXPECT_EQ(enemy_bullet_x[0], (float)c.x);
        EXPECT_EQ(enemy_bullet_y[0], (float)c.y);
        EXPECT_NEAR(enemy_bullet_xinc[0], c.xinc, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(enemy_bullet_yinc[0], c.yinc, 1e-4);
    }
    // The shot from the player's corner hits in the next pass.
    move_enemy_bullets();
    // The shot fired from (200, 200) has zero steps and sits on the player. It hits for 7 times
    // difficulty 2, which is 14.
    EXPECT_EQ(health, 100.0f - 14.0f);
}

TEST_F(Shots, LevelShotsTowardThePlayersSide)
{
    // Shooters left of the player's x 200 fire right using shape 488. Others, including one at x
    // 200 itself, fire left using 489. Speeds 6 and 20 are used as given, while 0.5 and 25 fall
    // back. Both fallback results fit three times the x step, truncated: -2.5 gives 7 and 2.0
    // gives 6.
    struct { float speed, xinc; int x; float want; int shape; } cases[] = {
        { 6.0f, 1.0f, 100, 6.0f, 488 },
        { 6.0f, 1.0f, 300, -6.0f, 489 },
        { 6.0f, 1.0f, 200, -6.0f, 489 },        // level with the player: to the left
        { 0.5f, -2.5f, 100, 7.0f, 488 },        // no usable speed: |trunc(-7.5)|
        { 25.0f, 2.0f, 100, 6.0f, 488 },
        { 20.0f, 2.0f, 300, -20.0f, 489 },
    };
    for (const auto &c : cases) {
        clear_shots();
        Ef[2][EF_BULLET_SPEED] = c.speed;
        Ef[2][EF_XINC] = c.xinc;
        fire_horizontal_bullet(2, c.x, 210);
        EXPECT_EQ(enemy_bullet_active[0], 1);
        EXPECT_EQ(enemy_bullet_xinc[0], c.want) << c.speed << " from " << c.x;
        EXPECT_EQ(enemy_bullet_yinc[0], 0.0f);
        EXPECT_EQ(enemy_bullet_shape[0], c.shape);
        EXPECT_EQ(enemy_bullet_y[0], 210.0f);
    }
}

TEST_F(Shots, NoFreeSlotFiresNothing)
{
    // Each slot's y records its index, so a slot that was overwritten would show up as a changed
    // shape or y.
    for (int i = 0; i < MAX_BULLETS; i++)
        put_enemy_shot(i, 777, 1000.0f, (float)i);
    Ef[0][EF_BULLET_SPEED] = 4.0f;
    fire_aimed_bullet(0, 100, 100, 55);
    fire_horizontal_bullet(0, 100, 100);
    for (int i = 0; i < MAX_BULLETS; i++) {
        EXPECT_EQ(enemy_bullet_shape[i], 777);
        EXPECT_EQ(enemy_bullet_y[i], (float)i);
    }
    // The first slot that comes free is taken.
    enemy_bullet_active[17] = 0;
    fire_horizontal_bullet(0, 100, 100);
    EXPECT_EQ(enemy_bullet_shape[17], 488);
}

TEST_F(Shots, ShotsAreDrawnAndDotted)
{
    map_on = 1;
    // Shape 1055 is drawn through sequence 55's current shape, which is 8 here, while 489 is drawn
    // directly from shape 489.
    animation_table[current_shape][55] = 8;
    clear_to_color(shape_bitmaps[8], 61);
    put_enemy_shot(0, 1055, 300.0f, 300.0f);
    put_enemy_shot(1, 489, 400.0f, 300.0f);
    clear_to_color(shape_bitmaps[489], 62);
    move_enemy_bullets();
    EXPECT_EQ(getpixel(frame_buffer, 305, 305), 61);
    EXPECT_EQ(getpixel(frame_buffer, 405, 305), 62);
    // With the map on, each shot also leaves a colour-14 dot at its position divided by 20: (300,
    // 300) gives (15, 15) and (400, 300) gives (20, 15).
    EXPECT_EQ(getpixel(map_overlay, 15, 15), 14);
    EXPECT_EQ(getpixel(map_overlay, 20, 15), 14);
}

} // namespace
