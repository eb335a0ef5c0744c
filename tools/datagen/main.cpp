// datagen: writes the data that the program loads beside it, from the static
// configuration and the resource manifest of the source tree's data folder
// (see DataGenerator.h), and checks what it wrote.
//
//   datagen DATA_FOLDER OUTPUT_FOLDER
//
// Exit status: 0 done, 1 failed, 2 wrong usage.

#include <cstdio>
#include <string>

#include "DataGenerator.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: datagen DATA_FOLDER OUTPUT_FOLDER\n");
    return 2;
  }
  std::string problem;
  if (!DataGenerator::run(argv[1], argv[2], problem)) {
    std::fprintf(stderr, "datagen: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
