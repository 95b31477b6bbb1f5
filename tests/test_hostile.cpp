// test_hostile.cpp: levels with numbers near the int limits through the menu's preview, the level start and play.
#include "tests/game_test_util.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

enum { HOSTILE_LEVEL = 100, PLAY_FRAMES = 80 };

class HostileLevel : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(chdir(VX_DATA_DIR), 0);
        int shapes = load_sprit_file();
        ASSERT_EQ(chdir(dir.c_str()), 0);
        ASSERT_EQ(shapes, 1);
        set_screen_layout();
        frame_period = 0;
        joy_key = 0;
    }
    void TearDown() override
    {
        demo_playing = 0;
        GameTest::TearDown();
    }
    // The level file as level 100, previewed as the menu shows a start level.
    void preview(const std::string &path)
    {
        std::filesystem::copy_file(path, "LEVELS/LEVEL100.VXL",
                                   std::filesystem::copy_options::overwrite_existing);
        game_in_progress = 0;
        ASSERT_EQ(show_start_level(HOSTILE_LEVEL), 1) << path;
    }
    // A new game on it, played with the controls running, jumping and firing.
    void play()
    {
        current_level = HOSTILE_LEVEL;
        lives = 5;
        health = 100.0f;
        ammo = 200;
        level_done = leave_to_menu = 0;
        game_state = state_load_level;
        ASSERT_EQ(start_level_from_state(), 1);
        static const int controls[] = { DEMO_RIGHT | DEMO_FIRE, DEMO_JUMP | DEMO_FIRE, DEMO_LEFT | DEMO_UP,
                                        DEMO_DOWN | DEMO_FIRE | DEMO_MAP };
        for (int i = 0; i < PLAY_FRAMES; i++) {
            autoplay_entries[i][0] = 0;
            autoplay_entries[i][1] = controls[(i / 5) % 4];
        }
        autoplay_index = 0;
        autoplay_last = PLAY_FRAMES - 1;
        demo_playing = 1;
        for (int i = 0; i < PLAY_FRAMES && !leave_to_menu; i++) {
            if (game_state != state_playing && !start_level_from_state())
                break;
            run_frame();
        }
    }
};

// Items and enemies at the int limits, lifts billions of pixels away or wide,
// a Start far off the level, item words at their limits: each level previews,
// starts and plays (the sanitizers report any wrap).
TEST_F(HostileLevel, ReproducerLevelsPreviewStartAndPlay)
{
    int seen = 0;
    for (const auto &e : std::filesystem::directory_iterator(VX_REPRO_DIR "/level")) {
        SCOPED_TRACE(e.path().string());
        preview(e.path().string());
        play();
        seen++;
    }
    EXPECT_GE(seen, 7);
}

// The Start far off the level puts the player at the bound, and play and
// shots go on from there.
TEST_F(HostileLevel, StartFarOffTheLevelIsKeptAtTheBound)
{
    preview(VX_REPRO_DIR "/level/start-far.VXL");
    current_level = HOSTILE_LEVEL;
    game_state = state_load_level;
    ASSERT_EQ(start_level_from_state(), 1);
    EXPECT_EQ(player_x, (float)STORED_WORD_LIMIT);
    EXPECT_EQ(player_y, (float)STORED_WORD_LIMIT);
    EXPECT_EQ(level_time, STORED_WORD_LIMIT * 50);
}

// A bomb whose fuse and range are at the bound lights with a timer within
// what a saved game may hold.
TEST_F(HostileLevel, BombWithTheLongestFuseLightsWithinTheLimit)
{
    preview(VX_REPRO_DIR "/level/item-words-huge.VXL");
    play();
    int lit = 0;
    for (int b = 0; b < MAX_BOMBS; b++)
        if (bombs[b][0] != 0) {
            lit++;
            EXPECT_LE(bombs[b][1], BOMB_WORD_LIMIT);
            EXPECT_GE(bombs[b][1], -BOMB_WORD_LIMIT);
        }
    EXPECT_GE(lit, 1);
}

}  // namespace
