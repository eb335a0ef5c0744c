// A small program that writes the profile store of the data folder through the
// game's own profile store, run as a child process by the whole-program runs
// that start with a pilot further on in the career. It adds a profile of the
// first argument's name, makes it current and sets the highest chapter it has
// reached to the second argument (the planet's index, 0 for the first).

#include <cstdio>
#include <cstdlib>

#include "base/StringUtils.h"
#include "session/ProfileManager.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: profilewriter <name> <highest chapter>\n", stderr);
    return 2;
  }
  ProfileManager store;
  store.createProfile(fromUtf8(argv[1]));
  store.getCurrentProfile().highestChapter = std::atoi(argv[2]);
  if (store.validate() != 0 || !store.save()) {
    std::fputs("the profile store was not written as asked\n", stderr);
    return 1;
  }
  return 0;
}
