// records.cpp: making and removing items, enemies and lifts in the editor's level tables.
#include "editor/editor.h"

#include <cstring>

// Tests and a program without a screen get the first line as a message.
void show_alert(const char *line1, const char *line2, const char *line3)
{
    if (messages_silenced || !screen) {
        show_message(0, 0, 15, "%s", line1);
        return;
    }
    run_alert(line1, line2, line3, "OK", NULL, 0, 0);
}

void erase_item(int n)
{
    if (n < 0 || n >= MAX_ITEMS)
        return;
    free_message_text(n);
    memset(items[n], 0, sizeof items[n]);
}

int first_free_item()
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == ITEM_FREE)
            return i;
    return -1;
}

// The record goes into the lowest free slot; the sort tells where it ends up.
int new_item(int type)
{
    if (type < 1 || type > LAST_EDITOR_ITEM_TYPE)
        return MAX_ITEMS;
    int n = first_free_item();
    if (n < 0) {
        show_alert("Item lift full!", NULL, NULL);
        return MAX_ITEMS;
    }
    erase_item(n);
    items[n][IT_TYPE] = type;
    return sort_items_tracking(n);
}

int first_free_enemy()
{
    for (int e = 0; e < MAX_ENEMIES; e++)
        if (Ei[e][EI_TYPE] == ENEMY_FREE)
            return e;
    return -1;
}

// Only the type is set: a reused row keeps its other words.
int new_enemy(int type)
{
    if (type < 1 || type > LAST_EDITOR_ENEMY_TYPE)
        return MAX_ENEMIES;
    int e = first_free_enemy();
    if (e < 0) {
        show_alert("Enemy list full!", NULL, NULL);
        return MAX_ENEMIES;
    }
    Ei[e][EI_TYPE] = type;
    return sort_enemies_tracking(e);
}

// Frees the lift with every step it holds, then moves the later lifts down
// one slot so that lifts 0 .. num_lifts - 1 stay filled.
void erase_lift(int n)
{
    int count = num_lifts < 0 ? 0 : num_lifts > MAX_LIFTS ? MAX_LIFTS : num_lifts;
    if (n < 0 || n >= count)
        return;
    for (int s = 0; s < MAX_LIFT_STEPS; s++)
        destroy_lift_step(n, s);
    destroy_lift(n);
    for (int k = n; k < count - 1; k++) {
        lifts[k] = lifts[k + 1];
        for (int s = 0; s < MAX_LIFT_STEPS; s++)
            lift_steps[k][s] = lift_steps[k + 1][s];
    }
    lifts[count - 1] = NULL;
    for (int s = 0; s < MAX_LIFT_STEPS; s++)
        lift_steps[count - 1][s] = NULL;
    num_lifts = count - 1;
}
