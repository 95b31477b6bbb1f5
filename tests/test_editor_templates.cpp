// test_editor_templates.cpp: reading the template file "QTF.VX", whole, cut short, hostile, and as built.
#include "tests/editor_test_util.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

// Adds nothing to EditorTest, so each test here runs with that fixture's setup and teardown only.
class EditorTemplates : public EditorTest {};

// The file holds every template's float words, then every template's int words, then the text;
// float word w of template t is line t * EF_WORDS + w, and int word w is line FLOAT_LINES + t *
// EI_WORDS + w.
enum { FLOAT_LINES = QTF_TEMPLATES * EF_WORDS, INT_LINES = QTF_TEMPLATES * EI_WORDS };

// The first `count` lines, each ended by a line feed, then `tail` without one.
std::string file_of(const std::vector<std::string> &lines, size_t count, const std::string &tail = "")
{
    std::string s;
    for (size_t i = 0; i < count && i < lines.size(); i++)
        s += lines[i] + "\n";
    return s + tail;
}

void expect_whole_tables()
{
    // ASSERT_EQ returns only from this helper, so the first mismatch ends the comparison without
    // flooding the output, while the calling test is still marked failed.
    for (int t = 0; t < QTF_TEMPLATES; t++) {
        for (int w = 0; w < EF_WORDS; w++)
            ASSERT_EQ(qtf_floats[t][w], qtf_test_float(t, w)) << t << " " << w;
        for (int w = 0; w < EI_WORDS; w++)
            ASSERT_EQ(qtf_ints[t][w], qtf_test_int(t, w)) << t << " " << w;
        for (int l = 0; l < QTF_TEXT_LINES; l++)
            ASSERT_EQ(qtf_text[t][l], qtf_test_text(t, l)) << t << " " << l;
    }
}

TEST_F(EditorTemplates, WholeFileReadsEveryValue)
{
    // The same tables must come out whether lines end in LF or CR LF, so the loader has to drop
    // the carriage return.
    for (const char *eol : { "\n", "\r\n" }) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        write_lines(qtf_filename, qtf_file_lines(), eol);
        message_count = 0;
        EXPECT_EQ(load_qtf(), 1);
        // A complete file shows only the loading message.
        EXPECT_EQ(message_count, 1);
        EXPECT_STREQ(last_message, "loading QTF...");
        expect_whole_tables();
    }
}

// A file that runs out shows one message for each section left short, then
// the last code set: always 6, since the text comes last.
TEST_F(EditorTemplates, FileCutShortShowsOneMessageASection)
{
    struct Case {
        const char *name;
        size_t whole_lines;
        const char *tail;
        int messages;
    };
    // With the loading message first and Error 6 last, a cut among the floats leaves three
    // sections short (5 messages), among the ints two (4), in the text one (3).
    const Case cases[] = {
        { "among the floats", 100, "", 5 },
        { "in a float line", 100, "12", 5 },
        { "among the ints", FLOAT_LINES + 40, "", 4 },
        { "among the text", FLOAT_LINES + INT_LINES + 7, "", 3 },
        { "in a text line", FLOAT_LINES + INT_LINES + 7, "templ", 3 },
    };
    const std::vector<std::string> lines = qtf_file_lines();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(qtf_filename, file_of(lines, c.whole_lines, c.tail));
        message_count = 0;
        EXPECT_EQ(load_qtf(), 0);
        EXPECT_EQ(message_count, c.messages);
        EXPECT_STREQ(last_message, "Error 6");

        // For the 100-line cases, t and w locate the first slot not written whole; 100 % EF_WORDS
        // must lie between 1 and EF_WORDS - 2 for w - 1 and w + 1 to stay in the row.
        if (c.whole_lines < FLOAT_LINES) {
            int t = (int)c.whole_lines / EF_WORDS, w = (int)c.whole_lines % EF_WORDS;
            EXPECT_EQ(qtf_floats[t][w - 1], qtf_test_float(t, w - 1));
            // The partial "12" is still converted and kept; without it the slot stays 0, like
            // every slot after the cut, so the load starts from zeroed tables.
            EXPECT_EQ(qtf_floats[t][w], c.tail[0] ? 12.0f : 0.0f);
            EXPECT_EQ(qtf_floats[t][w + 1], 0.0f);
            EXPECT_EQ(qtf_ints[QTF_TEMPLATES - 1][EI_WORDS - 1], 0);
        } else if (c.whole_lines < FLOAT_LINES + INT_LINES) {
            EXPECT_EQ(qtf_floats[QTF_TEMPLATES - 1][EF_WORDS - 1], qtf_test_float(99, 15));
            // The expectations take the 40 int lines to end at qtf_ints[1][7], so word 8 is the
            // first left at 0 and no text has been read.
            EXPECT_EQ(qtf_ints[1][7], qtf_test_int(1, 7));
            EXPECT_EQ(qtf_ints[1][8], 0);
            EXPECT_STREQ(qtf_text[0][0], "");
        } else {
            EXPECT_EQ(qtf_ints[QTF_TEMPLATES - 1][EI_WORDS - 1], qtf_test_int(99, 31));
            EXPECT_EQ(qtf_text[0][6], qtf_test_text(0, 6));
            EXPECT_STREQ(qtf_text[0][7], c.tail);
            EXPECT_STREQ(qtf_text[0][8], "");
        }
    }
}

// Its value is stored, yet the reading met the end of the file.
TEST_F(EditorTemplates, LastLineWithoutLineFeedIsKeptButReported)
{
    const std::vector<std::string> lines = qtf_file_lines();
    write_bytes(qtf_filename, file_of(lines, lines.size() - 1, lines.back()));
    message_count = 0;
    EXPECT_EQ(load_qtf(), 0);
    // Three messages, as for a cut in the text, although every value matches.
    EXPECT_EQ(message_count, 3);
    EXPECT_STREQ(last_message, "Error 6");
    expect_whole_tables();
}

TEST_F(EditorTemplates, MissingOrUnopenableFileLeavesEmptyTemplates)
{
    struct Case {
        const char *name;
        int directory;
        const char *error;
    };
    const Case cases[] = {
        { "missing", 0, "Error 2" },
        { "a folder", 1, "Error 3" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all clears a file or a folder left by the previous case, so each case starts with
        // nothing at that path.
        std::filesystem::remove_all(qtf_filename);
        if (c.directory)
            std::filesystem::create_directory(qtf_filename);
        // Leftovers planted before the load show that a failed open still empties the tables
        // rather than keeping old templates.
        qtf_ints[5][0] = ENEMY_CANNON;
        strcpy(qtf_text[5][1], "left over");
        message_count = 0;
        EXPECT_EQ(load_qtf(), 0);
        EXPECT_EQ(message_count, 3);
        EXPECT_STREQ(last_message, c.error);
        EXPECT_EQ(template_kind(5), 0);
        EXPECT_STREQ(qtf_text[5][1], "");
    }
}

// Value lines convert like the standard conversions, long lines are cut
// without shifting the values after them, and no number becomes infinite.
TEST_F(EditorTemplates, ValueAndTextLinesAreConvertedAndCut)
{
    struct IntCase { std::string line; int value; };
    // Ints skip leading spaces, stop at the first non-digit and saturate at INT_MAX instead of
    // wrapping; a line with no leading digits gives 0.
    const IntCase ints[] = {
        { "12abc", 12 }, { "   7", 7 }, { "", 0 }, { "-40", -40 },
        { "99999999999", INT_MAX }, { std::string(200, '5'), INT_MAX }, { "x3", 0 },
    };
    struct FloatCase { std::string line; float value; };
    // Floats stop at trailing text like the standard conversion, but NaN, infinities and values
    // too large for a float, such as 1e99 or 150 ones, all become 0.
    const FloatCase floats[] = {
        { "2.5", 2.5f }, { "3.5xyz", 3.5f }, { "", 0.0f }, { "nan", 0.0f },
        { "1e99", 0.0f }, { "-inf", 0.0f }, { std::string(150, '1'), 0.0f },
    };
    std::vector<std::string> lines = qtf_file_lines();
    const int t = 1;
    // Cases go in float words 0 to 6 and int words 1 to 7 of template 1; int word 0 is the kind,
    // whose range check is tested separately.
    for (int k = 0; k < 7; k++) {
        lines[t * EF_WORDS + k] = floats[k].line;
        lines[FLOAT_LINES + t * EI_WORDS + 1 + k] = ints[k].line;
    }
    const int text_line = FLOAT_LINES + INT_LINES + t * QTF_TEXT_LINES;
    // 48 characters: the stored text keeps the first 39, and the rest must not spill into the next
    // text line.
    lines[text_line] = std::string(39, 'a') + "bcdefghij";
    // Inside an LF file a trailing carriage return is still dropped.
    lines[text_line + 1] = "ends with a return\r";
    write_lines(qtf_filename, lines);

    EXPECT_EQ(load_qtf(), 1);
    for (int k = 0; k < 7; k++) {
        EXPECT_EQ(qtf_floats[t][k], floats[k].value) << "float line \"" << floats[k].line << "\"";
        EXPECT_EQ(qtf_ints[t][1 + k], ints[k].value) << "int line \"" << ints[k].line << "\"";
    }
    // The untouched words after the cases keep their values, so no long line shifted what follows.
    EXPECT_EQ(qtf_floats[t][7], qtf_test_float(t, 7));
    EXPECT_EQ(qtf_ints[t][8], qtf_test_int(t, 8));
    EXPECT_EQ(qtf_text[t][0], std::string(39, 'a'));
    EXPECT_STREQ(qtf_text[t][1], "ends with a return");
    EXPECT_EQ(qtf_text[t][2], qtf_test_text(t, 2));
}

TEST_F(EditorTemplates, KindsOutOfRangePlaceNothing)
{
    // The lists bracket the accepted kinds: 0 to 12, 101 to 115 and 200 upward are kept as
    // written, while negatives, 13 to 100 and 116 to 199 read as QTF_NOTHING.
    const int nothing[] = { -5, INT_MIN, 13, 50, 98, 100, 116, 150, 199 };
    const int kept[] = { 0, ENEMY_BOUNCER, 1, 10, 12, QTF_NOTHING, 101, 110, 115, 200, 205, 208, 209,
                         INT_MAX };
    std::vector<std::string> lines = qtf_file_lines();
    // t runs on across both lists, putting each kind in word 0 of its own template, 23 in all.
    int t = 0;
    for (int kind : nothing)
        lines[FLOAT_LINES + (t++) * EI_WORDS] = std::to_string(kind);
    for (int kind : kept)
        lines[FLOAT_LINES + (t++) * EI_WORDS] = std::to_string(kind);
    write_lines(qtf_filename, lines);

    EXPECT_EQ(load_qtf(), 1);
    t = 0;
    for (int kind : nothing)
        EXPECT_EQ(template_kind(t++), QTF_NOTHING) << kind;
    for (int kind : kept)
        EXPECT_EQ(template_kind(t++), kind) << kind;
    EXPECT_EQ(template_kind(-1), 0);
    EXPECT_EQ(template_kind(QTF_TEMPLATES), 0);
}

TEST_F(EditorTemplates, ShapeIsAShapeOrASequencesFirstFrame)
{
    // The table is copied out and restored at the end, so the rows changed here do not reach later
    // tests.
    static int saved[ANIM_ROWS][NUM_SEQUENCES];
    memcpy(saved, animation_table, sizeof saved);
    // Sequence 22 gets different values in frame_shapes, the next row and current_shape, so the
    // result shows which row is read.
    animation_table[frame_shapes][22] = 416;
    animation_table[frame_shapes + 1][22] = 417;
    animation_table[current_shape][22] = 417;
    animation_table[frame_shapes][23] = 5000;

    struct Case { int word; int shape; };
    // Words below 1000 come back unchanged; 1022 reads sequence 22's frame_shapes entry, 416; 1023
    // gives -1 because that frame is 5000; negatives and words past the last sequence give -1.
    const Case cases[] = {
        { 0, 0 }, { 374, 374 }, { 999, 999 }, { 1022, 416 }, { 1023, -1 },
        { -4, -1 }, { 1000 + NUM_SEQUENCES, -1 }, { INT_MAX, -1 },
    };
    for (const Case &c : cases) {
        qtf_ints[3][1] = c.word;
        EXPECT_EQ(template_shape(3), c.shape) << c.word;
    }
    EXPECT_EQ(template_shape(-1), -1);
    EXPECT_EQ(template_shape(QTF_TEMPLATES), -1);
    memcpy(animation_table, saved, sizeof saved);
}

// The file the data builder makes: whole, with every kind of template, each
// drawn from the shape file and described.
TEST_F(EditorTemplates, BuiltFileHoldsEveryKindOfTemplate)
{
    const std::string data = VX_DATA_DIR;
    std::filesystem::copy_file(data + "/QTF.VX", qtf_filename);
    std::filesystem::copy_file(data + "/" + sprit_filename, sprit_filename);
    // All float and int lines plus 2000 text lines.
    EXPECT_EQ(read_lines(qtf_filename).size(), (size_t)FLOAT_LINES + INT_LINES + 2000);

    message_count = 0;
    ASSERT_EQ(load_qtf(), 1);
    EXPECT_EQ(message_count, 1);
    // Shape bitmaps are created before the shape file is loaded and destroyed after the
    // template_shape checks.
    ASSERT_EQ(create_shape_bitmaps(), 1);
    ASSERT_EQ(load_sprit_file(), 1);

    std::set<int> kinds;
    for (int r = 0; r < QTF_TEMPLATES; r++) {
        int kind = template_kind(r);
        if (kind == 0)
            continue;
        SCOPED_TRACE(qtf_text[r][0]);
        kinds.insert(kind);
        EXPECT_GT(template_shape(r), 0);
        EXPECT_STRNE(qtf_text[r][0], "");
        EXPECT_STRNE(qtf_text[r][1], "");
        int end = -1;
        for (int l = 0; l < QTF_TEXT_LINES; l++)
            if (strcmp(qtf_text[r][l], "<end>") == 0)
                end = l;
        EXPECT_GE(end, 5);
        if (kind <= LAST_EDITOR_ENEMY_TYPE) {
            EXPECT_LT(qtf_ints[r][EI_SHAPE], FIRST_SEQUENCE_VALUE);    // enemies draw shapes
            EXPECT_EQ(qtf_floats[r][EF_SCALE], 1.0f);
            EXPECT_GT(qtf_ints[r][EI_COLLISION_BOX], 0);
            EXPECT_TRUE(qtf_ints[r][EI_DRAW_MODE] == 0 || qtf_ints[r][EI_DRAW_MODE] == 1);
            // Only the cloner may have no speed in either direction.
            if (kind != ENEMY_CLONER) {
                EXPECT_TRUE(qtf_floats[r][EF_XINC] != 0.0f || qtf_floats[r][EF_YINC] != 0.0f);
            }
        } else if (kind > QTF_FIRST_ITEM && kind < QTF_FIRST_CREATOR) {
            EXPECT_EQ(qtf_ints[r][IT_VISIBLE], 1);
            for (int w = ITEM_WORDS; w < EI_WORDS; w++)
                EXPECT_EQ(qtf_ints[r][w], 0) << "word " << w;
        }
    }
    destroy_shape_bitmaps();

    const int expected[] = {
        ENEMY_ZODORAZUR, ENEMY_BOUNCER, ENEMY_CANNON, ENEMY_VOVEVIDE, ENEMY_DIZEVAR,
        ENEMY_CLONER, ENEMY_BLOCK_WALKER, ENEMY_FLAPPER,
        101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115,
        QTF_DOOR_CREATOR, QTF_START_CREATOR, QTF_EXIT_CREATOR, QTF_KEY_CREATOR,
        QTF_VOVEVIDE_CREATOR, QTF_MESSAGE_CREATOR, QTF_CLONER_CREATOR, QTF_LIFT_CREATOR,
    };
    // Each listed kind must occur at least once; kinds not listed may also appear.
    for (int kind : expected)
        EXPECT_EQ(kinds.count(kind), 1u) << "no template of kind " << kind;
}

}  // namespace
