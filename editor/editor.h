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

// ---------------------------------------------------------------------------
// Level rendering and zoom map (render.cpp)
// ---------------------------------------------------------------------------
// --- render: declarations below this line ---
enum { ZOOM_MAP_COUNT = 3 };                 // zoom scales 4, 6 and 7

extern BITMAP *level_bitmap;                // 2000 x 2000, one 20 x 20 cell a block
extern BITMAP *zoom_maps[ZOOM_MAP_COUNT];   // 400, 600 and 700 pixels square
extern BITMAP *shape_buffer;                // 20 x 20 scratch for one object
extern int zoom_scale;                      // screen height / 100
extern int view_x, view_y;                  // the edit view's top-left block

int create_render_bitmaps();            // 0 when memory runs out
void destroy_render_bitmaps();
void set_zoom_scale_for_screen();       // screen height / 100
int zoom_map_index(int scale);          // 0, 1, 2 for scales 4, 6, 7; else -1
BITMAP *current_zoom_map();             // NULL for another scale
void reset_animations();                // every sequence at its frame 0 shape
void draw_editor_blocks(BITMAP *bmp);   // every cell with its own shape
int item_draw_angle(int i);             // a Rocket's turn, 0 for other items
void redraw_level();                    // level_bitmap and the current zoom map
void draw_zoom_map();                   // at the screen's top-left corner
void draw_enemy(int e);                 // into level_bitmap at its position
void draw_item_shape(int i, int x, int y);  // solid 20 x 20 on the screen
void draw_enemy_shape(int e, int x, int y); // masked, clipped to its 20 x 20 box
void center_view_on(int x, int y);
void center_view_on_start();

// ---------------------------------------------------------------------------
// Pop-up menus and name tables (popup.cpp)
// ---------------------------------------------------------------------------
// --- popup: declarations below this line ---
enum {
    EDITOR_MENUS = 10, EDITOR_MENU_LINES = 25, EDITOR_MENU_LINE_SIZE = 80,
    STEP_MENU = 6, EDIT_MENU = 9,
    ITEM_NAME_TYPES = 16, ENEMY_NAME_TYPES = 13, ENEMY_NAME_SLOTS = 32, TYPE_NAME_SIZE = 40,
    POPUP_HALF_WIDTH = 100, POPUP_LINE_HEIGHT = 8
};

extern char menu_text[EDITOR_MENUS][EDITOR_MENU_LINES][EDITOR_MENU_LINE_SIZE];
extern char item_type_names[ITEM_NAME_TYPES][TYPE_NAME_SIZE];
extern char enemy_type_names[ENEMY_NAME_TYPES][ENEMY_NAME_SLOTS][TYPE_NAME_SIZE];

// Where a pop-up menu stands: centred on x; downward from y, or upward
// from `bottom` with the title lowest.
struct popup_anchor {
    int x, y, bottom;
    int upward;
    int count;          // lines before "end"
};

void init_names_and_menus();
void set_menu_line(int n, int line, const char *text);     // cut to fit
const char *item_type_name(int type);   // "" outside 0..15
const char *enemy_type_name(int type);  // "" outside 0..12
int menu_line_count(int n);
popup_anchor anchor_pop_up_menu(int n, int mx, int my, int sw, int sh);
int pop_up_line_y(const popup_anchor *a, int i);
int pop_up_highlight(const popup_anchor *a, int mx, int my);   // 2 when on no line
void draw_pop_up_menu(BITMAP *bmp, int n, const popup_anchor *a, int highlight);
int run_pop_up_menu(int n);             // the line under the pointer at release

// ---------------------------------------------------------------------------
// Map tools (maptools.cpp)
// ---------------------------------------------------------------------------
// --- maptools: declarations below this line ---
// A rectangle of blocks: columns x1 .. x2 - 1, rows y1 .. y2 - 1.
struct BlockRect {
    int x1, y1, x2, y2;
};

extern BlockRect block_rect;            // the rectangle a drag leaves and a fill takes
extern int draw_item_type, draw_item;   // the Draw Item: 1 block, 2 item, 3 enemy, 5 template
extern BITMAP *cell_backup, *cell_shape, *cell_image;  // 20 x 20, the Draw Item preview's

// The block a fill of a w x h rectangle with b writes at offset (dx, dy),
// the cell holding `old` (frames keep their inside).
int fill_piece(int b, int w, int h, int dx, int dy, int old);
void fill_blocks(BlockRect r, int b);   // cells outside the grid are skipped
BlockRect ordered_block_rect(int x1, int y1, int x2, int y2);  // corners in any order, inside the grid
int pointer_cell(int view, int pointer);    // the column or row under a pointer coordinate, 0..99
int view_limit(int screen_size);        // the highest view_x or view_y for that screen size
int scroll_axis(int *view, int pointer, int screen_size);   // moves made along one axis
int preview_shape();                    // the Draw Item preview's shape; -1 none

void draw_edit_view();                  // level_bitmap from the view to the screen
void blink_draw_item();                 // the Draw Item at the pointer's cell for 10 ms
int scroll_view_at_edges();             // moves made: 0, 1 or 2
int drag_block_rect();                  // from block_rect x1, y1 to the release; 1
void fill_block_rect();                 // block_rect with the Draw Item block

#endif
