#include "engine/physics/bounds_tree.hpp"

#include <algorithm>

namespace engine {

namespace {

// How much larger than its item a leaf's box is made: a fixed hair plus a tenth of the item's
// size along each axis, so that a dragged or tweened item moves a few frames between refits.
constexpr float kFixedMargin = 0.1f;
constexpr float kSizeMargin = 0.1f;

Bounds Union(const Bounds& a, const Bounds& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y), std::min(a.min.z, b.min.z)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y), std::max(a.max.z, b.max.z)}};
}

// The surface area, the cost of a box in the insertion heuristic.
float Area(const Bounds& box) {
    const Vec3 size = box.max - box.min;
    return 2.0f * (size.x * size.y + size.y * size.z + size.z * size.x);
}

Bounds Fattened(const Bounds& box) {
    const Vec3 size = box.max - box.min;
    const Vec3 margin = Vec3{kFixedMargin, kFixedMargin, kFixedMargin} + size * kSizeMargin;
    return {box.min - margin, box.max + margin};
}

}  // namespace

int BoundsTree::Allocate() {
    if (free_ == kNone) {
        nodes_.emplace_back();
        return static_cast<int>(nodes_.size()) - 1;
    }
    const int index = free_;
    free_ = At(index).parent;
    At(index) = Node{};
    return index;
}

void BoundsTree::Free(int index) {
    Node& node = At(index);
    node.parent = free_;
    node.height = -1;
    node.item = nullptr;
    free_ = index;
}

int BoundsTree::Insert(const Bounds& bounds, void* item) {
    const int leaf = Allocate();
    At(leaf).box = Fattened(bounds);
    At(leaf).item = item;
    InsertLeaf(leaf);
    // A walk holds at most one node per level and a sibling for each; room for a taller tree is
    // made here, where adding allocates anyway, so that queries do not.
    stack_.reserve(2 * static_cast<std::size_t>(height()) + 8);
    return leaf;
}

void BoundsTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

void BoundsTree::Move(int leaf, const Bounds& bounds) {
    if (At(leaf).box.Contains(bounds)) {
        return;
    }
    RemoveLeaf(leaf);
    At(leaf).box = Fattened(bounds);
    InsertLeaf(leaf);
}

// The node whose place the new box should share: down from the root, into the child whose box
// grows least, stopping where a new parent here costs less than going further.
int BoundsTree::PickSibling(const Bounds& box) const {
    int index = root_;
    while (!nodes_[static_cast<std::size_t>(index)].IsLeaf()) {
        const Node& node = nodes_[static_cast<std::size_t>(index)];
        const float combined = Area(Union(node.box, box));
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - Area(node.box));
        auto descend = [&](int child) {
            const Node& below = nodes_[static_cast<std::size_t>(child)];
            const float grown = Area(Union(box, below.box));
            return (below.IsLeaf() ? grown : grown - Area(below.box)) + inherited;
        };
        const float cost1 = descend(node.child1);
        const float cost2 = descend(node.child2);
        if (here < cost1 && here < cost2) {
            break;
        }
        index = cost1 < cost2 ? node.child1 : node.child2;
    }
    return index;
}

void BoundsTree::ReplaceChild(int parent, int from, int to) {
    if (parent == kNone) {
        root_ = to;
    } else if (At(parent).child1 == from) {
        At(parent).child1 = to;
    } else {
        At(parent).child2 = to;
    }
}

void BoundsTree::InsertLeaf(int leaf) {
    if (root_ == kNone) {
        root_ = leaf;
        At(leaf).parent = kNone;
        return;
    }
    const int sibling = PickSibling(At(leaf).box);
    const int oldParent = At(sibling).parent;
    const int newParent = Allocate();
    Node& joined = At(newParent);
    joined.parent = oldParent;
    joined.box = Union(At(leaf).box, At(sibling).box);
    joined.height = At(sibling).height + 1;
    joined.child1 = sibling;
    joined.child2 = leaf;
    ReplaceChild(oldParent, sibling, newParent);
    At(sibling).parent = newParent;
    At(leaf).parent = newParent;
    Refit(At(leaf).parent);
}

void BoundsTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNone;
        return;
    }
    const int parent = At(leaf).parent;
    const int grandParent = At(parent).parent;
    const int sibling = At(parent).child1 == leaf ? At(parent).child2 : At(parent).child1;
    ReplaceChild(grandParent, parent, sibling);
    At(sibling).parent = grandParent;
    Free(parent);
    if (grandParent != kNone) {
        Refit(grandParent);
    }
}

// Balances and refits each node from index up to the root.
void BoundsTree::Refit(int index) {
    while (index != kNone) {
        index = Balance(index);
        Node& node = At(index);
        const Node& child1 = At(node.child1);
        const Node& child2 = At(node.child2);
        node.height = 1 + std::max(child1.height, child2.height);
        node.box = Union(child1.box, child2.box);
        index = node.parent;
    }
}

// When one child of a is more than one level taller than the other, the taller child c takes a's
// place and a takes c's shorter child: one rotation. Answers the node now in a's place.
int BoundsTree::Balance(int a) {
    if (At(a).IsLeaf() || At(a).height < 2) {
        return a;
    }
    const int b = At(a).child1;
    const int c = At(a).child2;
    const int balance = At(c).height - At(b).height;
    if (balance >= -1 && balance <= 1) {
        return a;
    }
    // The taller child rises; `low` is a's other child, which stays.
    const bool rightTaller = balance > 1;
    const int up = rightTaller ? c : b;
    const int low = rightTaller ? b : c;
    const int f = At(up).child1;
    const int g = At(up).child2;
    At(up).child1 = a;
    At(up).parent = At(a).parent;
    At(a).parent = up;
    ReplaceChild(At(up).parent, a, up);
    // The taller grandchild stays with the risen node; the shorter goes to a.
    const bool fTaller = At(f).height > At(g).height;
    const int keep = fTaller ? f : g;
    const int give = fTaller ? g : f;
    At(up).child2 = keep;
    if (rightTaller) {
        At(a).child2 = give;
    } else {
        At(a).child1 = give;
    }
    At(give).parent = a;
    At(a).box = Union(At(low).box, At(give).box);
    At(a).height = 1 + std::max(At(low).height, At(give).height);
    At(up).box = Union(At(a).box, At(keep).box);
    At(up).height = 1 + std::max(At(a).height, At(keep).height);
    return up;
}

}  // namespace engine
