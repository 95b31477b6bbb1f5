// level_model.cpp: the level tables, clearing a level, and message texts.
#include "vx.h"

#include <cstdlib>
#include <cstring>

int level_header[HEADER_WORDS];
int blocks[LEVEL_CELLS][LEVEL_CELLS];
int items[MAX_ITEMS][ITEM_WORDS];
char *item_messages[MAX_ITEMS];
int Ei[MAX_ENEMIES][EI_WORDS];
float Ef[MAX_ENEMIES][EF_WORDS];
lift *lifts[MAX_LIFTS];
lift_step *lift_steps[MAX_LIFTS][MAX_LIFT_STEPS];
int num_lifts;

int get_cell(int x, int y)
{
    if (x < 0 || x >= LEVEL_CELLS || y < 0 || y >= LEVEL_CELLS)
        return 0;
    return blocks[x][y];
}

const char *message_text(int i)
{
    if (i < 0 || i >= MAX_ITEMS || !item_messages[i])
        return "";
    return item_messages[i];
}

void free_message_text(int i)
{
    if (i < 0 || i >= MAX_ITEMS)
        return;
    free(item_messages[i]);
    item_messages[i] = NULL;
}

int set_message_span(int i, const char *text, size_t n)
{
    if (i < 0 || i >= MAX_ITEMS)
        return 0;
    char *copy = (char *)malloc(n + 1);
    if (!copy)
        return 0;
    memcpy(copy, text, n);
    copy[n] = '\0';
    free(item_messages[i]);
    item_messages[i] = copy;
    return 1;
}

int set_message_text(int i, const char *text)
{
    if (!text)
        text = "";
    return set_message_span(i, text, strlen(text));
}

// Empties the grid, the items with their texts, the shared enemy words, the
// lifts and the header. Enemy words 10 and up keep their values on purpose:
// nothing reads them while a row's type is 0.
void clear_level()
{
    memset(blocks, 0, sizeof blocks);
    clear_level_records();
}

void clear_level_records()
{
    for (int i = 0; i < MAX_ITEMS; i++)
        free_message_text(i);
    memset(items, 0, sizeof items);
    for (int e = 0; e < MAX_ENEMIES; e++) {
        memset(Ef[e], 0, ENEMY_CLEARED_WORDS * sizeof Ef[e][0]);
        memset(Ei[e], 0, ENEMY_CLEARED_WORDS * sizeof Ei[e][0]);
    }

    destroy_all_lifts();
    num_lifts = 0;

    memset(level_header, 0, sizeof level_header);
}
