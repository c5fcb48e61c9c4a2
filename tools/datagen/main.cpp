// datagen OUTDIR: writes the default show into OUTDIR/DATA (script, textures, scenes,
// soundtrack). Exits non-zero when anything cannot be made.
#include <cstdio>

#include "show_data.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datagen OUTDIR\n");
        return 2;
    }
    return WriteShow(argv[1]) ? 0 : 1;
}
