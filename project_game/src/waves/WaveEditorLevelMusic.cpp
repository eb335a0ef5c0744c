/*
 * Swaps the current game's music for its planet's own, and changes nothing without a
 * GameController or with a planet index outside the table.
 */
#include "waves/WaveEditorLevelMusic.h"

#include "world/GameController.h"
#include "world/PlanetData.h"

QEL_REGISTER_CLASS(WaveEditorLevelMusic, WaveEditorLevel, QEL_FACTORY(WaveEditorLevelMusic));

void WaveEditorLevelMusic::local_createWave() {
  auto* gc = dynamic_cast<GameController*>(currentGameController());
  if (!gc || gc->planet < 0 || gc->planet >= PlanetData::kPlanets) return;
  gc->setMusic(PlanetData::getPlanetMusic(gc->planet));
}
