// fuzz_savegame.cpp: a saved game read into a running game, then frames of play, then written and read again.
#include "fuzz/fuzz_game.h"

enum { PLAY_FRAMES = 40 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_game_start();
    fuzz_use_screen(640, 480);
    // A game in progress on level 1, as when Load Game is chosen from the menu.
    fuzz_new_game(1);
    if (!start_level_from_state())
        abort();
    fuzz_write_file("fuzz.vsg", data, size);
    if (read_saved_game("fuzz.vsg")) {
        leave_to_menu = 0;
        zoom_in();
        fuzz_play_frames(PLAY_FRAMES);
        if (game_state == state_playing && !leave_to_menu && write_saved_game("again.vsg") &&
            !read_saved_game("again.vsg")) {
            fprintf(stderr, "a game saved after loading does not load back\n");
            abort();
        }
    }
    clear_level();
    return 0;
}
