// test_editor_selectwin.cpp: the block list, the selection window's layout and picture, its sections, descriptions, clicks and drag.
#include "tests/editor_test_util.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

// Palette indices used as markers: the screen's background, the level picture, shape 0's fill and
// the fill of palette-marked shapes. Because they differ, one getpixel tells which source a pixel
// came from.
enum { SCREEN_COL = 33, LEVEL_COL = 44, BLOCK0_COL = 50, PALETTE_COL = 60 };
// The window's starting place on the screen. Tests that move the window must use the helpers
// below, which read selection_window_x and selection_window_y, rather than these fixed values.
enum { WIN_X = 300, WIN_Y = 100 };      // SCREEN_W - 340 on a 640 x 480 screen

// A 640 x 480 memory screen, a blank shape set with shape 0 painted, the
// level picture in one colour, and the window back at its start values.
class SelectWin : public EditorTest {
protected:
    // The order matters here. The shape and render bitmaps must exist before shape 0 and the level
    // picture are painted. Zeroing shape_attributes and animation_table means no shape is
    // palette-listed and no sequence has a frame unless a test sets one.
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
        ASSERT_EQ(create_render_bitmaps(), 1);
        memset(shape_attributes, 0, sizeof shape_attributes);
        memset(animation_table, 0, sizeof animation_table);
        // Every empty list entry holds block 0, so entries past the listed blocks show up in this
        // colour.
        clear_to_color(shape_bitmaps[0], BLOCK0_COL);
        // When a description box is taken away, the view is put back from this picture. Counting
        // LEVEL_COL pixels on the screen therefore shows how far the restore reached.
        clear_to_color(level_bitmap, LEVEL_COL);
        use_screen(640, 480);
        view_x = view_y = 0;
        mouse_b = 0;
        selection_window_on = 1;
        selection_window_x = WIN_X;
        selection_window_y = WIN_Y;
        selection_window_redraw = 1;
        // Known start state for the window: both sections on, 3 template rows, 2 block rows,
        // nothing hovered and no box shown.
        special_section_on = block_section_on = 1;
        special_rows = 3;
        block_rows = 2;
        selection_window_away = 0;
        hovered_template = hovered_block = -1;
        template_description_shown = block_description_shown = 0;
        // The extended list's row capacity depends on this value. With a 640-pixel screen it gives
        // 640 / (2 * 4 + 20) = 22 buttons a row.
        block_button_frame = 4;
    }
    void TearDown() override
    {
        // The window is destroyed first. message_target is cleared before scr is freed, so no
        // pointer to the destroyed bitmap is left behind.
        destroy_selection_window();
        message_target = NULL;
        if (scr)
            destroy_bitmap(scr);
        destroy_render_bitmaps();
        destroy_shape_bitmaps();
        // The helper threads write mouse_b, so the next test must start with the button up.
        mouse_b = 0;
        EditorTest::TearDown();
    }
    // This replaces any earlier screen, since a test may call it several times with different
    // widths. The ASSERT_NE only returns from this helper, not from the test calling it.
    void use_screen(int w, int h)
    {
        if (scr)
            destroy_bitmap(scr);
        scr = create_bitmap_ex(8, w, h);
        ASSERT_NE(scr, nullptr);
        clear_to_color(scr, SCREEN_COL);
        // The new bitmap becomes the drawing target, so the window, its boxes and the width used
        // for the extended list's capacity all come from it.
        message_target = scr;
    }
    // What start-up does: the whole list, every row of it shown.
    static void start_window()
    {
        // A last argument of 0 builds the plain palette list over every shape. Showing
        // block_rows_max rows displays the whole list.
        build_block_list(0, NUM_SHAPES - 1, 0);
        block_rows = block_rows_max;
        // Drawing sets selection_window_h, special_section_top and block_section_top. The point
        // helpers below read these values, so start_window must run before any of them is used.
        draw_selection_window();
    }
    // Owned by the fixture: replaced in use_screen and freed in TearDown.
    BITMAP *scr = NULL;
};

// This marks shape s as listed, with first as its "first" flag, and paints it in col so its button
// can be found in the window picture.
void mark_palette(int s, int first, int col = PALETTE_COL)
{
    shape_attributes[s][palette_listed] = 1;
    shape_attributes[s][palette_first] = first;
    clear_to_color(shape_bitmaps[s], col);
}

// Blocks first .. first + n - 1 marked for the palette, not as first.
void mark_palette_run(int first, int n)
{
    // For example, mark_palette_run(100, 40) marks shapes 100..139. That fills 16 + 16 + 8
    // entries, so three rows are needed.
    for (int s = first; s < first + n; s++)
        mark_palette(s, 0);
}

// The pointer moves with the button up and the window is polled once. This drives hovering,
// descriptions and the away count.
int poll_at(int x, int y)
{
    mouse_x = x;
    mouse_y = y;
    mouse_b = 0;
    return handle_selection_window();
}

// A left click at (x, y): the button is down when the window is polled and
// comes up a little later. `held` is the button as the call returned: 0
// when the click waited for the release.
int click_at(int x, int y, int *held = NULL)
{
    mouse_x = x;
    mouse_y = y;
    // The button is down before the handler runs. The thread lifts it 20 ms later, so a handler
    // that waits for release only returns after that.
    mouse_b = 1;
    std::thread release([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        mouse_b = 0;
    });
    int answer = handle_selection_window();
    // This is read before join. If the handler returned without waiting, the thread is still
    // sleeping and held comes back as 1.
    int button = mouse_b;
    // The thread is joined before returning, so it never outlives the click or writes mouse_b
    // during a later step.
    release.join();
    if (held)
        *held = button;
    return answer;
}

// Button down at (x, y), moved to (x2, y2), then released there.
int drag_from(int x, int y, int x2, int y2)
{
    mouse_x = x;
    mouse_y = y;
    mouse_b = 1;
    // At 10 ms the pointer moves to (x2, y2), and at 20 ms the button comes up. The window ends
    // where the pointer was when the button was released, so the handler must follow the pointer
    // while the button is held.
    std::thread mover([x2, y2] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mouse_x = x2;
        mouse_y = y2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mouse_b = 0;
    });
    int answer = handle_selection_window();
    mover.join();
    return answer;
}

// Screen points of the window's parts, for the window at its current place.
int right_edge() { return selection_window_x + selection_window_w - 1; }
// This is the first screen row below the window; description boxes start here.
int bottom_edge() { return selection_window_y + selection_window_h; }
// A point 5 rows into the 13-pixel title bar.
int title_y() { return selection_window_y + 5; }
// A point 6 rows below a section header's top, inside that header.
int header_y(int top) { return selection_window_y + top + 6; }
// Grid cells are 20 pixels wide, 16 to a row, and + 10 puts the point inside the cell. For
// template 20 (column 4) this gives selection_window_x + 90.
int template_x(int k) { return selection_window_x + 20 * (k % 16) + 10; }
// The first grid row sits 25 below the section's top. For template 20 (row 1) the point is
// selection_window_y + special_section_top + 45.
int template_y(int k) { return selection_window_y + special_section_top + 25 + 20 * (k / 16); }
int entry_x(int e) { return selection_window_x + 20 * (e % 16) + 10; }
// Same grid as the templates, but 24 below the block section's top. The point still falls inside
// the cell.
int entry_y(int e) { return selection_window_y + block_section_top + 24 + 20 * (e / 16); }

// Window-relative x positions of the header's plus, minus and hide zones, and of the title bar's
// Blocks and Special labels and a plain spot used for dragging. HIDE_X on the title bar closes the
// whole window.
enum { PLUS_X = 284, MINUS_X = 300, HIDE_X = 316, BLOCKS_X = 200, SPECIAL_X = 260, DRAG_X = 100 };

// ---------------------------------------------------------------------------
// Block list
// ---------------------------------------------------------------------------

class SelectWinList : public SelectWin {};

// Shapes marked "first" (40, 500) come before the others (7, 20), rising within each group. Shape
// 900 is first but not listed, so it is left out.
TEST_F(SelectWinList, FirstMarkedBlocksComeBeforeTheOthersRisingInEach)
{
    mark_palette(500, 1);
    mark_palette(20, 0);
    mark_palette(40, 1);
    mark_palette(7, 0);
    shape_attributes[900][palette_first] = 1;   // first, but not listed
    struct Case { int first, last, count; int want[4]; };
    static const Case cases[] = {
        { 0, 1023, 4, { 40, 500, 7, 20 } },
        { -50, 5000, 4, { 40, 500, 7, 20 } },   // the range is clamped to the shapes
        { 10, 600, 3, { 40, 500, 20 } },
        { 40, 40, 1, { 40 } },
        { 600, 10, 0, {} },
    };
    for (const Case &c : cases) {
        // Entry 1023 is poisoned before each build, so the later loops prove the builder zeroes
        // every entry it does not fill.
        block_list[1023][0] = 77;
        build_block_list(c.first, c.last, 0);
        EXPECT_EQ(block_list_count, c.count) << c.first << ".." << c.last;
        for (int k = 0; k < c.count; k++)
            EXPECT_EQ(block_list[k][0], c.want[k]) << c.first << ".." << c.last << " entry " << k;
        // A reversed range such as 600..10 lists nothing and leaves every entry zero.
        for (int k = c.count; k < BLOCK_LIST_SIZE; k++)
            ASSERT_EQ(block_list[k][0], 0) << "entry " << k;
        for (int k = 0; k < BLOCK_LIST_SIZE; k++)
            ASSERT_EQ(block_list[k][1], 0) << "entry " << k;
        // The plain list keeps 16 entries a row, whatever the range.
        EXPECT_EQ(block_list_row_capacity, 16);
    }
}

TEST_F(SelectWinList, RowsNeededForTheList)
{
    struct Case { int listed, rows; };
    // The plain list needs rows = ceil(listed / 16), with at least one. So 17 needs 2, 40 needs 3
    // and 1024 needs 64, and no listed block still gives one row.
    static const Case cases[] = { { 0, 1 }, { 1, 1 }, { 16, 1 }, { 17, 2 }, { 40, 3 }, { 48, 3 }, { 1024, 64 } };
    for (const Case &c : cases) {
        memset(shape_attributes, 0, sizeof shape_attributes);
        for (int s = 0; s < c.listed; s++)
            shape_attributes[s][palette_listed] = 1;
        build_block_list(0, 1023, 0);
        EXPECT_EQ(block_list_count, c.listed);
        EXPECT_EQ(block_rows_max, c.rows) << c.listed << " listed";
    }
}

// In the extended list the unlisted blocks follow the listed ones in rising order. They are not
// counted in block_list_count. Shape 3 is first but not listed, so it appears in neither group.
TEST_F(SelectWinList, ExtendedListAddsTheUnlistedBlocksBehindWithoutCountingThem)
{
    // 640 / (2 * 4 + 20) = 22 buttons a row; a full last row asks for one more.
    struct Case { int listed, rows; };
    static const Case cases[] = { { 0, 2 }, { 21, 1 }, { 22, 2 }, { 23, 2 }, { 44, 3 }, { 45, 3 } };
    for (const Case &c : cases) {
        memset(shape_attributes, 0, sizeof shape_attributes);
        for (int s = 0; s < c.listed; s++)
            shape_attributes[100 + s][palette_listed] = 1;
        shape_attributes[3][palette_first] = 1;     // (0, 1): in neither group
        build_block_list(0, 1023, 1);
        EXPECT_EQ(block_list_row_capacity, 22);
        EXPECT_EQ(block_list_count, c.listed);
        EXPECT_EQ(block_rows_max, c.rows) << c.listed << " listed";
        if (c.listed) {
            EXPECT_EQ(block_list[0][0], 100);
        }
        // then 0, 1, 2, 4, 5 ... up to 1023 without the listed ones and 3
        EXPECT_EQ(block_list[c.listed][0], 0);
        // After the listed entries come 0, 1 and 2; 3 is skipped, so listed + 3 holds 4.
        EXPECT_EQ(block_list[c.listed + 3][0], 4);
        // 1024 shapes less shape 3 makes 1023 entries, so index 1022 holds 1023 and index 1023
        // stays empty.
        EXPECT_EQ(block_list[1022][0], 1023);
        EXPECT_EQ(block_list[1023][0], 0);
    }
}

TEST_F(SelectWinList, ExtendedListWithNoRoomForAButtonStillHasOneARow)
{
    mark_palette_run(10, 3);
    struct Case { int screen_w, frame; };
    // A 20-pixel screen with frame 4 fits 20 / 28 = 0 buttons, and negative frames are tried too.
    // Each case expects capacity 1, so the 3 listed blocks still get a row.
    static const Case cases[] = { { 20, 4 }, { 640, -10 }, { 640, -1000 } };
    for (const Case &c : cases) {
        use_screen(c.screen_w, 100);
        block_button_frame = c.frame;
        build_block_list(0, 1023, 1);
        EXPECT_EQ(block_list_row_capacity, 1) << c.screen_w << " " << c.frame;
        EXPECT_EQ(block_rows_max, 4) << c.screen_w << " " << c.frame;
    }
    message_target = NULL;
    // With no drawing target at all, the capacity still falls back to one button a row.
    build_block_list(0, 1023, 1);       // no screen at all
    EXPECT_EQ(block_list_row_capacity, 1);
}

TEST_F(SelectWinList, BlockClassTexts)
{
    struct Case { int b; const char *text; };
    // Classes go in runs of 32: 0..31 empty, 32..63 semi-solid, 64..95 bombable, 96..127
    // breakable, 128 and up solid. The one exception is 169.
    static const Case cases[] = {
        { 0, "empty" }, { 31, "empty" }, { 32, "semi-solid " }, { 63, "semi-solid " },
        { 64, "bombable" }, { 95, "bombable" }, { 96, "breakable" }, { 127, "breakable" },
        { 128, "solid" }, { 168, "solid" }, { 169, "map translucent" }, { 170, "solid" }, { 1023, "solid" },
    };
    for (const Case &c : cases)
        EXPECT_STREQ(block_description_class(c.b), c.text) << c.b;
}

// ---------------------------------------------------------------------------
// Layout and picture
// ---------------------------------------------------------------------------

class SelectWinLayout : public SelectWin {};

TEST_F(SelectWinLayout, HeightFollowsTheSectionsShown)
{
    mark_palette_run(100, 40);
    struct Case { int special_on, srows, block_on, brows, h, block_top; };
    // Height is 13 for the title bar, plus 16 for each header shown, plus 20 for each row. For
    // example, 13 + 16 + 60 = 89 is the block section's top, and 89 + 16 + 40 = 145. With the
    // templates hidden, the block section starts at 13.
    static const Case cases[] = {
        { 1, 3, 1, 2, 145, 89 }, { 1, 4, 1, 3, 185, 109 }, { 1, 1, 1, 1, 85, 49 },
        { 0, 3, 1, 2, 69, 13 }, { 1, 2, 0, 2, 69, -1 }, { 0, 3, 0, 2, 13, -1 },
    };
    for (const Case &c : cases) {
        special_section_on = c.special_on;
        special_rows = c.srows;
        block_section_on = c.block_on;
        block_rows = c.brows;
        draw_selection_window();
        EXPECT_EQ(selection_window_h, c.h) << c.special_on << c.srows << c.block_on << c.brows;
        if (c.special_on) {
            EXPECT_EQ(special_section_top, 13);
        }
        if (c.block_top >= 0) {
            EXPECT_EQ(block_section_top, c.block_top);
        }
        ASSERT_NE(selection_window_bitmap, nullptr);
        // The bitmap is always 322 wide; only its height follows the sections.
        EXPECT_EQ(selection_window_bitmap->w, 322);
        EXPECT_EQ(selection_window_bitmap->h, c.h);
    }
}

TEST_F(SelectWinLayout, RowCountsOutsideTheirRangeAreBroughtBack)
{
    mark_palette_run(100, 40);
    struct Case { int srows, brows, want_s, want_b; };
    // Template rows are brought back into 1..4. Block rows are brought back into
    // 1..block_rows_max, which is 3 for 40 listed blocks; 0 and negatives become 1.
    static const Case cases[] = { { 9, 100, 4, 3 }, { 0, 0, 1, 1 }, { -5, -5, 1, 1 }, { 2, 3, 2, 3 } };
    for (const Case &c : cases) {
        special_rows = c.srows;
        block_rows = c.brows;
        draw_selection_window();
        EXPECT_EQ(special_rows, c.want_s) << c.srows;
        EXPECT_EQ(block_rows, c.want_b) << c.brows;
    }
}

TEST_F(SelectWinLayout, FortyBlocksFillThreeRowsAndBlockZeroTheRest)
{
    mark_palette_run(100, 40);
    start_window();
    ASSERT_EQ(block_rows, 3);
    // 13 + 16 + 60 for three template rows, then 16 + 60 for three block rows.
    ASSERT_EQ(selection_window_h, 29 + 60 + 16 + 60);
    BITMAP *b = selection_window_bitmap;
    ASSERT_NE(b, nullptr);
    for (int k = 0; k < 48; k++) {
        // A pixel just inside entry k's cell, 25 below the block section's top. Entries 40..47 are
        // empty and show shape 0.
        int x = 20 * (k % 16) + 11, y = 20 * (k / 16) + 15 + block_section_top + 10;
        EXPECT_EQ(getpixel(b, x, y), k < 40 ? PALETTE_COL : BLOCK0_COL) << "entry " << k;
    }
    EXPECT_EQ(getpixel(b, 0, 0), 9);                            // title bar frame
    EXPECT_EQ(getpixel(b, 321, block_section_top), 9);          // block header
    EXPECT_EQ(getpixel(b, 0, selection_window_h - 1), 9);      // grid frame's bottom
}

TEST_F(SelectWinLayout, NoMarkedBlockGivesOneRowOfBlockZero)
{
    start_window();
    EXPECT_EQ(block_rows_max, 1);
    EXPECT_EQ(block_rows, 1);
    // With nothing listed, the single row is 16 entries of block 0.
    for (int k = 0; k < 16; k++)
        EXPECT_EQ(getpixel(selection_window_bitmap, 20 * k + 11, block_section_top + 25), BLOCK0_COL);
}

TEST_F(SelectWinLayout, TemplatesShowTheirShapeOrTheirSequencesFirstFrame)
{
    clear_to_color(shape_bitmaps[77], 70);
    clear_to_color(shape_bitmaps[78], 71);
    // Word 1 holding 77 shows shape 77 directly. A value like 1003 shows the first frame of
    // sequence 3 from animation_table.
    qtf_ints[5][1] = 77;
    qtf_ints[17][1] = 1003;                         // sequence 3
    animation_table[frame_shapes][3] = 78;
    qtf_ints[40][1] = 1003;                         // row 2: shown with 3 rows
    qtf_ints[50][1] = 77;                           // row 3: not shown
    qtf_ints[6][1] = 5000;                          // no such sequence: nothing drawn
    start_window();
    BITMAP *b = selection_window_bitmap;
    // The template section starts at 13, so row r's sample point is 20 * r + 38 within the window
    // picture.
    auto cell = [b](int k) { return getpixel(b, 20 * (k % 16) + 11, 20 * (k / 16) + 15 + 13 + 10); };
    EXPECT_EQ(cell(5), 70);
    EXPECT_EQ(cell(17), 71);
    EXPECT_EQ(cell(40), 71);
    EXPECT_EQ(cell(0), BLOCK0_COL);
    // A template pointing at a sequence that does not exist leaves its cell at 0.
    EXPECT_EQ(cell(6), 0);
    EXPECT_EQ(getpixel(b, 20 * 2 + 11, block_section_top - 1), 9);     // row 3 is the frame's end
}

// ---------------------------------------------------------------------------
// Title bar and section headers
// ---------------------------------------------------------------------------

class SelectWinSections : public SelectWin {};

TEST_F(SelectWinSections, PlusStopsAtTheRowsTheListNeedsAndAtFourTemplateRows)
{
    mark_palette_run(100, 40);
    start_window();
    // Starting from one block row, each plus click adds a row until block_rows_max. For 40 blocks
    // that is 3.
    block_rows = 1;
    draw_selection_window();
    int held = 1;
    EXPECT_EQ(click_at(WIN_X + PLUS_X, header_y(block_section_top), &held), SELECTION_USED);
    // held is 0, so the handler waited for the button to come up before returning.
    EXPECT_EQ(held, 0);
    EXPECT_EQ(block_rows, 2);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(click_at(WIN_X + PLUS_X, header_y(block_section_top)), SELECTION_USED);
    EXPECT_EQ(block_rows, 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(click_at(WIN_X + PLUS_X, header_y(special_section_top)), SELECTION_USED);
    // Template rows stop at 4 however many clicks there are. The height becomes 29 + 80 + 16 + 60
    // = 185.
    EXPECT_EQ(special_rows, 4);
    EXPECT_EQ(selection_window_h, 29 + 80 + 16 + 60);
    EXPECT_EQ(click_at(WIN_X + MINUS_X, header_y(special_section_top)), SELECTION_USED);
    EXPECT_EQ(special_rows, 3);
}

TEST_F(SelectWinSections, MinusOnOneRowHidesAndShowingAgainBringsOneRow)
{
    mark_palette_run(100, 40);
    start_window();
    special_rows = 1;
    block_rows = 1;
    draw_selection_window();

    // Minus on a single row hides the section instead of leaving zero rows. The row count stays 1,
    // and the block section moves up to 13.
    EXPECT_EQ(click_at(WIN_X + MINUS_X, header_y(special_section_top)), SELECTION_USED);
    EXPECT_EQ(special_section_on, 0);
    EXPECT_EQ(special_rows, 1);
    EXPECT_EQ(selection_window_h, 13 + 16 + 20);
    EXPECT_EQ(block_section_top, 13);

    EXPECT_EQ(click_at(WIN_X + MINUS_X, header_y(block_section_top)), SELECTION_USED);
    EXPECT_EQ(block_section_on, 0);
    EXPECT_EQ(block_rows, 1);
    // With both sections hidden, only the 13-pixel title bar is left.
    EXPECT_EQ(selection_window_h, 13);          // the title bar alone

    EXPECT_EQ(click_at(WIN_X + SPECIAL_X, title_y()), SELECTION_USED);
    EXPECT_EQ(special_section_on, 1);
    EXPECT_EQ(special_rows, 1);
    EXPECT_EQ(click_at(WIN_X + BLOCKS_X, title_y()), SELECTION_USED);
    EXPECT_EQ(block_section_on, 1);
    EXPECT_EQ(block_rows, 1);
    // Showing the sections again from the title bar brings each back with its one row: 29 + 20 +
    // 16 + 20 = 85.
    EXPECT_EQ(selection_window_h, 29 + 20 + 16 + 20);
}

TEST_F(SelectWinSections, HeaderAndTitleCrossesHideAndClose)
{
    start_window();
    // The hide cross keeps the row count, so showing the section again from the title bar brings
    // back 3 rows.
    EXPECT_EQ(click_at(WIN_X + HIDE_X, header_y(special_section_top)), SELECTION_USED);
    EXPECT_EQ(special_section_on, 0);
    EXPECT_EQ(special_rows, 3);
    EXPECT_EQ(click_at(WIN_X + HIDE_X, header_y(block_section_top)), SELECTION_USED);
    EXPECT_EQ(block_section_on, 0);
    EXPECT_EQ(click_at(WIN_X + SPECIAL_X, title_y()), SELECTION_USED);
    EXPECT_EQ(special_rows, 3);

    EXPECT_EQ(click_at(WIN_X + HIDE_X, title_y()), SELECTION_USED);
    EXPECT_EQ(selection_window_on, 0);
    // Once the window is closed, a poll anywhere answers SELECTION_NOTHING.
    EXPECT_EQ(poll_at(WIN_X + 100, title_y()), SELECTION_NOTHING);     // a closed window does nothing
}

TEST_F(SelectWinSections, HeaderClicksBesideTheZonesDoNothing)
{
    start_window();
    struct Case { int dx; };
    // Points on the header away from the plus, minus and hide zones. Each must leave the rows and
    // the section as they were.
    static const Case cases[] = { { 20 }, { 278 }, { 288 }, { 304 }, { 321 } };
    for (const Case &c : cases) {
        EXPECT_EQ(click_at(WIN_X + c.dx, header_y(special_section_top)), SELECTION_NOTHING) << c.dx;
        EXPECT_EQ(special_rows, 3);
        EXPECT_EQ(special_section_on, 1);
    }
}

TEST_F(SelectWinSections, PointingLightsTheTitleBarAndTheHeader)
{
    start_window();
    EXPECT_EQ(poll_at(WIN_X + SPECIAL_X, title_y()), SELECTION_NOTHING);
    // Pointing at the title bar draws its frame in colour 14, and only the label under the pointer
    // is lit.
    EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y), 14);
    EXPECT_GT(count_colour(scr, 14, WIN_X + 240, WIN_Y + 3, WIN_X + 295, WIN_Y + 10), 0);    // "Special"
    EXPECT_EQ(count_colour(scr, 14, WIN_X + 176, WIN_Y + 3, WIN_X + 223, WIN_Y + 10), 0);    // "Blocks"
    EXPECT_EQ(poll_at(WIN_X + 20, header_y(special_section_top)), SELECTION_NOTHING);
    // Moving to the template header turns the title bar back to 9 and lights only that header.
    EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y), 9);
    EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y + special_section_top), 14);
    EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y + block_section_top), 9);
}

TEST_F(SelectWinSections, DraggingTheTitleBarMovesTheWindowOnTheScreen)
{
    start_window();
    // The window moves by the pointer's offset: 50 left and 30 down.
    EXPECT_EQ(drag_from(WIN_X + DRAG_X, title_y(), WIN_X + DRAG_X - 50, title_y() + 30), SELECTION_USED);
    EXPECT_EQ(selection_window_x, WIN_X - 50);
    EXPECT_EQ(selection_window_y, WIN_Y + 30);
    ASSERT_NE(selection_window_bitmap, nullptr);

    // Far past the screen's corners it stops where the title bar still shows.
    EXPECT_EQ(drag_from(WIN_X - 50 + DRAG_X, title_y(), 2000, 2000), SELECTION_USED);
    // x stops at 640 - 322 so the whole width stays on screen. y stops at 480 - 13 so only the
    // title bar still shows.
    EXPECT_EQ(selection_window_x, 640 - 322);
    EXPECT_EQ(selection_window_y, 480 - 13);
    EXPECT_EQ(drag_from(640 - 322 + DRAG_X, title_y(), -500, -500), SELECTION_USED);
    EXPECT_EQ(selection_window_x, 0);
    EXPECT_EQ(selection_window_y, 0);
}

// ---------------------------------------------------------------------------
// Descriptions
// ---------------------------------------------------------------------------

class SelectWinDescription : public SelectWin {};

// The count is the index of the last line that is exactly "<end>", but never below 5. Ends at 2 or
// 5 give 5, 8 gives 8, and ends at 3 and 12 give 12 in either order.
TEST_F(SelectWinDescription, LinesShownUpToTheLastEndLineAndAtLeastFive)
{
    struct Case { int end1, end2, lines; };
    static const Case cases[] = {
        { -1, -1, 5 }, { 2, -1, 5 }, { 0, -1, 5 }, { 5, -1, 5 }, { 8, -1, 8 }, { 19, -1, 19 }, { 3, 12, 12 },
        { 12, 3, 12 },
    };
    for (const Case &c : cases) {
        clear_templates();
        for (int i = 0; i < QTF_TEXT_LINES; i++)
            snprintf(qtf_text[9][i], QTF_TEXT_SIZE, "line %d", i);
        if (c.end1 >= 0)
            strcpy(qtf_text[9][c.end1], "<end>");
        if (c.end2 >= 0)
            strcpy(qtf_text[9][c.end2], "<end>");
        EXPECT_EQ(template_description_lines(9), c.lines) << c.end1 << " " << c.end2;
    }
    strcpy(qtf_text[9][10], "<end> ");          // not the mark
    memset(qtf_text[9][11], 'x', QTF_TEXT_SIZE);    // no end at all
    EXPECT_EQ(template_description_lines(9), 12);
    // Template numbers outside the table give the minimum of 5.
    EXPECT_EQ(template_description_lines(-1), 5);
    EXPECT_EQ(template_description_lines(100), 5);
}

TEST_F(SelectWinDescription, PointingAtATemplateDrawsItsBoxOverTheRestoredView)
{
    start_window();
    strcpy(qtf_text[20][0], "A long description");
    strcpy(qtf_text[20][7], "last line");
    strcpy(qtf_text[20][8], "<end>");
    strcpy(qtf_text[21][2], "<end>");
    EXPECT_EQ(poll_at(template_x(20), template_y(20)), SELECTION_NOTHING);
    EXPECT_EQ(hovered_template, 20);
    EXPECT_EQ(template_description_shown, 1);
    // The box starts at d, the first row below the window. Its header line is at d + 12, and text
    // lines follow every 8 rows from d + 14.
    int d = bottom_edge(), r = right_edge();
    EXPECT_EQ(getpixel(scr, WIN_X, d), 9);
    EXPECT_EQ(getpixel(scr, r, d + 12), 9);                 // header line
    // Eight lines put the box's bottom at d + 8 * 8 + 15 = d + 79.
    EXPECT_EQ(getpixel(scr, WIN_X + 100, d + 8 * 8 + 15), 9);   // the box's bottom
    EXPECT_GT(count_colour(scr, 15, WIN_X + 2, d + 14, r - 1, d + 21), 0);           // line 0
    EXPECT_GT(count_colour(scr, 15, WIN_X + 2, d + 14 + 56, r - 1, d + 21 + 56), 0); // line 7
    // Below the box the edit view is back, 200 rows down from the window.
    EXPECT_EQ(count_colour(scr, LEVEL_COL, WIN_X, d + 80, r, d + 199), 322 * 120);
    EXPECT_EQ(getpixel(scr, WIN_X, d + 200), SCREEN_COL);
    EXPECT_EQ(getpixel(scr, WIN_X - 1, d + 100), SCREEN_COL);

    // The next template's box is shorter: the rest is view again.
    EXPECT_EQ(poll_at(template_x(21), template_y(21)), SELECTION_NOTHING);
    EXPECT_EQ(hovered_template, 21);
    EXPECT_EQ(getpixel(scr, WIN_X + 100, d + 5 * 8 + 15), 9);
    EXPECT_EQ(getpixel(scr, WIN_X + 100, d + 8 * 8 + 15), LEVEL_COL);

    // Off the grid, on the title bar: the caller's redraw takes the box away.
    EXPECT_EQ(poll_at(WIN_X + 100, title_y()), SELECTION_USED);
    EXPECT_EQ(hovered_template, -1);
    EXPECT_EQ(template_description_shown, 0);
    EXPECT_EQ(poll_at(WIN_X + 100, title_y()), SELECTION_NOTHING);
}

TEST_F(SelectWinDescription, PointingAtABlockDescribesItUntilThePointerLeaves)
{
    mark_palette(40, 0);
    start_window();
    EXPECT_EQ(poll_at(entry_x(0), entry_y(0)), SELECTION_NOTHING);
    EXPECT_EQ(hovered_block, 40);
    EXPECT_EQ(block_description_shown, 1);
    int d = bottom_edge(), r = right_edge();
    // The block's box runs from d to d + 39, with its text around d + 22. Nothing is restored
    // below it, so d + 40 keeps the screen colour.
    EXPECT_EQ(getpixel(scr, WIN_X, d), 9);
    EXPECT_EQ(getpixel(scr, r, d + 39), 9);
    EXPECT_EQ(getpixel(scr, WIN_X + 100, d + 40), SCREEN_COL);
    EXPECT_GT(count_colour(scr, 15, WIN_X + 2, d + 22, r - 1, d + 29), 0);
    EXPECT_EQ(poll_at(entry_x(0), entry_y(0)), SELECTION_NOTHING);     // same block: nothing new

    // Leaving the window: once to take the box away, the next pass puts the
    // window back, later passes do nothing.
    EXPECT_EQ(poll_at(10, 10), SELECTION_USED);
    EXPECT_EQ(hovered_block, -1);
    EXPECT_EQ(block_description_shown, 0);
    EXPECT_EQ(selection_window_away, 1);
    clear_to_color(scr, SCREEN_COL);
    EXPECT_EQ(poll_at(10, 10), SELECTION_NOTHING);
    EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y), 9);
    clear_to_color(scr, SCREEN_COL);
    EXPECT_EQ(poll_at(10, 10), SELECTION_NOTHING);
    EXPECT_EQ(selection_window_away, 3);
    EXPECT_EQ(getpixel(scr, WIN_X, WIN_Y), SCREEN_COL);
    // Pointing back inside resets the away count to 0.
    EXPECT_EQ(poll_at(entry_x(0), entry_y(0)), SELECTION_NOTHING);
    EXPECT_EQ(selection_window_away, 0);
}

TEST_F(SelectWinDescription, MovingFromABlockToATemplateKeepsTheTemplateBox)
{
    mark_palette(40, 0);
    start_window();
    EXPECT_EQ(poll_at(entry_x(0), entry_y(0)), SELECTION_NOTHING);
    // The template's box covers the block's; no redraw is asked for that would wipe it.
    EXPECT_EQ(poll_at(template_x(0), template_y(0)), SELECTION_NOTHING);
    EXPECT_EQ(template_description_shown, 1);
    EXPECT_EQ(block_description_shown, 0);
    EXPECT_EQ(hovered_block, -1);
    // Back to the block: the template box goes first, then the block's comes.
    EXPECT_EQ(poll_at(entry_x(0), entry_y(0)), SELECTION_USED);
    EXPECT_EQ(template_description_shown, 0);
    EXPECT_EQ(poll_at(entry_x(0), entry_y(0)), SELECTION_NOTHING);
    EXPECT_EQ(block_description_shown, 1);
}

TEST_F(SelectWinDescription, BoxesNearTheLevelsEdgesTakeOnlyWhatTheLevelPictureHas)
{
    start_window();
    struct Case { int x, y, vx, vy; };
    // Window positions and views near the level's and the screen's edges. In each case the
    // template box must still be shown.
    static const Case cases[] = {
        { 640 - 322, 480 - 160, 68, 76 },   // right and bottom of the level
        { -30, 100, 0, 0 },                 // left of the screen
        { 100, -60, 0, 0 },                 // above it
        { 300, 100, 200, 200 },             // a view off the level altogether
    };
    for (const Case &c : cases) {
        selection_window_x = c.x;
        selection_window_y = c.y;
        view_x = c.vx;
        view_y = c.vy;
        hovered_template = -1;
        // With the window 30 pixels off the left edge, x = 12 keeps the pointer on the visible
        // part of the template grid.
        int mx = c.x < 0 ? 12 : template_x(3);
        int my = template_y(3);
        EXPECT_EQ(poll_at(mx, my), SELECTION_NOTHING) << c.x << ", " << c.y;
        EXPECT_EQ(template_description_shown, 1);
    }
}

// ---------------------------------------------------------------------------
// Clicks on the grids
// ---------------------------------------------------------------------------

class SelectWinClicks : public SelectWin {};

TEST_F(SelectWinClicks, ClickingABlockAnswersItsNumberBelow999)
{
    // Shapes 7, 40 and 998 are answered with their number. 999, 1000 and 1023 answer
    // SELECTION_NOTHING. The empty entries 6..15 hold block 0 and answer 0.
    static const int palette[] = { 7, 40, 998, 999, 1000, 1023 };
    for (int s : palette)
        mark_palette(s, 0);
    start_window();
    struct Case { int entry, answer; };
    static const Case cases[] = {
        { 0, 7 }, { 1, 40 }, { 2, 998 }, { 3, SELECTION_NOTHING }, { 4, SELECTION_NOTHING },
        { 5, SELECTION_NOTHING }, { 6, 0 }, { 15, 0 },
    };
    for (const Case &c : cases) {
        int held = 1;
        EXPECT_EQ(click_at(entry_x(c.entry), entry_y(c.entry), &held), c.answer) << "entry " << c.entry;
        // Each click waited for the release, whatever it answered.
        EXPECT_EQ(held, 0) << "entry " << c.entry;
    }
}

// A creator's template runs it at once: here each is cancelled at its first
// screen (ESC in a picker or the key colour screen, Abort in the message
// editor and the lift creator); nothing is placed and the level is drawn again.
TEST_F(SelectWinClicks, ClickingATemplateAnswersItOrRunsItsCreator)
{
    start_window();
    struct Case { int kind, answer; const char *message; };
    // Kinds below 200 answer SELECTION_TEMPLATE + k and leave the level picture alone. Kinds
    // 200..209 and 250 answer SELECTION_USED, and afterwards the level picture is expected to show
    // shape 0's colour.
    static const Case cases[] = {
        { 0, SELECTION_TEMPLATE, NULL }, { 3, SELECTION_TEMPLATE, NULL }, { 99, SELECTION_TEMPLATE, NULL },
        { 115, SELECTION_TEMPLATE, NULL }, { 199, SELECTION_TEMPLATE, NULL },
        { 200, SELECTION_USED, NULL }, { 201, SELECTION_USED, NULL },
        { 202, SELECTION_USED, NULL }, { 203, SELECTION_USED, NULL },
        { 204, SELECTION_USED, NULL }, { 205, SELECTION_USED, NULL },
        { 206, SELECTION_USED, NULL }, { 207, SELECTION_USED, NULL },
        { 208, SELECTION_USED, NULL }, { 209, SELECTION_USED, NULL },
        { 250, SELECTION_USED, NULL },
    };
    int k = 0;
    for (const Case &c : cases) {
        // Stepping by 7 modulo 48 visits cells in all three template rows: 7, 14, 21, ..., 42, 1
        // and so on.
        k = (k + 7) % 48;       // across all three rows shown
        qtf_ints[k][0] = c.kind;
        clear_to_color(level_bitmap, LEVEL_COL);
        last_message[0] = '\0';
        int before = message_count;
        // The object counts before the click. A cancelled creator must leave them unchanged.
        int items_before = sort_items(), enemies_before = sort_enemies();
        int x = template_x(k), y = template_y(k);
        mouse_x = x;
        mouse_y = y;
        mouse_b = 1;
        // Each script starts with a press and release on the template, then feeds the input that
        // cancels that kind's first screen.
        if (c.kind == 206)      // Abort in the message editor
            script_pointer({ { x, y, 1 }, { x, y, 0 }, { 150, 204, 1 }, { 150, 204, 0 }, { 150, 204, 0 } });
        else if (c.kind == 208) // Abort on the lift creator's first screen
            script_pointer({ { x, y, 1 }, { x, y, 0 }, { 320, 185, 1 }, { 320, 185, 0 }, { 320, 185, 0 } });
        else
            script_pointer({ { x, y, 1 }, { x, y, 0 }, { x, y, 0 }, { x, y, 0, KEY_ESC }, { x, y, 0 } });
        int answer = handle_selection_window();
        // The script is stopped before the checks, so no leftover pointer state reaches the next
        // case.
        stop_pointer_script();
        EXPECT_EQ(mouse_b, 0) << "kind " << c.kind;
        // The creator must leave both the button and ESC released, so the next case starts with
        // neither held.
        EXPECT_EQ(key[KEY_ESC], 0) << "kind " << c.kind;
        EXPECT_EQ(sort_items(), items_before) << "kind " << c.kind;
        EXPECT_EQ(sort_enemies(), enemies_before) << "kind " << c.kind;
        EXPECT_EQ(num_lifts, 0) << "kind " << c.kind;
        if (c.answer == SELECTION_TEMPLATE) {
            EXPECT_EQ(answer, SELECTION_TEMPLATE + k) << "kind " << c.kind;
            EXPECT_EQ(message_count, before) << "kind " << c.kind;
            EXPECT_EQ(getpixel(level_bitmap, 10, 10), LEVEL_COL) << "kind " << c.kind;
            continue;
        }
        EXPECT_EQ(answer, SELECTION_USED) << "kind " << c.kind;
        EXPECT_EQ(message_count, before + (c.message ? 1 : 0)) << "kind " << c.kind;
        if (c.message) {
            EXPECT_STREQ(last_message, c.message) << "kind " << c.kind;
        }
        EXPECT_EQ(getpixel(level_bitmap, 10, 10), BLOCK0_COL) << "kind " << c.kind;    // level redrawn
    }
}

TEST_F(SelectWinClicks, TheFramesLastLineBelongsToTheLastTemplateRowShown)
{
    start_window();
    qtf_ints[35][0] = 3;        // row 2, column 3
    qtf_ints[51][0] = 3;        // row 3: not shown
    // 13 + 15 + 60 is the frame's bottom line. A click there falls to the last row shown, row 2,
    // so column 3 gives template 35. Template 51 in the hidden row 3 is not reached.
    int my = WIN_Y + special_section_top + 15 + 60;     // the frame's bottom line
    EXPECT_EQ(click_at(template_x(3), my), SELECTION_TEMPLATE + 35);
    EXPECT_EQ(hovered_template, 35);
}

TEST_F(SelectWinClicks, ButtonHeldOutsideTheWindowDoesNothing)
{
    start_window();
    mouse_x = 10;
    mouse_y = 10;
    mouse_b = 1;
    // A button held down outside the window neither answers nor starts a drag; the window stays
    // where it was.
    EXPECT_EQ(handle_selection_window(), SELECTION_NOTHING);
    EXPECT_EQ(selection_window_x, WIN_X);
}

// ---------------------------------------------------------------------------
// The extended palette's button
// ---------------------------------------------------------------------------

TEST_F(SelectWin, BlockButtonTakesItsColourFromThePaletteWords)
{
    clear_to_color(shape_bitmaps[300], 77);
    struct Case { int listed, first, base; };
    // The return value and ring colour are 11 when the shape is neither listed nor first, 12 when
    // it is listed only, and 10 whenever it is first.
    static const Case cases[] = { { 0, 0, 11 }, { 1, 0, 12 }, { 1, 1, 10 }, { 0, 1, 10 } };
    for (const Case &c : cases) {
        clear_to_color(scr, SCREEN_COL);
        shape_attributes[300][palette_listed] = c.listed;
        shape_attributes[300][palette_first] = c.first;
        // The button spans 50..77 (28 pixels). The fourth ring is base + 6, and the shape fills
        // 54..73 by 64..83 inside the frame.
        EXPECT_EQ(draw_block_button(50, 60, 300, 4, 2), c.base);
        EXPECT_EQ(getpixel(scr, 50, 60), c.base);               // outer ring
        EXPECT_EQ(getpixel(scr, 50 + 27, 60 + 27), c.base);
        EXPECT_EQ(getpixel(scr, 53, 70), c.base + 6);           // fourth ring
        EXPECT_EQ(getpixel(scr, 54, 64), 77);                   // the shape inside
        EXPECT_EQ(getpixel(scr, 73, 83), 77);
        EXPECT_EQ(getpixel(scr, 78, 60), SCREEN_COL);
    }
    // Shape numbers outside 0..1023 return 11 and leave the button's inside undrawn.
    for (int s : { -1, 1024, 5000 }) {
        clear_to_color(scr, SCREEN_COL);
        EXPECT_EQ(draw_block_button(50, 60, s, 4, 2), 11) << s;
        EXPECT_EQ(getpixel(scr, 60, 70), SCREEN_COL) << s;     // no shape
    }
}

} // namespace
