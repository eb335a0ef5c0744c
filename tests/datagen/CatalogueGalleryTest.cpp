// The generated sheets drawn through the engine: a gallery of skin 0 of every
// sheet of the manifest, and a picture of the ship with a paint job, a
// creature, shots, a coin, explosion frames and a panel, compared with its
// reference in golden/.

#include <gtest/gtest.h>
#include "support/TestsFolder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "file/FileManager.h"
#include "gfx/PictureTestKit.h"
#include "gfx/Renderable.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/ResourceManifest.h"
#include "support/GoldenImage.h"
#include "support/gfx/GfxEngineFixture.h"

namespace CatalogueGalleryTest {

namespace {

std::string goldenFolder() { return zk5test::goldenFolderOf("datagen"); }

constexpr uint32_t kBackground = 0xFF101828;

// Half the logical screen: two logical units a pixel.
class CatalogueGalleryTest : public gfxtest::DrawingTest<GfxCore, TestScreen, 400, 240> {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    const UString archive = getProgramFolder() + u"ZK5.dat";
    engine->pFileManager->useWad(archive);
    engine->pFileManager->useWad(archive + u".language");
    ResourceManifest parsed;
    UString error;
    const picturetest::Bytes text = picturetest::readFile(std::string(ZK5_SOURCE_DATA) + "/resources.manifest");
    ASSERT_TRUE(parsed.parse(std::string(text.begin(), text.end()), error)) << toUtf8(error);
    manifest = parsed;
  }
  void TearDown() override {
    sheets.clear();
    DrawingTest::TearDown();
  }

  Texture& sheet(const char16_t* name) {
    for (const ResourceManifest::SheetRow& row : manifest.sheets)
      if (row.name == name) {
        Texture& t = *sheets.emplace_back(std::make_unique<Texture>(int(row.flags), row.file));
        t.ensureCreated();
        return t;
      }
    ADD_FAILURE() << "no sheet " << toUtf8(name);
    return *sheets.emplace_back(std::make_unique<Texture>(1, 1, 0));
  }

  // Draws the skin with its centre at (x, y) logical units, scaled and tinted.
  void draw(Skin* skin, float x, float y, float scale, uint32_t colour = 0xFFFFFFFF) {
    Renderable r;
    r.setSkin(skin);
    r.setScale(scale, scale, 1);
    r.setPosition(x, y, 0);
    r.color = colour;
    r.render();
  }

  ResourceManifest manifest;
  std::vector<std::unique_ptr<Texture>> sheets;
};

TEST_F(CatalogueGalleryTest, SkinZeroOfEverySheetIsDrawn) {
  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  const int before = counter(COUNTER_RENDERABLES_DRAWN);
  int index = 0;
  for (const ResourceManifest::SheetRow& row : manifest.sheets) {
    SCOPED_TRACE(toUtf8(row.name));
    Texture& t = *sheets.emplace_back(std::make_unique<Texture>(int(row.flags), row.file));
    ASSERT_FALSE(t.skins.empty());
    t.ensureCreated();
    // Twenty to a row, each in a cell of 40 x 38 logical units, all on the screen.
    draw(t.skins[0], -380.0f + 40.0f * float(index % 20), 220.0f - 38.0f * float(index / 20), 0.15f);
    EXPECT_TRUE(t.dxTexture) << "the picture is on the device";
    ++index;
  }
  EXPECT_EQ(counter(COUNTER_RENDERABLES_DRAWN) - before, int(manifest.sheets.size()));
}

TEST_F(CatalogueGalleryTest, TheShipWithAPaintJobACreatureShotsACoinExplosionsAndAPanel) {
  Texture& hull = sheet(u"spaceshipClassicPlain");
  Texture& fuselage = sheet(u"spaceshipClassicPaintjobFuselageB");
  Texture& wing = sheet(u"spaceshipClassicPaintjobWingA");
  Texture& pods = sheet(u"spaceshipClassicPaintjobPodsA");
  Texture& cockpit = sheet(u"spaceshipClassicCockpit");
  Texture& shine = sheet(u"spaceshipClassicSpecular");
  Texture& creature = sheet(u"morbling");
  Texture& bolt = sheet(u"bulletBolt3");
  Texture& dot = sheet(u"bulletIon");
  Texture& laser = sheet(u"laser");
  Texture& coin = sheet(u"coin");
  Texture& explosion = sheet(u"explosion");
  Texture& panel = sheet(u"gui-game-panel");

  camera->tick(0, 0);
  kit.clear(kBackground);
  camera->apply();
  // The ship level and banked, its paint-job layers tinted over the hull.
  for (int frame : {2, 0}) {
    const float y = frame == 2 ? 150.0f : 30.0f;
    draw(hull.skins[size_t(frame)], -260.0f, y, 2.0f);
    draw(fuselage.skins[size_t(frame)], -260.0f, y, 2.0f, 0xFFD03030);
    draw(wing.skins[size_t(frame)], -260.0f, y, 2.0f, 0xFF3070E0);
    draw(pods.skins[size_t(frame)], -260.0f, y, 2.0f, 0xFFF0C020);
    draw(cockpit.skins[size_t(frame)], -260.0f, y, 2.0f);
    draw(shine.skins[size_t(frame)], -260.0f, y, 2.0f);
  }
  draw(creature.skins[0], -20.0f, 150.0f, 2.0f);
  draw(creature.skins[1], 110.0f, 150.0f, 2.0f);
  for (int k = 0; k < 4; ++k) draw(coin.skins[size_t(k)], 220.0f + 45.0f * float(k), 170.0f, 2.0f);
  draw(bolt.skins[0], -20.0f, 30.0f, 2.0f);
  draw(dot.skins[0], 80.0f, 30.0f, 2.0f);
  draw(laser.skins[0], 270.0f, 30.0f, 1.0f);
  for (int k = 0; k < 4; ++k) draw(explosion.skins[size_t(4 * k)], -330.0f + 130.0f * float(k), -150.0f, 2.0f);
  draw(panel.skins[0], 300.0f, -150.0f, 2.5f);
  EXPECT_TRUE(matchesGolden(goldenFolder(), "catalogue_gallery", kit.backBuffer()));
}

} // namespace

}  // namespace CatalogueGalleryTest
