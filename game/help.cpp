// help.cpp: the game's side of the help viewer: its screen switch.
#include "game/game.h"

void help_screen_enter()
{
}

void help_screen_leave()
{
}
