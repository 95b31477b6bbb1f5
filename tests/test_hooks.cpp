// test_hooks.cpp: the tests' side of the shared level code: the game's lift
// constructor and sort hooks that report what the header holds.
#include "vx.h"

int sort_items() { return level_header[HDR_ITEM_COUNT]; }
int sort_enemies() { return level_header[HDR_ENEMY_COUNT]; }
int construct_lift(int n, const char *name, int w, int h, int col, int ns)
{
    return allocate_lift(n, name, w, h, col, ns);
}
void help_screen_enter() {}
void help_screen_leave() {}
