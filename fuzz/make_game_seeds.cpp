// make_game_seeds.cpp: seed files made by the game's own writers: saved games on every shipped level, configurations.
#include "fuzz/fuzz_game.h"

#include <string>

static const char *const config_seeds[] = {
    "[GAME]\nsx = 640\nsy = 480\n[GAMECONTROLS]\ndif = 2\nspeed = 2\nsound_on = 0\n",
    "[GAME]\nsx = 1024\nsy = 768\n[GAMECONTROLS]\ndif = 3\nspeed = 5\nsound_on = 1\n"
    "up_key = 17\ndown_key = 31\nright_key = 32\nleft_key = 30\njump_key = 28\n"
    "fire_key = 29\nmap_key = 50\nmenu_key = 1\njoy_key = 1\njoy_jump = 1\n"
    "joy_fire = 2\njoy_map = 3\njoy_menu = 4\n[LEVEL_EDITOR]\nlsx = 800\nlsy = 600\n",
};

static void write_config_seeds(const std::string &out)
{
    int n = 0;
    for (const char *text : config_seeds) {
        std::string name = out + "/config/seed" + std::to_string(n++) + ".cfg";
        FILE *f = fopen(name.c_str(), "w");
        if (!f || fputs(text, f) < 0 || fclose(f) != 0) {
            perror(name.c_str());
            exit(1);
        }
    }
}

// Each shipped level saved at its start and after some play, when bombs,
// shots and moved lifts are in the tables.
static void write_saved_game_seeds(const std::string &out)
{
    for (int level = 1; level <= 5; level++) {
        fuzz_new_game(level);
        if (!start_level_from_state())
            exit(1);
        for (int frames : { 0, 120 }) {
            fuzz_play_frames(frames);
            std::string name = out + "/savegame/level" + std::to_string(level) + "-" +
                               std::to_string(frames) + ".vsg";
            if (!write_saved_game(name.c_str())) {
                fprintf(stderr, "can't write %s\n", name.c_str());
                exit(1);
            }
        }
    }
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_game_seeds SEED_FOLDER\n");
        return 2;
    }
    fuzz_game_start();
    write_config_seeds(argv[1]);
    write_saved_game_seeds(argv[1]);
    return 0;
}
