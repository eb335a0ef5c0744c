/*
 * Checks that Owned deletes each object once, at the right moment and as its full type.
 * Destructors append to a log shared by reference, so a Derived leaves its name followed by
 * "base". Each test keeps that log outside the block holding the owners, because they still write
 * to it when the block ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Owned.h"

namespace OwnedTest {

namespace {

// A base without a virtual destructor: the owner must delete each object as
// the type it was handed in as, or the derived part's destructor never runs.
struct Base {
  explicit Base(std::vector<std::string>& log) : log(log) {}
  ~Base() { log.push_back("base"); }
  std::vector<std::string>& log;
};

struct Derived : Base {
  Derived(std::vector<std::string>& log, std::string name) : Base(log), name(std::move(name)) {}
  ~Derived() { log.push_back(name); }
  std::string name;
};

TEST(Owned, AFactoryResultIsTakenWholeAndDeletedAsItsOwnType) {
  std::vector<std::string> log;
  {
    Owned<Base> owner;
    owner = std::make_unique<Derived>(log, "first");
    ASSERT_TRUE(owner);
    // Base has no virtual functions, so dynamic_cast wouldn't compile here.
    EXPECT_EQ(static_cast<Derived*>(owner.get())->name, "first");
    owner = std::make_unique<Derived>(log, "second");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "base"})) << "handing in a new one deletes the old";
    // An empty unique_ptr clears the owner and deletes "second"; the end of the block then adds
    // nothing.
    owner = std::unique_ptr<Derived>();
    EXPECT_EQ(owner, nullptr);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"first", "base", "second", "base"}));
}

TEST(Owned, SwappedOwnersEachDeleteWhatTheyHoldThen) {
  std::vector<std::string> log;
  {
    Owned<Base> a, b;
    a = new Derived(log, "a");
    a.swap(b);
    EXPECT_EQ(a, nullptr);
    ASSERT_TRUE(b);
    a = new Derived(log, "c");
    // Now a holds "a" again and b holds "c", so clearing a logs "a" and the end of the block logs
    // "c".
    b.swap(a);
    EXPECT_EQ(static_cast<Derived*>(a.get())->name, "a");
    EXPECT_EQ(static_cast<Derived*>(b.get())->name, "c");
    a = nullptr;
    EXPECT_EQ(log, (std::vector<std::string>{"a", "base"}));
  }
  EXPECT_EQ(log, (std::vector<std::string>{"a", "base", "c", "base"}));
}

} // namespace

}  // namespace OwnedTest
