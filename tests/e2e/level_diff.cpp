// level_diff.cpp: compares two level files for the whole-program tests: cells changed, and the record counts of each.
#include "vx.h"

#include <cstdio>
#include <cstring>

static int grid[LEVEL_CELLS][LEVEL_CELLS];

struct level_counts {
    int items, enemies, lifts;
};

static int read_level(const char *path, level_counts *c)
{
    snprintf(level_filename, sizeof level_filename, "%s", path);
    if (!load_level(1000, 0))
        return 0;
    c->items = c->enemies = 0;
    for (int i = 0; i < MAX_ITEMS; i++)
        c->items += items[i][IT_TYPE] != 0;
    for (int e = 0; e < MAX_ENEMIES; e++)
        c->enemies += Ei[e][EI_TYPE] != 0;
    c->lifts = num_lifts;
    return 1;
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: level_diff OLD.VXL NEW.VXL\n");
        return 2;
    }
    platform_init_headless();
    messages_silenced = 1;
    level_counts a, b;
    if (!read_level(argv[1], &a))
        return 1;
    memcpy(grid, blocks, sizeof grid);
    if (!read_level(argv[2], &b))
        return 1;
    int changed = 0, value = -1;
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            if (grid[x][y] != blocks[x][y]) {
                changed++;
                value = blocks[x][y];
            }
    printf("cells %d value %d items %d %d enemies %d %d lifts %d %d\n", changed, value,
           a.items, b.items, a.enemies, b.enemies, a.lifts, b.lifts);
    return 0;
}
