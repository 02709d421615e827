#pragma once

#include "core/StringId.h"
#include "scene/BaseNode.h"

#include <functional>
#include <string>

// The first node of the tree below root, root included, that passes the test, depth first; null when none
// does. The walk takes in what spawners add at run time, which no scene file names.
inline BaseNode* findNodeWhere(BaseNode* root, const std::function<bool(const BaseNode*)>& test)
{
	if (!root)
		return nullptr;
	if (test(root))
		return root;
	for (irr::u32 i = 0; i < root->getChildren().size(); ++i)
		if (BaseNode* found = findNodeWhere(root->getChildren()[i], test))
			return found;
	return nullptr;
}

// Whether the node's name begins with the text.
inline bool nameStartsWith(const BaseNode* node, const std::string& start)
{
	return std::string(getStringById(node->getName()).c_str()).rfind(start, 0) == 0;
}

// Where the point of the node's own space lies on the screen.
inline irr::core::vector3df onScreen(const BaseNode* node, irr::core::vector3df point)
{
	node->getAbsoluteTransformation().transformVect(point);
	return point;
}
