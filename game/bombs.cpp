// bombs.cpp: burning bombs, flying rockets and their blasts.
#include "game/game.h"

int bombs[MAX_BOMBS][BOMB_WORDS];
