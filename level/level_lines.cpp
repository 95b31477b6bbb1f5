// level_lines.cpp: a level file's lines, numbers and grid, read from memory one line at a time.
#include "vx.h"
#include "level/level_reader.h"

#include <cstring>

void start_reading(level_reader *r, const char *text, size_t size)
{
    *r = { text, text + size, 0, 0 };
}

// The next line as read_text_line cuts it: without its line end, at most
// LINE_MAX_CHARS characters, a CR before the cut dropped. Returns 0 when the
// file ended before the line feed: the value is then missing, and the text
// is what the partial line holds.
int next_line(level_reader *r, const char **text, int *len)
{
    const char *start = r->p;
    const char *lf = (const char *)memchr(start, '\n', (size_t)(r->end - start));
    if (!lf)
        lf = r->end;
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

// The next line copied into buf (LINE_MAX_CHARS + 1 bytes) as a C string.
int copy_line(level_reader *r, char *buf)
{
    const char *text;
    int n;
    int whole = next_line(r, &text, &n);
    memcpy(buf, text, (size_t)n);
    buf[n] = '\0';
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

// count number lines into v, each read as strtoll would; a missing one
// reports the group and reads as what its partial line holds.
void read_ints(level_reader *r, int *v, int count, read_group g)
{
    for (int i = 0; i < count; i++) {
        const char *text;
        int n;
        if (!next_line(r, &text, &n))
            report_group(r, g);
        v[i] = parse_int_span(text, text + n);
    }
}

// count float lines into v, each read as atof would, up to any NUL in it.
void read_floats(level_reader *r, float *v, int count, read_group g)
{
    char buf[LINE_MAX_CHARS + 1];
    for (int i = 0; i < count; i++) {
        if (!copy_line(r, buf))
            report_group(r, g);
        v[i] = parse_float(buf);
    }
}

// The cells lie column after column in the file, as they do in blocks.
void read_grid(level_reader *r)
{
    read_ints(r, &blocks[0][0], LEVEL_CELLS * LEVEL_CELLS, GROUP_GRID);
}
