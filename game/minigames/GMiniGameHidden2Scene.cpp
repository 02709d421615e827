/*
 * A hidden-object game: the objects under hitObjects must be found one at a time, in a random
 * order drawn when the scene loads. The preview sprite shows the picture of the wanted object,
 * found by the object's name in the ItemsToFind list. A correct press hides the object, plays the
 * found effect and moves currentIndex on. Running past the last object gives expertScore and
 * completes the game. A hint trail flies to the wanted object when a hint is asked for, when the
 * pointer moves onto that object, and again while the pointer stays on it and the trail has
 * stopped.
 */
#include "GMiniGameHidden2Scene.h"

#include "app/GGameApplication.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/ContentType.h"
#include "core/IXMLReader.h"
#include "core/InputEvents.h"
#include "core/Random.h"
#include "data/CheckedNumber.h"
#include "data/ConfigReading.h"
#include "data/GLevelPaths.h"
#include "effects/GPathMovableNode.h"
#include "frontend/SceneLookup.h"
#include "nodes/BaseEmitter.h"
#include "nodes/ParticleSystemNode.h"
#include "nodes/SpriteNode.h"
#include "scene/NodeEvents.h"

#include <cmath>

namespace
{
// Pixels per second: a trail of speed 0 would never arrive.
constexpr NumberRange TrailVelocityRange{1.0, 10000.0};
// Particles per second.
constexpr NumberRange TrailPpsRange{0.0, 10000.0};
} // namespace

GMiniGameHidden2Scene::GMiniGameHidden2Scene(const ContentRef& reference, BaseNode* parentNode,
                                             INodeEventQueue* manager)
    : GMiniGameHiddenBase(reference, parentNode, manager)
{
}

GMiniGameHidden2Scene::~GMiniGameHidden2Scene() = default;

const irr::core::stringw& GMiniGameHidden2Scene::typeNameText()
{
	static const irr::core::stringw name(L"GMiniGameHidden2Scene");
	return name;
}

void GMiniGameHidden2Scene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GMiniGameHiddenBase::copyFrom(source, manager);
}

void GMiniGameHidden2Scene::onLoaded()
{
	GMiniGameHiddenBase::onLoaded();
	currentIndex = 0;
	// The names are looked up exactly as written among direct children, so they must match the
	// scene's nodes letter for letter.
	previewImage = shareRef(nodeCast<SpriteNode>(findPart({"Scene", "UI", "PrevewImage"})));

	findOrder.clear();
	if (hitObjects)
	{
		// Draw without repeating: take a random remaining object, fill its slot with the last one.
		irr::core::array<BaseNode*> left = hitObjects->getChildren();
		while (!left.empty())
		{
			// Example: with 3 objects left and nextMt() returning 7, r is 1. left[1] goes into
			// findOrder, left[2] moves into slot 1, and the array shrinks to 2.
			const irr::u32 r = Random::instance()->nextMt() % left.size();
			findOrder.push_back(shareRef(left[r]));
			left[r] = left.getLast();
			left.erase(left.size() - 1);
		}
	}
	if (previewImage)
	{
		previewImage->setImageStretchX(2);
		previewImage->setImageStretchY(2);
	}
}

void GMiniGameHidden2Scene::loadMiniGameElement(IXMLReader* reader)
{
	// An element without "Value" keeps the default: a trail of speed 0 would never arrive.
	if (isElementStart(reader, L"ItemsToFind"))
		readItems(reader);
	else if (isElementStart(reader, L"HintTrailVelocity"))
		hintTrailVelocity = readFloatAttribute(reader, L"Value", DefaultTrailVelocity, TrailVelocityRange);
	else if (isElementStart(reader, L"HintTrailPPS"))
		hintTrailPps = readIntAttribute(reader, L"Value", 0, TrailPpsRange);
	else
		GMiniGameHiddenBase::loadMiniGameElement(reader);
}

void GMiniGameHidden2Scene::readItems(IXMLReader* reader)
{
	previewFiles.clear();
	// Returns at once when the reader already stands on the end of ItemsToFind, so the loop below
	// does not read past it into the following elements.
	if (isElementEnd(reader, L"ItemsToFind"))
		return;
	while (reader->read() && !isElementEnd(reader, L"ItemsToFind"))
	{
		if (!isElementStart(reader, L"Item"))
			continue;
		const irr::core::stringc name(reader->getAttributeValue(L"Name").c_str());
		// The key is the interned name, so showCurrentItem can find it through the object's
		// getName(); a later Item with the same Name replaces the earlier file.
		previewFiles[internStringId(name)] = irr::core::stringc(reader->getAttributeValue(L"Filename").c_str());
	}
}

void GMiniGameHidden2Scene::startPlay()
{
	GMiniGameHiddenBase::startPlay();
	currentIndex = 0;
	// A picture without objects is damaged: nothing to show, and never completed.
	if (!findOrder.empty())
		showCurrentItem();
}

BaseNode* GMiniGameHidden2Scene::getWantedObject() const
{
	// Null once currentIndex reaches the count; showCurrentItem and every hint path take that as
	// "all found".
	return currentIndex < static_cast<int>(findOrder.size()) ? findOrder[currentIndex].get() : nullptr;
}

void GMiniGameHidden2Scene::showCurrentItem()
{
	BaseNode* wanted = getWantedObject();
	if (!wanted)
	{
		// Finding every object earns the top score, whatever the time.
		score = expertScore;
		completeMiniGame();
		return;
	}
	// Shows how many remain, e.g. 5 objects with currentIndex 2 shows 3.
	showObjectCount(static_cast<int>(findOrder.size()) - currentIndex);
	if (previewImage)
	{
		const auto file = previewFiles.find(wanted->getName());
		const irr::core::stringc name =
		    irr::core::stringc(PreviewFolder) + (file != previewFiles.end() ? file->second : "") + ".png";
		CContentManager* content = getContentRef().getContentManager();
		// Falls back to the application's content manager when the scene's own reference has none.
		if (!content && gGameApplication)
			content = gGameApplication->contentManager;
		SmartPointer<ContentObject> frame(content ? content->getContent(ContentTypeAtlasTexture, name, false)
		                                          : nullptr);
		if (auto* texture = dynamic_cast<AtlasTexture*>(frame.get()))
			previewImage->setAtlasTexture(texture);
		previewImage->refreshAbsolute();
		const irr::core::vector3df& size = previewImage->getBounds();
		// Pivot at the rounded centre: bounds 101 by 60 give (51, 30).
		previewImage->setPivotPoint({std::floor(size.X * 0.5f + 0.5f), std::floor(size.Y * 0.5f + 0.5f)});
	}
	// Cleared so that the next mouse move onto the new object counts as an entry and starts a
	// trail.
	pointerOverCurrent = false;
}

bool GMiniGameHidden2Scene::trailIdle() const
{
	// False without a trail node, so every hint start is skipped when the scene has none.
	return hintTrail && !hintTrail->isMoving();
}

bool GMiniGameHidden2Scene::updateTime(unsigned elapsed)
{
	if (!GMiniGameHiddenBase::updateTime(elapsed))
		return false;
	if (hintTrail)
	{
		hintTrail->updateMovement(elapsed);
		// Restarts a one-pass trail each time the last one stops while the pointer still rests on
		// the wanted object.
		if (pointerOverCurrent && getWantedObject() && trailIdle())
			startHintTrail(getWantedObject(), 1);
	}
	return true;
}

bool GMiniGameHidden2Scene::sendToChildren(int mode, CEvent* event)
{
	// Mouse moves are looked at before they reach the children, and only while the scene is
	// enabled.
	if (event && Enabled && event->typeId() == CEventInputMouseMove::TypeId)
	{
		const auto* move = static_cast<const CEventInputMouseMove*>(event);
		onMouseMove(move->x, move->y);
	}
	return GMiniGameHiddenBase::sendToChildren(mode, event);
}

void GMiniGameHidden2Scene::onMouseMove(int x, int y)
{
	BaseNode* wanted = getWantedObject();
	if (!wanted)
		return;
	const bool over = wanted->hitTest({static_cast<float>(x), static_cast<float>(y)}) != nullptr;
	// Only the step from off to on the object starts a trail; moving within it does not.
	if (over != pointerOverCurrent && over && trailIdle())
		startHintTrail(wanted, 1);
	pointerOverCurrent = over;
}

bool GMiniGameHidden2Scene::pressPicture(int x, int y)
{
	BaseNode* wanted = getWantedObject();
	if (!wanted || !wanted->hitTest({static_cast<float>(x), static_cast<float>(y)}))
		return false;
	if (hintTrail)
		hintTrail->stop();
	showFoundEffect(wanted, foundNode.get());
	wanted->setVisible(false);
	// Hide, advance, then show the next item, which may already complete the game, and only then
	// play the cue.
	++currentIndex;
	showCurrentItem();
	playCue("ObjFound");
	return true;
}

void GMiniGameHidden2Scene::startHintTrail(BaseNode* object, int repeats)
{
	irr::core::array<irr::core::vector2df> points;
	// Nothing starts when hintRoute yields no route for the object.
	if (!hintRoute(object, repeats, true, points))
		return;
	auto* particles = frontend::directChildOf<ParticleSystemNode>(hintTrail.get(), "Particles");
	if (BaseEmitter* emitter = particles ? particles->getEmitter() : nullptr)
	{
		const float pps = static_cast<float>(hintTrailPps);
		// A fixed rate: the low and high ends of the emitter's range are both the configured
		// particles per second.
		emitter->setPPSRange({pps, pps});
	}
	hintTrail->setSpeed(hintTrailVelocity);
	hintTrail->start(points, internStringId("HintFinished").id, true, false);
}

void GMiniGameHidden2Scene::requestHint()
{
	playCue("HOHint");
	// A request while a trail is still flying only plays the cue; a started one makes 4 passes
	// instead of 1.
	if (getWantedObject() && trailIdle())
		startHintTrail(getWantedObject(), 4);
}
