// selfile.cpp: selection files: a rectangle of a level saved with positions relative to its corner, and read back.
#include "editor/editor.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Counts, width and height of the selection held in the tables below. The writer uses these words
// to bound every loop, so a read file's header is copied here only after its counts passed
// disk_selection_fits and its body was read.
int selection_header[HEADER_WORDS];
// Indexed [column][row] from the selection's top-left cell; the writer and reader walk each column
// in turn.
int disk_blocks[LEVEL_CELLS][LEVEL_CELLS];
int disk_items[MAX_ITEMS][ITEM_WORDS];
// Each entry is a malloc'd copy owned by this file, filled only for ITEM_MESSAGE items, and
// released by free_disk_text.
char *disk_item_texts[MAX_ITEMS];
int disk_Ei[MAX_ENEMIES][EI_WORDS];
float disk_Ef[MAX_ENEMIES][EF_WORDS];
char disk_lift_names[MAX_LIFTS][DISK_LIFT_NAME_SIZE];
int disk_lifts[MAX_LIFTS][DISK_LIFT_WORDS];
int disk_lift_steps[MAX_LIFTS][MAX_LIFT_STEPS][DISK_STEP_WORDS];
// Shared by propose_selection_name, the file selector, which edits it in place, and the write or
// read that follows.
char selection_path[LEVEL_NAME_SIZE];

enum {
    SEL_LINE_SIZE = 2001,       // longer lines are cut, the rest skipped
    SEL_NAME_TRIES = 21         // sel0.sel .. sel20.sel
};

// ---------------------------------------------------------------------------
// The in-memory selection
// ---------------------------------------------------------------------------

static void free_disk_text(int n)
{
    // free(NULL) does nothing, so empty slots can be cleared too; the NULL store stops a later
    // call from freeing the same block twice.
    free(disk_item_texts[n]);
    disk_item_texts[n] = NULL;
}

// Both return 0 when memory runs out; the text is then left empty.
static int set_disk_text(int n, const char *text)
{
    free_disk_text(n);
    // A NULL text is stored as an empty string.
    size_t len = strlen(text ? text : "");
    disk_item_texts[n] = (char *)malloc(len + 1);
    // free_disk_text has already set the slot to NULL, so a failed copy leaves it NULL, which
    // write_disk_text writes as an empty line.
    if (!disk_item_texts[n])
        return 0;
    memcpy(disk_item_texts[n], text ? text : "", len + 1);
    return 1;
}

// Items, blocks and enemies; the lift tables and the header stay.
void empty_disk_selection()
{
    for (int n = 0; n < MAX_ITEMS; n++)
        free_disk_text(n);
    memset(disk_items, 0, sizeof disk_items);
    memset(disk_blocks, 0, sizeof disk_blocks);
    memset(disk_Ei, 0, sizeof disk_Ei);
    memset(disk_Ef, 0, sizeof disk_Ef);
}

// Both ends are inclusive, so a count equal to the table size is accepted.
static int within(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

// The counts, width and height fit the tables.
int disk_selection_fits(const int *header)
{
    // A negative count or one above its table is refused. The reader and the writer both need this
    // before their loops index the tables.
    return within(header[HDR_ITEM_COUNT], 0, MAX_ITEMS) && within(header[HDR_ENEMY_COUNT], 0, MAX_ENEMIES) &&
           within(header[HDR_LIFT_COUNT], 0, MAX_LIFTS) && within(header[SEL_WIDTH], 0, LEVEL_CELLS) &&
           within(header[SEL_HEIGHT], 0, LEVEL_CELLS);
}

// ---------------------------------------------------------------------------
// Capturing the selection
// ---------------------------------------------------------------------------

static int span_of(int a, int b)
{
    // The difference is taken in long long so extreme corners cannot overflow int. Example: 5 and
    // 12 give 7, 12 and 5 give 0, and a span wider than LEVEL_CELLS is clamped to LEVEL_CELLS.
    long long d = (long long)b - a;
    return d < 0 ? 0 : d > LEVEL_CELLS ? LEVEL_CELLS : (int)d;
}

static void capture_blocks(const int *r, int w, int h)
{
    for (int i = 0; i < w; i++)
        for (int j = 0; j < h; j++) {
            // Cells that fall off the grid are skipped, and their disk_blocks entries keep
            // whatever they held before.
            long long x = (long long)r[0] + i, y = (long long)r[1] + j;
            if (on_grid_cells(x) && on_grid_cells(y))
                disk_blocks[i][j] = blocks[x][y];
        }
}

static int capture_items(const PixelBox &b)
{
    int n = 0;
    for (int i = 0; i < MAX_ITEMS; i++) {
        const int *it = items[i];
        // Free slots and items outside the box are skipped. Kept items are packed to the front of
        // disk_items, so n counts only the ones kept.
        if (it[IT_TYPE] == ITEM_FREE || !half_open_inside(b, it[IT_X], it[IT_Y]))
            continue;
        int rec[ITEM_WORDS];
        memcpy(rec, it, sizeof rec);
        // The copy is shifted by minus the box's corner, so positions become relative to it; an
        // item that shift_item_record refuses is dropped.
        if (!shift_item_record(rec, -b.x1, -b.y1))
            continue;
        memcpy(disk_items[n], rec, sizeof rec);
        // A message whose text cannot be copied is zeroed and not counted, so the next kept item
        // reuses slot n.
        if (rec[IT_TYPE] == ITEM_MESSAGE && !set_disk_text(n, message_text(i))) {
            memset(disk_items[n], 0, sizeof disk_items[n]);
            continue;
        }
        n++;
    }
    return n;
}

static int capture_enemies(const PixelBox &b)
{
    int m = 0;
    for (int e = 0; e < MAX_ENEMIES; e++) {
        if (Ei[e][EI_TYPE] == ENEMY_FREE || !open_inside(b, Ef[e][EF_X], Ef[e][EF_Y]))
            continue;
        // The subtraction is done in double and the result is stored as float.
        float x = (float)(Ef[e][EF_X] - (double)b.x1), y = (float)(Ef[e][EF_Y] - (double)b.y1);
        // An enemy whose relative position, truncated, falls outside the level's pixel range is
        // left out.
        if (!on_level_pixels(trunc_to_int(x)) || !on_level_pixels(trunc_to_int(y)))
            continue;
        memcpy(disk_Ei[m], Ei[e], sizeof disk_Ei[m]);
        memcpy(disk_Ef[m], Ef[e], sizeof disk_Ef[m]);
        disk_Ef[m][EF_X] = x;
        disk_Ef[m][EF_Y] = y;
        shift_enemy_areas(disk_Ei[m], disk_Ef[m], -b.x1, -b.y1);
        m++;
    }
    return m;
}

// Lift c of the file from level lift l; 0 when a Move step leaves the range.
static int capture_lift(int c, int l, const PixelBox &b)
{
    // l indexes the level's lifts and c the file's. c never exceeds l, because c only advances for
    // lifts that were kept.
    const lift *lf = lifts[l];
    int ns = step_count(lf->ns);
    for (int s = 0; s < ns; s++) {
        const lift_step *st = lift_steps[l][s];
        int *d = disk_lift_steps[c][s];
        // Each step is zeroed first, so a missing step is written as four zeros.
        memset(d, 0, sizeof disk_lift_steps[c][s]);
        if (!st)
            continue;
        d[DS_VALUE] = st->value;
        d[DS_TYPE] = st->type;
        if (st->type != STEP_MOVE)
            continue;
        long long x = st->x - b.x1, y = st->y - b.y1;
        if (!on_level_pixels(x) || !on_level_pixels(y))
            return 0;
        d[DS_X] = (int)x;
        d[DS_Y] = (int)y;
    }
    // The name is cut to fit the slot, and a NULL name becomes empty.
    snprintf(disk_lift_names[c], sizeof disk_lift_names[c], "%s", lf->name ? lf->name : "");
    int *dl = disk_lifts[c];
    dl[DL_W] = lf->w;
    dl[DL_H] = lf->h;
    dl[DL_COL] = lf->col;
    dl[DL_NS] = ns;
    return 1;
}

static int capture_lifts(const PixelBox &b)
{
    int c = 0;
    for (int l = 0; l < lift_count(); l++)
        if (lift_inside(b, l) && capture_lift(c, l, b))
            c++;
    return c;
}

void capture_selection()
{
    order_selection_rect();
    const int *r = selection_rect;
    int w = span_of(r[0], r[2]), h = span_of(r[1], r[3]);
    // Layer flags: 0 blocks, 1 enemies, 2 items, 3 lifts.
    if (selection_layers[0])
        capture_blocks(r, w, h);
    // Items and enemies are cleared before capture. The block table and the lift tables are only
    // overwritten where something is captured.
    for (int n = 0; n < MAX_ITEMS; n++)
        free_disk_text(n);
    memset(disk_items, 0, sizeof disk_items);
    memset(disk_Ei, 0, sizeof disk_Ei);
    memset(disk_Ef, 0, sizeof disk_Ef);
    PixelBox b = selection_pixels();
    // A layer that is off records a count of 0, so nothing of it is written.
    selection_header[HDR_ITEM_COUNT] = selection_layers[2] ? capture_items(b) : 0;
    selection_header[HDR_ENEMY_COUNT] = selection_layers[1] ? capture_enemies(b) : 0;
    selection_header[HDR_LIFT_COUNT] = selection_layers[3] ? capture_lifts(b) : 0;
    // Width and height are stored even when the block layer is off, and the writer emits w*h block
    // values either way.
    selection_header[SEL_WIDTH] = w;
    selection_header[SEL_HEIGHT] = h;
}

static int file_exists(const char *name)
{
    // Any stat failure counts as the file not existing.
    struct stat st;
    return stat(name, &st) == 0;
}

void propose_selection_name()
{
    // Tries sel0.sel to sel20.sel and leaves the first one not on disk in selection_path. If all
    // 21 exist, selection_path ends as sel20.sel.
    for (int k = 0; k < SEL_NAME_TRIES; k++) {
        snprintf(selection_path, sizeof selection_path, "sel%d.sel", k);
        if (!file_exists(selection_path))
            return;
    }
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

static void write_disk_text(FILE *f, const char *text)
{
    // CR and LF become '~' so each message stays on one line. read_disk_text turns '~' back into
    // '\r' only, so "a\nb" comes back as "a\rb".
    for (const char *p = text ? text : ""; *p; p++)
        putc(*p == '\r' || *p == '\n' ? '~' : *p, f);
    putc('\n', f);
}

static void write_disk_selection(FILE *f)
{
    const int *hd = selection_header;
    // File order: header words, blocks column by column, then each item with a text line if it is
    // a message, then each enemy's ints before its floats, then each lift's name, four words and
    // four words per step. read_selection_file reads in the same order.
    for (int w = 0; w < HEADER_WORDS; w++)
        fprintf(f, "%d\n", hd[w]);
    for (int i = 0; i < hd[SEL_WIDTH]; i++)
        for (int j = 0; j < hd[SEL_HEIGHT]; j++)
            fprintf(f, "%d\n", disk_blocks[i][j]);
    for (int n = 0; n < hd[HDR_ITEM_COUNT]; n++) {
        for (int w = 0; w < ITEM_WORDS; w++)
            fprintf(f, "%d\n", disk_items[n][w]);
        if (disk_items[n][IT_TYPE] == ITEM_MESSAGE)
            write_disk_text(f, disk_item_texts[n]);
    }
    char num[64];
    for (int e = 0; e < hd[HDR_ENEMY_COUNT]; e++) {
        for (int w = 0; w < EI_WORDS; w++)
            fprintf(f, "%d\n", disk_Ei[e][w]);
        for (int w = 0; w < EF_WORDS; w++) {
            format_float(num, sizeof num, disk_Ef[e][w]);
            fprintf(f, "%s\n", num);
        }
    }
    for (int l = 0; l < hd[HDR_LIFT_COUNT]; l++) {
        const int *dl = disk_lifts[l];
        // At most LIFT_NAME_MAX characters of the name are written.
        fprintf(f, "%.*s\n", LIFT_NAME_MAX, disk_lift_names[l]);
        fprintf(f, "%d\n%d\n%d\n%d\n", dl[DL_W], dl[DL_H], dl[DL_COL], dl[DL_NS]);
        for (int s = 0; s < dl[DL_NS]; s++) {
            const int *st = disk_lift_steps[l][s];
            fprintf(f, "%d\n%d\n%d\n%d\n", st[DS_X], st[DS_Y], st[DS_VALUE], st[DS_TYPE]);
        }
    }
}

static int lift_steps_fit()
{
    // Checked before writing because the step loop indexes disk_lift_steps by DL_NS.
    for (int l = 0; l < selection_header[HDR_LIFT_COUNT]; l++)
        if (!within(disk_lifts[l][DL_NS], 0, MAX_LIFT_STEPS))
            return 0;
    return 1;
}

// Written beside the target and renamed over it only when all of it went out.
int write_selection_file(const char *path)
{
    char temp[LEVEL_NAME_SIZE + 8];
    // Nothing is opened when the header or step counts do not fit; the same error message is shown
    // then.
    int ok = disk_selection_fits(selection_header) && lift_steps_fit();
    if (ok) {
        // begin_file_write fills temp with the file actually written. end_file_write is called
        // even when f is NULL, and its result decides ok.
        FILE *f = begin_file_write(path, "w", temp, sizeof temp);
        if (f)
            write_disk_selection(f);
        ok = end_file_write(f, temp, path);
    }
    if (!ok) {
        show_message(0, 160, 10, "Error writing %s ", path);
        pause_ms(2000);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

// A missing value reads as 0, a missing text as empty.
static int read_int(FILE *f)
{
    // Holds a line of up to 2000 characters plus the terminator.
    char buf[SEL_LINE_SIZE];
    read_text_line(f, buf, sizeof buf);
    return parse_int(buf);
}

static float read_float(FILE *f)
{
    char buf[SEL_LINE_SIZE];
    read_text_line(f, buf, sizeof buf);
    return parse_float(buf);
}

static void read_disk_text(FILE *f, int n)
{
    char buf[SEL_LINE_SIZE];
    read_text_line(f, buf, sizeof buf);
    for (char *p = buf; *p; p++)
        if (*p == '~')
            *p = '\r';
    // The result is not checked. If memory runs out the text stays NULL and is later written back
    // as an empty line.
    set_disk_text(n, buf);
}

static void read_disk_body(FILE *f, const int *hd)
{
    // Mirrors write_disk_selection. A short file gives zeros for everything past its end.
    for (int i = 0; i < hd[SEL_WIDTH]; i++)
        for (int j = 0; j < hd[SEL_HEIGHT]; j++)
            disk_blocks[i][j] = read_int(f);
    for (int n = 0; n < hd[HDR_ITEM_COUNT]; n++) {
        for (int w = 0; w < ITEM_WORDS; w++)
            disk_items[n][w] = read_int(f);
        if (disk_items[n][IT_TYPE] == ITEM_MESSAGE)
            read_disk_text(f, n);
    }
    for (int e = 0; e < hd[HDR_ENEMY_COUNT]; e++) {
        for (int w = 0; w < EI_WORDS; w++)
            disk_Ei[e][w] = read_int(f);
        for (int w = 0; w < EF_WORDS; w++)
            disk_Ef[e][w] = read_float(f);
    }
}

// 0 when a lift has more steps than the table holds.
static int read_disk_lifts(FILE *f, int count)
{
    char buf[SEL_LINE_SIZE];
    for (int l = 0; l < count; l++) {
        read_text_line(f, buf, sizeof buf);
        buf[LIFT_NAME_MAX] = '\0';    // names are cut at 79 characters
        memcpy(disk_lift_names[l], buf, strlen(buf) + 1);
        for (int w = 0; w < DISK_LIFT_WORDS; w++)
            disk_lifts[l][w] = read_int(f);
        // The step count is checked before the step loop indexes the table, and reset to 0 so no
        // bad count stays behind.
        if (!within(disk_lifts[l][DL_NS], 0, MAX_LIFT_STEPS)) {
            disk_lifts[l][DL_NS] = 0;
            return 0;
        }
        for (int s = 0; s < disk_lifts[l][DL_NS]; s++)
            for (int w = 0; w < DISK_STEP_WORDS; w++)
                disk_lift_steps[l][s][w] = read_int(f);
    }
    return 1;
}

// What a selection file brings in is kept within the bounds of values read
// from files, as a level's are; lift sizes stay as read, like a level's.
static void settle_disk_selection(const int *hd)
{
    // Only the entries the header counts are settled; the rest stay zero from
    // empty_disk_selection.
    for (int n = 0; n < hd[HDR_ITEM_COUNT]; n++)
        settle_words(disk_items[n], ITEM_WORDS);
    for (int e = 0; e < hd[HDR_ENEMY_COUNT]; e++) {
        settle_words(disk_Ei[e], EI_WORDS);
        settle_floats(disk_Ef[e], EF_WORDS);
    }
    for (int l = 0; l < hd[HDR_LIFT_COUNT]; l++) {
        disk_lifts[l][DL_COL] = settle_word(disk_lifts[l][DL_COL]);
        for (int s = 0; s < disk_lifts[l][DL_NS]; s++)
            settle_words(disk_lift_steps[l][s], DISK_STEP_WORDS);
    }
}

// Empties disk_selection and reads the file into it; a file whose counts do
// not fit the tables is refused and leaves it empty.
int read_selection_file(const char *path)
{
    // Emptied before any check, so every failure leaves no items, blocks or enemies from before.
    // The lift tables and the header are not touched here.
    empty_disk_selection();
    if (!file_exists(path)) {
        show_message_centre(screen_width() / 2, 160, 10, "Can't Find %s ", path);
        pause_ms(5000);
        return 0;
    }
    FILE *f = fopen(path, "r");
    if (!f) {
        show_message(0, 160, 10, "Error opening %s ", path);
        pause_ms(5000);
        return 0;
    }
    // The header is read into a local array, so selection_header changes only on success.
    int hd[HEADER_WORDS];
    for (int w = 0; w < HEADER_WORDS; w++)
        hd[w] = read_int(f);
    // The counts are checked before read_disk_body loops over them.
    int ok = disk_selection_fits(hd);
    if (ok) {
        read_disk_body(f, hd);
        ok = read_disk_lifts(f, hd[HDR_LIFT_COUNT]);
    }
    fclose(f);
    if (!ok) {
        empty_disk_selection();
        show_message(0, 160, 10, "Error reading %s ", path);
        pause_ms(5000);
        return 0;
    }
    settle_disk_selection(hd);
    memcpy(selection_header, hd, sizeof hd);
    return 1;
}

// ---------------------------------------------------------------------------
// The dialogs
// ---------------------------------------------------------------------------

int (*selection_file_selector)(const char *title, char *path, const char *ext, int size) = NULL;

// Without a graphics mode no selector can be shown: that counts as cancelled.
static int choose_selection_file(const char *title)
{
    // A hook, when set, replaces the built-in selector. It edits selection_path in place within
    // the given size.
    if (selection_file_selector)
        return selection_file_selector(title, selection_path, "SEL", (int)sizeof selection_path);
    if (!gfx_driver)
        return 0;
    return run_file_selector(title, selection_path, "SEL", (int)sizeof selection_path);
}

void save_selection()
{
    // Capture and the name proposal happen before the dialog, so they take place even when it is
    // cancelled.
    capture_selection();
    propose_selection_name();
    if (!choose_selection_file("Save Selection"))
        return;
    // Allegro's text_mode(0) draws text on a background of colour 0 from here on, including any
    // error message from the write.
    text_mode(0);
    write_selection_file(selection_path);
}

int load_selection()
{
    // Each load starts from default.sel, not from the last path used.
    snprintf(selection_path, sizeof selection_path, "default.sel");
    if (!choose_selection_file("Load Selection"))
        return 0;
    text_mode(0);
    if (!read_selection_file(selection_path))
        return 0;
    // The paste preview is drawn only after a successful read.
    draw_paste_preview();
    return 1;
}
