// Picture sheets as the loading steps register them.
#include <gtest/gtest.h>

#include <vector>

#include "file/FileManager.h"
#include "gfx/Texture.h"
#include "game/LoaderFixture.h"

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

} // namespace
