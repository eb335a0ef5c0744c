#pragma once
// The build census: one wave built on the server and on a client of a started
// session, each role with a recorder attached (object/RoleRecorder.h) for the
// time of GameStates 5 and 6, run by the game controller's own state handler
// with the role's two execute flags set, as the state change runs on every
// peer. Each trace lists, in order, the states entered, every object
// registered (class and UID), every remote call made (class, target UID and
// its arguments as written to the wire), every NetRandom draw and every
// command written for the peers; the census names the first line where the
// two traces differ.
//
//   GameSessionHarness h({.gameType = 2, .clients = 1});
//   h.start();
//   const WaveCensus::Result census = WaveCensus::build(h, 0);
//   EXPECT_EQ(census.firstDifference, "");
//
// Afterwards the wave's enemy containers are emptied on both sides (outside
// the record), so that the next census starts alike.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class GameSessionHarness;
class NetRole;
class RoleRecorder;

class WaveCensus {
 public:
  struct Trace {
    // "state 5"; "state 6 W 400 H 240" (the play field's half-sizes that the
    // builder sees); "register WaveFirst 301"; "call RPC_Wave_setup 301 00";
    // "draw getI 200 = 17", "draw getF 1 = 0.25"; "sent RPC_X".
    std::vector<std::string> lines;
    // The lines that start with the prefix.
    int count(const std::string& prefix) const;
    // The lines from the first that starts with the prefix on.
    std::vector<std::string> from(const std::string& prefix) const;
  };
  struct Result {
    Trace server, client;
    // Empty when the traces are equal; else the line number (from 1) and the
    // two lines there ("(end)" past a trace's end).
    std::string firstDifference;
    // The enemies the server's build registered that count for the wave's
    // end (most groups, the grids and optional enemies do not; a boss group
    // does).
    int countingEnemies = 0;
  };

  // Builds that wave (0 .. 119) on the server and on client 0 of the harness.
  static Result build(GameSessionHarness& harness, int32_t wave);
  // Runs the code as the role's own with both execute flags set and the
  // recorder attached; appends to the trace.
  static void record(GameSessionHarness& harness, NetRole& role, const std::function<void()>& code, Trace& trace);
  // The first difference of two traces, as in Result.
  static std::string compare(const Trace& server, const Trace& client);
  // A recorder that appends the lines of what its role does to the trace,
  // for a test that attaches it itself (the trace must outlive it).
  static std::unique_ptr<RoleRecorder> recorderFor(Trace& trace);
};
