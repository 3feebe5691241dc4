#pragma once

#include <memory>

namespace engine {

// Editor metadata on a registered field, read by the tools that show fields (the inspector); the
// running game only carries it. Attribute types derive from this base.
class PropertyAttribute {
public:
    virtual ~PropertyAttribute() = default;
};

using AttributePtr = std::shared_ptr<const PropertyAttribute>;

}  // namespace engine
