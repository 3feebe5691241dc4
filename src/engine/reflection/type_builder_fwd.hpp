#pragma once

namespace engine {

// Lets a component header declare its Reflect without the reflection and JSON headers, which
// only the source that defines it needs.
template <class T>
class TypeBuilder;

}  // namespace engine
