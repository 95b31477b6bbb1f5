// templates.cpp: the editor's 100 ready-made objects ("Special Items") read from "QTF.VX".
#include "editor/editor.h"

#include <cmath>
#include <cstring>
#include <sys/stat.h>

const char *qtf_filename = "QTF.VX";
float qtf_floats[QTF_TEMPLATES][EF_WORDS];
int qtf_ints[QTF_TEMPLATES][EI_WORDS];
char qtf_text[QTF_TEMPLATES][QTF_TEXT_LINES][QTF_TEXT_SIZE];

// The file's three sections, in the order they are read.
enum { SECTION_FLOATS, SECTION_INTS, SECTION_TEXT, SECTIONS };

// Error codes shown in "Error %d".
enum { QTF_NOT_FOUND = 2, QTF_NOT_OPENED = 3, QTF_SHORT_FLOATS = 4, QTF_SHORT_INTS = 5,
       QTF_SHORT_TEXT = 6 };

struct qtf_reader {
    FILE *f;
    int code;                   // the last error code set, 0 for none
    int reported[SECTIONS];     // the section has shown its message
};

void clear_templates()
{
    memset(qtf_floats, 0, sizeof qtf_floats);
    memset(qtf_ints, 0, sizeof qtf_ints);
    memset(qtf_text, 0, sizeof qtf_text);
}

// Reads one line into buf (the shared level-file reader: a longer line is
// cut, CR LF dropped); *length gets the number of characters stored.
static int read_qtf_line(FILE *f, char *buf, int size, int *length)
{
    int ok = read_text_line(f, buf, size);
    *length = (int)strlen(buf);
    return ok;
}

// A file that runs out shows each section's message once, not once a value.
static void section_ended(qtf_reader *r, int section, int code, int length, int t, int line)
{
    r->code = code;
    if (r->reported[section])
        return;
    r->reported[section] = 1;
    if (section == SECTION_FLOATS)
        show_message(0, 176, 10, "Error reading floats in QTF");
    else if (section == SECTION_INTS)
        show_message(0, 176, 10, "Error reading ints in QTF");
    else
        show_message(0, 176, 10, "Error reading text at %d %d %d in QTF", length, t, line);
    pause_ms(3000);
}

static void read_floats(qtf_reader *r)
{
    char buf[QTF_VALUE_SIZE];
    int length;
    for (int t = 0; t < QTF_TEMPLATES; t++)
        for (int w = 0; w < EF_WORDS; w++) {
            if (!read_qtf_line(r->f, buf, sizeof buf, &length))
                section_ended(r, SECTION_FLOATS, QTF_SHORT_FLOATS, length, t, w);
            float v = parse_float(buf);
            // An infinite or undefined number would reach the enemy's position.
            qtf_floats[t][w] = std::isfinite(v) ? v : 0.0f;
        }
}

static void read_ints(qtf_reader *r)
{
    char buf[QTF_VALUE_SIZE];
    int length;
    for (int t = 0; t < QTF_TEMPLATES; t++)
        for (int w = 0; w < EI_WORDS; w++) {
            if (!read_qtf_line(r->f, buf, sizeof buf, &length))
                section_ended(r, SECTION_INTS, QTF_SHORT_INTS, length, t, w);
            qtf_ints[t][w] = parse_int(buf);
        }
}

static void read_text(qtf_reader *r)
{
    int length;
    for (int t = 0; t < QTF_TEMPLATES; t++)
        for (int l = 0; l < QTF_TEXT_LINES; l++)
            if (!read_qtf_line(r->f, qtf_text[t][l], QTF_TEXT_SIZE, &length))
                section_ended(r, SECTION_TEXT, QTF_SHORT_TEXT, length, t, l);
}

int valid_template_kind(int kind)
{
    return (kind >= ENEMY_FREE && kind <= LAST_EDITOR_ENEMY_TYPE) || kind == QTF_NOTHING ||
           (kind > QTF_FIRST_ITEM && kind <= QTF_FIRST_ITEM + LAST_EDITOR_ITEM_TYPE) ||
           kind >= QTF_FIRST_CREATOR;
}

// A kind that would place an enemy or item of a type the editor has no
// tables for places nothing instead.
static void settle_template_kinds()
{
    for (int t = 0; t < QTF_TEMPLATES; t++)
        if (!valid_template_kind(qtf_ints[t][0]))
            qtf_ints[t][0] = QTF_NOTHING;
}

static int regular_file(const char *name)
{
    struct stat st;
    return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

int load_qtf()
{
    clear_templates();
    show_message_centre(screen_width() / 2, 176, 10, "loading QTF...");
    qtf_reader r = { NULL, 0, { 0, 0, 0 } };

    struct stat st;
    if (stat(qtf_filename, &st) != 0) {
        show_message(0, 160, 10, "Can't find QTF.VX");
        r.code = QTF_NOT_FOUND;
    } else if (!regular_file(qtf_filename) || !(r.f = fopen(qtf_filename, "r"))) {
        show_message(0, 160, 10, "Error opening QTF.VX");
        r.code = QTF_NOT_OPENED;
    }

    if (r.f) {
        read_floats(&r);
        read_ints(&r);
        read_text(&r);
        fclose(r.f);
        settle_template_kinds();
    }

    if (r.code) {
        show_message(0, 200, 10, "Error %d", r.code);
        pause_ms(2000);
        return 0;
    }
    return 1;
}

int template_kind(int r)
{
    if (r < 0 || r >= QTF_TEMPLATES)
        return 0;
    return qtf_ints[r][0];
}

// Word 1 below 1000 is a shape; 1000 + n the first frame of sequence n.
int template_shape(int r)
{
    if (r < 0 || r >= QTF_TEMPLATES)
        return -1;
    int s = qtf_ints[r][1];
    if (s >= FIRST_SEQUENCE_VALUE)
        return sequence_frame_shape(s - FIRST_SEQUENCE_VALUE, 0);
    return s >= 0 ? s : -1;
}
