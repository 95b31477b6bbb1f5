// shots.cpp: the player's and the enemies' shots.
#include "game/game.h"

#include <cstring>

int player_bullets[MAX_BULLETS][PLAYER_BULLET_WORDS];
int enemy_bullet_active[MAX_BULLETS], enemy_bullet_shape[MAX_BULLETS];
float enemy_bullet_x[MAX_BULLETS], enemy_bullet_y[MAX_BULLETS];
float enemy_bullet_xinc[MAX_BULLETS], enemy_bullet_yinc[MAX_BULLETS];

void clear_shots()
{
    memset(player_bullets, 0, sizeof player_bullets);
    memset(enemy_bullet_active, 0, sizeof enemy_bullet_active);
    memset(enemy_bullet_shape, 0, sizeof enemy_bullet_shape);
    memset(enemy_bullet_x, 0, sizeof enemy_bullet_x);
    memset(enemy_bullet_y, 0, sizeof enemy_bullet_y);
    memset(enemy_bullet_xinc, 0, sizeof enemy_bullet_xinc);
    memset(enemy_bullet_yinc, 0, sizeof enemy_bullet_yinc);
}

// The shots come with the enemies.
void move_enemy_bullets() {}
void move_player_bullets() {}
