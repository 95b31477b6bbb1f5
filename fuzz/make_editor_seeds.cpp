// make_editor_seeds.cpp: seed selection files made by the editor's Save Selection from the shipped levels.
#include "fuzz/fuzz_editor.h"

#include <string>

// Selections in blocks, far edges exclusive: the whole level and a few parts.
static const int seed_rects[][4] = {
    { 0, 0, 100, 100 }, { 0, 0, 30, 20 }, { 20, 40, 70, 90 }, { 60, 5, 99, 45 }
};

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_editor_seeds SEED_FOLDER\n");
        return 2;
    }
    fuzz_editor_start();
    for (int level = 1; level <= 5; level++) {
        if (!load_level(level, 0))
            return 1;
        sort_items();
        sort_enemies();
        int n = 0;
        for (const auto &r : seed_rects) {
            for (int k = 0; k < 4; k++)
                selection_rect[k] = r[k];
            for (int &l : selection_layers)
                l = 1;
            capture_selection();
            std::string name = std::string(argv[1]) + "/selection/level" + std::to_string(level) +
                               "-" + std::to_string(n++) + ".sel";
            if (!write_selection_file(name.c_str())) {
                fprintf(stderr, "can't write %s\n", name.c_str());
                return 1;
            }
        }
    }
    return 0;
}
