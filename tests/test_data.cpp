// test_data.cpp: the data folder the builder made: the shape file and the levels load and make sense.
#include "tests/test_util.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Fixture that runs each test with the built data folder as the working directory and the shape
// bitmaps created, and restores the previous working directory afterwards.
class BuiltData : public ::testing::Test {
protected:
    void SetUp() override
    {
        char cwd[4096];
        // The old working directory is kept so TearDown can change back to it, since the fixtures
        // of later tests expect to start there.
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        old_dir = cwd;
        ASSERT_EQ(chdir(VX_DATA_DIR), 0) << VX_DATA_DIR;
        // Stays set to 1 after the test, because TearDown does not reset it.
        messages_silenced = 1;
        ASSERT_EQ(create_shape_bitmaps(), 1);
    }
    void TearDown() override
    {
        // Bitmaps and the level are released first, while still in the data folder, and then the
        // working directory is restored.
        destroy_shape_bitmaps();
        clear_level();
        ASSERT_EQ(chdir(old_dir.c_str()), 0);
    }
    std::string old_dir;
};

// The level numbers each level test loads in turn.
const int SHIPPED_LEVELS[] = { 1, 2, 3, 4, 5 };

// Counts the items of one type in the loaded level by going over its first HDR_ITEM_COUNT rows;
// for example, a level with two Start items gives 2 for ITEM_START.
int count_items(int type)
{
    int n = 0;
    for (int i = 0; i < level_header[HDR_ITEM_COUNT]; i++)
        n += items[i][IT_TYPE] == type;
    return n;
}

} // namespace

TEST_F(BuiltData, ShapeFileLoadsWithUsableSequences)
{
    // The file size is checked before loading, so a wrongly sized build fails here rather than
    // somewhere in the loader.
    EXPECT_EQ(std::filesystem::file_size("sprit001.vx"), (uintmax_t)SPRIT_FILE_SIZE);
    ASSERT_EQ(load_sprit_file(), 1);
    EXPECT_EQ(palette[0].r + palette[0].g + palette[0].b, 0);
    // Each sequence may end on frame 14 at most, and sequence 25 must end on exactly 11.
    for (int n = 0; n < NUM_SEQUENCES; n++)
        EXPECT_LE(animation_table[last_frame][n], 14) << "sequence " << n;
    EXPECT_EQ(animation_table[last_frame][25], 11) << "the burning bomb";
    int listed = 0;
    // The editor's block list needs more than 20 shapes that have palette_listed set.
    for (int s = 0; s < NUM_SHAPES; s++)
        listed += shape_attributes[s][palette_listed];
    EXPECT_GT(listed, 20) << "the editor needs a block list";
}

TEST_F(BuiltData, LevelsLoadAndCanBeStarted)
{
    for (int n : SHIPPED_LEVELS) {
        SCOPED_TRACE(n);
        // The ASSERT stops the test at the first level that fails to load, and SCOPED_TRACE names
        // that level.
        ASSERT_EQ(load_level(n, 0), 1);
        EXPECT_GE(count_items(ITEM_START), 1);
        EXPECT_GE(count_items(ITEM_EXIT), 1);
        EXPECT_EQ(num_lifts, level_header[HDR_LIFT_COUNT]);
        for (int l = 0; l < num_lifts; l++)
            ASSERT_NE(lifts[l], nullptr);
    }
}

// Between them the shipped levels show every kind of item and lift step,
// and a bomb and another item that can be carried.
TEST_F(BuiltData, LevelsUseEveryItemTypeAndLiftStep)
{
    // types is indexed by item type 1..15, so slot 0 is never used, and steps is indexed by lift
    // step type.
    int types[16] = { 0 }, steps[5] = { 0 };
    int carried_bomb = 0, carried_other = 0;
    for (int n : SHIPPED_LEVELS) {
        ASSERT_EQ(load_level(n, 0), 1) << n;
        for (int i = 0; i < level_header[HDR_ITEM_COUNT]; i++) {
            int t = items[i][IT_TYPE];
            // The range is asserted before types[t] is touched, so an out-of-range type cannot
            // write past the array.
            ASSERT_TRUE(t >= 1 && t <= 15) << "level " << n << " item " << i;
            types[t]++;
            if (items[i][IT_MOTION] == MOTION_CARRY)
                (t == ITEM_BOMB ? carried_bomb : carried_other)++;
        }
        for (int l = 0; l < num_lifts; l++)
            for (int s = 0; s < lifts[l]->ns; s++)
                steps[lift_steps[l][s]->type]++;
    }
    for (int t = 1; t <= 15; t++)
        if (t != 13) {  // 13 has neither a name nor a behaviour
            EXPECT_GT(types[t], 0) << "item type " << t;
        }
    for (int s = STEP_MOVE; s <= STEP_LOOP; s++)
        EXPECT_GT(steps[s], 0) << "step type " << s;
    EXPECT_GT(carried_bomb, 0);
    EXPECT_GT(carried_other, 0);
}

// Levels 4 and 5 show the eight kinds of enemy; an exit that waits for all
// enemies to die stands only in a level whose enemies can all be killed.
TEST_F(BuiltData, LevelsShowEveryEnemyKindAndWaitOnlyForKillableOnes)
{
    const int kinds[] = { ENEMY_ZODORAZUR, ENEMY_BOUNCER, ENEMY_CANNON, ENEMY_VOVEVIDE,
                          ENEMY_DIZEVAR, ENEMY_CLONER, ENEMY_BLOCK_WALKER, ENEMY_FLAPPER };
    // seen is indexed by the enemy type itself, so every listed kind must be at most
    // ENEMY_FLAPPER.
    int seen[ENEMY_FLAPPER + 1] = { 0 };
    for (int n : SHIPPED_LEVELS) {
        SCOPED_TRACE(n);
        ASSERT_EQ(load_level(n, 0), 1);
        // Counts the enemies in this level whose type is not one of the eight listed kinds.
        int inert = 0;
        for (int e = 0; e < level_header[HDR_ENEMY_COUNT]; e++) {
            int t = Ei[e][EI_TYPE];
            int kind = 0;
            for (int k : kinds)
                kind |= t == k;
            if (kind)
                seen[t]++;
            else
                inert++;
            EXPECT_FLOAT_EQ(Ef[e][EF_SCALE], 1.0f) << "enemy " << e;
            EXPECT_GT(Ei[e][EI_COLLISION_BOX], 0) << "enemy " << e;
        }
        for (int i = 0; i < level_header[HDR_ITEM_COUNT]; i++)
            if (items[i][IT_TYPE] == ITEM_EXIT && items[i][8] != 0) {
                EXPECT_EQ(inert, 0) << "an exit waits for enemies that never die";
            }
    }
    for (int k : kinds)
        EXPECT_GT(seen[k], 0) << "enemy type " << k;
}
