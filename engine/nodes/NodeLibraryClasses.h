#pragma once

#include "scene/NodeFactory.h"

#include <vector>

// The node library's classes that scene files can name. The message box and the progress bar base
// are left out: the scene manager makes the one, only subclasses of the other are made.
const std::vector<NodeClass>& nodeLibraryClasses();
