#pragma once

#include "core/PropertyTypeRegistry.h"

#include <vector>

// The property type that refers to a sound: "sound".
const std::vector<PropertyType>& audioPropertyTypes();
