#pragma once

#include "core/PropertyTypeRegistry.h"

#include <vector>

// The property types that refer to content of this folder: "font" and "atlasTexture".
const std::vector<PropertyType>& contentPropertyTypes();
