// Picture sheets as the loading steps register them: one sheet a step with
// its flags and skins, the alignments, and what the flags do to a sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Format.h"
#include "engine/ResourceManager.h"
#include "file/FileManager.h"
#include "gfx/Skin.h"
#include "gfx/Texture.h"
#include "language/ResourceManifest.h"
#include "game/LoaderFixture.h"

namespace PictureCatalogueTest {

namespace {

// The fixture's archives with one more sheet whose description cuts no skin.
class PictureCatalogueTest : public loadertest::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    root->initPreLoader();
  }
  void writeData() override {
    LoaderFixture::writeData();
    std::vector<loadertest::ArchiveFile> extra;
    addSheet(extra, "gfx/bare.tga", 64, 64, {});
    writeArchive(program.path() + "/bare.dat", extra);
  }
};

TEST_F(PictureCatalogueTest, ASheetWithoutSkinsIsTheMissingFirstSkinAtItsRegistration) {
  FileManager::current()->useWad(fromUtf8(program.path() + "/bare.dat"));
  auto* sheet = new Texture(0, u"gfx/bare.tga");
  ASSERT_TRUE(sheet->skins.empty());
  EXPECT_EXIT(Loader::addResourceFamily(sheet, u"bare"), testing::ExitedWithCode(255),
              "Could not find resource 'bare:0'\\.");
  delete sheet;  // the fault ends only the child
}

// The picture steps over the data folder's sheet rows.
class PictureStepsTest : public loadertest::LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    root->initPreLoader();
  }
  static Texture* sheetNamed(const char16_t* name) {
    return dynamic_cast<Texture*>(qel->pResourceManager->find(false, name));
  }
  const ResourceManifest& rows() const { return *root->resourceManifest; }
};

TEST_F(PictureStepsTest, Steps18To233RegisterOneSheetEachWithItsFlagsAndSkinsInStepOrder) {
  stepTo(17);
  const int32_t before = root->resourceHolder->getChildCount();
  stepTo(233);
  std::vector<QelBase*> added;
  int32_t index = 0;
  for (BasicLink* p = root->resourceHolder->pFirstChild; p; p = p->pNext, ++index)
    if (index >= before) added.push_back(static_cast<QelBase*>(p));
  // The GUI items' eleven frame families have no step: they come right after
  // "gui-minimal-generic", in step 40. "energyPull2" has no step: it comes
  // right after "energyPull5", in step 69, and "morbletFaceCostume" right
  // after "morbletFaceFourth", in step 151; nor have "fryingPan" and
  // "thickLaserRed", the second two-layer bolt's two sheets and
  // "taperBeamRings" and "morbletLaunch", which come last, in step 233.
  constexpr size_t kGuiFamilies = 11;
  ASSERT_EQ(added.size(), 224u + kGuiFamilies);
  const size_t guiFirst = size_t(40 - 18 + 1);
  ASSERT_EQ(qel->pResourceManager->getName(added[guiFirst]), u"gui-invisible");
  ASSERT_EQ(qel->pResourceManager->getName(added[guiFirst + kGuiFamilies - 1]), u"gui-standard-tab-selected");
  EXPECT_NE(qel->pResourceManager->find(false, u"gui-standard-thickframe:2"), nullptr);
  added.erase(added.begin() + std::ptrdiff_t(guiFirst), added.begin() + std::ptrdiff_t(guiFirst + kGuiFamilies));
  ASSERT_EQ(qel->pResourceManager->getName(added[size_t(69 - 18 + 1)]), u"energyPull2");
  EXPECT_NE(qel->pResourceManager->find(false, u"energyPull2:0"), nullptr);
  const size_t costume = size_t(151 - 18 + 2);
  ASSERT_EQ(qel->pResourceManager->getName(added[costume]), u"morbletFaceCostume");
  EXPECT_NE(qel->pResourceManager->find(false, u"morbletFaceCostume:3"), nullptr);
  for (const char16_t* last : {u"morbletLaunch", u"taperBeamRings", u"bulletBolt2Front", u"bulletBolt2Back"}) {
    ASSERT_EQ(qel->pResourceManager->getName(added.back()), last);
    EXPECT_NE(qel->pResourceManager->find(false, UString(last) + u":0"), nullptr);
    added.pop_back();
  }
  ASSERT_EQ(qel->pResourceManager->getName(added.back()), u"thickLaserRed");
  EXPECT_NE(qel->pResourceManager->find(false, u"thickLaserRed:0"), nullptr);
  added.pop_back();
  ASSERT_EQ(qel->pResourceManager->getName(added.back()), u"fryingPan");
  EXPECT_NE(qel->pResourceManager->find(false, u"fryingPan:7"), nullptr);
  added.pop_back();
  added.erase(added.begin() + std::ptrdiff_t(costume));
  added.erase(added.begin() + (69 - 18 + 1));
  for (int32_t step = 18; step <= 233; ++step) {
    const ResourceManifest::SheetRow* row = rows().findSheetOfStep(step);
    ASSERT_NE(row, nullptr) << step;
    SCOPED_TRACE(toUtf8(row->name));
    auto* sheet = dynamic_cast<Texture*>(added[size_t(step - 18)]);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(qel->pResourceManager->getName(sheet), row->name);
    EXPECT_EQ(sheet->fileName, row->file);
    EXPECT_EQ(sheet->textureFlags, int32_t(row->flags));
    ASSERT_EQ(sheet->skins.size(), row->skins.size());
    for (size_t i = 0; i < sheet->skins.size(); ++i)
      EXPECT_EQ(qel->pResourceManager->find(false, formatString(u"%s:%d", row->name, int(i))), sheet->skins[i]);
  }
}

TEST_F(PictureStepsTest, AlignmentsPutTheNamedPointOfTheSkinAtTheObject) {
  stepTo(233);
  // The displacement in half widths and half heights, y upwards.
  struct Case {
    const char16_t* skin;
    float dx, dy;
  } const cases[] = {
      {u"hud:0", -1, 1},  {u"hud:1", -1, -1}, {u"hud:2", 1, -1},         {u"hud:3", -1, 0},
      {u"spark:0", 1, 0}, {u"earth:0", 0, -1}, {u"starfieldZK1:0", -1, -1}, {u"starfieldHyperspace:0", -1, -1},
      {u"starfieldZK5:0", -1, -1}, {u"gui-game-scoreboard:0", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.skin));
    auto* skin = dynamic_cast<Skin*>(qel->pResourceManager->find(false, c.skin));
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->origin.x, skin->centre.x + c.dx * skin->width / 2);
    EXPECT_EQ(skin->origin.y, skin->centre.y + c.dy * skin->height / 2);
  }
  Texture* medals = sheetNamed(u"medals");
  ASSERT_GE(medals->skins.size(), 15u);
  for (Skin* skin : medals->skins) {
    EXPECT_EQ(skin->origin.x, skin->centre.x);
    EXPECT_EQ(skin->origin.y, skin->centre.y);
  }
}

TEST_F(PictureStepsTest, FlagsDecideBlendingTilesAndHalving) {
  stepTo(233);
  struct Case {
    const char16_t* name;
    bool bBlends;
    bool bTiles;
    int32_t scale;
  } const cases[] = {
      {u"starfieldHyperspace", true, true, 1},   // JPEG, flag 1
      {u"starfieldZK1", false, true, 1},         // JPEG, flags 0, over 256: tiles
      {u"worldmap", false, true, 1},
      {u"gui-minimal-generic", true, false, 2},  // flags 2, 512: halved
      {u"godcorona1", true, false, 1},           // flags 6: whole up to 512
      {u"crosshair", true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.name));
    Texture* sheet = sheetNamed(c.name);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->bHasAlpha, c.bBlends);
    EXPECT_EQ(sheet->pieces->getChildCount() > 1, c.bTiles);
    EXPECT_EQ(sheet->scaleFactor, c.scale);
  }
}

class PictureStepsWithoutARow : public PictureStepsTest {
  std::string manifest() const override {
    std::string text = PictureStepsTest::manifest();
    const size_t row = text.find("sheet spaceshipClassicPaintjobWingC ");
    const size_t end = text.find('\n', row);
    return text.substr(0, end) + "0" + text.substr(end);  // step 100 becomes 1000
  }
};

TEST_F(PictureStepsWithoutARow, AStepWithoutItsSheetIsADamagedManifest) {
  stepTo(99);
  EXPECT_EXIT(loader()->loadStuff(false), testing::ExitedWithCode(255),
              "Damaged file resources.manifest \\(no sheet for step 100\\)\\.");
}

} // namespace

}  // namespace PictureCatalogueTest
