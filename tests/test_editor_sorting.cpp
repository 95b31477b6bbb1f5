// test_editor_sorting.cpp: the item and enemy sorts, the texts that move with them, the count tables.
#include "tests/editor_test_util.h"

#include <utility>

namespace {

using TypeShape = std::pair<int, int>;

// Each pair is a (type, shape) put at index 0, 1, ... before the sort; after lists what the
// leading slots must hold once sorted, and every slot past before is left free.
struct ItemOrderCase {
    const char *name;
    std::vector<TypeShape> before;      // items 0, 1, ...; the rest free
    std::vector<TypeShape> after;
};

class EditorSorting : public EditorTest {};

TEST_F(EditorSorting, ItemsGoByTypeThenShapeHighestFirstKeepingTies)
{
    // Traced cases: in "types 3 1 3" type 3 beats 1, and 1030 beats 1022 within type 3. "holes
    // close up" moves types 15 and 2 ahead of the three free slots, so index 2 is the first free
    // one. "already sorted" shows that type decides before shape: 1036 of type 10 stays behind
    // 1032 of type 14.
    const ItemOrderCase cases[] = {
        { "types 3 1 3", { { 3, 1022 }, { 1, 1005 }, { 3, 1030 } },
          { { 3, 1030 }, { 3, 1022 }, { 1, 1005 } } },
        { "holes close up", { { 0, 0 }, { 2, 1007 }, { 0, 0 }, { 0, 0 }, { 15, 1024 } },
          { { 15, 1024 }, { 2, 1007 }, { 0, 0 } } },
        { "already sorted", { { 14, 1032 }, { 10, 1036 }, { 5, 1021 }, { 2, 1008 } },
          { { 14, 1032 }, { 10, 1036 }, { 5, 1021 }, { 2, 1008 } } },
        { "reversed", { { 1, 5 }, { 2, 5 }, { 3, 5 }, { 4, 5 } },
          { { 4, 5 }, { 3, 5 }, { 2, 5 }, { 1, 5 } } },
    };
    for (const ItemOrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every slot is cleared on each pass because the item table is shared across the loop, so
        // records from an earlier, longer case would otherwise remain.
        for (int i = 0; i < MAX_ITEMS; i++)
            put_item(i, 0, 0);
        for (size_t i = 0; i < c.before.size(); i++)
            put_item((int)i, c.before[i].first, c.before[i].second);
        // used counts the nonzero types, which is what sort_items must return: 3, 2, 4 and 4 for
        // the four cases.
        int used = 0;
        for (const TypeShape &ts : c.before)
            used += ts.first != 0;

        EXPECT_EQ(sort_items(), used);
        for (size_t i = 0; i < c.after.size(); i++) {
            EXPECT_EQ(items[i][IT_TYPE], c.after[i].first) << "index " << i;
            EXPECT_EQ(items[i][IT_SHAPE], c.after[i].second) << "index " << i;
        }
        // ASSERT_EQ returns from the whole test body, so the first used slot found past the count
        // stops every remaining case.
        for (int i = used; i < MAX_ITEMS; i++)
            ASSERT_EQ(items[i][IT_TYPE], 0) << "index " << i;
    }
}

// Two records share shape 1007 (marks 1 and 3) and two share 1008 (marks 2 and 4). After the sort,
// words 2 and up must read mark * 100 + word, giving the order 2, 4, 1, 3: higher shape first, and
// each pair in its starting order.
TEST_F(EditorSorting, EqualItemsKeepTheirOrderWithEveryWord)
{
    put_item(0, 2, 1007, 1);
    put_item(1, 2, 1008, 2);
    put_item(2, 2, 1007, 3);
    put_item(3, 2, 1008, 4);
    sort_items();
    const int marks[] = { 2, 4, 1, 3 };
    for (int i = 0; i < 4; i++)
        for (int w = 2; w < ITEM_WORDS; w++)
            ASSERT_EQ(items[i][w], marks[i] * 100 + w) << "index " << i << " word " << w;
}

// The text pointers are saved before the sort and compared by address, so the check is that each
// buffer follows its record; the two slots no Message ends up in must hold nullptr.
TEST_F(EditorSorting, MessageTextsMoveWithTheirRecordsWithoutCopies)
{
    put_item(0, 0, 0);
    put_item(1, ITEM_MESSAGE, 1036, 1, "first\rtext");
    put_item(2, ITEM_BONUS, 1007, 2);
    put_item(3, ITEM_MESSAGE, 1040, 3, "second");
    char *first = item_messages[1];
    char *second = item_messages[3];

    // Slot 0 is free, so two Messages and one Bonus are counted.
    EXPECT_EQ(sort_items(), 3);

    // Higher shape first among the two Messages; the Bonus after them.
    EXPECT_EQ(items[0][12], 312);
    // Word 12 reading 312 is mark 3 times 100 plus 12, which identifies the record put at index 3,
    // whose text was "second".
    EXPECT_EQ(item_messages[0], second);
    EXPECT_EQ(items[1][12], 112);
    EXPECT_EQ(item_messages[1], first);
    EXPECT_STREQ(message_text(1), "first\rtext");
    EXPECT_EQ(items[2][IT_TYPE], ITEM_BONUS);
    EXPECT_EQ(item_messages[2], nullptr);
    EXPECT_EQ(item_messages[3], nullptr);
}

// A Message with a null text pointer still sorts ahead of a Start, its slot stays null, and
// message_text gives an empty string for it.
TEST_F(EditorSorting, MessageWithoutTextPassesAStartAndStillReadsEmpty)
{
    put_item(0, ITEM_START, 1021, 1);
    put_item(1, ITEM_MESSAGE, 1036, 2);
    ASSERT_EQ(item_messages[1], nullptr);

    sort_items();

    EXPECT_EQ(items[0][IT_TYPE], ITEM_MESSAGE);
    EXPECT_EQ(item_messages[0], nullptr);
    EXPECT_STREQ(message_text(0), "");
    EXPECT_EQ(items[1][IT_TYPE], ITEM_START);
    EXPECT_EQ(item_messages[1], nullptr);
}

// The free row 0 goes last, and both Cloners come before the Vovevide in their starting order
// (marks 2 then 4); every int and float word travels with its row.
TEST_F(EditorSorting, EnemiesGoByTypeCarryingEveryWord)
{
    put_enemy(0, 0, 1);
    put_enemy(1, ENEMY_CLONER, 2);
    put_enemy(2, ENEMY_VOVEVIDE, 3);
    put_enemy(3, ENEMY_CLONER, 4);

    EXPECT_EQ(sort_enemies(), 3);

    const int types[] = { ENEMY_CLONER, ENEMY_CLONER, ENEMY_VOVEVIDE, 0 };
    const int marks[] = { 2, 4, 3, 1 };
    for (int e = 0; e < 4; e++) {
        ASSERT_EQ(Ei[e][EI_TYPE], types[e]) << "row " << e;
        // Words from 1 on are checked against the mark; the type word is checked on its own just
        // above.
        for (int w = 1; w < EI_WORDS; w++)
            ASSERT_EQ(Ei[e][w], enemy_word_mark(marks[e], w)) << "row " << e << " word " << w;
        for (int w = 0; w < EF_WORDS; w++)
            ASSERT_EQ(Ef[e][w], enemy_float_mark(marks[e], w)) << "row " << e << " float " << w;
    }
    EXPECT_EQ(enemy_type_first[ENEMY_CLONER], 0);
    EXPECT_EQ(enemy_type_count[ENEMY_CLONER], 2);
    EXPECT_EQ(enemy_type_first[ENEMY_VOVEVIDE], 2);
    EXPECT_EQ(enemy_type_count[ENEMY_VOVEVIDE], 1);
    EXPECT_EQ(enemy_type_first[0], 3);
    EXPECT_EQ(enemy_type_count[0], 97);
}

// Depends on the fixture starting with both tables free; every other type must then have neither a
// first index nor a count.
TEST_F(EditorSorting, EmptyLevelCountsOnlyFreeSlots)
{
    EXPECT_EQ(sort_items(), 0);
    EXPECT_EQ(sort_enemies(), 0);
    EXPECT_EQ(item_type_count[0], MAX_ITEMS);
    EXPECT_EQ(enemy_type_count[0], MAX_ENEMIES);
    for (int t = 1; t < ITEM_TYPE_SLOTS; t++)
        EXPECT_EQ(item_type_count[t] + item_type_first[t], 0) << "item type " << t;
    for (int t = 1; t < ENEMY_TYPE_SLOTS; t++)
        EXPECT_EQ(enemy_type_count[t] + enemy_type_first[t], 0) << "enemy type " << t;
}

// Each type's group is first .. first + count - 1, and the groups with the
// free slots cover the whole table.
TEST_F(EditorSorting, GroupsCoverTheSortedTable)
{
    // The nine nonzero types sort to 15, 10, 10, 5, 4, 2, 2, 2, 1, then the free slots, so type 2
    // fills indices 5 to 7 and the free slots start at 9.
    const int types[] = { 4, 10, 0, 2, 10, 0, 15, 2, 2, 1, 0, 5 };
    for (int i = 0; i < 12; i++)
        put_item(i, types[i], 1000 + i);
    EXPECT_EQ(sort_items(), 9);
    int covered = 0;
    // Each group's slots must hold its type, and the counts, free slots included, must add up to
    // MAX_ITEMS, so no slot is left out of a group.
    for (int t = 0; t <= LAST_EDITOR_ITEM_TYPE; t++) {
        for (int k = 0; k < item_type_count[t]; k++)
            ASSERT_EQ(items[item_type_first[t] + k][IT_TYPE], t) << "type " << t;
        covered += item_type_count[t];
    }
    EXPECT_EQ(covered, MAX_ITEMS);
    EXPECT_EQ(item_type_count[2], 3);
    EXPECT_EQ(item_type_first[2], 5);
    EXPECT_EQ(item_type_first[0], 9);
}

// Types only a hostile file brings stay out of the tables, yet count as
// used and sort ahead of the free slots, so a save keeps them all.
TEST_F(EditorSorting, TypesOutsideTheTablesStayOutOfTheCounts)
{
    // The used types here are -7, 3, 99 and 16; the expected order 99, 16, 3, -7 puts the high
    // out-of-range types first and the negative one last among the used records.
    put_item(0, 0, 0);
    put_item(1, -7, 0);
    put_item(2, 3, 1022);
    put_item(3, 99, 0);
    put_item(4, 16, 0);
    put_enemy(0, 0, 1);
    put_enemy(1, -1, 2);
    put_enemy(2, ENEMY_DYING, 3);
    put_enemy(3, 13, 4);
    put_enemy(4, ENEMY_FLAPPER, 5);

    EXPECT_EQ(sort_items(), 4);
    EXPECT_EQ(sort_enemies(), 4);

    const int item_order[] = { 99, 16, 3, -7 };
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(items[i][IT_TYPE], item_order[i]) << "index " << i;
    const int enemy_order[] = { ENEMY_DYING, 13, ENEMY_FLAPPER, -1 };
    for (int e = 0; e < 4; e++)
        EXPECT_EQ(Ei[e][EI_TYPE], enemy_order[e]) << "row " << e;

    // Among the used items only type 3 gets a group, at index 2 behind 99 and 16, and the free
    // group starts at 4.
    EXPECT_EQ(item_type_count[0], MAX_ITEMS - 4);
    EXPECT_EQ(item_type_first[0], 4);
    EXPECT_EQ(item_type_count[3], 1);
    EXPECT_EQ(item_type_first[3], 2);
    for (int t = LAST_EDITOR_ITEM_TYPE + 1; t < ITEM_TYPE_SLOTS; t++)
        EXPECT_EQ(item_type_count[t], 0) << "item type " << t;
    EXPECT_EQ(enemy_type_count[0], MAX_ENEMIES - 4);
    EXPECT_EQ(enemy_type_count[ENEMY_FLAPPER], 1);
    EXPECT_EQ(enemy_type_first[ENEMY_FLAPPER], 2);
    for (int t = LAST_EDITOR_ENEMY_TYPE + 1; t < ENEMY_TYPE_SLOTS; t++)
        EXPECT_EQ(enemy_type_count[t], 0) << "enemy type " << t;
}

TEST_F(EditorSorting, TrackingFindsWhereARecordWent)
{
    // A table left unsorted: a record in a hole ahead of others of its type.
    put_item(0, ITEM_BONUS, 1007, 1);
    put_item(1, 0, 0);
    put_item(2, ITEM_DOOR, 1005, 2);
    put_item(3, ITEM_BONUS, 1007, 3);
    put_item(1, ITEM_BONUS, 1007, 9);

    // Index 1 asks for the new place of the Bonus marked 9; 912 in word 12 confirms that the same
    // record is found there.
    int n = sort_items_tracking(1);
    ASSERT_GE(n, 0);
    EXPECT_EQ(items[n][12], 912);
    EXPECT_EQ(n, 1);    // after the Bonus ahead of it, before the later one

    put_enemy(0, ENEMY_BOUNCER, 1);
    put_enemy(1, ENEMY_CANNON, 2);
    put_enemy(2, ENEMY_FLAPPER, 3);
    // The Bouncer at row 0 ends at row 2, behind the Cannon and the Flapper, and word 5 still
    // carries its mark 1.
    int e = sort_enemies_tracking(0);
    EXPECT_EQ(e, 2);
    EXPECT_EQ(Ei[e][5], enemy_word_mark(1, 5));

    // Indices outside the tables give -1 instead of a position.
    EXPECT_EQ(sort_items_tracking(-1), -1);
    EXPECT_EQ(sort_items_tracking(MAX_ITEMS), -1);
    EXPECT_EQ(sort_enemies_tracking(MAX_ENEMIES), -1);
}

// A record put into the lowest free slot of a sorted table ends up last of
// its type and shape, whatever word 9 holds.
TEST_F(EditorSorting, NewRecordInTheLowestFreeSlotEndsLastOfItsGroup)
{
    // Even i gives Mines and odd i gives Bonuses, all of shape 0 and marked 1 to 6; after the
    // sort, item_type_first[0] is the lowest free slot.
    for (int i = 0; i < 6; i++)
        put_item(i, i % 2 ? ITEM_BONUS : ITEM_MINE, 0, i + 1);
    sort_items();
    int slot = item_type_first[0];
    put_item(slot, ITEM_BONUS, 0, 50);
    items[slot][9] = 9999;      // a value the sort must not mistake for anything

    // The new Bonus marked 50 must land at the last index of the Bonus group; 5012 in word 12 and
    // 9999 still in word 9 show that the whole record moved there.
    int n = sort_items_tracking(slot);
    EXPECT_EQ(n, item_type_first[ITEM_BONUS] + item_type_count[ITEM_BONUS] - 1);
    EXPECT_EQ(items[n][12], 5012);
    EXPECT_EQ(items[n][9], 9999);
}

}  // namespace
