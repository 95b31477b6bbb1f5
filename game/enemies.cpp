// enemies.cpp: the enemy record's common behaviour and aiming.
#include "game/game.h"

#include <cmath>

int enemies_alive;
int enemy_hit_type;

// The angle (256 units a turn, 0 facing down, 64 left, 128 up, 192 right)
// that turns a shape toward the player, seen from (x, y). A right angle is
// taken as 1.57, as in the enemy heading, so results lie in 0..256.
int get_angle_to_player(int e, int x, int y)
{
    (void)e;
    int px = player_x_int, py = player_y_int;
    float dx = fabsf((float)px - (float)x);
    if (dx == 0.0f)
        dx = 0.001f;
    float dy = fabsf((float)py - (float)y);
    float a = (float)(atan(dy / dx) * 40.76433121019108);
    if (x >= px)
        return y >= py ? trunc_to_int(64.0f + a) : trunc_to_int(64.0f - a);
    return y <= py ? trunc_to_int(192.0f + a) : trunc_to_int(192.0f - a);
}

// The enemies' turns come with combat.
void move_enemies() {}
void collide_and_draw_enemies() {}
