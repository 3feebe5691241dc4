#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Content is JSON; objects keep their members in file order, so that written content reads as
// the files do.
using Json = nlohmann::ordered_json;

// A float as the JSON number with its shortest text, so that 0.1f writes as 0.1.
double ShortestNumber(float value);

// The value in a few words for error messages: a short excerpt of its JSON text.
std::string Describe(const Json& value);

}  // namespace engine
