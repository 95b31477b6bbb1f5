// savegame.cpp: games saved to and loaded from a file.
#include "game/game.h"

// Not built yet: nothing is saved, and loading offers nothing.
void save_game()
{
}

int load_game()
{
    return 0;
}
