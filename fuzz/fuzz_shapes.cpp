// fuzz_shapes.cpp: a shape file, then a shipped level previewed, started and played with its shapes, palette and sequences.
#include "fuzz/fuzz_game.h"

enum { PLAY_FRAMES = 20 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_write_file("sprit001.vx", data, size);
    if (size == 0 || !load_sprit_file())
        return 0;
    for (int v = -1; v < FIRST_SEQUENCE_VALUE + NUM_SEQUENCES + 1; v++) {
        shape_of(v);
        cell_map_color(v);
    }
    // One of the five shipped levels, chosen by the input, keeps each run short.
    fuzz_preview_and_play(1 + (int)(data[size / 2] % 5), PLAY_FRAMES);
    clear_level();
    return 0;
}
