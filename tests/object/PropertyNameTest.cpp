// Property names: a literal is read where it lies, any other text is the
// name's own copy, which outlives its source, follows copies and moves, and
// comes from the property node pool while one is in use.

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "base/Format.h"
#include "object/PropertyContainer.h"
#include "object/PropertyInt.h"
#include "object/PropertyName.h"
#include "object/PropertyNodePool.h"

namespace PropertyNameTest {

namespace {

constexpr char16_t kLiteral[] = u"speed";

TEST(PropertyNames, ALiteralIsReadInPlaceAndAnyOtherTextIsANameOfItsOwn) {
  const PropertyName literal = kLiteral;
  EXPECT_EQ(literal.data(), kLiteral);
  EXPECT_FALSE(literal.isCopy());
  EXPECT_EQ(literal, u"speed");

  auto text = std::make_unique<UString>(u"made at run time");
  PropertyName copied = *text;
  EXPECT_TRUE(copied.isCopy());
  EXPECT_NE(copied.data(), text->data());
  text->assign(u"changed afterwards");
  text.reset();
  EXPECT_EQ(copied, u"made at run time");

  // A copy of a copied name has a buffer of its own; a move hands the buffer on.
  PropertyName second = copied;
  EXPECT_NE(second.data(), copied.data());
  EXPECT_EQ(second, copied);
  const char16_t* buffer = second.data();
  PropertyName moved = std::move(second);
  EXPECT_EQ(moved.data(), buffer);
  EXPECT_TRUE(second.empty());  // NOLINT: the moved-from name is empty
  EXPECT_FALSE(second.isCopy());

  // Assigning over a name lets its buffer go and takes the other's text.
  moved = literal;
  EXPECT_EQ(moved.data(), kLiteral);
  moved = copied;
  EXPECT_EQ(moved, u"made at run time");
  EXPECT_NE(moved.data(), copied.data());
  moved = PropertyName(UString());
  EXPECT_TRUE(moved.empty());
  EXPECT_FALSE(moved.isCopy());

  // A name reads as the text it names, in texts and in formatting.
  EXPECT_EQ(UString(copied), u"made at run time");
  EXPECT_EQ(copied + u"!", u"made at run time!");
  EXPECT_EQ(formatString(u"[%s]", copied), u"[made at run time]");
}

TEST(PropertyNames, ACopiedNameTakesItsBufferFromThePoolInUseAndGivesItBack) {
  PropertyNodePool pool;
  const char16_t* first = nullptr;
  {
    PropertyNodePool::Use use(pool);
    PropertyName name = UString(u"pooled name");
    first = name.data();
  }
  {
    PropertyNodePool::Use use(pool);
    const PropertyName again = UString(u"pooled again");
    EXPECT_EQ(again.data(), first) << "the freed buffer is handed out again";
    EXPECT_EQ(again, u"pooled again");
  }

  // A property named so in the pool frees its name with itself.
  int32_t value = 5;
  {
    PropertyNodePool::Use use(pool);
    std::unique_ptr<PropertyContainer> tree(new PropertyContainer(UString(u"a tree of its own"), 0));
    tree->add(new PropertyInt(UString(u"value of its own"), 0, &value));
    EXPECT_EQ(tree->describe(), u"a tree of its own(value of its own:5)");
  }
  PropertyNodePool::Use use(pool);
  const PropertyName later = UString(u"pooled name");
  EXPECT_EQ(later.data(), first) << "the tree's buffers went back";
}

}  // namespace

}  // namespace PropertyNameTest
