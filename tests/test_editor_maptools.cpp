// test_editor_maptools.cpp: the block fill and its family pieces, rectangle drags, edge scrolling, the view copy and the preview.
#include "tests/editor_test_util.h"

#include <cstring>

namespace {

// A memory screen of the given size for the edit view, with the view and
// the Draw Item back at their start values.
class MapTools : public EditorTest {
protected:
    // Each test starts from the same editor state: view at the origin, Draw Item kind 1 with item
    // 16 and no button held, because the functions under test read and write these globals.
    void SetUp() override
    {
        EditorTest::SetUp();
        // A 640 x 480 screen is the default; the scroll tests call use_screen again for other
        // sizes.
        use_screen(640, 480);
        view_x = view_y = 0;
        draw_item_type = 1;
        draw_item = 16;
        mouse_b = 0;
    }
    void TearDown() override
    {
        // message_target still points at scr, so it is cleared before scr is freed and no later
        // message can be drawn onto a destroyed bitmap.
        message_target = NULL;
        if (scr)
            destroy_bitmap(scr);
        mouse_b = 0;
        EditorTest::TearDown();
    }
    // Replaces the fixture's screen with a cleared 8-bit memory bitmap of w by h and sends
    // messages to it; the previous bitmap is freed first, so calling this several times in one
    // test leaks nothing.
    void use_screen(int w, int h)
    {
        if (scr)
            destroy_bitmap(scr);
        scr = create_bitmap_ex(8, w, h);
        // ASSERT_NE only returns from this helper, so a failed allocation ends the test through
        // the null checks the callers hit next.
        ASSERT_NE(scr, nullptr);
        clear_bitmap(scr);
        message_target = scr;
    }
    // Owned by the fixture: created by use_screen, freed in TearDown, NULL until the first
    // use_screen.
    BITMAP *scr = NULL;
};

// The three empty subclasses only group the tests by tool under separate names; they share
// MapTools' set-up.
class MapToolsFill : public MapTools {};
class MapToolsDrag : public MapTools {};
class MapToolsScroll : public MapTools {};

// One fill_piece check: the first five fields are passed in this order, and want is the block it
// must return.
struct PieceCase {
    int b, w, h, dx, dy, want;
};

// old is passed as the block already in the cell; each failure names its case, so one bad entry in
// a table does not hide the others.
void expect_pieces(const PieceCase *cases, int n, int old)
{
    for (int i = 0; i < n; i++) {
        const PieceCase &c = cases[i];
        EXPECT_EQ(fill_piece(c.b, c.w, c.h, c.dx, c.dy, old), c.want)
            << "block " << c.b << " in " << c.w << " x " << c.h << " at (" << c.dx << ", " << c.dy << ")";
    }
}

// In a 1 x 1 rectangle every block, in a family or not, is laid as itself, and the old block 7 is
// never returned.
TEST_F(MapToolsFill, OneCellTakesTheBlockItself)
{
    static const int singles[] = { 0, 16, 33, 35, 161, 162, 163, 177, 179, 576, 580, 583, 588,
                                   590, 591, 608, 612, 622, 640, 647, 656, 600 };
    for (int b : singles)
        EXPECT_EQ(fill_piece(b, 1, 1, 0, 0, 7), b) << "block " << b;
}

// A 5 x 4 rectangle frames each family. For earth, corners go 640 to 643 (top-left, top-right,
// bottom-left, bottom-right), the left and right edges are 644 and 645, the top and bottom 646 and
// 647, and the inside is 656; any member, such as 640 or 647, lays the same frame.
TEST_F(MapToolsFill, BoxFamiliesFrameAFiveByFour)
{
    static const PieceCase cases[] = {
        // earth box: corners, each edge, inside
        { 656, 5, 4, 0, 0, 640 }, { 656, 5, 4, 4, 0, 641 }, { 656, 5, 4, 0, 3, 642 }, { 656, 5, 4, 4, 3, 643 },
        { 656, 5, 4, 0, 1, 644 }, { 656, 5, 4, 0, 2, 644 }, { 656, 5, 4, 4, 1, 645 }, { 656, 5, 4, 4, 2, 645 },
        { 656, 5, 4, 1, 0, 646 }, { 656, 5, 4, 3, 0, 646 }, { 656, 5, 4, 2, 3, 647 },
        { 656, 5, 4, 1, 1, 656 }, { 656, 5, 4, 3, 2, 656 },
        { 640, 5, 4, 2, 2, 656 }, { 647, 5, 4, 0, 0, 640 },
        // steel pipe frame; any member of 576..592 makes it
        { 576, 5, 4, 0, 0, 576 }, { 576, 5, 4, 4, 0, 577 }, { 576, 5, 4, 0, 3, 578 }, { 576, 5, 4, 4, 3, 579 },
        { 576, 5, 4, 0, 1, 580 }, { 576, 5, 4, 4, 2, 580 }, { 576, 5, 4, 2, 0, 582 }, { 576, 5, 4, 2, 3, 582 },
        { 592, 5, 4, 0, 0, 576 }, { 583, 5, 4, 4, 3, 579 },
        // copper pipe frame
        { 608, 5, 4, 0, 0, 608 }, { 608, 5, 4, 4, 0, 609 }, { 608, 5, 4, 0, 3, 610 }, { 608, 5, 4, 4, 3, 611 },
        { 608, 5, 4, 0, 2, 612 }, { 608, 5, 4, 4, 1, 612 }, { 608, 5, 4, 1, 0, 614 }, { 624, 5, 4, 3, 3, 614 },
        // girder and log: end pieces by column, in every row
        { 162, 5, 4, 0, 0, 161 }, { 162, 5, 4, 0, 3, 161 }, { 161, 5, 4, 2, 1, 162 }, { 163, 5, 4, 4, 2, 163 },
        { 178, 5, 4, 0, 2, 177 }, { 177, 5, 4, 2, 0, 178 }, { 179, 5, 4, 4, 3, 179 },
        // family 33: end pieces by row, in every column
        { 34, 5, 4, 0, 0, 33 }, { 34, 5, 4, 4, 0, 33 }, { 33, 5, 4, 2, 1, 34 }, { 35, 5, 4, 0, 3, 35 },
        // no family
        { 600, 5, 4, 0, 0, 600 }, { 600, 5, 4, 2, 2, 600 }, { 593, 5, 4, 0, 0, 593 }, { 657, 5, 4, 4, 3, 657 },
        { 36, 5, 4, 0, 0, 36 }, { 164, 5, 4, 4, 3, 164 },
    };
    // Old is 7 here, which appears in no case, so a returned 7 would show a cell wrongly left
    // alone.
    expect_pieces(cases, sizeof cases / sizeof cases[0], 7);
}

// Pipe frames leave the inside cell as it was (123 and 0 come back), while the earth box fills its
// inside with 656 even at 3 x 3. At 2 x 2 every cell is a corner: girders pick their end by
// column, family 33 by row.
TEST_F(MapToolsFill, PipeFramesKeepTheirInsideAndSmallestBoxIsAllCorners)
{
    EXPECT_EQ(fill_piece(576, 5, 4, 2, 1, 123), 123);
    EXPECT_EQ(fill_piece(608, 3, 3, 1, 1, 0), 0);
    EXPECT_EQ(fill_piece(656, 3, 3, 1, 1, 123), 656);
    static const PieceCase corners[] = {
        { 656, 2, 2, 0, 0, 640 }, { 656, 2, 2, 1, 0, 641 }, { 656, 2, 2, 0, 1, 642 }, { 656, 2, 2, 1, 1, 643 },
        { 580, 2, 2, 0, 0, 576 }, { 580, 2, 2, 1, 0, 577 }, { 580, 2, 2, 0, 1, 578 }, { 580, 2, 2, 1, 1, 579 },
        { 162, 2, 2, 0, 1, 161 }, { 162, 2, 2, 1, 0, 163 }, { 34, 2, 2, 1, 0, 33 }, { 34, 2, 2, 0, 1, 35 },
    };
    expect_pieces(corners, sizeof corners / sizeof corners[0], 7);
}

// With height 1, only the pipe, girder and log families use end pieces: steel becomes 590, then
// 582, then 588 from left to right, and copper becomes 622, 614 and 620. A width of 2 has only the
// two ends, for example 161 then 163. Box families and family 33 are laid unchanged.
TEST_F(MapToolsFill, OneRowLaysOnlyTheRowFamilies)
{
    static const PieceCase cases[] = {
        { 583, 3, 1, 0, 0, 590 }, { 583, 3, 1, 1, 0, 582 }, { 583, 3, 1, 2, 0, 588 },
        { 582, 4, 1, 2, 0, 582 }, { 590, 4, 1, 3, 0, 588 }, { 588, 4, 1, 0, 0, 590 },
        { 615, 3, 1, 0, 0, 622 }, { 620, 3, 1, 1, 0, 614 }, { 614, 3, 1, 2, 0, 620 }, { 622, 2, 1, 1, 0, 620 },
        { 162, 3, 1, 0, 0, 161 }, { 161, 3, 1, 1, 0, 162 }, { 163, 3, 1, 2, 0, 163 },
        { 179, 5, 1, 0, 0, 177 }, { 177, 5, 1, 3, 0, 178 }, { 178, 5, 1, 4, 0, 179 },
        { 161, 2, 1, 0, 0, 161 }, { 161, 2, 1, 1, 0, 163 },
        // laid plain in a row
        { 34, 3, 1, 0, 0, 34 }, { 33, 3, 1, 2, 0, 33 }, { 656, 3, 1, 0, 0, 656 }, { 640, 3, 1, 2, 0, 640 },
        { 576, 3, 1, 0, 0, 576 }, { 580, 3, 1, 0, 0, 580 }, { 591, 3, 1, 2, 0, 591 }, { 612, 3, 1, 0, 0, 612 },
        { 600, 3, 1, 1, 0, 600 },
    };
    expect_pieces(cases, sizeof cases / sizeof cases[0], 7);
}

// With width 1 the column families use top, middle and bottom pieces: 33, 34 and 35; steel 591,
// 580 and 589; copper 623, 612 and 621. A copper column of 2 is 623 over 621, and the girder and
// box families are laid unchanged.
TEST_F(MapToolsFill, OneColumnLaysOnlyTheColumnFamilies)
{
    static const PieceCase cases[] = {
        { 583, 1, 3, 0, 0, 583 }, { 583, 1, 3, 0, 1, 583 }, { 583, 1, 3, 0, 2, 583 },
        { 34, 1, 3, 0, 0, 33 }, { 33, 1, 3, 0, 1, 34 }, { 35, 1, 3, 0, 2, 35 },
        { 580, 1, 4, 0, 0, 591 }, { 581, 1, 4, 0, 2, 580 }, { 589, 1, 4, 0, 3, 589 }, { 590, 1, 4, 0, 0, 591 },
        { 612, 1, 3, 0, 0, 623 }, { 613, 1, 3, 0, 1, 612 }, { 621, 1, 3, 0, 2, 621 }, { 622, 1, 2, 0, 1, 621 },
        // laid plain in a column
        { 162, 1, 3, 0, 0, 162 }, { 177, 1, 3, 0, 2, 177 }, { 656, 1, 3, 0, 0, 656 }, { 643, 1, 3, 0, 1, 643 },
        { 591, 1, 3, 0, 0, 591 }, { 582, 1, 3, 0, 1, 582 }, { 623, 1, 3, 0, 2, 623 }, { 600, 1, 3, 0, 1, 600 },
    };
    expect_pieces(cases, sizeof cases / sizeof cases[0], 7);
}

// Sets all LEVEL_CELLS x LEVEL_CELLS cells, so a later count sees only what the fill wrote.
void set_all_blocks(int v)
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = v;
}

// block_rect is half-open: {20, 30, 25, 34} covers x 20 to 24 and y 30 to 33, a 5 x 4 box. Every
// cell inside must match fill_piece with old 9, and every cell outside must still be 9.
TEST_F(MapToolsFill, FillBlockRectWritesOnlyItsRectangle)
{
    struct Case { int b; int inside; };
    static const Case cases[] = { { 600, 600 }, { 656, 656 }, { 576, 9 }, { 608, 9 }, { 162, 162 } };
    for (const Case &c : cases) {
        set_all_blocks(9);
        block_rect = { 20, 30, 25, 34 };
        draw_item_type = 1;
        draw_item = c.b;
        fill_block_rect();
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++) {
                int want = 9;
                if (x >= 20 && x < 25 && y >= 30 && y < 34)
                    want = fill_piece(c.b, 5, 4, x - 20, y - 30, 9);
                ASSERT_EQ(blocks[x][y], want) << "block " << c.b << " cell " << x << ", " << y;
            }
        // Cell (22, 31) is inside the frame: pipe frames keep the old 9, the other blocks lay
        // their fill piece there.
        EXPECT_EQ(blocks[22][31], c.inside);
    }
}

// fill_blocks clips to the 100-cell grid and never swaps corners. {98, 98, 103, 101} keeps x 98 to
// 99 and y 98 to 99, which is 4 cells; {-2, -3, 1, 2} keeps x 0 and y 0 to 1, which is 2 cells. A
// zero-width or reversed rectangle writes nothing.
TEST_F(MapToolsFill, FillStaysInsideTheGrid)
{
    struct Case { BlockRect r; int written; };
    static const Case cases[] = {
        { { 98, 98, 103, 101 }, 4 },
        { { -2, -3, 1, 2 }, 2 },
        { { 99, 0, 100, 100 }, 100 },
        { { 5, 5, 5, 9 }, 0 },
        { { 8, 5, 5, 9 }, 0 },
    };
    for (const Case &c : cases) {
        set_all_blocks(0);
        fill_blocks(c.r, 600);
        int written = 0;
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++)
                written += blocks[x][y] == 600;
        EXPECT_EQ(written, c.written) << c.r.x1 << ", " << c.r.y1 << ", " << c.r.x2 << ", " << c.r.y2;
    }
}

// Corners (10, 10) and (7, 12) order to {7, 10, 11, 13}, so the fill covers x 7 to 10 and y 10 to
// 12 inclusive. Block 600 is in no family, so every cell is 600 and the checked ring around it
// stays 0.
TEST_F(MapToolsFill, DragThenFillOfTheExampleRectangle)
{
    set_all_blocks(0);
    block_rect = ordered_block_rect(10, 10, 7, 12);
    draw_item = 600;
    fill_block_rect();
    for (int x = 5; x < 13; x++)
        for (int y = 8; y < 15; y++)
            EXPECT_EQ(blocks[x][y], (x >= 7 && x <= 10 && y >= 10 && y <= 12) ? 600 : 0) << x << ", " << y;
}

// The two pointer cells come in any order and are first clamped to 0 to 99; the result runs from
// the smaller cell to the larger plus one. For example (100, 100) twice clamps to 99 and gives
// {99, 99, 100, 100}, and (3, 4) with (-2, -1) gives {0, 0, 4, 5}.
TEST_F(MapToolsDrag, RectangleIsOrderedWhateverTheCornerOrder)
{
    struct Case { int x1, y1, x2, y2; BlockRect want; };
    static const Case cases[] = {
        { 10, 10, 7, 12, { 7, 10, 11, 13 } },
        { 7, 12, 10, 10, { 7, 10, 11, 13 } },
        { 7, 10, 10, 12, { 7, 10, 11, 13 } },
        { 10, 12, 7, 10, { 7, 10, 11, 13 } },
        { 5, 6, 5, 6, { 5, 6, 6, 7 } },
        { 0, 0, 99, 99, { 0, 0, 100, 100 } },
        { 99, 99, 0, 0, { 0, 0, 100, 100 } },
        // pointer cells past the grid are cut back to it
        { 90, 95, 100, 100, { 90, 95, 100, 100 } },
        { 99, 99, 100, 100, { 99, 99, 100, 100 } },
        { 100, 100, 100, 100, { 99, 99, 100, 100 } },
        { 3, 4, -2, -1, { 0, 0, 4, 5 } },
    };
    for (const Case &c : cases) {
        BlockRect r = ordered_block_rect(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(r.x1, c.want.x1) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
        EXPECT_EQ(r.y1, c.want.y1) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
        EXPECT_EQ(r.x2, c.want.x2) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
        EXPECT_EQ(r.y2, c.want.y2) << c.x1 << ", " << c.y1 << " to " << c.x2 << ", " << c.y2;
    }
}

// With the button already up, drag_block_rect returns 1 at once and makes the rectangle the single
// start cell, ignoring whatever x2 and y2 held, here -5 and 300.
TEST_F(MapToolsDrag, ReleasedButtonLeavesTheStartCell)
{
    struct Case { int x, y; };
    static const Case cases[] = { { 10, 10 }, { 0, 0 }, { 99, 99 } };
    for (const Case &c : cases) {
        block_rect = { c.x, c.y, -5, 300 };
        mouse_b = 0;
        EXPECT_EQ(drag_block_rect(), 1);
        EXPECT_EQ(block_rect.x1, c.x);
        EXPECT_EQ(block_rect.y1, c.y);
        EXPECT_EQ(block_rect.x2, c.x + 1);
        EXPECT_EQ(block_rect.y2, c.y + 1);
    }
}

// The cell is the view plus pointer / 20, capped at 99: 5 + 639 / 20 = 36, while 49 + 1023 / 20 =
// 100 is held at 99.
TEST_F(MapToolsDrag, PointerCellIsClampedToTheGrid)
{
    struct Case { int view, pointer, want; };
    static const Case cases[] = {
        { 0, 0, 0 }, { 0, 19, 0 }, { 0, 20, 1 }, { 5, 639, 36 }, { 68, 639, 99 },
        { 49, 1023, 99 }, { 62, 767, 99 }, { 90, 400, 99 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(pointer_cell(c.view, c.pointer), c.want) << c.view << " + " << c.pointer;
}

// Each limit is 100 - size / 20, for example 640 / 20 = 32 gives 68 and 1024 / 20 = 51 gives 49,
// so a view at the limit still fills the screen with whole cells.
TEST_F(MapToolsScroll, ViewLimitsForEachScreenSize)
{
    struct Case { int size, limit; };
    static const Case cases[] = { { 640, 68 }, { 480, 76 }, { 800, 60 }, { 600, 70 }, { 1024, 49 }, { 768, 62 } };
    for (const Case &c : cases)
        EXPECT_EQ(view_limit(c.size), c.limit) << c.size;
}

// The view steps back one when the pointer is below 4 and forward one when it is at size - 3 or
// more, and it stops at 0 and at view_limit. A view past the limit (80 on 480) is set back to 76,
// but 0 moves are reported.
TEST_F(MapToolsScroll, OneAxisStepsAndStopsAtItsLimits)
{
    struct Case { int view, pointer, size, want_view, want_moves; };
    static const Case cases[] = {
        { 5, 0, 480, 4, 1 }, { 5, 3, 480, 4, 1 }, { 5, 4, 480, 5, 0 },
        { 1, 2, 480, 0, 1 }, { 0, 2, 480, 0, 0 },
        { 5, 476, 480, 5, 0 }, { 5, 477, 480, 6, 1 }, { 5, 479, 480, 6, 1 },
        { 75, 479, 480, 76, 1 }, { 76, 479, 480, 76, 0 }, { 80, 479, 480, 76, 0 },
        { 59, 799, 800, 60, 1 }, { 60, 799, 800, 60, 0 },
        { 48, 1023, 1024, 49, 1 }, { 49, 1023, 1024, 49, 0 }, { 62, 767, 768, 62, 0 },
        { 30, 240, 480, 30, 0 },
    };
    for (const Case &c : cases) {
        int view = c.view;
        EXPECT_EQ(scroll_axis(&view, c.pointer, c.size), c.want_moves)
            << "view " << c.view << " pointer " << c.pointer << " size " << c.size;
        EXPECT_EQ(view, c.want_view) << "view " << c.view << " pointer " << c.pointer << " size " << c.size;
    }
}

// Each call moves both axes, so the return is 2; five calls take 5 to 0, and the sixth moves
// nothing and returns 0.
TEST_F(MapToolsScroll, PointerInTheTopLeftCornerWalksTheViewToTheOrigin)
{
    view_x = view_y = 5;
    mouse_x = mouse_y = 2;
    for (int step = 4; step >= 0; step--) {
        EXPECT_EQ(scroll_view_at_edges(), 2);
        EXPECT_EQ(view_x, step);
        EXPECT_EQ(view_y, step);
    }
    EXPECT_EQ(scroll_view_at_edges(), 0);
    EXPECT_EQ(view_x, 0);
    EXPECT_EQ(view_y, 0);
}

// The limits follow the screen set by use_screen: one below the limit, the far corner moves once
// and then stops.
TEST_F(MapToolsScroll, EachScreenSizeStopsAtItsOwnFarCorner)
{
    struct Case { int w, h, limit_x, limit_y; };
    static const Case cases[] = { { 640, 480, 68, 76 }, { 800, 600, 60, 70 }, { 1024, 768, 49, 62 } };
    for (const Case &c : cases) {
        use_screen(c.w, c.h);
        view_x = c.limit_x - 1;
        view_y = c.limit_y - 1;
        mouse_x = c.w - 1;
        mouse_y = c.h - 1;
        EXPECT_EQ(scroll_view_at_edges(), 2) << c.w;
        EXPECT_EQ(scroll_view_at_edges(), 0) << c.w;
        EXPECT_EQ(view_x, c.limit_x) << c.w;
        EXPECT_EQ(view_y, c.limit_y) << c.w;
    }
}

// Pointers 1 or 2 pixels inside an edge move only that axis; the middle moves none, and a corner
// moves both.
TEST_F(MapToolsScroll, OneEdgeMovesOneAxisAndTheMiddleNone)
{
    struct Case { int mx, my, want_moves, want_x, want_y; };
    static const Case cases[] = {
        { 320, 240, 0, 10, 10 }, { 320, 1, 1, 10, 9 }, { 320, 478, 1, 10, 11 },
        { 1, 240, 1, 9, 10 }, { 638, 240, 1, 11, 10 }, { 638, 1, 2, 11, 9 }, { 1, 478, 2, 9, 11 },
    };
    for (const Case &c : cases) {
        view_x = view_y = 10;
        mouse_x = c.mx;
        mouse_y = c.my;
        EXPECT_EQ(scroll_view_at_edges(), c.want_moves) << c.mx << ", " << c.my;
        EXPECT_EQ(view_x, c.want_x) << c.mx << ", " << c.my;
        EXPECT_EQ(view_y, c.want_y) << c.mx << ", " << c.my;
    }
}

// A level picture whose every pixel tells where it is.
BITMAP *make_marked_level()
{
    // Each pixel holds 1 + (cell x + 7 * cell y) % 250, so it ranges from 1 to 250. This differs
    // from the 255 fill of the screen, and neighbouring cells differ, so a wrong offset shows.
    BITMAP *b = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    for (int y = 0; y < LEVEL_PIXELS; y++)
        for (int x = 0; x < LEVEL_PIXELS; x++)
            _putpixel(b, x, y, 1 + (x / CELL_SIZE + 7 * (y / CELL_SIZE)) % 250);
    return b;
}

TEST_F(MapTools, EditViewCopiesWholeCellsFromTheView)
{
    // level_bitmap is a global used by other tests; it is swapped out here and restored at the
    // end.
    BITMAP *saved = level_bitmap;
    level_bitmap = make_marked_level();
    ASSERT_NE(level_bitmap, nullptr);
    use_screen(650, 495);
    clear_to_color(scr, 255);
    // The view is in cells, so (12, 30) starts the copy at pixel (240, 600) of the level.
    view_x = 12;
    view_y = 30;
    draw_edit_view();
    EXPECT_EQ(getpixel(scr, 0, 0), getpixel(level_bitmap, 240, 600));
    EXPECT_EQ(getpixel(scr, 639, 479), getpixel(level_bitmap, 240 + 639, 600 + 479));
    EXPECT_EQ(getpixel(scr, 300, 17), getpixel(level_bitmap, 540, 617));
    // Only whole 20-pixel cells are copied: 650 x 495 holds 32 x 24 cells, that is 640 x 480
    // pixels, so column 640 and row 480 keep the 255 fill.
    EXPECT_EQ(getpixel(scr, 640, 10), 255);
    EXPECT_EQ(getpixel(scr, 10, 480), 255);
    destroy_bitmap(level_bitmap);
    level_bitmap = saved;
}

TEST_F(MapTools, PreviewShapeByDrawItemKind)
{
    // Kind 5 reads its shape from qtf_ints[item][1]: 600 is taken as it is, while -5, an item of
    // 100, and kinds 2 and 3 give -1. Kind 4 gives 0.
    qtf_ints[3][1] = 600;
    qtf_ints[4][1] = -5;
    struct Case { int type, item, want; };
    static const Case cases[] = {
        { 1, 16, 16 }, { 1, 656, 656 }, { 4, 77, 0 }, { 5, 3, 600 }, { 5, 4, -1 }, { 5, 100, -1 },
        { 2, 3, -1 }, { 3, 3, -1 },
    };
    for (const Case &c : cases) {
        draw_item_type = c.type;
        draw_item = c.item;
        EXPECT_EQ(preview_shape(), c.want) << c.type << " " << c.item;
    }
}

// The shape is put on a black cell image, the cell under the pointer is backed up first, and the
// screen is restored afterwards.
TEST_F(MapTools, BlinkShowsTheShapeOnBlackAndRestoresTheCell)
{
    ASSERT_EQ(create_shape_bitmaps(), 1);
    clear_bitmap(shape_bitmaps[600]);
    putpixel(shape_bitmaps[600], 3, 4, 5);
    cell_backup = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    cell_shape = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    cell_image = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    qtf_ints[2][1] = 600;
    struct Case { int type, item; };
    static const Case cases[] = { { 1, 600 }, { 5, 2 } };
    for (const Case &c : cases) {
        clear_to_color(scr, 200);
        putpixel(scr, 105, 63, 17);
        view_x = 10;
        view_y = 20;
        // With the pointer at (110, 70), the cell starts at screen pixel (100, 60), so screen
        // (105, 63) is backup pixel (5, 3). The shape's pixel (3, 4) would land on (103, 64),
        // which must still be 200.
        mouse_x = 110;
        mouse_y = 70;
        draw_item_type = c.type;
        draw_item = c.item;
        blink_draw_item();
        EXPECT_EQ(getpixel(cell_image, 3, 4), 5) << c.type;
        EXPECT_EQ(getpixel(cell_image, 0, 0), 0) << c.type;
        EXPECT_EQ(getpixel(cell_backup, 5, 3), 17) << c.type;
        EXPECT_EQ(getpixel(scr, 105, 63), 17) << c.type;
        EXPECT_EQ(getpixel(scr, 103, 64), 200) << c.type;
    }
    // The cell bitmaps are globals, so they are set back to NULL after freeing to keep
    // BlinkWithoutItsCellsDrawsNothing valid.
    destroy_bitmap(cell_backup);
    destroy_bitmap(cell_shape);
    destroy_bitmap(cell_image);
    cell_backup = cell_shape = cell_image = NULL;
    destroy_shape_bitmaps();
}

// Kinds 2 and 3 have no block shape, but the cell is still backed up: pixel (45, 47) lies at (5,
// 7) in the cell starting at (40, 40), and the screen is left unchanged.
TEST_F(MapTools, BlinkOfAnItemOrEnemyLeavesTheScreenAsItWas)
{
    put_item(0, ITEM_BONUS, 600, 1);
    put_enemy(0, 3, 2);
    cell_backup = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    cell_shape = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    cell_image = create_bitmap_ex(8, CELL_SIZE, CELL_SIZE);
    static const int types[] = { 2, 3 };
    for (int type : types) {
        clear_to_color(scr, 200);
        putpixel(scr, 45, 47, 17);
        view_x = view_y = 0;
        mouse_x = 50;
        mouse_y = 50;
        draw_item_type = type;
        draw_item = 0;
        blink_draw_item();
        EXPECT_EQ(getpixel(cell_backup, 5, 7), 17) << type;
        EXPECT_EQ(getpixel(scr, 45, 47), 17) << type;
        EXPECT_EQ(getpixel(scr, 50, 50), 200) << type;
    }
    destroy_bitmap(cell_backup);
    destroy_bitmap(cell_shape);
    destroy_bitmap(cell_image);
    cell_backup = cell_shape = cell_image = NULL;
}

// With the cell bitmaps left NULL, blink_draw_item returns without touching the screen.
TEST_F(MapTools, BlinkWithoutItsCellsDrawsNothing)
{
    clear_to_color(scr, 200);
    mouse_x = mouse_y = 50;
    blink_draw_item();
    EXPECT_EQ(getpixel(scr, 45, 45), 200);
}

} // namespace
