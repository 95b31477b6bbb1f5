// level_diff.cpp: compares two level files for the whole-program tests: cells changed, the record counts of each, and with --fields every item and enemy word that differs.
#include "vx.h"

#include <cstdio>
#include <cstring>

static int grid[LEVEL_CELLS][LEVEL_CELLS];
static int old_items[MAX_ITEMS][ITEM_WORDS];
static int old_ei[MAX_ENEMIES][EI_WORDS];
static float old_ef[MAX_ENEMIES][EF_WORDS];

// The k-th record of its kind in a table, counted in order: the editor sorts
// on saving, so records are paired by kind and order, not by index.
static int nth_of_kind(const int *kinds, int count, int kind, int k)
{
    for (int i = 0; i < count; i++)
        if (kinds[i] == kind && k-- == 0)
            return i;
    return -1;
}

// One line for each word that differs between paired records: items paired
// by type and shape, enemies by type.
static void print_field_changes()
{
    static int old_kind[MAX_ITEMS], new_kind[MAX_ITEMS];
    for (int i = 0; i < MAX_ITEMS; i++) {
        old_kind[i] = old_items[i][IT_TYPE] * 4096 + old_items[i][IT_SHAPE];
        new_kind[i] = items[i][IT_TYPE] * 4096 + items[i][IT_SHAPE];
    }
    for (int i = 0; i < MAX_ITEMS; i++) {
        if (!old_items[i][IT_TYPE])
            continue;
        int k = 0;
        for (int j = 0; j < i; j++)
            k += old_kind[j] == old_kind[i];
        int n = nth_of_kind(new_kind, MAX_ITEMS, old_kind[i], k);
        for (int w = 0; w < ITEM_WORDS && n >= 0; w++)
            if (old_items[i][w] != items[n][w])
                printf("item %d word %d: %d -> %d\n", i, w, old_items[i][w], items[n][w]);
    }
    static int old_type[MAX_ENEMIES], new_type[MAX_ENEMIES];
    for (int e = 0; e < MAX_ENEMIES; e++) {
        old_type[e] = old_ei[e][EI_TYPE];
        new_type[e] = Ei[e][EI_TYPE];
    }
    for (int e = 0; e < MAX_ENEMIES; e++) {
        if (!old_type[e])
            continue;
        int k = 0;
        for (int j = 0; j < e; j++)
            k += old_type[j] == old_type[e];
        int n = nth_of_kind(new_type, MAX_ENEMIES, old_type[e], k);
        if (n < 0)
            continue;
        for (int w = 0; w < EI_WORDS; w++)
            if (old_ei[e][w] != Ei[n][w])
                printf("enemy %d int %d: %d -> %d\n", e, w, old_ei[e][w], Ei[n][w]);
        for (int w = 0; w < EF_WORDS; w++)
            if (memcmp(&old_ef[e][w], &Ef[n][w], sizeof(float)))
                printf("enemy %d float %d: %g -> %g\n", e, w, old_ef[e][w], Ef[n][w]);
    }
}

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
    int fields = argc == 4 && !strcmp(argv[3], "--fields");
    if (argc != 3 && !fields) {
        fprintf(stderr, "usage: level_diff OLD.VXL NEW.VXL [--fields]\n");
        return 2;
    }
    platform_init_headless();
    messages_silenced = 1;
    level_counts a, b;
    if (!read_level(argv[1], &a))
        return 1;
    memcpy(grid, blocks, sizeof grid);
    memcpy(old_items, items, sizeof old_items);
    memcpy(old_ei, Ei, sizeof old_ei);
    memcpy(old_ef, Ef, sizeof old_ef);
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
    if (fields)
        print_field_changes();
    return 0;
}
