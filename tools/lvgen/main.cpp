// lvgen DATA_FOLDER OUTPUT_FOLDER [--o1]: writes the level archive
// ZK5.dat.levels (with --o1 the quick levels ZK5.dat.levels.o1) into the
// output folder, its items' skins checked against the data folder's manifest.

#include <cstdio>
#include <cstring>
#include <string>

#include "LevelGenerator.h"

int main(int argc, char** argv) {
  const bool bQuick = argc == 4 && std::strcmp(argv[3], "--o1") == 0;
  if (argc != 3 && !bQuick) {
    std::fprintf(stderr, "usage: lvgen DATA_FOLDER OUTPUT_FOLDER [--o1]\n");
    return 2;
  }
  std::string problem;
  if (!LevelGenerator::run(argv[1], argv[2], bQuick, problem)) {
    std::fprintf(stderr, "lvgen: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
