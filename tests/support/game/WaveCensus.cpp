/*
 * Runs one wave's set-up and create states on a role and turns what the role does into lines of
 * text, so that two machines can be compared as plain strings. build takes the server first and
 * then client 0. For each, buildOn drives the controller inside record, which attaches a
 * TraceRecorder for just that time, and then clears the wave in a second, silent pass. compare
 * then walks the two finished traces side by side.
 */
#include "support/game/WaveCensus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/ClassTable.h"
#include "base/StringUtils.h"
#include "enemies/Enemy.h"
#include "net/NetRole.h"
#include "object/Packet.h"
#include "object/QelBase.h"
#include "object/RPC.h"
#include "object/RoleRecorder.h"
#include "session/MyRootObject.h"
#include "support/game/GameSessionHarness.h"
#include "world/GameController.h"
#include "world/Wave.h"

namespace {

// A class without a row in the table goes by its own name, so its line still tells which class it
// was.
std::string classNameOf(const ClassInfo& cls) {
  const int32_t row = ClassTable::findByName(cls.name);
  return row < 0 ? toUtf8(UString(cls.name)) : std::string(ClassTable::rows()[size_t(row)].className);
}

class TraceRecorder : public RoleRecorder {
 public:
  explicit TraceRecorder(WaveCensus::Trace& trace) : trace(trace) {}

  void onRegister(const QelBase& object) override {
    trace.lines.push_back("register " + classNameOf(*object.getClass()) + " " + std::to_string(object.objectUID));
  }
  void onCall(RPC& call) override {
    // The arguments as the wire has them, the target apart: a call's target
    // may be an object of this machine only.
    QelBase* target = call.target;
    // The call belongs to the caller, so its target is taken out only while it is serialized and
    // put back right after.
    call.target = nullptr;
    Packet packet(PACKET_NETWORK, 256);
    call.serialize(packet);
    call.target = target;
    std::string args;
    char hex[4];
    // Two digits a byte, zero-padded: the bytes 1 and 255 give "01ff".
    for (int32_t i = 0; i < packet.getLength(); ++i) {
      std::snprintf(hex, sizeof hex, "%02x", unsigned(packet.buffer[i]));
      args += hex;
    }
    const std::string where = target ? std::to_string(target->objectUID) : "none";
    trace.lines.push_back("call " + classNameOf(*call.getClass()) + " " + where + " " + args);
  }
  void onDraw(bool bFloat, double argument, double result) override {
    char text[96];
    // Nine significant digits tell any two floats apart; doubles that differ only beyond that
    // print alike.
    std::snprintf(text, sizeof text, "draw %s %.9g = %.9g", bFloat ? "getF" : "getI", argument, result);
    trace.lines.push_back(text);
  }
  void onSent(const ClassInfo& what) override { trace.lines.push_back("sent " + classNameOf(what)); }

 private:
  WaveCensus::Trace& trace;
};

// The enemies of the trace's register lines that count for the wave's end.
int countingEnemiesOf(NetRole& role, const WaveCensus::Trace& trace) {
  int n = 0;
  for (const std::string& line : trace.lines) {
    if (line.rfind("register ", 0) != 0) continue;
    // The UID follows the last space: "register WaveFirst 301" gives 301.
    const int32_t uid = std::atoi(line.c_str() + line.rfind(' ') + 1);
    auto* enemy = dynamic_cast<Enemy*>(role.lookupObject(uid));
    if (enemy && enemy->bCountsForWave) ++n;
  }
  return n;
}

void buildOn(GameSessionHarness& h, NetRole& role, MyRootObject* root, int32_t wave, WaveCensus::Trace& trace,
             int* countingEnemies = nullptr) {
  GameController* gc = root ? root->getGameController() : nullptr;
  if (!gc) {
    // A side without a controller leaves this one line, which differs from any real build's first
    // line, "state 5".
    trace.lines.push_back("(no game controller)");
    return;
  }
  WaveCensus::record(h, role, [&] {
    // Wave 37 is planet 3, wave 7 in it; all three are set before the set-up state runs.
    gc->wave = wave;
    gc->planet = wave / 10;
    gc->waveInPlanet = wave % 10;
    trace.lines.push_back("state 5");
    gc->state = GameController::GAMESTATE_WAVE_SETUP;
    gc->local_onStateChange();
    char field[64];
    // Read between the two states, so the sizes are those that set-up left for the create state.
    std::snprintf(field, sizeof field, "state 6 W %.9g H %.9g", double(Wave::W()), double(Wave::H()));
    trace.lines.push_back(field);
    gc->state = GameController::GAMESTATE_WAVE_CREATE;
    gc->local_onStateChange();
  }, trace);
  // Counted before the clearing below, while the built wave is still in place for the lookup by
  // UID.
  if (countingEnemies) *countingEnemies = countingEnemiesOf(role, trace);
  // GameState 8's clearing, left out of the record.
  WaveCensus::Trace ignored;
  WaveCensus::record(h, role, [&] {
    // record has just attached its recorder; taking it off here leaves only the execute flags in
    // force, and ignored stays empty.
    role.traceRecorder = nullptr;
    if (Wave* w = gc->getCurrentWave()) w->local_clearWave();
  }, ignored);
}

}  // namespace

int WaveCensus::Trace::count(const std::string& prefix) const {
  int n = 0;
  // rfind from position 0 can match only at the line's start.
  for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

std::vector<std::string> WaveCensus::Trace::from(const std::string& prefix) const {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(prefix, 0) == 0) return std::vector<std::string>(lines.begin() + std::ptrdiff_t(i), lines.end());
  return {};
}

std::string WaveCensus::compare(const Trace& server, const Trace& client) {
  const size_t n = std::max(server.lines.size(), client.lines.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string s = i < server.lines.size() ? server.lines[i] : "(end)";
    const std::string c = i < client.lines.size() ? client.lines[i] : "(end)";
    if (s != c) return "line " + std::to_string(i + 1) + ": server \"" + s + "\", client \"" + c + "\"";
  }
  return std::string();
}

std::unique_ptr<RoleRecorder> WaveCensus::recorderFor(Trace& trace) { return std::make_unique<TraceRecorder>(trace); }

void WaveCensus::record(GameSessionHarness& h, NetRole& role, const std::function<void()>& code, Trace& trace) {
  TraceRecorder recorder(trace);
  h.as(role, [&] {
    const bool bServer = role.bExecutesOnServer, bClient = role.bExecutesOnClient;
    role.bExecutesOnServer = role.bExecutesOnClient = true;
    role.traceRecorder = &recorder;
    code();
    // The recorder lives in this call's frame, so the role must let go of it before the return.
    role.traceRecorder = nullptr;
    role.bExecutesOnServer = bServer;
    role.bExecutesOnClient = bClient;
  });
}

WaveCensus::Result WaveCensus::build(GameSessionHarness& h, int32_t wave) {
  Result result;
  buildOn(h, h.serverRole(), h.serverRoot(), wave, result.server, &result.countingEnemies);
  buildOn(h, h.clientRole(0), h.clientRoot(0), wave, result.client);
  result.firstDifference = compare(result.server, result.client);
  return result;
}
