// test_title.cpp: banner geometry and pixels, stretched text, the message pop-up and the title.
#include "tests/game_test_util.h"

#include <string>

// title.cpp's geometry and drawing without the wait (not in game.h).

namespace {

class Title : public GameTest {};
class Banner : public GameTest {};
class TitlePopUp : public GameTest {
protected:
    enum { BACKGROUND = 200, FRAME = 3, TEXT = 15 };
    void SetUp() override
    {
        GameTest::SetUp();
        clear_to_color(frame_buffer, BACKGROUND);
        text_mode(-1);
    }
    void TearDown() override
    {
        text_mode(0);
        pop_up_item = 0;
        GameTest::TearDown();
    }
    // Message item i with the text (NULL: none), shown in the pop-up.
    void show(int i, const char *text)
    {
        items[i][IT_TYPE] = ITEM_MESSAGE;
        items[i][8] = TEXT;
        items[i][9] = FRAME;
        if (text) {
            ASSERT_EQ(set_message_text(i, text), 1);
        }
        pop_up_item = i + 1;
        draw_pop_up_message();
    }
};

struct box {
    int x1, y1, x2, y2;
    bool empty() const { return x1 > x2; }
};

// The smallest rectangle holding every pixel of colour col.
box bounds_of(BITMAP *b, int col)
{
    box r = { b->w, b->h, -1, -1 };
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) == col) {
                r.x1 = std::min(r.x1, x);
                r.y1 = std::min(r.y1, y);
                r.x2 = std::max(r.x2, x);
                r.y2 = std::max(r.y2, y);
            }
    return r;
}

int count_color(BITMAP *b, int col, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += getpixel(b, x, y) == col;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// Banners
// ---------------------------------------------------------------------------

TEST_F(Banner, RectanglesForTheScreenSize)
{
    struct {
        const char *top, *bottom;
        int w, h;
        int text[4], prompt[4];
    } cases[] = {
        { "Time Up!", "", 640, 480, { 160, 200, 320, 80 }, { 72, 290, 496, 16 } },
        { "Level", "Done!", 640, 480, { 160, 112, 320, 256 }, { 72, 378, 496, 16 } },
        { "Game", "Over!", 640, 480, { 160, 112, 320, 256 }, { 72, 378, 496, 16 } },
        { "Level", "Done!", 320, 200, { 80, 36, 160, 128 }, { 36, 174, 248, 8 } },
        { "You", "Died!", 1024, 768, { 272, 192, 480, 384 }, { 16, 586, 992, 32 } },
    };
    for (auto &c : cases) {
        int t[4], p[4];
        banner_rect(c.top, c.bottom, c.w, c.h, t);
        banner_prompt_rect(c.top, c.bottom, c.w, c.h, p);
        for (int k = 0; k < 4; k++) {
            EXPECT_EQ(t[k], c.text[k]) << c.top << "/" << c.bottom << " at " << c.w << " word " << k;
            EXPECT_EQ(p[k], c.prompt[k]) << c.top << "/" << c.bottom << " at " << c.w << " word " << k;
        }
    }
}

TEST_F(Banner, EmptyTextsGiveAnEmptyRectangle)
{
    int t[4];
    banner_rect("", "", 640, 480, t);
    EXPECT_EQ(t[2], 0);
    EXPECT_EQ(t[3], 0);
    draw_banner("", "", 10);        // only the prompt
    EXPECT_TRUE(bounds_of(screen, 10).empty());
    EXPECT_FALSE(bounds_of(screen, 5).empty());
}

TEST_F(Banner, TextLandsInItsRectangleOverEightShadedCopies)
{
    struct { const char *top, *bottom; } cases[] = { { "Time Up!", "" }, { "Level", "Done!" } };
    for (auto &c : cases) {
        clear_bitmap(screen);
        draw_banner(c.top, c.bottom, 10);
        int r[4], p[4];
        banner_rect(c.top, c.bottom, 640, 480, r);
        banner_prompt_rect(c.top, c.bottom, 640, 480, p);

        // The top layer in the given colour: inside the rectangle, reaching
        // into its first letter cell (5 or 8 pixels a glyph column).
        box front = bounds_of(screen, 10);
        ASSERT_FALSE(front.empty()) << c.top;
        EXPECT_GE(front.x1, r[0]);
        EXPECT_GE(front.y1, r[1]);
        EXPECT_LT(front.x2, r[0] + r[2]);
        EXPECT_LT(front.y2, r[1] + r[3]);
        EXPECT_LT(front.x1, r[0] + r[2] / 8);
        EXPECT_LT(front.y1, r[1] + r[3] / 4);

        // The deepest shade lies 8 pixels down and right.
        box back = bounds_of(screen, 10 + 14 * 16);
        ASSERT_FALSE(back.empty());
        EXPECT_EQ(back.x2, front.x2 + 8);
        EXPECT_EQ(back.y2, front.y2 + 8);

        box prompt = bounds_of(screen, 5);
        ASSERT_FALSE(prompt.empty());
        EXPECT_GE(prompt.x1, p[0]);
        EXPECT_GE(prompt.y1, p[1]);
        EXPECT_LT(prompt.x2, p[0] + p[2]);
        EXPECT_LT(prompt.y2, p[1] + p[3]);
        EXPECT_GT(prompt.x2, p[0] + p[2] - 24);     // the text runs the whole width

        // Nothing else is drawn.
        int outside = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                bool in_text = x >= r[0] && x < r[0] + r[2] + 8 && y >= r[1] && y < r[1] + r[3] + 8;
                bool in_prompt = x >= p[0] && x < p[0] + p[2] && y >= p[1] && y < p[1] + p[3];
                outside += !in_text && !in_prompt && getpixel(screen, x, y) != 0;
            }
        EXPECT_EQ(outside, 0) << c.top;
    }
}

// ---------------------------------------------------------------------------
// Stretched text
// ---------------------------------------------------------------------------

TEST_F(Title, ScaledTextStretchesAndCentres)
{
    struct { bool centred; float xs, ys; int x1, x2, y2; } cases[] = {
        { false, 2.0f, 3.0f, 100, 100 + 4 * 16 - 1, 50 + 24 - 1 },     // "ABCD" at (100, 50)
        { true, 2.0f, 3.0f, 100 - 32, 100 + 32 - 1, 50 + 24 - 1 },
        { true, 1.8f, 1.8f, 100 - 28, 100 + 28, 50 + 14 - 1 },         // 57 x 14 from (72, 50)
    };
    for (auto &c : cases) {
        clear_bitmap(screen);
        if (c.centred)
            draw_scaled_text_centre(screen, "ABCD", 100, 50, c.xs, c.ys, 12);
        else
            draw_scaled_text(screen, "ABCD", 100, 50, c.xs, c.ys, 12);
        box b = bounds_of(screen, 12);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.x1, c.x1);
        EXPECT_LE(b.x1, c.x1 + 3);
        EXPECT_LE(b.x2, c.x2);
        EXPECT_GE(b.y1, 50);
        EXPECT_LE(b.y2, c.y2);
        EXPECT_GT(b.x2, c.x2 - 2 * 8);
    }
    clear_bitmap(screen);
    draw_scaled_text_centre(screen, "", 100, 50, 2.0f, 2.0f, 12);
    draw_scaled_text_centre(screen, NULL, 100, 50, 2.0f, 2.0f, 12);
    EXPECT_TRUE(bounds_of(screen, 12).empty());
}

// ---------------------------------------------------------------------------
// The title
// ---------------------------------------------------------------------------

TEST_F(Title, FrameWordShapesAndVersion)
{
    clear_to_color(shape_bitmaps[32], 77);
    clear_bitmap(shape_bitmaps[401]);
    putpixel(shape_bitmaps[401], 0, 0, 78);     // left column: the mirrored copy has it on the right
    text_mode(0);
    draw_title_screen();

    for (int i = 0; i <= 15; i++) {
        EXPECT_EQ(getpixel(screen, i, 240), i * 16 + 8) << i;
        EXPECT_EQ(getpixel(screen, 639 - i, 100), i * 16 + 8) << i;
        EXPECT_EQ(getpixel(screen, 100, 479 - i), i * 16 + 8) << i;
    }
    EXPECT_EQ(getpixel(screen, 30, 70), 77);
    EXPECT_EQ(getpixel(screen, 49, 89), 77);
    EXPECT_EQ(getpixel(screen, 590, 70), 77);
    EXPECT_EQ(getpixel(screen, 28, 50), 78);
    EXPECT_EQ(getpixel(screen, 640 - 48 + 19, 50), 78);

    // The word's three colours within its 280 x 20 place, nowhere else inside the frame.
    for (int col : { 200, 136, 8 }) {
        EXPECT_GT(count_color(screen, col, 180, 20, 459, 39), 0) << col;
        EXPECT_EQ(count_color(screen, col, 16, 16, 623, 19), 0) << col;
        EXPECT_EQ(count_color(screen, col, 16, 40, 623, 463), 0) << col;
        EXPECT_EQ(count_color(screen, col, 16, 20, 179, 39), 0) << col;
        EXPECT_EQ(count_color(screen, col, 460, 20, 623, 39), 0) << col;
    }

    // "Version 4.01" in colour 15 near the bottom, over the frame lines.
    box v = bounds_of(screen, 15);
    ASSERT_FALSE(v.empty());
    EXPECT_GE(v.y1, 471);
    EXPECT_LE(v.x2 - v.x1 + 1, 12 * 8);
    EXPECT_GT(count_color(screen, 8 * 16 + 8, v.x1, 471, v.x2, 471), 0);
    EXPECT_EQ(text_background, 0);
}

// ---------------------------------------------------------------------------
// The message pop-up
// ---------------------------------------------------------------------------

TEST_F(TitlePopUp, HalfWidthFollowsTheWidestRow)
{
    struct { const char *text; int half, rows; } cases[] = {
        { "Hello", 24, 1 },             // (5 + 1) x 4
        { "A", 8, 1 },                  // at least 8
        { "", 8, 1 },
        { "ab\rabcdef", 28, 2 },        // the last row counts its length
        { "abcdef\rab", 24, 2 },        // an earlier row its length - 1
        { "one\rtwo\rthree\r", 20, 4 }, // a final carriage return: an empty last row
    };
    int cx = 320;
    for (auto &c : cases) {
        clear_to_color(frame_buffer, BACKGROUND);
        show(7, c.text);
        int x1 = cx - c.half - 10, x2 = cx + c.half + 8;
        int y2 = 40 + (c.rows - 1) * 8 + 16;
        EXPECT_EQ(getpixel(frame_buffer, x1, 30), FRAME) << c.text;
        EXPECT_EQ(getpixel(frame_buffer, x2, 30), FRAME) << c.text;
        EXPECT_EQ(getpixel(frame_buffer, x1 - 1, 30), BACKGROUND) << c.text;
        EXPECT_EQ(getpixel(frame_buffer, x2 + 1, 30), BACKGROUND) << c.text;
        EXPECT_EQ(getpixel(frame_buffer, x1, y2), FRAME) << c.text;
        EXPECT_EQ(getpixel(frame_buffer, x1, y2 + 1), BACKGROUND) << c.text;
        EXPECT_EQ(getpixel(frame_buffer, x1 + 7, 37), 7 * 16 + FRAME) << c.text;     // innermost outline
        EXPECT_EQ(getpixel(frame_buffer, x1 + 8, 38), 0) << c.text;                   // filled inside
        EXPECT_EQ(count_color(frame_buffer, BACKGROUND, x1, 30, x2, y2), 0) << c.text;
    }
}

TEST_F(TitlePopUp, MissingTextAndOutOfRangeItems)
{
    show(3, NULL);      // no text: a box of the smallest width
    EXPECT_EQ(getpixel(frame_buffer, 320 - 18, 30), FRAME);
    EXPECT_EQ(getpixel(frame_buffer, 320 - 19, 30), BACKGROUND);

    for (int item : { 0, -1, MAX_ITEMS + 1, 100000 }) {
        clear_to_color(frame_buffer, BACKGROUND);
        pop_up_item = item;
        draw_pop_up_message();
        EXPECT_EQ(count_color(frame_buffer, BACKGROUND, 0, 0, 639, 479), 640 * 480) << item;
    }
}

TEST_F(TitlePopUp, LongTextIsCutAt21RowsOf79Characters)
{
    std::string text;
    for (int row = 0; row < 30; row++) {
        if (row)
            text += '\r';
        text += std::string(200, 'M');
    }
    show(MAX_ITEMS - 1, text.c_str());

    // 21 rows: the frame's bottom edge at 40 + 20 x 8 + 16.
    EXPECT_EQ(getpixel(frame_buffer, 320, 216), FRAME);
    EXPECT_EQ(getpixel(frame_buffer, 320, 217), BACKGROUND);
    // The last row shown is row 20 (y 200..207); nothing is written below it.
    EXPECT_GT(count_color(frame_buffer, TEXT, 0, 200, 639, 207), 0);
    EXPECT_EQ(count_color(frame_buffer, TEXT, 0, 208, 639, 479), 0);
    // 79 characters centred on 320 span x 4..635.
    EXPECT_GT(count_color(frame_buffer, TEXT, 4, 40, 11, 207), 0);
    EXPECT_EQ(count_color(frame_buffer, TEXT, 0, 0, 3, 479), 0);
    EXPECT_EQ(count_color(frame_buffer, TEXT, 636, 0, 639, 479), 0);
}

// A configured screen size far out of reach is not asked for (the window
// system would end the program), nor one with a side the 2000-pixel level
// picture cannot fill (the window would be cut from beyond it); the
// start-up falls back to 640 x 480.
TEST(ScreenSizes, OnlyUsableSizesAreAskedFor)
{
    struct {
        int w, h, usable;
    } cases[] = { { 640, 480, 1 }, { 1024, 768, 1 }, { 320, 200, 1 }, { 1600, 1200, 1 },
                  { 1999, 1999, 1 }, { 1999, 200, 1 }, { 320, 1999, 1 },
                  { 640, 2001, 0 }, { 640, 2048, 0 }, { 640, 3000, 0 }, { 2100, 480, 0 },
                  { 2000, 480, 0 }, { 640, 2000, 0 }, { 4096, 4096, 0 },
                  { 40000, 40000, 0 }, { 0, 480, 0 }, { 640, -1, 0 }, { 319, 480, 0 },
                  { 320, 199, 0 }, { 640, 4097, 0 }, { -2147483647 - 1, 2147483647, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(usable_screen_size(c.w, c.h), c.usable) << c.w << " x " << c.h;

    // An unusable size becomes 640 x 480, as start-up sets it and the options line shows it.
    int old_sx = sx, old_sy = sy;
    sx = 640;
    sy = 2001;
    keep_screen_size_usable();
    EXPECT_EQ(sx, 640);
    EXPECT_EQ(sy, 480);
    sx = 1999;
    sy = 200;
    keep_screen_size_usable();
    EXPECT_EQ(sx, 1999);
    EXPECT_EQ(sy, 200);
    sx = old_sx;
    sy = old_sy;
}
