// level_files.cpp: the level file reader and writer, file names, and the editor's load and save dialogs.
#include "vx.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

char level_filename[LEVEL_NAME_SIZE] = "LEVELS/LEVEL001.VXL";
int loaded_level;

enum { LINE_MAX_CHARS = 2000 };     // longer lines are cut; the rest is skipped

// The groups of a level file. Reading stops after the group in which the
// file failed; each group reports its failure once.
enum read_group { GROUP_GRID, GROUP_ITEMS, GROUP_EF, GROUP_EI, GROUP_LIFTS };

// The file is mapped in one go and its lines taken from memory.
struct level_reader {
    const char *p;      // the first unread character
    const char *end;    // past the last character of the file
    int failed;         // set by the first failure; later groups are skipped
    int reported;       // the current group has shown its message
};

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

// The next line, as read_text_line cuts it: without its line end, at most
// LINE_MAX_CHARS characters. Returns 0 when the file ended before the line
// feed: the value is then missing.
static int next_line(level_reader *r, const char **text, int *len)
{
    const char *start = r->p;
    const char *lf = (const char *)memchr(start, '\n', (size_t)(r->end - start));
    int n = (int)((lf ? lf : r->end) - start);
    if (n > LINE_MAX_CHARS)
        n = LINE_MAX_CHARS;
    if (n > 0 && start[n - 1] == '\r')
        n--;
    r->p = lf ? lf + 1 : r->end;
    *text = start;
    *len = n;
    return lf != NULL;
}

// The next line copied into buf (LINE_MAX_CHARS + 1 bytes) with its end.
static int copy_line(level_reader *r, char *buf)
{
    const char *text;
    int n;
    int whole = next_line(r, &text, &n);
    memcpy(buf, text, (size_t)n);
    buf[n] = '\0';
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

// The common line, up to nine digits with an optional minus and its line
// end, in one pass; 0 for any other line, which read_int reads the long way.
static int read_plain_int(level_reader *r, int *v)
{
    const char *q = r->p, *end = r->end;
    int negative = q < end && *q == '-';
    q += negative;
    const char *digits = q;
    int n = 0;
    for (; q < end && q - digits < 9 && *q >= '0' && *q <= '9'; q++)
        n = n * 10 + (*q - '0');
    if (q == digits || q == end)
        return 0;
    if (*q == '\r' && q + 1 < end)
        q++;
    if (*q != '\n')
        return 0;
    r->p = q + 1;
    *v = negative ? -n : n;
    return 1;
}

static int read_int(level_reader *r, read_group g)
{
    int v;
    if (read_plain_int(r, &v))
        return v;
    const char *text;
    int n;
    if (!next_line(r, &text, &n))
        report_group(r, g);
    return parse_int_span(text, text + n);
}

static float read_float(level_reader *r, read_group g)
{
    char buf[LINE_MAX_CHARS + 1];
    if (!copy_line(r, buf))
        report_group(r, g);
    return parse_float(buf);
}

static void read_header_and_grid(level_reader *r)
{
    start_group(r);
    for (int w = 0; w < HEADER_WORDS; w++)
        level_header[w] = read_int(r, GROUP_GRID);
    num_lifts = level_header[HDR_LIFT_COUNT];
    for (int x = 0; x < LEVEL_CELLS; x++)
        for (int y = 0; y < LEVEL_CELLS; y++)
            blocks[x][y] = read_int(r, GROUP_GRID);
}

static void read_message_text(level_reader *r, int i)
{
    char buf[LINE_MAX_CHARS + 1];
    if (!copy_line(r, buf))
        report_group(r, GROUP_ITEMS);
    for (char *p = buf; *p; p++)
        if (*p == '~')
            *p = '\r';
    if (!set_message_text(i, buf))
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
        for (int w = 0; w < ITEM_WORDS; w++)
            items[i][w] = read_int(r, GROUP_ITEMS);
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
    for (int e = 0; e < count; e++)
        for (int w = 0; w < EF_WORDS; w++)
            Ef[e][w] = read_float(r, GROUP_EF);
    for (int e = 0; e < count; e++)
        for (int w = 0; w < EI_WORDS; w++)
            Ei[e][w] = read_int(r, GROUP_EI);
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
    int w = read_int(r, GROUP_LIFTS);
    int h = read_int(r, GROUP_LIFTS);
    int col = read_int(r, GROUP_LIFTS);
    int ns = read_int(r, GROUP_LIFTS);
    if (r->failed || ns < 1 || ns > MAX_LIFT_STEPS ||
        !construct_lift(l, name, w, h, col, ns)) {
        report_group(r, GROUP_LIFTS);
        return 0;
    }
    for (int s = 0; s < ns; s++) {
        int x = read_int(r, GROUP_LIFTS);
        int y = read_int(r, GROUP_LIFTS);
        int value = read_int(r, GROUP_LIFTS);
        int type = read_int(r, GROUP_LIFTS);
        if (r->failed || !construct_lift_step(l, s, x, y, value, type)) {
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

// The whole file mapped in one go, however large, without copying it; NULL
// when it can't be opened. Saves replace a level by renaming a new file over
// it, so a mapped file never changes under the reader.
static const char *map_whole_file(const char *name, size_t *size)
{
    int fd = open(name, O_RDONLY);
    if (fd < 0)
        return NULL;
    struct stat st;
    const char *text = NULL;
    if (fstat(fd, &st) == 0) {
        *size = (size_t)st.st_size;
        void *m = *size ? mmap(NULL, *size, PROT_READ, MAP_PRIVATE, fd, 0) : (void *)"";
        text = m == MAP_FAILED ? NULL : (const char *)m;
    }
    close(fd);
    return text;
}

static void unmap_whole_file(const char *text, size_t size)
{
    if (size > 0)
        munmap((void *)text, size);
}

int load_level(int n, int show)
{
    clear_level();
    if (n < 1000) {
        make_level_filename(n);
        loaded_level = n;
    } else {
        loaded_level = n - 1000;
    }

    if (!regular_file_exists(level_filename)) {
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

    size_t size = 0;
    const char *text = map_whole_file(level_filename, &size);
    if (!text) {
        show_message(0, 160, 10, "Error opening %s ", level_filename);
        if (show)
            pause_ms(1000);
        return 0;
    }
    level_reader r = { text, text + size, 0, 0 };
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
    unmap_whole_file(text, size);
    settle_level_values();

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
