/*
 * Tests that drive a SceneManager's stack of RecordingScene nodes through the fixture's device and
 * check scene order, navigation records, visibility, focus, scheduler lifetime and input delivery.
 * Each scene comes from makeScene, whose millisecond argument sets how long its navigation states
 * run, and update(ms, times) posts that many flow updates; a 100 ms scene's states span ten 10 ms
 * updates, so the tests post 20. Moves start through showScene, pushScene, closeTo,
 * closeToSceneOfType, openMessageBox or showMessageBox. Results are read back through stack(),
 * getNavigations(), playing() and the event ids each scene recorded. The helpers below make a
 * fixed-result box, scope the box creator and send mouse events.
 */
#include "SceneStackSupport.h"
#include "core/IScheduledTask.h"
#include "scene/TemplateCollectionNode.h"

#include <functional>

namespace
{
// Shorthand for interning a template or node name, so it can be compared with the StringIds the
// scenes return.
StringId id(const char* name)
{
	return internStringId(name);
}

// Has the MessageBoxCreator signature but ignores the buttons, title and body; it always returns a
// FixedResultBox named "Box" whose states run for 50 ms.
SceneNode* makeFixedBox(const irr::core::array<irr::core::stringw>&, const irr::core::stringw&,
                        const irr::core::stringw&)
{
	SmartPointer<FixedResultBox> box = makeScene<FixedResultBox>("Box", 50);
	// The extra reference keeps the box alive after the local SmartPointer is destroyed at return,
	// so the raw pointer handed back still points at a live node.
	box->grab();
	return box.get();
}

// Restores the default message box class when a test ends.
struct BoxCreatorScope
{
	explicit BoxCreatorScope(SceneManager::MessageBoxCreator creator) { SceneManager::setMessageBoxCreator(creator); }
	// Passing nullptr puts back the default creator, so one test's box class cannot leak into the
	// next test.
	~BoxCreatorScope() { SceneManager::setMessageBoxCreator(nullptr); }
};

using Names = std::vector<std::string>;
} // namespace

// Shown scene with a 100 ms entrance: the attach, change and change-started events arrive during
// showScene itself, but focus comes only once the entrance has ended.
TEST_F(SceneStackTest, ShownSceneEntersThenTakesFocus)
{
	auto a = makeScene("A", 100);
	ASSERT_TRUE(manager->showScene(a.get()));
	EXPECT_EQ(manager->getTopScene(), a.get());
	EXPECT_TRUE(playing(a.get(), "NavTo"));
	const NavigationRecord record = manager->findNavigation(a.get());
	EXPECT_EQ(record.oldScene, nullptr);
	EXPECT_EQ(record.newState, SceneNode::nameIdNavTo());
	EXPECT_EQ(a->count(CEventNodeSceneAttached::TypeId), 1);
	EXPECT_EQ(a->count(CEventNodeSceneChange::TypeId), 1);
	EXPECT_EQ(a->count(CEventNodeSceneChangeStarted::TypeId), 1);
	EXPECT_FALSE(a->isFocused());

	// 20 updates of 10 ms make 200 ms, past the 100 ms key frame, so the part ends at X = 100 and
	// the record is dropped.
	update(10, 20);
	EXPECT_FALSE(manager->isInNavigation(a.get()));
	EXPECT_EQ(a->count(CEventNodeSceneChangeFinished::TypeId), 1);
	EXPECT_TRUE(a->isFocused());
	EXPECT_FLOAT_EQ(part(a.get())->getPosition().X, 100.0f);
}

// Covering push, then a kept-visible push, then a close that skips one scene; each move is checked
// before and after its states end.
TEST_F(SceneStackTest, PushCoversTheSceneAndCloseToReturnsPastTheScenesBetween)
{
	auto a = makeScene("A", 100), b = makeScene("B", 100), c = makeScene("C", 100);
	manager->showScene(a.get());
	update(10, 20);

	ASSERT_TRUE(a->pushScene(b.get()));
	EXPECT_EQ(stack(), (Names{"A", "B"}));
	EXPECT_EQ(manager->getTopScene(), b.get());
	EXPECT_EQ(b->getSceneBelow(), a.get());
	EXPECT_TRUE(playing(a.get(), "NavFrom"));
	EXPECT_TRUE(playing(b.get(), "NavTo"));
	// A push leaves two records; the first holds both scenes, keeps the old one on the stack and
	// clears keepOldVisible because no visibility flag was passed.
	ASSERT_EQ(manager->getNavigations().size(), 2u);
	const NavigationRecord push = manager->getNavigations()[0];
	EXPECT_EQ(push.oldScene, a.get());
	EXPECT_EQ(push.oldState, SceneNode::nameIdNavFrom());
	EXPECT_EQ(push.newScene, b.get());
	EXPECT_TRUE(push.keepOld);
	EXPECT_FALSE(push.keepOldVisible);
	// Once both 100 ms states end, the records are gone, and the covered scene is hidden with its
	// scheduler disabled.
	update(10, 20);
	EXPECT_TRUE(manager->getNavigations().empty());
	EXPECT_FALSE(a->isVisible());
	EXPECT_FALSE(a->getTaskScheduler()->isEnabled());
	EXPECT_TRUE(b->getTaskScheduler()->isEnabled());
	EXPECT_TRUE(b->isFocused());
	EXPECT_FALSE(a->isFocused());

	// Kept visible: B stays drawn and running under C.
	ASSERT_TRUE(b->pushScene(c.get(), true));
	update(10, 20);
	EXPECT_TRUE(b->isVisible());
	EXPECT_TRUE(b->getTaskScheduler()->isEnabled());
	EXPECT_FALSE(a->isVisible());

	// Taken before the close, to check later that both closed scenes' schedulers left the device.
	const int listeners = device->getListenerCount();
	// closeTo counts scenes below the caller: under C, index 0 is B and index 1 is A, so 2 is out
	// of range.
	EXPECT_FALSE(c->closeTo(2)) << "only two scenes below";
	ASSERT_TRUE(c->closeTo(1));
	EXPECT_EQ(manager->getTopScene(), a.get());
	EXPECT_EQ(c->getSceneBelow(), a.get());
	EXPECT_TRUE(a->isVisible());
	EXPECT_TRUE(a->getTaskScheduler()->isEnabled());
	EXPECT_TRUE(playing(c.get(), "NavBackFrom"));
	EXPECT_TRUE(playing(a.get(), "NavBackTo"));
	EXPECT_EQ(manager->getNavigations().size(), 2u);
	// Shown, covered by B and now returned to give three change events; B's kept-visible cover by
	// C added none to A.
	EXPECT_EQ(a->count(CEventNodeSceneChange::TypeId), 3) << "shown, covered, returned to";
	// C is still playing NavBackFrom, so a further close is refused.
	EXPECT_FALSE(c->closeTo(0)) << "a scene in a transition refuses another";

	// After the move, B and C leave the manager's children and lose their schedulers and parent.
	update(10, 20);
	EXPECT_EQ(stack(), (Names{"A"}));
	EXPECT_TRUE(manager->getNavigations().empty());
	EXPECT_TRUE(a->isFocused());
	// The closed scenes' schedulers are gone from the device.
	EXPECT_EQ(device->getListenerCount(), listeners - 2);
	EXPECT_EQ(manager->getSceneSchedulerCount(), 1);
	EXPECT_EQ(c->getTaskScheduler(), nullptr);
	EXPECT_EQ(c->getParent(), nullptr);
}

// The scene returned to may take longer to come back than the closing one takes to leave: its report then
// still names the closed scene, which must live until that report is delivered, and go after it.
TEST_F(SceneStackTest, AClosedSceneOutlivesTheSlowerReturnOfTheSceneBelow)
{
	// A's states run 200 ms and B's 50 ms, so A's return outlasts B's exit.
	auto a = makeScene("A", 200);
	manager->showScene(a.get());
	// 300 ms: A has fully entered before B is pushed.
	update(10, 30);
	{
		auto b = makeScene("B", 50);
		a->pushScene(b.get());
		update(10, 30);
		ASSERT_TRUE(b->closeTo(0));
	}
	const int before = a->count(CEventNodeSceneChangeFinished::TypeId);
	// 100 ms: B's 50 ms NavBackFrom is over, while A's 200 ms NavBackTo still runs.
	update(10, 10);
	ASSERT_EQ(stack(), (Names{"A", "B"})) << "B has left, but A has not told yet";
	// Child 1 is B, hidden but still held in the tree.
	EXPECT_FALSE(manager->getChildren()[1]->isVisible());
	// Another 200 ms ends A's return, and only after its report is B removed.
	update(10, 20);
	ASSERT_EQ(a->count(CEventNodeSceneChangeFinished::TypeId), before + 1);
	EXPECT_EQ(a->lastChangeOld, "B") << "the report names the closed scene, still alive";
	EXPECT_EQ(stack(), (Names{"A"}));
}

TEST_F(SceneStackTest, CloseToSceneOfTypeFindsTheNearestSceneOfThatClass)
{
	// Root is a plain SceneNode rather than a RecordingScene, so the two type searches below stop
	// at different scenes.
	SmartPointer<SceneNode> root(new SceneNode());
	root->setName("Root");
	auto a = makeScene("A", 0), b = makeScene("B", 0);
	manager->showScene(root.get());
	root->pushScene(a.get());
	a->pushScene(b.get());
	// No scene below B has this type id, so the close is refused and nothing moves.
	EXPECT_FALSE(b->closeToSceneOfType(4242));
	// The nearest RecordingScene below B is A, so only B closes.
	ASSERT_TRUE(b->closeToSceneOfType(RecordingScene::TypeId));
	update(10, 2);
	EXPECT_EQ(stack(), (Names{"Root", "A"}));
	// From A, the nearest plain SceneNode below is Root.
	ASSERT_TRUE(a->closeToSceneOfType(NodeTypeSceneNode));
	update(10, 2);
	EXPECT_EQ(stack(), (Names{"Root"}));
}

// A push made while the scene still plays its entrance cuts the entrance short.
TEST_F(SceneStackTest, PushWhileTheSceneStillEntersEndsItsEntranceAtOnce)
{
	auto a = makeScene("A", 100), b = makeScene("B", 100);
	manager->showScene(a.get());
	// 20 ms into A's 100 ms NavTo, so the entrance has not finished yet.
	update(10, 2);
	EXPECT_EQ(a->finishedCount("NavTo"), 0);
	// The push reports NavTo finished at once, before any update runs.
	ASSERT_TRUE(manager->pushScene(a.get(), b.get()));
	// The entrance ended at once; only the push's two records remain.
	EXPECT_EQ(a->finishedCount("NavTo"), 1);
	update(10, 1);
	// The one change-finished event comes from the entrance that was cut short; the push itself
	// has not ended.
	EXPECT_EQ(a->count(CEventNodeSceneChangeFinished::TypeId), 1);
	EXPECT_EQ(manager->getNavigations().size(), 2u);
	EXPECT_TRUE(playing(a.get(), "NavFrom"));
	EXPECT_EQ(manager->getTopScene(), b.get());
}

// A popup that closes back past the scene under it and opens the next screen in the same step: the closing
// scenes go, and the new one is entered over the scene returned to.
TEST_F(SceneStackTest, OpeningWhileClosingBackLeavesTheNewSceneOnTop)
{
	auto a = makeScene("A", 100), b = makeScene("B", 100), c = makeScene("C", 100), d = makeScene("D", 100),
	     e = makeScene("E", 100);
	// A shown and B pushed in the same step; the 200 ms of updates lets both moves end.
	manager->showScene(a.get());
	a->pushScene(b.get());
	update(10, 20);
	b->pushScene(c.get());
	update(10, 20);

	// Index 1 below C is A, so the close passes B.
	ASSERT_TRUE(c->closeTo(1));
	// A push from the closing scene lands over the scene returned to, so D's scene below is A, not
	// B or C.
	ASSERT_TRUE(c->pushScene(d.get()));
	EXPECT_EQ(manager->getTopScene(), d.get());
	EXPECT_EQ(d->getSceneBelow(), a.get());
	// And a story page over that, still in the same step.
	ASSERT_TRUE(c->pushScene(e.get()));
	EXPECT_EQ(e->getSceneBelow(), d.get());
	update(10, 20);
	// B and C are gone once the moves end, leaving D and E over A.
	EXPECT_EQ(stack(), (Names{"A", "D", "E"}));
	EXPECT_TRUE(manager->getNavigations().empty());
	EXPECT_TRUE(e->isFocused());
	EXPECT_TRUE(e->isVisible());
	EXPECT_FALSE(d->isVisible()) << "covered by the story page";
	EXPECT_FALSE(a->isVisible());
	EXPECT_EQ(c->getParent(), nullptr);
	EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(SceneStackTest, PushWithoutCurrentSceneGoesOnTopOfTheStack)
{
	auto a = makeScene("A", 0), b = makeScene("B", 0);
	// With no current scene, the new scene is appended to the manager's children.
	ASSERT_TRUE(manager->pushScene(nullptr, a.get()));
	EXPECT_EQ(manager->getTopScene(), a.get()) << "an empty manager's first scene is its top scene";
	ASSERT_TRUE(manager->pushScene(nullptr, b.get()));
	EXPECT_EQ(stack(), (Names{"A", "B"}));
	// The top scene stays A even though B is appended after it.
	EXPECT_EQ(manager->getTopScene(), a.get());
	// A null new scene is refused.
	EXPECT_FALSE(manager->pushScene(nullptr, nullptr));
}

TEST_F(SceneStackTest, MessageBoxOpensCentredAndReportsItsResultToTheSceneBelow)
{
	// Installs makeFixedBox so the box answers result 2; the scope's destructor restores the
	// default when the test ends.
	BoxCreatorScope scope(&makeFixedBox);
	SmartPointer<TemplateCollectionNode> templates(new TemplateCollectionNode());
	SmartPointer<BaseNode> look(new BaseNode());
	look->setName("Ask");
	// The template's bounds, 40 by 20, are the size used to centre the box.
	look->setBounds({40.0f, 20.0f, 0.0f});
	templates->addTemplate(look.get());
	manager->setTemplateCollection(templates.get());

	auto a = makeScene("A", 100);
	// Scene of 200 by 100 at (10, 10, 5), over which the box is centred.
	a->setBounds({200.0f, 100.0f, 0.0f});
	a->setPosition({10.0f, 10.0f, 5.0f});
	manager->showScene(a.get());
	update(10, 20);

	irr::core::array<irr::core::stringw> buttons;
	buttons.push_back(L"Yes");
	// An unknown template name gives no box and leaves the stack unchanged.
	EXPECT_EQ(a->showMessageBox(id("NoSuchTemplate"), buttons, L"Title", L"Body"), nullptr);
	SceneNode* box = a->showMessageBox(id("Ask"), buttons, L"Title", L"Body");
	ASSERT_NE(box, nullptr);
	EXPECT_EQ(stack(), (Names{"A", "Box"}));
	EXPECT_EQ(manager->getTopScene(), box);
	EXPECT_EQ(box->getSceneBelow(), a.get());
	EXPECT_EQ(box->getTemplateName(), id("Ask"));
	// Centred: X = 10 + (200 − 40) / 2 = 90, Y = 10 + (100 − 20) / 2 = 50; Z keeps the scene's 5.
	EXPECT_EQ(box->getPosition(), irr::core::vector3df(90.0f, 50.0f, 5.0f));
	EXPECT_FALSE(a->isFocused());
	// A box makes one record only, with keepOldVisible set, so A stays drawn and its scheduler
	// keeps running.
	ASSERT_EQ(manager->getNavigations().size(), 1u);
	EXPECT_TRUE(manager->getNavigations()[0].keepOldVisible);
	EXPECT_TRUE(playing(box, "NavTo"));
	update(10, 20);
	EXPECT_TRUE(box->isFocused());
	EXPECT_TRUE(a->isVisible());
	EXPECT_TRUE(a->getTaskScheduler()->isEnabled());

	// Clears A's log so the counts below see only what the close delivers.
	a->ids.clear();
	ASSERT_TRUE(box->closeTo(0));
	EXPECT_EQ(manager->getNavigations().size(), 1u);
	EXPECT_TRUE(playing(box, "NavBackFrom"));
	// The scene under a box plays no NavBackTo when the box closes.
	EXPECT_FALSE(playing(a.get(), "NavBackTo"));
	update(10, 20);
	EXPECT_EQ(stack(), (Names{"A"}));
	EXPECT_EQ(a->count(CEventNodeMessageBoxResult::TypeId), 1);
	// 2 is FixedResultBox's getMessageBoxResult value, delivered in a MessageBoxResult event
	// without any change events.
	EXPECT_EQ(a->lastResult, 2);
	EXPECT_EQ(a->count(CEventNodeSceneChange::TypeId), 0);
	EXPECT_EQ(a->count(CEventNodeSceneChangeStarted::TypeId), 0);
	EXPECT_FALSE(a->isFocused()) << "the manager does not focus the scene below a box again";
}

// With no creator set, any scene built from the template serves as the box and answers result 0.
TEST_F(SceneStackTest, AnySceneServesAsMessageBoxByDefault)
{
	SmartPointer<TemplateCollectionNode> templates(new TemplateCollectionNode());
	SmartPointer<BaseNode> look(new BaseNode());
	look->setName("Ask");
	templates->addTemplate(look.get());
	manager->setTemplateCollection(templates.get());
	auto a = makeScene("A", 0);
	manager->showScene(a.get());
	SceneNode* box = a->showMessageBox(id("Ask"), {}, L"", L"");
	ASSERT_NE(box, nullptr);
	EXPECT_TRUE(box->isMessageBox());
	ASSERT_TRUE(box->closeTo(0));
	// The scenes have no children, so their moves are instant and two updates finish them.
	update(10, 2);
	EXPECT_EQ(a->count(CEventNodeMessageBoxResult::TypeId), 1);
	EXPECT_EQ(a->lastResult, 0);
	EXPECT_EQ(stack(), (Names{"A"}));
}

TEST_F(SceneStackTest, InputReachesOnlyTheTopSceneOutsideItsTransitions)
{
	auto a = makeScene("A", 100), b = makeScene("B", 100), c = makeScene("C", 100);
	manager->showScene(a.get());
	update(10, 20);
	// Passing true keeps A visible under B, so a scene that is drawn but not on top is also
	// checked for input.
	a->pushScene(b.get(), true);
	update(10, 20);

	struct Step
	{
		const char* label;
		std::function<void()> before;
		bool delivered;
		RecordingScene* receiver;
	};
	// Each step runs its action, sends one key press, and checks whether the manager delivered it
	// and which scene, if any, counted it.
	const std::vector<Step> steps = {
	    {"top scene B", [] {}, true, b.get()},
	    {"B is being covered by C", [&] { b->pushScene(c.get()); }, false, nullptr},
	    {"C entered", [&] { update(10, 20); }, true, c.get()},
	    {"no scene shown", [&] { manager->showScene(nullptr); }, false, nullptr},
	};
	for (const Step& step : steps)
	{
		step.before();
		// Counts of event id 31 per scene before the key is sent, so each check looks at one
		// step's difference.
		const int before[3] = {a->count(31), b->count(31), c->count(31)};
		SmartPointer<CEventInputKeyDown> key(new CEventInputKeyDown('x', 88, false, false));
		EXPECT_EQ(manager->deliverEvent(DeliverChildrenThenSelf, key.get()), step.delivered) << step.label;
		update(10, 20);
		RecordingScene* scenes[3] = {a.get(), b.get(), c.get()};
		// Only the step's receiver gains exactly one event; every other scene gains none.
		for (int i = 0; i < 3; ++i)
			EXPECT_EQ(scenes[i]->count(31) - before[i], scenes[i] == step.receiver ? 1 : 0)
			    << step.label << ", scene " << i;
	}
}

namespace
{
// The three mouse inputs that send() can build.
enum class Input
{
	Down,
	Up,
	Move,
};

// Builds one mouse event at (10, 10), or at (12, 12) for a move, delivers it children first and
// returns the manager's answer.
bool send(SceneManager& manager, Input input)
{
	SmartPointer<CEvent> event;
	switch (input)
	{
	case Input::Down:
		event.reset(new CEventInputMouseLeftDown(10, 10));
		break;
	case Input::Up:
		event.reset(new CEventInputMouseLeftUp(10, 10));
		break;
	case Input::Move:
		event.reset(new CEventInputMouseMove(12, 12));
		break;
	}
	return manager.deliverEvent(DeliverChildrenThenSelf, event.get());
}
} // namespace

// Clicks on a screen still sliding in, or on the screen a closing popup uncovers, reach no screen: not while
// it moves and not once it stands. A click after that lands once, on the top screen only.
TEST_F(SceneStackTest, InputDuringATransitionIsDroppedAndNeverDeliveredLater)
{
	struct Case
	{
		const char* label;
		// Starts the move with A just shown (still entering); the scene on top once it ends.
		std::function<RecordingScene*(RecordingScene* a, RecordingScene* b)> start;
		std::vector<Input> inputs;
	};
	const std::vector<Case> cases = {
	    {"A is being shown", [](RecordingScene* a, RecordingScene*) { return a; }, {Input::Down, Input::Up}},
	    {"B slides in over A",
	     [&](RecordingScene* a, RecordingScene* b)
	     {
		     update(10, 20);
		     a->pushScene(b);
		     return b;
	     },
	     {Input::Move, Input::Down, Input::Move, Input::Up, Input::Down, Input::Up}},
	    {"B closes back to A, which slides in again",
	     [&](RecordingScene* a, RecordingScene* b)
	     {
		     update(10, 20);
		     a->pushScene(b);
		     update(10, 20);
		     b->closeTo(0);
		     return a;
	     },
	     {Input::Down, Input::Up}},
	    {"popup B over A closes",
	     [&](RecordingScene* a, RecordingScene* b)
	     {
		     update(10, 20);
		     EXPECT_TRUE(manager->openMessageBox(a, b));
		     update(10, 20);
		     b->closeTo(0);
		     return a;
	     },
	     {Input::Down, Input::Up}},
	};
	for (const Case& test : cases)
	{
		auto a = makeScene("A", 100), b = makeScene("B", 100);
		manager->showScene(a.get());
		// Runs the case's moves; the returned scene must be on top once they end.
		RecordingScene* top = test.start(a.get(), b.get());
		for (Input input : test.inputs)
			EXPECT_FALSE(send(*manager, input)) << test.label;
		// 200 ms lets every 100 ms state end.
		update(10, 20);
		ASSERT_EQ(manager->getTopScene(), top) << test.label;
		ASSERT_FALSE(manager->isInNavigation(top)) << test.label;
		for (RecordingScene* scene : {a.get(), b.get()})
		{
			const std::string where = std::string(test.label) + ", on " + getStringById(scene->getName()).c_str();
			// Ids 21 and 24 stay at zero: input dropped during the move is not replayed once the
			// scene stands.
			EXPECT_EQ(scene->count(21) + scene->count(24), 0) << where << ": nothing once it stands";
		}
		// With the move over, a press and a release are delivered.
		EXPECT_TRUE(send(*manager, Input::Down)) << test.label;
		EXPECT_TRUE(send(*manager, Input::Up)) << test.label;
		update(10, 2);
		for (RecordingScene* scene : {a.get(), b.get()})
		{
			const std::string where = std::string(test.label) + ", on " + getStringById(scene->getName()).c_str();
			// Only the top scene counts one of each.
			EXPECT_EQ(scene->count(21), scene == top ? 1 : 0) << where << ": presses";
			EXPECT_EQ(scene->count(24), scene == top ? 1 : 0) << where << ": releases";
		}
	}
}

// Scenes opened or closed by code while another move runs, or while one is being set up (a scene answering
// its own entrance): once every move has ended, the records are gone and a click reaches the top scene only.
TEST_F(SceneStackTest, MovesStartedDuringOtherMovesEndWithOnlyTheTopSceneTakingInput)
{
	struct Case
	{
		const char* label;
		// Starts the moves with A standing; the scene on top once they end.
		std::function<RecordingScene*(RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene* d)> start;
		Names stack;
	};
	const std::vector<Case> cases = {
	    {"B entering pushes C over itself",
	     [](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene*)
	     {
		     // Runs once when B is told it is being entered, pushing C while B's own move is being
		     // set up.
		     b->onEntering = [=] { EXPECT_TRUE(b->pushScene(c, true)); };
		     a->pushScene(b);
		     return c;
	     },
	     {"A", "B", "C"}},
	    {"B entering pushes C and D at once",
	     [](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene* d)
	     {
		     b->onEntering = [=]
		     {
			     EXPECT_TRUE(b->pushScene(c, true));
			     EXPECT_TRUE(b->pushScene(d, true));
		     };
		     a->pushScene(b);
		     return d;
	     },
	     {"A", "B", "C", "D"}},
	    {"A being covered by B pushes C",
	     [](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene*)
	     {
		     // Runs once when A is told it is being left, so C is pushed during the push that
		     // covers A.
		     a->onLeaving = [=] { EXPECT_TRUE(a->pushScene(c)); };
		     a->pushScene(b);
		     return c;
	     },
	     {"A", "B", "C"}},
	    {"two pushes in one update",
	     [](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene*)
	     {
		     a->pushScene(b, true);
		     b->pushScene(c, true);
		     return c;
	     },
	     {"A", "B", "C"}},
	    {"B closing back to A pushes C",
	     [&](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene*)
	     {
		     a->pushScene(b);
		     update(10, 20);
		     b->closeTo(0);
		     // The push from the closing B lands over A, so B leaves the stack.
		     EXPECT_TRUE(b->pushScene(c));
		     return c;
	     },
	     {"A", "C"}},
	    // A scene a record names refuses a close or a box, and so does one the move being set up, or one waiting
	    // for it, will leave in a record: the answer is false at once, and the scene stands once it has entered.
	    {"B closes while it enters",
	     [](RecordingScene* a, RecordingScene* b, RecordingScene*, RecordingScene*)
	     {
		     a->pushScene(b);
		     // Refused at once while B is still entering; B stands after its entrance.
		     EXPECT_FALSE(b->closeTo(0));
		     return b;
	     },
	     {"A", "B"}},
	    {"B entering closes itself",
	     [](RecordingScene* a, RecordingScene* b, RecordingScene*, RecordingScene*)
	     {
		     b->onEntering = [=] { EXPECT_FALSE(b->closeTo(0)); };
		     a->pushScene(b);
		     return b;
	     },
	     {"A", "B"}},
	    {"B entering opens C as a message box",
	     [&](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene*)
	     {
		     // Refused because B, whose move is being set up, is named in a record.
		     b->onEntering = [&, b, c] { EXPECT_FALSE(manager->openMessageBox(b, c)); };
		     a->pushScene(b);
		     return b;
	     },
	     {"A", "B"}},
	    {"B entering pushes C and opens D as a message box over it",
	     [&](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene* d)
	     {
		     b->onEntering = [&, b, c, d]
		     {
			     EXPECT_TRUE(b->pushScene(c, true));
			     // Refused because C is itself being entered by a move started inside B's.
			     EXPECT_FALSE(manager->openMessageBox(c, d));
		     };
		     a->pushScene(b);
		     return c;
	     },
	     {"A", "B", "C"}},
	    {"C pushed over B, whose entrance can no longer end",
	     [&](RecordingScene* a, RecordingScene* b, RecordingScene* c, RecordingScene*)
	     {
		     a->pushScene(b);
		     update(10, 2);
		     // The one child playing the entrance leaves: no report of its end will ever come.
		     b->removeChild(part(b));
		     // The push still succeeds although B's entrance never reports an end.
		     EXPECT_TRUE(b->pushScene(c));
		     return c;
	     },
	     {"A", "B", "C"}},
	};
	for (const Case& test : cases)
	{
		// Fresh scenes for each case, so hooks and counts never carry over.
		auto a = makeScene("A", 100), b = makeScene("B", 100), c = makeScene("C", 100), d = makeScene("D", 100);
		manager->showScene(a.get());
		update(10, 20);
		RecordingScene* top = test.start(a.get(), b.get(), c.get(), d.get());
		// 400 ms gives every chained 100 ms move time to end.
		update(10, 40);
		EXPECT_EQ(stack(), test.stack) << test.label;
		EXPECT_TRUE(manager->getNavigations().empty()) << test.label;
		EXPECT_EQ(manager->getTopScene(), top) << test.label;
		EXPECT_TRUE(top->isVisible()) << test.label;
		EXPECT_TRUE(top->isFocused()) << test.label;
		EXPECT_TRUE(send(*manager, Input::Down)) << test.label;
		EXPECT_TRUE(send(*manager, Input::Up)) << test.label;
		update(10, 2);
		for (RecordingScene* scene : {a.get(), b.get(), c.get(), d.get()})
		{
			const std::string where = std::string(test.label) + ", on " + getStringById(scene->getName()).c_str();
			EXPECT_EQ(scene->count(21), scene == top ? 1 : 0) << where << ": presses";
			EXPECT_EQ(scene->count(24), scene == top ? 1 : 0) << where << ": releases";
		}
		// Empties the stack so the next case starts from a manager with no scenes.
		manager->showScene(nullptr);
		update(10, 2);
	}
}

TEST_F(SceneStackTest, SchedulersFollowTheirScenesAndDoNotPileUp)
{
	const int listeners = device->getListenerCount();
	// Each new scene replaces the last through showScene, and the test drops its own reference
	// each round.
	for (int i = 0; i < 100; ++i)
	{
		auto scene = makeScene("S", 0);
		ASSERT_TRUE(manager->showScene(scene.get()));
		update(10, 1);
	}
	// After 100 scenes only one scheduler remains on the device and in the manager.
	EXPECT_EQ(device->getListenerCount(), listeners + 1);
	EXPECT_EQ(manager->getSceneSchedulerCount(), 1);
	EXPECT_EQ(manager->getChildren().size(), 1u);

	// Scene schedulers are device listeners at priority 1000: they run after one added at 999.
	std::vector<int> order;
	struct Probe : EventReceiver
	{
		// The mask limits the probe to system-flow events, of which it records only updates.
		Probe(std::vector<int>* out, int tag) : out(out), tag(tag) { mask = EventCategorySystemFlow; }
		bool onEvent(CEvent* event) override
		{
			if (event->typeId() == CEventSystemFlowUpdate::TypeId)
				out->push_back(tag);
			// Returns false so the update still reaches the other listeners.
			return false;
		}
		std::vector<int>* out;
		int tag;
	};
	struct Task : IScheduledTask
	{
		explicit Task(std::vector<int>* out) : out(out) {}
		bool run(unsigned) override
		{
			out->push_back(1000);
			return true;
		}
		std::vector<int>* out;
	};
	SmartPointer<Probe> early(new Probe(&order, 999)), late(new Probe(&order, 1001));
	device->addEventListener(early.get(), 999);
	device->addEventListener(late.get(), 1001);
	SmartPointer<Task> task(new Task(&order));
	// The task runs on the top scene's scheduler, so its tag 1000 marks when that scheduler
	// handles the update.
	task->setScheduler(manager->getTopScene()->getTaskScheduler());
	update(10, 1);
	EXPECT_EQ(order, (std::vector<int>{999, 1000, 1001}));
	// Detached and removed before the locals they point into are destroyed.
	task->setScheduler(nullptr);
	device->removeEventListener(early.get());
	device->removeEventListener(late.get());
}

// Scenes someone still holds when their manager goes lose their schedulers with it, and the
// schedulers leave the device.
TEST_F(SceneStackTest, ScenesThatOutliveTheirManagerHaveNoScheduler)
{
	const int listeners = device->getListenerCount();
	auto below = makeScene("Below", 50);
	auto top = makeScene("Top", 50);
	ASSERT_TRUE(manager->showScene(below.get()));
	update(10, 10);
	ASSERT_TRUE(manager->pushScene(below.get(), top.get()));
	update(10, 2);
	ASSERT_NE(below->getTaskScheduler(), nullptr);
	ASSERT_NE(top->getTaskScheduler(), nullptr);
	EXPECT_EQ(device->getListenerCount(), listeners + 2);

	// Releasing the manager clears each scene's scheduler and parent, even while the test still
	// holds the scenes.
	manager = nullptr;
	EXPECT_EQ(below->getTaskScheduler(), nullptr);
	EXPECT_EQ(top->getTaskScheduler(), nullptr);
	EXPECT_EQ(below->getParent(), nullptr);
	EXPECT_EQ(device->getListenerCount(), listeners);
	// The device's updates reach nothing of them any more.
	update(10, 10);
}

TEST_F(SceneStackTest, PostedEventsComeOutInOrderAndClosedScenesLeaveAfterTheDrain)
{
	auto a = makeScene("A", 0), b = makeScene("B", 0);
	manager->showScene(a.get());
	update(10, 1);
	std::vector<int> seen;
	// Two events posted outside a drain; the first one's handler posts two more and closes the scene.
	SmartPointer<CEventInputKeyDown> first(new CEventInputKeyDown('1', 1, false, false));
	SmartPointer<CEventInputKeyDown> second(new CEventInputKeyDown('2', 2, false, false));
	struct Poster : EventReceiver
	{
		// Logs each key code; on key 1 it posts keys 3 and 4 to itself and replaces scene A with B
		// through showScene.
		bool onEvent(CEvent* event) override
		{
			log->push_back(static_cast<CEventInputKeyDown*>(event)->key);
			if (static_cast<CEventInputKeyDown*>(event)->key == 1)
			{
				SmartPointer<CEventInputKeyDown> x(new CEventInputKeyDown('3', 3, false, false));
				SmartPointer<CEventInputKeyDown> y(new CEventInputKeyDown('4', 4, false, false));
				manager->postEvent(this, DeliverSelf, x.get());
				manager->postEvent(this, DeliverSelf, y.get());
				manager->showScene(next);
				// Records whether A is still a child right after showScene, inside the drain.
				stillChild = scene->getParent() == manager;
			}
			return true;
		}
		std::vector<int>* log;
		SceneManager* manager;
		SceneNode* scene;
		SceneNode* next;
		bool stillChild = false;
	};
	SmartPointer<Poster> poster(new Poster());
	poster->log = &seen;
	poster->manager = manager.get();
	poster->scene = a.get();
	poster->next = b.get();
	// Both events wait in the queue until the drain.
	manager->postEvent(poster.get(), DeliverSelf, first.get());
	manager->postEvent(poster.get(), DeliverSelf, second.get());
	EXPECT_EQ(manager->getPendingEventCount(), 2);
	manager->drainEvents();
	// Events posted during the handler come out before the earlier second event, and last-posted
	// first: 1, 4, 3, 2.
	EXPECT_EQ(seen, (std::vector<int>{1, 4, 3, 2}));
	// A stays a child while the drain runs and is removed only after it.
	EXPECT_TRUE(poster->stillChild);
	EXPECT_EQ(a->getParent(), nullptr);
	EXPECT_EQ(stack(), (Names{"B"}));
}
