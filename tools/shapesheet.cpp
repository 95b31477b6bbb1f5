// shapesheet.cpp: draws every shape, animation sequence and the palette of sprit001.vx into one picture file.
#include "vx.h"

#include <cstdio>

// The viewer only reads the shape file; the level hooks have nothing to do.
int sort_items() { return level_header[HDR_ITEM_COUNT]; }
int sort_enemies() { return level_header[HDR_ENEMY_COUNT]; }
int construct_lift(int n, const char *name, int w, int h, int col, int ns)
{
    return allocate_lift(n, name, w, h, col, ns);
}

enum {
    GRID = 32,              // shapes per row and column of the grid
    CELL_W = 44,            // a shape at twice its size with a little room
    CELL_H = 52,            // and its number under it
    SHEET_W = GRID * CELL_W,
    STRIP_W = SHEET_W / 2,  // two sequence strips side by side
    STRIP_H = 44,
    SWATCH = 24,
    BACKGROUND = 241,       // shows the transparent parts of sprites
    LABEL = 15
};

static void draw_shape_grid(BITMAP *sheet)
{
    for (int s = 0; s < NUM_SHAPES; s++) {
        int x = (s % GRID) * CELL_W + 2, y = (s / GRID) * CELL_H + 2;
        rectfill(sheet, x, y, x + 2 * SHAPE_SIZE - 1, y + 2 * SHAPE_SIZE - 1, BACKGROUND);
        stretch_sprite(sheet, shape_bitmaps[s], x, y, 2 * SHAPE_SIZE, 2 * SHAPE_SIZE);
        textprintf_ex(sheet, font, x, y + 2 * SHAPE_SIZE + 1, LABEL, -1, "%d", s);
    }
}

static int sequence_in_use(int n)
{
    for (int row = 0; row < ANIM_ROWS; row++)
        if (animation_table[row][n] != 0)
            return 1;
    return 0;
}

// One strip per sequence in use: its number, last frame and delay, then frames 0..last.
static int draw_sequence_strips(BITMAP *sheet, int top)
{
    int k = 0;
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        if (!sequence_in_use(n))
            continue;
        int x = (k % 2) * STRIP_W + 2, y = top + (k / 2) * STRIP_H;
        int last = animation_table[last_frame][n];
        textprintf_ex(sheet, font, x, y + 4, LABEL, -1, "s%d", n);
        textprintf_ex(sheet, font, x, y + 14, 7, -1, "l%d", last);
        textprintf_ex(sheet, font, x, y + 24, 7, -1, "d%d", animation_table[frame_delay][n]);
        for (int f = 0; f <= last && f < MAX_FRAMES; f++) {
            int fx = x + 40 + f * 42;
            rectfill(sheet, fx, y, fx + 39, y + 39, BACKGROUND);
            int s = sequence_frame_shape(n, f);
            if (s >= 0)
                stretch_sprite(sheet, shape_bitmaps[s], fx, y, 40, 40);
        }
        k++;
    }
    return top + ((k + 1) / 2) * STRIP_H;
}

// The palette as 16 x 16 swatches, and the interface colours written on the dialog backgrounds.
static void draw_palette_panel(BITMAP *sheet, int top)
{
    for (int c = 0; c < 256; c++) {
        int x = 2 + (c % 16) * SWATCH, y = top + (c / 16) * SWATCH;
        rectfill(sheet, x, y, x + SWATCH - 2, y + SWATCH - 2, c);
    }
    static const int backgrounds[] = { 0, 234, 237, 238, 241 };
    int x0 = 2 + 16 * SWATCH + 20;
    for (int b = 0; b < 5; b++) {
        int y = top + b * 60;
        rectfill(sheet, x0, y, x0 + 500, y + 54, backgrounds[b]);
        for (int c = 1; c <= 15; c++)
            textprintf_ex(sheet, font, x0 + 4 + ((c - 1) % 8) * 60, y + 4 + ((c - 1) / 8) * 12, c, -1, "col%d", c);
        static const int named[] = { 105, 127, 136, 137, 200, 208, 239, 240 };
        for (int i = 0; i < 8; i++)
            textprintf_ex(sheet, font, x0 + 4 + i * 60, y + 30, named[i], -1, "c%d", named[i]);
    }
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: shapesheet OUTPUT.bmp|OUTPUT.pcx  (reads sprit001.vx here)\n");
        return 2;
    }
    if (!platform_init_headless()) {
        fprintf(stderr, "shapesheet: can't start the library\n");
        return 1;
    }
    messages_silenced = 1;
    if (!create_shape_bitmaps() || !load_sprit_file()) {
        fprintf(stderr, "shapesheet: can't read %s\n", sprit_filename);
        return 1;
    }
    int strips = 0;
    for (int n = 0; n < NUM_SEQUENCES; n++)
        strips += sequence_in_use(n);
    int strip_top = GRID * CELL_H + 10;
    int palette_top = strip_top + ((strips + 1) / 2) * STRIP_H + 10;
    BITMAP *sheet = create_bitmap_ex(8, SHEET_W, palette_top + 16 * SWATCH + 10);
    if (!sheet) {
        fprintf(stderr, "shapesheet: out of memory\n");
        return 1;
    }
    clear_to_color(sheet, 0);
    draw_shape_grid(sheet);
    draw_sequence_strips(sheet, strip_top);
    draw_palette_panel(sheet, palette_top);
    int ok = save_bitmap(argv[1], sheet, palette) == 0;
    destroy_bitmap(sheet);
    destroy_shape_bitmaps();
    if (!ok) {
        fprintf(stderr, "shapesheet: can't write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
