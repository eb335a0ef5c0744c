// The branding step: the optional logo and splash pictures from the disk,
// whichever are present, with the file manager back on the archives after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ResourceManager.h"
#include "file/FileManager.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Texture.h"
#include "game/LoaderFixture.h"

namespace {

struct BrandingCase {
  const char* label;
  bool bChannel;
  std::vector<int> splashes;          // the numbers on disk
  std::vector<std::string> expected;  // the names registered, in order
};

class BrandingStepTest : public loadertest::LoaderFixture, public testing::WithParamInterface<BrandingCase> {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(disk_.path());
    root->initPreLoader();
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    LoaderFixture::TearDown();
  }
  static void writePicture(const std::string& path, bool bJpeg) {
    MemoryImageFile image(64, 32);
    ASSERT_TRUE(bJpeg ? image.saveJPG(90, fromUtf8(path)) : image.saveTGA(fromUtf8(path)));
  }

  TempFolder disk_;
  std::filesystem::path saved_;
};

QelBase* resource(const std::string& name) { return qel->pResourceManager->find(false, fromUtf8(name)); }

TEST_P(BrandingStepTest, RegistersWhatIsOnDiskUpToTheFirstMissingSplash) {
  const BrandingCase& c = GetParam();
  std::filesystem::create_directory("branding");
  if (c.bChannel) writePicture("channel.tga", false);
  for (int n : c.splashes) writePicture("branding/splash" + std::to_string(n) + ".jpg", true);
  stepTo(233);
  const int32_t before = root->resourceHolder->getChildCount();
  loader()->loadStuff(false);

  EXPECT_FALSE(FileManager::current()->bForceDisk) << "archive mode again";
  std::vector<std::string> registered;
  int32_t index = 0;
  for (BasicLink* p = root->resourceHolder->pFirstChild; p; p = p->pNext, ++index)
    if (index >= before) registered.push_back(toUtf8(qel->pResourceManager->getName(static_cast<QelBase*>(p))));
  EXPECT_EQ(registered, c.expected);

  for (const std::string& name : c.expected) {
    SCOPED_TRACE(name);
    auto* sheet = dynamic_cast<Texture*>(resource(name));
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->bFromDisk) << "keeps reading from disk";
    const bool bSplash = name.rfind("splashLogo", 0) == 0;
    EXPECT_EQ(sheet->textureFlags, bSplash ? Texture::FLAG_ALPHA : 0);
    EXPECT_EQ(resource(name + ":0") != nullptr, !bSplash) << "a splash picture's skins have no names";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrandingStepTest,
    testing::Values(BrandingCase{"nothing", false, {}, {}},
                    BrandingCase{"channelOnly", true, {}, {"channelLogo"}},
                    BrandingCase{"splashesOneAndThree", false, {1, 3}, {"splashLogo1"}},
                    BrandingCase{"splashTwoWithoutOne", false, {2}, {}},
                    BrandingCase{"everything", true, {1, 2}, {"channelLogo", "splashLogo1", "splashLogo2"}}),
    [](const testing::TestParamInfo<BrandingCase>& info) { return std::string(info.param.label); });

} // namespace
