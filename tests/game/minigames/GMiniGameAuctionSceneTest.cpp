/*
 * Plays the auction mini-game through presses on its three zones. The fixture builds the zones,
 * the clock hand and the pie, reads a time limit, enters the scene and dismisses the guide. Each
 * round shows three piles; a press on the biggest one scores. The clock starts only after the
 * guide and ends the game once its limit is exceeded. The tests also cover a missing or damaged
 * time limit and how the sequence is read.
 */
#include "minigames/GMiniGameAuctionScene.h"

#include "MiniGameTestSupport.h"
#include "level/GEllipseSectorNode.h"

#include <algorithm>

using namespace minigametest;

// The auction played by its presses: the biggest pile scores, the clock ends the game.
namespace
{
class Auction : public MiniGameStage
{
protected:
	void SetUp() override
	{
		MiniGameStage::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		// The scene is built before the tree, because the tree is given it. Each zone holds an
		// "Obj" sprite, and the pie spans 360 degrees so that its start angle shows the clock.
		scene = SmartPointer<GMiniGameAuctionScene>(new GMiniGameAuctionScene());
		tree.reset(new MiniGameTree(scene.get()));
		for (const char* name : {"Zone1", "Zone2", "Zone3"})
			addNode(addNode(tree->game, new ControlNode(), name), new SpriteNode(), "Obj");
		hand = addGroup(tree->ui, "LongArrow");
		pie = addNode(tree->ui, new GEllipseSectorNode(), "Ellipse");
		pie->setAngle2(360);
	}
	void TearDown() override
	{
		tree.reset();
		scene = nullptr;
		MiniGameStage::TearDown();
	}

	// The press that dismisses the guide is a right pick, yet it counts for no round.
	void play(int maxLevelTime)
	{
		scene->parseConfiguration(
		    configReader("<MiniGame><MaxLevelTime Value='" + std::to_string(maxLevelTime) + "'/></MiniGame>").get());
		enter(scene.get());
		dismissGuide(scene.get(), [&] { pick(true); });
	}

	// Presses the zone with the biggest pile, or another one.
	bool pick(bool right)
	{
		// Presses the first zone whose pile matches the wanted answer. Returns false when no zone
		// matches.
		for (int i = 0; i < 3; ++i)
			if ((scene->getZonePile(i) == scene->getBiggestPile()) == right)
				return press(scene.get(), scene->getZone(i));
		return false;
	}

	std::vector<int> piles() const
	{
		std::vector<int> p = {scene->getZonePile(0), scene->getZonePile(1), scene->getZonePile(2)};
		return p;
	}

	SmartPointer<GMiniGameAuctionScene> scene;
	std::unique_ptr<MiniGameTree> tree;
	BaseNode* hand = nullptr;
	GEllipseSectorNode* pie = nullptr;
};
} // namespace

TEST_F(Auction, RoundsShowRisingPilesAndNeverRepeatAnArrangement)
{
	// Rounds 0 to 2 show the piles 1, 2, 3; rounds 3 to 5 show 2, 3, 4 or 3, 4, 5. Later rounds
	// keep the two biggest piles one apart, with nothing above 6 or below 1.
	play(600000);
	std::vector<int> previous = piles();
	for (int round = 0; round < 60; ++round)
	{
		std::vector<int> sorted = piles();
		std::sort(sorted.begin(), sorted.end());
		const std::string shown = "round " + std::to_string(scene->getRoundNumber());
		if (scene->getRoundNumber() < 3)
			EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3})) << shown;
		else if (scene->getRoundNumber() < 6)
			EXPECT_TRUE(sorted == (std::vector<int>{2, 3, 4}) || sorted == (std::vector<int>{3, 4, 5})) << shown;
		else
			EXPECT_TRUE(sorted[2] - sorted[1] == 1 && sorted[2] <= 6 && sorted[0] >= 1) << shown;
		EXPECT_EQ(scene->getBiggestPile(), sorted[2]) << shown;
		if (round > 0)
		{
			EXPECT_NE(piles(), previous) << shown;
		}
		previous = piles();
		// Every third round picks wrongly, to check that a wrong pick also moves to a new
		// arrangement.
		pick(round % 3 != 0);
	}
}

TEST_F(Auction, RightPicksScoreFifteenAndWrongPicksNothing)
{
	play(600000);
	EXPECT_EQ(text(scene.get(), "ScoreText"), "0");
	EXPECT_EQ(scene->getRoundNumber(), 0) << "the dismissing press picks nothing";
	pick(true);
	EXPECT_EQ(text(scene.get(), "ScoreText"), "15");
	pick(false);
	EXPECT_EQ(scene->getScore(), 15);
	// A wrong pick scores nothing but still ends its round.
	EXPECT_EQ(scene->getRoundNumber(), 2);
	// 1 + 69 right picks at 15 each make 1050, shown with a thousands comma.
	for (int i = 0; i < 69; ++i)
		pick(true);
	EXPECT_EQ(text(scene.get(), "ScoreText"), "1,050");
}

TEST_F(Auction, TheClockRunsAfterTheGuideAndEndsTheGameOnceTheTimeIsExceeded)
{
	standOn(31, 30);
	scene->parseConfiguration(configReader("<MiniGame><MaxLevelTime Value='60000'/></MiniGame>").get());
	enter(scene.get());
	// These 5300 ms fall before the guide is dismissed, so the clock still shows the full minute.
	scene->updateTime(300);
	scene->updateTime(5000);
	EXPECT_EQ(text(scene.get(), "TimeLeft"), "01:00") << "the clock waits for the guide";
	press(scene.get(), scene->getZone(0));
	EXPECT_EQ(scene->getRoundNumber(), 0);
	pick(true);
	scene->updateTime(15000);
	EXPECT_EQ(text(scene.get(), "TimeLeft"), "00:45");
	// 15000 of 60000 ms is a quarter, so the hand turns 90 degrees and the pie's start angle
	// reaches 90.
	EXPECT_EQ(hand->getRotation().Z, 90.0f);
	EXPECT_EQ(pie->getAngle1(), 90);
	scene->updateTime(45000);
	EXPECT_EQ(text(scene.get(), "TimeLeft"), "00:00");
	EXPECT_FALSE(scene->isCompleted()) << "reached is not exceeded";
	scene->updateTime(10);
	EXPECT_TRUE(scene->isCompleted());
	// Location 31 is the last one, so the player stays on it, and the score is written at the end
	// of the list.
	EXPECT_EQ(list(ProfileKey::Scores).substr(list(ProfileKey::Scores).rfind(';') + 1), "15");
	EXPECT_EQ(profile()->getInt(ProfileKey::LevelIndex), 31);
}

// Only a scene whose configuration was never read stands without a time limit.
TEST_F(Auction, WithoutAConfigurationTheGameEndsAtOnceWithoutDividingByZero)
{
	// The time limit is 0, so the first update after the guide exceeds it. The pie shows its full
	// 360 degrees.
	enter(scene.get());
	dismissGuide(scene.get(), [&] { pick(true); });
	EXPECT_FALSE(scene->isCompleted());
	scene->updateTime(10);
	EXPECT_TRUE(scene->isCompleted());
	EXPECT_EQ(text(scene.get(), "TimeLeft"), "00:00");
	EXPECT_EQ(pie->getAngle1(), 360);
}

// A damaged time limit is refused: the auction runs the default minute instead of ending at once as played.
TEST_F(Auction, ADamagedTimeLimitPlaysTheDefaultMinuteInsteadOfEndingAtOnce)
{
	// A negative limit is replaced by the default minute. This run completes after
	// DefaultMaxLevelTime + 10 ms, and not before.
	scene->parseConfiguration(configReader("<MiniGame><MaxLevelTime Value='-60000'/></MiniGame>").get());
	enter(scene.get());
	EXPECT_EQ(text(scene.get(), "TimeLeft"), "01:00");
	dismissGuide(scene.get(), [&] { pick(true); });
	scene->updateTime(10);
	EXPECT_FALSE(scene->isCompleted());
	scene->updateTime(GMiniGameScene::DefaultMaxLevelTime - 10);
	EXPECT_FALSE(scene->isCompleted());
	scene->updateTime(10);
	EXPECT_TRUE(scene->isCompleted());
}

TEST_F(Auction, TheSequenceIsReadAndTheLastOneKept)
{
	scene->parseConfiguration(
	    configReader("<MiniGame><Sequence><S M='3' D='2'/><S/></Sequence><Sequence><S M='5'/></Sequence></MiniGame>")
	        .get());
	// Only the second Sequence element survives. Its S without a D reads d as 1.
	ASSERT_EQ(scene->getSequence().size(), 1u);
	EXPECT_EQ(scene->getSequence()[0].m, 5);
	EXPECT_EQ(scene->getSequence()[0].d, 1);
}
