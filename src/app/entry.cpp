#include "app/entry.h"

int RunVexo(int, char**) { return 0; }
