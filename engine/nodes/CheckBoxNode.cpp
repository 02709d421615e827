/*
 * Check box built on the button: it adds an IsChecked flag and picks the animation state to play
 * from the enabled, focused, hovered and checked flags. Each change of those ends in
 * playCheckBoxState with a state name, and checkBoxStateFallback maps checked states a template
 * may lack onto nearer ones, leaving other names to the control's fallback. A click flips the flag
 * and posts a value-changed event to the box and then its parent.
 */
#include "CheckBoxNode.h"

#include "PropertyLookup.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "scene/NodeEvents.h"
#include "scene/PropertyAccessors.h"

#include <map>

namespace
{
StringId state(const char* name)
{
	// The fallback table and the state names are matched as ids, which relies on the same text
	// interning to the same id.
	return internStringId(name);
}
} // namespace

CheckBoxNode::CheckBoxNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : ButtonNode(reference, parentNode, manager)
{
	IsFocusOnHover = true;
}

StringId CheckBoxNode::checkBoxStateFallback(StringId name)
{
	// Built once; fallbacks can chain, e.g. FocusCheckHover falls to NormalCheckHover and then to
	// NormalCheck, and names not listed go to controlStateFallback.
	static const std::map<StringId, StringId> table = {
	    {state("FocusCheck"), state("NormalCheck")},           {state("NormalCheckDisable"), state("NormalCheck")},
	    {state("FocusCheckDisable"), state("FocusCheck")},     {state("NormalCheckHover"), state("NormalCheck")},
	    {state("NormalCheckKillHover"), state("NormalCheck")}, {state("FocusCheckHover"), state("NormalCheckHover")},
	    {state("FocusCheckKillHover"), state("FocusCheck")},
	};
	auto it = table.find(name);
	return it == table.end() ? controlStateFallback(name) : it->second;
}

// ---- properties

const PropertyTable& CheckBoxNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    buttonNodePropertyTable(),
	    {
	        accessorProperty<&CheckBoxNode::setChecked, &CheckBoxNode::isChecked>("IsChecked"),
	    });
	return table;
}

void CheckBoxNode::writeProperties(CPropertyCollection& collection) const
{
	ButtonNode::writeProperties(collection);
	if (IsChecked)
		collection.addBool("IsChecked", true);
}

void CheckBoxNode::readProperties(const CPropertyCollection& collection)
{
	ButtonNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	if (lookUpProperty(collection, "IsChecked", value))
	{
		IsChecked = propertyAsBool(value.get());
		// The state is replayed only when the key is present; a missing key leaves both flag and
		// look untouched.
		updateCheckState();
	}
}

void CheckBoxNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	ButtonNode::copyFrom(source, manager);
	// Copied without updateCheckState; the look follows at the next applyTemplate.
	if (const CheckBoxNode* box = nodeCast<CheckBoxNode>(source))
		IsChecked = box->IsChecked;
}

void CheckBoxNode::applyTemplate()
{
	if (!getSceneManager())
		return;
	ButtonNode::applyTemplate();
	updateCheckState();
}

// ---- states

void CheckBoxNode::setChecked(bool checked)
{
	IsChecked = checked;
	updateCheckState();
}

StringId CheckBoxNode::getCheckStateName() const
{
	const char* name;
	// Disabled is tested before checked or hover, and an unchecked box uses the plain control
	// names; example: enabled, checked, focused, not hovered gives FocusCheck.
	if (!Enabled)
		name = IsChecked ? (focused ? "FocusCheckDisable" : "NormalCheckDisable")
		                 : (focused ? "FocusDisable" : "NormalDisable");
	else if (IsChecked)
		name = focused ? (hovered ? "FocusCheckHover" : "FocusCheck") : (hovered ? "NormalCheckHover" : "NormalCheck");
	else
		name = focused ? (hovered ? "FocusHover" : "Focus") : (hovered ? "NormalHover" : "Normal");
	return state(name);
}

void CheckBoxNode::updateCheckState()
{
	playCheckBoxState(getCheckStateName());
}

bool CheckBoxNode::click()
{
	// When the control refuses the click, the flag, the look and the event are all left alone.
	if (!ControlNode::click())
		return false;
	// The extra reference keeps the box alive while the event is delivered to it and its parent.
	SmartPointer<BaseNode> keep(shareRef<BaseNode>(this));
	IsChecked = !IsChecked;
	updateCheckState();
	auto* changed = new CEventNodeValueChanged(this);
	postEventToParent(DeliverSelfThenParent, changed);
	// Gives up only the reference taken by new.
	changed->drop();
	return true;
}

void CheckBoxNode::enterPressVisualState()
{
	// A press plays the control's shared Press state whatever the checked flag.
	playCheckBoxState(ControlNode::nameIdPress());
}

void CheckBoxNode::updateHoverVisualState()
{
	// A disabled box keeps its disabled state through hover changes.
	if (!Enabled)
		return;
	const char* name;
	if (hovered)
		name =
		    IsChecked ? (focused ? "FocusCheckHover" : "NormalCheckHover") : (focused ? "FocusHover" : "NormalHover");
	else
		name = IsChecked ? (focused ? "FocusCheckKillHover" : "NormalCheckKillHover")
		                 : (focused ? "FocusKillHover" : "NormalKillHover");
	playCheckBoxState(state(name));
}

void CheckBoxNode::updateFocusVisualState()
{
	updateCheckState();
}
