/*
 * Hands the command line to RunVexo and exits with its result.
 */
#include "app/entry.h"

int main(int argc, char** argv) { return RunVexo(argc, argv); }
