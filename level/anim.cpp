// anim.cpp: the block animation sequencer and the heading of a moving enemy.
#include "vx.h"

#include <cmath>

int frame_counter;

void reset_animation_timers(int t)
{
    for (int n = 0; n < NUM_SEQUENCES; n++)
        animation_table[last_change][n] = t;
    frame_counter = t;
}

void update_animations()
{
    frame_counter++;
    for (int n = 0; n < NUM_SEQUENCES; n++) {
        int last = animation_table[last_frame][n];
        if (last == 0)
            continue;
        if (frame_counter - animation_table[last_change][n] > animation_table[frame_delay][n]) {
            animation_table[current_frame][n]++;
            animation_table[last_change][n] = frame_counter;
            if (animation_table[current_frame][n] > last)
                animation_table[current_frame][n] = 0;
            int shape = sequence_frame_shape(n, animation_table[current_frame][n]);
            animation_table[current_shape][n] = shape < 0 ? 0 : shape;
        }
    }
}

// Heading in 256 units a turn, clockwise on the screen, 0 facing down. A
// quarter turn is 64 units with the right angle taken as 1.57, as always.
int get_enemy_heading(int e)
{
    if (e < 0 || e >= MAX_ENEMIES)
        return 0;
    float xinc = Ef[e][EF_XINC], yinc = Ef[e][EF_YINC];
    float ax = fabsf((float)trunc_to_int(xinc));
    if (ax == 0.0f)
        ax = 0.001f;
    float ay = fabsf((float)trunc_to_int(yinc));
    float a = (float)(atan(ay / ax) * 40.76433121019108);
    if (xinc <= 0.0f)
        return yinc <= 0.0f ? trunc_to_int(64.0f + a) : trunc_to_int(64.0f - a);
    return yinc > 0.0f ? trunc_to_int(192.0f + a) : trunc_to_int(192.0f - a);
}
