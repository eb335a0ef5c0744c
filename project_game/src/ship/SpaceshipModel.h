#pragma once
// The player's spaceship as a stack of sprite layers cut from picture sheets:
// hull, cockpit, up to three paint jobs and a shine drawn twice, each tinted by
// its own colour, all showing the same frame chosen from the bank and the
// heading. Behind the body it carries its exhaust and two side flames at the
// wing tips that grow with the bank. Its owner moves it, feeds it the bank,
// ticks and draws it and carries its state in its own.

#include <cstdint>

#include "base/UString.h"
#include "gfx/Renderable.h"
#include "ship/SpaceshipExhaust.h"

class Packet;
class Texture;

class SpaceshipModel : public Renderable {
 public:
  SpaceshipModel();
  ~SpaceshipModel() override;

  // Looks up the hull, cockpit and shine sheets; the style becomes 1.
  void loadLayerSkins();
  // The nine paint colours: plain, cockpit, fuselage, pods and wing paint,
  // two shines and the exhaust's two.
  void setPaintColours(UColor plain, UColor cockpit, UColor fuselagePaint, UColor podsPaint, UColor wingPaint,
                       UColor specular1, UColor specular2, UColor exhaustColour, UColor exhaustColour2);
  // Paint jobs 1 to 3 are A to C; 4 is D, which has no pods; anything else is
  // none. The sheets show from the next setBank.
  void applyPaintJobs(int32_t fuselage, int32_t pods, int32_t wing);
  // Frame mode 0 by heading and bank (in play), 1 by bank only, 2 by heading
  // only; any other mode shows frame 0.
  void setBank(float bank, int32_t frameMode);
  // 1 and 2 are the styles whose exhaust follows the ship's thrust.
  int32_t getDisplayStyle() const { return displayStyle; }
  void setExhaustThrust(float width, float thrust) { exhaust.setThrust(width, thrust); }
  // The exhaust's particles go (a ship that enters leaves no old trail).
  void resetExhaust() { exhaust.resetParticles(); }

  void updateXform() override;
  void tick(double time, double delta) override;
  void render() override;
  void netSerializeState(Packet& packet) override;
  void netPostReplicate() override;

  int32_t displayStyle = 0;
  Texture* plainSheet = nullptr;
  Texture* cockpitSheet = nullptr;
  Texture* fuselagePaintSheet = nullptr;
  Texture* podsPaintSheet = nullptr;
  Texture* wingPaintSheet = nullptr;
  Texture* specularSheet = nullptr;
  float bankInput = 0.0f;
  float frameBank = 0.0f;
  SpaceshipExhaust exhaust;
  Renderable sideFlame1;
  Renderable sideFlame2;
  Renderable plainLayer;
  Renderable cockpitLayer;
  Renderable fuselagePaintLayer;
  Renderable podsPaintLayer;
  Renderable wingPaintLayer;
  Renderable specularLayer1;
  Renderable specularLayer2;
  int32_t fuselagePaintJob = 0;
  int32_t podsPaintJob = 0;
  int32_t wingPaintJob = 0;

 private:
  // The sheet of the name; fatal when it is missing or has fewer frames than
  // the hull sheet, whose frame index every layer uses.
  Texture* layerSheet(const char16_t* name) const;
};
