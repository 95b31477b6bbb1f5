// fuzz_demo.cpp: a demo file read as the attract mode reads it, then replayed on its level.
#include "fuzz/fuzz_game.h"

enum { REPLAY_FRAMES = 60 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_use_screen(640, 480);
    fuzz_write_file("fuzz.apl", data, size);
    demo_file_count = 1;
    add_demo_file("fuzz.apl", 0, NULL);
    current_level = 1;
    if (!load_autoplay(1))
        return 0;
    int level = current_level;
    fuzz_new_game(level);
    demo_playing = 1;
    autoplay_index = 0;
    fuzz_run_frames(REPLAY_FRAMES);
    demo_playing = 0;
    clear_level();
    return 0;
}
