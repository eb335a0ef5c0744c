/*
 * Turns a story stack's number into the overlays that tell it, creating them and handing them to
 * the caller's list. Some stacks are a fixed row of scenes, others a journey made by storyJourney,
 * which puts a star map with the story theme before the arrival. The optional mission overview
 * goes on last, whichever known stack was built.
 */
#include "cutscenes/StorySequences.h"

#include "audio/SoundStream.h"
#include "cutscenes/CutsceneFortuneTellerArrive.h"
#include "cutscenes/CutsceneFortuneTellerJourney.h"
#include "cutscenes/CutsceneFortuneTellerReturn.h"
#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"
#include "cutscenes/CutscenePlanetCaveArrive.h"
#include "cutscenes/CutscenePlanetCaveDone.h"
#include "cutscenes/CutscenePlanetEarthArrive.h"
#include "cutscenes/CutscenePlanetEarthDone1.h"
#include "cutscenes/CutscenePlanetEarthDone2.h"
#include "cutscenes/CutscenePlanetEarthDone3.h"
#include "cutscenes/CutscenePlanetEarthDone4.h"
#include "cutscenes/CutscenePlanetStormArrive.h"
#include "cutscenes/CutscenePlanetStormDone.h"
#include "cutscenes/CutscenePlanetWaterArrive.h"
#include "cutscenes/CutscenePlanetWaterDone.h"
#include "cutscenes/CutsceneStarMap.h"
#include "cutscenes/CutsceneTheEnd.h"
#include "cutscenes/CutsceneWin1.h"
#include "cutscenes/CutsceneWin2.h"
#include "cutscenes/CutsceneWin3.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "overlays/MissionProgressOverlay.h"

namespace {
constexpr int32_t STACK_INTRO = 1;

SoundStream* storyTheme() {
  // Gives null when the resource found is not a SoundStream, and the star map then receives that
  // null.
  return dynamic_cast<SoundStream*>(qel->pResourceManager->find(true, u"musicTheme"));
}

// A star map of the leg to the stack's place, then the arrival there.
template <class Arrival>
void storyJourney(QelBase& list, int32_t leg) {
  list.addChild(new CutsceneStarMap(leg, storyTheme()));
  list.addChild(new Arrival());
}
} // namespace

// Stack 6 with bMissionProgress set appends three overlays: the star map of leg 3, the cave
// arrival and the overview with false. The list is not emptied first, so what it already holds
// stays in front.
void StorySequences::build(int32_t stackID, QelBase& list, bool bMissionProgress) {
  switch (stackID) {
    case STACK_INTRO:
      list.addChild(new CutsceneIntro1());
      list.addChild(new CutsceneIntro2());
      list.addChild(new CutsceneIntro3());
      list.addChild(new CutsceneIntro4());
      list.addChild(new CutsceneIntro5());
      break;
    case 2: list.addChild(new CutsceneFortuneTellerJourney()); break;
    case 3: storyJourney<CutsceneFortuneTellerArrive>(list, 0); break;
    // The leg does not follow from the stack number: the journeys use legs 0, 1, 3, 5, 7 and 8, so
    // a new case has to name its own.
    case 4: storyJourney<CutscenePlanetWaterArrive>(list, 1); break;
    case 5: list.addChild(new CutscenePlanetWaterDone()); break;
    case 6: storyJourney<CutscenePlanetCaveArrive>(list, 3); break;
    case 7: list.addChild(new CutscenePlanetCaveDone()); break;
    case 8: storyJourney<CutscenePlanetStormArrive>(list, 5); break;
    case 9: list.addChild(new CutscenePlanetStormDone()); break;
    case 10: storyJourney<CutsceneFortuneTellerReturn>(list, 7); break;
    case 11: storyJourney<CutscenePlanetEarthArrive>(list, 8); break;
    case 12:
      list.addChild(new CutscenePlanetEarthDone1());
      list.addChild(new CutscenePlanetEarthDone2());
      list.addChild(new CutscenePlanetEarthDone3());
      list.addChild(new CutscenePlanetEarthDone4());
      break;
    case STACK_MISSION_WON:
      list.addChild(new CutsceneWin1());
      list.addChild(new CutsceneWin2());
      list.addChild(new CutsceneWin3());
      list.addChild(new CutsceneTheEnd());
      break;
    // Returns instead of breaking, so that an unknown number leaves the list untouched and gets no
    // overview either.
    default: return;
  }
  if (bMissionProgress) list.addChild(new MissionProgressOverlay(stackID == STACK_MISSION_WON));
}
