/*
 * Runs a staged wave's fields through one routine for both directions and checks what was read
 * before the stage changes.
 */
#include "waves/StagedWaveState.h"

#include <cmath>

#include "base/Logger.h"
#include "object/Packet.h"
#include "world/Wave.h"

bool StagedWaveState::serialize(Packet& packet, Wave& wave, int32_t lastState) {
  // The qualified call skips virtual dispatch; a wave whose override calls this helper would
  // otherwise recurse.
  wave.Wave::netSerializeState(packet);
  // Locals take the read, so a refused copy leaves the stage alone, though Wave's own part has
  // already been read.
  int32_t newState = wave.state, newGoto = wave.stateGoto;
  float newTime = float(wave.timeInState);
  packet.doVarInt(&newState);
  packet.doVarInt(&newGoto);
  packet.doFloat16(&newTime);
  if (packet.isWriting() || packet.hasError()) return false;
  if (newState < 0 || newState > lastState || newGoto < 0 || newGoto > lastState) {
    QEL_LOG(u"Warning: wave state %d (to %d) outside 0 .. %d ignored.", newState, newGoto, lastState);
    return false;
  }
  if (!std::isfinite(newTime) || newTime < 0.0f) {
    QEL_LOG(u"Warning: wave state %d with a time in it that is not finite or below 0 ignored.", newState);
    return false;
  }
  wave.state = newState;
  wave.stateGoto = newGoto;
  wave.timeInState = double(newTime);
  return true;
}
