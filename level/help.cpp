// help.cpp: the help viewer: "vxhelp.txt" with its sections, contents page and mark-up.
#include "vx.h"

char help_lines[HELP_MAX_LINES][HELP_LINE_SIZE];

int load_help_file()
{
    return 0;
}

void run_help_viewer(const char *topic)
{
}
