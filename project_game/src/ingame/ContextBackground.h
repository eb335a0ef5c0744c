#pragma once
// The in-game background screen, drawn behind the play field: the scrolling
// starfield of the space planets with a second one that fades in for a
// hyperspace jump, or the backdrop of a scenery planet (underwater with a
// depth tint, a dark cave wall over black, a storm with lightning and
// thunder, the earth with drifting sparks). Made on every side; the speed and the direction are its
// replicated state, so that a peer that joins later sees the same motion.
// The animation and the drawing run only where the role is not the server.
//
// The backdrops, the starfields and the spark layer are not children of the
// screen: it ticks and draws them itself.

#include <cstdint>
#include <memory>

#include "object/InterpolatedValue.h"
#include "object/QelBase.h"
#include "world/BackgroundScreen.h"

class Renderable;
class StarfieldBackground;

class ContextBackground : public BackgroundScreen {
  QEL_DECLARE_CLASS(ContextBackground)

 public:
  enum SceneryStyle : int32_t {
    SCENERY_NONE,
    SCENERY_SPACE,
    SCENERY_UNDERWATER,
    SCENERY_BLACK,
    SCENERY_STORM,
    SCENERY_EARTH,
    SCENERY_STYLE_COUNT
  };
  static constexpr int32_t STARFIELD_DEFAULT = 0;

  // The starfield, the five backdrops and, off the server at detail 1 and
  // above, the hyperspace starfield at alpha 0.
  ContextBackground();
  ~ContextBackground() override;

  // The camera height of the level document that the current game plays;
  // false without one.
  static bool levelCameraY(float& y);

  int32_t getSceneryStyle() const override { return sceneryStyle; }
  float getStarfieldSpeed() const override { return speed; }

  // The child list, then speed and direction as 16-bit floats.
  void netSerializeState(Packet& packet) override;
  // The starfield (not the hyperspace one) takes the replicated speed and
  // direction as its targets.
  void netPostReplicate() override;
  // A peer's starfield style other than the default, or scenery style out of
  // range, is a corrupt call.
  bool acceptsCall(const RPC& call, UString& why) const override;

  // The same style does nothing; else the front effects screen is emptied,
  // last child first, and off the server at detail above 0 gets the
  // style's layer: water caustics for underwater, rain for the storm.
  void local_setSceneryStyle(int32_t style) override;
  // Only the default style; the starfield's look follows the four
  // space-background switches.
  void local_setStarfieldStyle(int32_t style) override;
  // The starfields and the cave wall move to the speed; the hyperspace fade
  // goes to 1 or 0.
  void local_setStarfieldSpeed(float speed, bool bHyperspace);
  // The starfields and the cave wall turn to the angle, the shorter way.
  void local_setStarfieldDirection(float angle);

  void setStarfieldStyle(int32_t style) override;
  void setSceneryStyle(int32_t style) override;
  void setStarfieldDirection(float angle) override;
  void setStarfieldSpeed(float speed, bool bHyperspace) override;

  // The children; off the server the fade and the layers of the style.
  void tickContents(double time, double dt) override;
  // The children, then the layers of the style; with the debug lock open and
  // F3 held, only the camera's view rectangle.
  void renderContents() override;

  InterpolatedValue hyperspaceFade;
  std::unique_ptr<StarfieldBackground> starfield;
  // Null unless built.
  std::unique_ptr<StarfieldBackground> hyperspaceStarfield;
  float speed = 0.0f;
  float direction = 1.5707964f;
  int32_t sceneryStyle = SCENERY_NONE;
  std::unique_ptr<Renderable> underwaterBackdrop;
  std::unique_ptr<Renderable> stormBackdrop;
  // Its alpha shows the lightning.
  std::unique_ptr<Renderable> lightningBackdrop;
  // Seconds spent in the storm style, and the storm time of the next lightning.
  double stormClock = 0.0;
  double nextThunder = 10.0;
  InterpolatedValue lightningFlash;
  std::unique_ptr<Renderable> earthBackdrop;
  // The cave's rock wall, dim, tiled over the black and scrolling as the
  // starfield would.
  std::unique_ptr<StarfieldBackground> caveBackdrop;
  // Its children are the sparks.
  QelBase sparkLayer;
  // The tick time from which the next spark may come.
  double nextSpark = 0.0;

 private:
  void tickStorm(double dt);
  void tickEarth(double time, double dt, float cameraY);
};
