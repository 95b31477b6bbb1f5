// sorting.cpp: keeps the item and enemy tables packed and grouped by type, with each type's count and first index.
#include "editor/editor.h"

#include <climits>
#include <cstring>

int item_type_count[ITEM_TYPE_SLOTS];
int item_type_first[ITEM_TYPE_SLOTS];
int enemy_type_count[ENEMY_TYPE_SLOTS];
int enemy_type_first[ENEMY_TYPE_SLOTS];

// Free slots go last whatever the other types are, so the first N records
// are the used ones, and the level writer saves exactly those.
static int type_rank(int type)
{
    return type == 0 ? INT_MIN : type;
}

static int item_goes_before(int a, int b)
{
    int ra = type_rank(items[a][IT_TYPE]), rb = type_rank(items[b][IT_TYPE]);
    return ra > rb || (ra == rb && items[a][IT_SHAPE] > items[b][IT_SHAPE]);
}

static void follow_swap(int *tracked, int i)
{
    if (!tracked)
        return;
    if (*tracked == i)
        *tracked = i + 1;
    else if (*tracked == i + 1)
        *tracked = i;
}

// A record's text travels with it, whatever its type: each entry stays the
// owner of the text it had.
static void swap_items(int i)
{
    int keep[ITEM_WORDS];
    memcpy(keep, items[i], sizeof keep);
    memcpy(items[i], items[i + 1], sizeof keep);
    memcpy(items[i + 1], keep, sizeof keep);
    char *text = item_messages[i];
    item_messages[i] = item_messages[i + 1];
    item_messages[i + 1] = text;
}

static void swap_enemies(int e)
{
    int keep_i[EI_WORDS];
    memcpy(keep_i, Ei[e], sizeof keep_i);
    memcpy(Ei[e], Ei[e + 1], sizeof keep_i);
    memcpy(Ei[e + 1], keep_i, sizeof keep_i);
    float keep_f[EF_WORDS];
    memcpy(keep_f, Ef[e], sizeof keep_f);
    memcpy(Ef[e], Ef[e + 1], sizeof keep_f);
    memcpy(Ef[e + 1], keep_f, sizeof keep_f);
}

// Counts one record into its type's entry; types outside 0..last, which
// only a hostile file could bring, stay out of the tables.
static void count_type(int t, int i, int last, int *count, int *first)
{
    if (t < 0 || t > last)
        return;
    if (count[t] == 0)
        first[t] = i;
    count[t]++;
}

// An exchange sort: a swap only where the later record must go first, so
// equal records keep their order. Each pass ends where the last one swapped.
int sort_item_records(int *tracked)
{
    int end = MAX_ITEMS - 1;
    while (end > 0) {
        int last_swap = 0;
        for (int i = 0; i < end; i++)
            if (item_goes_before(i + 1, i)) {
                swap_items(i);
                follow_swap(tracked, i);
                last_swap = i;
            }
        end = last_swap;
    }
    memset(item_type_count, 0, sizeof item_type_count);
    memset(item_type_first, 0, sizeof item_type_first);
    int used = 0;
    for (int i = 0; i < MAX_ITEMS; i++) {
        used += items[i][IT_TYPE] != ITEM_FREE;
        count_type(items[i][IT_TYPE], i, LAST_EDITOR_ITEM_TYPE, item_type_count, item_type_first);
    }
    return used;
}

int sort_enemy_rows(int *tracked)
{
    int end = MAX_ENEMIES - 1;
    while (end > 0) {
        int last_swap = 0;
        for (int e = 0; e < end; e++)
            if (type_rank(Ei[e + 1][EI_TYPE]) > type_rank(Ei[e][EI_TYPE])) {
                swap_enemies(e);
                follow_swap(tracked, e);
                last_swap = e;
            }
        end = last_swap;
    }
    memset(enemy_type_count, 0, sizeof enemy_type_count);
    memset(enemy_type_first, 0, sizeof enemy_type_first);
    int used = 0;
    for (int e = 0; e < MAX_ENEMIES; e++) {
        used += Ei[e][EI_TYPE] != ENEMY_FREE;
        count_type(Ei[e][EI_TYPE], e, LAST_EDITOR_ENEMY_TYPE, enemy_type_count, enemy_type_first);
    }
    return used;
}

int sort_items_tracking(int i)
{
    int tracked = i >= 0 && i < MAX_ITEMS ? i : -1;
    sort_item_records(&tracked);
    return tracked;
}

int sort_enemies_tracking(int e)
{
    int tracked = e >= 0 && e < MAX_ENEMIES ? e : -1;
    sort_enemy_rows(&tracked);
    return tracked;
}

// The group of a type in the sorted tables (kind 2 items, 3 enemies); 0 for
// a type the sort does not count, which has no group.
int type_group(int kind, int type, int *first, int *count)
{
    int last = kind == 2 ? LAST_EDITOR_ITEM_TYPE : kind == 3 ? LAST_EDITOR_ENEMY_TYPE : -1;
    if (type < 1 || type > last)
        return 0;
    *first = kind == 2 ? item_type_first[type] : enemy_type_first[type];
    *count = kind == 2 ? item_type_count[type] : enemy_type_count[type];
    return 1;
}
