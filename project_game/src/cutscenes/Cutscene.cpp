#include "cutscenes/Cutscene.h"

#include <cmath>

#include "audio/QelAudio.h"
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "base/ErrorManager.h"
#include "base/LogicalScreen.h"
#include "cutscenes/CutsceneGalaxy.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "fonts/EffectGroup.h"
#include "gfx/BlendCamera.h"
#include "gfx/PlanetCamera.h"
#include "language/Language.h"
#include "menus/ScreenFade.h"
#include "object/InterpolatedValue.h"
#include "overlays/SpeechBubble.h"
#include "world/GameObject.h"
#include "world/GameServices.h"

namespace {

// Captions: lines centred on x, the block's bottom edge on the position's y.
constexpr uint32_t CAPTION_FLAGS = 36;
// How far above the screen's bottom the last caption line ends.
constexpr int32_t CAPTION_MARGIN = 10;
// A bubble keeps this far inside the visible scene.
constexpr float BUBBLE_EDGE_MARGIN = 5.0f;
constexpr float BUBBLE_OFFSET = 20.0f;

// Both layers look from the logical screen's distance, whatever the window.
void placeCamera(Camera& camera) {
  camera.eye = V3(0.0f, 0.0f, -float(Cutscene::screenW() / 2));
  camera.target = V3(0.0f, 0.0f, 0.0f);
}

} // namespace

int32_t Cutscene::screenW() { return kLogicalScreenWidth; }
int32_t Cutscene::screenH() { return kLogicalScreenHeight; }

Cutscene::Cutscene() {
  BlendCamera* cam = blendCamera();
  placeCamera(*cam);
  cam->basePosition = cam->eye;
  sceneLayer = addChild(new QelBase());
  captionLayer = new Context();
  placeCamera(*captionLayer->camera);
  addChild(captionLayer);
  caption = new EffectGroup(GameServices::get().gameFont(u"fontLarge"),
                            V3(0.0f, float(CAPTION_MARGIN - screenH() / 2), 0.0f), true, CAPTION_FLAGS);
  caption->wrapWidth = 0.9f * float(screenW());
  caption->bRemoveWhenEmpty = false;
  captionLayer->addChild(caption);
}

Cutscene::~Cutscene() = default;

void Cutscene::constructWithGalaxy() {
  sceneLayer->addChildFirst(new CutsceneGalaxy());
}

BlendCamera* Cutscene::blendCamera() const { return static_cast<BlendCamera*>(camera); }

void Cutscene::onActivate(bool) {
  QelAudio* audio = qel ? qel->pQelAudio.get() : nullptr;
  if (!musicStream || !audio || audio->pCurrentMusic == musicStream) return;
  audio->setMusic(musicStream);
}

void Cutscene::onDeactivate(bool) {}

void Cutscene::tickContents(double time, double step) {
  scriptTime = time;
  scriptStep = step;
  script(time, step);
  QelBase::tick(time, step);
}

void Cutscene::script(double, double) {}

void Cutscene::showCaption(const UString& text, double seconds) { caption->showText(text, seconds); }

void Cutscene::say(bool bubbleOnLeft, const UString& text, double seconds) {
  if (!speaker) return;
  createSpeechBubble(speaker, bubbleOnLeft, text, seconds);
  playNamedSound(u"speechBeep", 1.0f);
}

void Cutscene::sayFortuneTeller(bool bubbleOnLeft, const UString& text, double seconds) {
  auto* bubble = new SpeechBubble(0, true);
  bubble->setPosition(-80.0f, 0.0f, 0.0f);
  if (bubbleOnLeft) bubble->setScale(-1.0f, 1.0f, 1.0f);
  bubble->setText(text, 0.0f, seconds);
  sceneLayer->addChild(bubble);
  playNamedSound(u"speechBeep2", 1.0f);
}

void Cutscene::playLines(std::span<const ScriptLine> lines, bool bSayOnLeft) {
  for (const ScriptLine& line : lines) {
    if (!due(line.at)) continue;
    if (line.voice == LINE_SAY) say(bSayOnLeft, text(line.key), line.seconds);
    else if (line.voice == LINE_TELLER) sayFortuneTeller(true, text(line.key), line.seconds);
    else showCaption(text(line.key), line.seconds);
  }
}

void Cutscene::createSpeechBubble(CutsceneSpaceship* actor, bool bubbleOnLeft, const UString& text, double seconds) {
  if (!actor) return;
  auto* bubble = new SpeechBubble(0, false);
  const V3 offset(bubbleOnLeft ? -BUBBLE_OFFSET : BUBBLE_OFFSET, BUBBLE_OFFSET, 0.0f);
  bubble->setPosition(offset.x, offset.y, offset.z);
  if (bubbleOnLeft) bubble->setScale(-1.0f, 1.0f, 1.0f);
  const float w3 = float(screenW() / 3);
  const BlendCamera* cam = blendCamera();
  const float cx = cam->target.x, d = std::fabs(cam->eye.z);
  const float ax = actor->getPosition().x + offset.x;
  float width = w3;
  if (bubbleOnLeft && ax - w3 < cx - d + BUBBLE_EDGE_MARGIN) width = ax - (cx - d + BUBBLE_EDGE_MARGIN);
  else if (!bubbleOnLeft && ax + w3 > cx + d - BUBBLE_EDGE_MARGIN) width = (cx + d - BUBBLE_EDGE_MARGIN) - ax;
  bubble->setText(text, width, seconds);
  sceneLayer->addChild(bubble);
  actor->bubbleLink.set(bubble);
  actor->bubbleOffset = offset;
}

void Cutscene::addCamera(V3 target, int32_t easing, double seconds) {
  BlendCamera* cam = blendCamera();
  auto* move = new PlanetCamera(target.x, target.y, cam->eye.z);
  move->easing = easing;
  move->duration = seconds;
  cam->addChild(move);
}

UString Cutscene::text(const char16_t* key) {
  if (!qel || !qel->pLanguage) return UString();
  return UString(qel->pLanguage->getText(UString(key)));
}

void Cutscene::playNamedSound(const char16_t* name, float volume) {
  if (!qel || !qel->pResourceManager) return;
  if (auto* sound = dynamic_cast<Sound*>(qel->pResourceManager->find(false, name))) GameObject::playSound(sound, volume);
}

void Cutscene::fadeOutMusic() {
  QelAudio* audio = qel ? qel->pQelAudio.get() : nullptr;
  if (!audio || !audio->pCurrentMusic) return;
  audio->pCurrentMusic->setVolume(0.0f, 1.0);
  audio->pCurrentMusic = nullptr;
}

void Cutscene::setFadeTarget(float target) {
  ContextManager* manager = GameServices::get().contextManager();
  if (manager && manager->screenFade) manager->screenFade->target = target;
}

Sound* Cutscene::findSound(const char16_t* name) {
  auto* sound = dynamic_cast<Sound*>(qel->pResourceManager->find(true, name));
  if (!sound) QEL_FATAL(u"Could not find resource '%s'.", name);
  return sound;
}

SoundStream* Cutscene::findMusic(const char16_t* name) {
  return dynamic_cast<SoundStream*>(qel->pResourceManager->find(true, name));
}

void Cutscene::startMove(InterpolatedValue& value, float target, int32_t easing, float rate) {
  value.type = easing;
  value.setTarget(target, rate);
}
