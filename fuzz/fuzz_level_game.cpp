// fuzz_level_game.cpp: a level file through the game: the menu's preview, the level start and frames of play.
#include "fuzz/fuzz_game.h"

enum { FUZZ_LEVEL = 100, PLAY_FRAMES = 40 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_write_file("LEVELS/LEVEL100.VXL", data, size);
    fuzz_use_screen(640, 480);
    game_in_progress = 0;
    if (show_start_level(FUZZ_LEVEL)) {
        fuzz_new_game(FUZZ_LEVEL);
        fuzz_play_frames(PLAY_FRAMES);
    }
    clear_level();
    return 0;
}
