// What a whole English load leaves in the resource holder: one child for each
// numbered step that registers something, one for each glyph page beyond the
// first of its font, and the second energy strand's, the frying pan's and
// the thick laser's sheets, which have no step.
#include <gtest/gtest.h>

#include "engine/ResourceManager.h"
#include "game/LoaderFixture.h"

namespace ResourceCountTest {

namespace {

constexpr int32_t kStepResources = 435;

// The fixture's code-page archive with more pages of the tiny font, which
// share its positions 128 to 255 among them.
class ResourceCountTest : public loadertest::LoaderFixture, public ::testing::WithParamInterface<int> {
 protected:
  void writeFontArchives() override {
    std::vector<loadertest::ArchiveFile> pages;
    for (const char* stem : loadertest::kFontStems) addGlyphPage(pages, "1252", stem, 1, firstPageGlyphs(stem));
    for (int k = 0; k < GetParam(); ++k) addGlyphPage(pages, "1252", loadertest::kFontStems[0], 2 + k, 128 / GetParam());
    writeArchive(mainArchive() + ".1252", pages);
  }
};

TEST_P(ResourceCountTest, AFullLoadRegistersEveryStepsResourceTheExtraPagesAndTheSheetsWithoutAStep) {
  root->initPreLoader();
  stepTo(Loader::STEP_COUNT - 1);
  // Eight sheets without a step, and the GUI items' eleven frame families.
  EXPECT_EQ(root->resourceHolder->getChildCount(), kStepResources + GetParam() + 8 + 11);
  EXPECT_NE(qel->pResourceManager->find(false, u"energyPull2"), nullptr);
  EXPECT_NE(qel->pResourceManager->find(false, u"morbletFaceCostume"), nullptr);
  EXPECT_NE(qel->pResourceManager->find(false, u"fryingPan"), nullptr);
  EXPECT_NE(qel->pResourceManager->find(false, u"thickLaserRed"), nullptr);
  for (const char16_t* sheet : {u"bulletBolt2Back", u"bulletBolt2Front", u"taperBeamRings", u"morbletLaunch"})
    EXPECT_NE(qel->pResourceManager->find(false, sheet), nullptr) << toUtf8(sheet);
  EXPECT_NE(qel->pResourceManager->find(false, u"gui-standard-tab-selected"), nullptr);
  if (GetParam() > 0) {
    EXPECT_NE(qel->pResourceManager->find(false, u"fontTinyTex2"), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(ExtraGlyphPages, ResourceCountTest, ::testing::Values(0, 2));

} // namespace

}  // namespace ResourceCountTest
