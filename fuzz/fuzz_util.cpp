// fuzz_util.cpp: the fuzz targets' headless start and scratch folder.
#include "fuzz/fuzz_util.h"
#include "vx.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// Empty until fuzz_start has made the folder; remove_scratch removes it at exit.
static std::string scratch_dir;

static void remove_scratch()
{
    // The error_code overload reports failure in ec instead of throwing during exit.
    std::error_code ec;
    if (!scratch_dir.empty())
        std::filesystem::remove_all(scratch_dir, ec);
}

static void link_data(const char *name)
{
    // The link is made in the current folder, the scratch folder, pointing into VX_DATA_DIR; a
    // failure is only printed.
    std::string from = std::string(VX_DATA_DIR) + "/" + name;
    if (symlink(from.c_str(), name) != 0)
        perror(name);
}

// LEVELS holds links to the shipped levels, so a demo or a finished level can
// go on to them, and room for the level under test.
static void link_shipped_levels()
{
    std::filesystem::create_directory("LEVELS");
    std::string dir = std::string(VX_DATA_DIR) + "/LEVELS";
    // Each shipped level gets a link of the same name; directory_iterator throws if the folder is
    // missing.
    for (const auto &e : std::filesystem::directory_iterator(dir)) {
        std::string to = "LEVELS/" + e.path().filename().string();
        if (symlink(e.path().c_str(), to.c_str()) != 0)
            perror(to.c_str());
    }
}

int fuzz_start()
{
    // Later calls return 0 and do nothing, and the start functions then skip their own set-up.
    static int started;
    if (started)
        return 0;
    started = 1;
    if (!platform_init_headless()) {
        fprintf(stderr, "can't start the library headless\n");
        abort();
    }
    messages_silenced = 1;
    // mkdtemp replaces the Xs in place, so tmpl then holds the folder's path.
    char tmpl[] = "/tmp/vxfuzz.XXXXXX";
    if (!mkdtemp(tmpl) || chdir(tmpl) != 0) {
        perror("scratch folder");
        abort();
    }
    scratch_dir = tmpl;
    atexit(remove_scratch);
    link_data("sprit001.vx");
    link_data("QTF.VX");
    link_data("vxhelp.txt");
    link_data("demo");
    link_shipped_levels();
    set_config_file("fuzz.cfg");
    fuzz_use_screen(640, 480);
    return 1;
}

void fuzz_write_file(const char *name, const uint8_t *data, size_t size)
{
    // fopen follows a link, so without the unlink the input would overwrite the linked data file,
    // such as sprit001.vx.
    unlink(name);
    FILE *f = fopen(name, "wb");
    if (!f) {
        perror(name);
        abort();
    }
    // An empty input skips fwrite and leaves an empty file.
    if (size && fwrite(data, 1, size, f) != size) {
        perror(name);
        abort();
    }
    fclose(f);
}

void fuzz_use_screen(int w, int h)
{
    // The bitmap is replaced only when its size differs; one of the same size is reused and just
    // cleared.
    if (screen && (screen->w != w || screen->h != h)) {
        destroy_bitmap(screen);
        screen = NULL;
    }
    if (!screen)
        screen = create_bitmap_ex(8, w, h);
    clear_bitmap(screen);
}
