#include "base/RememberedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace RememberedCastTest {

namespace {

struct Root {
  virtual ~Root() = default;
  int rootValue = 1;
};
struct Face {
  virtual ~Face() = default;
  int faceValue = 2;
};
struct Plain : Root {};
struct Faced : Root, Face {};
struct FacedMore : Faced {
  double extra = 0.0;
};
// Face first: the Root part lies at another offset than in Faced.
struct FaceFirst : Face, Root {};

// The remembered cast agrees with dynamic_cast on every object, also when the
// objects of more types than the memory holds come round in turns.
TEST(RememberedCast, AgreesWithDynamicCastOverTypesInTurn) {
  std::vector<std::unique_ptr<Root>> objects;
  for (int round = 0; round < 3; ++round) {
    objects.push_back(std::make_unique<Plain>());
    objects.push_back(std::make_unique<Faced>());
    objects.push_back(std::make_unique<FacedMore>());
    objects.push_back(std::make_unique<FaceFirst>());
  }
  for (int pass = 0; pass < 4; ++pass)
    for (const auto& o : objects) {
      Root* p = o.get();
      EXPECT_EQ(rememberedCast<Face>(p), dynamic_cast<Face*>(p));
      EXPECT_EQ(rememberedCast<Faced>(p), dynamic_cast<Faced*>(p));
      EXPECT_EQ(rememberedCast<FacedMore>(p), dynamic_cast<FacedMore*>(p));
      const Root* c = p;
      EXPECT_EQ(rememberedCast<const Face>(c), dynamic_cast<const Face*>(c));
      if (Face* f = rememberedCast<Face>(p)) {
        EXPECT_EQ(f->faceValue, 2);
      }
      // Back from the interface: the offset is the other way round.
      if (Face* f = dynamic_cast<Face*>(p)) {
        EXPECT_EQ(rememberedCast<Root>(f), p);
      }
    }
  // More dynamic types than entries, in turn, through one cast.
  struct T0 : Root {};
  struct T1 : Root {};
  struct T2 : Root {};
  struct T3 : Root {};
  struct T4 : Root {};
  struct T5 : Root {};
  struct T6 : Root {};
  struct T7 : Root, Face {};
  struct T8 : Root, Face {};
  T0 t0;
  T1 t1;
  T2 t2;
  T3 t3;
  T4 t4;
  T5 t5;
  T6 t6;
  T7 t7;
  T8 t8;
  Root* many[] = {&t0, &t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8};
  for (int pass = 0; pass < 3; ++pass)
    for (Root* p : many) EXPECT_EQ(rememberedCast<Face>(p), dynamic_cast<Face*>(p));
}

TEST(RememberedCast, NullIsNull) {
  Root* none = nullptr;
  EXPECT_EQ(rememberedCast<Face>(none), nullptr);
}

}  // namespace

}  // namespace RememberedCastTest
