// test_block_rows.cpp: the level picture copied a block row at a time shows what one blit per cell showed.
#include "tests/test_util.h"

#include <cstring>

namespace {

// Each test starts from the same set of shape pictures and block grid, with two 8-bit pictures of
// the whole level: one drawn a cell at a time by blit_each_cell, the other by copy_block_rows.
class BlockRows : public ScratchFolder {
protected:
    void SetUp() override
    {
        ScratchFolder::SetUp();
        // ASSERT_EQ ends SetUp here if the shapes are not made, so the loops below never write
        // into shape bitmaps that do not exist.
        ASSERT_EQ(create_shape_bitmaps(), 1);
        // Each pixel gets (s*7 + x*3 + y*11) & 255, which differs between shapes and along each
        // row. A wrong shape, or a row copied at the wrong offset, then shows as a differing byte.
        // For example, shape 2 at (1, 1) holds 14 + 3 + 11 = 28.
        for (int s = 0; s < NUM_SHAPES; s++)
            for (int y = 0; y < SHAPE_SIZE; y++)
                for (int x = 0; x < SHAPE_SIZE; x++)
                    putpixel(shape_bitmaps[s], x, y, (s * 7 + x * 3 + y * 11) & 255);
        // Every kind of cell: shapes, the translucent block, values without a shape.
        unsigned seed = 12345;
        for (int x = 0; x < LEVEL_CELLS; x++)
            for (int y = 0; y < LEVEL_CELLS; y++) {
                // Fixed seed and linear congruential step, so every run builds the same grid.
                seed = seed * 1103515245u + 12345u;
                // seed >> 16 is at most 65535, so pick lies in -60..1139; the range takes in
                // negative values as well as high ones.
                int pick = (int)(seed >> 16) % 1200 - 60;
                // Cells whose x + y is a multiple of 37 get the translucent block, so it occurs on
                // diagonals all over the grid.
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
    // Both are made in SetUp and freed in TearDown, so each test gets fresh pictures.
    BITMAP *want = NULL, *got = NULL;
};

// What the pictures were drawn with before: one blit per cell.
void blit_each_cell(BITMAP *pic, int translucent_as_empty)
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            int v = blocks[x][y];
            BITMAP *b = block_shape(v);
            // A value with no shape leaves whatever the picture held in that cell.
            if (!b)
                continue;
            // Checked only after the null test, so the translucent block is swapped for shape 0
            // only when it has a shape of its own.
            if (translucent_as_empty && v == MAP_TRANSLUCENT_BLOCK)
                b = block_shape(0);
            blit(b, pic, 0, 0, x * CELL_SIZE, y * CELL_SIZE, SHAPE_SIZE, SHAPE_SIZE);
        }
}

// Compares w bytes of each row through the line pointers, one byte per pixel in these 8-bit
// pictures. Both pictures must be the same size.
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
    // Paired with blit_each_cell(…, 1): shapeless cells must still hold the 77 both pictures
    // started with.
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK);
    EXPECT_TRUE(same_pixels(want, got));
}

TEST_F(BlockRows, EditorCellsWithoutShapeAreColourZero)
{
    clear_bitmap(want);
    clear_to_color(got, 77);
    blit_each_cell(want, 0);
    // got starts at 77 but want at 0, so this passes only if copy_block_rows writes colour 0 into
    // every shapeless cell.
    copy_block_rows(got, 0, -1);
    EXPECT_TRUE(same_pixels(want, got));
}

TEST_F(BlockRows, AClippedPictureIsClippedAsABlitClips)
{
    clear_to_color(want, 5);
    clear_to_color(got, 5);
    // Both pictures get the same clip, so pixels outside it must keep colour 5 in both.
    set_clip_rect(want, 110, 230, 1500, 1777);
    set_clip_rect(got, 110, 230, 1500, 1777);
    blit_each_cell(want, 1);
    copy_block_rows(got, -1, MAP_TRANSLUCENT_BLOCK);
    set_clip_rect(want, 0, 0, LEVEL_PIXELS - 1, LEVEL_PIXELS - 1);
    EXPECT_TRUE(same_pixels(want, got));
}

}
