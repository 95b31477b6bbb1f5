// test_editor_statuswin.cpp: the info box for each kind of thing, the status window's picture, its boxes, marks, closing and dragging.
#include "tests/editor_test_util.h"

#include <climits>
#include <cstring>

namespace {

// Colour 33 is used by no box, so any pixel a draw changes can be detected; WIN_* places the
// status window and BOX_* places the info box under test.
enum { SCREEN_COL = 33, WIN_X = 300, WIN_Y = 35, BOX_X = 100, BOX_Y = 200 };

struct shape_paint { int shape, col; };
// Each listed shape bitmap is filled with one colour, so a single sampled pixel tells which shape
// a box drew; block 70, for example, shows colour 53.
const shape_paint painted[] = {
    { 5, 51 }, { 16, 40 }, { 70, 53 }, { 300, 80 }, { 301, 81 }, { 310, 82 }, { 400, 60 }
};

// Whether s stands at (x, y) in colour col on background bg, pixel for pixel.
::testing::AssertionResult text_at(BITMAP *b, const char *s, int x, int y, int col, int bg = 0)
{
    // A reference copy of s is rendered with the same font and background into a scratch bitmap
    // and compared pixel by pixel, so both the glyphs and the background around them must match; a
    // failure reports how many pixels differ.
    int w = text_length(font, s), h = text_height(font);
    BITMAP *t = create_bitmap_ex(8, w, h);
    clear_to_color(t, bg);
    textout_ex(t, font, s, 0, 0, col, bg);
    int wrong = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            wrong += getpixel(b, x + i, y + j) != getpixel(t, i, j);
    destroy_bitmap(t);
    if (wrong)
        return ::testing::AssertionFailure() << "\"" << s << "\" at (" << x << ", " << y << ") in "
                                             << col << ": " << wrong << " pixels differ";
    return ::testing::AssertionSuccess();
}

int box_pixels(BITMAP *b, int col, int x, int y)
{
    // The rectangle is the info box's full INFO_BOX_W x INFO_BOX_H area, so a result of INFO_BOX_W
    // * INFO_BOX_H means the whole box is that colour.
    return count_colour(b, col, x, y, x + INFO_BOX_W - 1, y + INFO_BOX_H - 1);
}

bool same_pixels(BITMAP *a, BITMAP *b)
{
    // Only a's size is walked; Allegro's getpixel returns -1 outside b, so a smaller b counts as
    // different.
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y))
                return false;
    return true;
}

// A pixel drawn over itself keeps its colour only when drawing is solid, not XOR.
bool drawing_is_solid()
{
    // In XOR mode, writing 5 over 5 leaves 0, so reading back 5 shows that solid drawing is in
    // force; the drag test uses this to check that the mode was restored.
    BITMAP *b = create_bitmap_ex(8, 1, 1);
    clear_to_color(b, 5);
    putpixel(b, 0, 0, 5);
    bool solid = getpixel(b, 0, 0) == 5;
    destroy_bitmap(b);
    return solid;
}

// The button hook: counts its calls, moves the pointer by a step each call,
// keeps a copy of the screen at the first call, releases the button after
// `release_after` calls.
int hook_calls, release_after, step_x, step_y;
BITMAP *first_call_screen;

// The status window calls this while the button is held, so release_after sets how many drag steps
// happen, and the pointer ends release_after * step away from where it started.
void button_hook()
{
    hook_calls++;
    // The copy is taken only if a test supplied first_call_screen, and only on the first call.
    if (hook_calls == 1 && first_call_screen)
        blit(screen, first_call_screen, 0, 0, 0, 0, screen->w, screen->h);
    mouse_x += step_x;
    mouse_y += step_y;
    if (hook_calls >= release_after)
        mouse_b = 0;
}

// A 640 x 480 memory screen, painted shapes, the names, the window at
// (300, 35) built for level 7, and the pointer away from it.
class StatusWindow : public EditorTest {
protected:
    // Shape and render bitmaps must exist before the listed shapes are painted; the animation
    // table is zeroed so that sequence entries set by a test start from nothing.
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
        ASSERT_EQ(create_render_bitmaps(), 1);
        memset(animation_table, 0, sizeof animation_table);
        for (const shape_paint &p : painted)
            clear_to_color(shape_bitmaps[p.shape], p.col);
        // Names and menus supply the texts the boxes print, such as "Bonus" and "ZodoRazur".
        init_names_and_menus();
        scr = create_bitmap_ex(8, 640, 480);
        ASSERT_NE(scr, nullptr);
        clear_to_color(scr, SCREEN_COL);
        // Messages go to the same memory screen as everything else.
        screen = message_target = scr;
        status_window_on = 1;
        status_window_x = WIN_X;
        status_window_y = WIN_Y;
        status_window_redraw = 1;
        // Zeroing the shown values makes the first poll see draw item 16 and view item 5 as new,
        // so it draws both boxes.
        shown_draw_item = shown_draw_item_type = shown_view_item = shown_view_item_type = 0;
        draw_item_type = 1;
        draw_item = 16;
        view_item_type = 1;
        view_item = 5;
        view_x = view_y = 0;
        // The pointer at (10, 10) lies outside the window, so the first poll lights no mark.
        mouse_x = mouse_y = 10;
        mouse_b = 0;
        hook_calls = step_x = step_y = 0;
        release_after = 1;
        first_call_screen = NULL;
        status_window_button_hook = button_hook;
        loaded_level = 7;
        // The picture is built last, once loaded_level is 7, because its title shows that level.
        draw_status_window();
    }
    void TearDown() override
    {
        // The window's picture is destroyed and the hook removed first, solid mode is restored in
        // case a drag left XOR on, and then the bitmaps are freed in the reverse of SetUp's order.
        destroy_status_window();
        status_window_button_hook = NULL;
        mouse_b = 0;
        solid_mode();
        screen = message_target = NULL;
        destroy_bitmap(scr);
        destroy_render_bitmaps();
        destroy_shape_bitmaps();
        EditorTest::TearDown();
    }
    BITMAP *scr = NULL;
};

class InfoBox : public StatusWindow {
protected:
    void expect_lines(const char *line1, const char *line2, int col = 9)
    {
        EXPECT_TRUE(text_at(scr, line1, BOX_X + 22, BOX_Y + 2, col));
        EXPECT_TRUE(text_at(scr, line2, BOX_X + 22, BOX_Y + 12, col));
    }
    // Sampling (10, 10) inside the box hits the picture; since every painted shape is one colour,
    // this names the shape, and 0 means none was drawn.
    int picture_colour() { return getpixel(scr, BOX_X + 10, BOX_Y + 10); }
    // A text line spans 8 rows from 2 + 10 * line; it counts as empty when all (INFO_BOX_W - 22) *
    // 8 pixels from the text column to the box's right edge are black.
    void expect_line_empty(int line)
    {
        int y = BOX_Y + 2 + 10 * line;
        EXPECT_EQ(count_colour(scr, 0, BOX_X + 22, y, BOX_X + INFO_BOX_W - 1, y + 7),
                  (INFO_BOX_W - 22) * 8) << "line " << line + 1;
    }
};

// ---------------------------------------------------------------------------
// Block classes
// ---------------------------------------------------------------------------

TEST(StatusWindowBlockClass, EachRangeHasItsText)
{
    // Traced from the cases: 31 and below, negatives included, is Empty; 32 to 63 is Semi-Solid
    // with a trailing blank; 64 to 95 is Bombable; 96 to 127 is Breakable; 128 and above is Solid,
    // except 169, which is Map Translucent.
    struct { int b; const char *text; } cases[] = {
        { 169, "Map Translucent" }, { 70, "Bombable" }, { 128, "Solid" }, { 1000, "Solid" },
        { 0, "Empty" }, { 31, "Empty" }, { -5, "Empty" }, { INT_MIN, "Empty" },
        { 32, "Semi-Solid " }, { 63, "Semi-Solid " }, { 64, "Bombable" }, { 95, "Bombable" },
        { 96, "Breakable" }, { 127, "Breakable" }, { 168, "Solid" }, { 170, "Solid" },
        { INT_MAX, "Solid" }
    };
    for (const auto &c : cases)
        EXPECT_STREQ(block_class_text(c.b), c.text) << "block " << c.b;
}

// ---------------------------------------------------------------------------
// The info box
// ---------------------------------------------------------------------------

TEST_F(InfoBox, BlockShowsItsShapeNumberAndClassInsideTheBox)
{
    // The arguments are position, text colour, kind and number; kind 1 is a block, and block 70
    // shows shape 70, painted 53.
    draw_info_box(BOX_X, BOX_Y, 9, 1, 70);
    EXPECT_EQ(picture_colour(), 53);
    expect_lines("Block #70", "Bombable");
    // black to the box's edges, nothing outside it, and the clip given back
    EXPECT_EQ(getpixel(scr, BOX_X + INFO_BOX_W - 1, BOX_Y + INFO_BOX_H - 1), 0);
    EXPECT_EQ(getpixel(scr, BOX_X + INFO_BOX_W, BOX_Y), SCREEN_COL);
    EXPECT_EQ(getpixel(scr, BOX_X, BOX_Y + INFO_BOX_H), SCREEN_COL);
    // Every pixel outside the box keeps the background colour, so the box draws nowhere else.
    EXPECT_EQ(count_colour(scr, SCREEN_COL, 0, 0, 639, 479), 640 * 480 - INFO_BOX_W * INFO_BOX_H);
    // A clip of 0, 0, 640, 480 covers the full bitmap again.
    EXPECT_EQ(scr->cl, 0);
    EXPECT_EQ(scr->ct, 0);
    EXPECT_EQ(scr->cr, 640);
    EXPECT_EQ(scr->cb, 480);
}

TEST_F(InfoBox, BlocksWithoutAShapeStillGetTheirTexts)
{
    // Block 1000 has no picture, so the sample reads 0, yet both text lines still appear, here in
    // colour 12.
    draw_info_box(BOX_X, BOX_Y, 12, 1, 1000);
    EXPECT_EQ(picture_colour(), 0);
    expect_lines("Block #1000", "Solid", 12);
    draw_info_box(BOX_X, BOX_Y, 9, 1, 169);
    expect_lines("Block #169", "Map Translucent");
}

TEST_F(InfoBox, ItemShowsItsPlaceAmongItsType)
{
    // There are five Bonus items of shape 310 and one Door; sort_item_records fills
    // item_type_first, and the record two past the group's start reads "3 of 5": its offset plus
    // one, out of the group's count.
    for (int i = 0; i < 5; i++)
        put_item(i, ITEM_BONUS, 310);
    put_item(5, ITEM_DOOR, 5);
    sort_item_records(NULL);
    int third = item_type_first[ITEM_BONUS] + 2;
    ASSERT_EQ(items[third][IT_TYPE], ITEM_BONUS);
    draw_info_box(BOX_X, BOX_Y, 9, 2, third);
    EXPECT_EQ(picture_colour(), 82);
    expect_lines("Bonus", "3 of 5");
}

TEST_F(InfoBox, EnemyShowsItsShapeNameAndPlace)
{
    // Both rows are ZodoRazur with shape 400, painted 60; the row after the group's first reads "2
    // of 2".
    for (int e = 0; e < 2; e++) {
        put_enemy(e, ENEMY_ZODORAZUR, e + 1);
        Ei[e][EI_SHAPE] = 400;
        Ei[e][EI_DRAW_MODE] = 1;
        Ei[e][EI_ANGLE] = 0;
    }
    sort_enemy_rows(NULL);
    int second = enemy_type_first[ENEMY_ZODORAZUR] + 1;
    draw_info_box(BOX_X, BOX_Y, 9, 3, second);
    EXPECT_EQ(picture_colour(), 60);
    expect_lines("ZodoRazur", "2 of 2");

    // a name longer than the box stays inside it
    put_enemy(5, 1, 9);
    sort_enemy_rows(NULL);
    draw_info_box(BOX_X, BOX_Y, 9, 3, enemy_type_first[1]);
    EXPECT_TRUE(text_at(scr, "FOLLOWER no", BOX_X + 22, BOX_Y + 2, 9));
    EXPECT_EQ(count_colour(scr, SCREEN_COL, 0, 0, 639, 479), 640 * 480 - INFO_BOX_W * INFO_BOX_H);
}

TEST_F(InfoBox, TemplateShowsSpecialItemAndItsCaption)
{
    // Kind 5 draws template 4: qtf_ints[4][1] gives the shape (300, painted 80) and qtf_text[4][1]
    // gives the second line.
    qtf_ints[4][1] = 300;
    snprintf(qtf_text[4][1], QTF_TEXT_SIZE, "%s", "Big door");
    draw_info_box(BOX_X, BOX_Y, 9, 5, 4);
    EXPECT_EQ(picture_colour(), 80);
    expect_lines("Special Item", "Big door");
}

TEST_F(InfoBox, TemplateWithAnEmptyCaptionShowsOnlySpecialItem)
{
    // Only qtf_text[4][0] is filled, and the box does not show it, so the caption line stays
    // empty.
    qtf_ints[4][1] = 300;
    snprintf(qtf_text[4][0], QTF_TEXT_SIZE, "%s", "not the caption");
    draw_info_box(BOX_X, BOX_Y, 9, 5, 4);
    EXPECT_TRUE(text_at(scr, "Special Item", BOX_X + 22, BOX_Y + 2, 9));
    expect_line_empty(1);
}

TEST_F(InfoBox, TemplateOfASequenceShowsItsFirstFrame)
{
    // A shape of FIRST_SEQUENCE_VALUE + 5 names sequence 5; the box shows its frame_shapes entry
    // 301 (colour 81), not its current_shape entry 300 (colour 80).
    qtf_ints[6][1] = FIRST_SEQUENCE_VALUE + 5;
    animation_table[frame_shapes][5] = 301;
    animation_table[current_shape][5] = 300;
    draw_info_box(BOX_X, BOX_Y, 9, 5, 6);
    EXPECT_EQ(picture_colour(), 81);
}

TEST_F(InfoBox, LiftTwelveBlocksWideIsDrawnSevenWide)
{
    // The lift is 12 blocks wide with colour 3: the outer ring is drawn in 3 + 144, the inner ring
    // in 3 and the name in 3 + 160.
    ASSERT_EQ(construct_lift(0, "Up", 12, 2, 3, 1), 1);
    num_lifts = 1;
    draw_info_box(BOX_X, BOX_Y, 9, 4, 0);
    // Seven cells end at 7 * CELL_SIZE - 1; "Up" is 16 pixels wide and centred from x + 62, and (7
    // * CELL_SIZE - 16) / 2 = 62 fits cells of 20 pixels.
    int right = BOX_X + 7 * CELL_SIZE - 1;
    EXPECT_EQ(getpixel(scr, BOX_X, BOX_Y + 15), 3 + 144);      // outer ring
    EXPECT_EQ(getpixel(scr, right, BOX_Y + 15), 3 + 144);
    EXPECT_EQ(getpixel(scr, right - 9, BOX_Y + 10), 3);        // inner ring
    EXPECT_EQ(getpixel(scr, right + 1, BOX_Y + 15), 0);        // past seven blocks: black
    int name = count_colour(scr, 3 + 160, BOX_X, BOX_Y, BOX_X + INFO_BOX_W - 1, BOX_Y + INFO_BOX_H - 1);
    EXPECT_GT(name, 0);
    // "Up" is centred on the seven blocks: 16 pixels wide from x + 62
    EXPECT_EQ(name, count_colour(scr, 3 + 160, BOX_X + 62, BOX_Y + 6, BOX_X + 77, BOX_Y + 13));
}

TEST_F(InfoBox, LiftColoursStayInThePalette)
{
    // The ring is drawn in col + 144 and the name in col + 160, both held to 255 at the top, and a
    // negative col draws as 0: 250 gives 255, and -7 gives 144 and 160.
    struct { int col, outer, name; } cases[] = {
        { 250, 255, 255 }, { INT_MAX, 255, 255 }, { -7, 144, 160 }, { INT_MIN, 144, 160 }
    };
    ASSERT_EQ(construct_lift(0, "Lift", 1, 1, 0, 1), 1);
    num_lifts = 1;
    for (const auto &c : cases) {
        // Only the colour changes between cases; the lift stays one block wide.
        lifts[0]->col = c.col;
        draw_info_box(BOX_X, BOX_Y, 9, 4, 0);
        EXPECT_EQ(getpixel(scr, BOX_X, BOX_Y), c.outer) << "colour " << c.col;
        EXPECT_GT(box_pixels(scr, c.name, BOX_X, BOX_Y), 0) << "colour " << c.col;
    }
}

TEST_F(InfoBox, LiftWithoutANameOrWidthDrawsNoGarbage)
{
    ASSERT_EQ(construct_lift(0, "x", 2, 1, 4, 1), 1);
    num_lifts = 1;
    // The name is freed and nulled, so the box must draw the ring without text; the right edge of
    // the two-block lift sits at x + 39.
    free(lifts[0]->name);
    lifts[0]->name = NULL;
    draw_info_box(BOX_X, BOX_Y, 9, 4, 0);
    EXPECT_EQ(getpixel(scr, BOX_X + 39, BOX_Y), 4 + 144);
    EXPECT_EQ(box_pixels(scr, 4 + 160, BOX_X, BOX_Y), 0);
    // A width of zero or below leaves the box wholly black.
    for (int w : { 0, -3, INT_MIN }) {
        lifts[0]->w = w;
        draw_info_box(BOX_X, BOX_Y, 9, 4, 0);
        EXPECT_EQ(box_pixels(scr, 0, BOX_X, BOX_Y), INFO_BOX_W * INFO_BOX_H) << "width " << w;
    }
}

// A number or kind that names nothing leaves a plain black box.
TEST_F(InfoBox, HostileNumbersDrawAnEmptyBox)
{
    // One item, one enemy and lifts 0 and 2 exist; each case names something outside those or an
    // unknown kind, and each must give an all-black box with the rest of the screen untouched.
    put_item(0, ITEM_BONUS, 310);
    put_enemy(0, ENEMY_BOUNCER, 1);
    ASSERT_EQ(construct_lift(0, "a", 2, 1, 4, 1), 1);
    ASSERT_EQ(construct_lift(2, "c", 2, 1, 4, 1), 1);
    num_lifts = 2;      // lift 1 is a gap, lift 2 lies beyond the count
    struct { int kind, n; } cases[] = {
        { 2, -1 }, { 2, MAX_ITEMS }, { 2, INT_MIN }, { 3, -1 }, { 3, MAX_ENEMIES }, { 3, INT_MAX },
        { 4, -1 }, { 4, 1 }, { 4, 2 }, { 4, MAX_LIFTS }, { 5, -1 }, { 5, QTF_TEMPLATES },
        { 0, 0 }, { 6, 0 }, { -1, 0 }, { INT_MAX, 0 }
    };
    for (const auto &c : cases) {
        // The screen is cleared for each case so that the background count refers only to this
        // draw.
        clear_to_color(scr, SCREEN_COL);
        draw_info_box(BOX_X, BOX_Y, 9, c.kind, c.n);
        EXPECT_EQ(box_pixels(scr, 0, BOX_X, BOX_Y), INFO_BOX_W * INFO_BOX_H)
            << "kind " << c.kind << " number " << c.n;
        EXPECT_EQ(count_colour(scr, SCREEN_COL, 0, 0, 639, 479), 640 * 480 - INFO_BOX_W * INFO_BOX_H);
    }
}

// Records that hold values no table covers are drawn without their picture
// or their place, never by indexing past a table.
TEST_F(InfoBox, HostileRecordsDrawWithoutPictureOrPlace)
{
    // An item type and shape beyond every table, and then lit_bomb with a negative shape, must
    // each leave a black box with no picture or text.
    put_item(0, 12345, 5000);
    draw_info_box(BOX_X, BOX_Y, 9, 2, 0);
    EXPECT_EQ(box_pixels(scr, 0, BOX_X, BOX_Y), INFO_BOX_W * INFO_BOX_H);
    put_item(0, lit_bomb, -7);
    draw_info_box(BOX_X, BOX_Y, 9, 2, 0);
    EXPECT_EQ(box_pixels(scr, 0, BOX_X, BOX_Y), INFO_BOX_W * INFO_BOX_H);

    // The Dying row has a painted shape, so its picture is drawn, but with no name or place no
    // pixel of text colour 9 appears.
    put_enemy(0, ENEMY_DYING, 3);
    Ei[0][EI_SHAPE] = 400;
    Ei[0][EI_DRAW_MODE] = 1;
    Ei[0][EI_ANGLE] = 0;
    draw_info_box(BOX_X, BOX_Y, 9, 3, 0);
    EXPECT_EQ(picture_colour(), 60);
    EXPECT_EQ(box_pixels(scr, 9, BOX_X, BOX_Y), 0);     // no name, no "k of n"
    // A negative type with shape INT_MIN leaves the box black.
    Ei[0][EI_TYPE] = -4;
    Ei[0][EI_SHAPE] = INT_MIN;
    draw_info_box(BOX_X, BOX_Y, 9, 3, 0);
    EXPECT_EQ(box_pixels(scr, 0, BOX_X, BOX_Y), INFO_BOX_W * INFO_BOX_H);

    // Template shapes below zero, one past the last sequence and at the int extremes give no
    // picture, yet the "Special Item" line is still printed.
    for (int s : { -3, (int)FIRST_SEQUENCE_VALUE + NUM_SEQUENCES, INT_MAX, INT_MIN }) {
        qtf_ints[7][1] = s;
        draw_info_box(BOX_X, BOX_Y, 9, 5, 7);
        EXPECT_EQ(picture_colour(), 0) << "shape " << s;
        EXPECT_TRUE(text_at(scr, "Special Item", BOX_X + 22, BOX_Y + 2, 9));
    }
    memset(qtf_text[7][1], 'A', QTF_TEXT_SIZE);     // no end in the line: read no further
    draw_info_box(BOX_X, BOX_Y, 9, 5, 7);
    // Only the first fifteen letters of the unterminated caption are checked.
    EXPECT_TRUE(text_at(scr, "AAAAAAAAAAAAAAA", BOX_X + 22, BOX_Y + 12, 9));
}

// ---------------------------------------------------------------------------
// The window's picture
// ---------------------------------------------------------------------------

TEST_F(StatusWindow, PictureHoldsTitleLevelFramesAndLabels)
{
    // The picture is 320 x 43 and holds two boxes side by side; frame colour 9 at x 0, 159, 160
    // and 319 on row 30, and black at (80, 30), mark their edges and insides.
    BITMAP *b = status_window_bitmap;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->w, 320);
    EXPECT_EQ(b->h, 43);
    EXPECT_TRUE(text_at(b, "Status Window    level:", 2, 3, 9));
    EXPECT_TRUE(text_at(b, "7 ", 186, 3, 15));
    EXPECT_TRUE(text_at(b, "Draw Item", 24, 14, 15));     // its blanks lie under "mouse"
    EXPECT_TRUE(text_at(b, "mouse", 100, 14, 14));
    EXPECT_TRUE(text_at(b, "b1", 143, 14, 14));
    EXPECT_TRUE(text_at(b, "View Item", 184, 14, 15));
    EXPECT_TRUE(text_at(b, "mouse", 261, 14, 14));
    EXPECT_TRUE(text_at(b, "b2", 303, 14, 14));
    for (int x : { 0, 159, 160, 319 })
        EXPECT_EQ(getpixel(b, x, 30), 9) << "frame at " << x;
    EXPECT_EQ(getpixel(b, 80, 12), 9);
    EXPECT_EQ(getpixel(b, 240, 42), 9);
    EXPECT_EQ(getpixel(b, 80, 30), 0);
}

TEST_F(StatusWindow, RebuildingShowsTheNewLevelAndDestroyFrees)
{
    // Rebuilding replaces the picture with one showing the new level number; destroying it twice
    // is allowed, and a poll with no picture returns 999.
    loaded_level = 123;
    draw_status_window();
    ASSERT_NE(status_window_bitmap, nullptr);
    EXPECT_TRUE(text_at(status_window_bitmap, "level:", 138, 3, 9));
    EXPECT_TRUE(text_at(status_window_bitmap, "123 ", 186, 3, 15));
    destroy_status_window();
    EXPECT_EQ(status_window_bitmap, nullptr);
    destroy_status_window();
    EXPECT_EQ(handle_status_window(), 999);     // polling without a picture is harmless
}

// ---------------------------------------------------------------------------
// Polling: boxes and the pointer's block
// ---------------------------------------------------------------------------

TEST_F(StatusWindow, FirstPollDrawsWindowBothBoxesAndThePointerBlock)
{
    // With the view at (10, 3) and the pointer at (45, 70), the title shows block x 12 and y 6;
    // 999 means the poll took no click, and the redraw flag is cleared.
    view_x = 10;
    view_y = 3;
    mouse_x = 45;
    mouse_y = 70;
    EXPECT_EQ(handle_status_window(), 999);
    EXPECT_EQ(status_window_redraw, 0);
    EXPECT_TRUE(text_at(scr, "Draw Item", WIN_X + 24, WIN_Y + 14, 15));
    // The draw box sits at +2 and the view box at +162, both 21 down; the pixels 10 into each read
    // 40 and 51, which are shapes 16 and 5.
    EXPECT_TRUE(text_at(scr, "Block #16", WIN_X + 2 + 22, WIN_Y + 21 + 2, 9));
    EXPECT_EQ(getpixel(scr, WIN_X + 12, WIN_Y + 31), 40);
    EXPECT_TRUE(text_at(scr, "Block #5", WIN_X + 162 + 22, WIN_Y + 21 + 2, 9));
    EXPECT_EQ(getpixel(scr, WIN_X + 172, WIN_Y + 31), 51);
    EXPECT_EQ(shown_draw_item, 16);
    EXPECT_EQ(shown_view_item, 5);
    EXPECT_TRUE(text_at(scr, "x:", WIN_X + 222, WIN_Y + 3, 9));
    EXPECT_TRUE(text_at(scr, "12 ", WIN_X + 238, WIN_Y + 3, 15));
    EXPECT_TRUE(text_at(scr, "y:", WIN_X + 262, WIN_Y + 3, 9));
    EXPECT_TRUE(text_at(scr, "6 ", WIN_X + 278, WIN_Y + 3, 15));
}

TEST_F(StatusWindow, AfterARedrawTheViewItemBoxWaitsForANewViewItem)
{
    handle_status_window();
    // After a redraw, the draw box is drawn again but the view box stays black over several polls
    // until the view item changes.
    clear_to_color(scr, SCREEN_COL);    // the edit view drawn again
    status_window_redraw = 1;
    handle_status_window();
    EXPECT_TRUE(text_at(scr, "Block #16", WIN_X + 24, WIN_Y + 23, 9));
    EXPECT_EQ(box_pixels(scr, 0, WIN_X + 162, WIN_Y + 21), INFO_BOX_W * INFO_BOX_H);
    handle_status_window();
    EXPECT_EQ(box_pixels(scr, 0, WIN_X + 162, WIN_Y + 21), INFO_BOX_W * INFO_BOX_H);
    view_item_type = 1;
    view_item = 70;
    handle_status_window();
    EXPECT_TRUE(text_at(scr, "Block #70", WIN_X + 184, WIN_Y + 23, 9));
    EXPECT_TRUE(text_at(scr, "Bombable", WIN_X + 184, WIN_Y + 33, 9));
}

TEST_F(StatusWindow, DrawItemBoxIsDrawnOnlyWhenTheDrawItemChanges)
{
    handle_status_window();
    // Painting over the draw box in 77 and polling again shows that an unchanged draw item is not
    // redrawn; switching to template 4 redraws it and updates the shown values.
    rectfill(scr, WIN_X + 2, WIN_Y + 21, WIN_X + 152, WIN_Y + 41, 77);
    handle_status_window();
    EXPECT_EQ(box_pixels(scr, 77, WIN_X + 2, WIN_Y + 21), INFO_BOX_W * INFO_BOX_H);
    draw_item_type = 5;
    draw_item = 4;
    qtf_ints[4][1] = 300;
    handle_status_window();
    EXPECT_TRUE(text_at(scr, "Special Item", WIN_X + 24, WIN_Y + 23, 9));
    EXPECT_EQ(shown_draw_item_type, 5);
    EXPECT_EQ(shown_draw_item, 4);
}

TEST_F(StatusWindow, HostileCurrentThingsDrawEmptyBoxes)
{
    // An enemy index one past the table and lift -1 as the current things give two black boxes,
    // while the poll still returns 999.
    draw_item_type = 3;
    draw_item = MAX_ENEMIES;
    view_item_type = 4;
    view_item = -1;
    EXPECT_EQ(handle_status_window(), 999);
    EXPECT_EQ(box_pixels(scr, 0, WIN_X + 2, WIN_Y + 21), INFO_BOX_W * INFO_BOX_H);
    EXPECT_EQ(box_pixels(scr, 0, WIN_X + 162, WIN_Y + 21), INFO_BOX_W * INFO_BOX_H);
}

// ---------------------------------------------------------------------------
// Polling: the marks, closing and dragging
// ---------------------------------------------------------------------------

TEST_F(StatusWindow, EachSpotLightsOnlyItsOwnMark)
{
    enum { NONE, CLOSE, HELP, TITLE };
    // Traced hot spots: the close mark answers at +311 to +319, the help mark at +297 to +303 and
    // the title at +1 to +295, all on rows +1 to +11; a lit mark or frame is colour 14, otherwise
    // 9.
    struct { int dx, dy, spot; } cases[] = {
        { 311, 1, CLOSE }, { 319, 11, CLOSE }, { 315, 5, CLOSE },
        { 310, 5, NONE }, { 320, 5, NONE }, { 315, 0, NONE }, { 315, 12, NONE },
        { 297, 5, HELP }, { 303, 11, HELP }, { 296, 5, NONE }, { 304, 5, NONE },
        { 1, 5, TITLE }, { 295, 1, TITLE }, { 150, 11, TITLE }, { 0, 5, NONE }, { 150, 12, NONE },
        { 150, 30, NONE }
    };
    for (const auto &c : cases) {
        mouse_x = WIN_X + c.dx;
        mouse_y = WIN_Y + c.dy;
        EXPECT_EQ(handle_status_window(), 999);
        int close = count_colour(scr, 14, WIN_X + 310, WIN_Y + 3, WIN_X + 317, WIN_Y + 10);
        int help = count_colour(scr, 14, WIN_X + 296, WIN_Y + 3, WIN_X + 303, WIN_Y + 10);
        EXPECT_EQ(close > 0, c.spot == CLOSE) << "at +" << c.dx << ", +" << c.dy;
        EXPECT_EQ(help > 0, c.spot == HELP) << "at +" << c.dx << ", +" << c.dy;
        // The frame pixels on the left edge at row 6 and on the right edge at row 12 follow the
        // title's highlight.
        EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y + 6), c.spot == TITLE ? 14 : 9) << "at +" << c.dx << ", +" << c.dy;
        EXPECT_EQ(getpixel(scr, WIN_X + 319, WIN_Y + 12), c.spot == TITLE ? 14 : 9);
        EXPECT_TRUE(text_at(scr, "X", WIN_X + 310, WIN_Y + 3, c.spot == CLOSE ? 14 : 9));
        EXPECT_TRUE(text_at(scr, "?", WIN_X + 296, WIN_Y + 3, c.spot == HELP ? 14 : 9));
    }
    EXPECT_EQ(hook_calls, 0);   // the button was never down
    EXPECT_EQ(status_window_on, 1);
}

TEST_F(StatusWindow, ClickOnXClosesAfterTheReleaseAndLaterPollsDoNothing)
{
    // A first poll draws the window; a press on the X is then held for three hook calls, the poll
    // returns 1001, and the window is turned off with its position unchanged.
    handle_status_window();
    mouse_x = WIN_X + 314;
    mouse_y = WIN_Y + 6;
    mouse_b = 1;
    release_after = 3;
    EXPECT_EQ(handle_status_window(), 1001);
    EXPECT_EQ(hook_calls, 3);
    EXPECT_EQ(status_window_on, 0);
    EXPECT_EQ(status_window_x, WIN_X);

    // closed: the same click is no longer the window's, and nothing is drawn
    clear_to_color(scr, SCREEN_COL);
    // Once the window is off, a held button is not taken by it: no hook call, a return of 999, and
    // no pixel drawn even with the redraw flag set.
    mouse_b = 1;
    hook_calls = 0;
    status_window_redraw = 1;
    EXPECT_EQ(handle_status_window(), 999);
    EXPECT_EQ(hook_calls, 0);
    EXPECT_EQ(count_colour(scr, SCREEN_COL, 0, 0, 639, 479), 640 * 480);
}

TEST_F(StatusWindow, DragKeepsTheGrabOffsetAndLeavesNoOutline)
{
    // The window is grabbed at +100, +5 and the pointer moves 30, 50 per hook call for four calls,
    // so the window moves the same 120, 200 and keeps the grab offset; the final screen matching
    // the first call's copy shows every XOR outline was erased, and solid mode is back.
    handle_status_window();
    first_call_screen = create_bitmap_ex(8, 640, 480);
    mouse_x = WIN_X + 100;
    mouse_y = WIN_Y + 5;
    mouse_b = 1;
    step_x = 30;
    step_y = 50;
    release_after = 4;
    EXPECT_EQ(handle_status_window(), 1001);
    EXPECT_EQ(hook_calls, 4);
    EXPECT_EQ(status_window_x, WIN_X + 4 * 30);
    EXPECT_EQ(status_window_y, WIN_Y + 4 * 50);
    EXPECT_EQ(status_window_on, 1);
    EXPECT_TRUE(same_pixels(scr, first_call_screen));   // every XOR outline taken away again
    EXPECT_TRUE(drawing_is_solid());
    destroy_bitmap(first_call_screen);
    first_call_screen = NULL;
}

TEST_F(StatusWindow, WindowMayBeDraggedOffTheScreen)
{
    // Two steps of -350, -50 from a grab at +10, +5 put the window at -400, -65 with no clamping;
    // a later poll with the redraw flag set still returns 999.
    mouse_x = WIN_X + 10;
    mouse_y = WIN_Y + 5;
    mouse_b = 1;
    step_x = -350;
    step_y = -50;
    release_after = 2;
    EXPECT_EQ(handle_status_window(), 1001);
    EXPECT_EQ(status_window_x, WIN_X - 700);
    EXPECT_EQ(status_window_y, WIN_Y - 100);
    mouse_x = mouse_y = 200;
    status_window_redraw = 1;
    EXPECT_EQ(handle_status_window(), 999);     // drawn clipped, nothing goes astray
}

}  // namespace
