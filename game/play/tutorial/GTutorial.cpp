/*
 * Runs a sequence of hints read from a Tutorial XML element: each hint shows a window with text
 * and a skip button, plus arrows cloned from a template. Its actions, and the answer to a message
 * box, decide when it ends. The constructor builds the nodes under the parent, load parses the
 * hints and keeps the event target, and start registers with the device and shows the first hint
 * that is not switched off. Each update advances the current hint's actions and moves on when one
 * is done; past the last hint it unregisters and detaches its nodes. stop resumes a paused level
 * and ends at once.
 */
#include "GTutorial.h"

#include "GTutorialAction.h"
#include "app/GBaseSceneNode.h"
#include "core/IXMLReader.h"
#include "core/InputEvents.h"
#include "core/Singleton.h"
#include "data/GEventPauseRequest.h"
#include "device/IDevice.h"
#include "nodes/ButtonNode.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"
#include "scene/SceneManager.h"
#include "scene/TemplateCollectionNode.h"

namespace
{
BaseNode* directChild(BaseNode* node, const char* name)
{
	// A null node gives null, so lookups inside a missing window or button stay null.
	return node ? node->findChild(internStringId(name), 1) : nullptr;
}

void detach(SmartPointer<BaseNode>& node)
{
	// The reference is dropped even when the node is no longer attached.
	if (node && node->getParent())
		node->getParent()->removeChild(node.get());
	node.reset();
}
} // namespace

GTutorial::GTutorial(BaseNode* parent, TemplateCollectionNode* templates, ReferenceCounted* content)
    : content(shareRef(content)), parent(parent)
{
	// Set before the early return, so a tutorial built without parent or templates still has its
	// categories.
	mask = EventCategoryKeyboard | EventCategoryMouse | EventCategoryNode;
	if (!parent || !templates)
		return;
	// The arrows get a holder of their own, so showArrows can clear them all without touching the
	// parent's other children.
	arrowsNode.reset(new BaseNode(ContentRef(), parent, parent->getSceneManager()));
	arrowsNode->setPosition(irr::core::vector3df(0.0f, 0.0f, ArrowsDepth));
	arrowTemplate = shareRef(templates->findTemplate(internStringId("TutorialArrow")));

	BaseNode* source = templates->findTemplate(internStringId("TutorialWindow"));
	if (!source)
		return;
	window = shareRef(source->clone(parent, nullptr));
	if (auto* manager = dynamic_cast<SceneManager*>(parent->getSceneManager()))
	{
		SmartPointer<CEventNodeSceneAttached> attached(new CEventNodeSceneAttached(manager));
		// The window is added after the scene was attached: it gets the event first, and its
		// children get it when it does not consume it.
		if (!window->onEvent(attached.get()))
			window->sendToChildren(DeliverSelfThenChildren, attached.get());
	}
	// Hidden until a hint shows it; showWindow plays the cue only when the window goes from hidden
	// to shown.
	window->setVisible(false);
	text = nodeCast<TextNode>(directChild(window.get(), "Text"));
	skipButton = nodeCast<ButtonNode>(directChild(window.get(), "SkipTutorialButton"));
	skipHighlight = directChild(skipButton, "bg");
	hints = std::make_unique<GTutorialHintList>();
}

GTutorial::~GTutorial()
{
	unregisterFromDevice();
	removeNodes();
}

bool GTutorial::load(IXMLReader* reader, EventReceiver* target)
{
	bool complete = false;
	if (hints && reader)
	{
		parseTutorial(reader);
		// True only when parsing stopped at the closing Tutorial tag; hints parsed before an early
		// end are kept anyway.
		complete = reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getNodeName() == L"Tutorial";
	}
	this->target = target;
	return complete;
}

void GTutorial::parseTutorial(IXMLReader* reader)
{
	// Earlier hints are dropped, so a second load replaces them rather than appending.
	hints->clear();
	while (reader->read())
	{
		if (reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getNodeName() == L"Tutorial")
			return;
		if (reader->getNodeType() != XML_NODE_ELEMENT || reader->getNodeName() != L"Hint")
			continue;
		SmartPointer<GTutorialHint> hint(new GTutorialHint());
		hint->parse(reader);
		hints->add(hint.get());
	}
}

bool GTutorial::start()
{
	currentHint = 0;
	if (!hints || !parent)
		return false;
	registerWithDevice();
	running = true;
	showHint();
	// False when every remaining hint is switched off, although the tutorial is then running and
	// registered; the next update ends it.
	return currentHint < hints->getCount();
}

bool GTutorial::isExcluded(const GTutorialHint* hint) const
{
	return hint->isTip() ? tipsOff : tutorialHintsOff;
}

void GTutorial::showHint()
{
	if (!hints)
		return;
	while (currentHint < hints->getCount() && isExcluded(hints->get(currentHint)))
		++currentHint;
	if (currentHint >= hints->getCount())
		return;
	GTutorialHint* hint = hints->get(currentHint);
	// Each message box waits for its own answer.
	answered = false;
	hint->startActions(target);
	currentIsTip = hint->isTip();
	showWindow(hint);
	showArrows(hint);
}

void GTutorial::showWindow(const GTutorialHint* hint)
{
	if (!window)
		return;
	// A hint with no text and no linnet hides the window; a linnet hint without text shows it with
	// the text and the skip button hidden.
	if (hint->getText().empty() && !hint->isLinnet())
	{
		window->setVisible(false);
		return;
	}
	const irr::core::vector3df& place = hint->getPosition();
	window->setPosition(irr::core::vector3df(place.X, place.Y, WindowDepth));
	if (!window->isVisible())
	{
		window->setVisible(true);
		GBaseSceneNode::playCue("TutorialWindow");
		window->setState(internStringId("NavTo"), nullptr, StringId());
	}
	if (!text)
		return;
	if (hint->getText().empty())
	{
		text->setVisible(false);
		if (skipButton)
			skipButton->setVisible(false);
		return;
	}
	const irr::core::vector3df& textPlace = hint->getTextPosition();
	text->setPosition(irr::core::vector3df(textPlace.X, textPlace.Y, TextDepth));
	text->setVisible(true);
	// A nonzero background type picks the Type2 state, zero picks Type1.
	text->setChildrenState(internStringId(hint->getTextBgType() != 0 ? "Type2" : "Type1"), nullptr);
	text->setText(hint->getText());
	if (!skipButton)
		return;
	const irr::core::vector3df& own = skipButton->getPosition();
	// The button keeps its own X and depth and sits 85 units past the text's Y.
	skipButton->setPosition(irr::core::vector3df(own.X, textPlace.Y + 85.0f, own.Z));
	skipButton->setVisible(true);
	skipButton->setText(hint->isTip() ? L"%GamePlay_SkipTipsBtn%" : L"%GamePlay_SkipTutorialBtn%");
}

void GTutorial::showArrows(const GTutorialHint* hint)
{
	if (!arrowsNode)
		return;
	// The previous hint's arrows go first, even when no arrow template exists.
	arrowsNode->removeAllChildren();
	if (!arrowTemplate)
		return;
	for (const GTutorialArrow& arrow : hint->getArrows())
	{
		BaseNode* made = arrowTemplate->clone(arrowsNode.get(), nullptr);
		made->setVisible(true);
		made->setPosition(arrow.position);
		made->setRotation(arrow.rotation);
	}
}

bool GTutorial::update(int elapsed)
{
	if (hints && currentHint < hints->getCount())
	{
		GTutorialHint* hint = hints->get(currentHint);
		// Every action is updated, even after one of them is done.
		bool actionDone = false;
		for (const SmartPointer<GTutorialAction>& action : hint->getActions())
		{
			action->update(elapsed);
			actionDone = action->isDone() || actionDone;
		}
		// Exclusion is checked again here, since tips or hints can be switched off while one is
		// shown.
		const bool ended = actionDone || (hint->isMessageBox() && answered) || isExcluded(hint);
		if (!ended)
			return true;
		// Every action of the ended hint is finished before the next hint starts its own.
		for (const SmartPointer<GTutorialAction>& action : hint->getActions())
			action->finish();
		++currentHint;
		showHint();
		return true;
	}
	// Over: the device lets go of its reference, so releasing the tutorial frees it.
	running = false;
	unregisterFromDevice();
	removeNodes();
	return false;
}

bool GTutorial::stop()
{
	unregisterFromDevice();
	resumeLevel();
	// Jumping past the last hint makes update(0) take its ending branch: not running, nodes
	// removed.
	currentHint = hints ? hints->getCount() : 0;
	update(0);
	return true;
}

// A hint that paused the level lets it go on when the tutorial is stopped in its middle.
void GTutorial::resumeLevel()
{
	if (!running || !hints || currentHint >= hints->getCount())
		return;
	GTutorialHint* hint = hints->get(currentHint);
	for (const SmartPointer<GTutorialAction>& action : hint->getActions())
		action->finish();
	// An answered message box already sent the resume request from onClicked, so it is sent only
	// when unanswered.
	if (hint->isMessageBox() && !answered)
	{
		SmartPointer<GEventPauseRequest> resume(new GEventPauseRequest(false));
		GTutorialAction::sendToTarget(target, resume.get());
	}
}

void GTutorial::removeNodes()
{
	detach(arrowsNode);
	text = nullptr;
	skipButton = nullptr;
	skipHighlight = nullptr;
	detach(window);
}

void GTutorial::registerWithDevice()
{
	IDevice* device = Singleton<IDevice>::peek();
	if (listening || !device)
		return;
	// Remembers whether adding succeeded, so the tutorial is never added twice and is removed only
	// when it was added.
	listening = device->addEventListener(this, 0);
}

void GTutorial::unregisterFromDevice()
{
	IDevice* device = Singleton<IDevice>::peek();
	if (listening && device)
		device->removeEventListener(this);
	listening = false;
}

bool GTutorial::onEvent(CEvent* event)
{
	if (!running || !hints || currentHint >= hints->getCount() || !event)
		return false;
	if (auto* clicked = eventCast<CEventNodeClicked>(event); clicked && event->typeId() == CEventNodeClicked::TypeId)
	{
		// The skip button's click is consumed only while the window is hidden; while it is shown
		// the click goes on to the owner.
		if (clicked->control && clicked->control->getName() == internStringId("SkipTutorialButton"))
			return window && !window->isVisible();
	}
	if (auto* move = eventCast<CEventInputMouseMove>(event))
	{
		// Moves only update the skip highlight and are never consumed.
		onMouseMove(move);
		return false;
	}
	// A raw press the tutorial does not take passes on without reaching the actions.
	if (event->typeId() == CEventInputMouseLeftDown::TypeId &&
	    !takesRawPress(static_cast<CEventInputMouseLeftDown*>(event)))
		return false;
	// A message box answer is not passed to the actions and is not consumed.
	if (event->typeId() == CEventNodeClicked::TypeId && onClicked(static_cast<CEventNodeClicked*>(event)))
		return false;
	bool consumed = false;
	for (const SmartPointer<GTutorialAction>& action : hints->get(currentHint)->getActions())
		consumed = action->onEvent(event) || consumed;
	return consumed;
}

bool GTutorial::takesRawPress(const CEventInputMouseLeftDown* press) const
{
	// The device offers presses before any scene: they belong to the tutorial only while its own
	// screen is on top and settled, so a menu opened over it keeps its clicks.
	auto* manager = parent ? dynamic_cast<SceneManager*>(parent->getSceneManager()) : nullptr;
	const SceneNode* top = manager ? manager->getTopScene() : nullptr;
	// While the top scene is still navigating, presses are left to it.
	if (!top || manager->isInNavigation(top))
		return false;
	bool onTop = false;
	// Walks up from the parent to check that the tutorial sits inside the top scene.
	for (const BaseNode* node = parent; node && !onTop; node = node->getParent())
		onTop = node == top;
	if (!onTop)
		return false;
	// The skip button's click is the owner's, which ends the tutorial.
	const irr::core::vector2df point(static_cast<float>(press->x), static_cast<float>(press->y));
	return !(window && window->isVisible() && skipButton && skipButton->hitTest(point));
}

void GTutorial::onMouseMove(CEventInputMouseMove* event)
{
	if (!skipButton || !skipHighlight)
		return;
	const irr::core::vector2df point(static_cast<float>(event->x), static_cast<float>(event->y));
	// The highlight follows the pointer over the skip button.
	skipHighlight->setVisible(skipButton->hitTest(point) != nullptr);
}

// A message box's answer: true when the click was its "Button", which also resumes the level.
bool GTutorial::onClicked(CEventNodeClicked* event)
{
	// Only a control named "Button" answers, and only while the current hint is a message box.
	if (!hints->get(currentHint)->isMessageBox() || !event->control ||
	    event->control->getName() != internStringId("Button"))
		return false;
	answered = true;
	SmartPointer<GEventPauseRequest> resume(new GEventPauseRequest(false));
	GTutorialAction::sendToTarget(target, resume.get());
	return true;
}
