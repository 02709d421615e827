/*
 * Tests how a node's named states start, finish, chain into a next state, fall back to other names
 * and run across a node's children. Each test builds StateRecorder nodes, loads states from XML
 * through loadStates, and advances time with FakeSceneManager::tick. It then counts the events the
 * parent recorded, by event id and state name. Family links a parent to one child and by default
 * attaches the parent to the fake scene; the tests show that without a scene a timed state ends at
 * once instead of running over ticks.
 */
#include "SceneTestSupport.h"
#include "core/TaskScheduler.h"
#include "scene/AnimatorSet.h"
#include "scene/KeyFrame.h"
#include "scene/NodeEvents.h"

#include <gtest/gtest.h>

namespace
{
// Interned id for a name, so it compares equal to the ids the recorders log for the same text.
StringId id(const char* name)
{
	return internStringId(name);
}

// A "States" element with the given content, read into the node.
void loadStates(BaseNode* node, const std::string& content)
{
	// Wrapping the content in one States element lets loadStates read several State elements (and
	// an optional Properties block) from a single string.
	SmartPointer<CXMLReader> reader = readerOn("<States>" + content + "</States>", L"States");
	node->loadStates(reader.get());
}

// A state that moves the node right over the given time.
std::string moveState(const char* name, int ms, const char* extra = "")
{
	// The KeyFrame animator takes Position from 0;0;0 at t=0 to 100;0;0 at t=ms. The extra text is
	// inserted as raw attributes of the State tag, e.g. NextState="Idle".
	return std::string("<State Name=\"") + name + "\" " + extra + "><Animator Type=\"KeyFrame\"><Properties>" +
	       "<vector3d Name=\"Position\" Value=\"\"/></Properties><KeyFrame t=\"0\" Value0=\"0;0;0\"/>" +
	       "<KeyFrame t=\"" + std::to_string(ms) + "\" i=\"0\" Value0=\"100;0;0\"/></Animator></State>";
}

// Has no timed animator, only start and end SetProps actions: entering it hides the node, and its
// end action sets Position to 5;5;0. The tests show such a state reports its finish as soon as it
// is entered.
const std::string propsOnlyState = "<State Name=\"Flag\"><StartAnimator Type=\"SetProps\">"
                                   "<bool Name=\"Visible\" Value=\"false\"/></StartAnimator>"
                                   "<EndAnimator Type=\"SetProps\"><vector3d Name=\"Position\" Value=\"5;5;0\"/>"
                                   "</EndAnimator></State>";

// A parent recorder with one child (also a recorder), optionally attached to a fake scene.
struct Family
{
	// Declared before the nodes, so it is constructed before them and destroyed after them.
	FakeSceneManager manager;
	SmartPointer<StateRecorder> parent{new StateRecorder()};
	SmartPointer<StateRecorder> child{new StateRecorder()};

	explicit Family(bool inScene = true)
	{
		// The child is added before the parent is attached, so attaching the parent puts both
		// nodes in the scene.
		parent->addChild(child.get());
		if (inScene)
			manager.attach(parent.get());
	}
};
} // namespace

// The start action hides the node right away, and one finish is reported at once. Position stays
// at 0 until stopState applies the end action, which moves X to 5.
TEST(AnimatorSetTest, StartAndEndItemsOnlyFinishAtOnceAndApplyTheEndWhenLeft)
{
	Family f;
	loadStates(f.child.get(), propsOnlyState);
	f.child->setState(id("Flag"), nullptr, StringId());
	EXPECT_FALSE(f.child->isVisible());
	EXPECT_EQ(f.parent->count(CEventNodeStateFinished::TypeId, id("Flag")), 1);
	EXPECT_FLOAT_EQ(f.child->getPosition().X, 0.0f);
	f.child->stopState(id("Flag"), false);
	EXPECT_FLOAT_EQ(f.child->getPosition().X, 5.0f);
	// Stopping a finished set reports nothing more.
	EXPECT_EQ(f.parent->count(CEventNodeStateFinished::TypeId), 1);
}

// Go has a 100 ms move and no scheduler is attached, so it finishes immediately. Because that
// counts as a normal end, its NextState Flag is entered and hides the node.
TEST(AnimatorSetTest, WithoutSceneStartValuesApplyAndTheStateEndsNormally)
{
	Family f(false);
	loadStates(f.child.get(), moveState("Go", 100, "NextState=\"Flag\"") + propsOnlyState);
	f.child->setState(id("Go"), nullptr, StringId());
	// Finished at once, not aborted: the next state was entered.
	EXPECT_EQ(f.parent->count(CEventNodeStateFinished::TypeId, id("Go")), 1);
	EXPECT_EQ(f.parent->count(CEventNodeStateFinished::TypeId, id("Flag")), 1);
	EXPECT_FALSE(f.child->isVisible());
}

// Pulse moves X from 0 to 40 over 40 ms and loops. The first wrap reports one finish, but the end
// action (hide) waits. Later ticks report no second finish, and only stopAllStates applies the end
// action.
TEST(AnimatorSetTest, LoopingStateFinishesAtFirstWrapAndAppliesEndOnlyWhenStopped)
{
	Family f;
	loadStates(f.child.get(),
	           "<State Name=\"Pulse\"><Animator Type=\"KeyFrame\"><Properties>"
	           "<vector3d Name=\"Position\" Value=\"\"/></Properties><KeyFrame t=\"0\" Value0=\"0;0;0\"/>"
	           "<KeyFrame t=\"40\" i=\"0\" g=\"0\" Value0=\"40;0;0\"/></Animator>"
	           "<EndAnimator Type=\"SetProps\"><bool Name=\"Visible\" Value=\"false\"/></EndAnimator>"
	           "</State>");
	f.child->setState(id("Pulse"), nullptr, StringId());
	f.manager.tick(3);
	AnimatorSet* set = f.child->findState(id("Pulse"));
	EXPECT_EQ(f.parent->count(CEventNodeStateFinished::TypeId, id("Pulse")), 1);
	EXPECT_FALSE(set->isEndApplied());
	EXPECT_TRUE(f.child->isVisible());
	f.manager.tick(5);
	EXPECT_EQ(f.parent->count(CEventNodeStateFinished::TypeId, id("Pulse")), 1);
	f.child->stopAllStates(false);
	EXPECT_FALSE(f.child->isVisible());
}

// Two states named Twin: the first, with one animator, is kept and the empty second one is
// dropped. getAnimator returns null from index 1 upward because the count is 1.
TEST(AnimatorSetTest, FirstStateOfANameWinsAndIndexingStopsAtTheCount)
{
	StateRecorder node;
	node.grab();
	loadStates(&node, moveState("Twin", 100) + "<State Name=\"Twin\"/>");
	ASSERT_EQ(node.getStates().size(), 1u);
	AnimatorSet* set = node.findState(id("Twin"));
	EXPECT_EQ(set->getAnimatorCount(), 1u);
	EXPECT_NE(set->getAnimator(0), nullptr);
	EXPECT_EQ(set->getAnimator(1), nullptr);
	EXPECT_EQ(set->getOwner(), &node);
}

// With no states loaded, the parent logs exactly ids 68 then 70. clearLog empties the log before
// the fallback case, so the later counts cover only the second call.
TEST(NodeStateSwitchingTest, MissingStatesReportStartAndFinishWithTheRequestedName)
{
	Family f;
	const StringId press = id("Press");
	f.child->setState(press, nullptr, StringId());
	EXPECT_EQ(f.parent->ids(), (std::vector<int>{68, 70}));
	f.parent->clearLog();
	// "Press" falls back to "Focus" then "Normal", none present: still reported as "Press".
	auto fallback = [](StringId s) -> StringId
	{
		if (s == internStringId("Press"))
			return internStringId("Focus");
		if (s == internStringId("Focus"))
			return internStringId("Normal");
		return StringId();
	};
	// The fallback chain Press → Focus → Normal ends when it returns an empty id. None of these
	// names exist, and both ids are still logged under Press.
	f.child->setState(press, fallback, StringId());
	EXPECT_EQ(f.parent->count(70, press), 1);
	EXPECT_EQ(f.parent->count(68, press), 1);
}

// The fallback maps any name to Normal, which exists and runs for 40 ms. Its finish is logged
// under the requested name Focus and never under Normal.
TEST(NodeStateSwitchingTest, FallbackStateRunsUnderTheRequestedName)
{
	Family f;
	loadStates(f.child.get(), moveState("Normal", 40));
	f.child->setState(
	    id("Focus"), [](StringId) { return internStringId("Normal"); }, StringId());
	f.manager.tick(2);
	EXPECT_EQ(f.parent->count(70, id("Focus")), 1);
	EXPECT_EQ(f.parent->count(70, id("Normal")), 0);
}

// No children and no scene: ids 72 then 74 are both logged on the node itself, with nothing to
// wait for.
TEST(NodeStateSwitchingTest, ChildrenStateWithoutChildrenFinishesOnTheNodeItself)
{
	SmartPointer<StateRecorder> node(new StateRecorder());
	node->setChildrenState(id("NavTo"), nullptr);
	EXPECT_EQ(node->ids(), (std::vector<int>{72, 74}));
}

// Open runs 40 ms and names Idle as its next state. Each case runs in a fresh Family, so counts
// never carry over from the previous case.
TEST(NodeStateSwitchingTest, NextStateFollowsANormalEndOnly)
{
	struct Case
	{
		const char* name;
		bool interrupt;
		bool expectNext;
	};
	for (const Case& c : {Case{"normal end", false, true}, Case{"interrupted", true, false}})
	{
		Family f;
		loadStates(f.child.get(),
		           moveState("Open", 40, "NextState=\"Idle\"") + moveState("Idle", 400) + moveState("Other", 400));
		f.child->setState(id("Open"), nullptr, StringId());
		f.manager.tick(1);
		if (c.interrupt)
		{
			// Switching to Other interrupts Open. The finish is logged right away, and Idle is not
			// entered.
			f.child->setState(id("Other"), nullptr, StringId());
			// The interrupted state is reported finished before the new one runs.
			EXPECT_EQ(f.parent->count(70, id("Open")), 1) << c.name;
		}
		// In both cases Open's finish is logged once: a normal end after these ticks, or the
		// earlier interruption. It is never logged twice.
		f.manager.tick(3);
		EXPECT_EQ(f.parent->count(70, id("Open")), 1) << c.name;
		AnimatorSet* idle = f.child->findState(id("Idle"));
		// Idle is running only after a normal end. After an interruption, Other is running
		// instead.
		EXPECT_EQ(f.child->getRunningState() == idle, c.expectNext) << c.name;
	}
}

// Claimer returns true from onStateFinished. When the parent handles Open's finish, the child does
// not go on to Idle.
TEST(NodeStateSwitchingTest, ParentHandlingTheFinishStopsTheChain)
{
	// A parent that claims every finished state.
	class Claimer : public StateRecorder
	{
	public:
		bool onStateFinished(CEventNodeStateFinished*) override { return true; }
	};
	FakeSceneManager manager;
	SmartPointer<Claimer> parent(new Claimer());
	SmartPointer<StateRecorder> child(new StateRecorder());
	parent->addChild(child.get());
	manager.attach(parent.get());
	loadStates(child.get(), moveState("Open", 20, "NextState=\"Idle\"") + moveState("Idle", 400));
	child->setState(id("Open"), nullptr, StringId());
	manager.tick(2);
	EXPECT_NE(child->getRunningState(), child->findState(id("Idle")));
}

// Three children take part: one runs NavTo for 40 ms, one for 100 ms, and one has no states at
// all. Id 72 is logged once for the whole group, and 74 only after the slowest child is done.
TEST(NodeStateSwitchingTest, ChildrenStateCountsEveryParticipant)
{
	FakeSceneManager manager;
	SmartPointer<StateRecorder> parent(new StateRecorder());
	for (int ms : {40, 100, 0})
	{
		SmartPointer<StateRecorder> child(new StateRecorder());
		// ms 0 marks the child that gets no NavTo state.
		if (ms > 0)
			loadStates(child.get(), moveState("NavTo", ms));
		parent->addChild(child.get());
	}
	manager.attach(parent.get());
	parent->setChildrenState(id("NavTo"), nullptr);
	EXPECT_EQ(parent->count(72), 1);
	manager.tick(3);
	EXPECT_EQ(parent->count(74), 0);
	manager.tick(2);
	EXPECT_EQ(parent->count(74, id("NavTo")), 1);
	// The unhandled 74 went on to the scene root.
	EXPECT_EQ(manager.scene->count(74, id("NavTo")), 1);
}

// Two children run Show for 100 ms and 60 ms. Calling setChildrenState again while Show is running
// restarts it. The group's 74 then comes only after the restarted runs end, and the earlier start
// does not count.
TEST(NodeStateSwitchingTest, RestartingARunningChildrenStateWaitsForTheRestart)
{
	FakeSceneManager manager;
	SmartPointer<StateRecorder> parent(new StateRecorder());
	for (int ms : {100, 60})
	{
		SmartPointer<StateRecorder> child(new StateRecorder());
		loadStates(child.get(), moveState("Show", ms));
		parent->addChild(child.get());
	}
	manager.attach(parent.get());
	parent->setChildrenState(id("Show"), nullptr);
	manager.tick(2);
	parent->setChildrenState(id("Show"), nullptr);
	EXPECT_EQ(parent->count(74), 0);
	// After the restart the group still counts two participants, not one per call.
	EXPECT_EQ(parent->getChildrenStateCount(id("Show")), 2);
	manager.tick(3);
	EXPECT_EQ(parent->count(74), 0);
	manager.tick(2);
	EXPECT_EQ(parent->count(74, id("Show")), 1);
}

// Loading a DefaultState does not enter it, so the node is still visible. A clone enters it at
// once, and so does attaching the original to a scene; Flag's start action hides the node in both
// cases.
TEST(NodeStateSwitchingTest, DefaultStateIsEnteredByClonesAndOnAttach)
{
	SmartPointer<StateRecorder> node(new StateRecorder());
	loadStates(node.get(), "<Properties><string Name=\"DefaultState\" Value=\"Flag\"/></Properties>" + propsOnlyState);
	EXPECT_EQ(node->getDefaultState(), id("Flag"));
	EXPECT_TRUE(node->isVisible());
	SmartPointer<BaseNode> copy(node->clone());
	EXPECT_FALSE(copy->isVisible());
	FakeSceneManager manager;
	manager.attach(node.get());
	EXPECT_FALSE(node->isVisible());
}
