// test_block_rows.cpp: the level picture copied a block row at a time shows what one blit per cell showed, and its window copied cell by cell what blit copies.
#include "tests/test_util.h"

#include <cstring>

namespace {

class BlockRows : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        ASSERT_EQ(create_shape_bitmaps(), 1);
        for (int s = 0; s < NUM_SHAPES; s++)
            for (int y = 0; y < SHAPE_SIZE; y++)
                for (int x = 0; x < SHAPE_SIZE; x++)
                    putpixel(shape_bitmaps[s], x, y, (s * 7 + x * 3 + y * 11) & 255);
        // Every kind of cell: shapes, the translucent block, values without a shape.
        unsigned seed = 12345;
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++) {
                seed = seed * 1103515245u + 12345u;
                int pick = (int)(seed >> 16) % 1200 - 60;
                blocks[x][y] = (x + y) % 37 == 0 ? MAP_TRANSLUCENT_BLOCK : pick;
            }
        want = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
        got = create_bitmap_ex(8, LEVEL_PIXELS, LEVEL_PIXELS);
    }
    void TearDown() override
    {
        destroy_bitmap(want);
        destroy_bitmap(got);
        destroy_shape_bitmaps();
        ScratchFolder::TearDown();
    }
    BITMAP *want = NULL, *got = NULL;
};

// What the pictures were drawn with before: one blit per cell.
void blit_each_cell(BITMAP *pic, int translucent_as_empty)
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            int v = blocks[x][y];
            BITMAP *b = block_shape(v);
            if (!b)
                continue;
            if (translucent_as_empty && v == MAP_TRANSLUCENT_BLOCK)
                b = block_shape(0);
            blit(b, pic, 0, 0, x * CELL_SIZE, y * CELL_SIZE, SHAPE_SIZE, SHAPE_SIZE);
        }
}

int same_pixels(BITMAP *a, BITMAP *b)
{
    for (int y = 0; y < a->h; y++)
        if (memcmp(a->line[y], b->line[y], a->w) != 0)
            return 0;
    return 1;
}

TEST_F(BlockRows, GameCellsWithoutShapeKeepWhatWasThere)
{
    clear_to_color(want, 77);
    clear_to_color(got, 77);
    blit_each_cell(want, 1);
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK, NULL);
    EXPECT_TRUE(same_pixels(want, got));
}

TEST_F(BlockRows, EditorCellsWithoutShapeAreColourZero)
{
    clear_bitmap(want);
    clear_to_color(got, 77);
    blit_each_cell(want, 0);
    copy_block_rows(got, 0, -1, NULL);
    EXPECT_TRUE(same_pixels(want, got));
}

TEST_F(BlockRows, AClippedPictureIsClippedAsABlitClips)
{
    clear_to_color(want, 5);
    clear_to_color(got, 5);
    set_clip_rect(want, 110, 230, 1500, 1777);
    set_clip_rect(got, 110, 230, 1500, 1777);
    blit_each_cell(want, 1);
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK, NULL);
    set_clip_rect(want, 0, 0, LEVEL_PIXELS - 1, LEVEL_PIXELS - 1);
    EXPECT_TRUE(same_pixels(want, got));
}


BITMAP *held[LEVEL_CELLS][LEVEL_CELLS];

TEST_F(BlockRows, TheTableOfHeldCellsNamesTheShapeEachCellGot)
{
    BITMAP *before = want;      // a mark no shape can be
    for (auto &column : held)
        for (auto &cell : column)
            cell = before;
    clear_to_color(got, 77);
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK, held);
    int named = 0, kept = 0;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            int v = blocks[x][y];
            BITMAP *b = v == MAP_TRANSLUCENT_BLOCK ? block_shape(0) : block_shape(v);
            ASSERT_EQ(held[x][y], b ? b : before) << x << ", " << y << ": value " << v;
            named += b != NULL;
            kept += b == NULL;
        }
    EXPECT_GT(named, 0);
    EXPECT_GT(kept, 0);
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            if (held[x][y] == before)
                held[x][y] = NULL;
    EXPECT_TRUE(held_cells_hold_their_shapes(got, held));

    // The editor's colour for cells without a shape is no shape's.
    copy_block_rows(got, 0, -1, held);
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            ASSERT_EQ(held[x][y], block_shape(blocks[x][y])) << x << ", " << y;

    // A clipped picture may hold part of a shape: no cell is named.
    set_clip_rect(got, 110, 230, 1500, 1777);
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK, held);
    for (auto &column : held)
        for (auto *cell : column)
            ASSERT_EQ(cell, nullptr);
}

// Windows of every width and offset within a cell, at the picture's edges
// too, copied cell by cell into a larger target: exactly what blit copies,
// and nothing beside it.
TEST_F(BlockRows, AWindowCopiedByCellsIsTheWindowsBlit)
{
    clear_to_color(got, 77);
    memset(held, 0, sizeof held);
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK, held);
    // Lines drawn across some cells, as lift paths are: those come from the picture.
    unsigned seed = 777;
    for (int k = 0; k < 400; k++) {
        seed = seed * 1103515245u + 12345u;
        int x = (int)(seed >> 8) % LEVEL_PIXELS, y = (int)(seed >> 4) % LEVEL_PIXELS;
        line(got, x, y, x + 37, y + 11, k & 255);
        for (int cx = x / CELL_SIZE; cx <= (x + 37) / CELL_SIZE && cx < LEVEL_CELLS; cx++)
            for (int cy = y / CELL_SIZE; cy <= (y + 11) / CELL_SIZE && cy < LEVEL_CELLS; cy++)
                held[cx][cy] = NULL;
    }
    ASSERT_TRUE(held_cells_hold_their_shapes(got, held));

    const struct { int sx, sy, w, h; } windows[] = {
        { 0, 0, 1, 1 }, { 19, 19, 1, 1 }, { 5, 3, 10, 4 }, { 7, 0, 13, 20 }, { 7, 1, 14, 21 },
        { 0, 0, 20, 20 }, { 0, 0, 32, 19 }, { 1, 0, 32, 40 }, { 13, 17, 33, 23 }, { 19, 39, 52, 41 },
        { 8, 0, 44, 3 }, { 123, 456, 640, 480 }, { 333, 20, 1024, 768 }, { 976, 1232, 1024, 768 },
        { 1980, 1980, 20, 20 }, { 1988, 1995, 12, 5 }, { 1, 1, 1999, 1999 }, { 0, 0, 2000, 2000 },
    };
    int old_wide = wide_scans_wanted;
    for (int wide = 0; wide <= 1; wide++)
        for (const auto &c : windows) {
            SCOPED_TRACE(testing::Message() << "window " << c.w << " x " << c.h << " at " << c.sx << ", "
                                            << c.sy << (wide ? ", wide" : ""));
            wide_scans_wanted = wide;
            BITMAP *a = create_bitmap_ex(8, c.w + 40, c.h + 2), *b = create_bitmap_ex(8, c.w + 40, c.h + 2);
            clear_to_color(a, 201);
            clear_to_color(b, 201);
            blit(got, a, c.sx, c.sy, 0, 0, c.w, c.h);
            copy_window_by_cells(got, held, b, c.sx, c.sy, c.w, c.h);
            EXPECT_TRUE(same_pixels(a, b));
            destroy_bitmap(a);
            destroy_bitmap(b);
        }
    wide_scans_wanted = old_wide;
}

}
