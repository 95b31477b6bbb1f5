// test_editor_records.cpp: making and removing items, enemies and lifts.
#include "tests/editor_test_util.h"

#include <cstring>
#include <string>

namespace {

// Adds nothing to EditorTest, so these tests only share the base fixture's setup and teardown.
class EditorRecords : public EditorTest {};

// A small sorted level: two Bonuses of different shapes, a Message, a Door.
void put_small_level()
{
    // Items go in out of type order; the sort below groups them, and the tests read
    // item_type_first and item_type_count after it.
    put_item(0, ITEM_MESSAGE, 1036, 1, "hello");
    put_item(1, ITEM_BONUS, 1008, 2);
    put_item(2, ITEM_BONUS, 1007, 3);
    put_item(3, ITEM_DOOR, 1005, 4);
    sort_items();
}

TEST_F(EditorRecords, NewItemIsEmptyAndLastOfItsTypeAfterTheSort)
{
    // The list mixes types already in the small level with types it lacks, so a new item is tried
    // both beside existing ones of its type and alone.
    const int types[] = { ITEM_DOOR, ITEM_BONUS, ITEM_MESSAGE, ITEM_REZURIZO, ITEM_START };
    for (int type : types) {
        SCOPED_TRACE(type);
        // Each type starts again from the same four items, so one iteration's new item cannot
        // shift the next one's expected slot.
        clear_level();
        put_small_level();
        int n = new_item(type);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, MAX_ITEMS);
        EXPECT_EQ(items[n][IT_TYPE], type);
        for (int w = 1; w < ITEM_WORDS; w++)
            EXPECT_EQ(items[n][w], 0) << "word " << w;
        EXPECT_EQ(item_messages[n], nullptr);
        // No sort runs between new_item and this check, so new_item leaves the type tables
        // covering the new slot as the last of its type. For example, with two Bonuses the new
        // Bonus is the third slot of the Bonus range.
        EXPECT_EQ(n, item_type_first[type] + item_type_count[type] - 1);
        // Five items: the four from put_small_level plus the new one.
        EXPECT_EQ(sort_items(), 5);
        // The Message's text must follow it through both the insertion and the sort.
        EXPECT_STREQ(message_text(item_type_first[ITEM_MESSAGE]), "hello");
    }
}

// A slot freed by a type of 0 alone still holds its words and text.
TEST_F(EditorRecords, NewItemClearsAReusedSlotAndFreesItsText)
{
    put_small_level();
    // The Message slot keeps its text and words, which new_item has to clear when it reuses the
    // slot.
    items[0][IT_TYPE] = 0;      // the Message, deleted without erasing
    int n = new_item(ITEM_MINE);
    EXPECT_EQ(n, item_type_first[ITEM_MINE]);
    for (int w = 1; w < ITEM_WORDS; w++)
        EXPECT_EQ(items[n][w], 0) << "word " << w;
    // Every slot is checked, not only n, so the old "hello" text is gone from the whole table.
    for (int i = 0; i < MAX_ITEMS; i++)
        EXPECT_EQ(item_messages[i], nullptr) << "index " << i;
}

TEST_F(EditorRecords, NewItemRefusesAFullTableAndTypesTheEditorHasNot)
{
    // Every slot holds a Bonus, so no free slot is left.
    for (int i = 0; i < MAX_ITEMS; i++)
        put_item(i, ITEM_BONUS, 1007, 1);
    sort_items();
    // A refusal returns MAX_ITEMS, one past the last valid index.
    EXPECT_EQ(new_item(ITEM_MINE), MAX_ITEMS);
    EXPECT_STREQ(last_message, "Item lift full!");
    EXPECT_EQ(item_type_count[ITEM_MINE], 0);

    // Freeing slot 7 makes sure the refusals below come from the type alone, not from a full
    // table.
    items[7][IT_TYPE] = 0;
    for (int type : { 0, -1, 16, (int)lit_bomb }) {
        EXPECT_EQ(new_item(type), MAX_ITEMS) << type;
        EXPECT_EQ(items[7][IT_TYPE], 0) << type;
    }
}

TEST_F(EditorRecords, EraseItemFreesTheTextAndClearsTheWords)
{
    put_small_level();
    // Unlike freeing a slot by setting its type to 0, erase_item zeroes every word, the type
    // included, and drops the text.
    erase_item(0);
    EXPECT_EQ(item_messages[0], nullptr);
    for (int w = 0; w < ITEM_WORDS; w++)
        EXPECT_EQ(items[0][w], 0) << "word " << w;
    // Erasing does not sort: the others stay where they were.
    EXPECT_EQ(items[1][IT_TYPE], ITEM_BONUS);

    // Indexes outside 0 to MAX_ITEMS - 1 are ignored and change nothing.
    erase_item(-1);
    erase_item(MAX_ITEMS);
    EXPECT_EQ(items[1][IT_TYPE], ITEM_BONUS);
}

TEST_F(EditorRecords, NewEnemySetsOnlyTheTypeAndAnswersItsRow)
{
    put_enemy(0, ENEMY_CLONER, 1);
    put_enemy(1, ENEMY_BOUNCER, 2);
    // The third argument marks each row's other words, so the checks below can tell which row's
    // data ended up where.
    put_enemy(2, 0, 3);         // a deleted row keeps its words
    put_enemy(3, ENEMY_BOUNCER, 4);

    // The Cannon takes the free row 2, but row 1 is returned and holds row 2's marks, so the
    // answer is where the enemy sits after the rows are reordered by type.
    int e = new_enemy(ENEMY_CANNON);
    EXPECT_EQ(e, 1);
    EXPECT_EQ(Ei[e][EI_TYPE], ENEMY_CANNON);
    // Words other than the type keep the free row's marks: new_enemy does not clear them, unlike
    // new_item.
    EXPECT_EQ(Ei[e][EI_COLLISION_BOX], enemy_word_mark(3, EI_COLLISION_BOX));
    EXPECT_EQ(Ef[e][EF_HEALTH_DECREMENT], enemy_float_mark(3, EF_HEALTH_DECREMENT));

    int b = new_enemy(ENEMY_BOUNCER);
    EXPECT_EQ(b, enemy_type_first[ENEMY_BOUNCER] + enemy_type_count[ENEMY_BOUNCER] - 1);
    // Three Bouncers: the two placed above plus this one, placed last in their range.
    EXPECT_EQ(enemy_type_count[ENEMY_BOUNCER], 3);
}

TEST_F(EditorRecords, NewEnemyRefusesAFullTableAndTypesTheEditorHasNot)
{
    for (int e = 0; e < MAX_ENEMIES; e++)
        put_enemy(e, ENEMY_FLAPPER, e + 1);
    // As with items, a refusal returns the table size, here MAX_ENEMIES, and no row changes.
    EXPECT_EQ(new_enemy(ENEMY_BOUNCER), MAX_ENEMIES);
    EXPECT_STREQ(last_message, "Enemy list full!");
    for (int e = 0; e < MAX_ENEMIES; e++)
        ASSERT_EQ(Ei[e][EI_TYPE], ENEMY_FLAPPER) << "row " << e;

    // One free row makes sure the refusals below come from the type, not from lack of room.
    Ei[40][EI_TYPE] = 0;
    for (int type : { 0, -3, 13, (int)ENEMY_DYING }) {
        EXPECT_EQ(new_enemy(type), MAX_ENEMIES) << type;
        EXPECT_EQ(Ei[40][EI_TYPE], 0) << type;
    }
}

// Lifts "L0" .. with l + 1 steps each, the step values naming their lift.
void put_lifts(int count)
{
    for (int l = 0; l < count; l++) {
        std::string name = "L" + std::to_string(l);
        // The last argument becomes the lift's step count ns, checked later as k + 1.
        ASSERT_EQ(construct_lift(l, name.c_str(), 2, 1, 9, l + 1), 1);
        // Each step value is 10 times the lift number plus the step number, for example 20, 21 and
        // 22 for L2, so moved steps show where they came from.
        for (int s = 0; s <= l; s++)
            ASSERT_EQ(construct_lift_step(l, s, 20 * s, 40, l * 10 + s, STEP_MOVE), 1);
    }
    num_lifts = count;
}

void expect_lift_names(const std::vector<std::string> &names)
{
    // Slots below num_lifts must hold the survivors in order, and every slot past them must be
    // empty, steps included.
    ASSERT_EQ(num_lifts, (int)names.size());
    for (int l = 0; l < MAX_LIFTS; l++) {
        if (l >= num_lifts) {
            EXPECT_EQ(lifts[l], nullptr) << "slot " << l;
            for (int s = 0; s < MAX_LIFT_STEPS; s++)
                EXPECT_EQ(lift_steps[l][s], nullptr) << "slot " << l << " step " << s;
            continue;
        }
        ASSERT_NE(lifts[l], nullptr);
        EXPECT_EQ(lifts[l]->name, names[l]);
        // The steps came along: lift "Lk" has k + 1 steps with values 10k + s.
        int k = std::stoi(names[l].substr(1));
        // For "L3", k is 3, so ns is 4, the steps hold 30 to 33 and step 4 is empty.
        EXPECT_EQ(lifts[l]->ns, k + 1);
        for (int s = 0; s <= k; s++) {
            ASSERT_NE(lift_steps[l][s], nullptr);
            EXPECT_EQ(lift_steps[l][s]->value, k * 10 + s);
        }
        EXPECT_EQ(lift_steps[l][k + 1], nullptr);
    }
}

TEST_F(EditorRecords, EraseLiftClosesTheGap)
{
    struct Case {
        int count, erase;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        { 5, 2, { "L0", "L1", "L3", "L4" } },
        { 5, 4, { "L0", "L1", "L2", "L3" } },
        { 5, 0, { "L1", "L2", "L3", "L4" } },
        { 1, 0, {} },
        { 3, 3, { "L0", "L1", "L2" } },     // no such lift: nothing happens
        { 3, -1, { "L0", "L1", "L2" } },
        { MAX_LIFTS, MAX_LIFTS - 1, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("erase " + std::to_string(c.erase) + " of " + std::to_string(c.count));
        clear_level();
        put_lifts(c.count);
        erase_lift(c.erase);
        // The full table is checked by hand: the count drops by one, the last slot empties and the
        // one before it now holds "L18".
        if (c.count == MAX_LIFTS) {
            EXPECT_EQ(num_lifts, MAX_LIFTS - 1);
            EXPECT_EQ(lifts[MAX_LIFTS - 1], nullptr);
            EXPECT_STREQ(lifts[MAX_LIFTS - 2]->name, "L18");
            continue;
        }
        expect_lift_names(c.left);
    }
}

// A lift holding a step beyond its count still gives it up; a count beyond
// the table is taken as the table's size.
TEST_F(EditorRecords, EraseLiftFreesEveryStepAndStaysInsideTheTable)
{
    put_lifts(2);
    // Step 5 lies past lift 0's count of 1, yet erasing the lift must still free it.
    ASSERT_EQ(construct_lift_step(0, 5, 0, 0, 10, STEP_WAIT), 1);
    erase_lift(0);
    expect_lift_names({ "L1" });

    clear_level();
    put_lifts(3);
    num_lifts = MAX_LIFTS + 5;
    // An index past the table is ignored, and num_lifts stays as it was.
    erase_lift(MAX_LIFTS + 2);
    EXPECT_EQ(num_lifts, MAX_LIFTS + 5);
    // With num_lifts past the table, the count is taken as MAX_LIFTS, so one erase leaves
    // MAX_LIFTS - 1, and "L2" moves down into slot 1.
    erase_lift(1);
    EXPECT_EQ(num_lifts, MAX_LIFTS - 1);
    EXPECT_STREQ(lifts[1]->name, "L2");
    // This restores a count that matches the two lifts now in slots 0 and 1.
    num_lifts = 2;
}

}  // namespace
