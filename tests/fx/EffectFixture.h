#pragma once
// The drawing services with the picture sheets that the particle groups look
// up found under their names through the resource hook (small empty textures; the explosion sheet has
// four frames), the game random generator at a known seed, and helpers to
// read the pieces of a group.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/GameRandom.h"
#include "base/StringUtils.h"
#include "fx/ParticleGroup.h"
#include "gfx/Quad.h"
#include "gfx/Texture.h"
#include "object/EngineHooks.h"
#include "support/EngineTestSupport.h"
#include "support/gfx/GfxCore.h"

namespace fxtest {

inline const char* const kSheetNames[] = {"debrisNut",      "debrisScrew", "debrisPanel",  "debrisGlass",
                                          "debrisGlass2",   "debrisEggshell", "explosion", "debrisCrystal"};

class EffectTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kSeed = 12345;

  void SetUp() override {
    engine = std::make_unique<GfxCore>();
    for (const char* name : kSheetNames) {
      auto sheet = std::make_unique<Texture>(8, 8, 0);
      resources[fromUtf8(name)] = sheet.get();
      sheets[name] = std::move(sheet);
    }
    Texture& explosion = sheet("explosion");
    for (int i = 0; i < 3; ++i) explosion.skins.push_back(new Quad());
    resources[u"debrisCrystal:0"] = sheet("debrisCrystal").skins[0];
    resourceTable = &resources;
    EngineHooks::findResource = &findResource;
    gameRandomSeed = kSeed;
    ParticleGroup::bBadDebrisTypeLogged = false;
  }

  void TearDown() override {
    EngineHooks::findResource = nullptr;
    resourceTable = nullptr;
    sheets.clear();
    engine.reset();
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
