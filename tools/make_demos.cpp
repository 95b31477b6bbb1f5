// make_demos.cpp: the attract-mode demos "demo/demoNNN.apl", written from the levels' routes.
#include "vx.h"
#include "tools/routes.h"
#include "tools/tools.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace {

// The control bits of a demo entry.
enum { BIT_LEFT = 1, BIT_RIGHT = 2, BIT_UP = 4, BIT_DOWN = 8, BIT_JUMP = 16, BIT_FIRE = 32,
       BIT_END = 128 };

enum {
    MAX_ENTRIES = 5000,         // the game's table of entries
    MIN_DEMO_FRAMES = 667,      // 20 seconds at 30 ms a frame
    STOP_BEFORE_END = 50,       // frames cut from the end of the route
};

struct demo_entry {
    int frame, bits;
};

int step_bits(const route_step &s)
{
    return (s.left ? BIT_LEFT : 0) | (s.right ? BIT_RIGHT : 0) | (s.up ? BIT_UP : 0) |
           (s.down ? BIT_DOWN : 0) | (s.jump ? BIT_JUMP : 0) | (s.fire ? BIT_FIRE : 0);
}

// The frame in which the demo ends: 50 frames before the route does, and no
// later than the start of its last step. The last step is the run into the
// Exit and may be held longer than needed, so the Exit can come well before
// the route's end; stopping by then keeps the demo in play, away from the
// banner that waits for a key.
int demo_end_frame(const std::vector<route_step> &steps)
{
    int total = 0;
    for (const route_step &s : steps)
        total += s.frames;
    int last_start = total - steps.back().frames;
    return std::min(total - STOP_BEFORE_END, last_start);
}

// An entry at the frame where each step starts (a level's first frame is
// frame 0, and the game reads the controls before it counts the frame), up
// to the end entry, which keeps the controls of the step it cuts short.
std::vector<demo_entry> demo_entries(const std::vector<route_step> &steps, int end)
{
    std::vector<demo_entry> entries;
    int start = 0, bits = 0;
    for (const route_step &s : steps) {
        if (start >= end)
            break;
        bits = step_bits(s);
        entries.push_back({ start, bits });
        start += s.frames;
    }
    entries.push_back({ end, BIT_END | bits });
    return entries;
}

// Leaves the reason in last_message and on stderr; 0.
__attribute__((format(printf, 1, 2))) int fail(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(last_message, sizeof last_message, fmt, ap);
    va_end(ap);
    fprintf(stderr, "%s\n", last_message);
    return 0;
}

void demo_name(int level, char *name, int size)
{
    snprintf(name, size, "demo/demo%03d.apl", level);
}

int write_demo(int level, const std::vector<demo_entry> &entries)
{
    char name[64], temp[80];
    demo_name(level, name, sizeof name);
    FILE *f = begin_file_write(name, "w", temp, sizeof temp);
    if (!f)
        return fail("can't write %s", name);
    fprintf(f, "%d\n%d\n", (int)entries.size() - 1, level);
    for (const demo_entry &e : entries)
        fprintf(f, "%d\n%d\n", e.frame, e.bits);
    if (!end_file_write(f, temp, name))
        return fail("can't write %s", name);
    return 1;
}

int make_demo(const char *source_dir, const char *route_name, int level)
{
    std::string path = std::string(source_dir) + "/" + route_name;
    std::vector<route_step> steps;
    std::string error;
    if (!read_route(path, &steps, &error))
        return fail("%.100s: %.150s", route_name, error.c_str());
    if (steps.empty())
        return fail("%.100s: no steps", route_name);
    int end = demo_end_frame(steps);
    if (end < MIN_DEMO_FRAMES) {
        // A short level makes no demo; the others still do.
        fprintf(stderr, "%s: %d frames are too few for a demo; none written\n", route_name, end);
        char name[64];
        demo_name(level, name, sizeof name);
        remove(name);
        return 1;
    }
    std::vector<demo_entry> entries = demo_entries(steps, end);
    if ((int)entries.size() > MAX_ENTRIES)
        return fail("%.100s: %d entries are too many for a demo", route_name, (int)entries.size());
    return write_demo(level, entries);
}

// The level number of a route's name "levelNNN.route", or -1.
int route_level(const char *name)
{
    if (strlen(name) != 14 || strncmp(name, "level", 5) != 0 || strcmp(name + 8, ".route") != 0)
        return -1;
    int level = 0;
    for (int i = 5; i < 8; i++) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        level = level * 10 + name[i] - '0';
    }
    return level;
}

} // namespace

int make_demos(const char *source_dir)
{
    DIR *d = opendir(source_dir);
    if (!d)
        return fail("can't read the routes in %.200s", source_dir);
    std::vector<std::string> names;
    for (struct dirent *e; (e = readdir(d)) != NULL;)
        if (route_level(e->d_name) >= 0)
            names.push_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    for (const std::string &name : names)
        if (!make_demo(source_dir, name.c_str(), route_level(name.c_str())))
            return 0;
    return 1;
}
