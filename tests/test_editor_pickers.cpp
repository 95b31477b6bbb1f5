// test_editor_pickers.cpp: the block range and location pickers, the magnifier and the value spinners, driven by a scripted mouse and keyboard.
#include "tests/editor_test_util.h"

#include <string>

namespace {

enum { LEVEL_COL = 50 };

class Pickers : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        init_names_and_menus();
        clear_to_color(level_bitmap, LEVEL_COL);
        BITMAP *map = current_zoom_map();
        clear_to_color(map, LEVEL_COL);
    }
    // The pixel of block b's cell on the zoom map at scale 4.
    static int px(int b) { return b * 4 + 1; }
};

} // namespace

// ---------------------------------------------------------------------------
// pick_block_range
// ---------------------------------------------------------------------------

// The far corner is the block under the pointer plus one, whichever way the
// drag went; corners are kept on the grid and put in order.
TEST_F(Pickers, BlockRangeCorners)
{
    struct {
        const char *what;
        int bx1, by1, bx2, by2;         // the press and the release, in blocks (may be off the map)
        int x1, y1, x2, y2;
    } cases[] = {
        { "a click", 20, 30, 20, 30, 20, 30, 21, 31 },
        { "right and down", 10, 10, 14, 12, 10, 10, 15, 13 },
        { "left", 60, 10, 50, 10, 51, 10, 60, 11 },
        { "up and left", 60, 40, 55, 30, 56, 31, 60, 40 },
        { "to the last column", 90, 5, 99, 5, 90, 5, 99, 6 },
        { "past the map", 90, 90, 130, 140, 90, 90, 99, 99 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        mouse_x = px(c.bx1);
        mouse_y = px(c.by1);
        mouse_b = 0;
        script_pointer({ { px(c.bx1), px(c.by1), 0 }, { px(c.bx1), px(c.by1), 1 },
                         { px(c.bx2), px(c.by2), 1 }, { px(c.bx2), px(c.by2), 0 } });
        ASSERT_EQ(pick_block_range("test area"), 1);
        EXPECT_EQ(block_rect.x1, c.x1);
        EXPECT_EQ(block_rect.y1, c.y1);
        EXPECT_EQ(block_rect.x2, c.x2);
        EXPECT_EQ(block_rect.y2, c.y2);
    }
}

// ESC or the right button cancel; a cancel in the pass that completes a
// rectangle wins; the picker returns only when the buttons and ESC are up.
TEST_F(Pickers, BlockRangeCancels)
{
    block_rect = { 1, 2, 3, 4 };
    script_pointer({ { 50, 50, 0 }, { 60, 60, 0 }, { 60, 60, 0, KEY_ESC }, { 60, 60, 0 } });
    EXPECT_EQ(pick_block_range("x"), 0);
    EXPECT_EQ(key[KEY_ESC], 0);
    script_pointer({ { 50, 50, 0 }, { 60, 60, 2 }, { 60, 60, 2 }, { 60, 60, 0 } });
    EXPECT_EQ(pick_block_range("x"), 0);
    EXPECT_EQ(mouse_b, 0);
    EXPECT_EQ(block_rect.x1, 1);
    // Both buttons in the same pass: the rectangle is made, the cancel wins.
    script_pointer({ { 50, 50, 0 }, { 60, 60, 3 }, { 60, 60, 2 }, { 60, 60, 0 } });
    EXPECT_EQ(pick_block_range("x"), 0);
}

// ---------------------------------------------------------------------------
// pick_location
// ---------------------------------------------------------------------------

// 1 for the left button, 2 for the right, 0 for ESC; the pointer's block is
// kept in every case, and a click right of the map gives column 99.
TEST_F(Pickers, LocationAnswers)
{
    put_item(0, ITEM_DOOR, 30);
    sort_item_records(NULL);
    struct {
        const char *what;
        PointerStep press;
        int result, x, y;
    } cases[] = {
        { "left", { px(33), px(44), 1 }, 1, 33, 44 },
        { "right", { px(12), px(13), 2 }, 2, 12, 13 },
        { "ESC", { px(70), px(71), 0, KEY_ESC }, 0, 70, 71 },
        { "the panel", { 600, 100, 1 }, 1, 99, 25 },
        { "below the map", { 100, 460, 1 }, 1, 25, 99 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PointerStep up = c.press;
        up.b = 0;
        up.key = 0;
        script_pointer({ { 0, 0, 0 }, { 0, 0, 0 }, c.press, up });
        EXPECT_EQ(pick_location("Set New Location", 2, ITEM_DOOR, 0), c.result);
        EXPECT_EQ(picked_x, c.x);
        EXPECT_EQ(picked_y, c.y);
        EXPECT_EQ(mouse_b, 0);
        EXPECT_EQ(key[KEY_ESC], 0);
    }
}

// Placing a lift: its picture sits with its corner on the pointer's block,
// and its route runs through the pointer for the step being placed.
TEST_F(Pickers, LocationOfALiftFollowsThePointer)
{
    ASSERT_EQ(construct_lift(0, "L", 4, 2, 6, 3), 1);
    ASSERT_EQ(construct_lift_step(0, 0, 200, 200, 20, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 1, 0, 0, 20, STEP_WAIT), 1);
    ASSERT_EQ(construct_lift_step(0, 2, 1200, 200, 20, STEP_MOVE), 1);
    num_lifts = 1;
    current_lift = 0;
    script_pointer({ { 0, 0, 0 }, { 0, 0, 0 }, { px(50), px(60), 0 }, { px(50), px(60), 0, KEY_ESC },
                     { px(50), px(60), 0 } });
    EXPECT_EQ(pick_location("Pick lift position", 4, 0, 2), 0);
    EXPECT_EQ(getpixel(screen, 200, 240), 9 * 16 + 6);          // the outer ring at block (50, 60)
    // The route from step 0's centre (220, 210) to the pointer's lift centre (208, 244) in colour 6.
    EXPECT_GT(count_colour(screen, 6, 45, 43, 207, 243), 10);
}

// ---------------------------------------------------------------------------
// The magnifier
// ---------------------------------------------------------------------------

// Near the level's top-left corner the magnifier is black where the level
// ends; right of the map it says so and shows nothing.
TEST_F(Pickers, MagnifierBlanksBeyondTheLevel)
{
    // 640 x 480: S = 220, five blocks each side, at (410, 178).
    int left = 410, top = 178;
    mouse_x = px(0);
    mouse_y = px(2);
    draw_magnifier();
    EXPECT_EQ(getpixel(screen, left + 1 + 50, top + 1 + 150), 0);     // columns of blocks -5..-1
    EXPECT_EQ(getpixel(screen, left + 1 + 150, top + 1 + 30), 0);     // rows of blocks -3..-1
    EXPECT_EQ(getpixel(screen, left + 1 + 150, top + 1 + 150), LEVEL_COL);
    EXPECT_EQ(getpixel(screen, left + 1 + 100, top + 1 + 150), 10);   // the centre block's frame
    EXPECT_EQ(getpixel(screen, left, top), 10);

    mouse_x = px(99);
    mouse_y = px(99);
    draw_magnifier();
    EXPECT_EQ(getpixel(screen, left + 1 + 150, top + 1 + 50), 0);     // past the right edge
    EXPECT_EQ(getpixel(screen, left + 1 + 50, top + 1 + 150), 0);     // past the bottom
    EXPECT_EQ(getpixel(screen, left + 1 + 50, top + 1 + 50), LEVEL_COL);

    mouse_x = 600;
    mouse_y = 100;
    draw_magnifier();
    EXPECT_EQ(count_colour(screen, 0, left, top, left + 220, top + 220), 221 * 221);
    EXPECT_GT(count_colour(screen, 14, 400, top - 9, 639, top - 2), 0);

    zoom_scale = 5;                                 // no magnifier for such a scale
    clear_bitmap(screen);
    draw_magnifier();
    EXPECT_EQ(count_colour(screen, 0, 0, 0, 639, 479), 640 * 480);
    set_editor_layout();
}

// ---------------------------------------------------------------------------
// Value spinners
// ---------------------------------------------------------------------------

// Entered with the button held: the pointer moves the value (up raises it)
// and the release accepts. Entered without: the arrows step it, ENTER or a
// click accepts. Only a value the user changed is brought into the range.
TEST_F(Pickers, IntSpinnerHeldAndNotHeld)
{
    struct {
        const char *what;
        int held, value, step, min, max;
        std::vector<PointerStep> script;
        int result, accepted;
    } cases[] = {
        { "held, up 3", 1, 50, 2, 0, 100, { { 160, 97, 1 }, { 160, 100, 0 } }, 1, 56 },
        { "held, down past min", 1, 5, 1, 0, 100, { { 160, 130, 1 }, { 160, 100, 0 } }, 1, 0 },
        { "keys and ENTER", 0, 10, 5, 0, 100,
          { { 160, 100, 0, KEY_UP }, { 160, 100, 0 }, { 160, 100, 0, KEY_UP }, { 160, 100, 0, KEY_DOWN },
            { 160, 100, 0, KEY_ENTER }, { 160, 100, 0 } }, 1, 15 },
        { "up to max", 0, 98, 1, 0, 100,
          { { 160, 100, 0, KEY_UP }, { 160, 100, 0 }, { 160, 100, 0, KEY_UP }, { 160, 100, 0 },
            { 160, 100, 0, KEY_UP }, { 160, 100, 1 }, { 160, 100, 0 } }, 1, 100 },
        // Passes run far quicker than a hand: an arrow held through them is one step.
        { "an arrow held through quick passes", 0, 10, 1, 0, 100,
          { { 160, 100, 0, KEY_UP }, { 160, 100, 0, KEY_UP }, { 160, 100, 0, KEY_UP },
            { 160, 100, 0, KEY_UP }, { 160, 100, 0, KEY_UP }, { 160, 100, 0, KEY_UP },
            { 160, 100, 0, KEY_ENTER }, { 160, 100, 0 } }, 1, 11 },
        { "a click keeps a value below min", 0, 5, 1, 10, 100,
          { { 160, 100, 1 }, { 160, 100, 0 } }, 1, 5 },
        { "ESC", 0, 40, 1, 0, 100, { { 160, 90, 0, KEY_ESC }, { 160, 100, 0 } }, 0, -1 },
        { "right button", 1, 40, 1, 0, 100, { { 160, 100, 3 }, { 160, 100, 0 } }, 0, -1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        mouse_x = 300;
        mouse_y = 200;
        mouse_b = c.held;
        drag_int_result = -1;
        script_pointer(c.script);
        EXPECT_EQ(drag_int_value(420, 300, c.value, c.step, c.min, c.max), c.result);
        EXPECT_EQ(drag_int_result, c.accepted);
        EXPECT_EQ(mouse_x, 300);                    // the pointer is put back
        EXPECT_EQ(mouse_y, 200);
    }
}

// Keys 0 to 9 set the value, then the limits hold it; moving right or down
// raises it by the steps; ENTER accepts, a click alone does not.
TEST_F(Pickers, FloatSpinner)
{
    struct {
        const char *what;
        int held;
        float current;
        std::vector<PointerStep> script;
        int result;
        float accepted;
    } cases[] = {
        { "9 over a maximum of 2", 0, 0.5f,
          { { 160, 100, 0, KEY_9 }, { 160, 100, 0, KEY_ENTER }, { 160, 100, 0 } }, 1, 2.0f },
        { "right 10, down 5", 0, 0.5f,
          { { 170, 105, 0 }, { 160, 100, 0, KEY_ENTER }, { 160, 100, 0 } }, 1, 1.55f },
        { "a click is not enough", 0, 0.5f,
          { { 160, 100, 1 }, { 160, 100, 0 }, { 160, 100, 0, KEY_ENTER }, { 160, 100, 0 } }, 1, 0.5f },
        { "held and let go", 1, 0.05f, { { 160, 100, 1 }, { 160, 100, 0 } }, 1, 0.05f },
        { "ESC", 0, 0.5f, { { 190, 100, 0, KEY_ESC }, { 160, 100, 0 } }, 0, -1.0f },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        drag_float_current = c.current;
        drag_float_step_x = 0.1f;
        drag_float_step_y = 0.01f;
        drag_float_min = 0.1f;
        drag_float_max = 2.0f;
        drag_float_result = -1.0f;
        mouse_x = 300;
        mouse_y = 200;
        mouse_b = c.held;
        script_pointer(c.script);
        EXPECT_EQ(drag_float_value(420, 300), c.result);
        EXPECT_FLOAT_EQ(drag_float_result, c.accepted);
        EXPECT_EQ(mouse_x, 300);
    }
}

// A lift from a hostile file (huge size and steps, a colour out of the
// palette, steps missing inside its count) is placed without harm.
TEST_F(Pickers, HostileLiftsArePlacedWithoutHarm)
{
    ASSERT_EQ(construct_lift(0, "H", 2147483647, -9, -300, 25), 1);
    ASSERT_EQ(construct_lift_step(0, 0, 2000000000, -2000000000, 20, STEP_MOVE), 1);
    ASSERT_EQ(construct_lift_step(0, 7, -2147483647, 5, 20, STEP_MOVE), 1);
    num_lifts = 1;
    current_lift = 0;
    for (int n : { 0, 7, 19, 25, -1 }) {
        script_pointer({ { 0, 0, 0 }, { px(50), px(60), 0 }, { px(50), px(60), 2 }, { 0, 0, 0 } });
        EXPECT_EQ(pick_location("Pick lift position", 4, 0, n), 2);
    }
    draw_lift_preview();
    EXPECT_EQ(getpixel(lift_preview, 0, 0), (9 * 16 - 300) & 255);
}
