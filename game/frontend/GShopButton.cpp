/*
 * A shop card: a button that adds bought and locked states, plus an UpgradeName property that ties
 * it to an upgrade and is written, read and copied with the base button's properties. Bought
 * outranks locked in every visual update, and both replace the ordinary hover and focus looks of
 * the child nodes. onLoaded finds two optional children, a "PriceText" text node and a "Bought"
 * sign, and the setters change their visibility as the state and price change.
 */
#include "GShopButton.h"

#include "core/CPropertyCollection.h"
#include "core/PropertyMakers.h"
#include "core/PropertyValue.h"
#include "core/TextUtils.h"
#include "nodes/TextNode.h"
#include "scene/PropertyAccessors.h"

#include <map>

GShopButton::GShopButton(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : ButtonNode(reference, parentNode, manager)
{
}

const irr::core::stringw& GShopButton::typeNameText()
{
	static const irr::core::stringw name(L"GShopButton");
	return name;
}

StringId GShopButton::nameIdLocked()
{
	static const StringId id = internStringId("Locked");
	return id;
}

StringId GShopButton::nameIdBought()
{
	static const StringId id = internStringId("Bought");
	return id;
}

// Passed to setChildrenState as the fallback for a missing state: Bought maps to Normal, and any
// other state, Locked included, goes to the ordinary control fallback.
StringId GShopButton::shopStateFallback(StringId state)
{
	static const std::map<StringId, StringId> table = {{nameIdBought(), nameIdNormal()}};
	auto it = table.find(state);
	return it == table.end() ? controlStateFallback(state) : it->second;
}

// ---- properties

const PropertyTable& GShopButton::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    buttonNodePropertyTable(),
	    {
	        accessorProperty<&GShopButton::setUpgradeName, &GShopButton::getUpgradeName>("UpgradeName"),
	    });
	return table;
}

void GShopButton::writeProperties(CPropertyCollection& collection) const
{
	ButtonNode::writeProperties(collection);
	// An empty name is not written; readProperties then leaves the field untouched, because the
	// key is absent.
	if (!upgradeName.isEmpty())
		collection.addString("UpgradeName", getStringById(upgradeName));
}

void GShopButton::readProperties(const CPropertyCollection& collection)
{
	ButtonNode::readProperties(collection);
	if (collection.indexOf("UpgradeName") >= 0)
		upgradeName = PropertyKind<StringId>::read(collection.get("UpgradeName"));
}

void GShopButton::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	ButtonNode::copyFrom(source, manager);
	if (const GShopButton* other = nodeCast<GShopButton>(source))
		upgradeName = other->upgradeName;
}

void GShopButton::onLoaded()
{
	ButtonNode::onLoaded();
	// Both children are looked up only one level deep, and either may be missing; each use checks
	// for null.
	priceText = shareRef(asTextNode(findChild(internStringId("PriceText"), 1)));
	boughtSign = shareRef(findChild(nameIdBought(), 1));
}

// ---- looks

void GShopButton::updateHoverVisualState()
{
	if (bought)
		setChildrenState(nameIdBought(), &GShopButton::shopStateFallback);
	else if (locked)
		setChildrenState(nameIdLocked(), &GShopButton::shopStateFallback);
	else
		ButtonNode::updateHoverVisualState();
}

void GShopButton::updateFocusVisualState()
{
	if (bought)
		setChildrenState(nameIdBought(), &GShopButton::shopStateFallback);
	else if (locked)
		setChildrenState(nameIdLocked(), &GShopButton::shopStateFallback);
	else
		ButtonNode::updateFocusVisualState();
}

// Enabled changes reuse the focus logic, so a bought or locked card keeps its shop look whether or
// not it is enabled.
void GShopButton::updateEnabledVisualState()
{
	updateFocusVisualState();
}

// ---- shop state

void GShopButton::showPriceUnlessBought()
{
	if (priceText)
		priceText->setVisible(!bought);
}

void GShopButton::setBought(bool value)
{
	// The state is set first, because the price, the sign and the redraw below all read it.
	bought = value;
	showPriceUnlessBought();
	if (boughtSign)
		boughtSign->setVisible(bought);
	updateEnabledVisualState();
}

void GShopButton::setLocked(bool value)
{
	locked = value;
	showPriceUnlessBought();
	updateEnabledVisualState();
}

// The price is always stored, but the text is left alone while the card is bought. A price of zero
// or less hides it, and a positive one shows with comma thousands, e.g. 12500 as "12,500".
void GShopButton::setPrice(int value)
{
	price = value;
	if (!priceText || bought)
		return;
	if (price <= 0)
	{
		priceText->setVisible(false);
		return;
	}
	priceText->setVisible(true);
	priceText->setText(formatThousands(price, L','));
}
