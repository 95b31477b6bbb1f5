// items.cpp: items in play: their motion beside the item table.
#include "game/game.h"

float itemf[MAX_ITEMS][ITEMF_WORDS];
