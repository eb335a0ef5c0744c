#pragma once
// What a sheet of the manifest shows, which decides how the generator draws
// its skins (SpriteKindTable chooses it from the sheet's folder and name).

#include <cstdint>

enum class SpriteKind : uint8_t {
  // The player's ship in bank frames, its cockpit glass, the paint-job masks
  // (white where the part is) and the specular highlight.
  PlayerHull, PlayerCockpit, PaintFuselage, PaintPods, PaintWing, PlayerSpecular,
  // Other craft: shaded hulls, saucers, satellites and guns, missiles; the
  // gun satellites' bodies with turning barrels and their ammunition gauges;
  // the sphere ship, more cracked frame by frame; the submarine, holed in
  // its second frame; a fan in a guard ring, its blades turning frame by
  // frame, the blur of the blades at full speed in its last frame.
  Craft, Saucer, Satellite, Missile, GunSatellite, AmmoGauge, SphereShip, Submarine, Fan,
  // Round creatures with eyes and wings, their separate eyes and wings, faces
  // for portraits, bosses in parts, tentacles and plants; the astronaut's
  // parts, each frame one part in its place; the jellyfish's bell and its
  // trailing tentacles; the water tentacle's arm laid along its strip; the
  // ice boss's figure pictures, a silhouette a skin; the cave boss's vase
  // lying along the picture's top band; the crab boss's shell and panels, arm
  // joints and claw; the crowned hen boss's trunk, its legs and bendable wing,
  // and the pleated collar behind it.
  Creature, Eyes, Wings, Face, BossPart, Tentacle, TentacleArm, Astronaut, Jellyfish, IceFigure, Vase, CrabShell,
  CrabLimb, CrabClaw, HenperorBody, HenperorLimbs, HenperorCollar,
  // Shots: glowing bolts, glowing dots, beams as bands, flares and sparks;
  // the continuous beams' strips that repeat along their length: a jagged
  // electric arc, a smooth glowing stream and a stream churned by noise.
  Bolt, Dot, Beam, Flare, Spark, Arc, Stream, NoisyStream,
  // Pick-ups and round things, and bubbles of air under water; the long
  // glass crystal that stands in the play field, shorter frame by frame; a
  // big egg, more cracked frame by frame.
  Coin, Food, GiftBox, GiftBow, Atom, Key, Ball, Medal, Crystal, AirBubble, CrystalSpike, EggShell,
  // Explosion frames (core, fireball, smoke), flames, smoke frames, glow
  // rings and soft glows; the band that ring meshes wrap round their circle
  // (across the band down the skin, the same all along it).
  Explosion, Flame, Smoke, Ring, Glow, Band,
  // Tumbling debris frames.
  DebrisNut, DebrisScrew, DebrisPanel, DebrisShard,
  // Backgrounds and scenery: star fields, nebulae, the world map, planets,
  // tiling textures of rock, ice, plants and water, a sky with clouds and
  // deep water with shafts of light; the strips laid along a terrain's
  // edge, solid at the picture's bottom (on the terrain) and edged at its
  // top, repeating along their length: rock, ice and grass.
  Starfield, Nebula, Worldmap, Planet, Terrain, Sky, DeepWater, RockTrim, IceTrim, Grass,
  // The interface: panels, framed windows with a title plate, speech
  // bubbles, buttons and edit boxes, colour swatches, bars, icons, the mouse
  // pointer, the crosshair and the game's title.
  Panel, Frame, Bubble, Button, Swatch, Bar, Icon, Pointer, Crosshair, Title,
  // The HUD's panels and icons, and its heat gauge's layers.
  Hud, HeatGauge,
  // A colour ramp, one a skin.
  Ramp,
};
