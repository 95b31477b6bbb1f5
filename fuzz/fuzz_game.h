// fuzz_game.h: the game's side of the fuzz targets: its start-up headless and frames of play.
#ifndef VX_FUZZ_GAME_H
#define VX_FUZZ_GAME_H

#include "fuzz/fuzz_util.h"
#include "game/game.h"

// The game as after start-up at 640 x 480 with the built shape file.
void fuzz_game_start();

// The state a new game starts in, before its level is loaded.
void fuzz_new_game(int level);

// Up to n frames of play with scripted controls (running, jumping, aiming
// and firing in turn), restarting after a death as the game loop does.
// Stops when the game would leave for the menu.
void fuzz_play_frames(int n);

// Up to n frames as the game loop runs them, with the controls as they are
// (a demo's, or the devices'); a death restarts the level.
void fuzz_run_frames(int n);

// The level's preview as the menu shows a start level, then a new game on
// it played for that many frames.
void fuzz_preview_and_play(int level, int frames);

#endif
