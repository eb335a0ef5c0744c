/*
 * Runs six cutscenes through one constructor and one script, both reading the row that the scene
 * number selects. The constructor builds the stars, an optional sun, the planet and the ship, and
 * places the camera. The script then plays the row's lines and hangs the final move, the fade and
 * the close on the row's moveAt. Positions are stored as fractions of the screen and turned into
 * pixels when they are used, so the table holds for different screen sizes.
 */
#include "cutscenes/CutscenePlanet.h"

#include <numbers>
#include <span>

#include "cutscenes/CutsceneIntroPieces.h"
#include "cutscenes/CutsceneSpaceship.h"
#include "cutscenes/CutsceneSprite.h"
#include "gfx/BlendCamera.h"
#include "gfx/Renderable.h"

namespace {

// A line's time plus its seconds gives its end: 9.1 + 2.0 leads straight into 11.1, while 14.1 +
// 6.0 leaves a two-second pause before 22.1.
constexpr Cutscene::ScriptLine WATER_ARRIVE_LINES[] = {
    {9.1, u"CUTSCENEPLANETWATERARRIVE1", 2.0, Cutscene::LINE_SAY},
    {11.1, u"CUTSCENEPLANETWATERARRIVE2", 3.0, Cutscene::LINE_CAPTION},
    {14.1, u"CUTSCENEPLANETWATERARRIVE3", 6.0, Cutscene::LINE_CAPTION},
    {22.1, u"CUTSCENEPLANETWATERARRIVE4", 5.0, Cutscene::LINE_CAPTION},
    {27.1, u"CUTSCENEPLANETWATERARRIVE5", 4.0, Cutscene::LINE_SAY},
    {31.1, u"CUTSCENEPLANETWATERARRIVE6", 4.0, Cutscene::LINE_CAPTION},
    {35.1, u"CUTSCENEPLANETWATERARRIVE7", 3.0, Cutscene::LINE_SAY},
    {38.1, u"CUTSCENEPLANETWATERARRIVE8", 6.0, Cutscene::LINE_CAPTION},
    {46.1, u"CUTSCENEPLANETWATERARRIVE9", 4.0, Cutscene::LINE_CAPTION},
    {52.1, u"CUTSCENEPLANETWATERARRIVE10", 4.0, Cutscene::LINE_SAY},
    {56.1, u"CUTSCENEPLANETWATERARRIVE11", 3.0, Cutscene::LINE_CAPTION},
};
// The last line runs until 32.1 s, one second past the departure in this scene's row.
constexpr Cutscene::ScriptLine WATER_DONE_LINES[] = {
    {1.1, u"CUTSCENEPLANETWATERDONE1", 2.0, Cutscene::LINE_SAY},
    {3.1, u"CUTSCENEPLANETWATERDONE2", 4.0, Cutscene::LINE_CAPTION},
    {7.1, u"CUTSCENEPLANETWATERDONE3", 3.0, Cutscene::LINE_SAY},
    {10.1, u"CUTSCENEPLANETWATERDONE4", 4.0, Cutscene::LINE_CAPTION},
    {14.1, u"CUTSCENEPLANETWATERDONE5", 3.0, Cutscene::LINE_CAPTION},
    {17.1, u"CUTSCENEPLANETWATERDONE6", 4.0, Cutscene::LINE_SAY},
    {21.1, u"CUTSCENEPLANETWATERDONE7", 4.0, Cutscene::LINE_CAPTION},
    {25.1, u"CUTSCENEPLANETWATERDONE8", 4.0, Cutscene::LINE_SAY},
    {29.1, u"CUTSCENEPLANETWATERDONE9", 3.0, Cutscene::LINE_CAPTION},
};
// The last line shares 54.1 s with the dive, so moving one of them means looking at the other.
constexpr Cutscene::ScriptLine CAVE_ARRIVE_LINES[] = {
    {9.1, u"CUTSCENEPLANETCAVEARRIVE1", 3.0, Cutscene::LINE_SAY},
    {12.1, u"CUTSCENEPLANETCAVEARRIVE2", 8.0, Cutscene::LINE_CAPTION},
    {20.1, u"CUTSCENEPLANETCAVEARRIVE3", 8.0, Cutscene::LINE_CAPTION},
    {28.1, u"CUTSCENEPLANETCAVEARRIVE4", 5.0, Cutscene::LINE_CAPTION},
    {36.1, u"CUTSCENEPLANETCAVEARRIVE5", 3.0, Cutscene::LINE_CAPTION},
    {39.1, u"CUTSCENEPLANETCAVEARRIVE6", 5.0, Cutscene::LINE_CAPTION},
    {45.1, u"CUTSCENEPLANETCAVEARRIVE7", 5.0, Cutscene::LINE_SAY},
    {51.1, u"CUTSCENEPLANETCAVEARRIVE8", 3.0, Cutscene::LINE_CAPTION},
    {54.1, u"CUTSCENEPLANETCAVEARRIVE9", 3.0, Cutscene::LINE_CAPTION},
};
// The last line ends at 43.1 s, one second after the ship starts to leave.
constexpr Cutscene::ScriptLine CAVE_DONE_LINES[] = {
    {1.1, u"CUTSCENEPLANETCAVEDONE1", 3.0, Cutscene::LINE_SAY},
    {4.1, u"CUTSCENEPLANETCAVEDONE2", 3.0, Cutscene::LINE_CAPTION},
    {7.1, u"CUTSCENEPLANETCAVEDONE3", 6.0, Cutscene::LINE_SAY},
    {13.1, u"CUTSCENEPLANETCAVEDONE4", 3.0, Cutscene::LINE_SAY},
    {17.1, u"CUTSCENEPLANETCAVEDONE5", 9.0, Cutscene::LINE_CAPTION},
    {29.1, u"CUTSCENEPLANETCAVEDONE6", 3.0, Cutscene::LINE_SAY},
    {33.1, u"CUTSCENEPLANETCAVEDONE7", 3.0, Cutscene::LINE_CAPTION},
    {36.1, u"CUTSCENEPLANETCAVEDONE8", 4.0, Cutscene::LINE_SAY},
    {40.1, u"CUTSCENEPLANETCAVEDONE9", 3.0, Cutscene::LINE_CAPTION},
};
// Here too the last line starts at the moment of the dive, 49.1 s.
constexpr Cutscene::ScriptLine STORM_ARRIVE_LINES[] = {
    {9.1, u"CUTSCENEPLANETSTORMARRIVE1", 4.0, Cutscene::LINE_SAY},
    {13.1, u"CUTSCENEPLANETSTORMARRIVE2", 4.0, Cutscene::LINE_CAPTION},
    {17.1, u"CUTSCENEPLANETSTORMARRIVE3", 5.0, Cutscene::LINE_CAPTION},
    {21.1, u"CUTSCENEPLANETSTORMARRIVE4", 7.0, Cutscene::LINE_CAPTION},
    {29.1, u"CUTSCENEPLANETSTORMARRIVE5", 3.0, Cutscene::LINE_SAY},
    {32.1, u"CUTSCENEPLANETSTORMARRIVE6", 7.0, Cutscene::LINE_CAPTION},
    {39.1, u"CUTSCENEPLANETSTORMARRIVE7", 5.0, Cutscene::LINE_CAPTION},
    {45.1, u"CUTSCENEPLANETSTORMARRIVE8", 4.0, Cutscene::LINE_SAY},
    {49.1, u"CUTSCENEPLANETSTORMARRIVE9", 3.0, Cutscene::LINE_CAPTION},
};
// The ship leaves at 33.1 s, two seconds before the last line is over, and the fade follows at
// 36.1 s.
constexpr Cutscene::ScriptLine STORM_DONE_LINES[] = {
    {1.1, u"CUTSCENEPLANETSTORMDONE1", 3.0, Cutscene::LINE_SAY},
    {5.1, u"CUTSCENEPLANETSTORMDONE2", 3.0, Cutscene::LINE_CAPTION},
    {9.1, u"CUTSCENEPLANETSTORMDONE3", 5.0, Cutscene::LINE_SAY},
    {15.1, u"CUTSCENEPLANETSTORMDONE4", 3.0, Cutscene::LINE_CAPTION},
    {17.1, u"CUTSCENEPLANETSTORMDONE5", 3.0, Cutscene::LINE_CAPTION},
    {21.1, u"CUTSCENEPLANETSTORMDONE6", 5.0, Cutscene::LINE_CAPTION},
    {26.1, u"CUTSCENEPLANETSTORMDONE7", 5.0, Cutscene::LINE_CAPTION},
    {31.1, u"CUTSCENEPLANETSTORMDONE8", 4.0, Cutscene::LINE_SAY},
};

// A place in units of the screen's integer halves: x = ax (w/2) / dx + bx,
// y = ay (h/2) / dy + by, each division whole-pixel.
struct PlanetPlace {
  // The divisors must not be zero; an axis with no fraction is written as 0 over 1.
  int32_t ax, dx;
  float bx;
  int32_t ay, dy;
  float by;
  V3 at() const {
    const int32_t halfW = Cutscene::screenW() / 2, halfH = Cutscene::screenH() / 2;
    // Multiplying first keeps the fraction alive: -1 * 300 / 4 is -75, while -1 / 4 alone would be
    // 0 in integers. Remainders are dropped towards zero, so half of 405 is 202.
    return V3(float(ax * halfW / dx) + bx, float(ay * halfH / dy) + by, 0.0f);
  }
};

// The table fills this struct by position, so a new or moved field has to be matched in each row.
struct PlanetRow {
  bool bSun;
  V3 sunFactor;  // of (w/2, h/2)
  int32_t planetFrame;
  PlanetPlace planet;
  PlanetPlace shipStart;
  float shipRotation;
  float shipThrust;
  PlanetPlace cameraStart;
  // Views one of the static arrays above and copies nothing.
  std::span<const Cutscene::ScriptLine> lines;
  // True in the water rows, where the ship faces right, and false in the others, where it faces
  // left.
  bool bSayOnLeft;
  // Arrivals: the parking point and camera target, the dive; done scenes:
  // the exit point at the departure.
  bool bArrive;
  // Read for arrivals alone; the done rows fill this and the camera target with PLANET_NOWHERE.
  PlanetPlace parking;
  PlanetPlace cameraTarget;
  double moveAt;  // the dive or the departure
  PlanetPlace movePoint;
  // An absolute angle, not a turn to add: the cave ship goes from pi to 9 pi / 8, down towards its
  // planet at the lower left.
  float diveAngle;
};

constexpr float PLANET_PI = std::numbers::pi_v<float>;
constexpr PlanetPlace PLANET_NOWHERE{0, 1, 0.0f, 0, 1, 0.0f};

// Indexed by Scene, so the rows must keep the enum's order. Each done row starts its ship and
// camera where the arrival row before it parks them, for example at a quarter half-height below
// the centre for water; change such a pair together.
const PlanetRow PLANET_ROWS[CutscenePlanet::SCENE_COUNT] = {
    {true, {-2.0f, -1.0f, 0.0f}, 0, {1, 2, 0, 1, 2, 0}, {-3, 1, 0, 0, 1, 50}, 0.0f, 1.0f, {-2, 1, 0, 0, 1, 0},
     WATER_ARRIVE_LINES, true, true, {0, 1, 0, -1, 4, 0}, {1, 4, 0, 0, 1, 0}, 58.1, {1, 2, 0, 0, 1, 0}, PLANET_PI / 8},
    {true, {-2.0f, -1.0f, 0.0f}, 0, {1, 2, 0, 1, 2, 0}, {0, 1, 0, -1, 4, 0}, 0.0f, 0.25f, {1, 4, 0, 0, 1, 0},
     WATER_DONE_LINES, true, false, PLANET_NOWHERE, PLANET_NOWHERE, 31.1, {3, 1, 0, 0, 1, 0}, 0.0f},
    {true, {-1.5f, 1.0f, 0.0f}, 1, {-1, 2, 0, -1, 2, 0}, {3, 1, 0, 0, 1, -50}, PLANET_PI, 1.0f, {2, 1, 0, 0, 1, 0},
     CAVE_ARRIVE_LINES, false, true, {0, 1, 0, 1, 4, 0}, {-1, 4, 0, 0, 1, 0}, 54.1, {-1, 2, 0, 0, 1, 0},
     9 * PLANET_PI / 8},
    {true, {-1.5f, 1.0f, 0.0f}, 1, {-1, 2, 0, -1, 2, 0}, {0, 1, 0, 1, 4, 0}, PLANET_PI, 0.25f, {-1, 4, 0, 0, 1, 0},
     CAVE_DONE_LINES, false, false, PLANET_NOWHERE, PLANET_NOWHERE, 42.1, {-3, 1, 0, 0, 1, 0}, 0.0f},
    {false, {}, 2, {-1, 2, 0, 1, 4, 0}, {3, 1, 0, 0, 1, 50}, PLANET_PI, 1.0f, {2, 1, 0, 0, 1, 0}, STORM_ARRIVE_LINES,
     false, true, {0, 1, 0, -1, 4, 0}, {-1, 4, 0, 0, 1, 0}, 49.1, {-1, 2, 0, 0, 1, 0}, 7 * PLANET_PI / 8},
    {false, {}, 2, {-1, 2, 0, 1, 4, 0}, {0, 1, 0, -1, 4, 0}, PLANET_PI, 0.25f, {-1, 4, 0, 0, 1, 0}, STORM_DONE_LINES,
     false, false, PLANET_NOWHERE, PLANET_NOWHERE, 33.1, {-3, 1, 0, 0, 1, 0}, 0.0f},
};

} // namespace

CutscenePlanet::CutscenePlanet(Scene which) : scene(which) {
  // The argument must be one of the six scenes, as SCENE_COUNT itself would index past the end.
  const PlanetRow& row = PLANET_ROWS[scene];
  // Arrivals leave musicStream as the base class set it.
  if (!row.bArrive) musicStream = findMusic(u"musicTheme");
  CutsceneIntroPieces::addStarfield(*sceneLayer);
  if (row.bSun) {
    // The factors may point beyond the screen: -2 puts the water sun two half-widths left of the
    // origin, though the camera's own offset decides what is seen.
    const V3 sunAt(row.sunFactor.x * float(screenW() / 2), row.sunFactor.y * float(screenH() / 2), 0.0f);
    CutsceneIntroPieces::addSunAt(*sceneLayer, sunAt, 0xffffffffu, 1.5f, 2.0f, 0x80ff8000u);
  }
  auto* planet = new Renderable();
  planet->setSkin(cutsceneFrame(cutsceneSheet(u"planets"), row.planetFrame));
  const V3 planetAt = row.planet.at();
  planet->setPosition(planetAt.x, planetAt.y, planetAt.z);
  planet->updateXform();
  sceneLayer->addChild(planet);
  speaker = CutsceneIntroPieces::addShip(*sceneLayer);
  speaker->setPositionNow(row.shipStart.at());
  speaker->rotation.set(row.shipRotation);
  speaker->thrust.set(row.shipThrust);
  const V3 cameraAt = row.cameraStart.at();
  // Keeps the eye's depth and shifts just x and y.
  blendCamera()->setPosition(V3(cameraAt.x, cameraAt.y, blendCamera()->eye.z));
}

void CutscenePlanet::script(double, double) {
  const PlanetRow& row = PLANET_ROWS[scene];
  // In a done scene the test of bArrive comes first, so due() is not even asked about the
  // approach.
  if (row.bArrive && due(0.1)) {
    speaker->moveTo(row.parking.at(), 0.1f, 3);
    addCamera(row.cameraTarget.at(), 3, 10.0);
  }
  if (row.bArrive && due(9.1)) startMove(speaker->thrust, 0.25f, 3, 1.0f);
  // Has to stay ahead of the moveAt step, so that a line due at the same time as the dive is
  // started before the ship moves.
  playLines(row.lines, row.bSayOnLeft);
  if (due(row.moveAt)) {
    startMove(speaker->thrust, 1.0f, 3, 1.0f);
    speaker->moveTo(row.movePoint.at(), 0.25f, 2);
    // A departing ship keeps its heading and size; just the dive turns and shrinks it, as if it
    // sank towards the planet.
    if (row.bArrive) {
      startMove(speaker->rotation, row.diveAngle, 2, 0.25f);
      startMove(speaker->scale, 0.5f, 2, 0.25f);
    }
  }
  // For the water arrival, moveAt = 58.1 puts the fade at 61.1 s and the close at 63.1 s.
  if (due(row.moveAt + 3.0)) {
    setFadeTarget(1.0f);
    fadeOutMusic();
  }
  if (due(row.moveAt + 5.0)) close();
}
