// level_values.cpp: the bounds within which the level, saved-game and selection readers keep the numbers they let through.
#include "vx.h"

int settle_word(long long v)
{
    if (v > STORED_WORD_LIMIT)
        return STORED_WORD_LIMIT;
    if (v < -STORED_WORD_LIMIT)
        return -STORED_WORD_LIMIT;
    return (int)v;
}

// Not-a-number stays as it is: play gives such a word its own meaning.
float settle_float(float v)
{
    if (v > (float)STORED_WORD_LIMIT)
        return (float)STORED_WORD_LIMIT;
    if (v < -(float)STORED_WORD_LIMIT)
        return -(float)STORED_WORD_LIMIT;
    return v;
}

// Written so that the compiler clamps many words at once: a level's tables
// are settled on every load.
void settle_words(int *v, int n)
{
    for (int i = 0; i < n; i++) {
        int w = v[i] < -STORED_WORD_LIMIT ? -STORED_WORD_LIMIT : v[i];
        v[i] = w > STORED_WORD_LIMIT ? STORED_WORD_LIMIT : w;
    }
}

void settle_floats(float *v, int n)
{
    for (int i = 0; i < n; i++)
        v[i] = settle_float(v[i]);
}

// A lift's size stays as read: everything that uses it computes wide (the
// far edges of its box, the lift mover, the drawing helpers). The box's
// corner is a position like any other; its far edges follow from it.
static void settle_lift(lift *l)
{
    l->x = settle_float(l->x);
    l->y = settle_float(l->y);
    l->xinc = settle_float(l->xinc);
    l->yinc = settle_float(l->yinc);
    l->x1 = settle_word(l->x1);
    l->y1 = settle_word(l->y1);
    l->x2 = clamp_to_int((long long)l->x1 + (long long)l->w * CELL_SIZE - 1);
    l->y2 = clamp_to_int((long long)l->y1 + (long long)l->h * CELL_SIZE - 1);
    l->col = settle_word(l->col);
    l->counter = settle_word(l->counter);
}

static void settle_step(lift_step *st)
{
    st->x = settle_word(st->x);
    st->y = settle_word(st->y);
    st->value = settle_word(st->value);
}

void settle_level_values()
{
    settle_level_records(MAX_ITEMS, MAX_ENEMIES);
}

// Rows past those read hold nothing from the file: cleared items, and enemy
// rows of type 0 whose later words nothing reads.
void settle_level_records(int items_read, int enemies_read)
{
    if (items_read < 0 || items_read > MAX_ITEMS)
        items_read = MAX_ITEMS;
    if (enemies_read < 0 || enemies_read > MAX_ENEMIES)
        enemies_read = MAX_ENEMIES;
    settle_words(&items[0][0], items_read * ITEM_WORDS);
    settle_words(&Ei[0][0], enemies_read * EI_WORDS);
    settle_floats(&Ef[0][0], enemies_read * EF_WORDS);
    for (int n = 0; n < MAX_LIFTS; n++) {
        if (lifts[n])
            settle_lift(lifts[n]);
        for (int s = 0; s < MAX_LIFT_STEPS; s++)
            if (lift_steps[n][s])
                settle_step(lift_steps[n][s]);
    }
}
