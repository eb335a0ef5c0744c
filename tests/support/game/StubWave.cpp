/*
 * Supplies waves that end by the controller's state and clock alone. Constructing a StubWaves
 * resets the static settings, so bOfferCleanSweep has to be set after that.
 */
#include "support/game/StubWave.h"

#include "object/ReplicationRole.h"
#include "world/GameWorld.h"
#include "world/GameObject.h"

bool StubWave::isFinished() {
  const GameWorld* gc = currentGameController();
  return gc && gc->state == GameWorld::GAMESTATE_WAVE_PLAY && gc->timeInState >= playTime;
}

StubWaves::StubWaves(double playTime) {
  StubWave::playTime = playTime;
  StubWave::bOfferCleanSweep = false;
  StubWave::created = 0;
}

ReplicatedPtr<Wave> StubWaves::createWave(GameWorld& controller) {
  ReplicatedPtr<Wave> wave(new StubWave());
  if (ReplicationRole::current) ReplicationRole::current->registerObject(wave.get());
  // waveInPlanet counts from zero, so 9 is the tenth wave.
  wave->bBossWave = controller.waveInPlanet == 9;
  wave->bCleanSweepBonus = StubWave::bOfferCleanSweep;
  ++StubWave::created;
  return wave;
}
