// vovevide.cpp: the VovEvide's turn, which slides out of hiding, shoots once and slides back.
#include "game/game.h"

enum {
    vovevide_resting = 0, vovevide_extending = 1, vovevide_aiming = 2,
    vovevide_after_shot = 3, vovevide_retracting = 4
};
enum { EXTEND_SEQUENCE = 15, AIMING_SHAPE = 335, VOVEVIDE_SHOT = 54 };

// The box is in blocks and open at its edges. Sixty-four bits, since the
// corners come from level files and may be anything.
int player_in_trigger_box(int e)
{
    long long px = player_x_int, py = player_y_int;
    const int *ei = Ei[e];
    return (long long)ei[EI_TRIGGER_X1] * CELL_SIZE < px && px < (long long)ei[EI_TRIGGER_X2] * CELL_SIZE
        && (long long)ei[EI_TRIGGER_Y1] * CELL_SIZE < py && py < (long long)ei[EI_TRIGGER_Y2] * CELL_SIZE;
}

// A frame index past the table shows the nearest frame the lookup allows;
// a broken table entry leaves the shape as it was.
void show_sequence_frame(int e, int seq, int frame)
{
    int s = sequence_frame_shape(seq, frame);
    if (s >= 0)
        Ei[e][EI_SHAPE] = s;
}

// Whether `pause` frames have gone by since the mode began.
static int pause_over(const int *ei)
{
    return (long long)ei[EI_STATE_TIME] < (long long)frame_counter - ei[EI_PAUSE];
}

static void slide(int e, int direction)
{
    Ef[e][EF_X] += direction * Ef[e][EF_XINC];
    Ef[e][EF_Y] += direction * Ef[e][EF_YINC];
    Ei[e][EI_EXTEND_COUNT] = clamp_to_int((long long)Ei[e][EI_EXTEND_COUNT] + direction);
}

static void step_vovevide_mode(int e)
{
    int *ei = Ei[e];
    if (ei[EI_MODE] == vovevide_resting && player_in_trigger_box(e)) {
        ei[EI_MODE] = vovevide_extending;
        ei[EI_EXTEND_COUNT] = 0;
    }
    if (ei[EI_MODE] == vovevide_extending) {
        slide(e, 1);
        if (ei[EI_EXTEND_COUNT] > ei[EI_EXTEND_FRAMES]) {
            ei[EI_MODE] = vovevide_aiming;
            ei[EI_STATE_TIME] = frame_counter;
        }
    }
    if (ei[EI_MODE] == vovevide_aiming && pause_over(ei)) {
        fire_aimed_bullet(e, ex, ey, VOVEVIDE_SHOT);
        ei[EI_MODE] = vovevide_after_shot;
        ei[EI_STATE_TIME] = frame_counter;
    }
    if (ei[EI_MODE] == vovevide_after_shot && pause_over(ei)) {
        ei[EI_MODE] = vovevide_retracting;
        ei[EI_STATE_TIME] = frame_counter;
    }
    if (ei[EI_MODE] == vovevide_retracting) {
        slide(e, -1);
        if (ei[EI_EXTEND_COUNT] <= 0)
            ei[EI_MODE] = vovevide_resting;
    }
}

// The pod opens with the slide. A path of 0 steps counts as 1 so the
// division holds; the outermost step may point past the last frame.
static void show_vovevide(int e)
{
    int *ei = Ei[e];
    long long frames = ei[EI_EXTEND_FRAMES] == 0 ? 1 : ei[EI_EXTEND_FRAMES];
    long long k = (long long)ei[EI_EXTEND_COUNT] * animation_table[last_frame][EXTEND_SEQUENCE] / frames;
    show_sequence_frame(e, EXTEND_SEQUENCE, clamp_to_int(k));
    if (ei[EI_MODE] == vovevide_aiming || ei[EI_MODE] == vovevide_after_shot) {
        ei[EI_ANGLE] = get_angle_to_player(e, ex, ey);
        ei[EI_SHAPE] = AIMING_SHAPE;
    } else {
        ei[EI_ANGLE] = get_enemy_heading(e);
    }
}

void move_vovevide(int e)
{
    if (Ei[e][EI_HIT]) {
        enemy_death_step(e);
        return;
    }
    enemy_contact_step(e);
    step_vovevide_mode(e);
    show_vovevide(e);
}
