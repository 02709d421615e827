#pragma once

#include "scene/BaseNode.h"

#include <vector>

// Every node of the class T in the tree below root (root itself left out), in tree order.
template <class T> std::vector<T*> nodesOfKind(BaseNode* root)
{
	std::vector<T*> found;
	std::vector<BaseNode*> pending{root};
	while (!pending.empty())
	{
		BaseNode* node = pending.back();
		pending.pop_back();
		// Children pushed last first, so that they come out in tree order.
		for (irr::u32 i = node->getChildren().size(); i-- > 0;)
			pending.push_back(node->getChildren()[i]);
		if (node != root)
			if (T* kind = nodeCast<T>(node))
				found.push_back(kind);
	}
	return found;
}
