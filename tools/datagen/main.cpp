// datagen: writes the data that the program loads beside it, from the static
// configuration and the resource manifest of the source tree's data folder
// (see DataGenerator.h), and checks what it wrote.
//
//   datagen [--outlined] DATA_FOLDER OUTPUT_FOLDER
//
// --outlined draws each coloured sheet's skins as numbered rectangles, to see
// where the skins lie.
// Exit status: 0 done, 1 failed, 2 wrong usage.

#include <cstdio>
#include <cstring>
#include <string>

#include "DataGenerator.h"

int main(int argc, char** argv) {
  const bool bOutlined = argc == 4 && std::strcmp(argv[1], "--outlined") == 0;
  if (argc != 3 && !bOutlined) {
    std::fprintf(stderr, "usage: datagen [--outlined] DATA_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  std::string problem;
  if (!DataGenerator::run(argv[argc - 2], argv[argc - 1], problem, bOutlined)) {
    std::fprintf(stderr, "datagen: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
