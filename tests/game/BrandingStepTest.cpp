// The branding step: the optional logo and splash pictures from the folder
// beside the program, whichever are present and decode, with the file manager
// back on the archives after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/ResourceManager.h"
#include "file/FileManager.h"
#include "gfx/MemoryImageFile.h"
#include "gfx/Texture.h"
#include "game/LoaderFixture.h"

namespace BrandingStepTest {

namespace {

// One row of the parameterised test. The two lists differ when a number is skipped: splashes {1,
// 3} expects only splashLogo1, because the search ends at the absent 2.
struct BrandingCase {
  const char* label;
  bool bChannel;
  std::vector<int> splashes;          // the numbers on disk
  std::vector<std::string> expected;  // the names registered, in order
};

// Serves both TEST_P and TEST_F. GetParam() is valid only in the TEST_P cases, so nothing in the
// fixture itself may call it.
class BrandingStepTest : public loadertest::LoaderFixture, public testing::WithParamInterface<BrandingCase> {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    root->initPreLoader();
  }
  // The caller creates the branding folder first. A failed ASSERT here leaves only this helper,
  // and the calling test runs on.
  void writePicture(const std::string& name, bool bJpeg) {
    MemoryImageFile image(64, 32);
    const UString path = fromUtf8(disk_.path() + "/" + name);
    ASSERT_TRUE(bJpeg ? image.saveJPG(90, path) : image.saveTGA(path));
  }
  // The branding step over the test's folder; the names registered, in order.
  std::vector<std::string> runBrandingStep() {
    // Children already in the holder are skipped by position, which relies on new ones being
    // appended: with 2 before the step, indices 0 and 1 are passed over and reading starts at 2.
    const int32_t before = root->resourceHolder->getChildCount();
    Loader::brandingStep(fromUtf8(disk_.path() + "/"));
    std::vector<std::string> registered;
    int32_t index = 0;
    for (BasicLink* p = root->resourceHolder->pFirstChild; p; p = p->pNext, ++index)
      if (index >= before) registered.push_back(toUtf8(qel->pResourceManager->getName(static_cast<QelBase*>(p))));
    return registered;
  }

  TempFolder disk_;
};

QelBase* resource(const std::string& name) { return qel->pResourceManager->find(false, fromUtf8(name)); }

TEST_P(BrandingStepTest, RegistersWhatIsOnDiskUpToTheFirstMissingSplash) {
  const BrandingCase& c = GetParam();
  std::filesystem::create_directory(disk_.path() + "/branding");
  if (c.bChannel) writePicture("channel.tga", false);
  for (int n : c.splashes) writePicture("branding/splash" + std::to_string(n) + ".jpg", true);
  // Compares the whole list, so an extra name or a wrong order fails too; the channel logo comes
  // before the splashes.
  EXPECT_EQ(runBrandingStep(), c.expected);
  EXPECT_FALSE(FileManager::current()->bForceDisk) << "archive mode again";

  for (const std::string& name : c.expected) {
    SCOPED_TRACE(name);
    auto* sheet = dynamic_cast<Texture*>(resource(name));
    // A missing resource and one that is no Texture both give null here, and the assertion stops
    // the test before the pointer is used.
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->bFromDisk) << "keeps reading from disk";
    const bool bSplash = name.rfind("splashLogo", 0) == 0;
    EXPECT_EQ(sheet->textureFlags, bSplash ? Texture::FLAG_ALPHA : 0);
    EXPECT_EQ(resource(name + ":0") != nullptr, !bSplash) << "a splash picture's skins have no names";
  }
}

// A damaged picture does not end the search as an absent one does: splash 2 exists but fails to
// decode, and splash 3 is still registered.
TEST_F(BrandingStepTest, APictureThatDoesNotDecodeIsLoggedAndLeftOut) {
  std::filesystem::create_directory(disk_.path() + "/branding");
  writePicture("branding/splash1.jpg", true);
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // step runs.
  std::ofstream(disk_.path() + "/branding/splash2.jpg", std::ios::binary) << "not a picture";
  writePicture("branding/splash3.jpg", true);
  std::ofstream(disk_.path() + "/channel.tga", std::ios::binary) << "neither";
  EXPECT_EQ(runBrandingStep(), (std::vector<std::string>{"splashLogo1", "splashLogo3"}));
  EXPECT_FALSE(FileManager::current()->bForceDisk);
  const std::vector<std::string> lines = data.logLinesFrom("");
  // Matched as a prefix up to the opening bracket, which leaves the reason after it free to vary.
  const std::string damaged = "Loader::brandingStep(): Damaged file " + disk_.path() + "/branding/splash2.jpg (";
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(damaged, 0) == 0; }),
            lines.end());
}

// The labels become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrandingStepTest,
    testing::Values(BrandingCase{"nothing", false, {}, {}},
                    BrandingCase{"channelOnly", true, {}, {"channelLogo"}},
                    BrandingCase{"splashesOneAndThree", false, {1, 3}, {"splashLogo1"}},
                    BrandingCase{"splashTwoWithoutOne", false, {2}, {}},
                    BrandingCase{"everything", true, {1, 2}, {"channelLogo", "splashLogo1", "splashLogo2"}}),
    [](const testing::TestParamInfo<BrandingCase>& info) { return std::string(info.param.label); });

} // namespace

}  // namespace BrandingStepTest
