#pragma once

#include <string>
#include <vector>

#include "engine/content/content_model.hpp"

namespace engine {

class ContentLibrary;

// Reads every field value of a parsed file without building anything: values must fit their
// fields, references must name objects of the file, assets and templates must load. Each problem
// names the file, the object, the component and the field. The shared values used are kept in
// file.used.
void CheckFields(const ContentLibrary& library, ObjectsFile& file,
                 std::vector<std::string>& problems);

// The part of an object a field belongs to, as messages name it: "transform", "rect" or
// "component Platform".
std::string PartLabel(const TypeInfo& type);

}  // namespace engine
