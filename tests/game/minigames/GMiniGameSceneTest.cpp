/*
 * Checks the mini-game base, through the hidden, ordered and auction games. Configuration reading
 * keeps or refuses values element by element. The guide passes through phases before presses
 * count. Completing a game writes scores and times into the profile, saves them and opens a popup
 * that counts up the gain. The menu button leads back to the map or into the comic that opened the
 * game.
 */
#include "MiniGameTestSupport.h"
#include "core/TextUtils.h"
#include "minigames/GMiniCompletedScene.h"
#include "minigames/GMiniGameAuctionScene.h"
#include "minigames/GMiniGameHidden2Scene.h"
#include "minigames/GMiniGameHiddenScene.h"

using namespace minigametest;

// The mini-game base: the configuration file, the guide's phases and the result in the profile.
namespace
{
struct ConfigCase
{
	const char* name;
	const char* xml;
	int maxLevelTime;
	int expertScore;
};

// A MaxLevelTime element without a Value keeps 7. ExpertScore is still read inside the unknown
// Foo. Anything after the root's end is ignored. A missing MaxLevelTime leaves 0, while a text or
// zero value becomes 60000.
const ConfigCase configCases[] = {
    {"both values", "<MiniGame><MaxLevelTime Value='90000'/><ExpertScore Value='1200'/></MiniGame>", 90000, 1200},
    {"no expert score", "<MiniGame><MaxLevelTime Value='5000'/></MiniGame>", 5000, 0},
    {"missing Value keeps the value before", "<MiniGame><MaxLevelTime Value='7'/><MaxLevelTime/></MiniGame>", 7, 0},
    {"unknown elements skipped",
     "<MiniGame><Sequence><S M='3'/></Sequence><Foo><ExpertScore Value='4'/></Foo></MiniGame>", 0, 4},
    {"reading ends at the root's end", "<MiniGame></MiniGame><ExpertScore Value='9'/>", 0, 0},
    {"a text time is refused for the default minute", "<MiniGame><MaxLevelTime Value='abc'/></MiniGame>", 60000, 0},
    {"no time at all is refused for the default minute", "<MiniGame><MaxLevelTime Value='0'/></MiniGame>", 60000, 0},
};

using MiniGameBase = MiniGameStage;

// A comic that sends the player into a mini-game on its way.
class ComicStandIn : public frontendtest::CoveredScene
{
	// Takes the comic scene's node type, so the menu button treats it as the comic that opened the
	// auction.
	ENGINE_NODE_TYPE(ComicStandIn, NodeTypeGComicsScene, frontendtest::CoveredScene)
};

// A hidden-object game with one object at (100, 100), entered and its guide dismissed.
struct OneObjectGame
{
	SmartPointer<GMiniGameHiddenScene> scene{new GMiniGameHiddenScene()};
	// Declared after the scene, so the tree is built with a scene that already exists.
	MiniGameTree tree{scene.get()};
	OneObjectGame() { tree.addObject("Key", 100, 100); }
};
} // namespace

TEST(MiniGameConfiguration, ReadsTimeAndExpertScoreAndSkipsTheRest)
{
	for (const ConfigCase& c : configCases)
	{
		SmartPointer<GMiniGameHiddenScene> scene(new GMiniGameHiddenScene());
		scene->parseConfiguration(configReader(c.xml).get());
		EXPECT_EQ(scene->getMaxLevelTime(), c.maxLevelTime) << c.name;
		EXPECT_EQ(scene->getExpertScore(), c.expertScore) << c.name;
	}
}

TEST(MiniGameConfiguration, TheBaseIsNeitherClonedNorRegistered)
{
	SmartPointer<GMiniGameHiddenScene> game(new GMiniGameHiddenScene());
	EXPECT_TRUE(game->isKindOf(NodeTypeGMiniGameScene));
	EXPECT_TRUE(game->isKindOf(NodeTypeGBaseSceneNode));
	// Each update period is 10.
	EXPECT_EQ(game->period, 10u);
	// Even after every game class is registered, the base itself has no creator.
	registerGameNodeClasses();
	EXPECT_FALSE(NodeFactory::instance()->hasNodeCreator(L"GMiniGameScene"));
}

TEST_F(MiniGameBase, AMissingConfigurationIsLoggedAndLeavesZeros)
{
	SmartPointer<GMiniGameHiddenScene> scene(new GMiniGameHiddenScene());
	LogCapture log;
	// A missing file returns false, logs its message and leaves the time limit at 0.
	EXPECT_FALSE(scene->loadConfiguration("levels/nowhere/"));
	EXPECT_TRUE(log.contains("Unable to find configuration for the minigame", 2)) << log.dump();
	EXPECT_EQ(scene->getMaxLevelTime(), 0);
}

TEST_F(MiniGameBase, PressesOnlyCountAfterTheGuideHasAppearedAndBeenDismissed)
{
	OneObjectGame g;
	enter(g.scene.get());
	// Phase 1: nothing happens, not even the dismissal.
	EXPECT_FALSE(leftClick(g.scene.get(), 110, 110));
	EXPECT_EQ(g.scene->getLinetPhase(), 1);
	// Phase 1 runs to 290 ms with the guide text fully transparent. The next 10 ms, at 300, begin
	// phase 2.
	g.scene->updateTime(290 - g.scene->getPhaseTime());
	EXPECT_EQ(g.scene->getLinetPhase(), 1);
	EXPECT_EQ(g.tree.linetText->getTintColor().getAlpha(), 0u);
	g.scene->updateTime(10);
	EXPECT_EQ(g.scene->getLinetPhase(), 2);
	// The first press in phase 2 only dismisses the guide, even on an object.
	leftClick(g.scene.get(), 110, 110);
	// The dismissing press moves to phase 3 and leaves the key under the hit objects.
	EXPECT_EQ(g.scene->getLinetPhase(), 3);
	EXPECT_EQ(g.tree.hitObjects->getChildren().size(), 1u);
}

namespace
{
struct ResultCase
{
	const char* name;
	int location, maxUnlocked;
	const char* scores;
	const char* times;
	int expertScore, playTime;
	int expectMaxUnlocked, expectLocation;
	const char* expectScores;
	const char* expectTimes;
};

// Playing location 7 with 6 unlocked unlocks 7 and moves the player to 8. Lists are padded with
// zeros up to the location. Score and time are kept independently, each only when better: a lower
// 500 keeps 900, yet a time shorter than 80000 replaces it. On location 31 the player stays put.
const ResultCase resultCases[] = {
    {"first mini-game unlocks the next location", 7, 6, "", "", 500, 60000, 7, 8, "0;0;0;0;0;0;0;500",
     "0;0;0;0;0;0;0;T"},
    {"replayed: progress unchanged", 7, 9, "", "", 500, 60000, 9, 7, "0;0;0;0;0;0;0;500", "0;0;0;0;0;0;0;T"},
    {"short lists padded with zeros", 4, 9, "10;20", "5;6", 300, 1000, 9, 4, "10;20;0;0;300", "5;6;0;0;T"},
    {"a lower score keeps the stored one", 2, 9, "0;0;900", "0;0;80000", 500, 70000, 9, 2, "0;0;900", "0;0;T"},
    {"a longer time keeps the better stored one", 2, 9, "0;0;100", "0;0;40000", 500, 70000, 9, 2, "0;0;500",
     "0;0;40000"},
    {"the last mini-game leaves the player on its own location", 31, 30, "", "", 100, 1000, 31, 31, nullptr, nullptr},
};
} // namespace

TEST_F(MiniGameBase, CompletingRecordsTheResultInTheProfileAndShowsTheGain)
{
	for (const ResultCase& c : resultCases)
	{
		standOn(c.location, c.maxUnlocked, c.scores, c.times);
		// The stored score at the location, or 0 past the end of the list. The gain shown is the
		// expert score minus it, never below 0.
		const int before =
		    parseIntList(profile()->getString(ProfileKey::Scores)).size() > static_cast<irr::u32>(c.location)
		        ? parseIntList(profile()->getString(ProfileKey::Scores))[c.location]
		        : 0;
		OneObjectGame g;
		g.scene->parseConfiguration(
		    configReader("<MiniGame><ExpertScore Value='" + std::to_string(c.expertScore) + "'/></MiniGame>").get());
		enter(g.scene.get());
		dismissGuide(g.scene.get(), [&] { leftClick(g.scene.get(), 1, 1); });
		g.scene->updateTime(c.playTime - 300);
		EXPECT_TRUE(leftClick(g.scene.get(), 110, 110)) << c.name;
		EXPECT_TRUE(g.scene->isCompleted()) << c.name;
		EXPECT_EQ(g.scene->getScore(), c.expertScore) << c.name;
		EXPECT_EQ(profile()->getInt(ProfileKey::MaxUnlockedLevelIndex), c.expectMaxUnlocked) << c.name;
		EXPECT_EQ(profile()->getInt(ProfileKey::LevelIndex), c.expectLocation) << c.name;
		if (c.expectScores)
		{
			// "T" stands for the play time as the game counted it.
			std::string times = c.expectTimes;
			if (times.find('T') != std::string::npos)
				times.replace(times.find('T'), 1, std::to_string(g.scene->getElapsedTime()));
			EXPECT_EQ(list(ProfileKey::Scores), c.expectScores) << c.name;
			EXPECT_EQ(list(ProfileKey::Times), times) << c.name;
		}
		// Saved: a later start of the game reads the same.
		EXPECT_EQ(reloadedProfiles()->getProfile(0)->getString(ProfileKey::Scores),
		          profile()->getString(ProfileKey::Scores))
		    << c.name;
		// The popup opened over the game, handed the gain.
		settle();
		auto* popup = nodeCast<GMiniCompletedScene>(top());
		ASSERT_NE(popup, nullptr) << c.name;
		const int gain = std::max(0, c.expertScore - before);
		// 60 x 30 ms = 1.8 s lets the popup's count finish.
		for (int i = 0; i < 60; ++i)
			popup->updateTime(30);
		EXPECT_EQ(text(popup, "Text"),
		          "- Your time: " +
		              std::string(irr::core::stringc(formatMinutesSeconds(g.scene->getElapsedTime())).c_str()))
		    << c.name;
		EXPECT_EQ(text(popup->findChild(internStringId("ScoreNode")), "Text"),
		          "- Total score: " + std::string(irr::core::stringc(formatThousands(gain, L',')).c_str()))
		    << c.name;
		EXPECT_EQ(text(popup, "DoneText"), "Well done, Ann! The city is proud of you.") << c.name;
		// Enter closes past the game and the loading scene, back to the map.
		EXPECT_TRUE(keyUp(popup, 13)) << c.name;
		// Enter (key 13) closes the popup, the game and the loading scene, leaving the map on top.
		settle();
		EXPECT_EQ(top(), map.get()) << c.name;
	}
}

TEST_F(MiniGameBase, ACompletedSceneThatFailsToOpenIsNotRetriedEveryUpdate)
{
	standOn(7, 6);
	OneObjectGame g;
	enter(g.scene.get());
	dismissGuide(g.scene.get(), [&] { leftClick(g.scene.get(), 1, 1); });
	CContentManager* content = application->contentManager;
	// With no content manager the popup cannot be loaded, so the game stays on top, though the
	// result is already saved and the location moved to 8.
	application->contentManager = nullptr; // the popup cannot be loaded
	leftClick(g.scene.get(), 110, 110);
	application->contentManager = content;
	EXPECT_EQ(top(), g.scene.get());
	EXPECT_EQ(profile()->getInt(ProfileKey::LevelIndex), 8);
	// Were completion repeated, the next updates would write location 8's result and save again.
	profile()->setInt(ProfileKey::LevelIndex, 8);
	for (int i = 0; i < 10; ++i)
		g.scene->updateTime(10);
	leftClick(g.scene.get(), 500, 500);
	// Scores still end at index 7. A repeated completion would have added an entry for location 8
	// and saved it.
	EXPECT_EQ(list(ProfileKey::Scores), "0;0;0;0;0;0;0;0");
	EXPECT_EQ(reloadedProfiles()->getProfile(0)->getInt(ProfileKey::LevelIndex), 8);
}

TEST_F(MiniGameBase, TheCompletedPopupCountsUpTogetherAndStops)
{
	// Opened without results: a time and gain of 0 end the count on its first step.
	auto* popup = open<GMiniCompletedScene>(GMiniGameScene::CompletedSceneFileName);
	// The popup starts in count state 0.
	ASSERT_NE(popup, nullptr);
	EXPECT_EQ(popup->getCountState(), 0);
	EXPECT_EQ(text(popup, "Text"), "- Your time: 00:00");

	SmartPointer<BaseNode> loaded(
	    application->contentManager->getSceneNode(GMiniGameScene::CompletedSceneFileName, false));
	auto* counting = nodeCast<GMiniCompletedScene>(loaded.get());
	ASSERT_NE(counting, nullptr);
	// 90000 ms is shown as 01:30, and 1200 as 1,200.
	counting->setResults(0, 90000, 1200);
	ASSERT_TRUE(top()->pushScene(counting, true, SceneNode::nameIdNavFrom(), SceneNode::nameIdNavTo()));
	// The test settles until the popup has a scheduler, then clears it, so that only the updates
	// below drive the count.
	for (int i = 0; i < 100 && !counting->getScheduler(); ++i)
		settle(1);
	counting->setScheduler(nullptr);
	ASSERT_EQ(counting->getCountState(), 1);
	EXPECT_EQ(text(counting, "Text"), "- Your time: 00:00");
	counting->updateTime(100);
	for (int i = 0; i < 44; ++i) // 1.32 s
		counting->updateTime(30);
	// 100 + 44 x 30 = 1420 ms into the count, it is still in state 2. The next 30 ms stop it at 0,
	// with the final values shown.
	EXPECT_EQ(counting->getCountState(), 2);
	counting->updateTime(30);
	EXPECT_EQ(counting->getCountState(), 0);
	EXPECT_EQ(text(counting, "Text"), "- Your time: 01:30");
	EXPECT_EQ(text(counting->findChild(internStringId("ScoreNode")), "Text"), "- Total score: 1,200");
}

// "MenuButton" leaves the game, its loading scene and the map it was chosen on, back to the main menu; only the
// auction that a comic opened on its way leads back into that comic, which goes on with its story.
TEST_F(MiniGameBase, TheMenuButtonLeadsPastTheMapToTheMenuOrBackIntoTheComic)
{
	struct Case
	{
		const char* name;
		// Builds each case's game type as a base pointer.
		GMiniGameScene* (*make)();
		bool fromComic;
	};
	const Case cases[] = {
	    {"hidden objects from the map", [] { return static_cast<GMiniGameScene*>(new GMiniGameHiddenScene()); }, false},
	    {"ordered objects from the map", [] { return static_cast<GMiniGameScene*>(new GMiniGameHidden2Scene()); }, false},
	    {"auction from the map", [] { return static_cast<GMiniGameScene*>(new GMiniGameAuctionScene()); }, false},
	    {"auction from a comic", [] { return static_cast<GMiniGameScene*>(new GMiniGameAuctionScene()); }, true},
	};
	for (const Case& c : cases)
	{
		// The previous case may have left the map's covering scene on top, so the map is reopened.
		if (top() == covered.get())
			openMap();
		ASSERT_EQ(top(), map.get()) << c.name;
		SmartPointer<ComicStandIn> comic(new ComicStandIn());
		comic->setBounds({1024, 768, 0});
		if (c.fromComic)
		{
			// The comic is pushed over the map, so the game opens from the comic.
			ASSERT_TRUE(top()->pushScene(comic.get(), false, SceneNode::nameIdNavFrom(), SceneNode::nameIdNavTo()));
			settle();
		}
		// Cleared so that only this case's back animation is seen.
		covered->played.clear();
		SmartPointer<GMiniGameScene> game(c.make());
		MiniGameTree tree(game.get());
		tree.addObject("Key", 100, 100);
		enter(game.get());
		EXPECT_TRUE(press(game.get(), addGroup(tree.ui, "MenuButton"))) << c.name;
		settle();
		SceneNode* expected = c.fromComic ? static_cast<SceneNode*>(comic.get()) : covered.get();
		EXPECT_EQ(top(), expected) << c.name << ": " << (top() ? getStringById(top()->getName()).c_str() : "none");
		if (c.fromComic)
			EXPECT_TRUE(comic->hasPlayed("NavBackTo")) << c.name;
		else
			EXPECT_TRUE(covered->hasPlayed("NavBackTo")) << c.name;
		// Leaving through the menu writes no score.
		EXPECT_EQ(list(ProfileKey::Scores), "") << c.name << ": leaving keeps no result";
		// Back on the map for the next case.
		if (c.fromComic)
			comic->closeTo(0);
		// Closing the comic returns to the map for the next case.
		settle();
	}
}
