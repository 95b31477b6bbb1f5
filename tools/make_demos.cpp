// make_demos.cpp: the attract-mode demos, written from the levels' routes.
#include "vx.h"
#include "tools/tools.h"

// No demos are written yet.
int make_demos(const char *source_dir)
{
    return 1;
}
