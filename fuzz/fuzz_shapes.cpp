// fuzz_shapes.cpp: a shape file, then a shipped level started and played with its shapes, palette and sequences.
#include "fuzz/fuzz_game.h"

enum { PLAY_FRAMES = 20 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_write_file("sprit001.vx", data, size);
    if (!load_sprit_file())
        return 0;
    for (int v = -1; v < FIRST_SEQUENCE_VALUE + NUM_SEQUENCES + 1; v++) {
        shape_of(v);
        cell_map_color(v);
    }
    for (int level = 1; level <= 5; level++) {
        fuzz_use_screen(640, 480);
        game_in_progress = 0;
        if (!show_start_level(level))
            continue;
        fuzz_new_game(level);
        fuzz_play_frames(PLAY_FRAMES);
    }
    clear_level();
    return 0;
}
