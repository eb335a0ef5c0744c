#include "cutscenes/CutsceneFanDevice.h"

#include <algorithm>
#include <cmath>

#include "base/ErrorManager.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/CutsceneSprite.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "object/QelBase.h"

namespace {
constexpr double FAN_DEVICE_STOP_FADE = 0.25;
} // namespace

CutsceneFanDevice::CutsceneFanDevice() {
  sheet = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"fan"));
  if (!sheet || sheet->skins.empty()) QEL_FATAL(u"Could not find resource '%s'.", u"fan");
}

CutsceneFanDevice::~CutsceneFanDevice() { slot.stop(FAN_DEVICE_STOP_FADE); }

void CutsceneFanDevice::build(QelBase& layer) {
  earth = new CutsceneSprite();
  earth->setSkin(cutsceneFrame(cutsceneSheet(u"planets"), 3));
  earth->setPositionNow(V3(float(Cutscene::screenW() / 2 / 2), float(Cutscene::screenH() / 2 / 4), 0.0f));
  earth->updateXform();
  layer.addChild(earth);
  blades = new Renderable();
  layer.addChild(blades);
  overlay = new Renderable();
  layer.addChild(overlay);
  overlay->setSkin(sheet->skins.back());
  overlay->color &= 0x00ffffffu;
  place();
}

int CutsceneFanDevice::bladeFrame(float phase, int skinCount) {
  return std::min(int(std::floor(float(skinCount - 1) * phase)), skinCount - 1);
}

void CutsceneFanDevice::advance(double time, double dt) {
  fanSpeed.tick(time, dt);
  overlayValue.tick(time, dt);
  phase += fanSpeed.value * std::min(8.0f * float(dt), 0.5f);
  phase = std::fmod(phase, 1.0f);
  if (phase < 0.0f) phase += 1.0f;
  const int n = int(sheet->skins.size());
  blades->setSkin(sheet->skins[size_t(std::max(0, bladeFrame(phase, n)))]);
  const auto alpha = uint32_t(std::floor(255.0f * std::clamp(overlayValue.value, 0.0f, 1.0f)));
  overlay->color = (overlay->color & 0x00ffffffu) | (alpha << 24);
}

void CutsceneFanDevice::place() {
  const V3 at = earth->getPosition();
  blades->setPosition(at.x, at.y, at.z);
  blades->updateXform();
  const V3 on = blades->getPosition();
  overlay->setPosition(on.x, on.y, on.z);
  overlay->updateXform();
}
