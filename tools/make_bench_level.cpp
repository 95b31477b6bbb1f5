// make_bench_level.cpp: a level filled to every table limit, for the benchmarks only (never shipped).
#include "vx.h"
#include "tools/tools.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

// Ten halls under each other, a floor every 10 rows; the player starts in
// the sixth with nothing near, so a benchmark can play it for ever.
enum {
    HALLS = 10, HALL_ROWS = 10, START_COL = 10, START_HALL = 5,
    QUIET_FROM = 4, QUIET_TO = 24,      // columns of the start's hall kept empty
    LIFT_COUNT = MAX_LIFTS, STEPS = MAX_LIFT_STEPS
};

static void add(std::string *s, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

static void add(std::string *s, const char *fmt, ...)
{
    char line[2048];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    *s += line;
}

static int floor_row(int hall)
{
    return (hall + 1) * HALL_ROWS - 1;
}

// Walls, floors of mixed blocks (ledges, crates, bombable bricks) and torches.
static void add_map(std::string *s)
{
    add(s, "legend # 131\nlegend = 130\nlegend - 36\nlegend %% 100\nlegend & 70\nlegend , 11\n"
           "legend ~ 137\nmap\n");
    for (int y = 0; y < LEVEL_CELLS; y++) {
        char row[LEVEL_CELLS + 2];
        for (int x = 0; x < LEVEL_CELLS; x++) {
            char c = ' ';
            if (x == 0 || x == LEVEL_CELLS - 1 || y == 0)
                c = '#';
            else if (y % HALL_ROWS == HALL_ROWS - 1)
                c = x % 7 == 3 ? '-' : x % 11 == 5 ? '%' : x % 13 == 6 ? '&' : x % 2 ? '=' : '~';
            else if (y % HALL_ROWS == 4 && x % 9 == 4)
                c = ',';
            row[x] = c;
        }
        row[LEVEL_CELLS] = '\n';
        row[LEVEL_CELLS + 1] = '\0';
        *s += row;
    }
    add(s, "endmap\n");
}

// A body's top-left pixel standing on the floor of the hall at column x, h rows up.
static int standing_y(int hall, int h)
{
    return (floor_row(hall) - 1 - h) * CELL_SIZE;
}

static int in_quiet_place(int hall, int x)
{
    return hall == START_HALL && x >= QUIET_FROM && x <= QUIET_TO;
}

// A long message: as many full lines of 79 characters as a source line holds.
static void add_long_message(std::string *s, int x, int y)
{
    add(s, "item message x=%dc y=%d frame_color=9 text=\"", x, y);
    for (int line = 0; line < 11; line++) {
        if (line)
            *s += '~';
        for (int c = 0; c < 79; c++)
            *s += (char)('a' + (line + c) % 26);
    }
    add(s, "\"\n");
}

static void add_item(std::string *s, int n, int x, int y)
{
    switch (n % 12) {
    case 0: add(s, "item bonus x=%dc y=%d health_bonus=10\n", x, y); break;
    case 1: add(s, "item bonus x=%dc y=%d bullet_bonus=20\n", x, y); break;
    case 2: add(s, "item bonus x=%dc y=%d timer_bonus=30\n", x, y); break;
    case 3: add(s, "item freeman x=%dc y=%d\n", x, y); break;
    case 4: add(s, "item mine x=%dc y=%d mine_damage=10\n", x, y); break;
    case 5: add(s, "item bomb x=%dc y=%d damage_range=40 fuse_length=10\n", x, y); break;
    case 6: add(s, "item rocket x=%dc y=%d direction=640\n", x, y); break;
    case 7: add_long_message(s, x, y); break;
    case 8: add(s, "item rezurizo x=%dc y=%d\n", x, y); break;
    case 9: add(s, "item key x=%dc y=%d color=%d range_x1=1 range_y1=1 range_x2=2 range_y2=2\n",
                x, y, n % 4); break;
    case 10: add(s, "item warp x=%dc y=%d warp_level=1\n", x, y); break;
    case 11: add(s, "item door x=%dc y=%d dest_x=%d dest_y=%d\n", x, y, x,
                 y / CELL_SIZE / HALL_ROWS * HALL_ROWS + HALL_ROWS - 3); break;
    }
}

// 498 items beside the start and the exit, two rows of them in every hall.
static void add_items(std::string *s)
{
    add(s, "item start x=%dc y=%d initial_time=800\n", START_COL, standing_y(START_HALL, 0));
    add(s, "item exit x=97c y=%d\n", standing_y(0, 0));
    int n = 0;
    for (int k = 0; n < MAX_ITEMS - 2; k++) {
        int hall = k % HALLS, x = 2 + (k / HALLS) * 2 % 96, h = (k / HALLS) * 2 / 96 * 3;
        if (in_quiet_place(hall, x) || (hall == 0 && x >= 96))
            continue;
        add_item(s, n++, x, standing_y(hall, h));
    }
}

static int at_least_1(int v)
{
    return v < 1 ? 1 : v;
}

// The eight kinds in turn, with the settings the shipped levels give them;
// the VovEvide's and the Cloner's places and boxes move with them.
static void add_enemy(std::string *s, int n, int x, int y)
{
    int cx = x / CELL_SIZE, cy = y / CELL_SIZE;
    add(s, "enemy ");
    switch (n % 8) {
    case 0: add(s, "zodorazur x=%d y=%d shape=288 draw_mode=0 xinc=-1 yinc=3 collision_box=10 "
                   "health_decrement=8 ei3=2 ei4=2 ei7=30 ei15=60 ei16=30 ei17=160 ef6=1 ef7=4 "
                   "ei24=20 ei25=10\n", x, y); break;
    case 1: add(s, "bouncer x=%d y=%d shape=320 xinc=1.5 yinc=1 angle=216 collision_box=10 "
                   "health_decrement=10 ei3=14 ei5=14 ei6=29 ei8=5 ef5=1.8 ei24=20 ei25=20\n",
                x, y - 3 * CELL_SIZE); break;
    case 2: add(s, "cannon x=%d y=%d shape=507 xinc=0.8 yinc=0.6 collision_box=10 "
                   "health_decrement=10 ei8=6 ef5=1 ei15=150 ei16=150 ef7=2.5 ei28=2 ei24=30 "
                   "ei25=30\n", x, y); break;
    case 3: add(s, "vovevide x=%d y=%d shape=374 draw_mode=0 xinc=-3 yinc=0 angle=64 "
                   "collision_box=10 health_decrement=8 ei5=0 ei6=0 ei7=20 ei9=20 ei11=%d ei12=%d "
                   "ei13=%d ei14=%d ef5=%d ef6=%d ef7=4 ef9=3 ei24=12 ei25=12\n",
                x, y, at_least_1(cx - 9), at_least_1(cy - 5), cx - 1, cy + 2, x - 60, y); break;
    case 4: add(s, "dizevar x=%d y=%d shape=300 draw_mode=0 xinc=1 yinc=1 collision_box=10 "
                   "health_decrement=8 ei3=18 ei5=4 ei7=1 ei15=60 ei16=30 ei17=80 ef7=3 ei24=20 "
                   "ei25=15\n", x, y); break;
    case 5: add(s, "cloner x=%d y=%d shape=231 draw_mode=1 collision_box=10 health_decrement=0 "
                   "ei5=1 ei6=150 ei7=150 ei8=0 ei11=%d ei12=%d ei13=%d ei14=%d ef2=20 ef3=20 "
                   "ef6=%d ef7=%d ef8=%d ef9=%d ei24=25 ei25=25\n",
                x, y, at_least_1(cx - 11), at_least_1(cy - 5), cx + 6, cy + 2, x - 80, y - 60,
                x - 120, y); break;
    case 6: add(s, "block_walker x=%d y=%d shape=296 draw_mode=1 xinc=1.5 yinc=3 collision_box=10 "
                   "health_decrement=10 ei3=6 ei4=2 ei8=1 ef6=1.5\n", x, y); break;
    case 7: add(s, "flapper x=%d y=%d shape=316 draw_mode=0 xinc=-1.2 yinc=0.8 collision_box=10 "
                   "health_decrement=8 ei3=61 ei15=70 ei16=40 ei17=200 ei18=80 ei19=80 ef7=3 "
                   "ei24=20 ei25=20\n", x, y - 2 * CELL_SIZE); break;
    }
}

static void add_enemies(std::string *s)
{
    for (int e = 0; e < MAX_ENEMIES; e++) {
        int hall = e % HALLS, col = 30 + (e / HALLS) * 6;
        add_enemy(s, e, col * CELL_SIZE, standing_y(hall, 0));
    }
}

// Two lifts a hall, each with every step it may have: moves there and back
// with waits between, and the loop last.
static void add_lifts(std::string *s)
{
    for (int l = 0; l < LIFT_COUNT; l++) {
        int hall = l % HALLS, col = l < HALLS ? 40 : 70;
        int x = col * CELL_SIZE, y = standing_y(hall, 5);
        add(s, "lift \"Lift %d\" w=3 h=1 col=%d\n", l, 1 + l % 15);
        for (int k = 0; k < STEPS - 1; k++) {
            if (k % 2)
                add(s, "  step wait frames=%d\n", 10 + k);
            else
                add(s, "  step move x=%d y=%d speed=2\n", x + (k / 2 % 4) * 2 * CELL_SIZE, y);
        }
        add(s, "  step loop\n");
    }
}

int make_bench_level(const char *out)
{
    std::string s;
    add(&s, "level 999\n");
    add_map(&s);
    add_items(&s);
    add_enemies(&s);
    add_lifts(&s);

    char source[4096];
    snprintf(source, sizeof source, "%s.txt", out);
    FILE *f = fopen(source, "w");
    if (!f || fwrite(s.data(), 1, s.size(), f) != s.size() || fclose(f) != 0) {
        snprintf(last_message, sizeof last_message, "can't write %.200s", source);
        return 0;
    }
    int n;
    int ok = parse_level_source(source, &n);
    remove(source);
    if (!ok)
        return 0;
    snprintf(level_filename, sizeof level_filename, "%s", out);
    level_header[HDR_LIFT_COUNT] = num_lifts;
    ok = save_level(1000 + n);
    clear_level();
    return ok;
}
