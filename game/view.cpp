// view.cpp: the play window, the zoom transitions, the map and the status line.
#include "game/game.h"

int window_x, window_y;
int map_on;
int status_line_on = 1;

// The transitions, the map and the status line come with play.
void zoom_in() {}
void zoom_out() {}
void draw_status_line() {}
void draw_map() {}
