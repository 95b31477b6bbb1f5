// demo.cpp: recorded games played back when the main menu is left idle.
#include "game/game.h"

// No demos are recorded yet; the attract mode goes straight back to the menu.
void run_demo_mode()
{
}

// Without recordings the controls stay as they are.
void replay_controls()
{
}
