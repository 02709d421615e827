/*
 * Holds the level modifiers read from a LevelModifiers element and applies them all to a values
 * object, in the order they were read.
 */
#include "GLevelModifierList.h"

#include "core/IXMLReader.h"

void GLevelModifierList::load(IXMLReader* reader)
{
	static const irr::core::stringw listElement(L"LevelModifiers");
	static const irr::core::stringw modifierElement(L"Modifier");
	static const irr::core::stringw typeAttribute(L"Type");
	modifiers.clear();
	if (!reader || reader->isEmptyElement())
		return;
	while (reader->read())
	{
		const int type = reader->getNodeType();
		if (type == XML_NODE_ELEMENT_END && reader->getNodeName() == listElement)
			return;
		if (type != XML_NODE_ELEMENT || reader->getNodeName() != modifierElement)
			continue;
		// A Modifier with an unknown Type yields null and is left out of the list.
		SmartPointer<GLevelModifier> modifier(createLevelModifier(reader->getAttributeValue(typeAttribute)));
		if (!modifier)
			continue;
		modifier->read(reader);
		modifiers.push_back(modifier);
	}
}

void GLevelModifierList::applyAll(GLevelModifierValues& values) const
{
	// List order is the order of application, so two modifiers on one field act in the order they
	// were read.
	for (const SmartPointer<GLevelModifier>& modifier : modifiers)
		modifier->apply(values);
}

const GLevelModifier* GLevelModifierList::getModifier(int index) const
{
	if (index < 0 || index >= getCount())
		return nullptr;
	return modifiers[static_cast<size_t>(index)].get();
}
