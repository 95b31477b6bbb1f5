// level_files.cpp: the level file reader and writer, file names, and the editor's load and save dialogs.
#include "vx.h"
#include "level/line_scan.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

char level_filename[LEVEL_NAME_SIZE] = "LEVELS/LEVEL001.VXL";
int loaded_level;

enum { LINE_MAX_CHARS = 2000 };     // longer lines are cut; the rest is skipped

// The groups of a level file. Reading stops after the group in which the
// file failed; each group reports its failure once.
enum read_group { GROUP_GRID, GROUP_ITEMS, GROUP_EF, GROUP_EI, GROUP_LIFTS };

// The file is read in one go and its lines taken from memory. Its line feeds
// are found a block at a time, so a line's end is known without a search.
struct level_reader {
    const char *p;      // the first unread character
    const char *end;    // past the last character of the file
    const char *block;  // the block of the file that feeds covers
    uint64_t feeds;     // the line feeds in block at or after p, one bit a byte
    int failed;         // set by the first failure; later groups are skipped
    int reported;       // the current group has shown its message
};

// The bytes of the last file read, with SCAN_PAD zeros on either side; kept
// for the next load unless it grew large.
static char *file_buffer;
static size_t file_buffer_size;

enum { KEPT_BUFFER_BYTES = 1 << 20 };

void make_level_filename(int n)
{
    snprintf(level_filename, sizeof level_filename, "LEVELS/LEVEL%03d.VXL", n);
}

// The number in a chosen name: the three characters before the extension,
// when all three are digits; any other name is level 0.
int level_number_of_name(const char *name)
{
    size_t len = strlen(name);
    if (len < 7)
        return 0;
    const char *d = name + len - 7;
    for (int i = 0; i < 3; i++)
        if (!isdigit((unsigned char)d[i]))
            return 0;
    return (d[0] - '0') * 100 + (d[1] - '0') * 10 + (d[2] - '0');
}

static int regular_file_exists(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// Reads one line without its line end (LF or CR LF); a longer line than the
// buffer holds is cut, the rest skipped. Returns 0 when the end of the file
// came before the line feed: the value is then missing.
int read_text_line(FILE *f, char *buf, int size)
{
    int n = 0, c;
    while ((c = getc(f)) != EOF && c != '\n')
        if (n < size - 1)
            buf[n++] = (char)c;
    if (n > 0 && buf[n - 1] == '\r')
        n--;
    buf[n] = '\0';
    return c != EOF;
}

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

static int next_line(level_reader *r, const char **text, int *len)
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
static int copy_line(level_reader *r, char *buf)
{
    const char *text;
    int n;
    int whole = next_line(r, &text, &n);
    copy_text(buf, text, n);
    return whole;
}

static void report_group(level_reader *r, read_group g)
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

static void start_group(level_reader *r)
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

static void choose_scan_width()
{
#if defined(VX_WIDE_SCAN)
    static const int has = __builtin_cpu_supports("avx2");
    if (has && wide_scans_wanted) {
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

// The line feeds at or after p, once the scan has skipped ahead to p: *block
// moves on to the block that holds p.
static uint64_t feeds_from(const char *p, const char **block)
{
    *block += (p - *block) & ~(ptrdiff_t)(SCAN_BLOCK - 1);
    return line_feeds_in_block(*block) & (~0ULL << (p - *block));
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
        uint64_t after_two = feeds & (feeds - 1);
        after_two &= after_two - 1;
        uint64_t after_three = after_two & (after_two - 1);
        int four_same;
        if (four && count - i >= 4 && after_three &&
            four_plain_int_lines(p, feeds, block, v + i, &four_same)) {
            const char *start = block + __builtin_ctzll(after_two) + 1;    // the fourth line
            p = block + __builtin_ctzll(after_three) + 1;
            feeds = after_three & (after_three - 1);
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
static void read_ints(level_reader *r, int *v, int count, read_group g)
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
        uint64_t after_three = feeds & (feeds - 1);
        after_three &= after_three - 1;
        after_three &= after_three - 1;
        if (four && count - i >= 4 && after_three &&
            four_whole_float_lines(p, feeds, block, v + i)) {
            p = block + __builtin_ctzll(after_three) + 1;
            feeds = after_three & (after_three - 1);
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
static void read_floats(level_reader *r, float *v, int count, read_group g)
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
static void read_grid(level_reader *r)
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

static void read_header_and_grid(level_reader *r)
{
    start_group(r);
    read_ints(r, level_header, HEADER_WORDS, GROUP_GRID);
    num_lifts = level_header[HDR_LIFT_COUNT];
    read_grid(r);
}

// The line up to any NUL as item i's text, each '~' a line break, copied
// once. 0 when out of memory.
static int set_message_line(int i, const char *text, int n)
{
    const char *nul = (const char *)memchr(text, '\0', (size_t)n);
    if (nul)
        n = (int)(nul - text);
    if (!set_message_span(i, text, (size_t)n))
        return 0;
    for (char *t = item_messages[i]; (t = strchr(t, '~')) != NULL; t++)
        *t = '\r';
    return 1;
}

static void read_message_text(level_reader *r, int i)
{
    const char *text;
    int n;
    if (!next_line(r, &text, &n))
        report_group(r, GROUP_ITEMS);
    if (!set_message_line(i, text, n))
        report_group(r, GROUP_ITEMS);
}

static void read_items(level_reader *r)
{
    start_group(r);
    int count = level_header[HDR_ITEM_COUNT];
    if (count < 0 || count > MAX_ITEMS) {
        level_header[HDR_ITEM_COUNT] = 0;
        report_group(r, GROUP_ITEMS);
        return;
    }
    for (int i = 0; i < count; i++) {
        read_ints(r, items[i], ITEM_WORDS, GROUP_ITEMS);
        if (items[i][IT_TYPE] == ITEM_MESSAGE)
            read_message_text(r, i);
    }
}

static void read_enemies(level_reader *r)
{
    start_group(r);
    int count = level_header[HDR_ENEMY_COUNT];
    if (count < 0 || count > MAX_ENEMIES) {
        level_header[HDR_ENEMY_COUNT] = 0;
        report_group(r, GROUP_EF);
        return;
    }
    read_floats(r, &Ef[0][0], count * EF_WORDS, GROUP_EF);     // rows one after another
    read_ints(r, &Ei[0][0], count * EI_WORDS, GROUP_EI);     // the rows lie one after another
}

// Reads lift l with its steps. A lift that is not whole is not kept.
static int read_lift(level_reader *r, int l)
{
    char name[LINE_MAX_CHARS + 1];
    if (!copy_line(r, name)) {
        report_group(r, GROUP_LIFTS);
        return 0;
    }
    name[LIFT_NAME_MAX] = '\0';
    int v[4];       // w, h, col, ns; then each step's x, y, value, type
    read_ints(r, v, 4, GROUP_LIFTS);
    int ns = v[3];
    if (r->failed || ns < 1 || ns > MAX_LIFT_STEPS ||
        !construct_lift(l, name, v[0], v[1], v[2], ns)) {
        report_group(r, GROUP_LIFTS);
        return 0;
    }
    for (int s = 0; s < ns; s++) {
        read_ints(r, v, 4, GROUP_LIFTS);
        if (r->failed || !construct_lift_step(l, s, v[0], v[1], v[2], v[3])) {
            report_group(r, GROUP_LIFTS);
            break;
        }
    }
    if (r->failed) {
        for (int s = 0; s < MAX_LIFT_STEPS; s++)
            destroy_lift_step(l, s);
        destroy_lift(l);
        return 0;
    }
    reset_lift(l);
    return 1;
}

static void read_lifts(level_reader *r)
{
    start_group(r);
    int count = num_lifts;
    num_lifts = 0;
    if (count < 0 || count > MAX_LIFTS) {
        report_group(r, GROUP_LIFTS);
        return;
    }
    for (int l = 0; l < count && read_lift(r, l); l++)
        num_lifts = l + 1;
}

// Opens the level file when it is a regular file. Otherwise -1, with *missing
// set when no regular file has that name; a FIFO is not waited on.
static int open_level_file(const char *name, size_t *size, int *missing)
{
    int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        *size = (size_t)st.st_size;
        *missing = 0;
        return fd;
    }
    if (fd >= 0)
        close(fd);
    *missing = !regular_file_exists(name);
    return -1;
}

// The file's bytes in file_buffer with SCAN_PAD zeros on either side; NULL
// when they can't be read or held. Saves replace a level by renaming a new
// file over it, so a file never changes while it is read.
static const char *read_level_bytes(int fd, size_t size, size_t *got)
{
    if (size > SIZE_MAX / 2)
        return NULL;
    size_t need = size + 2 * SCAN_PAD;
    if (need > file_buffer_size) {
        free(file_buffer);
        file_buffer = (char *)malloc(need);
        file_buffer_size = file_buffer ? need : 0;
        if (!file_buffer)
            return NULL;
        memset(file_buffer, 0, SCAN_PAD);
    }
    char *text = file_buffer + SCAN_PAD;
    size_t n = 0;
    while (n < size) {
        ssize_t k = read(fd, text + n, size - n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return NULL;
        if (k == 0)
            break;
        n += (size_t)k;
    }
    memset(text + n, 0, SCAN_PAD);
    *got = n;
    return text;
}

static void release_large_buffer()
{
    if (file_buffer_size <= KEPT_BUFFER_BYTES)
        return;
    free(file_buffer);
    file_buffer = NULL;
    file_buffer_size = 0;
}

int load_level(int n, int show)
{
    clear_level_records();      // the grid is read whole or cleared below
    if (n < 1000) {
        make_level_filename(n);
        loaded_level = n;
    } else {
        loaded_level = n - 1000;
    }

    size_t size = 0;
    int missing;
    int fd = open_level_file(level_filename, &size, &missing);
    if (missing) {
        memset(blocks, 0, sizeof blocks);
        show_message_centre(screen_width() / 2, screen_height() / 2 - 63, 10,
                            "Can't Find Level %s ", level_filename);
        return 0;
    }
    if (show) {
        text_mode(0);
        clear_message_area(30, 176, 290, 184, 0);
        show_message_centre(screen_width() / 2, screen_height() / 2 - 63, 11,
                            "...loading level %d...", loaded_level);
        pause_ms(300);
    }

    const char *text = fd >= 0 ? read_level_bytes(fd, size, &size) : NULL;
    if (fd >= 0)
        close(fd);
    if (!text) {
        memset(blocks, 0, sizeof blocks);
        release_large_buffer();
        show_message(0, 160, 10, "Error opening %s ", level_filename);
        if (show)
            pause_ms(1000);
        return 0;
    }
    choose_scan_width();
    level_reader r = { text, text + size, text, line_feeds_in_block(text), 0, 0 };
    read_header_and_grid(&r);
    if (!r.failed)
        read_items(&r);
    if (!r.failed)
        read_enemies(&r);
    if (!r.failed)
        read_lifts(&r);
    else
        num_lifts = 0;
    level_header[HDR_LIFT_COUNT] = num_lifts;
    release_large_buffer();
    settle_level_records(level_header[HDR_ITEM_COUNT], level_header[HDR_ENEMY_COUNT]);

    if (r.failed) {
        if (show)
            pause_ms(1000);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

// The tables must hold what the header's counts promise, or the file would
// not read back.
static int level_is_writable()
{
    int ni = level_header[HDR_ITEM_COUNT];
    int ne = level_header[HDR_ENEMY_COUNT];
    int nl = level_header[HDR_LIFT_COUNT];
    if (ni < 0 || ni > MAX_ITEMS || ne < 0 || ne > MAX_ENEMIES || nl < 0 || nl > MAX_LIFTS)
        return 0;
    for (int l = 0; l < nl; l++) {
        if (!lifts[l] || lifts[l]->ns < 1 || lifts[l]->ns > MAX_LIFT_STEPS)
            return 0;
        for (int s = 0; s < lifts[l]->ns; s++)
            if (!lift_steps[l][s])
                return 0;
    }
    return 1;
}

static void write_message_text(FILE *f, const char *text)
{
    for (const char *p = text; *p; p++)
        putc(*p == '\r' || *p == '\n' ? '~' : *p, f);
    putc('\n', f);
}

static void write_level(FILE *f)
{
    for (int w = 0; w < HEADER_WORDS; w++)
        fprintf(f, "%d\n", level_header[w]);
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            fprintf(f, "%d\n", blocks[x][y]);

    for (int i = 0; i < level_header[HDR_ITEM_COUNT]; i++) {
        for (int w = 0; w < ITEM_WORDS; w++)
            fprintf(f, "%d\n", items[i][w]);
        if (items[i][IT_TYPE] == ITEM_MESSAGE)
            write_message_text(f, message_text(i));
    }

    char num[64];
    for (int e = 0; e < level_header[HDR_ENEMY_COUNT]; e++)
        for (int w = 0; w < EF_WORDS; w++) {
            format_float(num, sizeof num, Ef[e][w]);
            fprintf(f, "%s\n", num);
        }
    for (int e = 0; e < level_header[HDR_ENEMY_COUNT]; e++)
        for (int w = 0; w < EI_WORDS; w++)
            fprintf(f, "%d\n", Ei[e][w]);

    for (int l = 0; l < level_header[HDR_LIFT_COUNT]; l++) {
        lift *lf = lifts[l];
        fprintf(f, "%.*s\n", LIFT_NAME_MAX, lf->name ? lf->name : "");
        fprintf(f, "%d\n%d\n%d\n%d\n", lf->w, lf->h, lf->col, lf->ns);
        for (int s = 0; s < lf->ns; s++) {
            lift_step *st = lift_steps[l][s];
            fprintf(f, "%d\n%d\n%d\n%d\n", st->x, st->y, st->value, st->type);
        }
    }
}

// Writes beside the target and renames over it only when all went well, so a
// failed save never leaves a half-written level.
int save_level(int n)
{
    if (n >= 1000)
        n -= 1000;
    else
        make_level_filename(n);

    char temp[LEVEL_NAME_SIZE + 8];
    int ok = level_is_writable();
    if (ok) {
        FILE *f = begin_file_write(level_filename, "w", temp, sizeof temp);
        if (f)
            write_level(f);
        ok = end_file_write(f, temp, level_filename);
    }
    if (!ok) {
        show_message(0, 160, 10, "Error writing %s ", level_filename);
        pause_ms(2000);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// The editor's dialogs
// ---------------------------------------------------------------------------

void load_level_dialog()
{
    char path[LEVEL_NAME_SIZE];
    snprintf(path, sizeof path, "%s", level_filename);
    gui_fg_color = 13;
    gui_bg_color = 237;
    text_mode(0);
    if (file_select_ex("Load Level", path, "VXL", sizeof path, -1, -1)) {
        snprintf(level_filename, sizeof level_filename, "%s", path);
        text_mode(0);
        load_level(level_number_of_name(level_filename) + 1000, 0);
    }
    gui_fg_color = 13;
    gui_bg_color = 0;
    text_mode(0);
}

int save_level_dialog()
{
    char title[64];
    char path[LEVEL_NAME_SIZE];
    snprintf(title, sizeof title, "Save Level %d ", level_number_of_name(level_filename));
    snprintf(path, sizeof path, "%s", level_filename);
    text_mode(0);
    gui_fg_color = 10;
    gui_bg_color = 234;
    int chosen = file_select_ex(title, path, "VXL", sizeof path, -1, -1);
    int saved = 0;
    if (chosen) {
        snprintf(level_filename, sizeof level_filename, "%s", path);
        int number = level_number_of_name(level_filename);
        level_header[HDR_ITEM_COUNT] = sort_items();
        level_header[HDR_ENEMY_COUNT] = sort_enemies();
        level_header[HDR_LIFT_COUNT] = num_lifts;
        saved = save_level(number + 1000);
    }
    text_mode(0);
    gui_fg_color = 9;
    gui_bg_color = 0;
    return saved;
}
