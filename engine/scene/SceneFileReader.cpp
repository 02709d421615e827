#include "SceneFileReader.h"

#include "AnimatorSet.h"
#include "BaseNode.h"
#include "NodeFactory.h"
#include "SceneXmlReader.h"
#include "content/CContentManager.h"
#include "core/CPropertyCollection.h"
#include "core/NarrowFast.h"
#include "core/TextUtils.h"

#include <utility>

namespace
{
// Attribute names of node and state elements, made once.
const irr::core::stringw fileAttribute(L"File");
const irr::core::stringw classOverrideAttribute(L"ClassOverride");
const irr::core::stringw typeAttribute(L"Type");
const irr::core::stringw nameAttribute(L"Name");
const irr::core::stringw nextStateAttribute(L"NextState");

// The attributes of a node element that loading asks for; empty when absent.
struct NodeElementAttributes
{
	const irr::core::stringw* file;
	const irr::core::stringw* classOverride;
	const irr::core::stringw* type;
};

template <class Reader> NodeElementAttributes readNodeElementAttributes(const Reader& reader)
{
	static const irr::core::stringw* const names[] = {&fileAttribute, &classOverrideAttribute, &typeAttribute};
	const irr::core::stringw* values[3];
	readAttributeValues(reader, names, values);
	return NodeElementAttributes{&attributeText(values[0]), &attributeText(values[1]), &attributeText(values[2])};
}

// The node the element names: its "ClassOverride" first, then its "Type". Null when neither is known.
BaseNode* createNamedNode(const NodeElementAttributes& attributes, NodeFactory* factory, const ContentRef& reference)
{
	if (!factory)
		return nullptr;
	BaseNode* node = attributes.classOverride->size() ? factory->createNode(*attributes.classOverride, reference)
	                                                  : nullptr;
	return node ? node : factory->createNode(*attributes.type, reference);
}
} // namespace

bool SceneFileReader::loadNode(BaseNode* node, IXMLReader* plainReader, NodeFactory* factory)
{
	if (!node || !plainReader)
		return false;
	SmartPointer<SceneXmlReader> reader = SceneXmlReader::wrap(plainReader);
	const int depth = reader->getNodeDepth();
	reader->setNodeDepth(depth + 1);
	loadContent(node, reader.get(), factory);
	reader->setNodeDepth(depth);
	return true;
}

BaseNode* SceneFileReader::loadDocument(IXMLReader* plainReader, NodeFactory* factory, IContentManager* contentManager,
                                        const ContentRef& reference, const irr::core::stringc& fileName)
{
	if (!plainReader)
		return nullptr;
	SmartPointer<SceneXmlReader> reader(new SceneXmlReader(plainReader));
	while (reader->read())
	{
		if (reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getNodeName() == L"SceneNode")
			break;
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		BaseNode* node =
		    reader->getNodeName() == L"SceneNode" ? createNodeFor(reader.get(), factory, reference) : nullptr;
		if (!node)
		{
			// An unknown root is passed over whole; a later root element may still be read.
			XmlElementScope::skipElement(reader.get());
			continue;
		}
		if (contentManager)
			contentManager->pushFolder(fileName);
		node->load(reader.get(), factory);
		if (contentManager)
			contentManager->popFolder();
		return node;
	}
	return nullptr;
}

void SceneFileReader::loadContent(BaseNode* node, SceneXmlReader* reader, NodeFactory* factory)
{
	node->removeAllChildren();
	node->clearStates();
	XmlElementScope scope(reader);
	while (scope.next())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		switch (reader->getElementKind())
		{
		case SceneXmlReader::PropertiesElement:
			loadProperties(node, reader);
			break;
		case SceneXmlReader::StatesElement:
			loadStates(node, reader);
			break;
		case SceneXmlReader::SceneNodeElement:
			loadChild(node, reader, factory);
			break;
		default:
			XmlElementScope::skipElement(reader);
		}
	}
	node->onLoaded();
}

void SceneFileReader::loadChild(BaseNode* node, SceneXmlReader* reader, NodeFactory* factory)
{
	CContentManager* contentManager = node->getContentRef().getContentManager();
	const NodeElementAttributes attributes = readNodeElementAttributes(*reader);
	if (attributes.file->size())
	{
		const irr::core::stringc file = narrowFast(*attributes.file);
		// A reference has no content of its own; anything inside it is passed over.
		if (contentManager)
		{
			ContentObject* content = contentManager->getContent(ContentTypeSceneNode, file, true);
			if (BaseNode* child = dynamic_cast<BaseNode*>(content))
				node->addChild(child);
			if (content)
				content->drop();
		}
		XmlElementScope::skipElement(reader);
		return;
	}
	BaseNode* child = reader->getNodeDepth() < maxNodeDepth
	                      ? createNamedNode(attributes, factory, ContentRef(contentManager, ""))
	                      : nullptr;
	if (!child)
	{
		// Unknown classes are passed over whole, so their content never lands in this node.
		XmlElementScope::skipElement(reader);
		return;
	}
	node->addChild(child);
	child->load(reader, factory);
	child->drop();
}

BaseNode* SceneFileReader::createNodeFor(IXMLReader* reader, NodeFactory* factory, const ContentRef& reference)
{
	if (!reader || !factory)
		return nullptr;
	return createNamedNode(readNodeElementAttributes(*reader), factory, reference);
}

void SceneFileReader::loadProperties(BaseNode* node, SceneXmlReader* reader)
{
	// Nodes read their properties through one collection, emptied after each, rather than a new
	// one each. It is taken out while in use, so that a load nested in a value's reading makes its own.
	thread_local SmartPointer<CPropertyCollection> spare;
	CContentManager* contentManager = node->getContentRef().getContentManager();
	SmartPointer<CPropertyCollection> collection = std::move(spare);
	if (!collection || collection->getContentManager() != contentManager)
		collection = SmartPointer<CPropertyCollection>(new CPropertyCollection(contentManager));
	collection->readXml(reader);
	node->readProperties(*collection);
	// Kept only when the node kept no hold of it; emptied, so that no value read stays referenced
	// elsewhere: only values nothing else holds are kept, to be read into by the next node.
	if (collection->getReferenceCount() == 1)
	{
		collection->recycle();
		spare = std::move(collection);
	}
}

void SceneFileReader::loadStates(BaseNode* node, IXMLReader* plainReader)
{
	if (!node || !plainReader)
		return;
	node->clearStates();
	SmartPointer<SceneXmlReader> reader = SceneXmlReader::wrap(plainReader);
	CContentManager* contentManager = node->getContentRef().getContentManager();
	XmlElementScope scope(reader.get());
	while (scope.next())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		const SceneXmlReader::ElementKind kind = reader->getElementKind();
		if (kind == SceneXmlReader::PropertiesElement)
		{
			SmartPointer<CPropertyCollection> collection(new CPropertyCollection(contentManager));
			collection->readXml(reader.get());
			if (collection->indexOf("DefaultState") >= 0)
			{
				const irr::core::stringc text = collection->getString("DefaultState");
				node->setDefaultState(text.size() ? internStringId(text) : StringId());
			}
		}
		else if (kind == SceneXmlReader::StateElement)
		{
			static const irr::core::stringw* const names[] = {&nameAttribute, &nextStateAttribute};
			const irr::core::stringw* values[2];
			readAttributeValues(*reader, names, values);
			SmartPointer<AnimatorSet> set(new AnimatorSet(internWideStringId(attributeText(values[0]))));
			set->setNextState(values[1] && values[1]->size() ? internWideStringId(*values[1]) : StringId());
			set->load(reader.get(), node->getSceneManager(), node, contentManager);
			// The first state of a name wins; the node it joins becomes its owner.
			node->addState(set.get());
		}
		else
		{
			XmlElementScope::skipElement(reader.get());
		}
	}
}
