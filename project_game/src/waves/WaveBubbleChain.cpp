#include "waves/WaveBubbleChain.h"

#include "base/V3.h"
#include "enemies/Bubble.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorblingEnemy.h"
#include "enemies/UfoSaucerEggLayer.h"
#include "nav/NavGotoCurve.h"
#include "nav/Navigator.h"
#include "waves/WaveSpawn.h"

QEL_REGISTER_CLASS(WaveBubbleChain, Wave, QEL_FACTORY(WaveBubbleChain));

namespace WaveBubbleChainFile {

// Three members of each kind, in chain order.
constexpr int32_t kPerKind = 3;
constexpr float kRadius[4] = {50.0f, 40.0f, 40.0f, 30.0f};
// A saucer sways with its heading; egg layers in pilot dress; all that can
// look at the ship do.
constexpr int32_t kSway = 2;
constexpr int32_t kEggLayerStyle = 1, kEggLayerFrame = 32;
constexpr int32_t kMorbletFrame = 24;
constexpr int32_t kPilotFace = 1;
constexpr int32_t kLookAtShip = 2;
// The start point dropped once, the curve then repeated for ever.
constexpr int32_t kCurveForEver = 2;
constexpr double kStartAbove = 1.2;
// Curves at 100 a second between points drawn in this box of W and H.
constexpr float kSpeed = 100.0f;
constexpr float kLeft = -0.9f, kTop = 0.9f, kRight = 0.9f, kBottom = -0.6f;
constexpr float kTangent = 200.0f;
// A bubble that never pops by itself in play.
constexpr double kNever = 999.0;
constexpr double kPopped = 1.0;

Enemy* makeMember(int32_t i) {
  switch (i / kPerKind) {
    case 0: {
      auto* saucer = WaveSpawn::make<UfoSaucerEggLayer>();
      saucer->navigator->setOrientationMode(kSway);
      return saucer;
    }
    case 1: {
      auto* layer = WaveSpawn::make<MorbletEggLayer>();
      layer->setSkinStyle(kEggLayerStyle, kEggLayerFrame);
      layer->setFace(kPilotFace);
      layer->setLookMode(kLookAtShip);
      return layer;
    }
    case 2: {
      auto* morblet = WaveSpawn::make<Morblet>();
      morblet->setSkinStyle(0, kMorbletFrame);
      morblet->setLookMode(kLookAtShip);
      return morblet;
    }
    default: return WaveSpawn::make<MorblingEnemy>();
  }
}

}  // namespace WaveBubbleChainFile

namespace WBC = WaveBubbleChainFile;

WaveBubbleChain::WaveBubbleChain() { titleTextId = textKey(u"WAVEBUBBLECHAIN"); }

float WaveBubbleChain::bubbleRadius(int32_t i) {
  return i >= 0 && i < MEMBERS ? WBC::kRadius[i / WBC::kPerKind] : 0.0f;
}

void WaveBubbleChain::local_createWave() {
  const float w = W(), h = H();
  Enemy* previous = nullptr;
  for (int32_t i = 0; i < MEMBERS; ++i) {
    Enemy* enemy = WBC::makeMember(i);
    WaveSpawn::addTo(WaveSpawn::enemyContainer(), enemy);
    enemy->navigator->setLoopMode(WBC::kCurveForEver);
    const float x = -w + WaveSpawn::drawF(2.0f * w);
    enemy->navigator->setPosition(V3(x, float(double(h) * WBC::kStartAbove), 0.0f), 0.0f, nullptr);
    WaveSpawn::command<NavGotoCurve>(enemy->navigator, [](NavGotoCurve& c) {
      c.setup(WBC::kSpeed, false, WBC::kLeft, WBC::kTop, WBC::kRight, WBC::kBottom, WBC::kTangent);
    });
    if (previous) {
      auto* bubble = WaveSpawn::make<Bubble>([&](Bubble& b) {
        b.construct(enemy, previous, bubbleRadius(i - 1), WBC::kNever, WBC::kNever, WBC::kPopped);
      });
      bubble->navigator->setPosition(V3(0.0f, 0.0f, 0.0f), 0.0f, previous);
      WaveSpawn::addTo(WaveSpawn::enemyContainer(), bubble);
    }
    previous = enemy;
  }
}
