/*
 * A tree of boxes is checked against the plainest possible answer, testing every box in turn. Each
 * item keeps its exact box and the leaf number the tree gave it, and the tree keeps a pointer back
 * to the item. Both therefore have to be updated together whenever a box is added, moved or
 * removed. The height is checked as well, since a lopsided tree would still answer correctly, only
 * slowly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/bounds_tree.hpp"

namespace {

using engine::Bounds;
using engine::BoundsTree;
using engine::Vec3;

// The leaf is kNone while the item is outside the tree, and the comparison then leaves it out.
struct Item {
    Bounds box;
    int leaf = BoundsTree::kNone;
};

Bounds BoxAt(Vec3 center, float half) {
    return {center - Vec3{half, half, half}, center + Vec3{half, half, half}};
}

// The items whose own box meets the query box, found by the tree and by testing every item.
void ExpectSameAnswers(const BoundsTree& tree, std::vector<Item>& items, const Bounds& query) {
    std::vector<Item*> found;
    // The first function decides which boxes are worth entering and the second gets the pointer
    // given to Insert. Testing the item's own box again means the tree may offer too many items
    // but never too few.
    tree.Query([&](const Bounds& box) { return box.Meets(query); },
               [&](void* item) {
                   auto* it = static_cast<Item*>(item);
                   if (it->box.Meets(query)) {
                       found.push_back(it);
                   }
               });
    std::vector<Item*> expected;
    for (Item& item : items) {
        if (item.leaf != BoundsTree::kNone && item.box.Meets(query)) {
            expected.push_back(&item);
        }
    }
    // The expected list is already in address order because it walks the vector. An item reported
    // twice would still make the lists differ.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

// Boxes added, moved a little, moved far and removed in a random order: every query answers what
// testing each box answers, and the tree stays shallow.
TEST(BoundsTree, QueriesMatchTestingEveryBoxThroughAddsMovesAndRemovals) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-50, 50);
    std::uniform_real_distribution<float> nudge(-0.3f, 0.3f);
    // Sized once and never grown, because the tree holds the addresses of these elements.
    std::vector<Item> items(400);
    BoundsTree tree;
    for (Item& item : items) {
        item.box = BoxAt({place(random), 0, place(random)}, 0.5f);
        item.leaf = tree.Insert(item.box, &item);
    }
    for (int round = 0; round < 20; ++round) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            const std::size_t pick = (i + static_cast<std::size_t>(round)) % 5;
            // An item that is out goes back in whatever its pick is, so it misses one round of
            // queries. Each round takes out a fifth, leaving 320 of the 400 in the tree. The
            // varied height lets some boxes miss a query by y alone.
            if (item.leaf == BoundsTree::kNone) {
                item.box = BoxAt({place(random), place(random) * 0.1f, place(random)}, 0.4f);
                item.leaf = tree.Insert(item.box, &item);
            } else if (pick == 0) {
                tree.Remove(item.leaf);
                item.leaf = BoundsTree::kNone;
            } else if (pick == 1) {
                item.box = BoxAt({place(random), 0, place(random)}, 0.5f);
                tree.Move(item.leaf, item.box);
            } else {
                const Vec3 center = (item.box.min + item.box.max) * 0.5f;
                item.box = BoxAt(center + Vec3{nudge(random), 0, nudge(random)}, 0.5f);
                // The leaf number is not assigned again, so it has to stay valid across a move.
                tree.Move(item.leaf, item.box);
            }
        }
        for (int q = 0; q < 20; ++q) {
            ExpectSameAnswers(tree, items, BoxAt({place(random), 0, place(random)}, 3));
        }
        // A balanced tree of n leaves is about log2(n) deep; rotations keep it within twice that.
        EXPECT_LE(tree.height(), 2 * static_cast<int>(std::ceil(std::log2(items.size()))) + 2);
    }
    // Large enough to hold every box, so this compares the full contents of the tree.
    ExpectSameAnswers(tree, items, BoxAt({0, 0, 0}, 100));
}

// Boxes arriving in sorted order are the hard case: without rebalancing, each could hang below the
// last in one long chain.
TEST(BoundsTree, LeavesInARowStayBalanced) {
    std::vector<Item> items(1024);
    BoundsTree tree;
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].box = BoxAt({static_cast<float>(i) * 2.0f, 0, 0}, 0.5f);
        items[i].leaf = tree.Insert(items[i].box, &items[i]);
    }
    // The same bound as above: log2(1024) is 10, and twice that plus 2 is 22.
    EXPECT_LE(tree.height(), 22);
    // The query covers x from 495 to 505 and meets five boxes, those centred at 496 to 504.
    ExpectSameAnswers(tree, items, BoxAt({500, 0, 0}, 5));
}

}  // namespace
