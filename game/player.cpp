// player.cpp: the player's state.
#include "game/game.h"

float player_x, player_y;
int player_x_int, player_y_int;
float right_speed, left_speed, player_xinc;
float jump_phase, fall_phase;
float jump_decrement = 0.05f, jump_speed = 5.0f;
int spring_jump;
int facing;
int standing_on;
int held_item;
int fire_held;
