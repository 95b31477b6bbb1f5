// main.cpp: vxedit's entry point: start up, edit, and hand the level back through the exit code.
#include "editor/editor.h"

int main(int argc, char **argv)
{
    if (!init_editor()) {
        // Time to read the message; the library may not be up to wait for us.
        sleep_ms(3000);
        shut_library_down();
        return 255;
    }
    int level = editor_level_argument(argc, argv);
    edit_level(level);
    shutdown_editor();
    return editor_exit_code(save_and_quit, level, loaded_level);
}
END_OF_MAIN()
