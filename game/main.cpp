// main.cpp: vxgame's entry point.
#include "game/game.h"

#include <cstdio>

int main(int argc, char **argv)
{
    int ready = init_game();
    if (ready < 0)
        return 1;
    if (ready == 0)
        fprintf(stderr, "vxgame: can't load the shape file %s\n", sprit_filename);
    if (ready > 0) {
        start_level = start_level_from_args(argc, argv);
        show_start_level(start_level);
        set_start_level(start_level);
        run_main_menu();
    }
    show_closing_screen();
    // A start-up that could not read its shapes is a failure.
    return ready > 0 ? 0 : 1;
}
END_OF_MAIN()
