// level_hooks.cpp: the game's side of the shared level code (the game never saves levels).
#include "vx.h"

int sort_items()
{
    return level_header[HDR_ITEM_COUNT];
}

int sort_enemies()
{
    return level_header[HDR_ENEMY_COUNT];
}

int construct_lift(int n, const char *name, int w, int h, int col, int ns)
{
    return allocate_lift(n, name, w, h, col, ns);
}
