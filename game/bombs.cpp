// bombs.cpp: burning bombs, flying rockets and their blasts.
#include "game/game.h"

int bombs[MAX_BOMBS][BOMB_WORDS];

// Bombs burn and rockets fly with combat.
void move_rockets() {}
void update_bombs() {}
