// make_help.cpp: the help text of both programs, written as "vxhelp.txt".
#include "vx.h"
#include "tools/tools.h"

// The help text is not written yet.
int make_help()
{
    return 1;
}
