// level_lines.cpp: a level file's lines, numbers and grid, read from memory many bytes at a time.
#include "vx.h"
#include "level/level_reader.h"
#include "level/line_scan.h"

#include <cstdint>
#include <cstring>

// The first line feed in *block or the blocks after it, or end when there is
// none; *feeds holds the line feeds of *block not yet passed.
static inline const char *peek_line_feed(const char **block, uint64_t *feeds, const char *end)
{
    while (*feeds == 0) {
        if (end - *block <= SCAN_BLOCK)
            return end;
        *block += SCAN_BLOCK;
        fetch_ahead(*block);
        *feeds = line_feeds_in_block(*block);
    }
    return *block + __builtin_ctzll(*feeds);
}

// The line feed that ends the line at r->p, or r->end when the file ends first.
static const char *next_line_feed(level_reader *r)
{
    const char *lf = peek_line_feed(&r->block, &r->feeds, r->end);
    r->feeds &= r->feeds - 1;
    return lf;
}

// The line from start to lf, as read_text_line cuts it: without its line end,
// at most LINE_MAX_CHARS characters. Returns 0 when the file ended before the
// line feed: the value is then missing.
static int take_line(level_reader *r, const char *start, const char *lf, const char **text,
                     int *len)
{
    ptrdiff_t n = lf - start;
    if (n > LINE_MAX_CHARS)
        n = LINE_MAX_CHARS;
    if (n > 0 && start[n - 1] == '\r')
        n--;
    r->p = lf < r->end ? lf + 1 : r->end;
    *text = start;
    *len = (int)n;
    return lf < r->end;
}

int next_line(level_reader *r, const char **text, int *len)
{
    const char *start = r->p;
    return take_line(r, start, next_line_feed(r), text, len);
}

// The line from start to lf without a CR before the line feed.
static inline const char *line_text_end(const char *start, const char *lf)
{
    return lf > start && lf[-1] == '\r' ? lf - 1 : lf;
}

static void copy_text(char *buf, const char *text, int n)
{
    memcpy(buf, text, (size_t)n);
    buf[n] = '\0';
}

// The next line copied into buf (LINE_MAX_CHARS + 1 bytes) with its end.
int copy_line(level_reader *r, char *buf)
{
    const char *text;
    int n;
    int whole = next_line(r, &text, &n);
    copy_text(buf, text, n);
    return whole;
}

void report_group(level_reader *r, read_group g)
{
    r->failed = 1;
    if (r->reported)
        return;
    r->reported = 1;
    switch (g) {
    case GROUP_GRID:  show_message(0, 160, 10, "Error reading %s ", level_filename); break;
    case GROUP_ITEMS: show_message(0, 168, 10, "Error reading items in %s ", level_filename); break;
    case GROUP_EF:    show_message(0, 176, 10, "Error reading Ef in %s ", level_filename); break;
    case GROUP_EI:    show_message(0, 176, 10, "Error reading Ei in %s ", level_filename); break;
    case GROUP_LIFTS: show_message(0, 184, 10, "Error reading lifts in %s ", level_filename); break;
    }
    pause_ms(3000);
}

void start_group(level_reader *r)
{
    r->reported = 0;
}

// The long way, for any line but a plain one: the line as read_text_line
// cuts it, read as strtoll would.
static int read_other_int(level_reader *r, read_group g)
{
    const char *text;
    int n;
    if (!next_line(r, &text, &n))
        report_group(r, g);
    return parse_int_span(text, text + n);
}

int wide_scans_wanted = 1;

// Runs compared, filled and copied, and number lines read, with the widest
// steps the processor has, chosen once a load rather than at every run.
static long (*same_bytes)(const char *s, long period, const char *limit) = repeating_bytes;
static void (*fill_same_words)(int *v, long count, int value) = fill_words;
static void (*copy_same_words)(int *to, const int *from, long count) = copy_words;
static int read_plain_ints_one_by_one(level_reader *r, int *v, int count);
#if defined(VX_WIDE_SCAN)
__attribute__((target("avx2")))
static int read_plain_ints_four_at_once(level_reader *r, int *v, int count);
#endif
static int (*read_plain_ints)(level_reader *r, int *v, int count) = read_plain_ints_one_by_one;
static int read_plain_floats_one_by_one(level_reader *r, float *v, int count);
#if defined(VX_WIDE_SCAN)
__attribute__((target("avx2")))
static int read_plain_floats_four_at_once(level_reader *r, float *v, int count);
#endif
static int (*read_plain_floats)(level_reader *r, float *v, int count) = read_plain_floats_one_by_one;

int wide_scans_on()
{
#if defined(VX_WIDE_SCAN)
    static const int has = __builtin_cpu_supports("avx2");
    return has && wide_scans_wanted;
#else
    return 0;
#endif
}

static void choose_scan_width()
{
#if defined(VX_WIDE_SCAN)
    if (wide_scans_on()) {
        same_bytes = repeating_bytes_wide;
        fill_same_words = fill_words_wide;
        copy_same_words = copy_words_wide;
        read_plain_ints = read_plain_ints_four_at_once;
        read_plain_floats = read_plain_floats_four_at_once;
        return;
    }
#endif
    same_bytes = repeating_bytes;
    fill_same_words = fill_words;
    copy_same_words = copy_words;
    read_plain_ints = read_plain_ints_one_by_one;
    read_plain_floats = read_plain_floats_one_by_one;
}

void start_reading(level_reader *r, const char *text, size_t size)
{
    choose_scan_width();
    *r = { text, text + size, text, line_feeds_in_block(text), 0, 0 };
}

// The line feeds at or after p, once the scan has skipped ahead to p: *block
// moves on to the block that holds p.
static uint64_t feeds_from(const char *p, const char **block)
{
    *block += (p - *block) & ~(ptrdiff_t)(SCAN_BLOCK - 1);
    return line_feeds_in_block(*block) & (~0ULL << (p - *block));
}

// Whether feeds holds four line feeds or more.
static inline int four_feeds(uint64_t feeds)
{
    feeds &= feeds - 1;
    feeds &= feeds - 1;
    feeds &= feeds - 1;
    return feeds != 0;
}

// *p and *feeds past the four lines whose line feeds are the lowest four of
// *feeds (block's); returns where the fourth of them starts.
static inline const char *pass_four_lines(const char **p, uint64_t *feeds, const char *block)
{
    uint64_t f = *feeds;
    f &= f - 1;
    f &= f - 1;
    const char *fourth = block + __builtin_ctzll(f) + 1;
    f &= f - 1;
    *p = block + __builtin_ctzll(f) + 1;
    *feeds = f & (f - 1);
    return fourth;
}

// Lines the same as the one from start to p (with its line end) into v with
// value, at most count and none past end; returns how many. A grid has long
// runs of one block.
static int read_repeated_lines(const char *start, const char **p, const char *end, int value,
                               int *v, int count)
{
    long period = *p - start;
    long room = end - *p < period * count ? end - *p : period * count;
    // Most lines differ from the one before: one compare tells.
    if (room < period || (period <= 8 && first_bytes(*p, period) != first_bytes(start, period)))
        return 0;
    int n = (int)whole_lines(same_bytes(*p, period, *p + room), period);
    fill_same_words(v, n, value);
    *p += (long)n * period;
    return n;
}

// Plain number lines in a row into v, at most count; returns how many. The
// reader's place is kept in registers while they last. A run of equal lines
// is looked for only once a value repeats: items and enemies change value
// from one line to the next, and a look on every line costs them more than
// it saves. With four, lines are read four at a time while four line ends
// lie in the block at hand; a run is then looked for after four lines
// written alike.
__attribute__((always_inline))
static inline int read_plain_ints_by(level_reader *r, int *v, int count, int four)
{
    const char *p = r->p, *end = r->end, *block = r->block;
    uint64_t feeds = r->feeds;
    int i = 0;
    while (i < count) {
#if defined(VX_WIDE_SCAN)
        int four_same;
        if (four && count - i >= 4 && four_feeds(feeds) &&
            four_plain_int_lines(p, feeds, block, v + i, &four_same)) {
            const char *start = pass_four_lines(&p, &feeds, block);
            i += 4;
            if (four_same) {
                int same = read_repeated_lines(start, &p, end, v[i - 1], v + i, count - i);
                i += same;
                if (same)
                    feeds = feeds_from(p, &block);
            }
            continue;
        }
#endif
        const char *lf = peek_line_feed(&block, &feeds, end);
        if (lf == end)
            break;
        if (!plain_int_line(p, line_text_end(p, lf), &v[i]))
            break;
        const char *start = p;
        p = lf + 1;
        feeds &= feeds - 1;
        int same = 0;
        if (i > 0 && v[i] == v[i - 1])
            same = read_repeated_lines(start, &p, end, v[i], v + i + 1, count - i - 1);
        i += 1 + same;
        if (same)
            feeds = feeds_from(p, &block);
    }
    r->p = p;
    r->block = block;
    r->feeds = feeds;
    return i;
}

static int read_plain_ints_one_by_one(level_reader *r, int *v, int count)
{
    return read_plain_ints_by(r, v, count, 0);
}

#if defined(VX_WIDE_SCAN)
__attribute__((target("avx2")))
static int read_plain_ints_four_at_once(level_reader *r, int *v, int count)
{
    return read_plain_ints_by(r, v, count, 1);
}
#endif

// count values into v: plain lines in place, any other the long way.
void read_ints(level_reader *r, int *v, int count, read_group g)
{
    int i = 0;
    while (i < count) {
        i += read_plain_ints(r, v + i, count - i);
        if (i < count)
            v[i++] = read_other_int(r, g);
    }
}

// The long way, for any float line but a plain one.
static float read_other_float(level_reader *r, read_group g)
{
    const char *text;
    int n;
    if (!next_line(r, &text, &n))
        report_group(r, g);
    char buf[LINE_MAX_CHARS + 1];
    copy_text(buf, text, n);
    return parse_float(buf);
}

// Plain float lines in a row into v, at most count; returns how many. With
// four, whole ones are read four at a time as number lines are.
__attribute__((always_inline))
static inline int read_plain_floats_by(level_reader *r, float *v, int count, int four)
{
    const char *p = r->p, *end = r->end, *block = r->block;
    uint64_t feeds = r->feeds;
    int i = 0;
    while (i < count) {
#if defined(VX_WIDE_SCAN)
        if (four && count - i >= 4 && four_feeds(feeds) &&
            four_whole_float_lines(p, feeds, block, v + i)) {
            pass_four_lines(&p, &feeds, block);
            i += 4;
            continue;
        }
#endif
        const char *lf = peek_line_feed(&block, &feeds, end);
        if (lf == end || !plain_float_line(p, line_text_end(p, lf), &v[i]))
            break;
        p = lf + 1;
        feeds &= feeds - 1;
        i++;
    }
    r->p = p;
    r->block = block;
    r->feeds = feeds;
    return i;
}

static int read_plain_floats_one_by_one(level_reader *r, float *v, int count)
{
    return read_plain_floats_by(r, v, count, 0);
}

#if defined(VX_WIDE_SCAN)
__attribute__((target("avx2")))
static int read_plain_floats_four_at_once(level_reader *r, float *v, int count)
{
    return read_plain_floats_by(r, v, count, 1);
}
#endif

// count float values into v: plain lines in place, any other the long way.
void read_floats(level_reader *r, float *v, int count, read_group g)
{
    int i = 0;
    while (i < count) {
        i += read_plain_floats(r, v + i, count - i);
        if (i < count)
            v[i++] = read_other_float(r, g);
    }
}

// The reader on at p, a line's start after the last it read.
static void move_reader(level_reader *r, const char *p)
{
    r->p = p;
    r->feeds = feeds_from(p, &r->block);
}

// How many columns from r->p on, at most count, are written byte for byte as
// the bytes text before them; the reader moves past them.
static int read_same_columns(level_reader *r, long text, int count)
{
    long room = r->end - r->p < text * count ? r->end - r->p : text * count;
    if (room < text)
        return 0;
    const char *p = r->p;
    int n = (int)(same_bytes(p, text, p + room) / text);
    if (n > 0)
        move_reader(r, p + n * text);
    return n;
}

// A column read line by line, kept so that a later column written the same
// way can be copied from it.
struct kept_column {
    const char *text;   // its lines in the file
    long bytes;
    int c;
};

enum { KEPT_COLUMNS = 8 };      // the last columns read line by line

// The kept column written byte for byte as the text at r->p, or NULL.
static const kept_column *column_seen_before(const level_reader *r, const kept_column *kept, int n)
{
    for (int k = 0; k < n; k++) {
        const kept_column *col = &kept[k];
        if (col->bytes <= r->end - r->p && first_bytes(r->p, 8) == first_bytes(col->text, 8) &&
            memcmp(r->p, col->text, (size_t)col->bytes) == 0)
            return col;
    }
    return NULL;
}

// Column after column, as the grid is laid out. A column written as the one
// before it, or as one of the last few read, holds the same cells: open
// space, floors, walls and pillars repeat across a level, so such columns
// are compared whole and copied.
void read_grid(level_reader *r)
{
    kept_column kept[KEPT_COLUMNS];
    int kept_count = 0, next_kept = 0;
    long text = 0;      // the bytes of the last column
    for (int c = 0; c < LEVEL_CELLS;) {
        int same = text > 0 ? read_same_columns(r, text, LEVEL_CELLS - c) : 0;
        for (int k = 0; k < same; k++)
            copy_same_words(blocks[c + k], blocks[c - 1], LEVEL_CELLS);
        c += same;
        if (c == LEVEL_CELLS)
            break;
        const kept_column *seen = column_seen_before(r, kept, kept_count);
        if (seen) {
            copy_same_words(blocks[c], blocks[seen->c], LEVEL_CELLS);
            move_reader(r, r->p + seen->bytes);
            text = seen->bytes;
            c++;
            continue;
        }
        const char *start = r->p;
        read_ints(r, blocks[c], LEVEL_CELLS, GROUP_GRID);
        text = r->failed ? 0 : r->p - start;
        if (text > 0) {
            kept[next_kept] = { start, text, c };
            next_kept = (next_kept + 1) % KEPT_COLUMNS;
            kept_count += kept_count < KEPT_COLUMNS;
        }
        c++;
    }
}

