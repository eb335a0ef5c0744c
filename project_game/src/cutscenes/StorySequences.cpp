#include "cutscenes/StorySequences.h"

#include "cutscenes/CutsceneIntro1.h"
#include "cutscenes/CutsceneIntro2.h"
#include "cutscenes/CutsceneIntro3.h"
#include "cutscenes/CutsceneIntro4.h"
#include "cutscenes/CutsceneIntro5.h"

namespace {
constexpr int32_t STACK_INTRO = 1;
} // namespace

void StorySequences::build(int32_t stackID, QelBase& list) {
  if (stackID == STACK_INTRO) {
    list.addChild(new CutsceneIntro1());
    list.addChild(new CutsceneIntro2());
    list.addChild(new CutsceneIntro3());
    list.addChild(new CutsceneIntro4());
    list.addChild(new CutsceneIntro5());
  }
}
