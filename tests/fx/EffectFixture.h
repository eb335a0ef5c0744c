#pragma once
// The drawing services with the picture sheets that the effects look up found
// under their names through the resource hook, each skin also as "name:index"
// (small empty textures whose frames are 8 x 8 skins; the frame counts are in
// kSheets), the game random generator at a known seed, the detail setting
// unset, and helpers to read the pieces of a group.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "fx/EffectHooks.h"
#include "fx/ParticleGroup.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/EngineHooks.h"
#include "support/EngineTestSupport.h"
#include "support/gfx/GfxCore.h"

namespace fxtest {

struct FixtureSheet {
  const char* name;
  int frames;
};
inline const FixtureSheet kSheets[] = {
    {"debrisNut", 1},  {"debrisScrew", 4}, {"debrisPanel", 1},  {"debrisGlass", 1},   {"debrisGlass2", 1},
    {"debrisEggshell", 1}, {"explosion", 4}, {"debrisCrystal", 1}, {"smoke", 4},   {"flareBig", 1},
    {"flareSmall", 2}, {"spark", 2},       {"glint", 1},        {"particleVent", 1}, {"airBubble", 4},
    {"feather", 4},    {"eggBreak", 4},    {"warningBeam", 1},  {"electroBeam1", 5}};

class EffectTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kSeed = 12345;

  void SetUp() override {
    engine = std::make_unique<GfxCore>();
    for (const FixtureSheet& s : kSheets) {
      auto sheet = std::make_unique<Texture>(8, 8, 0);
      for (int i = 1; i < s.frames; ++i) {
        Quad* frame = new Quad();
        frame->pTexture = sheet.get();
        frame->setTextureRect(IntRect{0, 0, 8, 8});
        sheet->skins.push_back(frame);
      }
      registerSheet(sheet.get(), s.name);
      sheets[s.name] = std::move(sheet);
    }
    resourceTable = &resources;
    EngineHooks::findResource = &findResource;
    gameRandomSeed = kSeed;
    ParticleGroup::bBadDebrisTypeLogged = false;
    EffectHooks::detailSetting = nullptr;
  }

  void TearDown() override {
    EffectHooks::detailSetting = nullptr;
    EngineHooks::findResource = nullptr;
    resourceTable = nullptr;
    sheets.clear();
    engine.reset();
  }

  // The sheet under the name, and each of its skins as "name:index".
  void registerSheet(Texture* sheet, const std::string& name) {
    resources[fromUtf8(name)] = sheet;
    for (size_t i = 0; i < sheet->skins.size(); ++i)
      resources[fromUtf8(name + ":" + std::to_string(i))] = sheet->skins[i];
  }

 public:
  Texture& sheet(const std::string& name) { return *sheets.at(name); }
  // The name of the registered sheet, or "?".
  std::string nameOf(const Texture* t) const {
    for (const auto& [name, sheet] : sheets)
      if (sheet.get() == t) return name;
    return "?";
  }

  // The pieces of a group, in child order, as the class they must be.
  template <class T>
  static std::vector<T*> piecesOf(const QelBase& group) {
    std::vector<T*> out;
    for (BasicLink* c = group.pFirstChild; c; c = c->pNext) {
      T* piece = dynamic_cast<T*>(c);
      EXPECT_NE(piece, nullptr) << "a piece of another class";
      if (piece) out.push_back(piece);
    }
    return out;
  }

 protected:
  TestDataFolder data;
  FakeClock clock{30.0};
  std::unique_ptr<GfxCore> engine;
  std::map<std::string, std::unique_ptr<Texture>> sheets;
  std::map<UString, QelBase*> resources;

 private:
  static inline std::map<UString, QelBase*>* resourceTable = nullptr;
  static QelBase* findResource(const UString& name) {
    const auto it = resourceTable->find(name);
    return it == resourceTable->end() ? nullptr : it->second;
  }
};

} // namespace fxtest
