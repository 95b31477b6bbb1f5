// level_reader.h: a level file's lines read from memory, shared by its groups' reader and its numbers'.
#ifndef VX_LEVEL_READER_H
#define VX_LEVEL_READER_H

#include <cstddef>

enum { LINE_MAX_CHARS = 2000 };     // longer lines are cut; the rest is skipped

// The groups of a level file. Reading stops after the group in which the
// file failed; each group reports its failure once.
enum read_group { GROUP_GRID, GROUP_ITEMS, GROUP_EF, GROUP_EI, GROUP_LIFTS };

// The file is read in one go and its lines taken from memory.
struct level_reader {
    const char *p;      // the first unread character
    const char *end;    // past the last character of the file
    int failed;         // set by the first failure; later groups are skipped
    int reported;       // the current group has shown its message
};

// Lines, numbers and the grid (level_lines.cpp).
void start_reading(level_reader *r, const char *text, size_t size);
int next_line(level_reader *r, const char **text, int *len);    // 0: the file ended before its line feed
int copy_line(level_reader *r, char *buf);      // the next line into buf, LINE_MAX_CHARS + 1 bytes
void start_group(level_reader *r);      // a group reports its failure once
void report_group(level_reader *r, read_group g);   // the group failed: its message, once
void read_ints(level_reader *r, int *v, int count, read_group g);      // count number lines
void read_floats(level_reader *r, float *v, int count, read_group g);  // count float lines
void read_grid(level_reader *r);        // the blocks, column after column

#endif
