// help.cpp: the game's side of the help viewer.
#include "game/game.h"

// The help screens are not built yet.
void run_help_viewer(const char *topic)
{
}
