// test_view.cpp: the play window, the map, the status line and the zoom transitions.
#include "tests/game_test_util.h"

#include <cstring>
#include <vector>

namespace {

enum { EMPTY_COL = 50, BLOCK_COL = 60, LIFT_COL = 9 };

class View : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        set_screen_layout();
        status_x = screen_width() / 2 - 95;
        old_text_mode = text_mode(-1);      // as during play
        map_on = 0;
        window_x = window_y = 0;
        player_x = player_y = 0.0f;
        game_state = state_playing;
    }
    void TearDown() override
    {
        text_mode(old_text_mode);
        map_on = 0;
        map_x = 0;
        map_y = 20;
        GameTest::TearDown();
    }
    int old_text_mode = 0;
};

int count_color(BITMAP *b, int col, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(b, x, y) == col;
    return n;
}

// Pixels of a rectangle that differ between two bitmaps.
int count_differences(BITMAP *a, BITMAP *b, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(a, x, y) != getpixel(b, x, y);
    return n;
}

// Pixels of the whole of `a` that differ from `b` read from (bx, by).
int count_differences_at(BITMAP *a, BITMAP *b, int bx, int by)
{
    int n = 0;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            n += getpixel(a, x, y) != getpixel(b, bx + x, by + y);
    return n;
}

// Pixels of `a` but its last column and row whose colour `b` does not hold
// at (bx, by) from their place, nor a pixel away from it.
int count_unlike_nearby(BITMAP *a, BITMAP *b, int bx, int by)
{
    int n = 0;
    for (int y = 0; y < a->h - 1; y++)
        for (int x = 0; x < a->w - 1; x++) {
            int c = getpixel(a, x, y), seen = 0;
            for (int dy = -1; dy <= 1 && !seen; dy++)
                for (int dx = -1; dx <= 1 && !seen; dx++)
                    seen = getpixel(b, bx + x + dx, by + y + dy) == c;
            n += !seen;
        }
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// The play window
// ---------------------------------------------------------------------------

TEST_F(View, WindowStaysInsideTheLevel)
{
    struct window_case {
        int w, h;
        float px, py;
        int wx, wy;
    } cases[] = {
        { 640, 480, 0.0f, 0.0f, 0, 0 },
        { 640, 480, 329.5f, 249.5f, 0, 0 },
        { 640, 480, 340.9f, 259.9f, 10, 9 },        // truncated
        { 640, 480, 1000.7f, 800.0f, 670, 550 },
        { 640, 480, 1980.0f, 1980.0f, 1359, 1519 }, // 1999 - W, 1999 - H
        { 320, 200, 170.0f, 110.0f, 0, 0 },
        { 320, 200, 1980.0f, 1980.0f, 1679, 1799 },
    };
    for (const window_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.px << "," << c.py);
        use_screen(c.w, c.h);
        player_x = c.px;
        player_y = c.py;
        compute_window_position();
        EXPECT_EQ(window_x, c.wx);
        EXPECT_EQ(window_y, c.wy);
    }
}

TEST_F(View, TheLevelsLastPixelsAreNeverInView)
{
    putpixel(level_bitmap, 0, 0, 7);
    putpixel(level_bitmap, 1998, 1998, 6);
    putpixel(level_bitmap, 1999, 1999, 5);
    set_window();
    EXPECT_EQ(getpixel(frame_buffer, 0, 0), 7);

    player_x = player_y = 1980.0f;
    set_window();
    EXPECT_EQ(getpixel(frame_buffer, 639, 479), 6);
    EXPECT_EQ(count_color(frame_buffer, 5, 0, 0, 639, 479), 0);
}

// Whatever screen size the game accepts, the window lies inside the level
// picture wherever the player stands; the zoom transitions stretch from
// the whole picture to that window, so they stay inside it as well.
TEST_F(View, TheWindowLiesInsideThePictureAtEveryUsableSize)
{
    const int sides[] = { SMALLEST_SCREEN_H, SMALLEST_SCREEN_W, 480, 1999, 2000, 2001, 2048, 3000, 4096 };
    const float places[] = { 0.0f, 990.0f, 1980.0f };
    int sizes_tried = 0;
    for (int w : sides)
        for (int h : sides) {
            if (!usable_screen_size(w, h))
                continue;
            sizes_tried++;
            use_screen(w, h);
            for (float px : places)
                for (float py : places) {
                    SCOPED_TRACE(testing::Message() << w << "x" << h << " " << px << "," << py);
                    player_x = px;
                    player_y = py;
                    compute_window_position();
                    EXPECT_GE(window_x, 0);
                    EXPECT_GE(window_y, 0);
                    EXPECT_LE(window_x + w, LEVEL_PIXELS);
                    EXPECT_LE(window_y + h, LEVEL_PIXELS);
                }
        }
    EXPECT_EQ(sizes_tried, 12);    // widths 320, 480, 1999 by heights 200, 320, 480, 1999
}

// ---------------------------------------------------------------------------
// The map
// ---------------------------------------------------------------------------

// 640 x 480: the map is 200 pixels square and keeps away from the player.
TEST_F(View, MapMovesAwayFromThePlayer)
{
    struct map_case {
        int wx, wy;
        float px, py;
        int map_x, map_y;
    } cases[] = {
        { 0, 0, 100.0f, 100.0f, 440, 280 },
        { 0, 0, 600.0f, 400.0f, 0, 0 },
        { 500, 300, 600.0f, 400.0f, 440, 280 },     // the place in the window counts
        { 0, 0, 300.0f, 220.0f, 123, 45 },          // within 20 of the centre: it stays
        { 0, 0, 340.0f, 260.0f, 123, 45 },
        { 0, 0, 320.0f, 240.0f, 123, 45 },
        { 0, 0, 299.9f, 219.9f, 440, 280 },
        { 0, 0, 340.1f, 260.1f, 0, 0 },
        { 0, 0, 100.0f, 400.0f, 440, 0 },
    };
    ASSERT_EQ(map_size, 2);
    map_on = 1;
    for (const map_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        map_x = 123;
        map_y = 45;
        window_x = c.wx;
        window_y = c.wy;
        player_x = c.px;
        player_y = c.py;
        draw_map();
        EXPECT_EQ(map_x, c.map_x);
        EXPECT_EQ(map_y, c.map_y);
    }
}

TEST_F(View, MapIsDrawnMaskedAndThenCleaned)
{
    clear_to_color(map_overlay, 7);
    putpixel(map_overlay, 50, 50, 0);           // colour 0 shows what is below
    clear_to_color(level_map, 12);
    clear_to_color(frame_buffer, 3);
    map_on = 1;
    player_x = player_y = 100.0f;               // top left: the map goes bottom right
    draw_map();
    ASSERT_EQ(map_x, 440);
    ASSERT_EQ(map_y, 280);
    EXPECT_EQ(count_color(frame_buffer, 7, 440, 280, 639, 479), 200 * 200 - 4);
    EXPECT_EQ(count_color(frame_buffer, 3, 540, 380, 541, 381), 4);
    EXPECT_EQ(getpixel(frame_buffer, 439, 300), 3);
    EXPECT_EQ(getpixel(frame_buffer, 500, 279), 3);
    // The overlay is the plain map again, for the dots of the next frame.
    EXPECT_EQ(count_color(map_overlay, 12, 0, 0, 99, 99), 100 * 100);
}

TEST_F(View, HidingTheMapSendsItToTheOppositeCorner)
{
    struct toggle_case {
        int w, h, x, y;
        int hidden_x, hidden_y;
    } cases[] = {
        { 640, 480, 0, 20, 440, 280 },
        { 640, 480, 440, 280, 0, 0 },
        { 640, 480, 39, 39, 440, 280 },
        { 640, 480, 40, 40, 0, 0 },
        { 320, 200, 220, 100, 0, 20 },      // below the status line on a 320 screen
        { 320, 200, 0, 20, 220, 100 },
    };
    for (const toggle_case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.x << "," << c.y);
        use_screen(c.w, c.h);
        set_screen_layout();
        map_x = c.x;
        map_y = c.y;
        map_on = 1;
        toggle_map();
        EXPECT_EQ(map_on, 0);
        EXPECT_EQ(map_x, c.hidden_x);
        EXPECT_EQ(map_y, c.hidden_y);
        toggle_map();                       // shown again where it was sent
        EXPECT_EQ(map_on, 1);
        EXPECT_EQ(map_x, c.hidden_x);
        EXPECT_EQ(map_y, c.hidden_y);
    }
}

TEST_F(View, MapKeepsBelowTheStatusLineOnA320Screen)
{
    use_screen(320, 200);
    set_screen_layout();
    map_on = 1;
    player_x = 1000.0f;
    player_y = 1000.0f;
    compute_window_position();
    player_y = (float)window_y + 150.0f;    // low in the window: the map goes up
    draw_map();
    EXPECT_EQ(map_y, 20);
}

// ---------------------------------------------------------------------------
// The status line
// ---------------------------------------------------------------------------

// 640 x 480: status_x is 225, the bar runs from x 294 to 344, rows 10 to 17.
TEST_F(View, HealthBarFillsWithHealth)
{
    struct bar_case {
        float health;
        int filled_columns;
    } cases[] = {
        { 100.0f, 51 }, { 0.0f, 0 }, { 1.0f, 0 }, { 3.0f, 2 }, { 50.0f, 26 }, { 99.9f, 50 },
    };
    for (const bar_case &c : cases) {
        SCOPED_TRACE(c.health);
        health = c.health;
        clear_bitmap(frame_buffer);
        draw_status_line();
        EXPECT_EQ(count_color(frame_buffer, 11, 294, 10, 344, 17), c.filled_columns * 8);
        EXPECT_EQ(count_color(frame_buffer, 10, 294, 10, 344, 17), (51 - c.filled_columns) * 8);
        if (c.filled_columns > 0) {
            EXPECT_EQ(getpixel(frame_buffer, 294, 10), 11);
        }
    }
}

TEST_F(View, StatusLineShowsItsTexts)
{
    current_level = 7;
    lives = 3;
    health = 100.0f;
    level_time = 49;
    ammo = 200;
    clear_bitmap(frame_buffer);
    draw_status_line();

    BITMAP *want = create_bitmap_ex(8, 640, 480);
    ASSERT_NE(want, nullptr);
    clear_bitmap(want);
    draw_text(want, "Level:7", 227, 2, 240);
    draw_text(want, "Lives:3", 227, 11, 240);
    draw_text(want, "Health", 296, 2, 240);
    rectfill(want, 294, 10, 344, 17, 11);
    draw_text(want, "Time:0", 349, 2, 240);
    draw_text(want, "Shot:200", 349, 11, 240);
    EXPECT_EQ(count_differences(frame_buffer, want, 0, 0, 639, 479), 0);
    destroy_bitmap(want);
}

TEST_F(View, TimeShowsWholeSeconds)
{
    struct time_case {
        int frames;
        const char *text;
    } cases[] = {
        { 49, "Time:0" }, { 50, "Time:1" }, { 0, "Time:0" }, { 149, "Time:2" }, { 9999, "Time:199" },
    };
    BITMAP *want = create_bitmap_ex(8, 640, 480);
    ASSERT_NE(want, nullptr);
    for (const time_case &c : cases) {
        SCOPED_TRACE(c.frames);
        level_time = c.frames;
        clear_bitmap(frame_buffer);
        draw_status_line();
        clear_bitmap(want);
        draw_text(want, c.text, 349, 2, status_color);
        EXPECT_EQ(count_differences(frame_buffer, want, 349, 2, 639, 9), 0);
    }
    destroy_bitmap(want);
}

// ---------------------------------------------------------------------------
// Zoom transitions
// ---------------------------------------------------------------------------

class Zoom : public View {
protected:
    void SetUp() override
    {
        View::SetUp();
        clear_to_color(shape_bitmaps[0], EMPTY_COL);
        clear_to_color(shape_bitmaps[5], BLOCK_COL);
    }
};

// Ends on the play window with only blocks and lift paths left in the level picture.
TEST_F(Zoom, InEndsOnThePlayWindow)
{
    const float step_counts[] = { 24.0f, 1.0f, 0.0f };
    for (float steps : step_counts) {
        SCOPED_TRACE(steps);
        blocks[20][20] = 5;                     // level pixels 400..419
        ASSERT_EQ(construct_lift(0, "lift", 2, 1, LIFT_COL, 4), 1);
        ASSERT_EQ(construct_lift_step(0, 0, 600, 600, 10, STEP_MOVE), 1);
        ASSERT_EQ(construct_lift_step(0, 1, 0, 0, 50, STEP_WAIT), 1);
        ASSERT_EQ(construct_lift_step(0, 2, 800, 600, 10, STEP_MOVE), 1);
        ASSERT_EQ(construct_lift_step(0, 3, 0, 0, 0, STEP_LOOP), 1);
        reset_lift(0);
        level_header[HDR_LIFT_COUNT] = 1;
        zoom_steps = steps;
        player_x = player_y = 500.0f;           // the window is at (170, 250)
        clear_to_color(screen, 77);             // the menu
        zoom_in();

        EXPECT_EQ(getpixel(screen, 240, 160), BLOCK_COL);
        EXPECT_EQ(getpixel(screen, 100, 100), EMPTY_COL);
        EXPECT_EQ(count_color(screen, 77, 0, 0, 639, 479), 0);

        EXPECT_EQ(getpixel(level_bitmap, 410, 410), BLOCK_COL);
        EXPECT_EQ(getpixel(level_bitmap, 612, 612), EMPTY_COL);    // the lift itself is gone
        EXPECT_EQ(getpixel(level_bitmap, 700, 610), LIFT_COL + 128);   // its path is there
        BITMAP *after = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
        ASSERT_NE(after, nullptr);
        blit(level_bitmap, after, 0, 0, 0, 0, LEVEL_PIXELS, LEVEL_PIXELS);
        clear_to_color(level_bitmap, 99);
        redraw_level_bitmap();
        int differing_rows = 0;
        for (int y = 0; y < LEVEL_PIXELS; y++)
            differing_rows += memcmp(after->line[y], level_bitmap->line[y], LEVEL_PIXELS) != 0;
        EXPECT_EQ(differing_rows, 0);
        destroy_bitmap(after);
    }
}

// Ends with the whole level in the preview rectangle and colour 0 around it.
TEST_F(Zoom, OutEndsOnThePreview)
{
    ASSERT_EQ(preview_x, 170);
    ASSERT_EQ(preview_y, 126);
    ASSERT_EQ(preview_scale, 3);
    player_x = player_y = 1000.0f;
    clear_to_color(screen, 77);
    zoom_out();

    // Truncated float steps may leave the edges a pixel off.
    int x1 = preview_x, y1 = preview_y, x2 = x1 + 299, y2 = y1 + 299;
    int wrong = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            int c = getpixel(screen, x, y);
            if (x >= x1 + 2 && x <= x2 - 2 && y >= y1 + 2 && y <= y2 - 2)
                wrong += c != EMPTY_COL;
            else if (x < x1 - 2 || x > x2 + 2 || y < y1 - 2 || y > y2 + 2)
                wrong += c != 0;
        }
    EXPECT_EQ(wrong, 0);
}

// The largest screens the game accepts, each side at its limit: the window
// copied into the frame, the zoom in ending on that window and the zoom out
// on the preview, all cut from inside the picture.
TEST_F(Zoom, TheLargestScreensAreCutFromInsideThePicture)
{
    const struct {
        int w, h;
    } sizes[] = { { LARGEST_SCREEN_SIDE, LARGEST_SCREEN_SIDE },
                  { LARGEST_SCREEN_SIDE, SMALLEST_SCREEN_H },
                  { SMALLEST_SCREEN_W, LARGEST_SCREEN_SIDE } };
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = (x * 3 + y) % 4 == 0 ? 5 : 0;
    redraw_level_bitmap();
    game_state = state_load_level;      // no player in the pictures of the whole level
    for (const auto &z : sizes) {
        SCOPED_TRACE(testing::Message() << z.w << "x" << z.h);
        ASSERT_EQ(usable_screen_size(z.w, z.h), 1);
        use_screen(z.w, z.h);
        destroy_bitmap(frame_buffer);
        frame_buffer = create_bitmap_ex(8, z.w, z.h);
        ASSERT_NE(frame_buffer, nullptr);
        set_screen_layout();
        player_x = player_y = 1980.0f;
        clear_to_color(frame_buffer, 77);
        set_window();
        EXPECT_EQ(count_differences_at(frame_buffer, level_bitmap, window_x, window_y), 0);

        // The truncated float steps may end the stretch a pixel short, and
        // a pixel short of the screen's far edges.
        clear_to_color(screen, 77);
        zoom_in();
        EXPECT_EQ(count_unlike_nearby(screen, level_bitmap, window_x, window_y), 0);

        // Around the preview (give or take the truncated steps' pixel) only colour 0 is left.
        zoom_out();
        int x1 = preview_x - 2, y1 = preview_y - 2;
        int x2 = preview_x + LEVEL_CELLS * preview_scale + 1, y2 = preview_y + LEVEL_CELLS * preview_scale + 1;
        int outside = 0;
        for (int y = 0; y < z.h; y++)
            for (int x = 0; x < z.w; x++)
                outside += (x < x1 || x > x2 || y < y1 || y > y2) && getpixel(screen, x, y) != 0;
        EXPECT_EQ(outside, 0);
        EXPECT_GT(count_color(screen, BLOCK_COL, 0, 0, z.w - 1, z.h - 1), 0);
    }
}
