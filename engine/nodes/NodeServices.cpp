/*
 * Finds a node's scene scheduler through ISceneServices. A null node, or a manager without that
 * interface, gives null.
 */
#include "NodeServices.h"

#include "scene/BaseNode.h"
#include "scene/INodeEventQueue.h"
#include "scene/ISceneServices.h"

TaskScheduler* findSceneScheduler(const BaseNode* node)
{
	if (!node)
		return nullptr;
	auto* services = dynamic_cast<ISceneServices*>(node->getSceneManager());
	return services ? services->getSceneScheduler(node->getScene()) : nullptr;
}
