/*
 * Turns an enemy kind or a barrier size into a finished object by picking the class, having
 * WaveSpawn build it and, for the Morblet family, applying the dress in a fixed order.
 */
#include "waves/WaveCrew.h"

#include "enemies/Barrier5_0.h"
#include "enemies/Barrier5_1.h"
#include "enemies/Barrier5_2.h"
#include "enemies/Morblet.h"
#include "enemies/MorbletEggLayer.h"
#include "enemies/MorbletZapper.h"
#include "enemies/MorblingEnemy.h"
#include "waves/WaveSpawn.h"

namespace WaveCrewLocal {

constexpr int32_t kPlainStyle = 0, kEggLayerStyle = 1, kZapperStyle = 2;
constexpr int32_t kPilotFace = 1, kZapperFace = 3;

// A Morblet of class T in the dress; a negative face keeps the constructed
// one, a negative brightness the constructed brightness.
template <class T>
Morblet* dressed(int32_t style, int32_t frame, int32_t face, float brightness) {
  // T decides the behaviour and the arguments only the looks, so the caller must pair each class
  // with its own style and face.
  auto* morblet = WaveSpawn::make<T>();
  morblet->setSkinStyle(style, frame);
  if (face >= 0) morblet->setFace(face);
  if (brightness >= 0.0f) morblet->setBrightness(brightness);
  morblet->setLookMode(WaveCrew::LOOK_AT_PLAYER);
  return morblet;
}

template <class B>
Barrier5* barrierOf(float arc, float offset) {
  return WaveSpawn::make<B>([&](B& b) { b.construct(nullptr, 1.0f, 1.0f, arc, offset); });
}

}  // namespace WaveCrewLocal

// The negative brightness makes dressed skip setBrightness, so the constructed value stays.
Enemy* WaveCrew::make(Kind kind, int32_t bodyFrame) { return make(kind, bodyFrame, -1.0f); }

Enemy* WaveCrew::make(Kind kind, int32_t bodyFrame, float brightness) {
  using namespace WaveCrewLocal;
  switch (kind) {
    case Kind::Morblet: return dressed<Morblet>(kPlainStyle, bodyFrame, -1, brightness);
    case Kind::EggLayer: return dressed<MorbletEggLayer>(kEggLayerStyle, bodyFrame, kPilotFace, brightness);
    case Kind::Zapper: return dressed<MorbletZapper>(kZapperStyle, bodyFrame, kZapperFace, brightness);
    // A morbling leaves the switch for the return at the end, where the body frame and brightness
    // are ignored.
    case Kind::Morbling: break;
  }
  return WaveSpawn::make<MorblingEnemy>();
}

Barrier5* WaveCrew::barrier(int32_t size, float arc, float offset) {
  using namespace WaveCrewLocal;
  // The size is carried by the class alone; construct gets the same scale of 1 for each of them.
  if (size == 0) return barrierOf<Barrier5_0>(arc, offset);
  if (size == 1) return barrierOf<Barrier5_1>(arc, offset);
  return barrierOf<Barrier5_2>(arc, offset);
}
