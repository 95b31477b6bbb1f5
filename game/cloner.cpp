// cloner.cpp: the Cloner's turn: its countdown while the player is near, and the copies it makes.
#include "game/game.h"

#include <cstring>

enum { cloner_waiting = 0, cloner_counting = 1, cloner_copying = 2 };
enum { trigger_normal = 0, trigger_reset = 1, trigger_immediate = 2 };
enum { CLONER_SEQUENCE = 53, CLONER_EVENT = 14 };

// The source area (open at its edges) and the destination, in pixels. The
// 2-pixel margin takes in things standing on the area's left and top edges.
struct clone_area {
    int sx, sy, sx2, sy2, dx, dy;
};

static clone_area cloner_areas(int e)
{
    const float *ef = Ef[e];
    clone_area a;
    a.sx = trunc_to_int(ef[EF_SOURCE_X] - 2);
    a.sy = trunc_to_int(ef[EF_SOURCE_Y] - 2);
    a.sx2 = trunc_to_int((float)a.sx + ef[EF_SOURCE_W]);
    a.sy2 = trunc_to_int((float)a.sy + ef[EF_SOURCE_H]);
    a.dx = trunc_to_int(ef[EF_DEST_X] - 2);
    a.dy = trunc_to_int(ef[EF_DEST_Y] - 2);
    return a;
}

static int in_source(const clone_area &a, float x, float y)
{
    return (float)a.sx < x && x < (float)a.sx2 && (float)a.sy < y && y < (float)a.sy2;
}

// The countdown as frames 0 (full) to 10 (run out). A delay of 0 counts as
// 1, so that the quotient stays defined.
static void show_countdown(int e)
{
    int *ei = Ei[e];
    int delay = ei[EI_CREATE_DELAY] == 0 ? 1 : ei[EI_CREATE_DELAY];
    float part = (float)ei[EI_CREATE_TIMER] / (float)delay;
    float tenths = part * 10.0f;
    ei[EI_DRAW_MODE] = 1;
    show_sequence_frame(e, CLONER_SEQUENCE, clamp_to_int(10LL - trunc_to_int(tenths)));
}

static int first_free_enemy()
{
    for (int i = 0; i < MAX_ENEMIES; i++)
        if (Ei[i][EI_TYPE] == ENEMY_FREE)
            return i;
    return -1;
}

static int first_free_item()
{
    for (int i = 0; i < MAX_ITEMS; i++)
        if (items[i][IT_TYPE] == ITEM_FREE)
            return i;
    return -1;
}

// Copies made into slots after t are scanned again when they land inside
// the source; the bounded scan and the table's size end that.
static void copy_enemies(const clone_area &a)
{
    for (int t = 0; t < MAX_ENEMIES; t++) {
        if (Ei[t][EI_TYPE] == ENEMY_FREE || !in_source(a, Ef[t][EF_X], Ef[t][EF_Y]))
            continue;
        int i = first_free_enemy();
        if (i < 0)
            continue;
        memcpy(Ei[i], Ei[t], sizeof Ei[i]);
        memcpy(Ef[i], Ef[t], sizeof Ef[i]);
        Ef[i][EF_X] = (Ef[t][EF_X] - (float)a.sx) + (float)a.dx;
        Ef[i][EF_Y] = (Ef[t][EF_Y] - (float)a.sy) + (float)a.dy;
    }
}

// A copied Message gets a text of its own, the same as its original's: two
// slots must never own one text.
static void copy_message_text(int i, int t)
{
    if (!item_messages[t] || !set_message_text(i, item_messages[t]))
        free_message_text(i);
}

static void copy_items(const clone_area &a)
{
    for (int t = 0; t < MAX_ITEMS; t++) {
        if (items[t][IT_TYPE] == ITEM_FREE || !in_source(a, itemf[t][0], itemf[t][1]))
            continue;
        int i = first_free_item();
        if (i < 0)
            continue;
        memcpy(items[i], items[t], sizeof items[i]);
        itemf[i][0] = (itemf[t][0] - (float)a.sx) + (float)a.dx;
        itemf[i][1] = (itemf[t][1] - (float)a.sy) + (float)a.dy;
        itemf[i][2] = 0.0f;
        itemf[i][3] = 0.0f;
        if (items[t][IT_TYPE] == ITEM_MESSAGE)
            copy_message_text(i, t);
    }
}

// Counting while the player stays in the box, waiting while away. Any
// other trigger mode leaves the Cloner idle.
static void step_cloner_mode(int e)
{
    int *ei = Ei[e];
    int mode = ei[EI_TRIGGER_MODE];
    if (mode < trigger_normal || mode > trigger_immediate)
        return;
    int inside = player_in_trigger_box(e);
    if (ei[EI_MODE] == cloner_counting) {
        if (!inside) {
            ei[EI_MODE] = cloner_waiting;
        } else {
            ei[EI_CREATE_TIMER] = clamp_to_int((long long)ei[EI_CREATE_TIMER] - 1);
            if (ei[EI_CREATE_TIMER] < 0)
                ei[EI_MODE] = cloner_copying;
        }
    }
    if (ei[EI_MODE] == cloner_waiting && inside) {
        if (mode == trigger_reset)
            ei[EI_CREATE_TIMER] = ei[EI_CREATE_DELAY];
        else if (mode == trigger_immediate)
            ei[EI_CREATE_TIMER] = 0;
        ei[EI_MODE] = cloner_counting;
    }
}

void move_cloner(int e)
{
    clone_area a = cloner_areas(e);
    show_countdown(e);
    enemy_contact_step(e);
    if (Ei[e][EI_HIT]) {
        enemy_death_step(e);
        return;
    }
    step_cloner_mode(e);
    if (Ei[e][EI_MODE] != cloner_copying)
        return;
    Ei[e][EI_MODE] = cloner_counting;
    raise_event(CLONER_EVENT);
    Ei[e][EI_CREATE_TIMER] = Ei[e][EI_CREATE_DELAY];
    show_sequence_frame(e, CLONER_SEQUENCE, 10);
    copy_enemies(a);
    copy_items(a);
}
