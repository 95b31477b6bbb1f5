// make_templates.cpp: the editor's ready-made objects, written as "QTF.VX".
#include "vx.h"
#include "editor/editor.h"
#include "tools/tools.h"

#include <cstdlib>
#include <cstring>

// The editor reads the file from its data folder under this name.
static const char *const template_filename = "QTF.VX";

// MAX_DESCRIPTION caps the lines copied from a template's text, and set_description then writes
// "<end>" on the line after the last one, so a full description takes MAX_DESCRIPTION + 1 lines of
// out_text.
enum {
    MAX_DESCRIPTION = 12,       // lines a template here may have
    MIN_SHOWN_LINES = 5,        // the selection window shows at least five lines
    // The size of the buffer one word is copied into in apply_words: a word may have at most 31
    // characters, one byte being kept for the terminator, and a longer word fails the whole build.
    WORD_TEXT_MAX = 32
};

// One template. words: "iN=V" sets int word N (an Ei word, or an item word),
// "fN=V" float word N (an Ef word), separated by blanks. Line 0 of the text
// is the name, line 1 the caption the status window shows.
struct template_def {
    // The kind goes into int word 0 and decides the rest: an enemy kind (1 to
    // LAST_EDITOR_ENEMY_TYPE) gets enemy defaults and may take "f" words, an item kind
    // (QTF_FIRST_ITEM plus an item type) gets item defaults and a shorter range of "i" words, and
    // any other kind, such as the creators, gets no defaults.
    int kind;
    // Stored in int word 1; below FIRST_SEQUENCE_VALUE it is a shape number, from there on a
    // sequence number offset by FIRST_SEQUENCE_VALUE, as shape_exists checks.
    int shape;
    // An empty string leaves the row with only the defaults build_template sets; words apply left
    // to right, so a later duplicate overwrites an earlier one.
    const char *words;
    // Lines not given in the initializer are null, and the first null ends the copy in
    // set_description.
    const char *text[MAX_DESCRIPTION];
};

// Entry r becomes row r of the output, so the order here is the order written to the file; rows
// past the end of the table stay all zero.
static const template_def templates[] = {
    // The creators, first in the window: the kinds that need more than a click.
    { QTF_DOOR_CREATOR, 1005, "",
      { "Door Creator", "Make a door", "Click the door's place, then the",
        "cell it leads to.", "Right button or ESC cancels." } },
    { QTF_START_CREATOR, 1021, "",
      { "Start Creator", "Place the start", "Removes the old start, then asks",
        "where the player begins.", "Time limit 300 seconds." } },
    { QTF_EXIT_CREATOR, 1022, "",
      { "Exit Creator", "Place an exit", "Click where the exit stands. Its",
        "page can make it wait until every", "enemy is dead." } },
    { QTF_KEY_CREATOR, 1039, "",
      { "Key Creator", "Key and locks", "Choose a colour, click the key's",
        "place, then drag the range of blocks", "it unlocks." } },
    { QTF_VOVEVIDE_CREATOR, 374, "",
      { "VovEvide Creator", "Make a VovEvide", "Click its resting place, then where",
        "it slides out to, then drag the box", "the player sets it off in." } },
    { QTF_MESSAGE_CREATOR, 1036, "",
      { "Message Creator", "Write a message", "Type the text and choose colours,",
        "then click where it stands.", "The player reads it on touching." } },
    { QTF_CLONER_CREATOR, 231, "",
      { "Cloner Creator", "Make a Cloner", "Click its place, drag the area it",
        "copies, click where copies go, then", "drag the box that sets it off." } },
    { QTF_LIFT_CREATOR, 133, "",
      { "Lift Creator", "Make a lift", "Set its size and colour, click",
        "where it starts, then add steps", "until a Loop to step 0." } },

    // One of each enemy kind, as the shipped levels use them.
    { ENEMY_ZODORAZUR, 288,
      "i2=0 i3=2 i4=2 i7=30 i15=60 i16=30 i17=160 i24=20 i25=10 i29=10 "
      "f2=-1 f3=3 f4=8 f6=1 f7=4",
      { "ZodoRazur", "Walking gunner", "Walks at the player and shoots",
        "along the floor when facing it.", "Jumps when the player is above." } },
    { ENEMY_BLOCK_WALKER, 296, "i2=1 i3=6 i4=2 i8=1 i29=10 f2=1.5 f3=3 f4=10 f6=1.5",
      { "Block Walker", "Pacing walker", "Walks to and fro between walls.",
        "Shot, it turns into a stone block", "the player can stand on." } },
    { ENEMY_BOUNCER, 320,
      "i3=14 i5=14 i6=29 i8=5 i20=216 i24=20 i25=20 i29=10 f2=1.5 f3=1 f4=10 f5=1.8",
      { "Bouncer", "Spike ball", "Flies and bounces off blocks; after",
        "5 bounces it turns on the player.", "Aim it in its page." } },
    { ENEMY_CANNON, 507,
      "i8=6 i15=150 i16=150 i24=30 i25=30 i28=2 i29=10 f2=0.8 f3=0.6 f4=10 f5=1 f7=2.5",
      { "Cannon", "Flying gun", "Drifts about, aims at the player",
        "and fires on a timer. Takes three", "hits; each makes it faster." } },
    { ENEMY_VOVEVIDE, 374,
      "i2=0 i5=0 i6=0 i7=20 i9=20 i11=-1 i12=-1 i13=100 i14=100 i20=64 i24=12 i25=12 "
      "i29=10 f2=-3 f3=0 f4=8 f7=4 f9=3",
      { "VovEvide", "Pop-out gun", "Slides 3 cells left out of a block,",
        "shoots at the player, slides back.", "Wakes wherever the player is; set",
        "its trigger box and extended", "position in its page." } },
    { ENEMY_DIZEVAR, 300,
      "i2=0 i3=18 i5=4 i7=1 i15=60 i16=30 i17=80 i24=20 i25=15 i29=10 f2=1 f3=1 f4=8 f7=3",
      { "DizeVar", "Wall crawler", "Crawls left over floors, walls and",
        "ceilings, drops on the player from", "a ceiling and shoots when close." } },
    { ENEMY_CLONER, 231, "i2=1 i5=1 i6=150 i7=150 i8=0 i24=25 i25=25 i29=10",
      { "Cloner", "Copier", "Copies what lies in its source area",
        "while the player is in its box. Set", "the source, destination and box in",
        "its page, or use the Cloner", "Creator." } },
    { ENEMY_FLAPPER, 316,
      "i2=0 i3=61 i15=70 i16=40 i17=200 i18=80 i19=80 i24=20 i25=20 i29=10 "
      "f2=-1.2 f3=0.8 f4=8 f7=3",
      { "Flapper", "Flying gunner", "Flies left and right and keeps",
        "level with the player; shoots when", "the player comes in front of it." } },

    // One of each item type; x and y are set where it is placed.
    { QTF_FIRST_ITEM + ITEM_BONUS, 1007, "i7=25",
      { "Health Bonus", "+25 health", "Gives the player 25 health." } },
    { QTF_FIRST_ITEM + ITEM_BONUS, 1008, "i8=30",
      { "Bullet Bonus", "+30 shots", "Gives the player 30 shots." } },
    { QTF_FIRST_ITEM + ITEM_BONUS, 1012, "i9=40",
      { "Time Bonus", "+40 seconds", "Adds 40 seconds to the time left." } },
    { QTF_FIRST_ITEM + ITEM_EXIT, 1022, "i8=0",
      { "Exit", "Level exit", "Touching it ends the level." } },
    { QTF_FIRST_ITEM + ITEM_EXIT, 1022, "i8=1",
      { "Exit, all dead", "Exit after enemies", "Ends the level only once every",
        "enemy is dead." } },
    { QTF_FIRST_ITEM + ITEM_KEY, 1039, "i3=1",
      { "Red Key", "Red key", "Falls; touching it unlocks its range",
        "of blocks. Set the range in its", "page, or use the Key Creator." } },
    { QTF_FIRST_ITEM + ITEM_START, 1021, "i8=300",
      { "Start", "Player start", "Where the player begins, with 300",
        "seconds. A level has one start; the", "Start Creator replaces the old one." } },
    { QTF_FIRST_ITEM + ITEM_FREE_MAN, 1016, "",
      { "Free Man", "Extra life", "Gives the player one more life." } },
    { QTF_FIRST_ITEM + ITEM_MINE, 1019, "i8=10",
      { "Mine", "Mine", "Hurts the player standing on it." } },
    { QTF_FIRST_ITEM + ITEM_BOMB, 1027, "i7=40 i9=10",
      { "Bomb", "Bomb", "Touch it to light its fuse; the",
        "blast breaks bombable blocks and", "hurts enemies and the player." } },
    { QTF_FIRST_ITEM + ITEM_MESSAGE, 1036, "i8=15 i9=9",
      { "Message", "Message sign", "Shows its text when touched. Write",
        "the text in its page, or use the", "Message Creator." } },
    { QTF_FIRST_ITEM + ITEM_ROCKET, 1028, "i6=10 i7=40 i8=6 i9=50 i10=640",
      { "Rocket", "Rocket, right", "The player rides it; it flies right",
        "and blows up where it hits.", "Aim it in its page." } },
    { QTF_FIRST_ITEM + ITEM_WARP, 1023, "i8=1",
      { "Warp", "Warp to level 1", "Takes the player to level 1; set",
        "the level in its page." } },
    { QTF_FIRST_ITEM + ITEM_SWITCH, 1032, "i6=0 i8=1030 i9=1032 i10=145 i11=6",
      { "Switch", "Gate switch", "Swaps hazard stripes (145) with",
        "background stone (6) over the whole", "level: a gate that opens." } },
    { QTF_FIRST_ITEM + ITEM_REZURIZO, 1024, "i6=2 i7=6",
      { "Rezurizo", "Spring", "Throws the player up high." } },

    // Items whose places the editor asks for in their pages, and variants.
    { QTF_FIRST_ITEM + ITEM_DOOR, 1005, "i6=0 i7=0",
      { "Door", "Door", "Takes the player to its destination",
        "cell. Set the cell in its page, or", "use the Door Creator." } },
    { QTF_FIRST_ITEM + ITEM_KEY, 1040, "i3=1",
      { "Blue Key", "Blue key", "Falls; touching it unlocks its range",
        "of blocks. Set the range in its", "page, or use the Key Creator." } },
    { QTF_FIRST_ITEM + ITEM_KEY, 1041, "i3=1",
      { "Green Key", "Green key", "Falls; touching it unlocks its range",
        "of blocks. Set the range in its", "page, or use the Key Creator." } },
    { QTF_FIRST_ITEM + ITEM_KEY, 1042, "i3=1",
      { "Yellow Key", "Yellow key", "Falls; touching it unlocks its range",
        "of blocks. Set the range in its", "page, or use the Key Creator." } },
    { QTF_FIRST_ITEM + ITEM_UNDEFINED, 21, "i3=-1",
      { "Loose Sign", "Thing to carry", "Does nothing; the player can pick",
        "it up and carry it about." } },
    { QTF_FIRST_ITEM + ITEM_BONUS, 1007, "i7=25 i8=25",
      { "Double Bonus", "Health and shots", "Gives the player 25 health and",
        "25 shots." } },
    { QTF_FIRST_ITEM + ITEM_BOMB, 1027, "i3=-1 i7=80 i9=30",
      { "Big Bomb", "Bomb to carry", "Can be carried and thrown; long",
        "fuse, a blast twice as wide." } },
    { QTF_FIRST_ITEM + ITEM_ROCKET, 1028, "i6=10 i7=40 i8=6 i9=50 i10=0",
      { "Rocket Up", "Rocket, up", "The player rides it; it flies up",
        "and blows up where it hits." } },
    { QTF_FIRST_ITEM + ITEM_REZURIZO, 1024, "i6=4 i7=9",
      { "High Rezurizo", "High spring", "Throws the player up twice as high." } },

    // Enemy variants.
    { ENEMY_ZODORAZUR, 288,
      "i2=0 i3=2 i4=2 i7=40 i15=40 i16=20 i17=200 i24=25 i25=15 i29=10 "
      "f2=-1.5 f3=3 f4=10 f6=1.5 f7=5",
      { "Fast ZodoRazur", "Fast gunner", "Runs faster, reloads sooner and",
        "sees further than the plain one." } },
    { ENEMY_BLOCK_WALKER, 296, "i2=1 i3=6 i4=2 i8=0 i29=10 f2=1 f3=3 f4=10 f6=1",
      { "Chasing Walker", "Follower", "A Block Walker that turns toward",
        "the player instead of pacing." } },
    { ENEMY_BOUNCER, 328,
      "i3=31 i5=31 i6=29 i8=3 i20=216 i24=20 i25=20 i29=10 f2=2 f3=1.5 f4=12 f5=2.2",
      { "Saw Bouncer", "Saw ring", "A faster Bouncer that turns on the",
        "player after 3 bounces." } },
    { ENEMY_DIZEVAR, 300,
      "i2=1 i3=18 i5=0 i7=1 i15=60 i16=30 i17=80 i24=20 i25=15 i29=10 f2=1 f3=1 f4=8 f7=3",
      { "DizeVar, right", "Crawler, right", "A DizeVar that sets off to the",
        "right." } },
    { ENEMY_CANNON, 507,
      "i8=6 i15=200 i16=200 i24=50 i25=50 i28=5 i29=10 f2=0.6 f3=0.4 f4=10 f5=0.8 f7=2",
      { "Heavy Cannon", "Heavy gun", "Slower and slower to fire, but it",
        "takes six hits." } },
    { ENEMY_FLAPPER, 316,
      "i2=0 i3=61 i15=50 i16=30 i17=240 i18=100 i19=100 i24=25 i25=25 i29=10 "
      "f2=-2 f3=1.2 f4=10 f7=4",
      { "Fast Flapper", "Fast flyer", "Flies and climbs faster and shoots",
        "more often than the plain one." } },
};

// Compared with QTF_TEMPLATES by the static_assert in make_templates, so the table can never
// overrun the output rows.
enum { NUM_TEMPLATE_DEFS = sizeof templates / sizeof templates[0] };

// The output rows, one per template slot, zeroed on each run by make_templates so unused rows are
// written as zeros and empty lines.
static float out_floats[QTF_TEMPLATES][EF_WORDS];
static int out_ints[QTF_TEMPLATES][EI_WORDS];
static char out_text[QTF_TEMPLATES][QTF_TEXT_LINES][QTF_TEXT_SIZE];

static int is_enemy_kind(int kind)
{
    // Kind 0, the value of an unused row, is not an enemy; the upper bound is inclusive.
    return kind > 0 && kind <= LAST_EDITOR_ENEMY_TYPE;
}

static int is_item_kind(int kind)
{
    // QTF_FIRST_ITEM itself is excluded; the upper bound QTF_FIRST_ITEM + LAST_EDITOR_ITEM_TYPE is
    // included.
    return kind > QTF_FIRST_ITEM && kind <= QTF_FIRST_ITEM + LAST_EDITOR_ITEM_TYPE;
}

// Applies one "iN=V" or "fN=V"; 0 when it names no word of the template.
static int apply_word(int r, const char *word)
{
    char *end;
    // Parses the number after the letter; for "i17=160" w is 17 and end points at "=160".
    long w = strtol(word + 1, &end, 10);
    // A word with no '=' right after the number, or with a negative number, is rejected.
    if (*end != '=' || w < 0)
        return 0;
    // The kind is read back from int word 0, which build_template sets before any word is applied.
    int kind = out_ints[r][0];
    // Words 0 and 1 hold kind and shape and cannot be set here; items may set words below
    // ITEM_WORDS, every other kind words below EI_WORDS.
    if (word[0] == 'i' && w > 1 && (w < (is_item_kind(kind) ? ITEM_WORDS : EI_WORDS))) {
        // The value after '=' is parsed, so "i17=160" stores 160 in int word 17.
        out_ints[r][w] = parse_int(end + 1);
        return 1;
    }
    // Float words exist only for enemies, so an "f" word on an item or a creator is reported as a
    // bad word.
    if (word[0] == 'f' && w < EF_WORDS && is_enemy_kind(kind)) {
        out_floats[r][w] = parse_float(end + 1);
        return 1;
    }
    // Any first letter other than 'i' or 'f' also ends here.
    return 0;
}

static int apply_words(int r, const char *words)
{
    const char *p = words;
    // An empty string never enters the loop and counts as success.
    while (*p) {
        // Runs of blanks between or before words are skipped.
        while (*p == ' ')
            p++;
        // The word runs up to the next blank or the end of the string.
        size_t n = strcspn(p, " ");
        // Only trailing blanks can leave n at 0, since the loop ends once p reaches the
        // terminator.
        if (n == 0)
            break;
        char word[WORD_TEXT_MAX];
        // Anything that would not fit with its terminator stops the build instead of being cut
        // short.
        if (n >= sizeof word) {
            fprintf(stderr, "make_templates: template %d: word too long\n", r);
            return 0;
        }
        memcpy(word, p, n);
        word[n] = '\0';
        // The first bad word stops the build and reports the row number r, which is also the table
        // index.
        if (!apply_word(r, word)) {
            fprintf(stderr, "make_templates: template %d: bad word %s\n", r, word);
            return 0;
        }
        p += n;
    }
    return 1;
}

// The description, padded to the lines the window shows and ended by "<end>".
static int set_description(int r, const char *const *text)
{
    // Counts the lines copied; it becomes the index where "<end>" goes.
    int n = 0;
    for (; n < MAX_DESCRIPTION && text[n]; n++) {
        // Each line must fit in QTF_TEXT_SIZE with its terminator.
        if (strlen(text[n]) >= QTF_TEXT_SIZE) {
            fprintf(stderr, "make_templates: template %d: line longer than %d: %s\n", r,
                    QTF_TEXT_SIZE - 1, text[n]);
            return 0;
        }
        strcpy(out_text[r][n], text[n]);
    }
    if (n < MIN_SHOWN_LINES)
        n = MIN_SHOWN_LINES;
    strcpy(out_text[r][n], "<end>");
    return 1;
}

// The picture must be in the art made before: a shape, or a sequence's first frame.
static int shape_exists(int shape)
{
    // Negative numbers fall through to the sequence branch below.
    if (shape >= 0 && shape < FIRST_SEQUENCE_VALUE)
        return shape < NUM_SHAPES;
    // A sequence counts when its frame 0 has a shape above 0; 374, for example, is checked as
    // sequence 374 - FIRST_SEQUENCE_VALUE if it is not below FIRST_SEQUENCE_VALUE.
    return sequence_frame_shape(shape - FIRST_SEQUENCE_VALUE, 0) > 0;
}

static int build_template(int r, const template_def *d)
{
    out_ints[r][0] = d->kind;
    out_ints[r][1] = d->shape;
    // Defaults come before the words so a template's words can override them: enemies start with
    // draw mode 1 and scale 1.0, items as visible.
    if (is_enemy_kind(d->kind)) {
        out_ints[r][EI_DRAW_MODE] = 1;
        out_floats[r][EF_SCALE] = 1.0f;
    } else if (is_item_kind(d->kind)) {
        out_ints[r][IT_VISIBLE] = 1;
    }
    // The shape is checked before any word is applied, and a failure names the row and the shape.
    if (!shape_exists(d->shape)) {
        fprintf(stderr, "make_templates: template %d: no shape %d\n", r, d->shape);
        return 0;
    }
    // The && stops at the first failure, so a row with a bad word gets no description and the
    // build returns 0.
    return apply_words(r, d->words) && set_description(r, d->text);
}

// Writes one value a line in three blocks: every row's float words, then every row's int words,
// then every row's text lines, each block row by row; changing this order changes the file layout.
static void write_templates(FILE *f)
{
    char num[64];
    for (int r = 0; r < QTF_TEMPLATES; r++)
        for (int w = 0; w < EF_WORDS; w++) {
            // Each float is formatted into a buffer by format_float before being printed.
            format_float(num, sizeof num, out_floats[r][w]);
            fprintf(f, "%s\n", num);
        }
    for (int r = 0; r < QTF_TEMPLATES; r++)
        for (int w = 0; w < EI_WORDS; w++)
            fprintf(f, "%d\n", out_ints[r][w]);
    // Unused lines are written as empty lines, and every description line has a terminator from
    // the length check in set_description.
    for (int r = 0; r < QTF_TEMPLATES; r++)
        for (int l = 0; l < QTF_TEXT_LINES; l++)
            fprintf(f, "%s\n", out_text[r][l]);
}

int make_templates()
{
    // Fails at compile time if the table has more entries than the file has rows.
    static_assert((int)NUM_TEMPLATE_DEFS <= (int)QTF_TEMPLATES, "too many templates");
    // Clearing on every call means a second run starts from zero rather than from the last run's
    // rows.
    memset(out_floats, 0, sizeof out_floats);
    memset(out_ints, 0, sizeof out_ints);
    memset(out_text, 0, sizeof out_text);
    // Every row is built and checked before any file is opened, so a bad template stops the run
    // before anything is written.
    for (int r = 0; r < NUM_TEMPLATE_DEFS; r++)
        if (!build_template(r, &templates[r]))
            return 0;

    char temp[256];
    // begin_file_write also fills temp, which end_file_write receives with the final name.
    FILE *f = begin_file_write(template_filename, "w", temp, sizeof temp);
    if (!f)
        return 0;
    write_templates(f);
    // The result is end_file_write's, 1 meaning success as make_templates' caller expects.
    return end_file_write(f, temp, template_filename);
}
