// level_files.cpp: level files read by their groups and written, file names, the editor's load and save dialogs.
#include "vx.h"
#include "level/level_reader.h"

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

// The bytes of the last file read; kept for the next load unless it grew
// large.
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

// The file's bytes in file_buffer; NULL when they can't be read or held.
// Saves replace a level by renaming a new file over it, so a file never
// changes while it is read.
static const char *read_level_bytes(int fd, size_t size, size_t *got)
{
    if (size >= SIZE_MAX)
        return NULL;
    size_t need = size + 1;     // an empty file has a buffer too
    if (need > file_buffer_size) {
        free(file_buffer);
        file_buffer = (char *)malloc(need);
        file_buffer_size = file_buffer ? need : 0;
        if (!file_buffer)
            return NULL;
    }
    size_t n = 0;
    while (n < size) {
        ssize_t k = read(fd, file_buffer + n, size - n);
        if (k < 0 && errno == EINTR)
            continue;
        if (k < 0)
            return NULL;
        if (k == 0)
            break;
        n += (size_t)k;
    }
    *got = n;
    return file_buffer;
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
    level_reader r;
    start_reading(&r, text, size);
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
    if (run_file_selector("Load Level", path, "VXL", sizeof path)) {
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
    int chosen = run_file_selector(title, path, "VXL", sizeof path);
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
