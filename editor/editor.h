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
int type_group(int kind, int type, int *first, int *count);    // kind 2 item, 3 enemy; 0: no group

// ---------------------------------------------------------------------------
// Record operations (records.cpp)
// ---------------------------------------------------------------------------
// Item words that name grid cells: a door's destination, a key's block range.
enum {
    DOOR_DEST_X = 6, DOOR_DEST_Y = 7,
    KEY_RANGE_X1 = 6, KEY_RANGE_Y1 = 7, KEY_RANGE_X2 = 8, KEY_RANGE_Y2 = 9,
    ITEM_DAMAGE_RANGE = 7               // a Bomb's or Rocket's reach in pixels
};

int first_free_item();                  // the lowest free item slot; -1 none
int first_free_enemy();                 // the lowest free enemy row; -1 none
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
int zoom_map_scale_of(int i);           // 4, 6, 7 for maps 0, 1, 2; else 0
BITMAP *current_zoom_map();             // NULL for another scale
void reset_animations();                // every sequence at its frame 0 shape
void draw_editor_blocks(BITMAP *bmp);   // every cell with its own shape, colour 0 without one
int item_draw_angle(int i);             // a Rocket's turn, 0 for other items
void redraw_level();                    // level_bitmap and the current zoom map
void draw_zoom_map();                   // at the screen's top-left corner
void draw_enemy(int e);                 // into level_bitmap at its position
void draw_item_shape(int i, int x, int y);  // solid 20 x 20 on the screen
void draw_enemy_shape(int e, int x, int y); // masked, clipped to its 20 x 20 box
void clamp_view_to_screen();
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

// The block a fill of a w x h rectangle with b writes at offset (dx, dy),
// the cell holding `old` (frames keep their inside).
int fill_piece(int b, int w, int h, int dx, int dy, int old);
void fill_blocks(BlockRect r, int b);   // cells outside the grid are skipped
BlockRect ordered_block_rect(int x1, int y1, int x2, int y2);  // corners in any order, inside the grid
int pointer_cell(int view, int pointer);    // the column or row under a pointer coordinate, 0..99
int view_limit(int screen_size);        // the highest view_x or view_y for that screen size
int scroll_axis(int *view, int pointer, int screen_size);   // moves made along one axis
int preview_shape();                    // the Draw Item preview's shape; -1 none

void clear_edit_screen();
void draw_edit_view();                  // level_bitmap from the view to the screen
void blink_draw_item();                 // the Draw Item at the pointer's cell for 10 ms
int scroll_view_at_edges();             // moves made: 0, 1 or 2
int drag_block_rect();                  // from block_rect x1, y1 to the release; 1
void fill_block_rect();                 // block_rect with the Draw Item block

// The screen the editor draws on (a test's bitmap when one is set) and the
// pointer, which is only drawn on a real screen.
BITMAP *edit_screen();
void hide_pointer();
void show_pointer();
void wait_for_left_release();
void place_pointer(int x, int y);       // moves the mouse pointer (or, headless, its position)

// ---------------------------------------------------------------------------
// Start-up and exit code (startup.cpp)
// ---------------------------------------------------------------------------
// --- startup: declarations below this line ---
extern int panel_x;                     // centre of the strip right of the zoom map
extern BITMAP *lift_preview;            // one lift at the zoom map's scale
extern int save_and_quit;               // "Save and Quit" was chosen at least once

int supported_editor_size(int w, int h);        // 640 x 480, 800 x 600 or 1024 x 768
void configured_editor_size(int *w, int *h);    // LEVEL_EDITOR lsx, lsy; 640 x 480 if unsupported
int editor_level_argument(int argc, char **argv);   // 1..999, else 0
int editor_exit_code(int chose_save_and_quit, int argument_level, int level);
void set_editor_layout();               // zoom scale, panel and window x for this screen
void empty_editor_level();
int prepare_editor();                   // after the mode is set: 0 on failure
int init_editor();                      // 1 ready, 0 failed (after its message)
void release_editor();                  // frees what start-up made
void shutdown_editor();

// ---------------------------------------------------------------------------
// Edit loop (editloop.cpp)
// ---------------------------------------------------------------------------
// --- editloop: declarations below this line ---
extern int draw_item_type, draw_item;   // what a left click places: 1 block, 2 item, 3 enemy, 5 template
extern int view_item_type, view_item;   // what lies under the pointer: 1 block, 2 item, 3 enemy, 4 lift
extern BITMAP *cell_backup, *cell_shape, *cell_image;  // 20 x 20, the Draw Item preview's

void edit_level(int level);             // 0 asks for the level with "Load Level"
int find_view_item(int px, int py, int col, int row);  // sets view_item(_type); returns the type

// ---------------------------------------------------------------------------
// Placing copies and templates (placing.cpp)
// ---------------------------------------------------------------------------
enum { PRESET_ANSWERS = 8 };
extern int preset_answers[PRESET_ANSWERS];  // answers given ahead to the next questions
extern int preset_answer_count;

// Two buttons when b3 is NULL; returns 1, 2 or 3.
int ask_question(const char *line1, const char *line2, const char *line3,
                 const char *b1, const char *b2, const char *b3, int c1, int c2, int c3);
void preset_answer(int a);
// Each places at the block (col, row) and returns where the new record ended
// up after the sort, or -1 when nothing was placed.
int copy_item_to(int proto, int col, int row);
int copy_enemy_to(int proto, int col, int row);
int place_template(int r, int col, int row);
void set_extended_move(int n);          // a VovEvide's steps toward its extended position

// ---------------------------------------------------------------------------
// The edit menu's actions (menuactions.cpp)
// ---------------------------------------------------------------------------
void write_edit_menu_lines(int type, int n);    // lines 2..4 for the View Item
void delete_view_item(int col, int row);
void forget_draw_item(int type, int n); // the Draw Item back to a block when it is record n
int set_editor_screen_size(int w, int h);   // 0: refused, the previous size is back
int do_edit_menu_line(int line, int col, int row);  // 1 when the editor is to quit

// ---------------------------------------------------------------------------
// Status window and info box (statuswin.cpp)
// ---------------------------------------------------------------------------
// --- statuswin: declarations below this line ---
enum {
    STATUS_WINDOW_USED = 1001,      // the window took the mouse: the caller redraws
    STATUS_WINDOW_IDLE = 999,
    INFO_BOX_W = 151, INFO_BOX_H = 21       // the box draw_info_box fills
};

extern int status_window_on;            // shown and polled
extern int status_window_x, status_window_y;    // top-left corner on the screen
extern int status_window_w, status_window_h;    // 320 x 43
extern int status_window_redraw;        // blit the whole window again at the next poll
extern BITMAP *status_window_bitmap;    // the window's still picture: title, frames, labels
extern int shown_draw_item, shown_draw_item_type;   // the Draw Item whose box was drawn last
extern int shown_view_item, shown_view_item_type;   // the View Item whose box was drawn last
// Called each time the window reads the pointer while it waits for the left
// button's release or follows a drag; tests move and release it there. NULL normally.
extern void (*status_window_button_hook)();

const char *block_class_text(int b);    // "Solid", "Empty", ... for block value b
void draw_status_window();              // builds status_window_bitmap again (the level number)
void destroy_status_window();
int handle_status_window();             // 1001 when it used the mouse, else 999
// The box describing thing n of kind 1 block, 2 item, 3 enemy, 4 lift,
// 5 template at (x, y), texts in `colour`; anything unknown leaves it black.
void draw_info_box(int x, int y, int colour, int kind, int n);

// ---------------------------------------------------------------------------
// Selection window and block list (selectwin.cpp)
// ---------------------------------------------------------------------------
// --- selectwin: declarations below this line ---
enum {
    SELECTION_CELLS = 16,           // cells in a row of either grid
    BLOCK_LIST_SIZE = 1024,
    SPECIAL_ROWS_MAX = 4,
    SELECTION_NOTHING = 999,        // the window did nothing
    SELECTION_USED = 1001,          // the mouse was used; redraw below the window
    SELECTION_TEMPLATE = 3000       // 3000 + k: template k was chosen
};

extern int selection_window_on;         // the window is shown and polled
extern int selection_window_x, selection_window_y;     // its top-left corner on the screen
extern int selection_window_w;          // 322: 16 cells of 20 pixels and a border
extern int selection_window_h;          // from the sections shown; 13 for the title bar alone
extern int selection_window_redraw;     // blit the window's picture at the next poll
extern BITMAP *selection_window_bitmap; // the window's picture
extern int special_section_on, special_rows;   // "Special Items" shown; rows of 16 templates (1..4)
extern int block_section_on, block_rows;       // "Block Selection" shown; rows of 16 blocks
extern int block_rows_max;              // rows that show the whole block list
extern int special_section_top, block_section_top;     // y of each header inside the window
extern int selection_window_away;       // passes in a row with the pointer outside
extern int hovered_template, template_description_shown;   // the template described below
extern int hovered_block, block_description_shown;         // the block described below
extern int block_list[BLOCK_LIST_SIZE][2];  // word 0 a block number, word 1 always 0
extern int block_list_count;            // entries in the listed groups
extern int block_list_row_capacity;     // entries per row
extern int block_button_frame;          // frame width of the extended palette's buttons

const char *block_description_class(int b);  // "solid", "breakable"... for the block description
int template_description_lines(int k);  // lines the description box shows: 5..20
void build_block_list(int first, int last, int extended);
void draw_selection_window();           // rebuilds the list, the layout and the picture
void destroy_selection_window();        // frees the picture
// 999 nothing; 1001 the mouse was used; a block below 999; 3000 + a template.
int handle_selection_window();
int draw_block_button(int x, int y, int s, int frames, int step);  // the base colour

// ---------------------------------------------------------------------------
// Block flood fill (floodfill.cpp)
// ---------------------------------------------------------------------------
// --- floodfill: declarations below this line ---
enum { FLOOD_SPANS = 500 };             // the span table's size

// A run of equal cells in one row, inclusive at both ends.
struct FloodSpan {
    int row, x_start, x_end;
    int above_done, below_done;         // 1 once the row above / below is (being) scanned
};

extern FloodSpan flood_spans[FLOOD_SPANS];  // the runs of the fill in progress
extern int flood_span_count;            // index of the last span in use
extern int flood_spans_full;            // 1 when a run did not fit and the fill was finished cell by cell

void flood_fill_blocks(int x, int y);   // the area around (x, y) := the Draw Item's block; redraws
void flood_fill_scan_above(int k, int c);   // chases runs of c upward from span k
void flood_fill_scan_below(int k, int c);   // chases runs of c downward from span k

// ---------------------------------------------------------------------------
// Zoom Full Screen: the whole level, the selection and its panel (zoomscreen.cpp)
// ---------------------------------------------------------------------------
// --- zoomscreen: declarations below this line ---
extern int selection_rect[4];       // x1, y1, x2, y2 in blocks; x2 and y2 exclusive
extern int selection_layers[4];     // the selection takes blocks, enemies, items, lifts: 0 or 1 each
extern int paste_armed;             // a left click on the map pastes the selection
extern int paste_from_disk_armed;   // a left click pastes the loaded selection file
extern int flood_fill_armed;        // a left click flood-fills from its cell
extern int paste_hold_cell;         // row * 100 + column pasted on while the left button stays down; -1 none

void exit_window_size(int *w, int *h);  // in blocks: what the edit view shows at this screen height
void exit_window_at(int mx, int my, int *x, int *y);    // its corner for the pointer, kept on the grid
int pointer_on_map(int mx, int my);
void order_selection_rect();            // x1 <= x2, y1 <= y2
void block_fill_selection();            // every cell := the Draw Item's block
void block_frame_selection();           // the border cells := the Draw Item's block
void count_selection_objects(int *enemies, int *items_in, int *lifts_in);  // strictly inside
void draw_selection_info();
const char *panel_row_label(int row, int *col);     // NULL for a row without a control
int panel_row_at(int mx, int my);       // -1 off the panel
void act_on_panel_row(int row);
void drag_selection(int bx, int by);    // while the left button is held
void zoom_screen_left_click(int mx, int my);
int run_zoom_full_screen(int x, int y); // the chosen view as row * 100 + column

// ---------------------------------------------------------------------------
// Clearing and pasting the selection (selection.cpp)
// ---------------------------------------------------------------------------
// --- selection: declarations below this line ---
void clear_selection();                 // empties the selection in the layers switched on; redraws
void paste_selection(int bx, int by);   // a copy of the selection with its corner at block (bx, by); redraws
void paste_from_disk(int bx, int by);   // a copy of disk_selection with its corner at block (bx, by); redraws
void draw_paste_preview();              // disk_selection's picture into paste_preview
extern BITMAP *paste_preview;           // the loaded selection at the zoom map's scale; NULL for none
int on_level_pixels(long long v);       // 0..2000: a position a copy may take
int on_grid_cells(long long v);         // 0..99
// Moves cell words w1..w2 (x, y pairs: a door's destination, a key's range)
// by whole blocks; 0, and the record half moved, when one leaves the grid.
int move_cell_words(int *rec, int w1, int w2, long long dcol, long long drow);
// An item record moved by whole blocks, its cell words with it; 0 when it
// leaves the level or the grid (the record is then half moved).
int shift_item_record(int *rec, long long dx, long long dy);
void shift_enemy_areas(int *ei, float *ef, long long dx, long long dy);  // trigger box, Cloner areas

// The selection in pixels; the corners come from the screen's drag and may
// lie off the grid, so everything is kept wide enough not to overflow.
struct PixelBox {
    long long x1, y1, x2, y2;
};
PixelBox selection_pixels();            // puts selection_rect in order first
// Objects stand at whole blocks: clearing, enemies and lifts leave out the
// selection's first column and row (open), item pastes and saves take them.
int open_inside(const PixelBox &b, double x, double y);
int half_open_inside(const PixelBox &b, long long x, long long y);
int lift_inside(const PixelBox &b, int k);  // lift k's box corner, open

// ---------------------------------------------------------------------------
// Selection files (selfile.cpp)
// ---------------------------------------------------------------------------
// --- selfile: declarations below this line ---
enum {
    SEL_WIDTH = 8, SEL_HEIGHT = 9,          // selection_header words: the size in blocks
    DISK_LIFT_NAME_SIZE = LIFT_NAME_MAX + 1,
    DISK_LIFT_WORDS = 4, DL_W = 0, DL_H = 1, DL_COL = 2, DL_NS = 3,
    DISK_STEP_WORDS = 4, DS_X = 0, DS_Y = 1, DS_VALUE = 2, DS_TYPE = 3
};

// disk_selection: the selection last saved or loaded, positions from its corner.
extern int selection_header[HEADER_WORDS];          // 3, 4, 5 the counts; 8, 9 width, height
extern int disk_blocks[LEVEL_CELLS][LEVEL_CELLS];   // [column][row]
extern int disk_items[MAX_ITEMS][ITEM_WORDS];
extern char *disk_item_texts[MAX_ITEMS];            // NULL or an owned Message text
extern int disk_Ei[MAX_ENEMIES][EI_WORDS];
extern float disk_Ef[MAX_ENEMIES][EF_WORDS];
extern char disk_lift_names[MAX_LIFTS][DISK_LIFT_NAME_SIZE];
extern int disk_lifts[MAX_LIFTS][DISK_LIFT_WORDS];  // w, h, col, ns
extern int disk_lift_steps[MAX_LIFTS][MAX_LIFT_STEPS][DISK_STEP_WORDS];    // x, y, value, type
extern char selection_path[LEVEL_NAME_SIZE];        // the name chosen in either selector

void empty_disk_selection();            // items, blocks, enemies; not the lifts or the header
int disk_selection_fits(const int *header);     // counts, width and height within the tables
void capture_selection();               // the selection into disk_selection
void propose_selection_name();          // the first free sel0.sel .. sel20.sel into selection_path
int write_selection_file(const char *path);     // 1 when all of it was written
int read_selection_file(const char *path);      // 1 when read; 0 refused, disk_selection empty
// Runs the file selector; NULL uses Allegro's (none without a graphics mode). Tests choose here.
extern int (*selection_file_selector)(const char *title, char *path, const char *ext, int size);
void save_selection();                  // the selection into disk_selection and a chosen file
int load_selection();                   // a chosen file into disk_selection; 1 when read

// ---------------------------------------------------------------------------
// Lifts in the editor: put on a step, run, drawn on the zoom map (liftrun.cpp, liftdraw.cpp)
// ---------------------------------------------------------------------------
extern int current_lift;                // the lift the lift viewer and creator work on; -1 none
extern BITMAP *path_overlays[ZOOM_MAP_COUNT];  // the routes at each zoom scale; NULL when not open

void reset_lift_to_step(int n, int k);  // where Move step k (or the one before it) leaves it
void reset_all_lifts();                 // every lift on its step 0
void run_lifts(int frames);             // the game's frames, without a player
void draw_lift_editor_lifts();          // every lift over the zoom map, the current one marked
void draw_lift_editor_paths();          // every route into the current scale's overlay
int create_path_overlays();             // 0 when memory runs out (none are left then)
void destroy_path_overlays();
BITMAP *current_path_overlay();         // NULL for another scale or when not made
void draw_path_overlay();               // the current overlay masked over the zoom map
void draw_lift_preview();               // current_lift into lift_preview
void draw_lift_picture(BITMAP *bmp, int x, int y, const lift *l);  // rings, filling, name at full size
int palette_colour(long long c);        // the byte of a stored colour an 8-bit bitmap keeps
long long map_coord(long long v);       // a level pixel at the zoom map's scale (for the *_at calls)

// ---------------------------------------------------------------------------
// The viewers' panel and sliders (sliders.cpp)
// ---------------------------------------------------------------------------
enum { SLIDER_KINDS = 46, WIDGET_LABEL_SIZE = 128 };

extern int panel_top;                   // y of control row 0: 46
extern int panel_half_width;            // half the preview frame's width: 94
extern int button_spacing;              // a control row's height; 18 when a viewer opens
extern int widget_changed;              // a slider, button or colour bar stored a value
extern char widget_label[WIDGET_LABEL_SIZE];    // the label a widget draws, printed just before
extern int knob_half_width;             // 4: the knob is 9 pixels wide

// Draws the slider; a drag on its knob stores the field until the button is
// let go. 1 when the drag changed the field. No width or no field: nothing.
int handle_slider(int x1, int y1, int x2, int y2, int kind, int n, int fill, int base, int text,
                  int knob);
void set_slider_value(int kind, int n, float v);    // stores, side effects, widget_changed
void format_slider_label(int kind, int n);          // into widget_label; no label: unchanged
// The knob's centre for value; mode 1 draws it, 2 highlights it, others only compute.
float draw_slider_knob(float value, float max, float min, int left, int top, int right,
                       int bottom, int mode, int colour);
int slider_has_field(int kind, int n);
// A widget's face: the fill under rings stepping 32 entries a ring, from
// base + 224 outside (sliders) or from the base outside (buttons).
void draw_ringed_face(BITMAP *scr, int x1, int y1, int x2, int y2, int fill, int base,
                      int bright_outside);  // the kind edits a field and record n has it
float slider_value_at(int kind, int x, int x1, int x2);    // the value pointer x gives

// ---------------------------------------------------------------------------
// Viewer pages and legends (pages.cpp)
// ---------------------------------------------------------------------------
enum { LEGEND_LINES = 5 };

// The legend of a page: lines 1 .. count - 1 in their colours; colour 0 is
// the word "Legend"'s. Each line's colour is its map shape's.
struct ViewerLegend {
    int count;
    const char *lines[LEGEND_LINES];
    int colours[LEGEND_LINES];
};

void draw_title_bar(const char *text, int y, int text_colour, int base_colour);
void draw_zoom_map_crosshair(int x0, int y0, int bx, int by, int colour);
void draw_object_shape(int x, int y, int kind, int type, int n);   // kind 2 item, 3 enemy
ViewerLegend viewer_legend(int kind, int type);
void format_object_place(char *buf, int size, int kind, int type, int n);  // "Door 1 of 2"
void extended_position_block(int e, int *bx, int *by);  // where a VovEvide stands once out
// The whole screen behind a viewer's controls: kind 2 item, 3 enemy, 4 the current lift.
void draw_viewer_page(int kind, int type, int n);

// ---------------------------------------------------------------------------
// Pickers, the magnifier and value spinners (pickers.cpp)
// ---------------------------------------------------------------------------
extern int picked_x, picked_y;          // the block pick_location chose, at most 99 each
extern int drag_int_result;             // the value drag_int_value accepted
// drag_float_value's value, steps per pixel across and down, limits and result.
extern float drag_float_current, drag_float_step_x, drag_float_step_y;
extern float drag_float_min, drag_float_max, drag_float_result;

int magnifier_size();                   // 220, 180, 300 at zoom scales 4, 6, 7; else 0
void draw_magnifier();                  // the level at full size around the pointer's block
int pick_block_range(const char *what); // 1 with block_rect set; 0 cancelled
// 1 a block was clicked, 2 cancelled with the right button, 0 with ESC;
// picked_x, picked_y hold the pointer's block in every case.
int pick_location(const char *prompt, int kind, int type, int n);
int drag_int_value(int x, int y, int value, int step, int min, int max);  // 1: drag_int_result
int drag_float_value(int x, int y);     // 1: drag_float_result

// ---------------------------------------------------------------------------
// The message box and the message editor (message.cpp)
// ---------------------------------------------------------------------------
void draw_pop_up_message_at(int n, int x, int y);  // item n's box, first line's top at y, centred on x
void draw_message_preview(int n, const char *text); // the box for text with item n's colours
void draw_message_cursor(const char *text, int k, int colour);
// 1 Continue (the text is stored); 0 Abort, or a stored text beyond 199
// characters, 20 lines or 79 characters a line (refused with an alert).
int edit_message(int n, int is_new);

// ---------------------------------------------------------------------------
// Creators, aiming and picking (creators.cpp)
// ---------------------------------------------------------------------------
enum { NO_CREATOR = 9999 };             // create_item's answer for a type without one

// Kind 2 item, 3 enemy: runs the type's creator; the new record's index, or
// `current` when nothing was created (cancelled, full table, no creator).
int run_creator(int kind, int type, int current);
int item_type_has_creator(int type);    // Door, Exit, Key, Start, Message
int create_item(int type);              // the new index; -1 cancelled, 500 full, 9999 no creator
int create_vovevide();                  // the new index, -1 when nothing was made
int create_cloner();
int pick_extended_position(int n);      // 1 picked, 0 cancelled
int pick_trigger_box(int n);            // 1 picked, 0 cancelled
void aim_enemy_at(int n, int x, int y); // xinc, yinc toward the pixel at its seek speed; angle
void aim_rocket_at(int n, int x, int y);    // the Rocket's direction toward the pixel

// ---------------------------------------------------------------------------
// Buttons and the colour bar (buttons.cpp)
// ---------------------------------------------------------------------------
// Draws the button; a click acts after the release. 1 when a kind the page
// acts on itself (Move .. Help, Run Lifts, the lift name) was clicked.
int handle_button(int x1, int y1, int x2, int y2, int kind, int n, int fill, int base, int text);
void format_button_label(int kind, int n);  // into widget_label (the record must exist)
int do_button_action(int kind, int n);  // the kind's action; 1 for the page's own kinds
void handle_color_bar(int x1, int y1, int x2, int y2, int kind, int n);  // 2 text, 3 frame, 4 lift

// ---------------------------------------------------------------------------
// The object viewer (viewer.cpp)
// ---------------------------------------------------------------------------
struct TypePanel;
void run_object_viewer(int is_enemy, int n);    // item n, or enemy n; until ESC or the right button
const TypePanel *type_panel(int kind, int type);    // NULL for a type without one
int panel_left();                       // the panel's control edges
int panel_right();
int row_top(int r);                     // control row r's top and bottom
int row_bottom(int r);
int viewer_help_topics(int kind, int type, int n, const char *topics[3]);  // how many
void poll_type_panel(int kind, int type, int n);    // draws the type's controls; a click acts

// ---------------------------------------------------------------------------
// The lift viewer and the lift list (liftviewer.cpp); the lift creator (liftcreator.cpp)
// ---------------------------------------------------------------------------
extern char lift_name_buffer[LIFT_NAME_MAX + 1];    // the name dialog's text
// Runs the name dialog on the buffer; 1 for OK. Tests answer here; NULL uses the library's.
extern int (*lift_name_dialog_hook)(char *buffer, int size);

void run_lift_viewer(int n);            // lift n and the others, until ESC or the right button
void show_lift_list();                  // every lift on a line, until a key is pressed and let go
void draw_step_list(int shown, int colour);
void draw_step_line(int x, int y, int n, int i, int text_colour, int frame_colour);
void draw_lift_editor_map();            // the zoom map of blocks, enemies and items only
int delete_lift_step(int n, int i);     // 0 refused (step 0, the only step) or no such step
int insert_lift_step(int n, int i);     // 1 when a new step fills the place; a cancel closes it
int create_lift();                      // 1 made (current_lift), 0 abandoned or refused
int choose_new_step(int k);             // 1 added, 37 a Loop ended the list, 99 cancelled

#endif
