/*
 * A map location button that keeps the name of the level it opens, and saves, loads and copies
 * that name along with the button's inherited properties. After its template is applied, it caches
 * the template's Selector node and the Star group with its Star and Platform sprites. The setters
 * then change visibility and atlas pictures on those cached nodes, and do nothing where a node is
 * missing. The platform picture depends on call order: setEnabled picks the normal or grey
 * picture, and the later upgrade and mini-game setters replace it only while the button is
 * enabled.
 */
#include "GMapLocationButton.h"

#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "nodes/PropertyLookup.h"
#include "nodes/SpriteNode.h"
#include "scene/AnimatorSet.h"
#include "scene/Base.h"
#include "scene/PropertyAccessors.h"

namespace
{
StringId nameIdWave()
{
	// Interned once on the first call, then reused by both setState and findState in startWave.
	static const StringId id = internStringId("Wave");
	return id;
}
} // namespace

GMapLocationButton::GMapLocationButton(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : ButtonNode(reference, parentNode, manager)
{
}

const irr::core::stringw& GMapLocationButton::typeNameText()
{
	static const irr::core::stringw name(L"GMapLocationButton");
	return name;
}

const PropertyTable& GMapLocationButton::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    buttonNodePropertyTable(),
	    {
	        accessorProperty<&GMapLocationButton::setAssociatedLevelName, &GMapLocationButton::getAssociatedLevelName>(
	            "AssociatedLevelName"),
	    });
	return table;
}

void GMapLocationButton::writeProperties(CPropertyCollection& collection) const
{
	ButtonNode::writeProperties(collection);
	// An empty name is not written, so reading a collection without the key leaves the field
	// unchanged.
	if (!associatedLevelName.empty())
		collection.addString("AssociatedLevelName", associatedLevelName);
}

void GMapLocationButton::readProperties(const CPropertyCollection& collection)
{
	ButtonNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	if (lookUpProperty(collection, "AssociatedLevelName", value))
		associatedLevelName = propertyAsText(value.get());
}

void GMapLocationButton::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	ButtonNode::copyFrom(source, manager);
	if (const GMapLocationButton* button = nodeCast<GMapLocationButton>(source))
		associatedLevelName = button->associatedLevelName;
}

void GMapLocationButton::applyTemplate()
{
	ButtonNode::applyTemplate();
	// Cleared first, so a template lacking these nodes keeps no pointers into an earlier
	// template's tree.
	selector = nullptr;
	starGroup = nullptr;
	star = nullptr;
	platform = nullptr;
	if (!templateRoot)
		return;
	selector = templateRoot->findChild(internStringId("Selector"), 0);
	starGroup = templateRoot->findChild(internStringId("Star"), 0);
	if (!starGroup)
		return;
	// This Star is a child of the Star group, found by the same name one level down.
	star = nodeCast<SpriteNode>(starGroup->findChild(internStringId("Star"), 0));
	platform = nodeCast<SpriteNode>(starGroup->findChild(internStringId("Platform"), 0));
}

void GMapLocationButton::showPicture(SpriteNode* sprite, const char* name) const
{
	CContentManager* content = getContentRef().getContentManager();
	// A null name, as setRankStar passes for rank 0, or a missing content manager clears the
	// sprite's picture.
	SmartPointer<AtlasTexture> picture(name && content ? content->getAtlasTexture(name, false) : nullptr);
	sprite->setAtlasTexture(picture.get());
}

void GMapLocationButton::setSelected(bool selected)
{
	if (selector)
		selector->setVisible(selected);
}

void GMapLocationButton::setEnabled(bool value)
{
	ControlNode::setEnabled(value);
	if (!star || !platform)
		return;
	star->setVisible(value);
	showPicture(platform, value ? PlatformImage : GreyPlatformImage);
}

void GMapLocationButton::setUpgradesBoughtPlatform(bool allBought)
{
	if (platform && isEnabled())
		showPicture(platform, allBought ? PlatformImage : RedPlatformImage);
}

void GMapLocationButton::setMiniGamePlatform(bool miniGame)
{
	if (platform && isEnabled() && miniGame)
		showPicture(platform, GreenPlatformImage);
}

void GMapLocationButton::setRankStar(int rank)
{
	if (!star)
		return;
	// Rank 2 gives gold and 1 gives silver; any other rank clears the star.
	showPicture(star, rank == 2 ? GoldStarImage : rank == 1 ? SilverStarImage : nullptr);
}

void GMapLocationButton::startWave(float phase)
{
	if (!starGroup)
		return;
	starGroup->setState(nameIdWave(), nullptr, StringId());
	AnimatorSet* wave = starGroup->findState(nameIdWave());
	if (!wave || wave->getAnimatorCount() == 0)
		return;
	Base* first = wave->getAnimator(0);
	// The first animator of the Wave state starts at that fraction of its duration: phase 0.4 with
	// a duration of 1500 starts it at 600, so buttons given different phases move out of step.
	first->start(static_cast<int>(phase * static_cast<float>(first->getDuration())), true);
}
