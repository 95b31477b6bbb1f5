// test_editor_render.cpp: the editor's level picture, zoom maps, single object drawing and view centring.
#include "tests/editor_test_util.h"

#include <cstring>

namespace {

// Both colours differ from every shape colour below, so a pixel's value tells whether a shape mark
// or the untouched screen shows there.
enum { MARK_COL = 61, SCREEN_COL = 33 };

// Shapes in colours of their own, some with a 5 x 5 mark in the top-left corner.
struct shape_paint { int shape, col, marked; };
// Every listed shape gets a colour of its own, and shapes 300 and 400 get a top-left mark, so
// flips and turns show up in where the mark lands.
const shape_paint painted[] = {
    { 0, 50, 0 }, { 5, 51, 0 }, { 40, 52, 0 }, { 70, 53, 0 }, { 100, 54, 0 },
    { 130, 55, 0 }, { 168, 56, 0 }, { 169, 57, 0 }, { 1023, 58, 0 },
    { 300, 80, 1 }, { 301, 81, 0 }, { 310, 82, 0 }, { 311, 83, 0 }, { 400, 60, 1 }
};

class EditorRender : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
        ASSERT_EQ(create_render_bitmaps(), 1);
        // Zeroing the table makes every sequence's frame shape 0 unless a test sets it.
        memset(animation_table, 0, sizeof animation_table);
        for (const shape_paint &p : painted) {
            clear_to_color(shape_bitmaps[p.shape], p.col);
            if (p.marked)
                rectfill(shape_bitmaps[p.shape], 0, 0, 4, 4, MARK_COL);
        }
        // An 8-bit memory bitmap takes the place of the screen, and its fill colour shows which
        // pixels no drawing touched.
        screen = create_bitmap_ex(8, 640, 480);
        clear_to_color(screen, SCREEN_COL);
        // Scale 4 is the one a 640 x 480 screen gets, as ZoomScaleFollowsTheScreenHeight shows.
        zoom_scale = 4;
        view_x = view_y = 0;
    }
    void TearDown() override
    {
        // The bitmaps are freed in the reverse order of their creation, before the base fixture's
        // teardown runs.
        destroy_bitmap(screen);
        screen = NULL;
        destroy_render_bitmaps();
        destroy_shape_bitmaps();
        EditorTest::TearDown();
    }
    void use_screen(int w, int h)
    {
        destroy_bitmap(screen);
        screen = create_bitmap_ex(8, w, h);
        clear_to_color(screen, SCREEN_COL);
    }
    // In 20-pixel cells, the default offset of 10 reads the middle of block (x, y).
    static int cell_pixel(int x, int y, int dx = 10, int dy = 10)
    {
        return getpixel(level_bitmap, x * CELL_SIZE + dx, y * CELL_SIZE + dy);
    }
};

// ---------------------------------------------------------------------------
// Blocks
// ---------------------------------------------------------------------------

TEST_F(EditorRender, EveryBlockClassShowsItsOwnShape)
{
    // Values of 1024 and above, and negative ones, leave the cell in colour 0.
    struct { int value, col; } cases[] = {
        { 0, 50 },      // empty: shape 0
        { 5, 51 },      // background
        { 40, 52 },     // semi-solid
        { 70, 53 },     // bombable
        { 100, 54 },    // breakable
        { 130, 55 },    // solid
        { 168, 56 },    // walker block
        { 169, 57 },    // its own shape, not shape 0 over it
        { 1023, 58 },   // the last shape
        { 1024, 0 },    // beyond the shapes: colour 0
        { 5000, 0 },
        { -1, 0 },
    };
    int n = 0;
    for (auto &c : cases) {
        // Ten cells go across each row: case n goes to column n % 10 and row n / 10, so the
        // twelfth case, -1, lands at (1, 1).
        blocks[n % 10][n / 10] = c.value;
        n++;
    }
    redraw_level();
    n = 0;
    for (auto &c : cases) {
        int x = n % 10, y = n / 10;
        n++;
        SCOPED_TRACE(c.value);
        EXPECT_EQ(cell_pixel(x, y, 0, 0), c.col);
        EXPECT_EQ(cell_pixel(x, y, 19, 19), c.col);
        // All 400 pixels match, so each shape fills its 20 x 20 cell exactly.
        EXPECT_EQ(count_colour(level_bitmap, c.col, x * 20, y * 20, x * 20 + 19, y * 20 + 19), 400);
    }
}

TEST_F(EditorRender, RedrawClearsWhatWasDrawnBefore)
{
    blocks[3][3] = 2000;
    // Colour 99 is painted over cell (3, 3) first, so the check below proves the redraw overwrote
    // it with colour 0.
    rectfill(level_bitmap, 60, 60, 79, 79, 99);
    redraw_level();
    EXPECT_EQ(cell_pixel(3, 3), 0);
    // The cell next to it holds block 0, so it shows shape 0's colour 50.
    EXPECT_EQ(cell_pixel(4, 3), 50);
}

// ---------------------------------------------------------------------------
// Items and sequences
// ---------------------------------------------------------------------------

TEST_F(EditorRender, ItemWithShape1000ShowsFrameZeroOfSequenceZero)
{
    // Sequence 0's frame 0 is shape 300, while the current shape and frame point elsewhere. The
    // item must still show shape 300.
    animation_table[frame_shapes][0] = 300;
    animation_table[current_shape][0] = 301;   // left over from an earlier frame
    animation_table[current_frame][0] = 1;
    // Shape 1000 stands for sequence 0, since 1000 + n names sequence n in these tests.
    put_item(0, ITEM_BONUS, 1000);
    items[0][IT_X] = 100;
    items[0][IT_Y] = 60;
    redraw_level();
    // The mark at (102, 62) is shape 300 drawn at the item's position (100, 60).
    EXPECT_EQ(getpixel(level_bitmap, 102, 62), MARK_COL);
    EXPECT_EQ(getpixel(level_bitmap, 110, 70), 80);
    // Redrawing also writes frame 0's shape into current_shape.
    EXPECT_EQ(animation_table[current_shape][0], 300);
    draw_item_shape(0, 40, 40);
    EXPECT_EQ(getpixel(screen, 50, 50), 80);
}

TEST_F(EditorRender, ItemsShowTheirSequencesFirstFrameOrTheirShape)
{
    struct { int shape, col; } cases[] = {
        { 1007, 82 }, { 1255, 83 }, { 301, 81 },
        { 1023, 50 },               // sequence 23, whose first frame is shape 0
        { 1256, 50 }, { -3, 50 },   // no shape: the block underneath shows
    };
    // Sequence 7 has 310 as frame 0 and 301 as frame 1 and as its current shape, so colour 82
    // proves the first frame is used.
    animation_table[frame_shapes][7] = 310;
    animation_table[frame_shapes + 1][7] = 301;
    animation_table[current_shape][7] = 301;
    animation_table[frame_shapes][255] = 311;
    int i = 0;
    for (auto &c : cases) {
        put_item(i, ITEM_BONUS, c.shape);
        items[i][IT_X] = 100 + 40 * i;
        items[i][IT_Y] = 200;
        i++;
    }
    redraw_level();
    i = 0;
    for (auto &c : cases) {
        SCOPED_TRACE(c.shape);
        // Each item is checked at its middle, 10 pixels in from its position, 40 pixels to the
        // right of the one before it.
        EXPECT_EQ(getpixel(level_bitmap, 110 + 40 * i, 210), c.col);
        i++;
    }
}

TEST_F(EditorRender, ResetAnimationsKeepsTheCurrentFrame)
{
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        animation_table[frame_shapes][n] = n;
        animation_table[current_shape][n] = 999;
        animation_table[current_frame][n] = 3;
        animation_table[last_change][n] = 77;
    }
    animation_table[frame_shapes][9] = -5;     // no shape: shows shape 0
    frame_counter = 1234;
    reset_animations();
    EXPECT_EQ(frame_counter, 0);
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        // Each current shape becomes frame 0's shape, and the negative one for sequence 9 becomes
        // 0. The current frame is left alone, while last_change and frame_counter go to 0.
        EXPECT_EQ(animation_table[current_shape][n], n == 9 ? 0 : n);
        EXPECT_EQ(animation_table[current_frame][n], 3);
        EXPECT_EQ(animation_table[last_change][n], 0);
    }
}

TEST_F(EditorRender, RocketTurnsByItsDirection)
{
    struct { int type, direction, angle; } cases[] = {
        { ITEM_ROCKET, 640, 64 }, { ITEM_ROCKET, 1289, 128 }, { ITEM_ROCKET, 9, 0 },
        { ITEM_ROCKET, -640, -64 }, { ITEM_BONUS, 640, 0 },
    };
    for (auto &c : cases) {
        put_item(3, c.type, 400);
        items[3][10] = c.direction;
        EXPECT_EQ(item_draw_angle(3), c.angle) << c.type << " " << c.direction;
    }
}

TEST_F(EditorRender, RocketPointingRightIsDrawnAQuarterTurned)
{
    put_item(0, ITEM_ROCKET, 400);
    items[0][IT_X] = 200;
    items[0][IT_Y] = 200;
    items[0][10] = 640;
    put_item(1, ITEM_BONUS, 400);
    items[1][IT_X] = 300;
    items[1][IT_Y] = 200;
    items[1][10] = 640;
    redraw_level();
    // A quarter turn clockwise takes the top-left mark to the top-right corner.
    EXPECT_EQ(getpixel(level_bitmap, 217, 202), MARK_COL);
    EXPECT_EQ(getpixel(level_bitmap, 202, 202), 60);
    EXPECT_EQ(getpixel(level_bitmap, 302, 202), MARK_COL);
    EXPECT_EQ(getpixel(level_bitmap, 317, 202), 60);
}

TEST_F(EditorRender, ItemShapeIsSolidOnTheScreen)
{
    // Colour 0 everywhere but the mark, so the count below shows the screen copy keeps colour 0
    // instead of treating it as see-through.
    clear_to_color(shape_bitmaps[300], 0);
    rectfill(shape_bitmaps[300], 0, 0, 4, 4, MARK_COL);
    put_item(2, ITEM_KEY, 300);
    draw_item_shape(2, 40, 60);
    EXPECT_EQ(getpixel(screen, 41, 61), MARK_COL);
    // A 20 x 20 shape has 400 pixels, and 25 of them are the mark.
    EXPECT_EQ(count_colour(screen, 0, 40, 60, 59, 79), 400 - 25);   // black where transparent
    // The pixels just left and right of x 40 to 59 are untouched, so the shape draws no wider than
    // 20 pixels.
    EXPECT_EQ(getpixel(screen, 39, 60), SCREEN_COL);
    EXPECT_EQ(getpixel(screen, 60, 60), SCREEN_COL);
}

// ---------------------------------------------------------------------------
// Enemies
// ---------------------------------------------------------------------------

void place_enemy(int e, int shape, int mode, int angle, float x, float y)
{
    // The type is only there to make a row in use; the shape, draw mode, angle and float position
    // are set afterwards.
    put_enemy(e, ENEMY_ZODORAZUR, 0);
    Ei[e][EI_SHAPE] = shape;
    Ei[e][EI_DRAW_MODE] = mode;
    Ei[e][EI_ANGLE] = angle;
    Ef[e][EF_X] = x;
    Ef[e][EF_Y] = y;
}

TEST_F(EditorRender, EnemyDrawModesFlipTheShape)
{
    // Where the top-left mark ends up: 0 mirrored left-right, 1 as it is,
    // 2 upside down, 3 both; 4 draws nothing.
    struct { int mode, mark_x, mark_y, body; } cases[] = {
        { 0, 17, 2, 60 }, { 1, 2, 2, 60 }, { 2, 2, 17, 60 }, { 3, 17, 17, 60 }, { 4, -1, -1, 50 },
    };
    int e = 0;
    for (auto &c : cases) {
        // A y of 400.7 is drawn from row 400, as the checks below expect, so the fraction is
        // dropped.
        place_enemy(e, 400, c.mode, 0, 40.0f + 40 * e, 400.7f);
        e++;
    }
    redraw_level();
    e = 0;
    for (auto &c : cases) {
        SCOPED_TRACE(c.mode);
        int x = 40 + 40 * e, y = 400;
        e++;
        EXPECT_EQ(getpixel(level_bitmap, x + 10, y + 10), c.body);
        if (c.mark_x < 0) {
            // Mode 4 leaves the whole cell showing block 0.
            EXPECT_EQ(count_colour(level_bitmap, 50, x, y, x + 19, y + 19), 400);
        } else {
            EXPECT_EQ(getpixel(level_bitmap, x + c.mark_x, y + c.mark_y), MARK_COL);
        }
    }
}

TEST_F(EditorRender, FreeEnemyRowsAreNotDrawn)
{
    place_enemy(5, 400, 1, 0, 100.0f, 100.0f);
    // Even with a shape set, a row typed ENEMY_FREE is skipped.
    Ei[5][EI_TYPE] = ENEMY_FREE;
    redraw_level();
    EXPECT_EQ(getpixel(level_bitmap, 110, 110), 50);
}

TEST_F(EditorRender, EnemyAngleTurnsItsShape)
{
    place_enemy(0, 400, 1, 64, 100.0f, 100.0f);
    place_enemy(1, 400, 1, 256, 200.0f, 100.0f);     // a whole turn
    redraw_level();
    // Angle 64 is a quarter turn, taking the mark to the top-right corner, while 256 turns all the
    // way round to the top-left corner.
    EXPECT_EQ(getpixel(level_bitmap, 117, 102), MARK_COL);
    EXPECT_EQ(getpixel(level_bitmap, 202, 102), MARK_COL);
}

TEST_F(EditorRender, EnemyShapeOnScreenStaysInItsBox)
{
    place_enemy(7, 400, 1, 32, 0.0f, 0.0f);     // an eighth turn sticks out of the box
    draw_enemy_shape(7, 100, 100);
    EXPECT_EQ(getpixel(screen, 110, 110), 60);
    // The 10-pixel bands around the box at 100 to 119 stay in the screen colour, so the corners of
    // the turned shape are clipped away.
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 90, 90, 129, 99), 400);
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 90, 120, 129, 129), 400);
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 90, 100, 99, 119), 200);
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 120, 100, 129, 119), 200);
    // The clip rectangle is back to the whole 640 x 480 screen afterwards.
    EXPECT_EQ(screen->cl, 0);
    EXPECT_EQ(screen->ct, 0);
    EXPECT_EQ(screen->cr, 640);
    EXPECT_EQ(screen->cb, 480);
}

TEST_F(EditorRender, EnemyShapeDrawModeFourLeavesTheScreen)
{
    place_enemy(2, 400, 4, 0, 0.0f, 0.0f);
    draw_enemy_shape(2, 100, 100);
    EXPECT_EQ(count_colour(screen, SCREEN_COL, 100, 100, 119, 119), 400);
}

// ---------------------------------------------------------------------------
// Lifts
// ---------------------------------------------------------------------------

TEST_F(EditorRender, OneBlockHighLiftIsTenNestedFrames)
{
    // The fifth argument, 2, is the base colour c for the frame colours below, and the lift covers
    // 60 x 20 pixels from (400, 400).
    ASSERT_EQ(construct_lift(0, "L", 3, 1, 2, 1), 1);
    lifts[0]->x1 = 400;
    lifts[0]->y1 = 400;
    num_lifts = 1;
    redraw_level();
    for (int k = 0; k < 10; k++) {
        SCOPED_TRACE(k);
        // Frame k, inset k pixels, has colour c + (9 - k) * 16: the outermost frame is 2 + 144 =
        // 146 and the innermost is 2.
        int col = 2 + (9 - k) * 16;
        EXPECT_EQ(getpixel(level_bitmap, 400 + k, 409), col);
        EXPECT_EQ(getpixel(level_bitmap, 459 - k, 409), col);
        EXPECT_EQ(getpixel(level_bitmap, 415, 400 + k), col);
    }
    EXPECT_GT(count_colour(level_bitmap, 2 + 160, 400, 400, 459, 419), 0);
    // Colour c + 160 appears inside the lift but nowhere in the 20-pixel strip above it.
    EXPECT_EQ(count_colour(level_bitmap, 2 + 160, 380, 380, 479, 399), 0);
    // x 460 is just right of the 60-pixel-wide lift, so the block shows there.
    EXPECT_EQ(getpixel(level_bitmap, 460, 409), 50);
}

TEST_F(EditorRender, LiftsBeyondTheCountAreNotDrawn)
{
    ASSERT_EQ(construct_lift(0, "L", 2, 2, 3, 1), 1);
    lifts[0]->x1 = 400;
    lifts[0]->y1 = 400;
    // The lift in slot 0 is built, but a count of 0 keeps it from being drawn.
    num_lifts = 0;
    redraw_level();
    EXPECT_EQ(getpixel(level_bitmap, 400, 400), 50);
}

TEST_F(EditorRender, LiftRouteJoinsItsMoveSteps)
{
    // This lift's area is 40 pixels square, so each Move point is marked 20 pixels in from the
    // step position.
    ASSERT_EQ(construct_lift(0, "", 2, 2, 4, 3), 1);
    lifts[0]->x1 = 100;
    lifts[0]->y1 = 100;
    ASSERT_EQ(construct_lift_step(0, 0, 1000, 1000, 10, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 1, 0, 0, 50, STEP_WAIT), 1);
    ASSERT_EQ(construct_lift_step(0, 2, 1200, 1000, 10, STEP_MOVE), 1);
    num_lifts = 1;
    redraw_level();
    // Centres at (1020, 1020) and (1220, 1020): rings of c + 176 outside, the path in c + 128.
    EXPECT_EQ(getpixel(level_bitmap, 1220, 1017), 4 + 176);
    EXPECT_EQ(getpixel(level_bitmap, 1020, 1017), 4 + 176);
    // The path is a line in c + 128 along y 1020, thin enough that y 1023 still shows the block.
    EXPECT_EQ(getpixel(level_bitmap, 1120, 1020), 4 + 128);
    EXPECT_EQ(getpixel(level_bitmap, 1120, 1023), 50);
    EXPECT_EQ(getpixel(level_bitmap, 0, 0), 50);    // the Wait step's position is no point
}

TEST_F(EditorRender, LiftWithoutMoveStepsHasNoRoute)
{
    ASSERT_EQ(construct_lift(0, NULL, 1, 1, 5, 2), 1);
    lifts[0]->x1 = 100;
    lifts[0]->y1 = 100;
    ASSERT_EQ(construct_lift_step(0, 0, 1000, 1000, 50, STEP_WAIT), 1);
    ASSERT_EQ(construct_lift_step(0, 1, 1200, 1000, 50, STEP_LOOP), 1);
    num_lifts = 1;
    redraw_level();
    // With only Wait and Loop steps, no pixel in the route area has the path colour c + 128 or c +
    // 32.
    EXPECT_EQ(count_colour(level_bitmap, 5 + 128, 980, 980, 1260, 1060), 0);
    EXPECT_EQ(count_colour(level_bitmap, 5 + 32, 980, 980, 1260, 1060), 0);
    // The frames are still drawn: the outer one in c + 144 and the inner one, inset 9, in c.
    EXPECT_EQ(getpixel(level_bitmap, 100, 100), 5 + 144);
    EXPECT_EQ(getpixel(level_bitmap, 109, 109), 5);
}

// ---------------------------------------------------------------------------
// Zoom maps
// ---------------------------------------------------------------------------

TEST_F(EditorRender, ZoomMapShowsEachBlockInItsSquare)
{
    // Scales 4, 6 and 7 map to zoom maps 0, 1 and 2. Block (x, y) becomes the s x s square at (x *
    // s, y * s), so at scale 6 block (10, 20) is read at (63, 123).
    struct { int scale, index; } cases[] = { { 4, 0 }, { 6, 1 }, { 7, 2 } };
    blocks[10][20] = 130;
    blocks[99][99] = 169;
    blocks[0][0] = 1024;
    for (auto &c : cases) {
        SCOPED_TRACE(c.scale);
        zoom_scale = c.scale;
        EXPECT_EQ(zoom_map_index(c.scale), c.index);
        EXPECT_EQ(current_zoom_map(), zoom_maps[c.index]);
        redraw_level();
        BITMAP *map = zoom_maps[c.index];
        EXPECT_EQ(map->w, 100 * c.scale);
        int s = c.scale;
        EXPECT_EQ(getpixel(map, 10 * s + s / 2, 20 * s + s / 2), 55);
        EXPECT_EQ(getpixel(map, 99 * s + s / 2, 99 * s + s / 2), 57);
        // Block value 1024 is past the shapes, so it shows colour 0 here too; untouched blocks
        // show shape 0's colour 50.
        EXPECT_EQ(getpixel(map, s / 2, s / 2), 0);
        EXPECT_EQ(getpixel(map, 50 * s, 50 * s), 50);
    }
}

TEST_F(EditorRender, ZoomScaleFollowsTheScreenHeight)
{
    // Screen heights 480, 600 and 768 give scales 4, 6 and 7.
    struct { int w, h, scale; } cases[] = { { 640, 480, 4 }, { 800, 600, 6 }, { 1024, 768, 7 } };
    for (auto &c : cases) {
        use_screen(c.w, c.h);
        set_zoom_scale_for_screen();
        EXPECT_EQ(zoom_scale, c.scale);
        EXPECT_NE(current_zoom_map(), (BITMAP *)NULL);
    }
}

TEST_F(EditorRender, OnlyTheCurrentZoomMapIsRefreshed)
{
    zoom_scale = 6;
    redraw_level();
    // Only map 1, for scale 6, is drawn; maps 0 and 2 still hold colour 0.
    EXPECT_EQ(getpixel(zoom_maps[1], 5, 5), 50);
    EXPECT_EQ(getpixel(zoom_maps[0], 5, 5), 0);
    EXPECT_EQ(getpixel(zoom_maps[2], 5, 5), 0);
}

TEST_F(EditorRender, OtherScalesHaveNoZoomMap)
{
    // Any other scale has no map: the index is -1, the map is NULL, and drawing the map leaves the
    // screen alone.
    for (int s : { 0, 3, 5, 8, -4 }) {
        zoom_scale = s;
        EXPECT_EQ(zoom_map_index(s), -1);
        EXPECT_EQ(current_zoom_map(), (BITMAP *)NULL);
        redraw_level();
        draw_zoom_map();
        EXPECT_EQ(getpixel(screen, 0, 0), SCREEN_COL);
    }
    // level_bitmap is still redrawn even without a zoom map.
    EXPECT_EQ(getpixel(level_bitmap, 5, 5), 50);
}

TEST_F(EditorRender, ZoomMapGoesToTheScreenCorner)
{
    use_screen(800, 600);
    zoom_scale = 6;
    redraw_level();
    draw_zoom_map();
    // At scale 6 the 600 x 600 map is copied to the top-left of the 800 x 600 screen, so x 600
    // stays untouched.
    EXPECT_EQ(getpixel(screen, 0, 0), 50);
    EXPECT_EQ(getpixel(screen, 599, 599), 50);
    EXPECT_EQ(getpixel(screen, 600, 0), SCREEN_COL);
    EXPECT_EQ(getpixel(screen, 0, 599), 50);
}

// ---------------------------------------------------------------------------
// Centring the view
// ---------------------------------------------------------------------------

TEST_F(EditorRender, CenterViewOnStaysInsideTheLevel)
{
    // The screen is measured in 20-pixel blocks: 32 x 24 at 640 x 480, 40 x 30 at 800 x 600, and
    // 51 x 38 at 1024 x 768. The view starts half a screen before the target and is clamped to 0
    // and 100 minus the screen size. So (50, 50) gives (34, 38), (99, 99) at 640 x 480 gives (68,
    // 76), and (10, 5) clamps to (0, 0).
    struct { int w, h, x, y, vx, vy; } cases[] = {
        { 640, 480, 0, 0, 0, 0 },
        { 640, 480, 99, 99, 68, 76 },
        { 640, 480, 50, 50, 34, 38 },
        { 640, 480, 10, 5, 0, 0 },
        { 800, 600, 99, 99, 60, 70 },
        { 1024, 768, 99, 99, 49, 62 },
        { 1024, 768, 40, 40, 15, 21 },
    };
    for (auto &c : cases) {
        use_screen(c.w, c.h);
        center_view_on(c.x, c.y);
        EXPECT_EQ(view_x, c.vx) << c.w << " " << c.x << "," << c.y;
        EXPECT_EQ(view_y, c.vy) << c.w << " " << c.x << "," << c.y;
    }
}

TEST_F(EditorRender, CenterViewOnStartUsesTheFirstStart)
{
    put_item(3, ITEM_BONUS, 0);
    items[3][IT_X] = 1900;
    items[3][IT_Y] = 1900;
    // Only the first Start, item 5, counts: the Bonus and the later Start far away are passed
    // over.
    put_item(5, ITEM_START, 0);
    items[5][IT_X] = 619;
    items[5][IT_Y] = 400;
    put_item(9, ITEM_START, 0);
    items[9][IT_X] = 1900;
    items[9][IT_Y] = 1900;
    center_view_on_start();
    // 619 / 20 gives column 30 and 400 / 20 gives row 20. The expected x adds 4 to the column
    // before taking off half the 32-block width, and y takes off half the 24-block height.
    EXPECT_EQ(view_x, 30 + 4 - 16);
    EXPECT_EQ(view_y, 20 - 12);
}

TEST_F(EditorRender, CenterViewOnStartWithoutStartGoesToTheCorner)
{
    view_x = 30;
    view_y = 30;
    // With no Start item, the view goes to (0, 0) whatever it held before.
    center_view_on_start();
    EXPECT_EQ(view_x, 0);
    EXPECT_EQ(view_y, 0);
}

} // namespace
