// level_hooks.cpp: the editor's side of the shared level code.
#include "editor/editor.h"

// The Save Level dialog takes its counts from the sorts: after them the
// used records are exactly the first ones.
int sort_items()
{
    return sort_item_records(NULL);
}

int sort_enemies()
{
    return sort_enemy_rows(NULL);
}

// The editor's lifts start with an empty box and no step, counter or mode;
// the position and speeds are left for reset_lift.
int construct_lift(int n, const char *name, int w, int h, int col, int ns)
{
    if (!allocate_lift(n, name, w, h, col, ns))
        return 0;
    lift *l = lifts[n];
    l->x1 = l->y1 = l->x2 = l->y2 = 0;
    l->current_step = 0;
    l->mode = 0;
    l->counter = 0;
    return 1;
}

// The editor shows help in whatever mode it is in.
void help_screen_enter()
{
}

void help_screen_leave()
{
}
