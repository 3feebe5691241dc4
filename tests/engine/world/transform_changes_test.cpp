/*
 * Checks that a transform's change count differs after a change to the transform itself or to one
 * above it, and stays put after changes elsewhere. The fixture builds a small hierarchy anew for
 * each test; a test reads a count, acts, and reads it again. Reads are compared only for equality,
 * so nothing here depends on how far the count moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_world.hpp"

namespace {

// A chain root > parent > child with a second child under the parent and a spare root; the
// child's change count is read, something is done, and the count is read again.
class TransformChanges : public testing_support::TestWorld {
protected:
    // Members are initialised in declaration order and each call to Under takes a transform made
    // above it, so root, parent and child must keep this order.
    engine::Transform& root = world.CreateObject("Root").transform();
    engine::Transform& parent = Under(root, "Parent");
    engine::Transform& child = Under(parent, "Child");
    engine::Transform& sibling = Under(parent, "Sibling");
    engine::Transform& spare = world.CreateObject("Spare").transform();

    engine::Transform& Under(engine::Transform& above, const std::string& name) {
        engine::Transform& made = world.CreateObject(name).transform();
        made.SetParent(&above);
        return made;
    }
};

TEST_F(TransformChanges, AChildsCountMovesWithEveryChangeOfItsPlaceAndOnlyThen) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool moves;
    };
    // The cases run in this order on one hierarchy, and the reparenting stays last: once the child
    // is under the spare root, moving that root would change the child's count and the case before
    // would fail.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"its own position",
         [&] {
             child.SetLocalPosition({1, 0, 0});
         },
         true},
        {"the parent's rotation",
         [&] {
             parent.SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"the root's scale",
         [&] {
             root.SetLocalScale({2, 2, 2});
         },
         true},
        {"the root twice",
         [&] {
             // Two changes with no read between them must still show up in the next read.
             root.SetLocalPosition({1, 0, 0});
             root.SetLocalPosition({2, 0, 0});
         },
         true},
        {"a sibling",
         [&] {
             sibling.SetLocalPosition({5, 0, 0});
         },
         false},
        {"an unrelated root",
         [&] {
             spare.SetLocalPosition({5, 0, 0});
         },
         false},
        {"a new parent", [&] { child.SetParent(&spare); }, true},
    };
    for (const Case& c : cases) {
        const std::uint32_t before = child.worldChanges();
        c.act();
        EXPECT_EQ(child.worldChanges() != before, c.moves) << c.what;
    }
}

// After a move under a parent whose count nobody read, changes of the new parent still reach it.
TEST_F(TransformChanges, ANewParentsChangesReachAChildReadBeforeTheMove) {
    // The value is dropped on purpose; what matters is that the child's count has been read while
    // it was still under its old parent.
    child.worldChanges();
    sibling.SetParent(&spare);
    child.SetParent(&spare);
    std::uint32_t before = child.worldChanges();
    spare.SetLocalPosition({0, 1, 0});
    EXPECT_NE(child.worldChanges(), before);
    before = child.worldChanges();
    parent.SetLocalPosition({0, 1, 0});
    EXPECT_EQ(child.worldChanges(), before) << "the old parent is no longer above it";
    before = sibling.worldChanges();
    spare.SetLocalPosition({0, 2, 0});
    EXPECT_NE(sibling.worldChanges(), before);
}

}  // namespace
