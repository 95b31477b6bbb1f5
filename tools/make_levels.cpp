// make_levels.cpp: reads the hand-edited level sources into the level model and writes the level files.
#include "vx.h"
#include "tools/tools.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>

// The format of the sources is described in tools/levels/README.md.

enum {
    SOURCE_LINE_MAX = 1024,     // characters of a source line
    MAX_TOKENS = 48,            // words on a source line
    TOKEN_NAME_MAX = 32,               // characters of a word name, with its end
    FIRST_LEVEL = 1,
    LAST_LEVEL = 999,
    // A folder may hold at most one source per possible level number; list_level_sources gives up
    // on the whole folder when it finds more.
    MAX_SOURCES = LAST_LEVEL,
    SOURCE_NAME_MAX = 256,
    MAX_POSITION = LEVEL_PIXELS - CELL_SIZE,    // a 20 x 20 body stays inside the level
    // The highest shape value an item word may take: the last animation sequence,
    // FIRST_SEQUENCE_VALUE + NUM_SEQUENCES - 1. Plain block shapes below it are accepted as well,
    // down to 0.
    MAX_SHAPE_VALUE = FIRST_SEQUENCE_VALUE + NUM_SEQUENCES - 1,
    POPUP_ROWS = 21,            // what the game's message box can show
    POPUP_COLUMNS = 79,
    // 255 - 7 * 16 = 143, so a frame colour of 143 plus the largest step 16 * 7 = 112 still
    // reaches only 255.
    MAX_FRAME_COLOR = 255 - 7 * 16,     // the box frame uses frame colour + 16 d, d = 0..7
    // Upper bound of frames= in a "step wait" line.
    MAX_WAIT_FRAMES = 30000,
    MAX_LIFT_SPEED = 200        // tenths of a pixel per frame
};

// Item shapes a source gets when it names none: the animation sequence of
// each kind (shape 1000 + n shows sequence n).
enum {
    SHAPE_DOOR = 1005, SHAPE_HEALTH_BONUS = 1007, SHAPE_BULLET_BONUS = 1008,
    SHAPE_TIMER_BONUS = 1012, SHAPE_FREE_MAN = 1016, SHAPE_MINE = 1019, SHAPE_START = 1021,
    SHAPE_EXIT = 1022, SHAPE_WARP = 1023, SHAPE_REZURIZO = 1024, SHAPE_BOMB = 1027,
    SHAPE_ROCKET = 1028, SHAPE_SWITCH_ON = 1030, SHAPE_SWITCH_OFF = 1032,
    SHAPE_MESSAGE = 1036, SHAPE_KEY = 1039      // 1039 + key colour 0..3
};

// A key's color=c picks shape SHAPE_KEY + c, so colours 0..3 give shapes 1039..1042.
enum { KEY_COLOURS = 4 };

// What a number in a source counts: a plain value, pixels (where "12c"
// means 12 cells, 240 pixels), or cells (where a "c" may be written too).
enum value_unit { UNIT_PLAIN, UNIT_PIXELS, UNIT_CELLS };

// One word of a directive line as split_tokens leaves it. A bare "text" has an empty key and
// quoted set. A name=value has both parts.
struct token {
    char key[TOKEN_NAME_MAX];          // the name before '=', a bare word, or "" for a bare text
    const char *value;          // NULL for a bare word
    // 1 when the value came from double quotes; read_lift uses it to tell a quoted lift name from
    // a bare word.
    int quoted;
};

// The lift being read. Its step lines gather here until another directive or the end of the file,
// and then finish_lift checks them and stores the lift in the level.
struct pending_lift {
    // 1 from a lift line read without error until finish_lift runs; read_step refuses steps while
    // it is 0.
    int open;
    // Line of the lift line, so errors found later by finish_lift still point at it.
    int line;
    char name[LIFT_NAME_MAX + 1];
    int w, h, col;
    // Steps stored so far in steps.
    int ns;
    lift_step steps[MAX_LIFT_STEPS];
};

// All the state of reading one source. parse_level_source keeps a single static one and
// start_reader resets it for each file.
struct source_reader {
    const char *path;
    FILE *f;
    // Number of the last line read, counted from 1; 0 before the first line.
    int line;
    // Set by the first error. Every loop over lines and tokens stops on it, and parse_level_source
    // then clears the level.
    int failed;
    char text[SOURCE_LINE_MAX + 1];
    char values[SOURCE_LINE_MAX + 1];   // the token values of the line, each ended by a zero
    token tokens[MAX_TOKENS];
    int ntokens;
    int level;                          // 0 until the level line
    // in_map is 1 between "map" and "endmap" and sends lines to read_map_row; map_done is set by
    // endmap; map_rows counts the rows stored.
    int in_map, map_done, map_rows;
    int legend[256];                    // block of each map character, -1 undefined
    int legend_line[256];               // where it was defined; 0 for the built-in ones
    // 1 for characters declared by a mark line. They stand for block 0 and have their cells
    // counted while the map is read.
    unsigned char marker[256];
    // How often each marker occurs in the map and the last cell where it was seen; marker_cell
    // relies on the count being 1.
    int marker_count[256], marker_x[256], marker_y[256];
    // Source line of each stored item, for errors that check_item_places reports after the whole
    // file has been read.
    int item_lines[MAX_ITEMS];
    int start_line;                     // of the start item; 0 before it
    pending_lift lift;
};

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------

// Reports the first error of a source as "file:line: what"; later ones are
// consequences and stay silent.
static void report_error(source_reader *r, int line, const char *fmt, va_list ap)
{
    // Callers go on after an error until they test failed, so only the first message is printed
    // and kept.
    if (r->failed)
        return;
    r->failed = 1;
    char what[200];
    vsnprintf(what, sizeof what, fmt, ap);
    char where[16] = "";
    if (line > 0)       // errors about the whole file name no line
        snprintf(where, sizeof where, ":%d", line);
    fprintf(stderr, "%s%s: %s\n", r->path, where, what);
    // The precisions bound each part, so the copy kept in last_message holds at most 80 characters
    // of path, 15 of line and 150 of message.
    snprintf(last_message, sizeof last_message, "%.80s%.15s: %.150s", r->path, where, what);
}

// The format attribute lets the compiler check each message format against its arguments.
static void source_error_at(source_reader *r, int line, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
static void source_error(source_reader *r, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));

static void source_error_at(source_reader *r, int line, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    report_error(r, line, fmt, ap);
    va_end(ap);
}

// Same as source_error_at, with the line just read as the place of the error.
static void source_error(source_reader *r, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    report_error(r, r->line, fmt, ap);
    va_end(ap);
}

// ---------------------------------------------------------------------------
// Lines and tokens
// ---------------------------------------------------------------------------

static int is_blank(int c)
{
    return c == ' ' || c == '\t';
}

// A '#' ends a word even without a blank, so "x=40#note" reads x=40 and treats the rest as a
// comment.
static int ends_token(int c)
{
    return c == '\0' || c == '#' || is_blank(c);
}

// Reads the next line without its line end. 0 at the end of the file or on
// a line that can't be used (reported).
static int read_source_line(source_reader *r)
{
    // End of file before any character means no more lines. A last line without a line end is
    // still read.
    int c = getc(r->f);
    if (c == EOF)
        return 0;
    // The line is counted before its characters are checked, so errors in it carry its own number.
    r->line++;
    int n = 0;
    for (; c != EOF && c != '\n'; c = getc(r->f)) {
        // Lines are handled as C strings from here on, and a zero byte would silently cut the
        // line.
        if (c == '\0') {
            source_error(r, "the line holds a zero byte");
            return 0;
        }
        // Checked before storing, so a line of exactly SOURCE_LINE_MAX characters fits and the
        // next character fails; text keeps one byte for the end.
        if (n == SOURCE_LINE_MAX) {
            source_error(r, "line longer than %d characters", SOURCE_LINE_MAX);
            return 0;
        }
        r->text[n++] = (char)c;
    }
    // Strips the carriage return of a CR LF line end.
    if (n > 0 && r->text[n - 1] == '\r')
        n--;
    r->text[n] = '\0';
    // getc returns EOF both at the end and on a read error; ferror tells the two apart.
    if (ferror(r->f)) {
        source_error(r, "can't read the file");
        return 0;
    }
    return 1;
}

// Copies a name up to a blank, '#', '=', '"' or the end into t->key (at most TOKEN_NAME_MAX - 1
// characters) and returns the position of the character that stopped it.
static const char *read_key(source_reader *r, const char *p, token *t)
{
    int n = 0;
    while (!ends_token(*p) && *p != '=' && *p != '"') {
        if (n == TOKEN_NAME_MAX - 1) {
            // p - n points back at the start of the word for the message.
            source_error(r, "word too long: %.40s...", p - n);
            return NULL;
        }
        t->key[n++] = *p++;
    }
    t->key[n] = '\0';
    // The caller skips blanks and sends quotes elsewhere, so an empty name is only possible when
    // the word starts with '='.
    if (n == 0) {
        source_error(r, "'=' without a name before it");
        return NULL;
    }
    return p;
}

// Copies a text in double quotes (p at the opening quote); \" and \\ stand
// for a quote and a backslash. Returns the position after the closing quote.
static const char *read_quoted(source_reader *r, const char *p, char **out, const char *out_end)
{
    // A backslash before a quote or a backslash is dropped and the next character copied, so "say
    // \"hi\"" gives say "hi"; a backslash before anything else is kept.
    for (p++; *p != '"'; p++) {
        if (*p == '\0') {
            source_error(r, "text not closed with '\"'");
            return NULL;
        }
        if (*p == '\\' && (p[1] == '"' || p[1] == '\\'))
            p++;
        // Checked after the escape, so escaped characters are tested too; a tab inside a text is
        // rejected.
        unsigned char c = (unsigned char)*p;
        if (c < 32 || c > 126) {
            source_error(r, "texts hold only plain printable ASCII characters");
            return NULL;
        }
        // out_end - 1 keeps one byte for the zero that read_value writes after the text.
        if (*out >= out_end - 1) {
            source_error(r, "text too long");
            return NULL;
        }
        *(*out)++ = (char)c;
    }
    p++;
    // "a"b is an error, while "a"#note is accepted.
    if (!ends_token(*p)) {
        source_error(r, "a blank must follow the closing '\"'");
        return NULL;
    }
    return p;
}

static const char *read_value(source_reader *r, const char *p, token *t, char **out,
                              const char *out_end)
{
    // The value starts where this copy starts in r->values, and the zero written below ends it, so
    // each value is a string of its own.
    t->value = *out;
    if (*p == '"') {
        t->quoted = 1;
        p = read_quoted(r, p, out, out_end);
        if (!p)
            return NULL;
    } else {
        if (ends_token(*p)) {
            source_error(r, "%s= has no value", t->key);
            return NULL;
        }
        // An unquoted value runs to the next blank, '#' or end of line; a '"' inside it is copied
        // as an ordinary character.
        while (!ends_token(*p) && *out < out_end - 1)
            *(*out)++ = *p++;
    }
    *(*out)++ = '\0';
    return p;
}

// Splits text into tokens: bare words, name=value, name="text" and "text".
// A '#' outside a text starts a comment.
static int split_tokens(source_reader *r, const char *p)
{
    // All values of a line share r->values. Token values stay valid only until the next call
    // overwrites the buffer.
    char *out = r->values;
    const char *out_end = r->values + sizeof r->values;
    r->ntokens = 0;
    for (;;) {
        while (is_blank(*p))
            p++;
        // A blank or comment-only line gives zero tokens and succeeds.
        if (*p == '\0' || *p == '#')
            return 1;
        if (r->ntokens == MAX_TOKENS) {
            source_error(r, "more than %d words on a line", MAX_TOKENS);
            return 0;
        }
        token *t = &r->tokens[r->ntokens++];
        t->key[0] = '\0';
        t->value = NULL;
        t->quoted = 0;
        // A token that starts with a quote has no name: it is a bare text with an empty key.
        if (*p != '"') {
            p = read_key(r, p, t);
            if (!p)
                return 0;
            // No '=' means a bare word with value NULL. For example, "item door x=4" gives bare
            // "item", bare "door", and x with value "4".
            if (*p != '=')
                continue;
            p++;
        }
        p = read_value(r, p, t, &out, out_end);
        if (!p)
            return 0;
    }
}

// ---------------------------------------------------------------------------
// Numbers
// ---------------------------------------------------------------------------

// A whole number of at most nine digits with an optional "c" after it.
static int read_whole_number(const char *s, long *v, int *in_cells)
{
    // Accepts a sign, 1..9 digits, an optional 'c' and nothing else. "12c" gives 12 with in_cells
    // 1 and "-3" gives -3, while "", "1.5" and "12cc" fail.
    int negative = 0;
    if (*s == '-' || *s == '+')
        negative = *s++ == '-';
    if (!isdigit((unsigned char)*s))
        return 0;
    long n = 0;
    for (int digits = 0; isdigit((unsigned char)*s); s++) {
        // A tenth digit fails instead of risking overflow; nine digits keep the value below 10^9.
        if (++digits > 9)
            return 0;
        n = n * 10 + (*s - '0');
    }
    *in_cells = *s == 'c';
    // The 'c' is accepted here for any word; token_number decides whether the unit allows it.
    if (*in_cells)
        s++;
    if (*s)
        return 0;
    *v = negative ? -n : n;
    return 1;
}

// A decimal number such as -1.25 (no exponent), at most 15 characters.
static int read_decimal(const char *s, float *v)
{
    // Checks the form, then leaves the conversion to parse_float. The sign is optional, one '.' is
    // allowed and at least one digit is needed: ".5" and "5." pass, while "." and "1.2.3" fail.
    // The 15-character limit counts the sign and the point.
    const char *p = s;
    if (*p == '-' || *p == '+')
        p++;
    int digits = 0, points = 0;
    for (; *p; p++) {
        if (isdigit((unsigned char)*p))
            digits++;
        else if (*p == '.' && points == 0)
            points++;
        else
            return 0;
    }
    if (digits == 0 || p - s > 15)
        return 0;
    *v = parse_float(s);
    return 1;
}

// A speed in pixels per frame with at most one decimal, as tenths.
static int read_tenths(const char *s, long *tenths)
{
    // There is no sign, so negative speeds fail. "2.5" gives 2 * 10 + 5 = 25, "3" gives 30, and
    // "2.55" and "2." fail.
    long whole = 0;
    int digits = 0;
    for (; isdigit((unsigned char)*s); s++) {
        if (++digits > 6)
            return 0;
        whole = whole * 10 + (*s - '0');
    }
    if (digits == 0)
        return 0;
    long tenth = 0;
    if (*s == '.') {
        s++;
        if (!isdigit((unsigned char)*s))
            return 0;
        tenth = *s++ - '0';
    }
    if (*s)
        return 0;
    *tenths = whole * 10 + tenth;
    return 1;
}

// Reads the value of t as a whole number in the given unit, within min..max
// (pixels for pixel words). 0 when it is not (reported).
static int token_number(source_reader *r, const token *t, value_unit unit, long min, long max,
                        int *out)
{
    long v;
    int in_cells;
    // A bare word (value NULL) fails here as well.
    if (!t->value || !read_whole_number(t->value, &v, &in_cells)) {
        source_error(r, "%s needs a whole number, as in %s=12", t->key, t->key);
        return 0;
    }
    if (in_cells && unit == UNIT_PLAIN) {
        source_error(r, "%s=%s: a 'c' (cells) is only for positions", t->key, t->value);
        return 0;
    }
    // In pixel words "12c" becomes 12 * CELL_SIZE before the range check. In cell words the 'c' is
    // allowed but changes nothing, so dest_x=5c equals dest_x=5.
    if (in_cells && unit == UNIT_PIXELS)
        v *= CELL_SIZE;
    if (v < min || v > max) {
        // The message names the unit of the range, as in "outside 0..N pixels".
        source_error(r, "%s=%s is outside %ld..%ld%s", t->key, t->value, min, max,
                     unit == UNIT_PIXELS ? " pixels" : unit == UNIT_CELLS ? " cells" : "");
        return 0;
    }
    *out = (int)v;
    return 1;
}

// A bare number such as the 130 of "legend = 130".
static int bare_number(source_reader *r, const token *t, const char *what, long min, long max,
                       int *out)
{
    long v;
    int in_cells;
    // The number is read from the key because it is a bare word; a name=value token fails, and so
    // does a 'c'.
    if (t->value || !read_whole_number(t->key, &v, &in_cells) || in_cells) {
        source_error(r, "%s needs a whole number", what);
        return 0;
    }
    if (v < min || v > max) {
        source_error(r, "%s %ld is outside %ld..%ld", what, v, min, max);
        return 0;
    }
    *out = (int)v;
    return 1;
}

static int token_decimal(source_reader *r, const token *t, float min, float max, float *out)
{
    float v;
    if (!t->value || !read_decimal(t->value, &v)) {
        source_error(r, "%s needs a number, as in %s=1.5", t->key, t->key);
        return 0;
    }
    // The range is compared as float.
    if (v < min || v > max) {
        source_error(r, "%s=%s is outside %g..%g", t->key, t->value, min, max);
        return 0;
    }
    *out = v;
    return 1;
}

// The word index in a generic name such as "w6" (prefix "w"), or -1.
static int generic_word_index(const char *key, const char *prefix, int count)
{
    // The key must be the prefix followed by 1..3 digits whose value is below count. With prefix
    // "w", "w6" gives 6 and "w06" gives 6 too, while "w", "wx" and "w1234" give -1.
    size_t n = strlen(prefix);
    if (strncmp(key, prefix, n) != 0 || !key[n])
        return -1;
    int v = 0;
    for (const char *p = key + n; *p; p++) {
        if (!isdigit((unsigned char)*p) || p - key > (long)n + 2)
            return -1;
        v = v * 10 + (*p - '0');
    }
    return v < count ? v : -1;
}

// ---------------------------------------------------------------------------
// Markers: map characters that name one cell for positions
// ---------------------------------------------------------------------------

static int marker_cell(source_reader *r, const token *t, int *cx, int *cy)
{
    // A marker value is exactly one character that a mark line declared.
    unsigned char c = t->value ? (unsigned char)t->value[0] : 0;
    if (!c || t->value[1] || !r->marker[c]) {
        source_error(r, "%s=%s: not a marker (declare it with mark)", t->key,
                     t->value ? t->value : "");
        return 0;
    }
    // The marker counts are complete only after endmap.
    if (!r->map_done) {
        source_error(r, "%s=%c: markers can be used only after the map", t->key, c);
        return 0;
    }
    // A count of 0 means the marker is not in the map, and more than 1 would be ambiguous. With
    // exactly one, marker_x and marker_y hold its only cell.
    if (r->marker_count[c] != 1) {
        source_error(r, "%s=%c: marker %c is %d times in the map; it must be there once",
                     t->key, c, c, r->marker_count[c]);
        return 0;
    }
    *cx = r->marker_x[c];
    *cy = r->marker_y[c];
    return 1;
}

// Marks a word as given; a word may be given once per line.
static int give_word(source_reader *r, int *given, int word, const char *name)
{
    // given belongs to one line and is indexed by word, so "x=40 at=S" fails because at= claims x
    // as well.
    if (given[word]) {
        source_error(r, "%s is given twice (at= gives x and y)", name);
        return 0;
    }
    given[word] = 1;
    return 1;
}

// ---------------------------------------------------------------------------
// level, legend, mark and the map
// ---------------------------------------------------------------------------

static void read_level_number(source_reader *r)
{
    if (r->level) {
        source_error(r, "the level number is given twice");
        return;
    }
    // Only the form "level N" is accepted.
    if (r->ntokens != 2) {
        source_error(r, "write the level number as: level 1");
        return;
    }
    int n;
    // r->level stays 0 when the number is rejected.
    if (bare_number(r, &r->tokens[1], "level", FIRST_LEVEL, LAST_LEVEL, &n))
        r->level = n;
}

// Puts a printable non-blank character (33..126) in quotes for a message; blanks, control
// characters and bytes above 126 are shown by their code.
static void describe_char(unsigned char c, char *buf, int size)
{
    if (c > 32 && c < 127)
        snprintf(buf, size, "'%c'", c);
    else
        snprintf(buf, size, "character code %d", c);
}

// legend C N: map character C stands for block N. C is taken as it stands,
// so '#' and '=' can be map characters.
static void read_legend(source_reader *r, const char *p)
{
    // Legends must come first because map rows look up the legend as they are read.
    if (r->in_map || r->map_done) {
        source_error(r, "legend lines must come before the map");
        return;
    }
    while (is_blank(*p))
        p++;
    unsigned char c = (unsigned char)*p;
    // C must be one printable non-blank character followed by a blank: "legend # 130" defines '#',
    // while "legend ## 130" fails.
    if (c <= 32 || c > 126 || !is_blank(p[1])) {
        source_error(r, "write a legend line as: legend C 130 (one printable character, a blank, a block)");
        return;
    }
    // The rest of the line is split after C, so a later '#' still starts a comment.
    if (!split_tokens(r, p + 1))
        return;
    if (r->ntokens != 1) {
        source_error(r, "legend %c needs one block number 0..1023", c);
        return;
    }
    // legend_line is nonzero only after a legend or mark line. The built-in ' ' and '.' have 0, so
    // each may be given a legend once.
    if (r->legend_line[c] || r->marker[c]) {
        source_error(r, "'%c' is already defined on line %d", c, r->legend_line[c]);
        return;
    }
    char what[16];
    snprintf(what, sizeof what, "legend %c", c);
    int v;
    // Block numbers run 0..NUM_SHAPES - 1.
    if (!bare_number(r, &r->tokens[0], what, 0, NUM_SHAPES - 1, &v))
        return;
    r->legend[c] = v;
    r->legend_line[c] = r->line;
}

// mark S E: letters or digits that mark single empty cells in the map.
static void read_marks(source_reader *r)
{
    if (r->in_map || r->map_done) {
        source_error(r, "mark lines must come before the map");
        return;
    }
    // With no marker after "mark" the error is set and the loop below does not run.
    if (r->ntokens < 2)
        source_error(r, "mark needs one or more letters or digits, as in: mark S E");
    for (int k = 1; k < r->ntokens && !r->failed; k++) {
        const token *t = &r->tokens[k];
        // Each marker is a bare word of one letter or digit: "mark S E 1" declares three, "mark
        // SE" fails.
        unsigned char c = (unsigned char)t->key[0];
        if (t->value || t->key[1] || !isalnum(c)) {
            source_error(r, "a marker is one letter or digit, not %s", t->key[0] ? t->key : "a text");
            return;
        }
        if (r->legend_line[c] || r->marker[c]) {
            source_error(r, "'%c' is already defined on line %d", c, r->legend_line[c]);
            return;
        }
        r->marker[c] = 1;
        // A marker cell is block 0 in the map, like ' ' and '.' by default.
        r->legend[c] = 0;
        r->legend_line[c] = r->line;
    }
}

static void start_map(source_reader *r)
{
    // endmap sets map_done, so a second "map" line fails.
    if (r->map_done) {
        source_error(r, "a level has one map");
        return;
    }
    if (r->ntokens != 1) {
        source_error(r, "nothing may follow \"map\" on its line");
        return;
    }
    // From here parse_level_source sends each line to read_map_row until endmap.
    r->in_map = 1;
}

static int is_end_of_map(const char *p)
{
    while (is_blank(*p))
        p++;
    // "endmap" must be followed only by blanks, the end or a comment; "endmaps" is taken as a map
    // row.
    if (strncmp(p, "endmap", 6) != 0)
        return 0;
    for (p += 6; is_blank(*p); p++) {
    }
    return *p == '\0' || *p == '#';
}

static void read_map_row(source_reader *r)
{
    // endmap is tested before the row limit, so it may follow a full map of LEVEL_CELLS rows.
    if (is_end_of_map(r->text)) {
        r->in_map = 0;
        r->map_done = 1;
        return;
    }
    // Map rows don't pass is_plain_line. Any character without a legend (such as a tab or a byte
    // above 126) still fails below, since only printable characters can be given one.
    int len = (int)strlen(r->text);
    if (r->map_rows == LEVEL_CELLS) {
        source_error(r, "more than %d map rows (is endmap missing?)", LEVEL_CELLS);
        return;
    }
    // Shorter rows are allowed. Cells past the end of a row, and rows after the last one, are not
    // written here.
    if (len > LEVEL_CELLS) {
        source_error(r, "map row of %d characters; at most %d", len, LEVEL_CELLS);
        return;
    }
    int y = r->map_rows++;
    for (int x = 0; x < len; x++) {
        unsigned char c = (unsigned char)r->text[x];
        if (r->legend[c] < 0) {
            char what[32];
            describe_char(c, what, sizeof what);
            source_error(r, "column %d: %s is not in the legend", x, what);
            return;
        }
        // blocks is indexed by column, then row.
        blocks[x][y] = r->legend[c];
        // The cell is overwritten on each occurrence; marker_cell uses it only when the count is
        // 1.
        if (r->marker[c]) {
            r->marker_count[c]++;
            r->marker_x[c] = x;
            r->marker_y[c] = y;
        }
    }
}

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

struct item_kind {
    // One item type a source may name, with the shape and motion that start_item gives it before
    // the line's words apply.
    const char *name;
    int type;
    int shape;
    int motion;
};

// Looked up by name for item lines and scanned by type in start_item. A key falls by default, and
// "undefined" starts with shape 0.
static const item_kind item_kinds[] = {
    { "door", ITEM_DOOR, SHAPE_DOOR, MOTION_STATIONARY },
    { "bonus", ITEM_BONUS, SHAPE_HEALTH_BONUS, MOTION_STATIONARY },
    { "exit", ITEM_EXIT, SHAPE_EXIT, MOTION_STATIONARY },
    { "key", ITEM_KEY, SHAPE_KEY, MOTION_FALL },
    { "start", ITEM_START, SHAPE_START, MOTION_STATIONARY },
    { "freeman", ITEM_FREE_MAN, SHAPE_FREE_MAN, MOTION_STATIONARY },
    { "mine", ITEM_MINE, SHAPE_MINE, MOTION_STATIONARY },
    { "bomb", ITEM_BOMB, SHAPE_BOMB, MOTION_STATIONARY },
    { "undefined", ITEM_UNDEFINED, 0, MOTION_STATIONARY },
    { "message", ITEM_MESSAGE, SHAPE_MESSAGE, MOTION_STATIONARY },
    { "rocket", ITEM_ROCKET, SHAPE_ROCKET, MOTION_STATIONARY },
    { "warp", ITEM_WARP, SHAPE_WARP, MOTION_STATIONARY },
    { "switch", ITEM_SWITCH, SHAPE_SWITCH_OFF, MOTION_STATIONARY },
    { "rezurizo", ITEM_REZURIZO, SHAPE_REZURIZO, MOTION_STATIONARY },
};

// Number of rows of item_kinds.
enum { NUM_ITEM_KINDS = sizeof item_kinds / sizeof item_kinds[0] };

// Named item words; type 0 rows apply to every type.
struct item_word {
    // word is an index into the item's row, and min and max bound its value in the given unit (in
    // pixels for pixel words). A row with type 0 is found for every item type.
    int type;
    const char *name;
    int word;
    int min, max;
    value_unit unit;
};

// Words 6..11 mean different things per type: word 7 is dest_y for a door, health_bonus for a
// bonus and damage_range for a bomb.
static const item_word item_words[] = {
    { 0, "shape", IT_SHAPE, 0, MAX_SHAPE_VALUE, UNIT_PLAIN },
    { 0, "visible", IT_VISIBLE, 0, 1, UNIT_PLAIN },
    { 0, "motion", IT_MOTION, MOTION_CARRY, MOTION_FALL, UNIT_PLAIN },
    { 0, "x", IT_X, 0, MAX_POSITION, UNIT_PIXELS },
    { 0, "y", IT_Y, 0, MAX_POSITION, UNIT_PIXELS },
    { ITEM_DOOR, "dest_x", 6, 0, LEVEL_CELLS - 1, UNIT_CELLS },
    { ITEM_DOOR, "dest_y", 7, 0, LEVEL_CELLS - 1, UNIT_CELLS },
    { ITEM_BONUS, "health_bonus", 7, 0, 100, UNIT_PLAIN },
    { ITEM_BONUS, "bullet_bonus", 8, 0, 200, UNIT_PLAIN },
    { ITEM_BONUS, "timer_bonus", 9, 0, 400, UNIT_PLAIN },
    { ITEM_EXIT, "all_dead", 8, 0, 1, UNIT_PLAIN },
    { ITEM_KEY, "range_x1", 6, 0, LEVEL_CELLS - 1, UNIT_CELLS },
    { ITEM_KEY, "range_y1", 7, 0, LEVEL_CELLS - 1, UNIT_CELLS },
    { ITEM_KEY, "range_x2", 8, 0, LEVEL_CELLS - 1, UNIT_CELLS },
    { ITEM_KEY, "range_y2", 9, 0, LEVEL_CELLS - 1, UNIT_CELLS },
    { ITEM_START, "initial_time", 8, 10, 800, UNIT_PLAIN },
    { ITEM_MINE, "mine_damage", 8, 1, 20, UNIT_PLAIN },
    { ITEM_BOMB, "damage_range", 7, 20, 400, UNIT_PLAIN },
    { ITEM_BOMB, "fuse_length", 9, 1, 100, UNIT_PLAIN },
    { ITEM_MESSAGE, "text_color", 8, 0, 255, UNIT_PLAIN },
    { ITEM_MESSAGE, "frame_color", 9, 0, MAX_FRAME_COLOR, UNIT_PLAIN },
    { ITEM_ROCKET, "steerability", 6, 1, 50, UNIT_PLAIN },
    { ITEM_ROCKET, "damage_range", 7, 20, 400, UNIT_PLAIN },
    { ITEM_ROCKET, "maximum_speed", 8, 1, 20, UNIT_PLAIN },
    { ITEM_ROCKET, "acceleration", 9, 1, 200, UNIT_PLAIN },
    { ITEM_ROCKET, "direction", 10, 0, 2559, UNIT_PLAIN },
    { ITEM_WARP, "warp_level", 8, FIRST_LEVEL, LAST_LEVEL, UNIT_PLAIN },
    { ITEM_SWITCH, "switch_state", 6, 0, 1, UNIT_PLAIN },
    { ITEM_SWITCH, "shape_on", 8, 0, MAX_SHAPE_VALUE, UNIT_PLAIN },
    { ITEM_SWITCH, "shape_off", 9, 0, MAX_SHAPE_VALUE, UNIT_PLAIN },
    { ITEM_SWITCH, "block_a", 10, 1, NUM_SHAPES - 1, UNIT_PLAIN },
    { ITEM_SWITCH, "block_b", 11, 1, NUM_SHAPES - 1, UNIT_PLAIN },
    { ITEM_REZURIZO, "jump_length", 6, 1, 7, UNIT_PLAIN },
    { ITEM_REZURIZO, "jump_speed", 7, 3, 40, UNIT_PLAIN },
};

// A starting value that start_item writes into a word after zeroing the row; words with no row
// start at 0.
struct item_default {
    int type;
    int word;
    int value;
};

// A start item with no initial_time gets 300 in word 8, and a rocket gets direction 640 in word
// 10.
static const item_default item_defaults[] = {
    { ITEM_START, 8, 300 },
    { ITEM_MINE, 8, 10 },
    { ITEM_BOMB, 7, 40 }, { ITEM_BOMB, 9, 10 },
    { ITEM_MESSAGE, 8, 15 }, { ITEM_MESSAGE, 9, 9 },
    { ITEM_ROCKET, 6, 10 }, { ITEM_ROCKET, 7, 40 }, { ITEM_ROCKET, 8, 6 },
    { ITEM_ROCKET, 9, 50 }, { ITEM_ROCKET, 10, 640 },
    { ITEM_SWITCH, 8, SHAPE_SWITCH_ON }, { ITEM_SWITCH, 9, SHAPE_SWITCH_OFF },
    { ITEM_REZURIZO, 6, 2 }, { ITEM_REZURIZO, 7, 6 },
};

static const item_kind *item_kind_of_name(const char *name)
{
    for (int k = 0; k < NUM_ITEM_KINDS; k++)
        if (strcmp(item_kinds[k].name, name) == 0)
            return &item_kinds[k];
    return NULL;
}

// The item type a source names, by name or by number 1..15; 0 for none.
static int item_type_of_name(const char *name)
{
    // Names are tried before numbers, so both "door" and its number work.
    const item_kind *k = item_kind_of_name(name);
    if (k)
        return k->type;
    long v;
    int in_cells;
    // A number must lie in 1..ITEM_REZURIZO and carry no 'c'.
    if (read_whole_number(name, &v, &in_cells) && !in_cells && v >= 1 && v <= ITEM_REZURIZO)
        return (int)v;
    return 0;
}

static const item_word *item_word_of_name(int type, const char *name)
{
    // The first row whose type is 0 or the item's type wins, so damage_range finds the bomb row
    // for bombs and the rocket row for rockets.
    for (const item_word &w : item_words)
        if ((w.type == 0 || w.type == type) && strcmp(w.name, name) == 0)
            return &w;
    return NULL;
}

static const item_word *item_word_of_index(int type, int word)
{
    // Lets a wN word get the range and unit of its named word; a door's w6 is checked in cells
    // like dest_x.
    for (const item_word &w : item_words)
        if ((w.type == 0 || w.type == type) && w.word == word)
            return &w;
    return NULL;
}

static void start_item(int i, int type)
{
    free_message_text(i);
    // free_message_text is called before the row is zeroed. Every word without a default then
    // reads 0.
    memset(items[i], 0, sizeof items[i]);
    items[i][IT_TYPE] = type;
    items[i][IT_VISIBLE] = 1;
    // Shape and motion come from the item_kinds row of the type, then item_defaults fills the
    // type's other words.
    for (const item_kind &k : item_kinds)
        if (k.type == type) {
            items[i][IT_SHAPE] = k.shape;
            items[i][IT_MOTION] = k.motion;
        }
    for (const item_default &d : item_defaults)
        if (d.type == type)
            items[i][d.word] = d.value;
}

// A message text with "~" between its lines; the game's box shows at most
// 21 lines of 79 characters.
static void set_item_text(source_reader *r, int i, const char *text)
{
    // The text came from r->values, so it is at most SOURCE_LINE_MAX characters and fits copy.
    char copy[SOURCE_LINE_MAX + 1];
    int rows = 1, column = 0;
    int n = 0;
    for (const char *p = text; *p; p++, n++) {
        // '~' becomes '\r', the line break of the stored text. "Hello~World" is two lines of 5
        // characters.
        copy[n] = *p == '~' ? '\r' : *p;
        column = *p == '~' ? 0 : column + 1;
        rows += *p == '~';
        // Checked at each character, so the 80th character of a line or the first character of a
        // 22nd line fails at once.
        if (column > POPUP_COLUMNS || rows > POPUP_ROWS) {
            source_error(r, "message text: at most %d lines of %d characters", POPUP_ROWS,
                         POPUP_COLUMNS);
            return;
        }
    }
    copy[n] = '\0';
    // The text "" fails here.
    if (n == 0) {
        source_error(r, "message text is empty");
        return;
    }
    // A 0 from set_message_text is reported as lack of memory.
    if (!set_message_text(i, copy))
        source_error(r, "out of memory for the message text");
}

static void set_motion(source_reader *r, int i, const token *t)
{
    // The names map to MOTION_CARRY + 0, 1, 2 in this order, so motion=fall stores MOTION_CARRY +
    // 2.
    static const char *const names[] = { "carry", "stationary", "fall" };
    for (int m = 0; m < 3; m++)
        if (t->value && strcmp(t->value, names[m]) == 0) {
            items[i][IT_MOTION] = m + MOTION_CARRY;
            return;
        }
    int v;
    // Any other value must be a number in MOTION_CARRY..MOTION_FALL.
    if (token_number(r, t, UNIT_PLAIN, MOTION_CARRY, MOTION_FALL, &v))
        items[i][IT_MOTION] = v;
}

// A word given by name or as wN.
static void set_item_word(source_reader *r, int i, const token *t, int *given)
{
    int type = items[i][IT_TYPE];
    const item_word *w = item_word_of_name(type, t->key);
    // A named word is tried first, then wN with N below ITEM_WORDS.
    int word = w ? w->word : generic_word_index(t->key, "w", ITEM_WORDS);
    if (word < 0) {
        source_error(r, "unknown word %s for this item", t->key);
        return;
    }
    // Word 0 holds the type that the item line set, so w0 can't change it.
    if (word == IT_TYPE) {
        source_error(r, "the type is the word after \"item\", not w0");
        return;
    }
    // A wN with a named counterpart is checked with that word's range and unit.
    if (!w)
        w = item_word_of_index(type, word);
    if (!give_word(r, given, word, t->key))
        return;
    // Motion names such as fall are read here, whether the word was written as motion= or by its
    // wN.
    if (word == IT_MOTION) {
        set_motion(r, i, t);
        return;
    }
    int v;
    // A wN with no named counterpart takes any number of up to nine digits.
    if (w)
        token_number(r, t, w->unit, w->min, w->max, &v);
    else
        token_number(r, t, UNIT_PLAIN, -999999999, 999999999, &v);
    // token_number leaves v unset when it fails, but it also sets failed, so v is stored only when
    // it was read.
    if (!r->failed)
        items[i][word] = v;
}

static void set_item_marker(source_reader *r, int i, const token *t, int *given, int wx, int wy)
{
    int cx, cy;
    // Both words are claimed before the marker is looked up, so an earlier x= or y= makes at=
    // fail.
    if (!give_word(r, given, wx, t->key) || !give_word(r, given, wy, t->key))
        return;
    if (!marker_cell(r, t, &cx, &cy))
        return;
    // A marker at cell (3, 5) gives at= the pixel position (3 * CELL_SIZE, 5 * CELL_SIZE) and
    // gives to= the destination cell (3, 5).
    int scale = wx == IT_X ? CELL_SIZE : 1;     // positions in pixels, door targets in cells
    items[i][wx] = cx * scale;
    items[i][wy] = cy * scale;
    // Only positions are checked here; door destinations are checked in check_item_places once the
    // whole file is read.
    if (wx == IT_X && (items[i][IT_X] > MAX_POSITION || items[i][IT_Y] > MAX_POSITION))
        source_error(r, "%s=%s: a marker in the last row or column can't hold an item",
                     t->key, t->value);
}

static void apply_item_token(source_reader *r, int i, const token *t, int *given,
                             int *text_given)
{
    int type = items[i][IT_TYPE];
    // Every word after the type must be name=value.
    if (!t->value) {
        source_error(r, "%s: write name=value", t->key[0] ? t->key : "a text");
        return;
    }
    // to= counts only for doors, text= only for messages and color= only for keys. On other types
    // these names go to set_item_word, which rejects them unless the type has a word of that name.
    if (strcmp(t->key, "at") == 0) {
        set_item_marker(r, i, t, given, IT_X, IT_Y);
    } else if (strcmp(t->key, "to") == 0 && type == ITEM_DOOR) {
        set_item_marker(r, i, t, given, 6, 7);
    } else if (strcmp(t->key, "text") == 0 && type == ITEM_MESSAGE) {
        // The second text= is reported, and set_item_text below adds no further message.
        if (*text_given)
            source_error(r, "text is given twice");
        *text_given = 1;
        set_item_text(r, i, t->value);
    } else if (strcmp(t->key, "color") == 0 && type == ITEM_KEY) {
        int c;
        // color= claims the shape word, so color= and shape= on one line conflict. color=2 gives
        // shape SHAPE_KEY + 2 = 1041.
        if (give_word(r, given, IT_SHAPE, "color (or shape)") &&
            token_number(r, t, UNIT_PLAIN, 0, KEY_COLOURS - 1, &c))
            items[i][IT_SHAPE] = SHAPE_KEY + c;
    } else {
        set_item_word(r, i, t, given);
    }
}

// The shape that fits a bonus or a switch when the source names none.
static void choose_item_shape(int i)
{
    int *it = items[i];
    // The first amount that isn't zero picks the shape, tried as health, then bullet, then timer:
    // health_bonus=0 bullet_bonus=50 gives SHAPE_BULLET_BONUS.
    if (it[IT_TYPE] == ITEM_BONUS)
        it[IT_SHAPE] = it[7] ? SHAPE_HEALTH_BONUS : it[8] ? SHAPE_BULLET_BONUS : SHAPE_TIMER_BONUS;
    // A switch shows shape_on (word 8) when switch_state (word 6) is 1 and shape_off (word 9)
    // otherwise; both start as SHAPE_SWITCH_ON and SHAPE_SWITCH_OFF.
    if (it[IT_TYPE] == ITEM_SWITCH)
        it[IT_SHAPE] = it[6] ? it[8] : it[9];
}

static int all_given(const int *given, int first, int last)
{
    // Tests words first..last inclusive.
    for (int w = first; w <= last; w++)
        if (!given[w])
            return 0;
    return 1;
}

// What each type needs before it can work in play.
static void check_item(source_reader *r, int i, const int *given, int text_given)
{
    const int *it = items[i];
    // The chain reports only the first rule broken. A key's range must run from its top-left cell
    // to its bottom-right one (x1 <= x2 and y1 <= y2), and a switch's block_a and block_b must
    // both be given and differ.
    if (!given[IT_X] || !given[IT_Y])
        source_error(r, "the item needs a position: x= and y=, or at=");
    else if (it[IT_TYPE] == ITEM_DOOR && !all_given(given, 6, 7))
        source_error(r, "a door needs its destination cell: dest_x= and dest_y=, or to=");
    else if (it[IT_TYPE] == ITEM_KEY && !all_given(given, 6, 9))
        source_error(r, "a key needs range_x1=, range_y1=, range_x2= and range_y2=");
    else if (it[IT_TYPE] == ITEM_KEY && (it[6] > it[8] || it[7] > it[9]))
        source_error(r, "a key's range goes from its top-left to its bottom-right cell");
    else if (it[IT_TYPE] == ITEM_BONUS && !it[7] && !it[8] && !it[9])
        source_error(r, "a bonus needs health_bonus=, bullet_bonus= or timer_bonus=");
    else if (it[IT_TYPE] == ITEM_MESSAGE && !text_given)
        source_error(r, "a message needs text=\"...\"");
    else if (it[IT_TYPE] == ITEM_WARP && !given[8])
        source_error(r, "a warp needs warp_level=");
    else if (it[IT_TYPE] == ITEM_SWITCH && (!all_given(given, 10, 11) || it[10] == it[11]))
        source_error(r, "a switch needs two different blocks: block_a= and block_b=");
}

static void read_item(source_reader *r)
{
    // The second token must be a bare word naming the type.
    if (r->ntokens < 2 || r->tokens[1].value) {
        source_error(r, "write an item as: item start x=40 y=1800 ...");
        return;
    }
    int type = item_type_of_name(r->tokens[1].key);
    if (!type) {
        source_error(r, "unknown item type %s", r->tokens[1].key);
        return;
    }
    // start_line is set only once a start item is stored, so a second one fails here.
    if (type == ITEM_START && r->start_line) {
        source_error(r, "a level has one start item; the first is on line %d", r->start_line);
        return;
    }
    // The next free slot is the current count. The count grows only at the end, so an item with an
    // error is never counted.
    int i = level_header[HDR_ITEM_COUNT];
    if (i == MAX_ITEMS) {
        source_error(r, "more than %d items", MAX_ITEMS);
        return;
    }
    start_item(i, type);
    // given is indexed by item word and lasts for this line only.
    int given[ITEM_WORDS] = { 0 };
    int text_given = 0;
    for (int k = 2; k < r->ntokens && !r->failed; k++)
        apply_item_token(r, i, &r->tokens[k], given, &text_given);
    // The shape is chosen only when neither shape= nor color= was given.
    if (!r->failed && !given[IT_SHAPE])
        choose_item_shape(i);
    if (!r->failed)
        check_item(r, i, given, text_given);
    if (r->failed)
        return;
    // Kept for check_item_places, which reports on the item's line after the file is read.
    r->item_lines[i] = r->line;
    if (type == ITEM_START)
        r->start_line = r->line;
    level_header[HDR_ITEM_COUNT] = i + 1;
}

// ---------------------------------------------------------------------------
// Enemies
// ---------------------------------------------------------------------------

struct enemy_kind {
    // One enemy type a source may name.
    const char *name;
    int type;
};

// Looked up by name; enemy_type_of_name also takes a number 1..ENEMY_FLAPPER.
static const enemy_kind enemy_kinds[] = {
    { "zodorazur", ENEMY_ZODORAZUR }, { "bouncer", ENEMY_BOUNCER },
    { "cannon", ENEMY_CANNON }, { "vovevide", ENEMY_VOVEVIDE },
    { "dizevar", ENEMY_DIZEVAR }, { "cloner", ENEMY_CLONER },
    { "block_walker", ENEMY_BLOCK_WALKER }, { "flapper", ENEMY_FLAPPER },
};

// Named enemy words; the rest are reached as eiN and efN.
struct enemy_word {
    // in_ef is 1 for a word of the float row Ef and 0 for one of the whole-number row Ei. Bounds
    // are float even for Ei words and are cast to long there.
    const char *name;
    int in_ef;
    int word;
    float min, max;
};

// x and y are in pixels and may use "c"; the other Ef words are decimals.
static const enemy_word enemy_words[] = {
    { "x", 1, EF_X, 0, MAX_POSITION },
    { "y", 1, EF_Y, 0, MAX_POSITION },
    { "xinc", 1, EF_XINC, -50, 50 },
    { "yinc", 1, EF_YINC, -50, 50 },
    { "health_decrement", 1, EF_HEALTH_DECREMENT, 0, 100 },
    { "scale", 1, EF_SCALE, 0, 10 },
    { "shape", 0, EI_SHAPE, 0, NUM_SHAPES - 1 },
    { "draw_mode", 0, EI_DRAW_MODE, 0, 3 },
    { "angle", 0, EI_ANGLE, 0, 255 },
    { "collision_box", 0, EI_COLLISION_BOX, 0, 100 },
};

static int enemy_type_of_name(const char *name)
{
    for (const enemy_kind &k : enemy_kinds)
        if (strcmp(k.name, name) == 0)
            return k.type;
    long v;
    int in_cells;
    if (read_whole_number(name, &v, &in_cells) && !in_cells && v >= 1 && v <= ENEMY_FLAPPER)
        return (int)v;
    return 0;
}

// Lets efN and eiN words get the range of their named word.
static const enemy_word *enemy_word_of(int in_ef, int word)
{
    for (const enemy_word &w : enemy_words)
        if (w.in_ef == in_ef && w.word == word)
            return &w;
    return NULL;
}

// Finds the word a token names: a named word, eiN or efN. 0 when unknown.
static int find_enemy_word(const char *key, int *in_ef, int *word)
{
    // Named words first, then efN with N in 0..EF_WORDS - 1, then eiN. ei0 is refused (*word > 0)
    // because it holds the type that read_enemy sets.
    for (const enemy_word &w : enemy_words)
        if (strcmp(w.name, key) == 0) {
            *in_ef = w.in_ef;
            *word = w.word;
            return 1;
        }
    *in_ef = 1;
    *word = generic_word_index(key, "ef", EF_WORDS);
    // The prefixes differ in their second letter, so a key can match only one of "ef" and "ei".
    if (*word >= 0)
        return 1;
    *in_ef = 0;
    *word = generic_word_index(key, "ei", EI_WORDS);
    return *word > 0;
}

static void set_enemy_word(source_reader *r, int e, const token *t, int *given)
{
    int in_ef, word;
    if (!t->value || !find_enemy_word(t->key, &in_ef, &word)) {
        source_error(r, "unknown enemy word %s (ei1..ei31 and ef0..ef15 reach any word)", t->key);
        return;
    }
    // Ei words take given slots 0..EI_WORDS - 1 and Ef words take EI_WORDS + word; ef2 uses slot
    // EI_WORDS + 2.
    if (!give_word(r, given, in_ef * EI_WORDS + word, t->key))
        return;
    const enemy_word *w = enemy_word_of(in_ef, word);
    // Positions are read as whole pixels so that "12c" works, and are stored as float.
    int position = in_ef && (word == EF_X || word == EF_Y);
    int v;
    float f;
    if (position) {
        if (token_number(r, t, UNIT_PIXELS, 0, MAX_POSITION, &v))
            Ef[e][word] = (float)v;
    } else if (in_ef) {
        // Unnamed Ef words accept -1e6..1e6.
        if (token_decimal(r, t, w ? w->min : -1e6f, w ? w->max : 1e6f, &f))
            Ef[e][word] = f;
    } else {
        // Unnamed Ei words take any number of up to nine digits.
        if (token_number(r, t, UNIT_PLAIN, w ? (long)w->min : -999999999,
                         w ? (long)w->max : 999999999, &v))
            Ei[e][word] = v;
    }
}

static void set_enemy_marker(source_reader *r, int e, const token *t, int *given)
{
    int cx, cy;
    // at= claims both x and y, so an earlier or later x= or y= conflicts with it.
    if (!give_word(r, given, EI_WORDS + EF_X, t->key) ||
        !give_word(r, given, EI_WORDS + EF_Y, t->key) || !marker_cell(r, t, &cx, &cy))
        return;
    // The marker cell is turned into pixels and must leave room for a one-cell body.
    if (cx * CELL_SIZE > MAX_POSITION || cy * CELL_SIZE > MAX_POSITION) {
        source_error(r, "at=%s: a marker in the last row or column can't hold an enemy", t->value);
        return;
    }
    Ef[e][EF_X] = (float)(cx * CELL_SIZE);
    Ef[e][EF_Y] = (float)(cy * CELL_SIZE);
}

static void read_enemy(source_reader *r)
{
    if (r->ntokens < 2 || r->tokens[1].value) {
        source_error(r, "write an enemy as: enemy zodorazur x=400 y=1800 ...");
        return;
    }
    int type = enemy_type_of_name(r->tokens[1].key);
    if (!type) {
        source_error(r, "unknown enemy type %s", r->tokens[1].key);
        return;
    }
    int e = level_header[HDR_ENEMY_COUNT];
    if (e == MAX_ENEMIES) {
        source_error(r, "more than %d enemies", MAX_ENEMIES);
        return;
    }
    // The whole row: clearing a level leaves the higher words as they were.
    memset(Ei[e], 0, sizeof Ei[e]);
    memset(Ef[e], 0, sizeof Ef[e]);
    // Word 0 holds the type, and draw mode 1 and scale 1.0 are set before the line's words so that
    // those words can override them.
    Ei[e][0] = type;
    Ei[e][EI_DRAW_MODE] = 1;
    Ef[e][EF_SCALE] = 1.0f;
    int given[EI_WORDS + EF_WORDS] = { 0 };
    for (int k = 2; k < r->ntokens && !r->failed; k++) {
        // at= is read as a marker; everything else goes to set_enemy_word, which rejects bare
        // words.
        if (strcmp(r->tokens[k].key, "at") == 0)
            set_enemy_marker(r, e, &r->tokens[k], given);
        else
            set_enemy_word(r, e, &r->tokens[k], given);
    }
    // The count grows only when the whole line was read without error.
    if (!r->failed && (!given[EI_WORDS + EF_X] || !given[EI_WORDS + EF_Y]))
        source_error(r, "the enemy needs a position: x= and y=, or at=");
    if (!r->failed)
        level_header[HDR_ENEMY_COUNT] = e + 1;
}

// ---------------------------------------------------------------------------
// Lifts
// ---------------------------------------------------------------------------

static void read_lift(source_reader *r)
{
    pending_lift *l = &r->lift;
    // The name must be a bare quoted text (empty key, quoted set); lift Name without quotes fails.
    if (r->ntokens < 2 || r->tokens[1].key[0] || !r->tokens[1].quoted) {
        source_error(r, "write a lift as: lift \"Name\" w=3 h=1 col=9");
        return;
    }
    // The lift limit is checked at the lift line, while num_lifts grows only in finish_lift.
    if (num_lifts == MAX_LIFTS) {
        source_error(r, "more than %d lifts", MAX_LIFTS);
        return;
    }
    // A name within LIFT_NAME_MAX fits l->name with its end.
    if (strlen(r->tokens[1].value) > LIFT_NAME_MAX) {
        source_error(r, "a lift name has at most %d characters", LIFT_NAME_MAX);
        return;
    }
    // Clearing drops the steps of the previous lift, which read_directive has already finished
    // before it reaches this line.
    memset(l, 0, sizeof *l);
    snprintf(l->name, sizeof l->name, "%s", r->tokens[1].value);
    // Defaults for words the line leaves out: w=3, h=1, col=9.
    l->w = 3;
    l->h = 1;
    l->col = 9;
    for (int k = 2; k < r->ntokens && !r->failed; k++) {
        const token *t = &r->tokens[k];
        // These words are not tracked with give_word, so a repeated one keeps its last value.
        if (strcmp(t->key, "w") == 0)
            token_number(r, t, UNIT_PLAIN, 1, LEVEL_CELLS - 1, &l->w);
        else if (strcmp(t->key, "h") == 0)
            token_number(r, t, UNIT_PLAIN, 1, LEVEL_CELLS - 1, &l->h);
        else if (strcmp(t->key, "col") == 0)
            token_number(r, t, UNIT_PLAIN, 1, 15, &l->col);
        else
            source_error(r, "unknown lift word %s (w=, h=, col=)", t->key);
    }
    // The lift accepts steps only if its line had no error.
    l->open = !r->failed;
    // Errors that finish_lift finds later are reported on this line.
    l->line = r->line;
}

// The target of a move step: x= and y= in pixels, or at= a marker.
static void read_move_target(source_reader *r, const token *t, lift_step *s, int *given)
{
    const pending_lift *l = &r->lift;
    // The bounds keep the whole lift inside the level: w=3 allows x up to LEVEL_PIXELS - 3 *
    // CELL_SIZE.
    int max_x = LEVEL_PIXELS - l->w * CELL_SIZE;
    int max_y = LEVEL_PIXELS - l->h * CELL_SIZE;
    if (strcmp(t->key, "at") == 0) {
        int cx, cy;
        // given slots: 0 is x, 1 is y, 2 is speed.
        if (!give_word(r, given, 0, "x") || !give_word(r, given, 1, "y") ||
            !marker_cell(r, t, &cx, &cy))
            return;
        s->x = cx * CELL_SIZE;
        s->y = cy * CELL_SIZE;
        // A marker is checked against the lift's size, not against MAX_POSITION.
        if (s->x > max_x || s->y > max_y)
            source_error(r, "at=%s: the lift would stick out of the level there", t->value);
    } else if (strcmp(t->key, "x") == 0) {
        if (give_word(r, given, 0, "x"))
            token_number(r, t, UNIT_PIXELS, 0, max_x, &s->x);
    } else if (give_word(r, given, 1, "y")) {
        // read_move_step passes only at, x and y, so any other key reaching this branch is y.
        token_number(r, t, UNIT_PIXELS, 0, max_y, &s->y);
    }
}

static void read_move_step(source_reader *r, lift_step *s)
{
    // given lasts for this step line only.
    int given[3] = { 0 };
    s->type = STEP_MOVE;
    for (int k = 2; k < r->ntokens && !r->failed; k++) {
        const token *t = &r->tokens[k];
        if (!strcmp(t->key, "at") || !strcmp(t->key, "x") || !strcmp(t->key, "y")) {
            read_move_target(r, t, s, given);
        } else if (strcmp(t->key, "speed") == 0 && give_word(r, given, 2, "speed")) {
            // Speeds are kept in tenths: 1..200 is 0.1..20.0 pixels per frame.
            long tenths;
            if (!t->value || !read_tenths(t->value, &tenths) || tenths < 1 ||
                tenths > MAX_LIFT_SPEED)
                source_error(r, "speed is in pixels per frame, 0.1..20.0, as in speed=2.5");
            else
                s->value = (int)tenths;
        } else if (!r->failed) {
            source_error(r, "unknown move word %s (x=, y=, at=, speed=)", t->key);
        }
    }
    // A move needs both coordinates of its target and a speed.
    if (!r->failed && !(given[0] && given[1] && given[2]))
        source_error(r, "a move needs its target (x= y=, or at=) and speed=");
}

// A step with one number: wait frames=N or wait_player distance=N.
static void read_counted_step(source_reader *r, lift_step *s, int type, const char *name,
                              int max)
{
    s->type = type;
    // Exactly three tokens: "step wait frames=N" or "step wait_player distance=N".
    if (r->ntokens != 3 || strcmp(r->tokens[2].key, name) != 0) {
        source_error(r, "write this step as: step %s %s=N",
                     type == STEP_WAIT ? "wait" : "wait_player", name);
        return;
    }
    // frames run 0..MAX_WAIT_FRAMES and distance 0..LEVEL_PIXELS.
    token_number(r, &r->tokens[2], UNIT_PLAIN, 0, max, &s->value);
}

static void read_step(source_reader *r)
{
    pending_lift *l = &r->lift;
    // open is set by a lift line without errors and cleared by finish_lift, which any other
    // directive triggers; a step after such a line fails.
    if (!l->open) {
        source_error(r, "a step belongs under a lift line");
        return;
    }
    if (l->ns == MAX_LIFT_STEPS) {
        source_error(r, "a lift has at most %d steps", MAX_LIFT_STEPS);
        return;
    }
    // The step is built in the next slot, but ns grows only when it was read without error.
    lift_step *s = &l->steps[l->ns];
    memset(s, 0, sizeof *s);
    // The kind must be a bare word, otherwise it is "" and fails. loop takes nothing after it.
    const char *kind = r->ntokens >= 2 && !r->tokens[1].value ? r->tokens[1].key : "";
    if (strcmp(kind, "move") == 0)
        read_move_step(r, s);
    else if (strcmp(kind, "wait") == 0)
        read_counted_step(r, s, STEP_WAIT, "frames", MAX_WAIT_FRAMES);
    else if (strcmp(kind, "wait_player") == 0)
        read_counted_step(r, s, STEP_WAIT_PROX, "distance", LEVEL_PIXELS);
    else if (strcmp(kind, "loop") == 0 && r->ntokens == 2)
        s->type = STEP_LOOP;
    else
        source_error(r, "a step is: move, wait, wait_player or loop");
    if (!r->failed)
        l->ns++;
}

// Checks the steps of the lift just read and stores it in the level.
static void finish_lift(source_reader *r)
{
    pending_lift *l = &r->lift;
    // Nothing to do without an open lift or after an error.
    if (!l->open || r->failed)
        return;
    // Cleared first, so the same lift is never stored twice.
    l->open = 0;
    // At least two steps are needed: a first move, which is where the lift rests, and a final
    // loop.
    if (l->ns < 2 || l->steps[0].type != STEP_MOVE || l->steps[l->ns - 1].type != STEP_LOOP) {
        source_error_at(r, l->line, "lift \"%s\": the first step is a move (where it rests) "
                        "and the last a loop", l->name);
        return;
    }
    for (int s = 0; s < l->ns - 1; s++)
        if (l->steps[s].type == STEP_LOOP) {
            source_error_at(r, l->line, "lift \"%s\": only its last step may be a loop", l->name);
            return;
        }
    // The new lift gets index num_lifts. The count grows only after the lift and all its steps
    // were built, so a failure leaves it unchanged.
    int n = num_lifts;
    if (!construct_lift(n, l->name, l->w, l->h, l->col, l->ns)) {
        source_error_at(r, l->line, "out of memory for a lift");
        return;
    }
    for (int s = 0; s < l->ns; s++) {
        const lift_step *st = &l->steps[s];
        if (!construct_lift_step(n, s, st->x, st->y, st->value, st->type)) {
            source_error_at(r, l->line, "out of memory for a lift step");
            return;
        }
    }
    num_lifts = n + 1;
    // The header count follows num_lifts.
    level_header[HDR_LIFT_COUNT] = num_lifts;
}

// ---------------------------------------------------------------------------
// Reading a source
// ---------------------------------------------------------------------------

// Directive lines hold plain ASCII; tabs count as blanks.
static int is_plain_line(source_reader *r)
{
    // Tabs are allowed; other control characters and bytes above 126 fail, with the column counted
    // from 0.
    for (const char *p = r->text; *p; p++) {
        unsigned char c = (unsigned char)*p;
        if ((c < 32 && c != '\t') || c > 126) {
            source_error(r, "column %d: character code %d is not plain ASCII",
                         (int)(p - r->text), c);
            return 0;
        }
    }
    return 1;
}

static void read_directive(source_reader *r)
{
    if (!is_plain_line(r))
        return;
    const char *p = r->text;
    while (is_blank(*p))
        p++;
    // Blank and comment lines return before finish_lift, so they may stand between a lift and its
    // steps.
    if (*p == '\0' || *p == '#')
        return;
    // Any other directive closes the pending lift first, so the lift's errors appear before those
    // of the new line. "step" must be a whole word, so "steps" closes the lift.
    if (strncmp(p, "step", 4) != 0 || !ends_token(p[4]))
        finish_lift(r);
    if (r->failed)
        return;
    // legend is handled before splitting because its character may be '#' or '=', which
    // split_tokens would treat as a comment or a separator.
    if (strncmp(p, "legend", 6) == 0 && is_blank(p[6])) {
        read_legend(r, p + 6);
        return;
    }
    if (!split_tokens(r, p))
        return;
    const token *t = &r->tokens[0];
    // A line that starts with name=value gets "" here and fails as an unknown line.
    const char *word = t->value ? "" : t->key;
    if (strcmp(word, "level") == 0)
        read_level_number(r);
    else if (strcmp(word, "mark") == 0)
        read_marks(r);
    else if (strcmp(word, "map") == 0)
        start_map(r);
    else if (strcmp(word, "item") == 0)
        read_item(r);
    else if (strcmp(word, "enemy") == 0)
        read_enemy(r);
    else if (strcmp(word, "lift") == 0)
        read_lift(r);
    else if (strcmp(word, "step") == 0)
        read_step(r);
    else
        source_error(r, "unknown line; lines start with level, legend, mark, map, "
                     "item, enemy, lift or step");
}

static int body_touches_solid(int x, int y)
{
    // Visits the cells a one-cell body at x, y covers. An x that is a multiple of CELL_SIZE covers
    // one column, while x = CELL_SIZE + 1 covers columns 1 and 2.
    for (int cx = x / CELL_SIZE; cx <= (x + CELL_SIZE - 1) / CELL_SIZE; cx++)
        for (int cy = y / CELL_SIZE; cy <= (y + CELL_SIZE - 1) / CELL_SIZE; cy++) {
            int v = get_cell(cx, cy);
            // Solid means a block in FIRST_SEMI_SOLID..NUM_SHAPES - 1.
            if (v >= FIRST_SEMI_SOLID && v < NUM_SHAPES)
                return 1;
        }
    return 0;
}

static int first_door_at(int x, int y)
{
    // A door counts when it is within 16 pixels on both axes; the first one in item order is
    // returned.
    for (int j = 0; j < level_header[HDR_ITEM_COUNT]; j++)
        if (items[j][IT_TYPE] == ITEM_DOOR && abs(items[j][IT_X] - x) < 16 &&
            abs(items[j][IT_Y] - y) < 16)
            return j;
    return -1;
}

// The player must be able to stand at the start, the exit and every door
// and door destination, and a destination must not send the player on.
static void check_item_places(source_reader *r)
{
    for (int i = 0; i < level_header[HDR_ITEM_COUNT] && !r->failed; i++) {
        const int *it = items[i];
        int t = it[IT_TYPE];
        int line = r->item_lines[i];
        // Only start, exit and door items are checked against the map.
        if ((t == ITEM_START || t == ITEM_EXIT || t == ITEM_DOOR) &&
            body_touches_solid(it[IT_X], it[IT_Y]))
            source_error_at(r, line, "the item overlaps a solid block of the map");
        if (t != ITEM_DOOR || r->failed)
            continue;
        // Door destinations are stored in cells and turned into pixels for the checks.
        int dx = it[6] * CELL_SIZE, dy = it[7] * CELL_SIZE;
        int j = first_door_at(dx, dy);
        // A destination out of range or on a solid block is reported first; otherwise one on
        // another door fails, since standing there would send the player on.
        if (dx > MAX_POSITION || dy > MAX_POSITION || body_touches_solid(dx, dy))
            source_error_at(r, line, "the door's destination is not free to stand in");
        else if (j >= 0)
            source_error_at(r, line, "the door's destination touches the door of line %d",
                            r->item_lines[j]);
    }
}

static void check_level(source_reader *r)
{
    // Whole-file errors are tested in order and only the first is reported; item places are
    // checked only when all of them pass.
    if (r->in_map)
        source_error(r, "the map is not closed with endmap");
    else if (!r->level)
        source_error(r, "no level number (write: level 1)");
    else if (!r->map_done)
        source_error(r, "no map");
    else if (!r->start_line)
        source_error(r, "no start item");
    else
        check_item_places(r);
}

static void start_reader(source_reader *r, const char *path)
{
    // Zeroing sets the level number and counts to 0, declares no markers and leaves the lift
    // closed.
    memset(r, 0, sizeof *r);
    r->path = path;
    for (int c = 0; c < 256; c++)
        r->legend[c] = -1;
    // Space and '.' stand for block 0 without a legend line. Their legend_line stays 0, so a
    // legend may still redefine them.
    r->legend[(unsigned char)' '] = 0;
    r->legend[(unsigned char)'.'] = 0;
}

int parse_level_source(const char *path, int *level_number)
{
    // Reused for every file; start_reader resets it.
    static source_reader r;     // large; one source is read at a time
    // The level model is cleared first, so what is stored comes from this source alone.
    clear_level();
    start_reader(&r, path);
    r.f = fopen(path, "r");
    if (!r.f) {
        // r.line is still 0, so the message names the file alone.
        source_error(&r, "can't open the file");
        return 0;
    }
    // Reading stops at the first error or the end of the file.
    while (!r.failed && read_source_line(&r)) {
        if (r.in_map)
            read_map_row(&r);
        else
            read_directive(&r);
    }
    fclose(r.f);
    // A lift at the end of the file has no later directive to close it, so it is finished here.
    if (!r.failed)
        finish_lift(&r);
    if (!r.failed)
        check_level(&r);
    // On failure the model is cleared again so that no partly read level remains.
    if (r.failed) {
        clear_level();
        return 0;
    }
    *level_number = r.level;
    return 1;
}

// ---------------------------------------------------------------------------
// Building every level of a folder
// ---------------------------------------------------------------------------

static char source_names[MAX_SOURCES][SOURCE_NAME_MAX];

static int is_level_source_name(const char *name)
{
    size_t n = strlen(name);
    // Names starting with a dot are skipped. A name must end in ".txt" with something before it
    // and be short enough to be stored whole.
    return name[0] != '.' && n > 4 && n < SOURCE_NAME_MAX && strcmp(name + n - 4, ".txt") == 0;
}

static int compare_names(const void *a, const void *b)
{
    // qsort passes pointers to the fixed-width rows of source_names, each of which is a string.
    return strcmp((const char *)a, (const char *)b);
}

// The level sources of the folder in name order; -1 when it can't be read.
static int list_level_sources(const char *dir)
{
    DIR *d = opendir(dir);
    if (!d) {
        fprintf(stderr, "%s: can't read the folder\n", dir);
        return -1;
    }
    int count = 0;
    struct dirent *e;
    while ((e = readdir(d)) != NULL) {
        if (!is_level_source_name(e->d_name))
            continue;
        // Too many sources fail the whole listing instead of leaving some out.
        if (count == MAX_SOURCES) {
            fprintf(stderr, "%s: more than %d level sources\n", dir, MAX_SOURCES);
            closedir(d);
            return -1;
        }
        snprintf(source_names[count++], SOURCE_NAME_MAX, "%s", e->d_name);
    }
    closedir(d);
    // strcmp order is byte order, so "level10.txt" comes before "level2.txt"; the sorted list
    // fixes the order of building and the indices in made_by.
    qsort(source_names, count, SOURCE_NAME_MAX, compare_names);
    return count;
}

static int make_one_level(const char *dir, int s, int *made_by)
{
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", dir, source_names[s]);
    int n;
    if (!parse_level_source(path, &n))
        return 0;
    // made_by holds source index + 1, so 0 means the level has no source yet; a second source for
    // a level is reported together with the first one's name.
    if (made_by[n]) {
        fprintf(stderr, "%s: level %d is made by %s as well\n", path, n, source_names[made_by[n] - 1]);
        snprintf(last_message, sizeof last_message, "level %d has two sources", n);
        return 0;
    }
    // Recorded before saving, so any later source with the same number is refused.
    made_by[n] = s + 1;
    if (!save_level(n)) {
        fprintf(stderr, "%s: can't write %s\n", path, level_filename);
        return 0;
    }
    // Leaves the model empty after each level that was written.
    clear_level();
    return 1;
}

int make_levels(const char *source_dir)
{
    // -1 means the folder can't be read and was reported by list_level_sources, and 0 means it has
    // no sources; both end the run.
    int count = list_level_sources(source_dir);
    if (count == 0)
        fprintf(stderr, "%s: no level sources (*.txt)\n", source_dir);
    if (count <= 0) {
        snprintf(last_message, sizeof last_message, "no level sources in %.200s", source_dir);
        return 0;
    }
    // Static, and zeroed on each call so every run starts with no level made.
    static int made_by[LAST_LEVEL + 1];     // source index + 1 of each level made
    memset(made_by, 0, sizeof made_by);
    // Building stops at the first source that fails; the levels written before it stay written.
    for (int s = 0; s < count; s++)
        if (!make_one_level(source_dir, s, made_by))
            return 0;
    return 1;
}
