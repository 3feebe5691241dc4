#pragma once

#include <memory>

#include "engine/reflection/content_json.hpp"

namespace engine {

class ValueReader;

// A material file: {"type": "Material", "shader", "properties": {NAME: number or colour},
// "keywords": [...], "renderQueue"}; every member but the type is optional.
std::shared_ptr<const void> ParseMaterialFile(const Json& file, ValueReader& reader);

}  // namespace engine
