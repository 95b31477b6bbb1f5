// editor.h: the level editor's shared tables and the operations its screens share.
#ifndef VX_EDITOR_H
#define VX_EDITOR_H

#include "vx.h"

// ---------------------------------------------------------------------------
// Template file "QTF.VX" (templates.cpp)
// ---------------------------------------------------------------------------
enum {
    QTF_TEMPLATES = 100,
    QTF_TEXT_LINES = 20,
    QTF_TEXT_SIZE = 40,         // 39 characters and the end
    QTF_VALUE_SIZE = 80,        // a value line: 79 characters and the end
    QTF_NOTHING = 99,           // a template that places nothing
    QTF_FIRST_ITEM = 100,       // kind 100 + t: an item of type t
    QTF_FIRST_CREATOR = 200,    // kinds 200..208 run a creator
    QTF_DOOR_CREATOR = 200, QTF_START_CREATOR = 201, QTF_EXIT_CREATOR = 202,
    QTF_KEY_CREATOR = 203, QTF_VOVEVIDE_CREATOR = 204, QTF_NO_CREATOR = 205,
    QTF_MESSAGE_CREATOR = 206, QTF_CLONER_CREATOR = 207, QTF_LIFT_CREATOR = 208
};

// The editor's kinds of objects; the count tables cover only these.
enum { LAST_EDITOR_ITEM_TYPE = 15, LAST_EDITOR_ENEMY_TYPE = 12 };

extern const char *qtf_filename;                            // "QTF.VX"
extern float qtf_floats[QTF_TEMPLATES][EF_WORDS];           // an Ef row per enemy template
extern int qtf_ints[QTF_TEMPLATES][EI_WORDS];               // word 0 the kind, word 1 the shape
extern char qtf_text[QTF_TEMPLATES][QTF_TEXT_LINES][QTF_TEXT_SIZE];  // description; line 1 the caption

void clear_templates();                 // every template empty: kind 0, shape 0, no text
int load_qtf();                         // 1 when every value was read
int valid_template_kind(int kind);      // a kind the editor knows what to do with
int template_kind(int r);               // 0 for no such template
int template_shape(int r);              // the shape to draw: 0..1023, -1 for none

// ---------------------------------------------------------------------------
// Item and enemy sorting (sorting.cpp). The program's sort_items and
// sort_enemies (level_hooks.cpp) call these.
// ---------------------------------------------------------------------------
enum { ITEM_TYPE_SLOTS = 20, ENEMY_TYPE_SLOTS = 50 };

extern int item_type_count[ITEM_TYPE_SLOTS];    // records of each type; entry 0 the free slots
extern int item_type_first[ITEM_TYPE_SLOTS];    // index of each type's first record; 0 for none
extern int enemy_type_count[ENEMY_TYPE_SLOTS];  // rows of each type; entry 0 the free slots
extern int enemy_type_first[ENEMY_TYPE_SLOTS];  // index of each type's first row; 0 for none

// Sort the table by type (items then by shape), highest first, free slots
// last, keeping equal records in order; rebuild the count tables. Return
// the number of used records and, when tracked is not NULL, change
// *tracked from a record's index before the sort to its index after it.
int sort_item_records(int *tracked);
int sort_enemy_rows(int *tracked);
int sort_items_tracking(int i);         // sorts; where item i went, -1 for no such item
int sort_enemies_tracking(int e);       // sorts; where enemy e went, -1 for no such enemy

// ---------------------------------------------------------------------------
// Record operations (records.cpp)
// ---------------------------------------------------------------------------
int new_item(int type);                 // the new record's index after the sort; 500: none
void erase_item(int n);                 // frees its text, clears its words; does not sort
int new_enemy(int type);                // the new row's index after the sort; 100: none
void erase_lift(int n);                 // removes lift n, closing the gap in the lift tables
void show_alert(const char *line1, const char *line2, const char *line3);  // "OK" box

#endif
