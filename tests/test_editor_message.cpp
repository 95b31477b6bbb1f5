// test_editor_message.cpp: the message box's geometry, the cursor, and the message editor driven by a scripted mouse and keyboard.
#include "tests/editor_test_util.h"

#include <climits>
#include <string>

namespace {

enum { BACKGROUND = 200, FRAME = 3, TEXT = 15, MSG = 7 };

class MessageEditor : public EditorScreenTest {
protected:
    void SetUp() override
    {
        EditorScreenTest::SetUp();
        clear_to_color(screen, BACKGROUND);
    }
    // Item n a Message with the text (NULL: none) in the test's colours.
    void message(int n, const char *text)
    {
        free_message_text(n);
        put_item(n, ITEM_MESSAGE, 0, 0, text);
        items[n][8] = TEXT;
        items[n][9] = FRAME;
    }
};

struct box {
    int x1, y1, x2, y2;
};

// The smallest rectangle holding every pixel of colour c; x1 > x2 when none.
box bounds_of(BITMAP *b, int c)
{
    box r = { b->w, b->h, -1, -1 };
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            if (getpixel(b, x, y) == c) {
                r.x1 = std::min(r.x1, x);
                r.y1 = std::min(r.y1, y);
                r.x2 = std::max(r.x2, x);
                r.y2 = std::max(r.y2, y);
            }
    return r;
}

void expect_box(BITMAP *b, int c, box want)
{
    box got = bounds_of(b, c);
    EXPECT_EQ(got.x1, want.x1);
    EXPECT_EQ(got.y1, want.y1);
    EXPECT_EQ(got.x2, want.x2);
    EXPECT_EQ(got.y2, want.y2);
}

// The outer ring of a box with its first row at y, centred on x.
box outer_ring(int x, int y, int half_width, int lines)
{
    return { x - half_width - 10, y - 10, x + half_width + 8, y + 8 * lines + 8 };
}

// Script steps: keys as the X keyboard driver delivers them, and clicks.
PointerStep typed(const char *s)
{
    PointerStep p = { 0, 0, 0 };
    p.typed = s;
    return p;
}

PointerStep pressed(int scancode, int ascii = 0)
{
    PointerStep p = { 0, 0, 0 };
    p.press = scancode << 8 | ascii;
    return p;
}

const PointerStep RIGHT = pressed(KEY_RIGHT), LEFT = pressed(KEY_LEFT), DEL = pressed(KEY_DEL, 127),
                  BACKSPACE = pressed(KEY_BACKSPACE, 8), ENTER = pressed(KEY_ENTER, 13);
const PointerStep IDLE = { 0, 0, 0 };

// The step with a key held in key[] as well.
PointerStep held(PointerStep p, int k)
{
    p.key = k;
    return p;
}

std::vector<PointerStep> rights(int n)
{
    return std::vector<PointerStep>(n, RIGHT);
}

std::vector<PointerStep> operator+(std::vector<PointerStep> a, const std::vector<PointerStep> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A click on a row of the editor's panel, held for a pass and let go.
std::vector<PointerStep> click_row(int y)
{
    return { { 120, y, 1 }, { 120, y, 0 } };
}
const std::vector<PointerStep> CONTINUE = click_row(196), ABORT = click_row(204);

// The text edited from `text` by the keys, then Continue.
std::string edited(int n, const char *text, const std::vector<PointerStep> &keys)
{
    free_message_text(n);
    put_item(n, ITEM_MESSAGE, 0, 0, text);
    script_pointer(keys + CONTINUE);
    EXPECT_EQ(edit_message(n, 0), 1);
    return message_text(n);
}

std::string repeated(char c, int n)
{
    return std::string(n, c);
}

} // namespace

// ---------------------------------------------------------------------------
// The box
// ---------------------------------------------------------------------------

// The half width inside the frame comes from the widest column in use, the
// end of the last line counting as a character: 10 characters alone give
// 44, as the first of two lines 40; an empty text still gets 8.
TEST_F(MessageEditor, BoxHalfWidthAndHeight)
{
    struct {
        const char *text;
        int half_width, lines;
    } cases[] = {
        { "abcdefghij", 44, 1 },
        { "abcdefghij\rabc", 40, 2 },
        { "abc\rabcdefghij", 44, 2 },
        { "", 8, 1 },
        { "a", 8, 1 },
        { "ab", 12, 1 },
        { "\r\r", 8, 3 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        clear_to_color(screen, BACKGROUND);
        message(MSG, c.text);
        draw_pop_up_message_at(MSG, 300, 100);
        box outer = outer_ring(300, 100, c.half_width, c.lines);
        expect_box(screen, FRAME, outer);
        // Eight rings shade inward; the innermost surrounds a black inside.
        EXPECT_EQ(getpixel(screen, outer.x1 + 7, outer.y1 + 7), FRAME + 7 * 16);
        EXPECT_EQ(getpixel(screen, outer.x1 + 8, outer.y1 + 8), 0);
        EXPECT_EQ(count_colour(screen, BACKGROUND, outer.x1, outer.y1, outer.x2, outer.y2), 0);
        EXPECT_EQ(getpixel(screen, outer.x1 - 1, outer.y1), BACKGROUND);
    }
}

// Rows are centred on x, one under the other, in the text colour.
TEST_F(MessageEditor, BoxRowsAreCentred)
{
    message(MSG, "ab\rMMMM");
    draw_pop_up_message_at(MSG, 300, 100);
    box rows = bounds_of(screen, TEXT);
    EXPECT_GE(rows.x1, 300 - 16);
    EXPECT_LE(rows.x2, 300 + 15);
    EXPECT_GT(count_colour(screen, TEXT, 292, 100, 307, 107), 0);     // "ab"
    EXPECT_EQ(count_colour(screen, TEXT, 284, 100, 291, 107), 0);
    EXPECT_GT(count_colour(screen, TEXT, 284, 108, 291, 115), 0);     // "MMMM"
    EXPECT_EQ(count_colour(screen, TEXT, 0, 116, 639, 479), 0);
}

// The preview is the same box centred on the screen with its first row at 80.
TEST_F(MessageEditor, PreviewOnEachScreenSize)
{
    for (int w : { 640, 800, 1024 }) {
        SCOPED_TRACE(w);
        use_screen(w, w * 3 / 4);
        clear_to_color(screen, BACKGROUND);
        message(MSG, "no text of the item");
        draw_message_preview(MSG, "abc\rde");
        expect_box(screen, FRAME, outer_ring(w / 2, 80, 12, 2));
    }
}

// Texts past 21 rows of 79 characters are cut as in the game; a missing
// text is an empty one; items that do not exist draw nothing.
TEST_F(MessageEditor, HostileTextsAndItemsDrawSafely)
{
    use_screen(1024, 768);
    clear_to_color(screen, BACKGROUND);
    std::string rows;
    for (int r = 0; r < 30; r++)
        rows += repeated('M', 200) + "\r";
    message(MSG, rows.c_str());
    draw_pop_up_message_at(MSG, 512, 40);
    expect_box(screen, FRAME, outer_ring(512, 40, 80 * 4, 21));
    EXPECT_EQ(count_colour(screen, TEXT, 0, 40 + 21 * 8, 1023, 767), 0);

    use_screen(640, 480);
    clear_to_color(screen, BACKGROUND);
    message(MSG, NULL);
    draw_pop_up_message_at(MSG, 320, 40);
    expect_box(screen, FRAME, outer_ring(320, 40, 8, 1));

    clear_to_color(screen, BACKGROUND);
    for (int n : { -1, (int)MAX_ITEMS, INT_MIN, INT_MAX })
        draw_pop_up_message_at(n, 320, 40);
    draw_message_preview(-1, "abc");
    draw_message_preview(MAX_ITEMS, NULL);
    EXPECT_EQ(count_colour(screen, BACKGROUND, 0, 0, 639, 479), 640 * 480);

    // Colours of any stored value draw as the 8-bit screen keeps them.
    message(MSG, "colours");
    items[MSG][8] = INT_MIN;
    items[MSG][9] = INT_MAX;
    draw_pop_up_message_at(MSG, 320, 40);
    expect_box(screen, 255, outer_ring(320, 40, 32, 1));
    clear_to_color(screen, BACKGROUND);
    draw_message_preview(MSG, NULL);
    expect_box(screen, 255, outer_ring(320, 80, 8, 1));
}

// ---------------------------------------------------------------------------
// The cursor
// ---------------------------------------------------------------------------

// "_" under character k as the preview shows the text, on a transparent
// background; on a line break or past the end, behind the line's last character.
TEST_F(MessageEditor, CursorPlace)
{
    struct {
        const char *text;
        int k;
        int x, y;       // where "_" is written; -1: nowhere
    } cases[] = {
        { "abc", 0, 308, 80 },
        { "abc", 3, 332, 80 },
        { "abc", 99, 332, 80 },
        { "abc", -4, 308, 80 },
        { "ab\rcd", 2, 328, 80 },
        { "ab\rcd", 3, 312, 88 },
        { "ab\rcd", 5, 328, 88 },
        { "", 0, 320, 80 },
        { "\r\r", 2, 320, 96 },
    };
    BITMAP *want = create_bitmap(640, 480);
    ASSERT_NE(want, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.k));
        clear_to_color(screen, BACKGROUND);
        clear_to_color(want, BACKGROUND);
        text_mode(0);
        draw_message_cursor(c.text, c.k, 77);
        EXPECT_EQ(text_background, 0);
        text_mode(-1);
        draw_text(want, "_", c.x, c.y, 77);
        text_mode(0);
        EXPECT_EQ(count_colour(screen, 77, 0, 0, 639, 479), count_colour(want, 77, 0, 0, 639, 479));
        expect_box(screen, 77, bounds_of(want, 77));
    }
    destroy_bitmap(want);

    // Rows the box cuts: the cursor stays at the cut, or is not drawn below the box.
    clear_to_color(screen, BACKGROUND);
    std::string wide = repeated('M', 100);
    draw_message_cursor(wide.c_str(), 90, 77);
    EXPECT_GT(count_colour(screen, 77, 636, 80, 639, 87), 0);
    clear_to_color(screen, BACKGROUND);
    std::string tall = repeated('\r', 25);
    draw_message_cursor(tall.c_str(), 25, 77);
    EXPECT_EQ(count_colour(screen, 77, 0, 0, 639, 479), 0);
    draw_message_cursor(NULL, 0, 77);
    EXPECT_GT(count_colour(screen, 77, 320, 80, 327, 87), 0);
}

// ---------------------------------------------------------------------------
// Editing keys
// ---------------------------------------------------------------------------

// The cursor starts at 0; a "#" typed last shows where it ended up.
TEST_F(MessageEditor, EditingKeys)
{
    struct {
        const char *what, *text;
        std::vector<PointerStep> keys;
        const char *result;
    } cases[] = {
        { "backspace at the end", "abc", rights(3) + std::vector<PointerStep>{ BACKSPACE }, "ab#" },
        { "backspace under b", "abc", { RIGHT, BACKSPACE }, "#bc" },
        { "backspace at the start", "abc", { BACKSPACE }, "#abc" },
        { "DEL under b", "abc", { RIGHT, DEL }, "a#c" },
        { "DEL at the end", "abc", rights(3) + std::vector<PointerStep>{ DEL }, "abc#" },
        { "RIGHT stops at the end", "ab", rights(4) + std::vector<PointerStep>{ LEFT }, "a#b" },
        { "LEFT stops at the start", "ab", { LEFT, LEFT, RIGHT }, "a#b" },
        { "ENTER splits a line", "abcd", { RIGHT, RIGHT, ENTER }, "ab\r#cd" },
        { "backspace joins lines", "ab\rcd", rights(3) + std::vector<PointerStep>{ BACKSPACE }, "ab#cd" },
        { "DEL joins lines", "ab\rcd", { RIGHT, RIGHT, DEL }, "ab#cd" },
        { "codes without a glyph and the line-break mark are refused", "x",
          { typed("~\t\x1b\x7f\x01\xe9 }") }, " }#x" },
        { "a burst of typing in one pass", "", { typed("Hello, world!") }, "Hello, world!#" },
        { "one tap of a held key moves once", "abc",
          rights(3) + std::vector<PointerStep>{ held(LEFT, KEY_LEFT), held(IDLE, KEY_LEFT), held(IDLE, KEY_LEFT) },
          "ab#c" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(edited(MSG, c.text, c.keys + std::vector<PointerStep>{ typed("#") }), c.result);
    }
}

// No key makes the text longer than 199 characters, a 21st line or a line
// of 80 characters; the refused key changes nothing and the next one works.
TEST_F(MessageEditor, TextLimits)
{
    std::string a79 = repeated('a', 79), b79 = repeated('b', 79), c35 = repeated('c', 35);
    std::string full = c35 + "\r" + a79 + "\r" + b79;     // 195 characters
    EXPECT_EQ(edited(MSG, full.c_str(), { typed("123456") }), "1234" + full);

    std::string x40 = repeated('x', 40);
    EXPECT_EQ(edited(MSG, "", { typed(x40.c_str()), typed(x40.c_str()), ENTER, typed("y") }),
              repeated('x', 79) + "\ry");

    std::string lines20;
    for (int l = 0; l < 19; l++)
        lines20 += "a\r";
    lines20 += "a";
    EXPECT_EQ(edited(MSG, lines20.c_str(), { ENTER, typed("#") }), "#" + lines20);

    // Joining two lines of 50 would make one of 100.
    std::string a50 = repeated('a', 50), b50 = repeated('b', 50);
    std::string two = a50 + "\r" + b50;
    EXPECT_EQ(edited(MSG, two.c_str(), rights(51) + std::vector<PointerStep>{ BACKSPACE, typed("#") }),
              a50 + "\r#" + b50);
    EXPECT_EQ(edited(MSG, two.c_str(), rights(50) + std::vector<PointerStep>{ DEL, typed("#") }),
              a50 + "#\r" + b50);
}

// Texts at the limits open and come back unchanged.
TEST_F(MessageEditor, TextsAtTheLimitsOpen)
{
    std::string lines20;
    for (int l = 0; l < 19; l++)
        lines20 += "a\r";
    lines20 += "a";
    const std::string texts[] = {
        repeated('a', 79) + "\r" + repeated('b', 79) + "\r" + repeated('c', 39),     // 199
        lines20,
        repeated('z', 79),
    };
    for (const std::string &t : texts)
        EXPECT_EQ(edited(MSG, t.c_str(), {}), t);
}

// A stored text beyond the limits is not opened: an alert says so, the
// text and the screen stay as they were.
TEST_F(MessageEditor, TextsBeyondTheLimitsAreNotOpened)
{
    std::string lines21;
    for (int l = 0; l < 20; l++)
        lines21 += "a\r";
    lines21 += "a";
    const std::string texts[] = {
        repeated('a', 66) + "\r" + repeated('b', 66) + "\r" + repeated('c', 66),     // 200
        lines21,
        repeated('z', 80),
        repeated('q', 5000),
        repeated('\r', 400),
    };
    for (const std::string &t : texts) {
        SCOPED_TRACE(t.size());
        message(MSG, t.c_str());
        const char *before = item_messages[MSG];
        int shown = message_count;
        script_pointer(CONTINUE);
        EXPECT_EQ(edit_message(MSG, 0), 0);
        EXPECT_EQ(item_messages[MSG], before);
        EXPECT_EQ(message_text(MSG), t);
        EXPECT_EQ(message_count, shown + 1);
        EXPECT_STREQ(last_message, "This message is too long to edit:");
        EXPECT_EQ(count_colour(screen, BACKGROUND, 0, 0, 639, 479), 640 * 480);
        EXPECT_EQ(items[MSG][8], TEXT);
    }
}

// ---------------------------------------------------------------------------
// Colours, Continue and Abort
// ---------------------------------------------------------------------------

// A new message starts empty in text colour 14 and frame colour 10; aborted,
// it has no text.
TEST_F(MessageEditor, NewMessage)
{
    put_item(MSG, ITEM_MESSAGE, 0, 0, "left from before");
    script_pointer(ABORT);
    EXPECT_EQ(edit_message(MSG, 1), 0);
    EXPECT_STREQ(message_text(MSG), "left from before");
    EXPECT_EQ(items[MSG][8], 14);
    EXPECT_EQ(items[MSG][9], 10);

    free_message_text(MSG);
    script_pointer(ABORT);
    EXPECT_EQ(edit_message(MSG, 1), 0);
    EXPECT_EQ(item_messages[MSG], nullptr);

    script_pointer(std::vector<PointerStep>{ typed("new") } + CONTINUE);
    EXPECT_EQ(edit_message(MSG, 1), 1);
    EXPECT_STREQ(message_text(MSG), "new");

    // A message without a text opens empty.
    EXPECT_EQ(edited(MSG, NULL, { typed("typed") }), "typed");
}

// The colour rows spin their colour in place (up raises it, within 1..15);
// a changed colour is stored at once and stays after an Abort, which keeps
// the text; the labels show each colour in itself.
TEST_F(MessageEditor, ColoursStayAfterAbort)
{
    struct {
        const char *what;
        int row_y;
        std::vector<PointerStep> spin;
        int text_colour, frame_colour;
    } cases[] = {
        { "frame colour up 3", 172, { { 160, 97, 1 }, { 160, 100, 0 } }, 9, FRAME + 3 },
        { "text colour up past 15", 164, { { 160, 60, 1 }, { 160, 100, 0 } }, 15, FRAME },
        { "frame colour down past 1", 175, { { 160, 140, 1 }, { 160, 100, 0 } }, 9, 1 },
        { "a cancelled spin", 172, { { 160, 90, 3 }, { 160, 100, 0 } }, 9, FRAME },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        message(MSG, "keep");
        items[MSG][8] = 9;      // the text colour down from 15 so it can rise
        script_pointer(std::vector<PointerStep>{ { 120, c.row_y, 1 } } + c.spin +
                       std::vector<PointerStep>{ typed("lost"), IDLE } + ABORT);
        EXPECT_EQ(edit_message(MSG, 0), 0);
        EXPECT_STREQ(message_text(MSG), "keep");
        EXPECT_EQ(items[MSG][8], c.text_colour);
        EXPECT_EQ(items[MSG][9], c.frame_colour);
        EXPECT_GT(count_colour(screen, c.text_colour, 80, 160, 207, 167), 0);
        EXPECT_GT(count_colour(screen, c.frame_colour, 80, 168, 207, 175), 0);
        EXPECT_GT(count_colour(screen, 13, 216, 160, 231, 175), 0);
    }
}

// Continue and Abort return only when the buttons and ESC are up.
TEST_F(MessageEditor, ReturnsOnQuietInput)
{
    for (const auto &row : { CONTINUE, ABORT }) {
        message(MSG, "quiet");
        script_pointer({ { row[0].x, row[0].y, 1 }, { 300, 300, 3 }, { 300, 300, 0, KEY_ESC }, { 300, 300, 0 } });
        edit_message(MSG, 0);
        EXPECT_EQ(mouse_b, 0);
        EXPECT_EQ(key[KEY_ESC], 0);
    }
}

// ENTER in the middle of a line: the preview shows two centred lines and
// the cursor blinks at the start of the second.
TEST_F(MessageEditor, ScreenAfterEnter)
{
    message(MSG, "abcd");
    script_pointer(std::vector<PointerStep>{ RIGHT, RIGHT, ENTER, IDLE } + ABORT);
    EXPECT_EQ(edit_message(MSG, 0), 0);
    BITMAP *preview = create_sub_bitmap(screen, 0, 0, 640, 150);
    expect_box(preview, FRAME, outer_ring(320, 80, 12, 2));
    destroy_bitmap(preview);
    EXPECT_EQ(count_colour(screen, TEXT, 0, 16, 639, 150), count_colour(screen, TEXT, 312, 80, 327, 95));
    EXPECT_GT(count_colour(screen, TEXT, 312, 80, 327, 87), 0);
    EXPECT_GT(count_colour(screen, TEXT, 312, 88, 327, 95), 0);
    // The underscore: colour 10 in the preview only under "c".
    EXPECT_GT(count_colour(screen, 10, 312, 88, 319, 95), 0);
    EXPECT_EQ(count_colour(screen, 10, 0, 16, 639, 150), count_colour(screen, 10, 312, 88, 319, 95));
    // Title, panel rows and nothing else left of the old screen.
    EXPECT_GT(count_colour(screen, 9, 0, 0, 639, 15), 0);
    EXPECT_GT(count_colour(screen, 11, 80, 192, 207, 199), 0);
    EXPECT_GT(count_colour(screen, 10, 80, 200, 207, 207), 0);
    EXPECT_EQ(count_colour(screen, BACKGROUND, 0, 0, 639, 479), 0);
}

// Items that do not exist, hostile colours and a missing screen.
TEST_F(MessageEditor, HostileCallsReturnSafely)
{
    for (int n : { -1, (int)MAX_ITEMS, INT_MIN, INT_MAX }) {
        script_pointer(CONTINUE);
        EXPECT_EQ(edit_message(n, 1), 0);
        EXPECT_EQ(edit_message(n, 0), 0);
    }
    EXPECT_EQ(count_colour(screen, BACKGROUND, 0, 0, 639, 479), 640 * 480);

    message(MSG, "odd colours");
    items[MSG][8] = INT_MIN;
    items[MSG][9] = INT_MAX;
    script_pointer(ABORT);
    EXPECT_EQ(edit_message(MSG, 0), 0);
    EXPECT_EQ(items[MSG][8], INT_MIN);
    EXPECT_EQ(items[MSG][9], INT_MAX);

    BITMAP *kept = screen;
    screen = NULL;
    EXPECT_EQ(edit_message(MSG, 1), 0);
    screen = kept;
    EXPECT_EQ(items[MSG][8], INT_MIN);
}

// ---------------------------------------------------------------------------
// Round trip through the level file
// ---------------------------------------------------------------------------

// Every character the editor accepts, typed over three lines, comes back
// from the level file the same.
TEST_F(MessageEditor, TypedTextSurvivesTheLevelFile)
{
    std::string lines[3];
    for (int c = 32; c <= 125; c++)
        lines[c < 64 ? 0 : c < 96 ? 1 : 2] += (char)c;
    std::string line0 = lines[0] + "\r", line1 = lines[1] + "\r";
    put_item(0, ITEM_MESSAGE, 0, 0, NULL);
    items[0][IT_X] = 100;
    items[0][IT_Y] = 60;
    script_pointer(std::vector<PointerStep>{ typed(line0.c_str()), typed(line1.c_str()), typed(lines[2].c_str()) } +
                   CONTINUE);
    ASSERT_EQ(edit_message(0, 1), 1);
    std::string want = line0 + line1 + lines[2];
    ASSERT_EQ(message_text(0), want);

    level_header[HDR_ITEM_COUNT] = sort_items();
    ASSERT_EQ(save_level(1), 1);
    clear_level();
    ASSERT_EQ(load_level(1, 0), 1);
    EXPECT_EQ(items[0][IT_TYPE], ITEM_MESSAGE);
    EXPECT_EQ(message_text(0), want);
    EXPECT_EQ(items[0][8], 14);
    EXPECT_EQ(items[0][9], 10);
}
