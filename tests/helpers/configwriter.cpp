// A small program that writes the configuration record of the data folder
// through the game's own record, run as a child process by the whole-program
// runs of Internet games: the master server becomes 127.0.0.1 at the first
// argument's port and the game's own UDP port 0 (any free one).

#include <cstdio>
#include <cstdlib>

#include "base/NetAddress.h"
#include "session/GameConfiguration.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: configwriter <master-server port>\n", stderr);
    return 2;
  }
  GameConfiguration record;
  record.masterServer = NetAddress(NetAddress::LOOPBACK_ADDRESS, std::atoi(argv[1]));
  record.serverPort = 0;
  if (!record.saveConfiguration()) {
    std::fputs("the configuration record was not written\n", stderr);
    return 1;
  }
  return 0;
}
