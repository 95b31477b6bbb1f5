// test_editor_floodfill.cpp: the block flood fill.
#include "tests/editor_test_util.h"

#include <cstring>
#include <vector>

namespace {

enum { N = LEVEL_CELLS, FILL = 5 };

typedef int Grid[N][N];

// Every cell holds `value`, the Draw Item is block FILL and nothing is drawn.
class FloodFill : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        level_all(0);
        draw_item_type = 1;
        draw_item = FILL;
    }
    static void level_all(int value)
    {
        for (int x = 0; x < N; x++)
            for (int y = 0; y < N; y++)
                blocks[x][y] = value;
    }
    // The level as the fill should leave it: the area of c 8-connected to
    // (x, y) := b, found independently of the fill's own tables.
    static void expected_fill(Grid out, int x, int y, int b)
    {
        memcpy(out, blocks, sizeof(Grid));
        int c = blocks[x][y];
        std::vector<int> todo(1, x * N + y);
        out[x][y] = b;
        while (!todo.empty()) {
            int cell = todo.back();
            todo.pop_back();
            for (int dx = -1; dx <= 1; dx++)
                for (int dy = -1; dy <= 1; dy++) {
                    int nx = cell / N + dx, ny = cell % N + dy;
                    if (nx < 0 || nx >= N || ny < 0 || ny >= N || out[nx][ny] != c)
                        continue;
                    out[nx][ny] = b;
                    todo.push_back(nx * N + ny);
                }
        }
    }
    // Cells that differ from `want`, with the first few named.
    static int cells_differing(const Grid want)
    {
        int n = 0;
        for (int x = 0; x < N; x++)
            for (int y = 0; y < N; y++)
                if (blocks[x][y] != want[x][y]) {
                    if (n < 5)
                        ADD_FAILURE() << "cell (" << x << ", " << y << ") holds " << blocks[x][y]
                                      << ", wanted " << want[x][y];
                    n++;
                }
        return n;
    }
    static int count_value(int v)
    {
        int n = 0;
        for (int x = 0; x < N; x++)
            for (int y = 0; y < N; y++)
                n += blocks[x][y] == v;
        return n;
    }
    // Fills from (x, y) and checks the result against the independent fill.
    static void expect_fill_matches(int x, int y)
    {
        static Grid want;
        expected_fill(want, x, y, draw_item);
        flood_fill_blocks(x, y);
        EXPECT_EQ(cells_differing(want), 0) << "fill from (" << x << ", " << y << ")";
    }
    static unsigned next_random(unsigned *seed)
    {
        *seed = *seed * 1103515245u + 12345u;
        return (*seed >> 16) & 0x7fff;
    }
    // Cells of the rectangle hold `value` with the given chance in percent, else 0.
    static void scatter(unsigned seed, int percent, int value, int x1, int y1, int x2, int y2)
    {
        for (int x = x1; x <= x2; x++)
            for (int y = y1; y <= y2; y++)
                blocks[x][y] = (int)(next_random(&seed) % 100) < percent ? value : 0;
    }
};

// ---------------------------------------------------------------------------
// Areas the span table holds
// ---------------------------------------------------------------------------

TEST_F(FloodFill, EmptyLevelFillsEveryCellWithOneSpanARow)
{
    static const int starts[][2] = { { 0, 0 }, { 99, 99 }, { 99, 0 }, { 0, 99 }, { 50, 37 } };
    for (const auto &s : starts) {
        SCOPED_TRACE(testing::Message() << "from " << s[0] << ", " << s[1]);
        level_all(0);
        flood_fill_blocks(s[0], s[1]);
        EXPECT_EQ(count_value(FILL), N * N);
        EXPECT_EQ(flood_span_count, 99);
        EXPECT_EQ(flood_spans_full, 0);
    }
}

TEST_F(FloodFill, CornerContactJoinsTheCheckerboard)
{
    // A 6 x 6 patch of 0 and 1 in a field of 2: each value's 18 cells touch only at corners.
    static const int starts[][3] = { { 20, 30, 0 }, { 25, 35, 0 }, { 21, 30, 1 }, { 25, 30, 1 }, { 22, 34, 0 } };
    for (const auto &s : starts) {
        SCOPED_TRACE(testing::Message() << "from " << s[0] << ", " << s[1]);
        level_all(2);
        for (int x = 20; x < 26; x++)
            for (int y = 30; y < 36; y++)
                blocks[x][y] = (x + y) % 2;
        static Grid want;
        memcpy(want, blocks, sizeof want);
        for (int x = 20; x < 26; x++)
            for (int y = 30; y < 36; y++)
                if (want[x][y] == s[2])
                    want[x][y] = FILL;
        flood_fill_blocks(s[0], s[1]);
        EXPECT_EQ(cells_differing(want), 0);
        EXPECT_EQ(count_value(FILL), 18);
        EXPECT_EQ(flood_spans_full, 0);
    }
}

TEST_F(FloodFill, CupFillsBothArmsAndTheBottom)
{
    // Arms at columns 10 and 20 (rows 10..30) joined by row 30; the same
    // shape upside down; and a cup whose right arm leans off by a corner.
    level_all(2);
    for (int y = 10; y <= 30; y++)
        blocks[10][y] = blocks[20][y] = 0;
    for (int x = 10; x <= 20; x++)
        blocks[x][30] = 0;
    for (int y = 50; y <= 70; y++)
        blocks[40][y] = blocks[60][y] = 7;
    for (int x = 40; x <= 60; x++)
        blocks[x][50] = 7;
    for (int x = 70; x <= 80; x++)
        blocks[x][90] = 3;
    for (int y = 70; y < 90; y++)
        blocks[70][y] = blocks[81 + (y % 2)][y] = 3;
    blocks[81][89] = 3;

    expect_fill_matches(10, 10);
    EXPECT_EQ(count_value(FILL), 21 * 2 + 9);
    draw_item = 6;
    expect_fill_matches(60, 70);
    EXPECT_EQ(count_value(6), 21 * 2 + 19);
    draw_item = 8;
    expect_fill_matches(70, 70);
    EXPECT_EQ(count_value(3), 0);
    EXPECT_EQ(flood_spans_full, 0);
}

TEST_F(FloodFill, AreasAlongTheGridEdgesFillToTheEdge)
{
    // A one-cell ring around the level of 0 inside a field of 2, filled from
    // each side; then runs of a row or column ending at the last cell.
    static const int starts[][2] = { { 0, 50 }, { 99, 50 }, { 50, 0 }, { 50, 99 }, { 99, 99 }, { 0, 0 } };
    for (const auto &s : starts) {
        SCOPED_TRACE(testing::Message() << "from " << s[0] << ", " << s[1]);
        level_all(2);
        for (int i = 0; i < N; i++)
            blocks[i][0] = blocks[i][99] = blocks[0][i] = blocks[99][i] = 0;
        flood_fill_blocks(s[0], s[1]);
        EXPECT_EQ(count_value(FILL), 396);
        EXPECT_EQ(count_value(2), 98 * 98);
    }
    level_all(2);
    for (int x = 60; x < N; x++)
        blocks[x][0] = 4;           // row 0, reaching column 99
    for (int y = 40; y < N; y++)
        blocks[0][y] = 9;           // column 0, reaching row 99
    expect_fill_matches(70, 0);
    EXPECT_EQ(count_value(FILL), 40);
    expect_fill_matches(0, 99);
    EXPECT_EQ(count_value(FILL), 100);
}

TEST_F(FloodFill, SmallRaggedAreasMatchAnEightWayFill)
{
    // Scattered blocks in a walled 20 x 20 window: small enough for the
    // span table, ragged enough for runs recorded more than once.
    static const int cases[][2] = { { 1, 20 }, { 2, 35 }, { 3, 45 }, { 4, 55 }, { 5, 65 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c[0] << ", " << c[1] << "%");
        level_all(9);
        scatter((unsigned)c[0], c[1], 1, 40, 40, 59, 59);
        blocks[50][50] = 0;
        expect_fill_matches(50, 50);
        EXPECT_EQ(flood_spans_full, 0);
        EXPECT_LE(flood_span_count, FLOOD_SPANS - 1);
    }
}

// ---------------------------------------------------------------------------
// Nothing to fill
// ---------------------------------------------------------------------------

TEST_F(FloodFill, NothingChangesForTheSameBlockOrANonBlockDrawItem)
{
    static const int cases[][2] = {     // draw_item_type, draw_item
        { 1, 0 }, { 2, FILL }, { 3, FILL }, { 5, FILL }, { 0, FILL }, { 4, FILL }
    };
    scatter(7, 30, 3, 0, 0, 99, 99);
    blocks[10][10] = 0;
    static Grid before;
    memcpy(before, blocks, sizeof before);
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c[0] << " item " << c[1]);
        draw_item_type = c[0];
        draw_item = c[1];
        flood_fill_blocks(10, 10);
        EXPECT_EQ(cells_differing(before), 0);
        EXPECT_EQ(flood_span_count, 0);
    }
}

TEST_F(FloodFill, CellsOutsideTheGridAreIgnored)
{
    // The map's edge gives column or row 100.
    static const int starts[][2] = { { 100, 50 }, { 50, 100 }, { 100, 100 }, { -1, 0 }, { 0, -1 }, { 1000000, 3 } };
    scatter(11, 40, 3, 0, 0, 99, 99);
    static Grid before;
    memcpy(before, blocks, sizeof before);
    for (const auto &s : starts) {
        SCOPED_TRACE(testing::Message() << "at " << s[0] << ", " << s[1]);
        flood_fill_blocks(s[0], s[1]);
        EXPECT_EQ(cells_differing(before), 0);
        EXPECT_EQ(flood_span_count, 0);
    }
}

// ---------------------------------------------------------------------------
// Areas too ragged for the span table
// ---------------------------------------------------------------------------

TEST_F(FloodFill, WholeLevelCheckerboardFillsEveryCornerConnectedCell)
{
    for (int x = 0; x < N; x++)
        for (int y = 0; y < N; y++)
            blocks[x][y] = (x + y) % 2;
    flood_fill_blocks(37, 61);      // a 0: one run a cell, 5,000 runs
    EXPECT_EQ(flood_spans_full, 1);
    EXPECT_LT(flood_span_count, FLOOD_SPANS);
    EXPECT_EQ(count_value(FILL), N * N / 2);
    EXPECT_EQ(count_value(1), N * N / 2);
    for (int x = 0; x < N; x++)
        for (int y = 0; y < N; y++)
            ASSERT_EQ(blocks[x][y], (x + y) % 2 ? 1 : FILL) << x << ", " << y;
}

TEST_F(FloodFill, ScatteredBlocksFillTheWholeBackgroundButSealedPockets)
{
    static const int cases[][2] = { { 21, 15 }, { 22, 30 }, { 23, 40 }, { 24, 48 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c[0] << ", " << c[1] << "%");
        scatter((unsigned)c[0], c[1], 7, 0, 0, 99, 99);
        // A pocket of 0 sealed by a ring of 7, and a clear start.
        for (int x = 69; x <= 73; x++)
            for (int y = 19; y <= 23; y++)
                blocks[x][y] = (x == 69 || x == 73 || y == 19 || y == 23) ? 7 : 0;
        blocks[5][5] = 0;
        expect_fill_matches(5, 5);
        EXPECT_EQ(flood_spans_full, 1);
        for (int x = 70; x <= 72; x++)
            for (int y = 20; y <= 22; y++)
                EXPECT_EQ(blocks[x][y], 0) << "pocket cell " << x << ", " << y;
    }
}

// ---------------------------------------------------------------------------
// The picture follows
// ---------------------------------------------------------------------------

class FloodFillRedraw : public FloodFill {
protected:
    void SetUp() override
    {
        FloodFill::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
        ASSERT_EQ(create_render_bitmaps(), 1);
        memset(animation_table, 0, sizeof animation_table);
        clear_to_color(shape_bitmaps[0], 50);
        clear_to_color(shape_bitmaps[FILL], 51);
        clear_to_color(shape_bitmaps[2], 52);
        zoom_scale = 4;
        redraw_level();
    }
    void TearDown() override
    {
        destroy_render_bitmaps();
        destroy_shape_bitmaps();
        FloodFill::TearDown();
    }
    static int cell_pixel(int x, int y)
    {
        return getpixel(level_bitmap, x * CELL_SIZE + 10, y * CELL_SIZE + 10);
    }
};

TEST_F(FloodFillRedraw, EveryCallRedrawsTheLevel)
{
    flood_fill_blocks(3, 4);
    EXPECT_EQ(cell_pixel(0, 0), 51);
    EXPECT_EQ(cell_pixel(99, 99), 51);
    // Even a call that fills nothing shows what changed since.
    blocks[8][8] = 2;
    flood_fill_blocks(100, 100);
    EXPECT_EQ(cell_pixel(8, 8), 52);
    blocks[9][9] = 2;
    flood_fill_blocks(8, 8);        // the two 2s touch at a corner: both give way
    EXPECT_EQ(cell_pixel(8, 8), 51);
    EXPECT_EQ(cell_pixel(9, 9), 51);
}

}  // namespace
