// mkdata.cpp: the data builder: writes the shape file and the levels into the data folder.
#include "vx.h"
#include "tools/tools.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

// The builder writes levels as they stand; it has no tables to pack.
int sort_items() { return level_header[HDR_ITEM_COUNT]; }
int sort_enemies() { return level_header[HDR_ENEMY_COUNT]; }
// The builder has no lift state of its own, so construct_lift only records the lift through
// allocate_lift and passes its result back.
int construct_lift(int n, const char *name, int w, int h, int col, int ns)
{
    return allocate_lift(n, name, w, h, col, ns);
}

// An existing folder counts as success, so a rerun into the same data folder goes on. errno is
// read only when mkdir has failed, so another failure, such as a missing parent, returns 0.
static int make_folder(const char *name)
{
    return mkdir(name, 0755) == 0 || errno == EEXIST;
}

int main(int argc, char **argv)
{
    // Both forms take two arguments, so a wrong count fails before anything is started.
    if (argc != 3) {
        fprintf(stderr, "usage: mkdata LEVEL_SOURCE_FOLDER DATA_FOLDER\n"
                        "       mkdata --bench-level FILE\n");
        return 2;
    }
    if (!platform_init_headless()) {
        fprintf(stderr, "mkdata: can't start the library\n");
        return 1;
    }
    // With messages silenced, a failing step leaves its text in last_message, which the error
    // lines below print.
    messages_silenced = 1;
    // The benchmark level is written straight to the given path, so no data folder is made.
    if (strcmp(argv[1], "--bench-level") == 0) {
        if (make_bench_level(argv[2]))
            return 0;
        fprintf(stderr, "mkdata: can't make the benchmark level: %s\n", last_message);
        return 1;
    }
    // The sources are read after moving into the data folder.
    char source[PATH_MAX];
    // The source path is resolved before the chdir below. A relative path such as "levels" would
    // otherwise be looked up inside the data folder.
    if (!realpath(argv[1], source)) {
        fprintf(stderr, "mkdata: can't find the level sources %s\n", argv[1]);
        return 1;
    }
    // The data folder is made and entered first, then LEVELS inside it. Every later step writes
    // relative names, so all output lands in the data folder.
    if (!make_folder(argv[2]) || chdir(argv[2]) != 0 || !make_folder("LEVELS")) {
        fprintf(stderr, "mkdata: can't make the data folder %s\n", argv[2]);
        return 1;
    }
    // The shape bitmaps must exist before make_art fills them and save_sprit_file writes them. The
    // || chain stops at the first step that fails.
    if (!create_shape_bitmaps() || !make_art() || !save_sprit_file()) {
        fprintf(stderr, "mkdata: can't write %s: %s\n", sprit_filename, last_message);
        return 1;
    }
    if (!make_folder("snd") || !make_sounds()) {
        fprintf(stderr, "mkdata: can't write the sound samples\n");
        return 1;
    }
    if (!make_levels(source)) {
        fprintf(stderr, "mkdata: can't make the levels: %s\n", last_message);
        return 1;
    }
    if (!make_templates()) {
        fprintf(stderr, "mkdata: can't write the template file\n");
        return 1;
    }
    if (!make_help()) {
        fprintf(stderr, "mkdata: can't write the help text\n");
        return 1;
    }
    // The demos are built from the routes in the same resolved source folder as the levels.
    if (!make_folder("demo") || !make_demos(source)) {
        fprintf(stderr, "mkdata: can't write the demos: %s\n", last_message);
        return 1;
    }
    destroy_shape_bitmaps();
    clear_level();
    return 0;
}
