#pragma once
// How the automation driver describes and finds objects.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string_view>

#include "platform/engine/Node.h"

namespace vantorel::driver {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// A path from the scene root; one that does not start at a top-level object is read from Canvas/UIContainer.
vt::Node* ResolvePath(vt::Node& sceneRoot, std::string_view path);
void WriteNodeInfo(JsonWriter& w, const vt::Node& n);

}  // namespace vantorel::driver
