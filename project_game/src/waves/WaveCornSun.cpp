/*
 * Builds the corn as three nested groups under one generator and then lets a small state machine
 * run the wave and its sun. Creation ends by entering the running state. From there the server's
 * tick watches the enemy layer and starts the sunset when it is empty, and entering that state
 * schedules the last one, which alone lets the wave finish. Machines that show the game make the
 * two corona pictures after replication, and work out their size in every tick from nothing but
 * the state and the time spent in it.
 */
#include "waves/WaveCornSun.h"

#include <algorithm>
#include <cstdint>

#include "base/Logger.h"
#include "base/V3.h"
#include "engine/Qel.h"
#include "engine/ResourceManager.h"
#include "enemies/CornEnemy.h"
#include "enemies/EnemyGeneratorN.h"
#include "enemies/EnemyGroup.h"
#include "gfx/Skin.h"
#include "object/ClientScope.h"
#include "object/ReplicationRole.h"
#include "waves/StagedWaveState.h"
#include "waves/WaveSpawn.h"
#include "world/GameWorld.h"
#include "world/PictureItem.h"

QEL_REGISTER_CLASS(WaveCornSun, Wave, QEL_FACTORY(WaveCornSun));

namespace WaveCornSunLocal {

// A corn: from 1.2 W out to its side, at a height within H / 4 of the
// middle, 50 a second toward -x, scale 0.65 to 1, heating at 0.5.
constexpr float kHeightRange = 0.5f;
constexpr float kHeightOffset = 0.25f;
constexpr double kStartOut = 1.2;
constexpr float kCornSpeed = 50.0f;
constexpr float kPi = 3.1415927f;
constexpr float kScaleRange = 0.35f;
constexpr float kScaleLeast = 0.65f;
constexpr float kHeatRate = 0.5f;
// The coronas: 3 H up, red and still, orange turning at 0.1 rad/s, up to
// eight times wide and four times high.
constexpr float kSunHeight = 3.0f;
constexpr uint32_t kRed = 0xffff0000u;
constexpr uint32_t kOrange = 0xffff8000u;
constexpr float kOrangeSpin = 0.1f;
constexpr float kWide = 8.0f;
constexpr float kHigh = 4.0f;
// Equals the one-second ramp in sunSize, so the two must change together: with a shorter time here
// the wave could end while the coronas are still shrinking.
constexpr double kSetSeconds = 1.0;

// With no replication role set, the machine counts as one that shows the game; only a server role
// is excluded.
bool isDisplaySide() { return !(ReplicationRole::current && ReplicationRole::current->isServer()); }

// Returns null, after a logged warning, when the picture is not found, so callers must test the
// result. The corona starts at zero scale and shows nothing until tick gives it a size. It belongs
// to no layer yet.
PictureItem* makeCorona(const char16_t* skinName, float spin, uint32_t colour, float h) {
  auto* skin = qel && qel->pResourceManager ? dynamic_cast<Skin*>(qel->pResourceManager->find(false, skinName))
                                            : nullptr;
  if (!skin) {
    QEL_LOG(u"Warning: no picture '%s' for the sun's corona.", skinName);
    return nullptr;
  }
  auto* corona = new PictureItem(skin, spin, 1.0);
  corona->position = V3(0.0f, kSunHeight * h, 0.0f);
  corona->updateXform();
  corona->color = colour;
  corona->scale2 = V3(0.0f, 0.0f, 0.0f);
  return corona;
}

}  // namespace WaveCornSunLocal

WaveCornSun::WaveCornSun() {
  titleTextId = textKey(u"WAVECORNSUN1");
  subtitleTextId = textKey(u"WAVECORNSUN2");
}

WaveCornSun::~WaveCornSun() {
  for (PictureItem* corona : {corona1(), corona2()})
    if (corona) corona->bDead = true;
}

PictureItem* WaveCornSun::corona1() const { return static_cast<PictureItem*>(pCorona1.get()); }
PictureItem* WaveCornSun::corona2() const { return static_cast<PictureItem*>(pCorona2.get()); }

void WaveCornSun::netSerializeState(Packet& packet) { StagedWaveState::serialize(packet, *this, STATE_OVER); }

float WaveCornSun::sunSize(int32_t state, double seconds) {
  const float t = std::clamp(float(seconds), 0.0f, 1.0f);
  if (state == STATE_RUNNING) return 1.0f - (1.0f - t) * (1.0f - t);
  if (state == STATE_SETTING) return 1.0f - t * t;
  return 0.0f;
}

void WaveCornSun::tick(double time, double delta) {
  using namespace WaveCornSunLocal;
  QelBase::tick(time, delta);
  {
    ClientScope client;
    const GameWorld* GC = currentGameController();
    // The state test makes this fire once, since the change leaves STATE_RUNNING, and keeps it
    // from firing before the corn have been made.
    if (!client.bActive && state == STATE_RUNNING && GC && GC->enemyLayer && !GC->enemyLayer->pFirstChild)
      gotoState(STATE_SETTING, 0.0);
  }
  if (!isDisplaySide()) return;
  const float f = sunSize(state, timeInState);
  for (PictureItem* corona : {corona1(), corona2()}) {
    if (!corona) continue;
    corona->scale2 = V3(kWide * f, kHigh * f, f);
    corona->updateXform();
  }
}

void WaveCornSun::netPostReplicate() {
  using namespace WaveCornSunLocal;
  Wave::netPostReplicate();
  // The flag is set only after the layer is known to exist, so a call that comes too early leaves
  // the work to a later one. It is set before the pictures are looked up, so a missing picture is
  // not tried or logged again.
  if (bCoronasMade || !isDisplaySide()) return;
  GameWorld* GC = currentGameController();
  if (!GC || !GC->effectLayer) return;
  bCoronasMade = true;
  const float h = H();
  PictureItem* red = makeCorona(u"godcorona1:0", 0.0f, kRed, h);
  PictureItem* orange = makeCorona(u"godcorona2:0", kOrangeSpin, kOrange, h);
  for (PictureItem* corona : {red, orange})
    if (corona) GC->effectLayer->addChild(corona);
  pCorona1.set(red);
  pCorona2.set(orange);
}

// Without the state test the wave could end as soon as the corn are gone, cutting off the sunset.
bool WaveCornSun::isFinished() { return state == STATE_OVER && Wave::isFinished(); }

void WaveCornSun::local_onStateChange() {
  if (state == STATE_SETTING) gotoState(STATE_OVER, WaveCornSunLocal::kSetSeconds);
}

void WaveCornSun::local_createWave() {
  using namespace WaveCornSunLocal;
  auto* groups = WaveSpawn::into<EnemyGeneratorN>(WaveSpawn::enemyContainer(),
                                                  [](EnemyGeneratorN& g) { g.construct(1); });
  for (int32_t g = 0; g < GROUPS; ++g) {
    auto* group = WaveSpawn::memberOf<EnemyGroup>(*groups);
    for (int32_t k = 0; k < 3 + g; ++k) {
      // Even members start on the left and odd ones on the right, so the group of three comes
      // left, right, left.
      const float s = k % 2 == 0 ? -1.0f : 1.0f;
      // The height and the scale are drawn in statements of their own, which fixes their order;
      // C++ leaves the order of draws inside one argument list open.
      const float r1 = WaveSpawn::drawF(kHeightRange);
      const float y = H() * (r1 - kHeightOffset);
      auto* corn = new CornEnemy;
      WaveSpawn::registerNew(corn);
      const float r2 = WaveSpawn::drawF(kScaleRange);
      corn->construct(V3(scaled(W(), kStartOut * double(s)), y, 0.0f), kCornSpeed, s * kPi, kScaleLeast + r2,
                      kHeatRate);
      WaveSpawn::postReplicate(corn);
      group->addMember(corn);
    }
  }
  gotoState(STATE_RUNNING, 0.0);
}
