#pragma once

#include "NodeFactory.h"

#include <vector>

// The node classes of the scene framework that scene files can name.
const std::vector<NodeClass>& sceneNodeClasses();
// The animation actions node states are made of.
const std::vector<ActionClass>& sceneActionClasses();
