#pragma once

#include <vector>

#include "engine/base/math.hpp"

namespace engine {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{};
    Vec3 max{};

    bool Contains(const Bounds& other) const {
        return min.x <= other.min.x && min.y <= other.min.y && min.z <= other.min.z &&
               other.max.x <= max.x && other.max.y <= max.y && other.max.z <= max.z;
    }
    bool Meets(const Bounds& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y &&
               other.min.y <= max.y && min.z <= other.max.z && other.min.z <= max.z;
    }
};

// A tree of boxes around items that move: each leaf keeps a box a little larger than its item's,
// so that small moves leave the tree as it is, and rotations keep it balanced as leaves come and
// go. A query walks only the branches whose box passes its test. Nodes are pooled, so a tree
// that has held as many leaves before allocates nothing.
class BoundsTree {
public:
    static constexpr int kNone = -1;

    int Insert(const Bounds& bounds, void* item);
    void Remove(int leaf);
    // Follows the item's new box; the leaf is put in again only when the box left the leaf's.
    void Move(int leaf, const Bounds& bounds);
    int height() const { return root_ == kNone ? 0 : nodes_[root_].height; }

    // Calls visit(item) for each leaf whose box, and each of whose ancestors' boxes, passes
    // test(box). The test may read what earlier visits changed, to narrow the walk as it goes.
    template <class Test, class Visit>
    void Query(Test&& test, Visit&& visit) const {
        if (root_ == kNone) {
            return;
        }
        stack_.clear();
        stack_.push_back(root_);
        while (!stack_.empty()) {
            const Node& node = nodes_[static_cast<std::size_t>(stack_.back())];
            stack_.pop_back();
            if (!test(node.box)) {
                continue;
            }
            if (node.IsLeaf()) {
                visit(node.item);
            } else {
                stack_.push_back(node.child2);
                stack_.push_back(node.child1);
            }
        }
    }

private:
    struct Node {
        Bounds box;
        void* item = nullptr;
        int parent = kNone;  // the next free node while the node is free
        int child1 = kNone;
        int child2 = kNone;
        int height = 0;  // 0 for a leaf, -1 while free

        bool IsLeaf() const { return child1 == kNone; }
    };

    Node& At(int index) { return nodes_[static_cast<std::size_t>(index)]; }
    int Allocate();
    void Free(int index);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int PickSibling(const Bounds& box) const;
    void Refit(int index);
    int Balance(int index);
    void ReplaceChild(int parent, int from, int to);

    std::vector<Node> nodes_;
    int root_ = kNone;
    int free_ = kNone;
    // The walk's stack, kept so that queries allocate nothing once it has room.
    mutable std::vector<int> stack_;
};

}  // namespace engine
