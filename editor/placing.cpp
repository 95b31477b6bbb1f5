// placing.cpp: what a left click in the edit view places: copies of items and enemies, templates, and their questions.
#include "editor/editor.h"

#include <cmath>
#include <cstring>

// A queue of answers that ask_question hands out, first in first out, before it would show any
// alert.
int preset_answers[PRESET_ANSWERS];
int preset_answer_count = 0;

// ---------------------------------------------------------------------------
// Questions
// ---------------------------------------------------------------------------

// Asks with two or three buttons; the answer is 1, 2 or 3. Answers given
// ahead come first; without a screen the first button is taken.
int ask_question(const char *line1, const char *line2, const char *line3,
                 const char *b1, const char *b2, const char *b3, int c1, int c2, int c3)
{
    // Takes the first answer and shifts the rest down. The queue {2, 1} returns 2 and leaves {1}.
    // A queued answer is returned as it is, even outside 1 to 3.
    if (preset_answer_count > 0) {
        int a = preset_answers[0];
        preset_answer_count--;
        memmove(preset_answers, preset_answers + 1, preset_answer_count * sizeof preset_answers[0]);
        return a;
    }
    // Silenced messages or no screen take the first button.
    if (messages_silenced || !screen)
        return 1;
    show_pointer();
    // A null third button gives the two-button alert.
    int a = b3 ? run_alert3(line1, line2, line3, b1, b2, b3, c1, c2, c3)
               : run_alert(line1, line2, line3, b1, b2, c1, c2);
    hide_pointer();
    return a;
}

void preset_answer(int a)
{
    // Once the queue is full, further answers are dropped.
    if (preset_answer_count < PRESET_ANSWERS)
        preset_answers[preset_answer_count++] = a;
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

static int shifted(int v, int by)
{
    // The sum is worked in long long and clamped, so a large shift cannot overflow int.
    return clamp_to_int((long long)v + by);
}

// The door's destination or the key's range keeps its offset from the copy
// when the user says Move.
static void ask_to_move_item_targets(int n, const int *proto, int col, int row)
{
    // The shift is the copy's column minus the prototype's block column. With the prototype in
    // block 3 and the copy at column 7, dcol is 4, and a door destination x of 10 becomes 14.
    int dcol = clamp_to_int((long long)col - proto[IT_X] / CELL_SIZE);
    int drow = clamp_to_int((long long)row - proto[IT_Y] / CELL_SIZE);
    if (proto[IT_TYPE] == ITEM_DOOR) {
        if (ask_question("Move the door's", "destination also?", "", "Move", "Leave", NULL,
                         'm', 'l', 0) == 1) {
            items[n][DOOR_DEST_X] = shifted(proto[DOOR_DEST_X], dcol);
            items[n][DOOR_DEST_Y] = shifted(proto[DOOR_DEST_Y], drow);
        }
    } else if (proto[IT_TYPE] == ITEM_KEY) {
        if (ask_question("Move the key's", "block range also?", "", "Move", "Leave", NULL,
                         'm', 'l', 0) == 1) {
            items[n][KEY_RANGE_X1] = shifted(proto[KEY_RANGE_X1], dcol);
            items[n][KEY_RANGE_X2] = shifted(proto[KEY_RANGE_X2], dcol);
            items[n][KEY_RANGE_Y1] = shifted(proto[KEY_RANGE_Y1], drow);
            items[n][KEY_RANGE_Y2] = shifted(proto[KEY_RANGE_Y2], drow);
        }
    }
}

// Returns the copy's index after sorting, or -1 for a bad or free prototype or a full list.
int copy_item_to(int proto, int col, int row)
{
    // The prototype's index may have gone stale after a delete and a sort.
    if (proto < 0 || proto >= MAX_ITEMS || items[proto][IT_TYPE] == ITEM_FREE)
        return -1;
    int n = first_free_item();
    if (n < 0)
        return -1;
    // The copy keeps the prototype's words intact for the target questions below.
    int copy[ITEM_WORDS];
    memcpy(copy, items[proto], sizeof copy);
    memcpy(items[n], copy, sizeof copy);
    items[n][IT_X] = col * CELL_SIZE;
    items[n][IT_Y] = row * CELL_SIZE;
    ask_to_move_item_targets(n, copy, col, row);
    // The new slot's own message text is freed first. Only a message item gets the prototype's
    // text set on it.
    free_message_text(n);
    if (copy[IT_TYPE] == ITEM_MESSAGE)
        set_message_text(n, message_text(proto));
    return sort_items_tracking(n);
}

// ---------------------------------------------------------------------------
// Enemies
// ---------------------------------------------------------------------------

static void ask_to_move_vovevide(int n, int proto, int col, int row, float dx, float dy)
{
    // Move shifts the position by the same pixel offset as the enemy; Get New picks it again;
    // Leave keeps the prototype's copied value.
    int a = ask_question("Move vovevide's", "extended position too?", NULL,
                         "Move", "Get New", "Leave", 'm', 'g', 'l');
    if (a == 1) {
        Ef[n][EF_EXTENDED_X] = Ef[proto][EF_EXTENDED_X] + dx;
        Ef[n][EF_EXTENDED_Y] = Ef[proto][EF_EXTENDED_Y] + dy;
    } else if (a == 2) {
        pick_extended_position(n);
    }
    a = ask_question("Move Vovevide's", "trigger box too?", NULL,
                     "Move", "Get New", "Leave", 'm', 'g', 'l');
    if (a == 1) {
        // The block offset can be fractional: with EF_X 65 and col 7, dcol is 3.75, and a trigger
        // x1 of 10 becomes trunc(13.75) = 13.
        double dcol = col - Ef[proto][EF_X] / 20.0, drow = row - Ef[proto][EF_Y] / 20.0;
        Ei[n][EI_TRIGGER_X1] = trunc_to_int(Ei[proto][EI_TRIGGER_X1] + dcol);
        Ei[n][EI_TRIGGER_X2] = trunc_to_int(Ei[proto][EI_TRIGGER_X2] + dcol);
        Ei[n][EI_TRIGGER_Y1] = trunc_to_int(Ei[proto][EI_TRIGGER_Y1] + drow);
        Ei[n][EI_TRIGGER_Y2] = trunc_to_int(Ei[proto][EI_TRIGGER_Y2] + drow);
    } else if (a == 2) {
        pick_trigger_box(n);
    }
    // Runs whatever the answers, so the path matches the new place.
    set_extended_move(n);
}

static void ask_to_move_cloner_areas(int n, int proto, float dx, float dy)
{
    // Only Move (1) shifts the boxes; any other answer leaves the prototype's copied positions.
    if (ask_question("Move cloner boxes?", NULL, NULL, "Move", "Leave", NULL, 'm', 'l', 0) != 1)
        return;
    Ef[n][EF_SOURCE_X] = Ef[proto][EF_SOURCE_X] + dx;
    Ef[n][EF_SOURCE_Y] = Ef[proto][EF_SOURCE_Y] + dy;
    Ef[n][EF_DEST_X] = Ef[proto][EF_DEST_X] + dx;
    Ef[n][EF_DEST_Y] = Ef[proto][EF_DEST_Y] + dy;
}

int copy_enemy_to(int proto, int col, int row)
{
    if (proto < 0 || proto >= MAX_ENEMIES || Ei[proto][EI_TYPE] == 0)
        return -1;
    int n = first_free_enemy();
    if (n < 0)
        return -1;
    memcpy(Ei[n], Ei[proto], sizeof Ei[n]);
    memcpy(Ef[n], Ef[proto], sizeof Ef[n]);
    Ef[n][EF_X] = (float)(col * CELL_SIZE);
    Ef[n][EF_Y] = (float)(row * CELL_SIZE);
    float dx = col * CELL_SIZE - Ef[proto][EF_X], dy = row * CELL_SIZE - Ef[proto][EF_Y];
    // In the name table, type 7 is VovEvide and type 9 is Cloner; no other type asks anything.
    if (Ei[proto][EI_TYPE] == 7)
        ask_to_move_vovevide(n, proto, col, row, dx, dy);
    else if (Ei[proto][EI_TYPE] == 9)
        ask_to_move_cloner_areas(n, proto, dx, dy);
    return sort_enemies_tracking(n);
}

// ---------------------------------------------------------------------------
// Templates
// ---------------------------------------------------------------------------

static int place_item_template(int r, int col, int row)
{
    // When the list is full, the message stays up for two seconds before nothing is placed.
    sort_items();
    int n = first_free_item();
    if (n < 0) {
        show_message(20, 20, 1, " item list full ");
        pause_ms(2000);
        return -1;
    }
    erase_item(n);
    memcpy(items[n], qtf_ints[r], sizeof items[n]);
    // Template rows store item types offset by QTF_FIRST_ITEM; subtracting it gives the item's own
    // type.
    items[n][IT_TYPE] -= QTF_FIRST_ITEM;
    items[n][IT_X] = col * CELL_SIZE;
    items[n][IT_Y] = row * CELL_SIZE;
    return sort_items_tracking(n);
}

static int place_enemy_template(int r, int col, int row)
{
    // A full enemy list returns -1 with no message.
    int n = first_free_enemy();
    if (n < 0)
        return -1;
    memcpy(Ei[n], qtf_ints[r], sizeof Ei[n]);
    memcpy(Ef[n], qtf_floats[r], sizeof Ef[n]);
    Ef[n][EF_X] = (float)(col * CELL_SIZE);
    Ef[n][EF_Y] = (float)(row * CELL_SIZE);
    return sort_enemies_tracking(n);
}

// Kinds 100..199 are items of type kind - 100, kinds below 99 enemies of
// that type; 99 and the creators place nothing here.
int place_template(int r, int col, int row)
{
    int k = template_kind(r);
    if (k > QTF_NOTHING && k < QTF_FIRST_CREATOR)
        return place_item_template(r, col, row);
    if (k > 0 && k < QTF_NOTHING)
        return place_enemy_template(r, col, row);
    return -1;
}

// ---------------------------------------------------------------------------
// A VovEvide's path
// ---------------------------------------------------------------------------

// From its place to its extended position at `extend_speed`: the step per
// frame, the number of steps and the heading.
void set_extended_move(int n)
{
    // With x 0, ex 30, y 0, ey 40 and speed 5: a = atan(40 / 30), sx 3, sy 4, frames 40 / 4 = 10,
    // xinc 3 and yinc 4.
    if (n < 0 || n >= MAX_ENEMIES)
        return;
    int x = trunc_to_int(Ef[n][EF_X]), y = trunc_to_int(Ef[n][EF_Y]);
    int ex = trunc_to_int(Ef[n][EF_EXTENDED_X]), ey = trunc_to_int(Ef[n][EF_EXTENDED_Y]);
    float dx = fabsf((float)((double)x - ex)), dy = fabsf((float)((double)y - ey));
    // Zero distances become tiny, so atanf never sees 0 / 0.
    if (dx == 0)
        dx = 0.00001f;
    if (dy == 0)
        dy = 0.00001f;
    // The angle stays in the first quadrant; the signs of the steps are set below from the
    // direction.
    float a = atanf(dy / dx);
    float sx = Ef[n][EF_EXTEND_SPEED] * cosf(a), sy = Ef[n][EF_EXTEND_SPEED] * sinf(a);
    // A speed of 0 (or a hostile one) would divide by zero: no steps then.
    double frames = dx > dy ? (double)dx / sx : (double)dy / sy;
    Ei[n][EI_EXTEND_FRAMES] = std::isfinite(frames) && frames > 0 ? trunc_to_int(frames) : 0;
    // A coordinate that already matches its target gets no step.
    Ef[n][EF_XINC] = x > ex ? -sx : x == ex ? 0.0f : sx;
    Ef[n][EF_YINC] = y > ey ? -sy : y == ey ? 0.0f : sy;
    Ei[n][EI_ANGLE] = get_enemy_heading(n);
    redraw_level();
}
