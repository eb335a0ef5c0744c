// A new level document's starting scene: a terrain with three seabed
// decorations in front, a rail of three nodes a screen apart whose last two
// start waves 0 and 1, and the logo plate; it needs the document to be the
// current level.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/A99Object.h"
#include "editor/EditorCameraRailNode.h"
#include "editor/EditorTerrain.h"
#include "editor/SceneryTerrainDeco.h"
#include "editor/SceneryTerrainDecoAnimated.h"
#include "fx/EffectRules.h"
#include "game/EditorInputFixture.h"
#include "object/ChildIterator.h"

namespace EditorLevelDefaultSceneTest {

using editorinput::EditorInputTest;

class DefaultScene : public EditorInputTest {
 protected:
  void SetUp() override {
    EditorInputTest::SetUp();
    // Each name is the part before the colon in a skin the test looks up later. A decoration
    // constructed with a null skin is left without terrain or columns, so these sheets have to
    // exist before the scene is created.
    for (const char* name : {"seaweed", "underwaterRockTrims", "underwaterRock"}) flatSheet(name, 64, 32, 0xff406080u);
  }
  // Keeps the children that cast to T, subclasses included, in the order the iterator gives them;
  // the checks by index rely on that order. The pointers are borrowed from the list.
  template <class T>
  static std::vector<T*> childrenOf(QelBase* list) {
    std::vector<T*> found;
    for (ChildIterator it(list); !it.bAtEnd; it.step())
      if (auto* item = dynamic_cast<T*>(it.get<QelBase>())) found.push_back(item);
    return found;
  }
};

TEST_F(DefaultScene, ANewDocumentGetsASeabedARailOfThreeNodesAndTheLogo) {
  level->local_createDefaultObjects();
  level->netPostReplicate();

  const std::vector<EditorTerrain*> terrains = childrenOf<EditorTerrain>(level->terrainList);
  ASSERT_EQ(terrains.size(), 1u);
  EXPECT_EQ(terrains[0]->segments, 256) << "the default strip";
  EXPECT_EQ(terrains[0]->homeList, level->terrainList);

  QelBase* front = level->getLayer(EditorLevel::LAYER_FRONT);
  const std::vector<SceneryTerrainDeco*> decorations = childrenOf<SceneryTerrainDeco>(front);
  ASSERT_EQ(decorations.size(), 3u);
  const struct {
    bool bAnimated;
    const char16_t* skin;
    int32_t flags;
  } expected[] = {{true, u"seaweed:0", 28}, {false, u"underwaterRockTrims:0", 28}, {false, u"underwaterRock:0", 2181}};
  // The order counts as well: decoration i is held against row i, so the animated one has to come
  // first.
  for (size_t i = 0; i < 3; ++i) {
    SceneryTerrainDeco* d = decorations[i];
    EXPECT_EQ(dynamic_cast<SceneryTerrainDecoAnimated*>(d) != nullptr, expected[i].bAnimated) << i;
    EXPECT_EQ(d->pSkinRefQuad, EffectRules::findSkin(expected[i].skin)) << i;
    EXPECT_EQ(d->skinSegmentsX, 64) << i;
    EXPECT_EQ(d->skinFlags, expected[i].flags) << i;
    EXPECT_EQ(d->getTerrain(), terrains[0]) << i;
    EXPECT_NE(d->getStripSkin(), nullptr) << "post-replicated: its strip is built";
  }

  const std::vector<EditorCameraRailNode*> nodes = childrenOf<EditorCameraRailNode>(level->cameraRailNodeList);
  ASSERT_EQ(nodes.size(), 3u);
  const int32_t waves[] = {-1, 0, 1};
  for (int32_t i = 0; i < 3; ++i) {
    // The x positions come out as -400, 400 and 1200, all at height 240.
    EXPECT_EQ(nodes[size_t(i)]->position, V3(800.0f * float(i) - 400.0f, 240.0f, 0.0f)) << i;
    EXPECT_EQ(nodes[size_t(i)]->nodeType, i == 0 ? 0 : 2) << i;
    EXPECT_EQ(nodes[size_t(i)]->waveIndex, waves[i]) << i;
  }

  // The plate: a plain item showing the logo, after the decorations.
  std::vector<A99Object*> plain;
  // The cast in childrenOf also lets subclasses of A99Object through, so comparing the exact class
  // is what singles out the plate.
  for (A99Object* item : childrenOf<A99Object>(front))
    if (item->getClass() == A99Object::staticClass()) plain.push_back(item);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0]->pSkin, EffectRules::findSkin(u"kolvenorstudios:0"));
  EXPECT_EQ(static_cast<QelBase*>(front->pLastChild), plain[0]);

  // Every item drew its own UID from the editor.
  std::vector<int32_t> uids = {terrains[0]->editorObjectUID, plain[0]->editorObjectUID};
  for (auto* d : decorations) uids.push_back(d->editorObjectUID);
  for (auto* n : nodes) uids.push_back(n->editorObjectUID);
  // Sorting puts equal UIDs side by side, so adjacent_find reaches the end only if all eight
  // differ. The smallest is then in front, and one comparison shows that none is negative.
  std::sort(uids.begin(), uids.end());
  EXPECT_EQ(std::adjacent_find(uids.begin(), uids.end()), uids.end());
  EXPECT_GE(uids.front(), 0);
}

TEST_F(DefaultScene, WithoutTheDocumentAsTheCurrentLevelTheFirstConstructStops) {
  // The document itself still exists; only the current level that the services report is gone.
  editing.level = nullptr;
  // The death test runs the call in a child process, so the objects it may create before stopping
  // never reach this process's level.
  EXPECT_DEATH(level->local_createDefaultObjects(), "THELEVEL!=NULL");
  // Put back so that the fixture's teardown finds the document as the current level again.
  editing.level = level;
}

}  // namespace EditorLevelDefaultSceneTest
