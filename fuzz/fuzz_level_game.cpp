// fuzz_level_game.cpp: a level file through the game: the menu's preview, the level start and frames of play.
#include "fuzz/fuzz_game.h"

enum { FUZZ_LEVEL = 100, PLAY_FRAMES = 40 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_write_file("LEVELS/LEVEL100.VXL", data, size);
    fuzz_preview_and_play(FUZZ_LEVEL, PLAY_FRAMES);
    clear_level();
    return 0;
}
