// test_background.cpp: the level picture and map colours, the whole level with its actors, lift paths, aiming and the menu's preview.
#include "tests/game_test_util.h"

#include <string>

namespace {

// Distinct palette indices; OLD_COL marks pixels that no drawing touched.
enum { EMPTY_COL = 50, BLOCK_COL = 60, MARK_COL = 61, GREY_COL = 70, LAST_COL = 90, OLD_COL = 99 };

class Background : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        clear_to_color(shape_bitmaps[0], EMPTY_COL);
        paint_marked(5, BLOCK_COL);
        clear_to_color(shape_bitmaps[MAP_TRANSLUCENT_BLOCK], GREY_COL);
        clear_to_color(shape_bitmaps[1023], LAST_COL);
        // With the state at state_load_level, draws in this fixture show no player.
        game_state = state_load_level;      // no player unless a test asks
        game_in_progress = 0;
        control_up = control_down = 0;
        jump_phase = fall_phase = 0.0f;
        standing_on = 0;
        facing = 1;
    }
    // A shape in one colour with a 5 x 5 mark in its top-left corner.
    static void paint_marked(int s, int col)
    {
        clear_to_color(shape_bitmaps[s], col);
        // A mark 5 pixels square shows where a mirror or turn moved the shape's top-left corner.
        rectfill(shape_bitmaps[s], 0, 0, 4, 4, MARK_COL);
    }
};

class Preview : public Background {};

int count_color(BITMAP *b, int col, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(b, x, y) == col;
    return n;
}

// Which corner of the 20 x 20 square at (x, y) holds the mark: "tl", "tr", "bl", "br", or "".
std::string marked_corner(BITMAP *b, int x, int y)
{
    // Sample points 2 pixels in from each corner of a 20-pixel square, inside the 5-pixel mark
    // wherever it lands; two marked corners come back joined, such as "tltr".
    const struct { const char *name; int dx, dy; } corners[] = {
        { "tl", 2, 2 }, { "tr", 17, 2 }, { "bl", 2, 17 }, { "br", 17, 17 },
    };
    std::string found;
    for (auto &c : corners)
        if (getpixel(b, x + c.dx, y + c.dy) == MARK_COL)
            found += c.name;
    return found;
}

} // namespace

// ---------------------------------------------------------------------------
// Blocks and map colours
// ---------------------------------------------------------------------------

TEST_F(Background, BlocksAreCopiedByValue)
{
    struct { int v, pixel; } cases[] = {
        { 5, BLOCK_COL },
        { 0, EMPTY_COL },
        { MAP_TRANSLUCENT_BLOCK, EMPTY_COL },   // drawn as the empty shape
        { 1023, LAST_COL },
        { 1024, OLD_COL },                      // no such shape: the cell keeps its pixels
        { 5000, OLD_COL },
        { -1, OLD_COL },
    };
    // Cleared to OLD_COL, so any cell the drawing skips keeps it.
    clear_to_color(level_bitmap, OLD_COL);
    int n = 0;
    // Case n goes in column n of row 7, drawn at pixel (n * 20, 140).
    for (auto &c : cases)
        blocks[n++][7] = c.v;
    // The last cell, whose bottom-right pixel is (1999, 1999).
    blocks[99][99] = 5;
    draw_level_blocks();

    n = 0;
    for (auto &c : cases) {
        // The centre and the bottom-right pixel of each case's cell.
        EXPECT_EQ(getpixel(level_bitmap, n * 20 + 10, 7 * 20 + 10), c.pixel) << "value " << c.v;
        EXPECT_EQ(getpixel(level_bitmap, n * 20 + 19, 7 * 20 + 19), c.pixel) << "value " << c.v;
        n++;
    }
    // The cell holding 5 keeps its mark at the top left, copied without turning.
    EXPECT_EQ(marked_corner(level_bitmap, 0, 140), "tl");
    EXPECT_EQ(getpixel(level_bitmap, 1999, 1999), BLOCK_COL);
    EXPECT_EQ(getpixel(level_bitmap, 10, 10), EMPTY_COL);     // every other cell is empty
}

TEST_F(Background, MapColoursByValue)
{
    shape_map_colors[5] = 33;
    shape_map_colors[MAP_TRANSLUCENT_BLOCK] = 44;
    shape_map_colors[1023] = 55;
    struct { int v, col; } cases[] = {
        { 5, 33 }, { MAP_TRANSLUCENT_BLOCK, 0 }, { 0, 241 }, { 1023, 55 }, { 1024, 0 }, { -7, 0 },
    };
    clear_to_color(level_map, OLD_COL);
    int n = 0;
    for (auto &c : cases)
        blocks[n++][3] = c.v;
    color_level_map();
    n = 0;
    for (auto &c : cases)
        EXPECT_EQ(getpixel(level_map, n++, 3), c.col) << "value " << c.v;
    // Every pixel of the 100 x 100 map is rewritten, so no OLD_COL is left.
    EXPECT_EQ(count_color(level_map, OLD_COL, 0, 0, 99, 99), 0);
}

TEST_F(Background, ResetLevelShowsGreyBlockAsEmpty)
{
    shape_map_colors[MAP_TRANSLUCENT_BLOCK] = 44;
    blocks[4][4] = MAP_TRANSLUCENT_BLOCK;
    reset_level();
    // Pixel (90, 90) is inside cell (4, 4), which spans pixels 80 to 99.
    EXPECT_EQ(getpixel(level_bitmap, 90, 90), EMPTY_COL);
    // The map shows 0 for the translucent block even though its colour was set to 44.
    EXPECT_EQ(getpixel(level_map, 4, 4), 0);
    EXPECT_EQ(getpixel(level_map, 5, 4), 241);
}

// ---------------------------------------------------------------------------
// Aiming
// ---------------------------------------------------------------------------

TEST_F(Background, AngleToPlayer)
{
    // The angle from the enemy at (x, y) toward the player uses the same turn as the heading: 0
    // with the player below, 64 with the player to the left or on the point itself, 128 above, 192
    // right. A nearly straight-down line comes back as 256.
    struct { int x, y, px, py, angle; const char *where; } cases[] = {
        { 500, 400, 500, 500, 0, "straight below" },
        { 600, 500, 500, 500, 64, "level, to the left" },
        { 500, 600, 500, 500, 128, "straight above" },
        { 400, 500, 500, 500, 192, "level, to the right" },
        { 500, 500, 500, 500, 64, "on the point" },
        { 400, 400, 500, 500, 224, "below right" },
        { 600, 400, 500, 500, 31, "below left" },
        { 600, 600, 500, 500, 96, "above left" },
        { 400, 600, 500, 500, 159, "above right" },
        { 499, 0, 500, 2000, 256, "almost straight below, right" },
    };
    for (auto &c : cases) {
        player_x_int = c.px;
        player_y_int = c.py;
        EXPECT_EQ(get_angle_to_player(0, c.x, c.y), c.angle) << c.where;
    }
}

// ---------------------------------------------------------------------------
// The whole level
// ---------------------------------------------------------------------------

TEST_F(Background, EnemiesByDrawModeAndAngle)
{
    // Modes 0 to 3 are mirrored, plain, upside down and both; any turn is counted mod 256, even a
    // negative one, so -192 and 64 + 256000 act as 64.
    struct { int mode, angle; const char *corner; } cases[] = {
        { 0, 0, "tr" },         // mirrored left-right
        { 1, 0, "tl" },
        { 2, 0, "bl" },         // upside down
        { 3, 0, "br" },
        { 4, 0, "" },           // no such mode: nothing drawn
        { 1, 256, "tl" },       // a whole turn is no turn
        { 1, 64, "tr" },        // a quarter turn clockwise
        { 1, 64 + 256 * 1000, "tr" },
        { 1, -192, "tr" },
    };
    int e = 0;
    for (auto &c : cases) {
        Ei[e][EI_TYPE] = 1;     // inert: keeps its angle
        Ei[e][EI_SHAPE] = 5;
        Ei[e][EI_DRAW_MODE] = c.mode;
        Ei[e][EI_ANGLE] = c.angle;
        // An x of 40 * e + 0.9 is drawn at pixel 40 * e, with the fraction dropped (2.9 ends up at
        // 80 for e = 2).
        Ef[e][EF_X] = 40.0f * e + 0.9f;
        Ef[e][EF_Y] = 400.0f;
        e++;
    }
    draw_whole_level();
    e = 0;
    for (auto &c : cases) {
        EXPECT_EQ(marked_corner(level_bitmap, 40 * e, 400), c.corner)
            << "mode " << c.mode << " angle " << c.angle;
        if (c.mode < 4)
            EXPECT_EQ(getpixel(level_bitmap, 40 * e + 10, 410), BLOCK_COL) << "mode " << c.mode;
        else
            EXPECT_EQ(getpixel(level_bitmap, 40 * e + 10, 410), EMPTY_COL);
        e++;
    }
}

TEST_F(Background, CannonTurnsTowardThePlayerInEveryDrawing)
{
    // Drawing replaces the stored angle with the angle to the player, so the 77 set here never
    // shows.
    Ei[3][EI_TYPE] = ENEMY_CANNON;
    Ei[3][EI_SHAPE] = 5;
    Ei[3][EI_DRAW_MODE] = 1;
    Ei[3][EI_ANGLE] = 77;
    Ef[3][EF_X] = 200.0f;
    Ef[3][EF_Y] = 200.0f;
    Ei[4][EI_TYPE] = 5;
    Ei[4][EI_SHAPE] = 5;
    Ei[4][EI_DRAW_MODE] = 1;
    Ef[4][EF_X] = 300.0f;
    Ef[4][EF_Y] = 200.0f;

    player_x_int = 200;
    player_y_int = 400;
    draw_whole_level();
    // The player at (200, 400) is straight below the cannon at (200, 200), giving 0 with the mark
    // unturned.
    EXPECT_EQ(Ei[3][EI_ANGLE], 0);
    EXPECT_EQ(Ei[4][EI_ANGLE], 18);     // 64 - atan(200 / 100) in 256ths of a turn
    EXPECT_EQ(marked_corner(level_bitmap, 200, 200), "tl");

    player_x_int = 100;
    player_y_int = 200;
    draw_whole_level();
    // With the player at (100, 200), to the left, the angle becomes 64 and the mark turns to the
    // top right.
    EXPECT_EQ(Ei[3][EI_ANGLE], 64);
    EXPECT_EQ(marked_corner(level_bitmap, 200, 200), "tr");
}

TEST_F(Background, PlayerOnlyWhilePlaying)
{
    // Sequence 9 holds the standing and walking frames, 10 the climbing-up shape and 11 the
    // climbing-down shape.
    enum { STILL = 20, UP = 30, DOWN = 31 };
    clear_to_color(shape_bitmaps[STILL], 80);
    clear_to_color(shape_bitmaps[STILL + 1], 81);
    clear_to_color(shape_bitmaps[STILL + 2], 82);
    paint_marked(UP, 83);
    paint_marked(DOWN, 84);
    for (int f = 0; f < 3; f++)
        animation_table[frame_shapes + f][9] = STILL + f;
    animation_table[frame_shapes][10] = UP;
    animation_table[frame_shapes][11] = DOWN;

    // The walking frame is (player x / 4) mod last, and a last of 0 means frame 0. On a lift, a
    // speed of 0.4 still counts as standing while 0.6 walks.
    struct { int state, last, up, down; float jump; int standing; float speed; int facing, col; const char *corner; } cases[] = {
        { state_load_level, 2, 0, 0, 0, 0, 0, 1, EMPTY_COL, "" },   // not drawn in the menu
        { state_playing, 0, 0, 0, 0, 0, 0, 1, 80, "" },             // a still sequence: frame 0
        { state_playing, 2, 0, 0, 0, 0, 0, 1, 80, "" },             // x 800: (800 / 4) mod 2 = 0
        { state_playing, 3, 0, 0, 0, 0, 0, 1, 82, "" },             // 200 mod 3 = 2
        { state_playing, 3, 0, 0, 1.0f, 0, 0, 1, 80, "" },          // jumping: frame 0
        { state_playing, 3, 0, 0, 0, 32, 0.4f, 1, 80, "" },         // standing still on a lift
        { state_playing, 3, 0, 0, 0, 32, 0.6f, 1, 82, "" },         // walking on a lift
        { state_playing, 0, 1, 0, 0, 0, 0, 1, 83, "tl" },
        { state_playing, 0, 1, 1, 0, 0, 0, 0, 84, "tr" },           // down wins; facing left
    };
    for (auto &c : cases) {
        game_state = c.state;
        animation_table[last_frame][9] = c.last;
        control_up = c.up;
        control_down = c.down;
        jump_phase = c.jump;
        standing_on = c.standing;
        right_speed = c.speed;
        left_speed = 0.0f;
        facing = c.facing;
        player_x = 800.9f;
        player_y = 600.0f;
        // Set to 0 before each draw, so the checks below see values only the drawing wrote: 800.9
        // becomes 800.
        player_x_int = player_y_int = 0;
        draw_whole_level();
        EXPECT_EQ(getpixel(level_bitmap, 810, 610), c.col) << "last " << c.last << " up " << c.up;
        EXPECT_EQ(marked_corner(level_bitmap, 800, 600), c.corner);
        if (c.state == state_playing) {
            EXPECT_EQ(player_x_int, 800);
            EXPECT_EQ(player_y_int, 600);
        }
    }
}

TEST_F(Background, ItemsVisibleAndRockets)
{
    // Item shapes from 1000 up name an animation sequence, so 1003 draws sequence 3's current
    // shape, which is 5 here.
    animation_table[current_shape][3] = 5;
    struct { int type, shape, visible, direction; const char *corner; } cases[] = {
        { ITEM_BONUS, 5, 1, 0, "tl" },
        { ITEM_BONUS, 5, 0, 0, "" },            // hidden
        { ITEM_KEY, 1003, 1, 0, "tl" },         // the current shape of sequence 3
        { ITEM_KEY, 1300, 1, 0, "" },           // no such sequence
        { ITEM_ROCKET, 5, 0, 640, "tr" },       // rockets: always, turned by direction / 10
        { ITEM_ROCKET, 5, 1, 2560, "tl" },
    };
    int i = 0;
    for (auto &c : cases) {
        items[i][IT_TYPE] = c.type;
        items[i][IT_SHAPE] = c.shape;
        items[i][IT_VISIBLE] = c.visible;
        items[i][IT_X] = 40 * i;
        items[i][IT_Y] = 1000;
        // Word 10 holds a rocket's direction; 640 / 10 = 64 turns the mark to the top right, and
        // 2560 / 10 = 256 is a whole turn.
        items[i][10] = c.direction;
        i++;
    }
    draw_whole_level();
    i = 0;
    for (auto &c : cases) {
        EXPECT_EQ(marked_corner(level_bitmap, 40 * i, 1000), c.corner) << "item " << i;
        i++;
    }
}

TEST_F(Background, LiftsWithOutlinesFillAndName)
{
    ASSERT_EQ(allocate_lift(0, "Up", 2, 2, 3, 1), 1);
    ASSERT_EQ(construct_lift_step(0, 0, 1000, 1000, 0, STEP_WAIT), 1);
    reset_lift(0);
    // The count claims three lifts, so drawing has to pass over the two that were never allocated.
    level_header[HDR_LIFT_COUNT] = 3;       // lifts 1 and 2 are missing
    // Text is drawn without a background during this draw and set back to 0 afterwards.
    text_mode(-1);
    draw_whole_level();
    text_mode(0);
    for (int j = 0; j <= 9; j++) {
        // The checked colours run from 3 + 144 down to 3 as j goes from 0 to 9, along two opposite
        // edges of the lift.
        EXPECT_EQ(getpixel(level_bitmap, 1000 + j, 1012), 3 + (9 - j) * 16) << j;
        EXPECT_EQ(getpixel(level_bitmap, 1039 - j, 1027), 3 + (9 - j) * 16) << j;
    }
    EXPECT_EQ(getpixel(level_bitmap, 1011, 1011), 3);
    EXPECT_EQ(getpixel(level_bitmap, 1028, 1028), 3);
    EXPECT_GT(count_color(level_bitmap, 3 + 160, 1010, 1010, 1029, 1029), 0);
    // Colour 3 + 160 appears inside the lift and nowhere in the left half of the picture.
    EXPECT_EQ(count_color(level_bitmap, 3 + 160, 0, 0, 999, 1999), 0);
}

TEST_F(Background, LiftPathsThroughTheMoveSteps)
{
    ASSERT_EQ(allocate_lift(0, "Ferry", 2, 1, 3, 5), 1);
    ASSERT_EQ(construct_lift_step(0, 0, 100, 100, 10, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 1, 0, 0, 50, STEP_WAIT), 1);
    ASSERT_EQ(construct_lift_step(0, 2, 300, 100, 10, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 3, 300, 300, 10, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 4, 0, 0, 0, STEP_LOOP), 1);
    // A lift with no steps draws no path.
    ASSERT_EQ(allocate_lift(2, "No steps", 1, 1, 5, 3), 1);       // lift 1 is missing
    level_header[HDR_LIFT_COUNT] = 3;
    redraw_level_bitmap();

    // Centres (120, 110), (320, 110), (320, 310): lines between them and back.
    EXPECT_EQ(getpixel(level_bitmap, 220, 110), 3 + 128);
    EXPECT_EQ(getpixel(level_bitmap, 320, 210), 3 + 128);
    EXPECT_EQ(getpixel(level_bitmap, 220, 210), 3 + 128);       // closing line
    // A ringed dot at each move step.
    for (int y : { 110, 310 }) {
        // The ring is drawn 3 pixels out from the centre and the dot 1 pixel out.
        EXPECT_EQ(getpixel(level_bitmap, y == 110 ? 120 : 320, y - 3), 3 + 176);
        EXPECT_EQ(getpixel(level_bitmap, 323, y), 3 + 176);
        EXPECT_EQ(getpixel(level_bitmap, 321, y), 3 + 80);
    }
    EXPECT_EQ(getpixel(level_bitmap, 120, 111), 3 + 80);
    // This pixel is between the dots and off every line.
    EXPECT_EQ(getpixel(level_bitmap, 220, 120), EMPTY_COL);
}

// ---------------------------------------------------------------------------
// The menu's preview
// ---------------------------------------------------------------------------

TEST_F(Preview, MissingLevelShowsBlackRectangleAndNotFound)
{
    clear_to_color(screen, 7);
    set_screen_layout();
    text_mode(0);
    int ps = preview_scale;
    EXPECT_EQ(show_start_level(42), 0);

    int x2 = preview_x + 100 * ps, y2 = preview_y + 100 * ps;
    // The box is inclusive on both corners, so with a scale of 1 the black area is 101 x 101
    // pixels.
    EXPECT_EQ(count_color(screen, 0, preview_x, preview_y, x2, y2), (100 * ps + 1) * (100 * ps + 1));
    // The ten rows above the box are drawn over as well.
    EXPECT_EQ(count_color(screen, 7, preview_x, preview_y - 10, x2, y2), 0);
    EXPECT_EQ(getpixel(screen, preview_x - 1, preview_y), 7);
    EXPECT_EQ(getpixel(screen, x2 + 1, y2), 7);
    EXPECT_EQ(getpixel(screen, preview_x, y2 + 1), 7);
    EXPECT_GT(count_color(screen, 11, 0, preview_text_y, 639, preview_text_y + 7), 0);
    EXPECT_GT(count_color(screen, 10, 0, preview_text_y + 8, 639, preview_text_y + 15), 0);
}

TEST_F(Preview, LevelOneIsShown)
{
    // Copied into the scratch folder under the names the loaders open there.
    write_bytes("sprit001.vx", read_bytes(std::string(VX_DATA_DIR) + "/sprit001.vx"));
    write_bytes("LEVELS/LEVEL001.VXL", read_bytes(std::string(VX_DATA_DIR) + "/LEVELS/LEVEL001.VXL"));
    ASSERT_EQ(load_sprit_file(), 1);
    set_screen_layout();
    text_mode(0);
    int ps = preview_scale;
    EXPECT_EQ(show_start_level(1), 1);

    // Here the box is 100 * ps pixels on each side, exclusive of the far edge.
    int x2 = preview_x + 100 * ps - 1, y2 = preview_y + 100 * ps - 1;
    int area = 100 * ps * 100 * ps;
    EXPECT_LT(count_color(screen, 0, preview_x, preview_y, x2, y2), area);     // not all black
    EXPECT_GT(count_color(screen, 9, 0, preview_text_y + 8, 639, preview_text_y + 15), 0);
}

TEST_F(Preview, OnePixelACellShowsMapColours)
{
    // A 320 x 200 screen gives a preview scale of 1, one pixel for each cell.
    use_screen(320, 200);
    set_screen_layout();
    ASSERT_EQ(preview_scale, 1);
    shape_map_colors[5] = 33;
    blocks[10][20] = 5;
    blocks[30][40] = MAP_TRANSLUCENT_BLOCK;
    blocks[99][99] = 5;
    // Set only for this draw; the second text line then comes out in colour 14.
    game_in_progress = 1;
    current_level = 3;
    text_mode(0);
    draw_level_preview();
    game_in_progress = 0;

    EXPECT_EQ(getpixel(screen, preview_x + 10, preview_y + 20), 33);
    EXPECT_EQ(getpixel(screen, preview_x + 99, preview_y + 99), 33);
    EXPECT_EQ(getpixel(screen, preview_x + 30, preview_y + 40), 0);
    EXPECT_EQ(getpixel(screen, preview_x, preview_y), EMPTY_COL);       // the shrunk picture
    // All but the three set cells show the shrunk level picture, which is EMPTY_COL.
    EXPECT_EQ(count_color(screen, EMPTY_COL, preview_x, preview_y, preview_x + 99, preview_y + 99),
              100 * 100 - 3);
    EXPECT_EQ(getpixel(screen, preview_x - 1, preview_y), 0);
    EXPECT_GT(count_color(screen, 11, 0, preview_text_y, 319, preview_text_y + 7), 0);
    EXPECT_GT(count_color(screen, 14, 0, preview_text_y + 8, 319, preview_text_y + 15), 0);
}
