// test_anim.cpp: the animation sequencer and the heading of a moving enemy.
#include "tests/test_util.h"

#include <cstring>

namespace {

class Animations : public ::testing::Test {
protected:
    // The table is cleared both before and after each test, so sequences from one test never reach
    // another.
    void SetUp() override { memset(animation_table, 0, sizeof animation_table); }
    void TearDown() override { memset(animation_table, 0, sizeof animation_table); }
};

void make_sequence(int n, int delay, int last, int first_shape)
{
    // For example, (1, 0, 2, 100) gives frames 100, 101 and 102, with 100 current.
    animation_table[frame_delay][n] = delay;
    animation_table[last_frame][n] = last;
    for (int k = 0; k <= last; k++)
        animation_table[frame_shapes + k][n] = first_shape + k;
    animation_table[current_shape][n] = first_shape;
}

} // namespace

TEST_F(Animations, SequencesStepByTheirDelay)
{
    make_sequence(1, 0, 2, 100);        // steps on every call: 0, 1, 2, 0, ...
    make_sequence(2, 3, 4, 200);        // steps on every fourth call
    make_sequence(3, 0, 0, 300);        // still
    animation_table[current_shape][3] = 333;
    reset_animation_timers(0);

    std::vector<int> seq1, seq2;
    for (int i = 0; i < 8; i++) {
        update_animations();
        seq1.push_back(animation_table[current_shape][1]);
        seq2.push_back(animation_table[current_frame][2]);
    }
    // The first call already shows 101, so the sequence steps before the test reads it.
    EXPECT_EQ(seq1, std::vector<int>({ 101, 102, 100, 101, 102, 100, 101, 102 }));
    // With delay 3 and a reset at 0, the first step comes on call 4 and the next on call 8: each
    // frame lasts delay + 1 calls.
    EXPECT_EQ(seq2, std::vector<int>({ 0, 0, 0, 1, 1, 1, 1, 2 }));
    // A one-frame sequence keeps its current shape, even 333, which is not among its frames.
    EXPECT_EQ(animation_table[current_shape][3], 333);
    EXPECT_EQ(frame_counter, 8);
}

TEST_F(Animations, ResetSetsTheCounterAndEveryLastChange)
{
    make_sequence(5, 10, 1, 50);
    reset_animation_timers(500);
    EXPECT_EQ(frame_counter, 500);
    EXPECT_EQ(animation_table[last_change][5], 500);
    // Sequence 255, which nothing set up, is reset as well.
    EXPECT_EQ(animation_table[last_change][255], 500);
    for (int i = 0; i < 10; i++)
        update_animations();
    EXPECT_EQ(animation_table[current_frame][5], 0);
    update_animations();
    // Delay 10 from a reset at 500: the ten calls bring the counter to 510 with no step, and the
    // eleventh, at 511, steps.
    EXPECT_EQ(animation_table[current_frame][5], 1);
}

TEST(Heading, FromTheSpeed)
{
    // A turn is 256 units: 0 for moving down, 64 for moving left or standing still, 128 for up,
    // 192 for right. The last case comes back as 256, not 0.
    struct { float xinc, yinc; int heading; } cases[] = {
        { 0, 0, 64 }, { 3, 0, 192 }, { -3, 0, 64 }, { 0, 5, 0 }, { 0, -5, 128 },
        { 3, 3, 224 }, { -3, 3, 31 }, { 3, -3, 159 }, { -3, -3, 96 }, { 2, 1, 210 },
        { 0.7f, 2, 256 },
    };
    for (auto &c : cases) {
        Ef[0][EF_XINC] = c.xinc;
        Ef[0][EF_YINC] = c.yinc;
        EXPECT_EQ(get_enemy_heading(0), c.heading) << c.xinc << ", " << c.yinc;
    }
    // Enemy 0 is left still, and an index outside 0 to MAX_ENEMIES - 1 gives 0.
    Ef[0][EF_XINC] = Ef[0][EF_YINC] = 0;
    EXPECT_EQ(get_enemy_heading(-1), 0);
    EXPECT_EQ(get_enemy_heading(MAX_ENEMIES), 0);
}
