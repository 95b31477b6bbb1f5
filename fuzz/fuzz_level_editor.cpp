// fuzz_level_editor.cpp: a level file through the editor: its picture, views, info boxes, Save Level and a read back that must give the same level.
#include "fuzz/fuzz_editor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// The input is written as LEVELS/LEVEL100.VXL, so it loads and saves as level 100.
enum { FUZZ_LEVEL = 100 };

// The level as the writer sees it, to compare with what reads back.
struct level_copy {
    int header[HEADER_WORDS];
    int blocks[LEVEL_CELLS][LEVEL_CELLS];
    int items[MAX_ITEMS][ITEM_WORDS];
    float Ef[MAX_ENEMIES][EF_WORDS];
    int Ei[MAX_ENEMIES][EI_WORDS];
    int lifts[MAX_LIFTS][4 + 4 * MAX_LIFT_STEPS];
};

// Zeroes first, so slots past the counts compare equal. A lift flattens to w, h, col, ns, then
// four words per step (x, y, value, type): a two-step lift fills words 0 to 11.
static void copy_level(level_copy *c)
{
    memset(c, 0, sizeof *c);
    memcpy(c->header, level_header, sizeof c->header);
    memcpy(c->blocks, blocks, sizeof c->blocks);
    for (int i = 0; i < level_header[HDR_ITEM_COUNT]; i++)
        memcpy(c->items[i], items[i], sizeof c->items[i]);
    for (int e = 0; e < level_header[HDR_ENEMY_COUNT]; e++) {
        memcpy(c->Ef[e], Ef[e], sizeof c->Ef[e]);
        memcpy(c->Ei[e], Ei[e], sizeof c->Ei[e]);
    }
    for (int l = 0; l < level_header[HDR_LIFT_COUNT]; l++) {
        const lift *lf = lifts[l];
        int *v = c->lifts[l];
        v[0] = lf->w, v[1] = lf->h, v[2] = lf->col, v[3] = lf->ns;
        for (int s = 0; s < lf->ns; s++) {
            const lift_step *st = lift_steps[l][s];
            v[4 + 4 * s] = st->x, v[5 + 4 * s] = st->y;
            v[6 + 4 * s] = st->value, v[7 + 4 * s] = st->type;
        }
    }
}

// Floats are stored as "%f": six decimals are what must come back.
static int same_float(float a, float b)
{
    char ta[64], tb[64];
    format_float(ta, sizeof ta, a);
    format_float(tb, sizeof tb, b);
    return strcmp(ta, tb) == 0;
}

// Names the first word that differs, so a finding says what was lost.
static int same_words(const char *what, const int *a, const int *b, int n)
{
    for (int i = 0; i < n; i++)
        if (a[i] != b[i]) {
            fprintf(stderr, "%s word %d: saved %d, read back %d\n", what, i, a[i], b[i]);
            return 0;
        }
    return 1;
}

static void check_same_level(const level_copy *a, const level_copy *b)
{
    // The && chain stops at the first table that differs, so only one message is printed.
    int same = same_words("header", a->header, b->header, HEADER_WORDS) &&
               same_words("blocks", &a->blocks[0][0], &b->blocks[0][0], LEVEL_CELLS * LEVEL_CELLS) &&
               same_words("items", &a->items[0][0], &b->items[0][0], MAX_ITEMS * ITEM_WORDS) &&
               same_words("Ei", &a->Ei[0][0], &b->Ei[0][0], MAX_ENEMIES * EI_WORDS) &&
               same_words("lifts", &a->lifts[0][0], &b->lifts[0][0], MAX_LIFTS * (4 + 4 * MAX_LIFT_STEPS));
    // Ef is compared only when every int table matched. The first float that differs sets same to
    // 0, which stops the rest.
    for (int e = 0; e < MAX_ENEMIES; e++)
        for (int w = 0; w < EF_WORDS; w++)
            if (same && !same_float(a->Ef[e][w], b->Ef[e][w])) {
                fprintf(stderr, "Ef %d word %d: saved %g, read back %g\n", e, w, a->Ef[e][w], b->Ef[e][w]);
                same = 0;
            }
    if (!same) {
        fprintf(stderr, "the saved level reads back different\n");
        abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_editor_start();
    fuzz_write_file("LEVELS/LEVEL100.VXL", data, size);
    clear_bitmap(screen);
    // Input that does not load is only emptied away. Only a loaded level is shown, saved and
    // checked.
    if (load_level(FUZZ_LEVEL, 0)) {
        fuzz_show_level();
        // copy_level reads its counts from level_header, so they are set first from the sorts'
        // return values and num_lifts. Without this, the copy would use the counts the file gave.
        level_header[HDR_ITEM_COUNT] = sort_items();
        level_header[HDR_ENEMY_COUNT] = sort_enemies();
        level_header[HDR_LIFT_COUNT] = num_lifts;
        // Static, and zeroed by copy_level on each use.
        static level_copy saved, read;
        copy_level(&saved);
        // A failed save is let pass. Only a saved level that fails to load again, or loads
        // different, aborts.
        if (save_level(FUZZ_LEVEL)) {
            if (!load_level(FUZZ_LEVEL, 0)) {
                fprintf(stderr, "the saved level does not read back\n");
                abort();
            }
            copy_level(&read);
            check_same_level(&saved, &read);
            fuzz_show_level();
        }
    }
    // Editor state is global and start-up runs once, so each run ends with the level emptied for
    // the next.
    empty_editor_level();
    return 0;
}
