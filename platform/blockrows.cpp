// blockrows.cpp: the grid's block shapes copied into a level picture a block row at a time.
#include "vx.h"

#include <cstring>

// A cell's shape, or NULL when its value has none.
static BITMAP *cell_shape(int v, int translucent, BITMAP *empty)
{
    if (translucent >= 0 && v == translucent && empty)
        return empty;
    return block_shape(v);
}

// The fast way needs plain 8-bit pictures of the sizes the level and the
// shapes have, and a picture that clips nothing of the level.
static int can_copy_rows(BITMAP *pic)
{
    if (!is_memory_bitmap(pic) || bitmap_color_depth(pic) != 8 || pic->w < LEVEL_PIXELS ||
        pic->h < LEVEL_PIXELS)
        return 0;
    if (pic->clip && (pic->cl > 0 || pic->ct > 0 || pic->cr < LEVEL_PIXELS || pic->cb < LEVEL_PIXELS))
        return 0;
    for (int v = 0; v < NUM_SHAPES; v++) {
        BITMAP *b = block_shape(v);
        if (b && (!is_memory_bitmap(b) || bitmap_color_depth(b) != 8 || b->w < SHAPE_SIZE ||
                  b->h < SHAPE_SIZE))
            return 0;
    }
    return 1;
}

static void copy_cells_one_by_one(BITMAP *pic, int unknown, int translucent, BITMAP *empty)
{
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++) {
            BITMAP *b = cell_shape(blocks[x][y], translucent, empty);
            if (b)
                blit(b, pic, 0, 0, x * CELL_SIZE, y * CELL_SIZE, SHAPE_SIZE, SHAPE_SIZE);
            else if (unknown >= 0)
                rectfill(pic, x * CELL_SIZE, y * CELL_SIZE, x * CELL_SIZE + SHAPE_SIZE - 1,
                         y * CELL_SIZE + SHAPE_SIZE - 1, unknown);
        }
}

void copy_block_rows(BITMAP *pic, int unknown, int translucent)
{
    if (!pic)
        return;
    BITMAP *empty = block_shape(0);
    if (!can_copy_rows(pic)) {
        copy_cells_one_by_one(pic, unknown, translucent, empty);
        return;
    }
    BITMAP *row[LEVEL_CELLS];
    for (int y = 0; y < LEVEL_CELLS; y++) {
        for (int x = 0; x < LEVEL_CELLS; x++)
            row[x] = cell_shape(blocks[x][y], translucent, empty);
        for (int l = 0; l < SHAPE_SIZE; l++) {
            unsigned char *line = pic->line[y * CELL_SIZE + l];
            for (int x = 0; x < LEVEL_CELLS; x++, line += CELL_SIZE) {
                if (row[x])
                    memcpy(line, row[x]->line[l], SHAPE_SIZE);
                else if (unknown >= 0)
                    memset(line, unknown, SHAPE_SIZE);
            }
        }
    }
}
