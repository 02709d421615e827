/*
 * A building on the level map as a clickable control. Ownership and luckiness are saved
 * properties, while its record, condition, current work process and feature states decide what it
 * shows through a template look and the icons in GBuildingIcons. applyTemplate lets go of the
 * icons, applies the look, finds or clones the icons again and then replays stars, bonus icon,
 * feature icons, sale, buy request and condition, so states set before a look existed appear once
 * it does. setLevelRecord swaps in a record and either starts the features fresh or restores what
 * saveState kept. Clones outside the child array are drawn, placed, coloured and attached through
 * the overrides at the end.
 */
#include "GBuildingNode.h"

#include "GEllipseSectorNode.h"
#include "GGameLevelScene.h"
#include "GLevelProcess.h"
#include "app/GBaseSceneNode.h"
#include "audio/CSoundCue.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "core/CPropertyCollection.h"
#include "core/InputEvents.h"
#include "core/PropertyValue.h"
#include "data/GBuildingType.h"
#include "data/GEventSelectionChanged.h"
#include "data/GLevelConfiguration.h"
#include "data/GUpgradeEffects.h"
#include "nodes/SpriteNode.h"
#include "nodes/TextNode.h"
#include "scene/AnimatorSet.h"
#include "scene/NodeEvents.h"
#include "scene/PropertyAccessors.h"
#include "scene/TemplateCollectionNode.h"

#include <irrlicht/irrMath.h>

using namespace irr;

namespace
{
const video::SColor OpaqueWhite(255, 255, 255, 255);

StringId id(const char* name)
{
	return internStringId(name);
}

// "Feature2" or "Feature2Stop" for the feature of index 1.
StringId featureStateName(int index, bool stop)
{
	core::stringc name("Feature");
	name += core::stringc(index + 1);
	if (stop)
		name += "Stop";
	return id(name.c_str());
}

void playState(BaseNode* node, const char* state)
{
	if (node)
		node->setState(id(state), nullptr, StringId());
}

// Icons and frames that a serve-area tint leaves alone.
bool keepsItsColour(StringId name)
{
	static const char* const names[] = {"Selector",  "RepairIcon",  "DirtyIcon",    "UnfinishedIcon",
	                                    "PhoneIcon", "ForSaleNode", "ServeArea",    "SmileIcon",
	                                    "StarIcons", "WorkersText", "Feature1Icon", "Feature2Icon"};
	for (const char* n : names)
		if (name == id(n))
			return true;
	return false;
}

// A highlight adds its colour to the sprites. The looks' own states tint by multiplying (a fade runs from
// opaque white to clear white), so an added tint must not outlive the highlight: the plain tint (black)
// gives the sprites back to multiplying, and a sprite whose state is still animating keeps its look rather
// than have that white added to it. Either way a sprite keeps the transparency it has.
void tintChildren(BaseNode* node, video::SColor tint)
{
	if (!node)
		return;
	// Plain means red, green and blue are all zero, whatever the alpha.
	const bool plain = (tint.color & 0x00FFFFFFu) == 0;
	const core::array<BaseNode*>& children = node->getChildren();
	for (u32 i = 0; i < children.size(); ++i)
	{
		BaseNode* child = children[i];
		SpriteNode* sprite = asSpriteNode(child);
		if (!sprite || keepsItsColour(child->getName()))
			continue;
		const AnimatorSet* state = sprite->getRunningState();
		const bool animating = state && state->isRunning();
		// Example: sprite alpha 128 under tint alpha 128 gives 128 * 128 / 255 = 64; under tint
		// alpha 255 it stays 128.
		const u32 alpha = sprite->getTintColor().getAlpha() * tint.getAlpha() / 255u;
		if (plain)
		{
			// Only sprites that a non-plain tint switched below are given back; others keep their
			// blend and tint.
			if (sprite->getBlendType() == 1)
			{
				sprite->setBlendType(0);
				if (!animating)
					sprite->setTintColor(video::SColor(alpha, 255, 255, 255));
			}
		}
		else if (!animating)
		{
			sprite->setBlendType(1);
			sprite->setTintColor(video::SColor(alpha, tint.getRed(), tint.getGreen(), tint.getBlue()));
		}
	}
}
} // namespace

void showCountdownRing(BaseNode* node, float ratio)
{
	// Needs three children: the second is the ring when it is a GEllipseSectorNode, the third the
	// hand, turned about Z by the same degrees with X and Y kept.
	if (!node || node->getChildren().size() < 3)
		return;
	const int degrees = countdownRingDegrees(ratio);
	if (auto* ring = nodeCast<GEllipseSectorNode>(node->getChildren()[1]))
	{
		ring->setAngle2(degrees);
		ring->setFillColor(countdownRingColor(ratio));
		// The Alert state marks the cue as played, so once the ratio passes 0.75 the cue sounds
		// once rather than on every call.
		if (ratio > 0.75f && ring->getCurrentState() != id("Alert"))
		{
			GBaseSceneNode::playCue("TimedActionEnd");
			ring->setState(id("Alert"), nullptr, StringId());
		}
	}
	BaseNode* hand = node->getChildren()[2];
	hand->setRotation(core::vector3df(hand->getRotation().X, hand->getRotation().Y, static_cast<f32>(degrees)));
}

GBuildingNode::GBuildingNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : ControlNode(reference, parentNode, manager), record(new GBuildingType())
{
	period = UpdatePeriod;
}

GBuildingNode::~GBuildingNode()
{
	// The scheduler is cleared first; the icon clones are released last, after the process and the
	// work sound.
	setScheduler(nullptr);
	// The process may still unhook itself from this node while it goes.
	process.reset();
	if (workSound)
		workSound->stop(0);
	icons.release();
}

const core::stringw& GBuildingNode::typeNameText()
{
	static const core::stringw name(L"GBuildingNode");
	return name;
}

// ---- properties

const PropertyTable& GBuildingNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    controlNodePropertyTable(),
	    {
	        accessorProperty<&GBuildingNode::setOwned, &GBuildingNode::isOwned>("IsOwnedByThePlayer"),
	        accessorProperty<&GBuildingNode::setLuckiness, &GBuildingNode::getLuckiness>("LuckinessType"),
	    });
	return table;
}

void GBuildingNode::writeProperties(CPropertyCollection& collection) const
{
	ControlNode::writeProperties(collection);
	// Only values other than false and 0 are written; reading a collection without the key leaves
	// that field as it was.
	if (owned)
		collection.addBool("IsOwnedByThePlayer", owned);
	if (luckiness != 0)
		collection.addInt("LuckinessType", luckiness);
}

void GBuildingNode::readProperties(const CPropertyCollection& collection)
{
	ControlNode::readProperties(collection);
	// A value of the wrong type reads as false or 0. Going through the setters brings their side
	// effects, which copyFrom skips.
	if (SmartPointer<IPropertyData> value = collection.get("IsOwnedByThePlayer"))
		setOwned(value->typeId() == PROPERTY_BOOL && propertyAsBool(value.get()));
	if (SmartPointer<IPropertyData> value = collection.get("LuckinessType"))
		setLuckiness(value->typeId() == PROPERTY_INT ? propertyAsInt(value.get()) : 0);
}

void GBuildingNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	ControlNode::copyFrom(source, manager);
	if (const GBuildingNode* other = nodeCast<GBuildingNode>(source))
	{
		owned = other->owned;
		luckiness = other->luckiness;
		record = other->record;
	}
}

// ---- set-up and record

void GBuildingNode::setLevelConfiguration(GLevelConfiguration* value)
{
	configuration = shareRef(value);
	// The look depends on the configuration (setting, stars, smile): a template applied before it
	// came is applied again.
	if (templateRoot)
		applyTemplate();
	updateIncomeBonus();
}

void GBuildingNode::setLuckiness(int value)
{
	// Without a level scene and a configuration, the bonus waits for setLevelConfiguration, which
	// always recomputes it.
	luckiness = value;
	if (levelScene && configuration)
		updateIncomeBonus();
}

void GBuildingNode::setLevelRecord(const GBuildingType* newRecord, bool restore)
{
	// A null record is ignored. The old record is kept for setStars, which shows its level while
	// BuildWork runs.
	if (!newRecord)
		return;
	previousRecord = record;
	record.reset(new GBuildingType(*newRecord));
	if (!restore)
	{
		// A fresh record gives one idle state per feature and shows each feature icon full and
		// Ready.
		featureStates.assign(static_cast<size_t>(record->getFeatureCount()), GFeatureState());
		for (BaseNode* icon : {icons.feature1Icon, icons.feature2Icon})
		{
			GBuildingIcons::showFeatureFill(icon, 1.0f);
			playState(icon, "Ready");
		}
	}
	else
	{
		// Restoring takes what saveState stored: payments are cleared, and each feature active at
		// the save is stopped and set recharging, with its remaining time from
		// rechargeAfterCancel, or 0 without feature data.
		setCondition(savedCondition);
		featureStates = savedFeatureStates;
		for (size_t i = 0; i < featureStates.size(); ++i)
		{
			GFeatureState& feature = featureStates[i];
			feature.paying = false;
			feature.paymentTimer = 0;
			if (feature.state != GFeatureState::Active)
				continue;
			const int index = static_cast<int>(i);
			setChildrenState(featureStateName(index, true), nullptr);
			stopWorkSound();
			const GBuildingFeature* data = record->getFeature(index);
			feature.state = GFeatureState::Recharging;
			feature.remaining =
			    data ? rechargeAfterCancel(feature.remaining, data->getDurationTime(), data->getRechargeTime()) : 0;
			playState(icons.featureIcon(index), "Recharging");
		}
	}
	// These rules come after the restore and override the saved condition: kinds from FirstService
	// on always start RunDown, and an unowned decoration with a serve-area bonus starts Dirty when
	// the configuration's isNotOwnedDecorationsDirty holds.
	if (record->getType() >= BuildingKind::FirstService)
		setCondition(RunDown);
	else if (record->getType() == BuildingKind::Decoration && record->getServeAreaIncomeBonus(NoWork, Normal) > 0.0f &&
	         !owned && configuration && configuration->isNotOwnedDecorationsDirty())
		setCondition(Dirty);
	setStars();
	updateBonusIcon();
	// A building that has features from the start shows their icons at once.
	updateFeatureIcons();
	// Registered last, once the record and the condition are in place.
	registerAsServer();
}

void GBuildingNode::saveState()
{
	savedCondition = condition;
	savedFeatureStates = featureStates;
}

// ---- state

void GBuildingNode::setWork(int kind, GLevelProcess* newProcess)
{
	if (kind == DemolitionWork)
	{
		// Demolition stops the active features' animations; their entries in featureStates stay as
		// they are.
		for (size_t i = 0; i < featureStates.size(); ++i)
			if (featureStates[i].state == GFeatureState::Active)
				setChildrenState(featureStateName(static_cast<int>(i), true), nullptr);
	}
	workKind = kind;
	process = shareRef(newProcess);
	setStars();
	updateBonusIcon();
	updateFeatureIcons();
}

void GBuildingNode::cancelWork()
{
	// The process may end the work (and so release itself here) while it cancels.
	SmartPointer<GLevelProcess> running = process;
	if (running)
		running->cancel();
}

float GBuildingNode::getWorkProgress() const
{
	// No work counts as done; work without a process counts as not begun.
	if (workKind == NoWork)
		return 1.0f;
	return process ? process->getProgress() : 0.0f;
}

void GBuildingNode::setCondition(int value)
{
	// The old condition icon goes first, so a value without an icon leaves none; without a
	// template collection the value is still set, but no icon is made.
	icons.setConditionIcon(nullptr);
	condition = value;
	TemplateCollectionNode* templates = findTemplateCollection();
	if (!templates)
		return;
	// Broken and CateringRequest both show the repair icon; values other than these and Dirty show
	// none.
	if (value == Broken || value == CateringRequest)
		icons.setConditionIcon(GBuildingIcons::make(this, templates, "RepairIcon"));
	else if (value == Dirty)
		icons.setConditionIcon(GBuildingIcons::make(this, templates, "DirtyIcon"));
	if (BaseNode* icon = icons.conditionIcon)
	{
		if (levelScene)
			levelScene->keepInSight(icon, this);
		icon->setVisible(true);
		icon->setTintColor(OpaqueWhite);
		playState(icon, "Active");
	}
}

void GBuildingNode::setOwned(bool value)
{
	const bool changed = value != owned;
	owned = value;
	setTintColor(OpaqueWhite);
	// The Owned or NotOwned state plays even when the value is unchanged, which applyTemplate uses
	// to dress a new look.
	setChildrenState(id(value ? "Owned" : "NotOwned"), nullptr);
	if (value && templateRoot)
		templateRoot->setTintColor(OpaqueWhite);
	setStars();
	updateFeatureIcons();
	// A building that changes hands stops or starts serving its neighbours' guests.
	if (changed && levelScene)
	{
		// This building unregisters, then every building of the scene, this one included,
		// registers again.
		unregisterAsServer();
		for (const SmartPointer<GBuildingNode>& building : levelScene->getBuildings())
			building->registerAsServer();
	}
}

bool GBuildingNode::isWorking() const
{
	// Example: a visible, owned hotel of level 2, not for sale and in Normal condition, is working
	// with no work under way, but not during ServingWork or FeatureWork, as hotels are excluded
	// there.
	if (!Visible || !record || record->getLevel() <= 0 || !owned || forSale || condition != Normal)
		return false;
	if (workKind == NoWork)
		return true;
	return record->getType() != BuildingKind::Hotel && record->getFeatureCount() > 0 &&
	       (workKind == ServingWork || workKind == FeatureWork);
}

void GBuildingNode::notifyChanged()
{
	if (!isFocused())
		return;
	// Only the focused building announces changes.
	SmartPointer<GEventSelectionChanged> event(new GEventSelectionChanged(this, this));
	sendToParent(DeliverSelfThenParent, event.get());
}

// ---- display

void GBuildingNode::setStars(int level, int hiddenStar)
{
	// The default -1 means the record's level, or the previous record's while BuildWork runs, so
	// the stars show the old level until the build ends. Stars show only for owned hotels whose
	// level is not 0.
	if (level == -1)
		level = workKind == BuildWork && previousRecord ? previousRecord->getLevel() : record->getLevel();
	icons.showStars(owned && level != 0 && record->getType() == BuildingKind::Hotel, level, hiddenStar);
}

core::vector3df GBuildingNode::getStarCentre() const
{
	// Level L fills stars 1 to L - 1, so this is the last filled star: level 3 gives star 2, and
	// level 1 gives (0, 0, 0).
	return icons.starCentre(record->getLevel() - 1, Position);
}

void GBuildingNode::setWorkersText(int count)
{
	if (icons.workersText)
	{
		// Example: 3 shows "x3", and 0 hides the text; the feature icons are reconsidered because
		// shown workers hide them.
		if (TextNode* text = asTextNode(icons.workersText))
			text->setText(core::stringw(L"x") + core::stringw(count));
		icons.workersText->setVisible(count != 0);
	}
	icons.arrangeSmileAndWorkers();
	updateFeatureIcons();
}

void GBuildingNode::updateFeatureIcons()
{
	// Feature icons hide while the workers show, and for buildings that are not owned, not working
	// or of kind Pyramid; otherwise each one follows isFeatureAllowed.
	const bool hideAll = icons.workersShown() || !owned || !isWorking() || record->getType() == BuildingKind::Pyramid;
	icons.placeFeatureIcons(!hideAll && isFeatureAllowed(0), !hideAll && isFeatureAllowed(1));
}

StringId GBuildingNode::getWorkCueName() const
{
	// An active feature in either slot takes precedence over the work kind; three record names
	// have cues of their own.
	if (getFeatureState(0) == GFeatureState::Active || getFeatureState(1) == GFeatureState::Active)
	{
		if (record->getName() == id("TruckStation"))
			return id("FeatureFactory");
		if (record->getName() == id("REAgency"))
			return id("FeatureREAgency");
		if (record->getName() == id("PRAgency"))
			return id("FeaturePRAgency");
		return record->getSelectedSoundCueName();
	}
	switch (workKind)
	{
	case NoWork:
		return record->getSelectedSoundCueName();
	case BuildWork:
		return id(record->getLevel() < 2 ? "Building" : "Upgrading");
	case DemolitionWork:
		return id("Destroying");
	case WorkerJob:
	{
		const int type = record->getType();
		return id(type == BuildingKind::Business || type == BuildingKind::Decoration ? "CleaningDecoration"
		                                                                             : "Building");
	}
	// Other work kinds give an empty name, which startWorkSound turns into silence.
	default:
		return StringId();
	}
}

void GBuildingNode::startWorkSound()
{
	const StringId cue = getWorkCueName();
	// A sound of the same name whose state is not 0 keeps running, so repeated calls do not
	// restart it.
	if (workSound && workSound->getState() != 0 && workSound->getName() == cue)
		return;
	stopWorkSound();
	// An empty cue leaves the building silent after the old sound is stopped.
	if (!cue.isEmpty())
		workSound = shareRef(GBaseSceneNode::playCue(getStringById(cue).c_str()));
}

void GBuildingNode::stopWorkSound()
{
	if (workSound)
		workSound->stop(1000);
	workSound.reset();
}

void GBuildingNode::tintSprites(video::SColor tint)
{
	tintChildren(this, tint);
	// The look is tinted only while it is fully opaque, so a look that is fading keeps its own
	// tint.
	if (templateRoot && templateRoot->getTintColor().getAlpha() == 255)
		tintChildren(templateRoot, tint);
}

// ---- timers

bool GBuildingNode::update(unsigned elapsed)
{
	// While the level is paused, no timer advances.
	if (levelScene && levelScene->isPaused())
		return true;
	const int dt = static_cast<int>(elapsed);
	// The cooldowns grow by the elapsed time before the sale and feature timers run.
	letterCooldown += dt;
	breakdownCooldown += dt;
	updateSale(dt);
	updateFeatures(dt);
	return true;
}

void GBuildingNode::report(CEvent* event)
{
	// The level scene sees the event first; only when it does not handle it does the event go up
	// from the level scene.
	if (levelScene && !levelScene->onEvent(event))
		levelScene->sendToParent(DeliverSelfThenParent, event);
}

// ---- control overrides

bool GBuildingNode::onChildrenStateFinished(CEventNodeChildrenStateFinished* event)
{
	BaseNode* node = event ? event->node : nullptr;
	// A money letter child is removed once either disappear state ends, and the event then counts
	// as handled.
	if (node && node != this && node->getParent() == this && node->getName() == id("MoneyLetter") &&
	    (event->stateName == id("Disappear") || event->stateName == id("DisappearHit")))
	{
		removeChild(node);
		return true;
	}
	return ControlNode::onChildrenStateFinished(event);
}

void GBuildingNode::applyTemplate()
{
	// Parts of the old look go with it; they are found again in the new one below.
	icons.release();
	ControlNode::applyTemplate();
	if (!templateRoot)
		return;
	// The setting states need the configuration; setOwned replays Owned or NotOwned on the new
	// look.
	if (configuration)
	{
		core::stringc setting("Setting");
		setting += core::stringc(configuration->getSettingIndex());
		setChildrenState(id(setting.c_str()), nullptr);
		setChildrenState(id("Done"), nullptr);
		setOwned(owned);
	}

	icons.collect(this, templateRoot, findTemplateCollection(),
	              configuration && configuration->isBuildingPlaceLuckinessOn(),
	              configuration && configuration->isBuildingLevelOn());
	// A focused building shows its selector focused on the new look.
	if (icons.selector && isFocused())
	{
		icons.selector->setState(ControlNode::nameIdFocus(), nullptr, StringId());
		templateRoot->setTintColor(OpaqueWhite);
	}

	setStars();
	updateBonusIcon();
	updateFeatureIcons();
	setForSale(forSale);
	setBuyRequest(buyerPending);
	setCondition(condition);
	// The state scheduler is set last, after every state of the new look has been chosen.
	setScheduler(getStateScheduler());
}

void GBuildingNode::addToRenderList(RenderList& list)
{
	ControlNode::addToRenderList(list);
	// Clones are drawn only while the building is visible, and they come after its own nodes in
	// the list.
	if (!Visible)
		return;
	for (BaseNode* made : icons.madeNodes())
		made->addToRenderList(list);
}

void GBuildingNode::updateAbsoluteTransform()
{
	ControlNode::updateAbsoluteTransform();
	for (BaseNode* made : icons.madeNodes())
		made->updateAbsoluteTransform();
}

void GBuildingNode::updateAbsoluteColor()
{
	ControlNode::updateAbsoluteColor();
	for (BaseNode* made : icons.madeNodes())
		made->updateAbsoluteColor();
}

void GBuildingNode::attachToSceneManager(INodeEventQueue* manager, SceneNode* sceneNode)
{
	ControlNode::attachToSceneManager(manager, sceneNode);
	for (BaseNode* made : icons.madeNodes())
		made->attachToSceneManager(manager, sceneNode);
}

void GBuildingNode::enterPressVisualState()
{
	setChildrenState(ControlNode::nameIdPress(), nullptr);
}

void GBuildingNode::updateHoverVisualState()
{
	if (hovered)
		setChildrenState(isFocused() ? nameIdFocusHover() : nameIdNormalHover(), nullptr);
	else
		setChildrenState(isFocused() ? nameIdFocusKillHover() : nameIdNormalKillHover(), nullptr);
}

void GBuildingNode::updateFocusVisualState()
{
	if (!pressed)
		setChildrenState(isFocused() ? nameIdFocus() : nameIdKillFocus(), nullptr);
}

bool GBuildingNode::onMouseLeftDown(CEventInputMouseLeftDown* event)
{
	if (!Enabled || !hitTestOwnSubtree(event))
		return false;
	// A press already waiting for its click is not pressed again, but the down is still taken.
	if (!clickPending)
		setPressed(true);
	return true;
}

bool GBuildingNode::onMouseLeftUp(CEventInputMouseLeftUp* event)
{
	const bool inside = Enabled && hitTestOwnSubtree(event);
	if (!inside)
		setPressed(false);
	else if (pressed)
		click();
	// The up is never consumed: released outside, the press is cancelled; released inside while
	// pressed, it clicks.
	return false;
}
