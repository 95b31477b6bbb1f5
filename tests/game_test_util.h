// game_test_util.h: the game tests' fixture: a memory bitmap as the screen, the
// game's bitmaps, a scratch folder with its own configuration file.
#ifndef VX_GAME_TEST_UTIL_H
#define VX_GAME_TEST_UTIL_H

#include "game/game.h"
#include "tests/test_util.h"

class GameTest : public ScratchFolder {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes a screen of another size, as after a mode change.
    void use_screen(int w, int h);
    // A new game on a level of the built data folder, as the main menu starts
    // one; the folder is only read, play goes on in the scratch folder.
    void start_shipped_level(int level);
};

#endif
