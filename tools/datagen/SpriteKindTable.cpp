/*
 * Chooses how a sheet is drawn by testing its name and file path against kRules from the top and
 * taking the first rule that fits. Several rules can fit one sheet, so the order of the table is
 * part of its meaning: a narrow rule must stand above a wider one that covers it. kindOf walks the
 * table and matches judges a single rule; both only read constant data, so a sheet gets the same
 * kind on each call.
 */
#include "SpriteKindTable.h"

#include <array>

namespace {

// How a rule's text is compared; case matters in each way. The first three look at the sheet's
// name, Folder at the file's path. Case can decide the kind: "bulletX" fits the prefix "bullet"
// and becomes a Dot, while "redBullet" fits the part "Bullet" and becomes a Bolt.
enum class Match : uint8_t { Name, NamePrefix, NameContains, Folder };

// One entry of kRules. The text points to a string literal, which lives as long as the program, so
// nothing needs freeing. The array takes its length from its entries, so a new rule needs no count
// changed, only the right place: "debrisNut" stands above "debris", since below it a nut sheet
// would already have become a DebrisShard.
struct Rule {
  Match match;
  const char* text;
  SpriteKind kind;
};

using K = SpriteKind;
using M = Match;

// Exact names first, then the families by prefix or part of the name, then folders.
constexpr std::array kRules = {
    Rule{M::Name, "gui-game-progressBar", K::Bar},
    Rule{M::Name, "percentageBar", K::Bar},
    Rule{M::Name, "hudDestruction", K::Bar},
    Rule{M::Name, "hudHeat", K::HeatGauge},
    Rule{M::Name, "hud", K::Hud},
    Rule{M::Name, "ladder", K::Bar},
    Rule{M::Name, "warningStrip", K::Bar},
    Rule{M::Name, "mousePointer", K::Pointer},
    Rule{M::Name, "crosshair", K::Crosshair},
    Rule{M::Name, "networkPredictor", K::Crosshair},
    Rule{M::Name, "debugCircle", K::Crosshair},
    Rule{M::Name, "editor_circle", K::Crosshair},
    Rule{M::Name, "gui-game-button", K::Button},
    Rule{M::Name, "gui-game-editbox", K::Button},
    Rule{M::Name, "gui-game-colorSwatch", K::Swatch},
    Rule{M::Name, "gui-game-panel", K::Frame},
    Rule{M::Name, "gui-invisible", K::Frame},
    Rule{M::NamePrefix, "gui-standard-", K::Frame},
    Rule{M::Name, "gui-minimal-generic", K::Bubble},
    Rule{M::Name, "gui-game-speechBubble", K::Bubble},
    Rule{M::Name, "bossIceLUT", K::Ramp},
    Rule{M::Name, "worldmap", K::Worldmap},
    Rule{M::Name, "galaxy", K::Nebula},
    Rule{M::Name, "medals", K::Medal},
    Rule{M::Name, "coin", K::Coin},
    Rule{M::Name, "food", K::Food},
    Rule{M::Name, "giftbox", K::GiftBox},
    Rule{M::Name, "giftbow", K::GiftBow},
    Rule{M::Name, "atom", K::Atom},
    Rule{M::Name, "key", K::Key},
    Rule{M::Name, "keyIcon", K::Key},
    Rule{M::Name, "smoke", K::Smoke},
    Rule{M::Name, "explosion", K::Explosion},
    Rule{M::Name, "exhaustSpaceship", K::Flame},
    Rule{M::Name, "particleExhaust", K::Smoke},
    Rule{M::Name, "particleVent", K::Smoke},
    Rule{M::Name, "circleBlur", K::Glow},
    Rule{M::Name, "spark", K::Spark},
    Rule{M::Name, "sparkB", K::Spark},
    Rule{M::Name, "glint", K::Flare},
    Rule{M::Name, "feather", K::DebrisShard},
    Rule{M::Name, "popcorn", K::DebrisNut},
    Rule{M::Name, "morblingEyes", K::Eyes},
    Rule{M::Name, "morbletWings", K::Wings},
    Rule{M::Name, "ufoSaucer", K::Saucer},
    Rule{M::Name, "sphereship5", K::SphereShip},
    Rule{M::Name, "astronaut5", K::Astronaut},
    Rule{M::Name, "spawner", K::Saucer},
    Rule{M::Name, "portal", K::Ring},
    Rule{M::Name, "dock", K::Satellite},
    Rule{M::Name, "chaingunBase", K::Satellite},
    Rule{M::Name, "chaingunAnim", K::Satellite},
    Rule{M::Name, "fenceEndpoint", K::Satellite},
    Rule{M::Name, "barrier5", K::Satellite},
    Rule{M::Name, "barrier5damageLeds", K::Icon},
    Rule{M::Name, "fan", K::Satellite},
    Rule{M::Name, "submarine", K::Craft},
    Rule{M::Name, "torpedo", K::Missile},
    Rule{M::Name, "superMissile", K::Missile},
    Rule{M::Name, "satelliteRocket", K::Missile},
    Rule{M::Name, "satelliteMicrogun", K::GunSatellite},
    Rule{M::Name, "satelliteFlamethrower", K::GunSatellite},
    Rule{M::Name, "satelliteFlugun", K::GunSatellite},
    Rule{M::Name, "satelliteMicrogunAmmo", K::AmmoGauge},
    Rule{M::Name, "satelliteFlamethrowerAmmo", K::AmmoGauge},
    Rule{M::Name, "satelliteFlugunAmmo", K::AmmoGauge},
    Rule{M::Name, "bomb", K::Ball},
    Rule{M::Name, "egg", K::Ball},
    Rule{M::Name, "corn", K::Ball},
    Rule{M::Name, "bubble", K::Ball},
    Rule{M::Name, "airBubble", K::AirBubble},
    Rule{M::Name, "football", K::Ball},
    Rule{M::Name, "barrierSphere", K::Ball},
    Rule{M::Name, "energyBallLaunch", K::Ball},
    Rule{M::Name, "safebox", K::Icon},
    Rule{M::Name, "artifacts", K::Icon},
    Rule{M::Name, "pushpin", K::Icon},
    Rule{M::Name, "mapMarker", K::Icon},
    Rule{M::Name, "eggBreak", K::DebrisShard},
    Rule{M::Name, "eggShell", K::DebrisShard},
    Rule{M::Name, "crystal", K::Crystal},
    Rule{M::Name, "iceRocks", K::Crystal},
    Rule{M::Name, "bossIceCube", K::Crystal},
    Rule{M::Name, "sun", K::Planet},
    Rule{M::Name, "earth", K::Planet},
    Rule{M::Name, "planets", K::Planet},
    Rule{M::Name, "logoTwirl", K::Ring},
    Rule{M::Name, "logo", K::Title},
    Rule{M::Name, "henSolo", K::Face},
    Rule{M::Name, "henterpriseCloseUp", K::Craft},
    Rule{M::Name, "henterpriseCutscene", K::Craft},
    Rule{M::Name, "spaceBurger", K::Food},
    Rule{M::Name, "jellyfish", K::Creature},
    Rule{M::Name, "cavePlant", K::Tentacle},
    Rule{M::Name, "vasePolyp", K::Tentacle},
    Rule{M::Name, "seaweed", K::Tentacle},
    Rule{M::Name, "tentacle", K::Tentacle},
    Rule{M::Name, "lightning", K::Beam},
    Rule{M::Name, "crazyBeam", K::Beam},
    Rule{M::Name, "warningBeam", K::Beam},
    Rule{M::Name, "laser", K::Beam},
    Rule{M::Name, "plasmaSmooth", K::Glow},
    Rule{M::Name, "plasmaNoise", K::Nebula},
    Rule{M::Name, "flareBig", K::Flare},
    Rule{M::Name, "flare4", K::Flare},
    Rule{M::Name, "flareSmall", K::Flare},
    Rule{M::Name, "flareMy", K::Flare},
    Rule{M::Name, "energyPull2", K::Beam},
    Rule{M::Name, "energyPull5", K::Glow},
    Rule{M::Name, "fryingPan", K::DebrisPanel},
    Rule{M::Name, "thickLaserRed", K::Beam},
    Rule{M::Name, "spaceshipClassicPlain", K::PlayerHull},
    Rule{M::Name, "spaceshipClassicCockpit", K::PlayerCockpit},
    Rule{M::Name, "spaceshipClassicSpecular", K::PlayerSpecular},
    Rule{M::NamePrefix, "spaceshipClassicPaintjobFuselage", K::PaintFuselage},
    Rule{M::NamePrefix, "spaceshipClassicPaintjobPods", K::PaintPods},
    Rule{M::NamePrefix, "spaceshipClassicPaintjobWing", K::PaintWing},
    Rule{M::NamePrefix, "starfield", K::Starfield},
    Rule{M::NamePrefix, "storm", K::Nebula},
    Rule{M::Name, "earthBG", K::Sky},
    Rule{M::Name, "underwaterBG", K::DeepWater},
    Rule{M::NameContains, "BG", K::Nebula},
    Rule{M::NamePrefix, "ring", K::Band},
    Rule{M::NamePrefix, "godcorona", K::Glow},
    Rule{M::NamePrefix, "debrisNut", K::DebrisNut},
    Rule{M::NamePrefix, "debrisScrew", K::DebrisScrew},
    Rule{M::NamePrefix, "debrisPanel", K::DebrisPanel},
    Rule{M::NamePrefix, "debris", K::DebrisShard},
    Rule{M::NamePrefix, "taperBeam", K::Beam},
    Rule{M::NamePrefix, "electroBeam", K::Beam},
    Rule{M::NamePrefix, "bulletBolt", K::Bolt},
    Rule{M::NamePrefix, "bulletMachineGun", K::Bolt},
    Rule{M::NamePrefix, "bulletGatling", K::Bolt},
    Rule{M::NamePrefix, "bulletUzi", K::Bolt},
    Rule{M::NamePrefix, "bulletHyperGun", K::Bolt},
    Rule{M::NamePrefix, "bullet", K::Dot},
    Rule{M::NameContains, "Bullet", K::Bolt},
    Rule{M::NameContains, "Ammo", K::Dot},
    Rule{M::NameContains, "Muzzle", K::Flare},
    Rule{M::NamePrefix, "satellite", K::Satellite},
    Rule{M::NamePrefix, "ufoPilot", K::Face},
    Rule{M::NameContains, "Face", K::Face},
    Rule{M::NameContains, "Head", K::Face},
    Rule{M::NamePrefix, "bossHenterprise", K::Craft},
    Rule{M::NameContains, "Tentacle", K::Tentacle},
    Rule{M::NamePrefix, "boss", K::BossPart},
    Rule{M::NameContains, "Limbs", K::BossPart},
    Rule{M::NameContains, "Body", K::BossPart},
    Rule{M::NameContains, "Apron", K::BossPart},
    Rule{M::NameContains, "Attachments", K::BossPart},
    Rule{M::NameContains, "Trim", K::Terrain},
    Rule{M::NameContains, "Rock", K::Terrain},
    Rule{M::NameContains, "Wall", K::Terrain},
    Rule{M::Name, "moss", K::Terrain},
    Rule{M::Name, "grass", K::Terrain},
    Rule{M::Name, "ground", K::Terrain},
    Rule{M::Name, "rocktex1", K::Terrain},
    Rule{M::Name, "waterCaustics", K::Terrain},
    Rule{M::Folder, "gfx/gui/", K::Panel},
    Rule{M::Folder, "gfx/system/", K::Icon},
};

// Tests one rule without regard to its neighbours; precedence comes from the loop in kindOf. An
// empty name fits none of the name rules, as each has a text of at least one character, but its
// file can still fit a folder rule.
bool matches(const Rule& rule, const std::string& file, const std::string& name) {
  const std::string_view text(rule.text);
  switch (rule.match) {
    // The whole name must agree: "spark" does not cover "sparkB", which has a rule of its own.
    case Match::Name: return name == text;
    // rfind with position 0 can find the text only at the very start, so the rest of the name is
    // not searched. A name equal to the text fits as well: "ring" is a Band just like "ringA".
    case Match::NamePrefix: return name.rfind(text, 0) == 0;
    // The text may stand anywhere, at the start too, so these rules reach widest among the names:
    // "BG" would make "earthBG" a Nebula if its own rule, a Sky, did not come first.
    case Match::NameContains: return name.find(text) != std::string::npos;
    // The path must begin with the folder and use forward slashes. The closing slash in the rule
    // keeps "gfx/gui/" from taking a folder such as "gfx/guide/", while folders within gfx/gui/ do
    // fit.
    case Match::Folder: return file.rfind(text, 0) == 0;
  }
  return false;
}

} // namespace

// Traced for "satelliteRocket": its exact rule gives Missile before the prefix "satellite" is
// tried, which would give Satellite. A name such as "satelliteX" passes the exact rules and
// becomes a Satellite by that prefix.
SpriteKind SpriteKindTable::kindOf(const std::string& file, const std::string& name) {
  // Folder rules stand last, so a known name wins over its folder: "medals" under gfx/gui/ is a
  // Medal, while a name there that no rule covers gives a Panel.
  for (const Rule& rule : kRules)
    if (matches(rule, file, name)) return rule.kind;
  // A sheet that no rule fits raises no error, so a misspelt rule shows only as a creature in the
  // picture.
  return SpriteKind::Creature;
}
