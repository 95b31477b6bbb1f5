// vx.h: the level model, the shape set and the constants both programs share.
#ifndef VX_H
#define VX_H

#include "platform/platform.h"

// ---------------------------------------------------------------------------
// Limits of the level model. The tables never grow.
// ---------------------------------------------------------------------------
enum {
    LEVEL_CELLS = 100,      // the grid is LEVEL_CELLS x LEVEL_CELLS blocks
    CELL_SIZE = 20,         // a block is CELL_SIZE x CELL_SIZE pixels
    LEVEL_PIXELS = LEVEL_CELLS * CELL_SIZE,
    HEADER_WORDS = 20,
    MAX_ITEMS = 500,
    ITEM_WORDS = 16,
    MAX_ENEMIES = 100,
    EI_WORDS = 32,
    EF_WORDS = 16,
    ENEMY_CLEARED_WORDS = 10,   // clearing a level resets only these words
    MAX_LIFTS = 20,
    MAX_LIFT_STEPS = 20,
    LIFT_NAME_MAX = 79,         // characters of a lift name
    LEVEL_NAME_SIZE = 1024      // level_filename holds any path a selector gives
};

// level_header words
enum { HDR_ITEM_COUNT = 3, HDR_ENEMY_COUNT = 4, HDR_LIFT_COUNT = 5 };

// common item words
enum {
    IT_TYPE = 0, IT_SHAPE = 1, IT_VISIBLE = 2, IT_MOTION = 3, IT_X = 4, IT_Y = 5
};

// item types
enum {
    ITEM_FREE = 0, ITEM_DOOR = 1, ITEM_BONUS = 2, ITEM_EXIT = 3, ITEM_KEY = 4,
    ITEM_START = 5, ITEM_FREE_MAN = 6, ITEM_MINE = 7, ITEM_BOMB = 8,
    ITEM_UNDEFINED = 9, ITEM_MESSAGE = 10, ITEM_ROCKET = 11, ITEM_WARP = 12,
    ITEM_SWITCH = 14, ITEM_REZURIZO = 15,
    flying_rocket = 98, lit_bomb = 99
};

// item motion word
enum { MOTION_CARRY = -1, MOTION_STATIONARY = 0, MOTION_FALL = 1 };

// common enemy words
enum { EI_TYPE = 0, EI_SHAPE = 1, EI_DRAW_MODE = 2, EI_ANGLE = 20, EI_COLLISION_BOX = 29 };
enum { EF_X = 0, EF_Y = 1, EF_XINC = 2, EF_YINC = 3, EF_HEALTH_DECREMENT = 4, EF_SCALE = 12 };

// per-kind enemy words; several words mean different things for different kinds
enum {
    EI_ANS = 3, EI_ANS_TYPE = 4,
    EI_MAIN_SHAPE = 5, EI_MODE = 5,
    EI_JUMP_WAIT_COUNT = 6, EI_SEEK_SHAPE = 6, EI_EXTEND_COUNT = 6, EI_CREATE_DELAY = 6,
    EI_JUMP_UNDER_WIDTH = 7, EI_BOUNCE_COUNT = 7, EI_EXTEND_FRAMES = 7, EI_DROP_MODE = 7,
    EI_CREATE_TIMER = 7,
    EI_BOUNCE_MODE = 8, EI_SEEK_COUNT = 8, EI_STATE_TIME = 8, EI_MODE_CHANGES = 8,
    EI_TRIGGER_MODE = 8,
    EI_PAUSE = 9,
    EI_JUMP_BEFORE_HOLE = 11, EI_TRIGGER_X1 = 11,
    EI_JUMP_BEFORE_WALL = 12, EI_TRIGGER_Y1 = 12,
    EI_TRIGGER_X2 = 13, EI_TRIGGER_Y2 = 14,
    EI_BULLET_RETRIGGER_TIME = 15, EI_BULLET_TIMER = 16,
    EI_BULLET_PROXIMITY = 17, EI_TRIGGER_BOX_WIDTH = 17,
    EI_TRIGGER_BOX_HEIGHT = 18, EI_TRIGGER_BOX_DEPTH = 19,
    EI_PLAYER_CONTACT = 22, EI_CONTACT_TIMER = 23,
    EI_BULLET_BONUS = 24, EI_HEALTH_BONUS = 25, EI_DROP_SHAPE = 26, EI_DROP_TYPE = 27,
    EI_EXTRA_HITS_TO_KILL = 28, EI_DEATH_TIMER = 30, EI_HIT = 31
};
enum {
    EF_SOURCE_W = 2, EF_SOURCE_H = 3,
    EF_SEEK_SPEED = 5, EF_EXTENDED_X = 5,
    EF_X_SPEED = 6, EF_EXTENDED_Y = 6, EF_SOURCE_X = 6,
    EF_BULLET_SPEED = 7, EF_SOURCE_Y = 7,
    EF_FALL_PHASE = 8, EF_DEST_X = 8,
    EF_JUMP_PHASE = 9, EF_EXTEND_SPEED = 9, EF_DEST_Y = 9,
    EF_DEATH_SCALE = 11, EF_DEATH_SPIN = 13
};

// enemy types
enum {
    ENEMY_FREE = 0, ENEMY_ZODORAZUR = 3, ENEMY_BOUNCER = 4, ENEMY_CANNON = 6,
    ENEMY_VOVEVIDE = 7, ENEMY_DIZEVAR = 8, ENEMY_CLONER = 9,
    ENEMY_BLOCK_WALKER = 11, ENEMY_FLAPPER = 12, ENEMY_DYING = 99
};

// block classes by cell value
enum {
    FIRST_SEMI_SOLID = 32, FIRST_BOMBABLE = 64, FIRST_BREAKABLE = 96,
    FIRST_SOLID = 128, WALKER_BLOCK = 168, MAP_TRANSLUCENT_BLOCK = 169
};

// ---------------------------------------------------------------------------
// Lifts (zlifts.cpp)
// ---------------------------------------------------------------------------
enum { lift_waiting = 5, lift_awaiting_player = 6, lift_moving = 7 };
enum { STEP_MOVE = 1, STEP_WAIT = 2, STEP_WAIT_PROX = 3, STEP_LOOP = 4 };

struct lift {
    float x, y;         // current top-left corner in pixels
    float xinc, yinc;   // speed while moving
    int x1, y1;         // box corner, kept in step with x, y while moving
    int x2, y2;         // far box edges, inclusive
    int w, h;           // size in blocks
    int col;            // colour 1..15
    int current_step;
    int ns;             // number of steps, 1..20
    int counter;        // frames to move or wait, or the proximity distance
    int mode;           // lift_waiting, lift_awaiting_player or lift_moving
    char *name;         // heap copy
};

struct lift_step {
    int type;           // STEP_MOVE .. STEP_LOOP
    int value;          // speed x 10, frames, or proximity in pixels
    int x, y;           // target of a move
};

// ---------------------------------------------------------------------------
// The level model (level_model.cpp)
// ---------------------------------------------------------------------------
extern int level_header[HEADER_WORDS];
extern int blocks[LEVEL_CELLS][LEVEL_CELLS];        // [x][y]
extern int items[MAX_ITEMS][ITEM_WORDS];
extern char *item_messages[MAX_ITEMS];              // NULL or an owned text
extern int Ei[MAX_ENEMIES][EI_WORDS];
extern float Ef[MAX_ENEMIES][EF_WORDS];
extern lift *lifts[MAX_LIFTS];                      // NULL or an owned record
extern lift_step *lift_steps[MAX_LIFTS][MAX_LIFT_STEPS];
extern int num_lifts;                               // the editor's live count

void clear_level();
void clear_level_records();            // all but the grid: a level reader writes every cell
int get_cell(int x, int y);             // 0 outside the grid
const char *message_text(int i);        // "" for none
int set_message_text(int i, const char *text);      // owned copy; 0 when out of memory
int set_message_span(int i, const char *text, size_t n);    // the same, of n characters
void free_message_text(int i);

// ---------------------------------------------------------------------------
// Level files (level_files.cpp, level_lines.cpp)
// ---------------------------------------------------------------------------
extern char level_filename[LEVEL_NAME_SIZE];
extern int loaded_level;

void make_level_filename(int n);
int level_number_of_name(const char *name);
int load_level(int n, int show);
int save_level(int n);
void load_level_dialog();
int save_level_dialog();
int read_text_line(FILE *f, char *buf, int size);   // one line without LF or CR LF; 0: none

// Provided by each program: the editor packs its tables and returns the counts.
int sort_items();
int sort_enemies();

// ---------------------------------------------------------------------------
// Values read from files (level_values.cpp). The level, saved-game and
// selection readers keep the words they let through within these bounds, so
// sums and small multiples of positions, times and counts never leave an int.
// A lift's size stays as read: whatever uses it computes wide. The levels,
// saved games and selections the programs make lie far inside the bounds.
// ---------------------------------------------------------------------------
enum { STORED_WORD_LIMIT = 1 << 24 };   // pixels, frames, counts: +- this

int settle_word(long long v);           // clamped to +-STORED_WORD_LIMIT
float settle_float(float v);            // the same; not-a-number stays
void settle_words(int *v, int n);
void settle_floats(float *v, int n);
void settle_level_values();             // items, enemies, lifts and their steps
void settle_level_records(int items_read, int enemies_read);  // the same for the rows read

// ---------------------------------------------------------------------------
// Lift records (zlifts.cpp)
// ---------------------------------------------------------------------------
int construct_lift(int n, const char *name, int w, int h, int col, int ns); // per program
int allocate_lift(int n, const char *name, int w, int h, int col, int ns);
void destroy_lift(int n);
int construct_lift_step(int n, int s, int x, int y, int value, int type);
void destroy_lift_step(int n, int s);
void destroy_all_lifts();
void reset_lift(int n);
void stand_lift_at(int n, int x1, int y1);  // still, waiting, on step 0, its corner there
void start_lift_move(int n, int s);
void wait_for_keypress();               // a new key pressed and let go, with an empty key buffer after

// The step machine (liftsteps.cpp): both programs move a lift by x += xinc,
// y += yinc, then refresh its box and run its steps; only the wait for the
// player is theirs to answer.
void refresh_lift_box(lift *l);         // x1, y1 from x, y; x2, y2 from the size
void go_to_next_lift_step(int n);       // past the last step the lift holds for good
void run_lift_steps(int n, int player_near);    // counts down; player_near ends a wait prox
int lift_count();                       // num_lifts kept within the table
int step_count(int ns);                 // a step count kept within 0..20

// ---------------------------------------------------------------------------
// The shape set (shapes.cpp)
// ---------------------------------------------------------------------------
enum {
    NUM_SHAPES = 1024,
    SHAPE_SIZE = 20,
    NUM_SEQUENCES = 256,
    ANIM_ROWS = 20,
    MAX_FRAMES = 15,
    FIRST_SEQUENCE_VALUE = 1000,        // a shape value 1000 + n shows sequence n
    SPRIT_FILE_SIZE = 423680
};

// animation_table rows
enum {
    current_shape = 0, current_frame = 1, last_change = 2, frame_delay = 3,
    last_frame = 4, frame_shapes = 5
};

// shape_attributes words
enum { palette_listed = 0, palette_first = 1 };

extern BITMAP *shape_bitmaps[NUM_SHAPES];
extern PALETTE palette;
extern int animation_table[ANIM_ROWS][NUM_SEQUENCES];
extern int shape_attributes[NUM_SHAPES][2];
extern int shape_map_colors[NUM_SHAPES];
extern const char *sprit_filename;          // "sprit001.vx"

int create_shape_bitmaps();
void destroy_shape_bitmaps();
int load_sprit_file();
int save_sprit_file();

// The one place that turns stored values into shapes.
BITMAP *block_shape(int v);             // cells: 0..1023, else NULL
int cell_map_color(int v);
int shape_number_of(int value);         // 0..999 plain, 1000..1255 a sequence, else -1
BITMAP *shape_of(int value);
int sequence_frame_shape(int seq, int frame);   // -1 for no such sequence
int sequence_current_shape(int seq);    // the shape shown now; -1 for no such sequence or shape
int sequence_last_frame(int seq);       // 0..14; -1 for no such sequence

// Every cell's block shape into a picture of the whole level, a block row at
// a time (blockrows.cpp). A cell without a shape is filled with colour
// `unknown`, or keeps what the picture held when that is -1; cells of value
// `translucent` (-1: none) show shape 0.
void copy_block_rows(BITMAP *pic, int unknown, int translucent);
int restart_sequence(int seq, int spread, int now);    // frame 0 again, its frames spread over `spread`; 0: none

// ---------------------------------------------------------------------------
// Animation sequencer and heading (anim.cpp)
// ---------------------------------------------------------------------------
extern int frame_counter;

void reset_animation_timers(int t);
void update_animations();
int get_enemy_heading(int e);

// ---------------------------------------------------------------------------
// The framed box of a message item's text (message_box.cpp)
// ---------------------------------------------------------------------------
enum {
    MESSAGE_ROWS = 21,
    MESSAGE_ROW_SIZE = 80           // 79 characters and the end
};

// Splits the text at carriage returns into at most 21 rows of at most 79
// characters; what lies beyond is not shown. Returns the last row's index and
// sets *width to the widest column in use (the end of the last row counts as
// a character, so a last row counts its full length, an earlier one its
// length - 1; at least 1). NULL reads as "".
int split_message_rows(const char *text, char rows[MESSAGE_ROWS][MESSAGE_ROW_SIZE], int *width);
// The box with its first row's top at y, centred on x: a black inside and
// eight rings shading from the frame colour inward, rows in the text colour
// on the current text background.
void draw_message_box(BITMAP *bmp, const char *text, int x, int y, int text_col, int frame_col);

// ---------------------------------------------------------------------------
// Help viewer (help.cpp)
// ---------------------------------------------------------------------------
enum {
    HELP_MAX_LINES = 2400,
    HELP_LINE_SIZE = 90,            // 89 characters and the end
    HELP_MAX_SECTIONS = 60,
    HELP_TITLE_SIZE = 80,           // 79 characters and the end
    HELP_MAX_READ = HELP_MAX_LINES - HELP_MAX_SECTIONS,    // room for the contents
    HELP_CONTENTS_LINE = 13,        // where the contents are inserted
    HELP_PAGE_W = 640,
    HELP_ROW_SHAPES = 20,           // shapes in a "<ms" row
    HELP_PASS_MS = 20               // the shortest pass of the viewer
};

extern char help_lines[HELP_MAX_LINES][HELP_LINE_SIZE];

// One opening of the viewer: the sections found and where the page stands.
struct help_view {
    int lines;                      // in help_lines, contents included
    int rows;                       // text rows on the page
    int sections;
    int section_line[HELP_MAX_SECTIONS];
    char section_title[HELP_MAX_SECTIONS][HELP_TITLE_SIZE];
    int limit;                      // the largest top line
    int top;                        // the line in row 0
    int pending_digit;              // first digit of a section number, -1 none
    int redraw;                     // the page needs drawing
    key_repeat up_repeat;           // UP and DOWN step on the clock while held
    key_repeat down_repeat;
};

// What one line's mark-up asks for. Positions are page coordinates.
struct help_markup {
    int anim_sequence;              // animated shape, -1 none
    int anim_x;
    int shape;                      // shape beside the text, -1 none
    int row_count;                  // 0, or HELP_ROW_SHAPES for a "<ms" row
    int row_shapes[HELP_ROW_SHAPES];
    int heading;                    // a section heading
    int colour;
    int x;                          // left edge, or the centre when centred
    int centred;
    char text[HELP_LINE_SIZE];
};

// Keys the page reacts to, as bits for scroll_help_view.
enum {
    HELP_KEY_UP = 1, HELP_KEY_DOWN = 2, HELP_KEY_PAGE_UP = 4, HELP_KEY_PAGE_DOWN = 8,
    HELP_KEY_HOME = 16, HELP_KEY_END = 32
};

int load_help_file();
void run_help_viewer(const char *topic);    // topic NULL or a section title's beginning
void open_help_view(help_view *v, const char *topic, int rows);    // load, number, contents
void number_help_sections(help_view *v);
void insert_help_contents(help_view *v);
void scroll_help_view(help_view *v, int keys);
void press_help_keys(help_view *v, int keys, int now);   // keys down at tick now, UP and DOWN repeated on the clock
void type_help_key(help_view *v, int c);    // a character typed: section jumps
void parse_help_line(const char *line, help_markup *m);
void draw_help_page(const help_view *v, BITMAP *page);     // the frame and the still rows

// Provided by each program: the game shows help at least 640 x 480 and
// rebuilds its bitmaps around a mode change; the editor changes nothing.
void help_screen_enter();
void help_screen_leave();

#endif
