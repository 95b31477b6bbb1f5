// loop.cpp: the game loop and the state of the game in progress.
#include "game/game.h"

int game_state = state_load_level;
int leave_to_menu;
int game_in_progress;
int level_done;
int current_level;
int level_time;
int lives;
int ammo;
float health;
int demo_playing;

// Play itself is not built yet: a new game or a resumed one comes straight
// back to the menu.
void run_game_loop()
{
    leave_to_menu = 1;
}

void start_new_game(int level)
{
    level_done = 0;
    current_level = level;
    ammo = 200;
    lives = 5;
    health = 100.0f;
    game_state = state_load_level;
    leave_to_menu = 0;
    run_game_loop();
}
