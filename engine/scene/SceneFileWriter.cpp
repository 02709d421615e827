/*
 * Writes a node tree as the XML the scene reader takes in. Each node becomes a SceneNode element
 * carrying its type, followed by its properties, a States block and its children, and each child
 * writes itself through its own save. States are written as an optional DefaultState property
 * followed by the animator sets in name order.
 */
#include "SceneFileWriter.h"

#include "AnimatorSet.h"
#include "BaseNode.h"
#include "content/CContentManager.h"
#include "core/CPropertyCollection.h"
#include "core/IXMLWriter.h"
#include "core/PropertyMakers.h"

#include <algorithm>
#include <vector>

void SceneFileWriter::saveNode(const BaseNode* node, IXMLWriter* writer)
{
	// An internal node is left out together with its whole subtree.
	if (!node || !writer || node->isInternal())
		return;
	writer->writeElement(L"SceneNode", false, L"Type", node->typeName().c_str());
	writer->writeLineBreak();
	CContentManager* contentManager = node->getContentRef().getContentManager();
	SmartPointer<CPropertyCollection> collection(new CPropertyCollection(contentManager));
	node->writeProperties(*collection);
	// An empty collection writes no Properties element.
	if (collection->getCount() > 0)
		collection->writeXml(writer);
	if (!node->getStates().empty())
		saveStates(node, writer);
	const irr::core::array<BaseNode*>& children = node->getChildren();
	for (irr::u32 i = 0; i < children.size(); ++i)
		children[i]->save(writer);
	writer->writeClosingTag(L"SceneNode");
	writer->writeLineBreak();
}

void SceneFileWriter::saveStates(const BaseNode* node, IXMLWriter* writer)
{
	if (!node || !writer)
		return;
	writer->writeElement(L"States", false);
	writer->writeLineBreak();
	if (!node->getDefaultState().isEmpty())
	{
		CPropertyCollection collection;
		collection.add("DefaultState", makeStringPropertyFromId(node->getDefaultState()));
		collection.writeXml(writer);
	}
	std::vector<const AnimatorSet*> sets;
	for (const auto& entry : node->getStates())
		sets.push_back(entry.second);
	// Ordered by name text rather than by id, so the file does not depend on the order the states
	// were stored in; stable for equal names.
	std::stable_sort(sets.begin(), sets.end(),
	                 [](const AnimatorSet* a, const AnimatorSet* b)
	                 { return getStringById(a->getName()) < getStringById(b->getName()); });
	CContentManager* contentManager = node->getContentRef().getContentManager();
	for (const AnimatorSet* set : sets)
		set->save(writer, contentManager);
	writer->writeClosingTag(L"States");
	writer->writeLineBreak();
}
