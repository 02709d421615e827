/*
 * Tests ControlNode and TemplateCollectionNode together. Templates are parsed from an XML string
 * through SceneFileReader into a TemplateCollectionNode. A control in a FakeSceneManager whose
 * templates field holds that collection gets copies of the named template's children under its
 * internal template root. That look's state animations then decide when a click is delivered.
 * Clicks, mouse press and release, focus moves, the disabled state, and cloning and saving are
 * checked by ticking the manager and counting the events a StateRecorder parent logs. The last
 * test covers templates that name one another and the bound ControlNode::maxTemplateDepth that
 * stops their nesting.
 */
#include "core/TaskScheduler.h"
#include "scene/ControlNode.h"

#include "SceneTestSupport.h"
#include "core/InputEvents.h"
#include "core/PropertyValue.h"
#include "scene/NodeEvents.h"
#include "scene/NodeFactory.h"
#include "scene/SceneFileReader.h"
#include "scene/TemplateCollectionNode.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
StringId id(const char* name)
{
	return internStringId(name);
}

// A node hit inside its rectangle, so controls built from it can be clicked.
class HitBox : public BaseNode
{
	ENGINE_NODE_TYPE(HitBox, 1901, BaseNode)
	ENGINE_NODE_CLONE(HitBox)
public:
	using BaseNode::BaseNode;
	// Replaces the base hit test so that a point inside the node's rectangle counts as a hit; the
	// mouse tests press and release against this.
	bool hitTestPoint(const irr::core::vector2df& point) const override { return isPointInside(point); }
};

SmartPointer<TemplateCollectionNode> loadTemplates(const std::string& children)
{
	// Called once per load; later calls leave the first creator in place, since the factory keeps
	// the first registration of a name.
	NodeFactory::instance()->registerNodeCreator(L"HitBox", &createNodeOfClass<HitBox>);
	// Wraps the children in one TemplateCollectionNode element so that the document's root is the
	// collection.
	const std::string xml = "<SceneNode Type=\"TemplateCollectionNode\">" + children + "</SceneNode>";
	SmartPointer<CXMLReader> reader(new CXMLReader(xml.data(), xml.size()));
	BaseNode* node = SceneFileReader::loadDocument(reader.get(), NodeFactory::instance(), nullptr, ContentRef(), "t");
	// nodeCast yields null if the loaded root is not a collection, which the first test guards
	// with ASSERT_NE.
	return SmartPointer<TemplateCollectionNode>(nodeCast<TemplateCollectionNode>(node));
}

std::string templateNode(const char* name, const std::string& content)
{
	// A template is a BaseNode whose Name property is the template name that findTemplate matches;
	// content becomes its children.
	return std::string("<SceneNode Type=\"BaseNode\"><Properties><string Name=\"Name\" Value=\"") + name +
	       "\"/></Properties>" + content + "</SceneNode>";
}

// A button look: a hit box that plays "Press" for the given time.
std::string buttonTemplate(int pressMs)
{
	// Press keys Scale from 1;1;1 at t=0 to 0.9;0.9;1 at t=pressMs, so pressMs sets how long the
	// press look plays.
	return templateNode(
	    "Button", "<SceneNode Type=\"HitBox\"><States><State Name=\"Press\"><Animator Type=\"KeyFrame\"><Properties>"
	              "<vector3d Name=\"Scale\" Value=\"\"/></Properties><KeyFrame t=\"0\" Value0=\"1;1;1\"/>"
	              "<KeyFrame t=\"" +
	                  std::to_string(pressMs) +
	                  "\" i=\"0\" Value0=\"0.9;0.9;1\"/></Animator></State></States></SceneNode>");
}

// A templated control in a fake scene, under a recording parent.
struct ButtonScene
{
	FakeSceneManager manager;
	// parent records the events the button sends up; clicks() counts the CEventNodeClicked among
	// them.
	SmartPointer<StateRecorder> parent{new StateRecorder()};
	SmartPointer<ControlNode> button{new ControlNode()};

	explicit ButtonScene(int pressMs = 100)
	{
		// Templates are set and the button is attached before the name is set, so the look is
		// applied by setTemplateName, as the first control test checks right after construction.
		manager.templates = loadTemplates(buttonTemplate(pressMs));
		parent->addChild(button.get());
		manager.attach(parent.get());
		button->setTemplateName(id("Button"));
	}
	int clicks() const { return parent->count(CEventNodeClicked::TypeId); }
};
} // namespace

TEST(TemplateCollectionTest, FirstOfANameWinsAndLookupsFailQuietly)
{
	SmartPointer<TemplateCollectionNode> templates = loadTemplates(templateNode("A", "<SceneNode Type=\"BaseNode\"/>") +
	                                                               templateNode("A", "") + templateNode("B", ""));
	ASSERT_NE(templates.get(), nullptr);
	EXPECT_EQ(templates->getChildren().size(), 3u);
	// Of the two templates named A, findTemplate returns the first; its single BaseNode child is
	// what applyTemplate copies into root.
	EXPECT_EQ(templates->findTemplate(id("A")), templates->getChildren()[0]);
	EXPECT_EQ(templates->findTemplate(id("Missing")), nullptr);
	EXPECT_EQ(templates->getContentFlags(), ContentShared);

	SmartPointer<ControlNode> root(new ControlNode());
	EXPECT_TRUE(templates->applyTemplate(id("A"), root.get()));
	EXPECT_EQ(root->getChildren().size(), 1u);
	// A missing name returns false and still empties root, so applying a template replaces
	// whatever root held.
	EXPECT_FALSE(templates->applyTemplate(id("Missing"), root.get()));
	EXPECT_TRUE(root->getChildren().empty());
	templates->applyTemplate(id("A"), root.get());
	// An empty StringId returns true and also leaves root empty; a null root returns false.
	EXPECT_TRUE(templates->applyTemplate(StringId(), root.get()));
	EXPECT_TRUE(root->getChildren().empty());
	EXPECT_FALSE(templates->applyTemplate(id("A"), nullptr));
}

TEST(TemplateCollectionTest, AddedTemplatesAreNotPartOfAClone)
{
	SmartPointer<TemplateCollectionNode> templates = loadTemplates(templateNode("A", ""));
	SmartPointer<BaseNode> extra(new BaseNode());
	extra->setName("Extra");
	EXPECT_TRUE(templates->addTemplate(extra.get()));
	// addTemplate refuses a node it already holds.
	EXPECT_FALSE(templates->addTemplate(extra.get()));
	EXPECT_EQ(templates->findTemplate(id("Extra")), extra.get());
	SmartPointer<BaseNode> copy(templates->clone());
	auto* copied = nodeCast<TemplateCollectionNode>(copy.get());
	ASSERT_NE(copied, nullptr);
	EXPECT_NE(copied->findTemplate(id("A")), nullptr);
	// Loaded templates are copied as new nodes by clone, while templates added through addTemplate
	// are not copied.
	EXPECT_NE(copied->findTemplate(id("A")), templates->findTemplate(id("A")));
	EXPECT_EQ(copied->findTemplate(id("Extra")), nullptr);
}

TEST(ControlNodeTest, TemplatedButtonReportsTheClickAfterPressHasPlayed)
{
	ButtonScene s;
	ControlNode* root = s.button->getTemplateRoot();
	ASSERT_NE(root, nullptr);
	// The template root holds the copied HitBox and is marked internal, while the button's own
	// children stay empty.
	ASSERT_EQ(root->getChildren().size(), 1u);
	EXPECT_TRUE(root->isInternal());
	EXPECT_TRUE(s.button->getChildren().empty());

	// click returns true and starts Press; the preview arrives on the next tick, while the clicked
	// event waits until Press has played.
	ASSERT_TRUE(s.button->click());
	s.manager.tick(1);
	EXPECT_EQ(s.parent->count(CEventNodeClickPreview::TypeId), 1);
	EXPECT_EQ(s.clicks(), 0);
	EXPECT_TRUE(s.button->isClickPending());
	// A second click while the first plays is refused.
	EXPECT_FALSE(s.button->click());
	s.manager.tick(3);
	EXPECT_EQ(s.clicks(), 0);
	// Three ticks are not enough, but two more end Press, and the pending click becomes exactly
	// one CEventNodeClicked; later ticks add none.
	s.manager.tick(2);
	EXPECT_FALSE(s.button->isClickPending());
	EXPECT_EQ(s.clicks(), 1);
	s.manager.tick(5);
	EXPECT_EQ(s.clicks(), 1);
}

// Nothing animates in a paused scene: the press look cannot end, so the click goes through at once and the
// control takes the next click.
TEST(ControlNodeTest, AControlOfAPausedSceneIsClickedAtOnce)
{
	ButtonScene s;
	s.manager.scheduler->setEnabled(false);
	ASSERT_TRUE(s.button->click());
	EXPECT_FALSE(s.button->isClickPending());
	s.manager.tick(1);
	EXPECT_EQ(s.clicks(), 1);
	// Because nothing was left pending, this second click is accepted, not refused as in the test
	// above.
	EXPECT_TRUE(s.button->click());
	s.manager.tick(1);
	EXPECT_EQ(s.clicks(), 2);
}

TEST(ControlNodeTest, MousePressAndReleaseInsideClicks)
{
	ButtonScene s(40);
	ASSERT_NE(s.button->getTemplateRoot(), nullptr);
	CEventInputMouseLeftDown down(10, 10);
	// A left press inside the hit box is consumed and leaves the control both pressed and focused.
	EXPECT_TRUE(s.button->onEvent(&down));
	EXPECT_TRUE(s.button->isPressed());
	EXPECT_TRUE(s.button->isFocused());
	CEventInputMouseLeftUp up(10, 10);
	// Releasing inside ends the press and starts a click, which is reported once Press has played
	// during the ticks.
	s.button->onEvent(&up);
	EXPECT_FALSE(s.button->isPressed());
	s.manager.tick(4);
	EXPECT_EQ(s.clicks(), 1);
	// Outside: released without a click.
	CEventInputMouseLeftDown downAgain(10, 10);
	s.button->onEvent(&downAgain);
	CEventInputMouseLeftUp upOutside(500, 500);
	// Releasing far outside clears the press without a click.
	s.button->onEvent(&upOutside);
	s.manager.tick(4);
	EXPECT_EQ(s.clicks(), 1);
	EXPECT_FALSE(s.button->isPressed());
}

// A hidden panel's buttons take no mouse input, also where they lie over a visible button; shown, the
// panel's button is the one on top again.
TEST(ControlNodeTest, ButtonsOfAHiddenPanelLeaveTheMouseToTheVisibleOnes)
{
	// With a press look of zero length each click is reported within the single tick that press()
	// runs.
	ButtonScene s(0);
	SmartPointer<ControlNode> panel(new ControlNode());
	SmartPointer<ControlNode> covering(new ControlNode());
	panel->addChild(covering.get());
	s.parent->addChild(panel.get());
	// covering gets the same look and is added after the button under the same parent, and once
	// visible it is the one expected to take the press.
	covering->setTemplateName(id("Button"));
	panel->setVisible(false);

	const auto press = [&]
	{
		CEventInputMouseLeftDown down(10, 10);
		CEventInputMouseLeftUp up(10, 10);
		// Events go to the children before the parent; pressed states are read between down and up
		// because the release clears them.
		s.parent->sendToChildren(DeliverChildrenThenSelf, &down);
		const bool buttonPressed = s.button->isPressed(), coveringPressed = covering->isPressed();
		s.parent->sendToChildren(DeliverChildrenThenSelf, &up);
		s.manager.tick(1);
		return std::make_pair(buttonPressed, coveringPressed);
	};
	EXPECT_EQ(press(), std::make_pair(true, false));
	EXPECT_EQ(s.clicks(), 1);
	panel->setVisible(true);
	EXPECT_EQ(press(), std::make_pair(false, true));
	EXPECT_EQ(s.clicks(), 2);
	// Keys are not the pointer's: a hidden panel still hears them.
	panel->setVisible(false);
	SmartPointer<StateRecorder> listener(new StateRecorder());
	panel->addChild(listener.get());
	// The key reaches the listener through the hidden panel once both masks include
	// EventCategoryKeyboard.
	panel->mask |= EventCategoryKeyboard;
	listener->mask |= EventCategoryKeyboard;
	CEventInputKeyDown key(0, 65, false, false);
	s.parent->sendToChildren(DeliverChildrenThenSelf, &key);
	EXPECT_EQ(listener->count(CEventInputKeyDown::TypeId), 1);
}

TEST(ControlNodeTest, ControlWithoutAnyVisualStateClicksInsideTheCall)
{
	FakeSceneManager manager;
	SmartPointer<StateRecorder> parent(new StateRecorder());
	SmartPointer<ControlNode> button(new ControlNode());
	parent->addChild(button.get());
	manager.attach(parent.get());
	button->click();
	EXPECT_FALSE(button->isClickPending());
	// With no look there is nothing to play, so click queues its events at once; the queue holds
	// two, and draining it delivers one CEventNodeClicked.
	EXPECT_EQ(manager.queue.getCount(), 2);
	manager.queue.drain();
	EXPECT_EQ(parent->count(CEventNodeClicked::TypeId), 1);
}

TEST(ControlNodeTest, DisabledControlShowsDisableStateAndBlocksInput)
{
	FakeSceneManager manager;
	// The look defines only NormalDisable, which sets TintColor on the HitBox when that state is
	// entered.
	manager.templates = loadTemplates(templateNode(
	    "Look", "<SceneNode Type=\"HitBox\"><States><State Name=\"NormalDisable\"><StartAnimator Type=\"SetProps\">"
	            "<color Name=\"TintColor\" Value=\"80808080\"/></StartAnimator></State></States></SceneNode>"));
	SmartPointer<ControlNode> control(new ControlNode());
	SmartPointer<StateRecorder> child(new StateRecorder());
	control->addChild(child.get());
	manager.attach(control.get());
	control->setTemplateName(id("Look"));
	control->setFocused(true);
	control->setEnabled(false);
	// "FocusDisable" falls back to "NormalDisable".
	EXPECT_EQ(control->getTemplateRoot()->getChildren()[0]->getTintColor().color, 0x80808080u);
	CEventInputMouseLeftDown down(10, 10);
	// A disabled control takes no mouse press, and delivering the press with DeliverSelf returns
	// false and leaves the child's log empty.
	EXPECT_FALSE(control->onEvent(&down));
	child->clearLog();
	EXPECT_FALSE(control->sendToChildren(DeliverSelf, &down));
	EXPECT_TRUE(child->log.empty());
}

TEST(ControlNodeTest, ArrowKeysMoveFocusBetweenSiblingControls)
{
	FakeSceneManager manager;
	SmartPointer<ControlNode> panel(new ControlNode());
	SmartPointer<ControlNode> left(new ControlNode());
	SmartPointer<ControlNode> right(new ControlNode());
	SmartPointer<BaseNode> plain(new BaseNode());
	left->setName("Left");
	right->setName("Right");
	plain->setName("Plain");
	// A navigation entry maps a key code to a node name: 39 on left names Right, and 37 on right
	// names Plain, which is a plain BaseNode.
	left->setNavObjectName(39, id("Right"));
	right->setNavObjectName(37, id("Plain"));
	panel->addChild(left.get());
	panel->addChild(right.get());
	panel->addChild(plain.get());
	manager.attach(panel.get());
	left->setFocused(true);
	// Focusing a child also focuses its control parent, which then tracks that child as its
	// focused child.
	EXPECT_TRUE(panel->isFocused());
	EXPECT_EQ(panel->getFocusedChild(), left.get());
	CEventInputKeyDown rightKey(0, 39, false, false);
	// The panel handles the key for its focused child and moves focus to the sibling named for
	// that key code.
	EXPECT_TRUE(panel->onEvent(&rightKey));
	EXPECT_TRUE(right->isFocused());
	EXPECT_FALSE(left->isFocused());
	// A name of a node that is no control is ignored.
	CEventInputKeyDown leftKey(0, 37, false, false);
	EXPECT_FALSE(panel->onEvent(&leftKey));
	EXPECT_TRUE(right->isFocused());
}

TEST(ControlNodeTest, FocusRequestsWithoutSubjectStopAtAControlThatRefuses)
{
	SmartPointer<ControlNode> panel(new ControlNode());
	SmartPointer<ControlNode> first(new ControlNode());
	SmartPointer<ControlNode> last(new ControlNode());
	last->setWantFocus(false);
	panel->addChild(first.get());
	panel->addChild(last.get());
	// Focusing the panel with no subject leaves both children unfocused, where last refuses focus
	// through setWantFocus(false).
	panel->setFocused(true);
	EXPECT_FALSE(last->isFocused());
	EXPECT_FALSE(first->isFocused());
	last->setFocusOnHover(true);
	first->setFocusOnHover(true);
	// Hovering a control set to focus on hover focuses it directly.
	first->setHovered(true);
	EXPECT_TRUE(first->isFocused());
}

TEST(ControlNodeTest, ClonesAndSavedFilesKeepTheControlButNotItsTemplateRoot)
{
	ButtonScene s;
	s.button->setEnabled(false);
	s.button->setNavObjectName(40, id("Down"));
	// The clone keeps the disabled state and the navigation names and gets its own template root
	// with one copied child.
	SmartPointer<BaseNode> copy(s.button->clone());
	auto* control = nodeCast<ControlNode>(copy.get());
	ASSERT_NE(control, nullptr);
	EXPECT_FALSE(control->isEnabled());
	EXPECT_EQ(control->getNavObjectName(40), id("Down"));
	ASSERT_NE(control->getTemplateRoot(), nullptr);
	EXPECT_NE(control->getTemplateRoot(), s.button->getTemplateRoot());
	EXPECT_EQ(control->getTemplateRoot()->getChildren().size(), 1u);
	XmlOutput out;
	// Saving writes TemplateName and the entry for key 40 as NavDownObjectName, but no node of the
	// applied look, so no HitBox appears.
	s.button->save(out.writer.get());
	const std::string text = out.text();
	EXPECT_EQ(text.find("HitBox"), std::string::npos);
	EXPECT_NE(text.find("\"TemplateName\" Value=\"Button\""), std::string::npos) << text;
	EXPECT_NE(text.find("\"NavDownObjectName\" Value=\"Down\""), std::string::npos);
}

TEST(ControlNodeTest, PropertyTableNamesTheDefaultFocusChildDifferently)
{
	SmartPointer<ControlNode> control(new ControlNode());
	// The table calls this property DefaultFocusObject even though the getter says Name; the
	// longer name is unknown to the table.
	EXPECT_TRUE(control->setPropertyByName("DefaultFocusObject", makeStringValue("Ok")));
	EXPECT_EQ(control->getDefaultFocusObjectName(), id("Ok"));
	EXPECT_FALSE(control->setPropertyByName("DefaultFocusObjectName", makeStringValue("Ok")));
}

namespace
{
// A template holding a marker and one control that names the next template.
std::string nestingTemplate(const std::string& name, const std::string& next)
{
	// The HitBox marker comes first and the control naming next comes last, so the control is the
	// template root's last child, which deepestApplied relies on.
	return templateNode(name.c_str(), "<SceneNode Type=\"HitBox\"/><SceneNode Type=\"ControlNode\"><Properties>"
	                                  "<string Name=\"TemplateName\" Value=\"" +
	                                      next + "\"/></Properties></SceneNode>");
}

// The control the nested looks end at, and how many template roots deep that is.
std::pair<ControlNode*, int> deepestApplied(ControlNode* control)
{
	int depth = 0;
	ControlNode* c = control;
	// Each step goes down one template root that has children; for Outer naming Inner, the first
	// root holds HitBox and a control (depth 1), and that control's root holds only Inner's
	// HitBox, which is no control (depth 2, stop).
	while (c->getTemplateRoot() && !c->getTemplateRoot()->getChildren().empty())
	{
		const auto& parts = c->getTemplateRoot()->getChildren();
		ControlNode* next = nodeCast<ControlNode>(parts[parts.size() - 1]);
		++depth;
		if (!next)
			break;
		c = next;
	}
	return {c, depth};
}

int appliedDepth(ControlNode* control)
{
	return deepestApplied(control).second;
}
} // namespace

// A template that names itself, directly or through others, stops with a log line instead of
// cloning itself until the stack ends; what was applied on the way stays.
TEST(ControlNodeTest, LoopingTemplatesStopAtTheNestingBound)
{
	std::string longChain;
	for (int i = 0; i < 20; ++i)
		longChain += nestingTemplate("T" + std::to_string(i), "T" + std::to_string(i + 1));
	struct Case
	{
		const char* name;
		std::string templates;
		const char* first;
		int depth;
	};
	// For Loop naming itself, the inner control gets no children, so the depth is 1; A and B reach
	// 2; twenty distinct names stop at the bound.
	const Case cases[] = {
	    {"names itself", nestingTemplate("Loop", "Loop"), "Loop", 1},
	    {"through another", nestingTemplate("A", "B") + nestingTemplate("B", "A"), "A", 2},
	    {"distinct names past the bound", longChain, "T0", ControlNode::maxTemplateDepth},
	};
	for (const Case& c : cases)
	{
		FakeSceneManager manager;
		manager.templates = loadTemplates(c.templates);
		SmartPointer<ControlNode> control(new ControlNode());
		manager.attach(control.get());
		LogCapture log;
		control->setTemplateName(id(c.first));
		EXPECT_EQ(appliedDepth(control.get()), c.depth) << c.name;
		// The stop is logged exactly once, and the outer root still holds both the marker and the
		// control naming the next template.
		EXPECT_TRUE(log.contains("Templates nest too deep; the chain stops here", 1)) << c.name;
		ASSERT_EQ(control->getTemplateRoot()->getChildren().size(), 2u) << c.name;
		EXPECT_NE(nodeCast<HitBox>(control->getTemplateRoot()->getChildren()[0]), nullptr) << c.name;

		// Applying it again meets the same bound; so does the control where the chain stopped
		// when an event walk later reaches it from outside any application.
		control->setTemplateName(id(c.first));
		EXPECT_EQ(appliedDepth(control.get()), c.depth) << c.name;
		SmartPointer<CEvent> changed(new CEventNodeTemplatesChanged(manager.templates.get()));
		SmartPointer<CEvent> attached(new CEventNodeSceneAttached(nullptr));
		// Both events are sent straight to the control where the chain stopped, and the depth must
		// stay the same.
		deepestApplied(control.get()).first->onEvent(changed.get());
		deepestApplied(control.get()).first->onEvent(attached.get());
		EXPECT_EQ(appliedDepth(control.get()), c.depth) << c.name;
	}
	FakeSceneManager manager;
	manager.templates =
	    loadTemplates(nestingTemplate("Outer", "Inner") + templateNode("Inner", "<SceneNode Type=\"HitBox\"/>"));
	SmartPointer<ControlNode> control(new ControlNode());
	manager.attach(control.get());
	LogCapture log;
	control->setTemplateName(id("Outer"));
	// A chain that ends at a plain template reaches depth 2 with no problem logged.
	EXPECT_EQ(appliedDepth(control.get()), 2);
	EXPECT_EQ(log.problemCount(), 0u);
}
