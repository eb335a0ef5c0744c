// The network wizard's pages over the loaded game root: the speed test at
// fixed frame rates, the connection page's player limits, the country
// selector's order, letter jumps and the places it writes, the world map's
// pin, the country page's map clicks and Finish, the options hub's way in
// through the network test,
// and a picture of the country page with the pin on Australia.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "base/DataBuffer.h"
#include "base/StringUtils.h"
#include "engine/ContextManager.h"
#include "engine/Qel.h"
#include "fx/ParticleGroup.h"
#include "ingame/ProgressBar.h"
#include "menus/CloseButton.h"
#include "menus/MenuButton.h"
#include "menus/MenuPicturesFixture.h"
#include "menus/MessageViewer.h"
#include "menus/TextChoiceSelector.h"
#include "menus/WorldMap.h"
#include "net/HttpRequest.h"
#include "plat/Http.h"
#include "plat/KeyCodes.h"
#include "session/ContextCountrySelect.h"
#include "session/ContextFpsTest.h"
#include "session/ContextNetworkConfig.h"
#include "session/ContextNetworkWizard1.h"
#include "session/ContextOptions.h"
#include "session/CountryItem.h"
#include "session/GameConfiguration.h"
#include "session/MyGlobal.h"
#include "support/GoldenImage.h"

namespace NetworkWizardTest {

namespace {

using menutest::MenuFixture;

// Australia's position in the order, found by its code.
int32_t positionOf(const char16_t* code) {
  CountryItem::buildSortOrder();
  for (int32_t p = 0; p < CountryTable::kCount; ++p)
    if (std::u16string_view(CountryTable::entry(CountryItem::countrySortOrder[size_t(p)]).code) == code) return p;
  return -1;
}

class NetworkWizardTest : public MenuFixture {
 protected:
  GameConfiguration& config() const { return theGlobal->gameConfiguration; }
  static std::vector<std::string> linesOf(const MessageViewer* v) {
    std::vector<std::string> out;
    for (const UString& l : v->lines) out.push_back(toUtf8(l));
    return out;
  }
  bool isOnStack(const Context* c) const {
    for (BasicLink* l = manager().pFirstChild; l; l = l->pNext)
      if (l == c) return true;
    return false;
  }
  // A frame with the engine's rate of the last frame set.
  void frameAt(double fps) {
    qel->fps = fps;
    frame();
  }
  // The pointer over a world point of the screen for one frame.
  void hover(const Context* screen, const V3& world) {
    moveMouse(screen->worldToCursor(world));
    frame();
  }
  void type(char16_t c) {
    input().typedChar = c;
    frame();
    input().typedChar = 0;
  }
};

TEST_F(NetworkWizardTest, TheSpeedTestAveragesTheFrameRatesOfThreeSeconds) {
  const struct {
    double fps;
    bool bPassed;
    const char* average;  // the result line's number
    std::vector<std::string> verdict;
  } cases[] = {
      {20.0, true, "20.0", {"Success."}},
      // One decimal rounds 19.95 up, and still it fails.
      {19.95, false, "20.0",
       {"Your computer isn't fast enough to support network games.", "You need at least 20 frames per second.",
        "Failed."}},
      {59.94, true, "59.9", {"Success."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fps);
    auto* page = new ContextFpsTest();
    // The load is the first child: drawn under everything else.
    auto* load = dynamic_cast<ParticleGroup*>(static_cast<QelBase*>(page->pFirstChild));
    ASSERT_NE(load, nullptr);
    int pieces = 0;
    for (BasicLink* l = load->pFirstChild; l; l = l->pNext) ++pieces;
    EXPECT_EQ(pieces, 50);
    EXPECT_EQ(linesOf(page->messages),
              (std::vector<std::string>{"Your computer speed is now being measured.", "Please wait..."}));
    manager().addContext(page);
    qel->fps = c.fps;
    // 3 s are 48 frame steps: the 49th update is the first past 3.0 s, and it counts.
    for (int k = 1; k <= 48; ++k) {
      frameAt(c.fps);
      ASSERT_EQ(page->state, ContextFpsTest::STATE_MEASURING) << k;
      if (k == 24) {
        EXPECT_NEAR(page->progressBar->value, 0.5f, 1e-6f);
      }
    }
    EXPECT_TRUE(page->nextButton->bDisabled);
    EXPECT_FALSE(page->progressBar->bHidden);
    frameAt(c.fps);
    EXPECT_EQ(page->state, ContextFpsTest::STATE_DONE);
    EXPECT_EQ(page->frameCount, 49);
    EXPECT_TRUE(page->progressBar->bHidden);
    EXPECT_EQ(page->nextButton->bDisabled, !c.bPassed);
    std::vector<std::string> lines = linesOf(page->messages);
    ASSERT_EQ(lines.size(), c.verdict.size() + 3);
    EXPECT_EQ(lines[2], std::string("Average frames per second: ") + c.average);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.verdict);
    // Nothing more is added later.
    frames(5);
    EXPECT_EQ(page->messages->lines.size(), lines.size());
    manager().BasicLink::removeChild(page);
    manager().activeContext = manager().topContext = nullptr;
    delete page;
  }
}

TEST_F(NetworkWizardTest, NextOpensTheConnectionPageAndCancelStoresNothing) {
  {
    auto* page = push(new ContextFpsTest());
    for (int k = 0; k < 60; ++k) frameAt(60.0);
    ASSERT_FALSE(page->nextButton->bDisabled);
    page->nextButton->bActivated = true;
    frame();
    EXPECT_TRUE(page->bCloseRequested);
    auto* next = dynamic_cast<ContextNetworkConfig*>(manager().getTop());
    ASSERT_NE(next, nullptr);
    // The speed test goes as soon as the page above it closes: Escape there
    // returns to the screen below the wizard.
    frame();
    press(plat::KEY_ESCAPE);
    EXPECT_FALSE(isOnStack(next));
    EXPECT_FALSE(isOnStack(page));
    EXPECT_EQ(manager().getTop(), nullptr);
  }
  while (Context* top = manager().getTop()) {
    manager().BasicLink::removeChild(top);
    if (top->bDeleteWhenDone) delete top;
  }
  manager().activeContext = manager().topContext = nullptr;
  {
    std::vector<uint8_t> before(config().bytes(), config().bytes() + GameConfiguration::kRecordSize);
    auto* page = push(new ContextFpsTest());
    for (int k = 0; k < 16; ++k) frameAt(60.0);
    ASSERT_EQ(page->state, ContextFpsTest::STATE_MEASURING);
    CloseButton* cancel = nullptr;
    for (BasicLink* l = page->pFirstChild; l && !cancel; l = l->pNext) cancel = dynamic_cast<CloseButton*>(static_cast<QelBase*>(l));
    ASSERT_NE(cancel, nullptr);
    cancel->onClick();
    frame();
    frame();
    EXPECT_FALSE(isOnStack(page));
    EXPECT_EQ(manager().getTop(), nullptr);
    EXPECT_EQ(std::memcmp(before.data(), config().bytes(), before.size()), 0);
  }
}

TEST_F(NetworkWizardTest, TheConnectionBoundsTheMaximumPlayers) {
  config().connectionType = 2;
  config().maxPlayers = 3;
  auto* page = push(new ContextNetworkConfig());
  EXPECT_EQ(config().maxPlayers, 4) << "building the page resets it to the connection's maximum";
  const struct {
    int32_t type, maxPlayers;
  } steps[] = {{0, 2}, {1, 3}, {2, 4}, {3, 4}, {0, 2}, {2, 4}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.type);
    config().maxPlayers = 3;
    config().connectionType = s.type;
    page->connectionSelector->bActivated = true;
    frame();
    EXPECT_FALSE(page->connectionSelector->bActivated);
    EXPECT_EQ(config().maxPlayers, s.maxPlayers);
    EXPECT_EQ(page->maxPlayersSelector->maxValue, s.maxPlayers);
  }
  page->nextButton->bActivated = true;
  frame();
  EXPECT_TRUE(page->bCloseRequested);
  EXPECT_NE(dynamic_cast<ContextCountrySelect*>(manager().getTop()), nullptr);
}

TEST_F(NetworkWizardTest, TheCountriesAreOfferedByTheirCodes) {
  CountryItem::buildSortOrder();
  const auto& order = CountryItem::countrySortOrder;
  auto codeAt = [&](int32_t p) { return toUtf8(UString(CountryTable::entry(order[size_t(p)]).code)); };
  EXPECT_EQ(codeAt(0), "--");
  EXPECT_EQ(codeAt(1), "AD");
  EXPECT_EQ(codeAt(2), "AE");
  EXPECT_EQ(codeAt(3), "AF");
  EXPECT_EQ(codeAt(240), "ZW");
  for (int32_t p = 2; p < CountryTable::kCount; ++p) EXPECT_LT(codeAt(p - 1), codeAt(p)) << p;
  std::vector<int32_t> sorted(order.begin(), order.end());
  std::sort(sorted.begin(), sorted.end());
  for (int32_t i = 0; i < CountryTable::kCount; ++i) ASSERT_EQ(sorted[size_t(i)], i) << "every entry once";
  EXPECT_EQ(toUtf8(CountryTable::name(13)), "Australia");
  EXPECT_EQ(toUtf8(CountryTable::name(0)), "not specified");
}

TEST_F(NetworkWizardTest, ACountryWritesItsCodeAndPlaceAndLettersJumpAmongTheCodes) {
  auto* screen = push(new ContextMenu());
  // A bare menu is not the manager's to delete unless marked so.
  screen->bDeleteWhenDone = true;
  int32_t position = 0;
  auto* item = new CountryItem(V3(0.0f, 0.0f, 0.0f), &position, u"Country", u"");
  screen->addItem(item);
  hover(screen, V3(0.0f, 0.0f, 0.0f));
  ASSERT_TRUE(item->bHovered);

  // Australia at 84 and 3172 of the record.
  position = positionOf(u"AU");
  item->bActivated = true;
  frame();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(config().bytes() + 84), 2), "AU");
  V3 at;
  std::memcpy(&at, config().bytes() + 3172, sizeof at);
  EXPECT_NEAR(at.x, 0.422f, 5e-4f);
  EXPECT_NEAR(at.y, -0.570f, 5e-4f);
  EXPECT_NEAR(at.z, 0.705f, 5e-4f);

  // "--": the code and the default point.
  position = 0;
  item->bActivated = true;
  frame();
  EXPECT_EQ(std::string(config().countryCode, 2), "--");
  EXPECT_EQ(config().location, V3(0.0f, 0.0f, -1.0f));

  // g jumps through the G codes and wraps back to the first.
  std::vector<std::string> jumps;
  for (int k = 0; k < 16; ++k) {
    item->bActivated = false;
    type(u'g');
    EXPECT_TRUE(item->bActivated);
    jumps.push_back(toUtf8(UString(CountryTable::entry(CountryItem::entryAt(position)).code)));
    EXPECT_EQ(std::string(config().countryCode, 2), jumps.back());
  }
  const std::vector<std::string> gCodes = {"GA", "GB", "GD", "GE", "GF", "GH", "GI", "GL", "GM", "GN",
                                           "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY"};
  EXPECT_EQ(jumps, std::vector<std::string>(gCodes.begin(), gCodes.begin() + 16));
  for (int k = 16; k < int(gCodes.size()); ++k) type(u'g');
  type(u'g');
  EXPECT_EQ(CountryTable::entry(CountryItem::entryAt(position)).code, std::u16string_view(u"GA"));

  // An upper-case letter, or one no code begins with, finds nothing but still
  // writes the current country.
  for (char16_t c : {u'G', u'x'}) {
    const int32_t was = position;
    config().location = V3(1.0f, 0.0f, 0.0f);
    item->bActivated = false;
    type(c);
    EXPECT_EQ(position, was);
    EXPECT_TRUE(item->bActivated);
    EXPECT_EQ(config().location, CountryTable::location(CountryItem::entryAt(was)));
  }
  // Not hovered: typing does nothing.
  hover(screen, V3(0.0f, 200.0f, 0.0f));
  item->bActivated = false;
  const int32_t was = position;
  type(u'a');
  EXPECT_EQ(position, was);
  EXPECT_FALSE(item->bActivated);
}

TEST_F(NetworkWizardTest, ThePinStandsAtTheMapPointOfAPlace) {
  WorldMap map(V3(10.0f, 20.0f, 0.0f), 0, 0.5f);
  const float w = map.mapWidth(), h = map.mapHeight();
  ASSERT_GT(w, 0.0f);
  // Where the pin stands on the map, as fractions of its width and height
  // from its bottom left corner.
  auto fractions = [&](const V3& v) {
    map.setPinLocation(v);
    const V3 p = map.pin->position - map.position;
    return std::pair<float, float>(p.x / (0.5f * w) + 0.5f, p.y / (0.5f * h) + 0.5f);
  };
  auto [ax, ay] = fractions(CountryTable::location(13));
  EXPECT_NEAR(ax, 0.9143f, 1e-4f);
  EXPECT_NEAR(ay, 0.3069f, 1e-4f);
  const double d = 3.14159265358979 / 180.0;
  const struct {
    const char* what;
    V3 place;
    float x, y;  // x -1: any
  } cases[] = {
      {"the default point", V3(0.0f, 0.0f, -1.0f), 0.5f, 0.5f},
      {"the north pole", V3(0.0f, 1.0f, 0.0f), -1.0f, 1.0f},
      {"longitude 179.9", V3(float(std::sin(179.9 * d)), 0.0f, float(-std::cos(179.9 * d))), 0.99972f, 0.5f},
      {"longitude -179.9", V3(float(std::sin(-179.9 * d)), 0.0f, float(-std::cos(-179.9 * d))), 0.00028f, 0.5f},
      {"y beyond the pole", V3(0.0f, 1.5f, -0.2f), -1.0f, 1.0f},
      {"no place", V3(std::nanf(""), 0.0f, 0.0f), 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    auto [x, y] = fractions(c.place);
    if (c.x >= 0.0f) {
      EXPECT_NEAR(x, c.x, 1e-4f) << c.what;
    }
    EXPECT_NEAR(y, c.y, 1e-4f) << c.what;
  }
}

TEST_F(NetworkWizardTest, FinishWaitsForAPlaceAndAClickOnTheMapSetsIt) {
  config().location = V3(0.0f, 0.0f, -1.0f);
  config().countryIndex = 0;
  config().bNetworkConfigured = false;
  auto* page = push(new ContextCountrySelect());
  frame();
  EXPECT_TRUE(page->nextButton->bDisabled) << "a fresh configuration";
  // A country other than "--" enables Finish from the next update on and
  // moves the pin at once.
  config().countryIndex = positionOf(u"AU");
  page->countryItem->bActivated = true;
  frame();
  EXPECT_FALSE(page->countryItem->bActivated);
  const V3 pinOnAustralia = page->worldMap->pin->position;
  EXPECT_GT(pinOnAustralia.x, page->worldMap->position.x);
  frame();
  EXPECT_FALSE(page->nextButton->bDisabled);

  // A click at the map's centre is the default point again, to the pointer's
  // pixel (a pixel is 1.25 map units, under half a degree).
  pressAt(page, page->worldMap->position);
  EXPECT_NEAR(config().location.z, -1.0f, 1e-4f);
  EXPECT_TRUE(page->nextButton->bDisabled);
  EXPECT_EQ(std::string(config().countryCode, 2), "AU") << "a click keeps the country";
  EXPECT_FALSE(page->bShowMousePointer);
  EXPECT_FALSE(page->crosshair->bHidden);

  // A quarter of the map right and up: 90 degrees east, 45 north.
  const float s = page->worldMap->scale.x;
  const V3 at = page->worldMap->position +
                V3(s * page->worldMap->mapWidth() / 4.0f, s * page->worldMap->mapHeight() / 4.0f, 0.0f);
  pressAt(page, at);
  EXPECT_NEAR(config().location.x, 0.7071f, 1e-2f);
  EXPECT_NEAR(config().location.y, 0.7071f, 1e-2f);
  EXPECT_NEAR(config().location.z, 0.0f, 1e-2f);
  EXPECT_NEAR(page->worldMap->pin->position.x, at.x, 1.0f);
  EXPECT_NEAR(page->worldMap->pin->position.y, at.y, 1.0f);

  // Outside the map nothing changes; the menu pointer is back and the cross gone.
  const V3 kept = config().location;
  // Above the map's top edge, left of the country selector.
  pressAt(page, V3(-390.0f, s * page->worldMap->mapHeight() / 2.0f + 20.0f, 0.0f));
  EXPECT_EQ(config().location, kept);
  EXPECT_TRUE(page->bShowMousePointer);
  EXPECT_TRUE(page->crosshair->bHidden);

  frame();
  ASSERT_FALSE(page->nextButton->bDisabled);
  page->nextButton->bActivated = true;
  frame();
  EXPECT_TRUE(config().bNetworkConfigured);
  frame();
  EXPECT_FALSE(isOnStack(page));
}

TEST_F(NetworkWizardTest, TheOptionsHubOpensTheWizardAtItsNetworkTest) {
  auto* hub = push(new ContextOptions());
  ASSERT_NE(hub->networkWizardButton, nullptr);
  EXPECT_EQ(toUtf8(hub->networkWizardButton->caption), "Network Wizard...");
  EXPECT_EQ(hub->networkWizardButton->position.y, -2.0f * float(hub->itemSpacing));
  hub->networkWizardButton->bActivated = true;
  frame();
  auto* page = dynamic_cast<ContextNetworkWizard1*>(manager().getTop());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(linesOf(page->messages),
            (std::vector<std::string>{"This wizard will help you set up your network.", "",
                                      "Your internet connection will now be tested.", "If your firewall asks,",
                                      "please allow access to the internet."}));
}

// The whole wizard from the options hub, as a player goes through it, the
// web service a responder on the loopback address: the record then says the
// set-up is done, with the service's master server, the dial-up connection
// and its two players, and the chosen country.
TEST_F(NetworkWizardTest, ThroughTheWizardPagesTheRecordKeepsTheSetUp) {
  const std::string payload = "masterServer=127.0.0.1:23999\r\n";
  const auto packet = wrapDigestPacket(reinterpret_cast<const uint8_t*>(payload.data()), uint32_t(payload.size()));
  plat::LoopbackHttpServer service(0, [&packet](const std::string&) {
    plat::HttpAnswer answer;
    answer.bytes = plat::httpReply(200, "OK", "application/octet-stream",
                                   std::string(reinterpret_cast<const char*>(packet->data), packet->size));
    return answer;
  });
  qel->pUserConfig->setString(u"QelNetwork", u"webService",
                              fromUtf8("http://127.0.0.1:" + std::to_string(service.port())));
  config().bNetworkConfigured = false;
  config().bFullScreen = false;
  auto* hub = push(new ContextOptions());
  hub->networkWizardButton->bActivated = true;
  frame();
  auto* test = dynamic_cast<ContextNetworkWizard1*>(manager().getTop());
  ASSERT_NE(test, nullptr);
  test->nextButton->bActivated = true;
  frame();
  for (int k = 0; k < 3000 && test->nextButton->bDisabled; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    frame();
  }
  ASSERT_FALSE(test->nextButton->bDisabled);
  EXPECT_EQ(linesOf(test->messages).back(), "Done.");
  test->nextButton->bActivated = true;
  frame();
  auto* speed = dynamic_cast<ContextFpsTest*>(manager().getTop());
  ASSERT_NE(speed, nullptr);
  for (int k = 0; k < 50; ++k) frameAt(60.0);
  ASSERT_FALSE(speed->nextButton->bDisabled);
  speed->nextButton->bActivated = true;
  frame();
  auto* connection = dynamic_cast<ContextNetworkConfig*>(manager().getTop());
  ASSERT_NE(connection, nullptr);
  frame();
  // The connection selector's left arrow, twice: Cable/ADSL to dial-up.
  for (int k = 0; k < 2; ++k) {
    V3 arrow;
    connection->connectionSelector->getFocusPoint(arrow, 0);
    moveMouse(arrow);
    frame();
    mouseButton(true, arrow);
    frame();
    mouseButton(false, arrow);
    frame();
  }
  EXPECT_EQ(config().connectionType, 0);
  EXPECT_EQ(config().maxPlayers, 2);
  connection->nextButton->bActivated = true;
  frame();
  auto* country = dynamic_cast<ContextCountrySelect*>(manager().getTop());
  ASSERT_NE(country, nullptr);
  hover(country, country->countryItem->position);
  type(u'a');
  EXPECT_EQ(std::string(config().countryCode, 2), "AD");
  frame();
  ASSERT_FALSE(country->nextButton->bDisabled);
  country->nextButton->bActivated = true;
  frame();
  frame();
  // Finish closes the country page, and the pages beneath that asked to go.
  EXPECT_EQ(manager().getTop(), hub);
  const uint8_t* record = config().bytes();
  int32_t type = 0, players = 0;
  std::memcpy(&type, record + 3152, 4);
  std::memcpy(&players, record + 3156, 4);
  EXPECT_EQ(record[3132], 1);
  EXPECT_EQ(std::vector<uint8_t>(record + 3136, record + 3144),
            (std::vector<uint8_t>{2, 0, 0x5D, 0xBF, 127, 0, 0, 1}));
  EXPECT_EQ(type, 0);
  EXPECT_EQ(players, 2);
}

class CountryPagePicture : public menutest::MenuPicturesFixture {};

TEST_F(CountryPagePicture, ThePinOnAustralia) {
  // The map a grid of 30 degrees on blue, the pin a red block with a dark
  // border, the cross a thin plus.
  // The map is larger than a texture here: it is drawn from piece
  // textures, each painted with 3 by 3 cells.
  auto* map = dynamic_cast<Texture*>(qel->pResourceManager->find(true, u"worldmap"));
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->pieces, nullptr);
  for (BasicLink* l = map->pieces->pFirstChild; l; l = l->pNext) {
    auto* piece = dynamic_cast<Texture*>(static_cast<QelBase*>(l));
    ASSERT_NE(piece, nullptr);
    const int w = piece->realWidth, h = piece->realHeight;
    std::vector<uint32_t> texels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        texels[size_t(y) * size_t(w) + size_t(x)] = (x * 3) % w < 3 || (y * 3) % h < 3 ? 0xFFC0C0C0u : 0xFF204080u;
    piece->dxTexture = kit.texture(uint32_t(w), uint32_t(h), texels);
  }
  paintSheet(u"pushpin", 128, 64, [](int x, int y, int, int) {
    const int lx = x % 64;
    return lx < 4 || lx >= 60 || y < 4 || y >= 60 ? 0xFF101010u : (x < 64 ? 0xFFE03030u : 0xFF30E030u);
  });
  theGlobal->gameConfiguration.countryIndex = positionOf(u"AU");
  theGlobal->gameConfiguration.location = CountryTable::location(13);
  auto* page = new ContextCountrySelect();
  page->background = nullptr;
  push(page);
  frame();
  EXPECT_TRUE(matchesGolden(zk5test::goldenFolderOf("menus"), "country_select", draw(*page)));
}

} // namespace

}  // namespace NetworkWizardTest
