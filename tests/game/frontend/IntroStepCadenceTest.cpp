#include "../GameTestSupport.h"
#include "frontend/GIntroScene.h"

#include <algorithm>
#include <gtest/gtest.h>

// The intro alone, without a game around it: its steps find nothing to load, so only the timing of the steps and
// the bar's pace are seen.

// The steps keep their order and weights; a step runs once more than 50 ms of updates have gathered, whatever the
// length of the updates, and adds its weight to the progress target.
TEST(GIntroSceneCadence, AStepRunsEachTimeMoreThan50MsHaveGathered)
{
	const float weights[GIntroScene::StepCount] = {10, 20, 10, 10, 10, 10, 10, 10, 30, 30, 5, 5};
	for (int i = 0; i < GIntroScene::StepCount; ++i)
		EXPECT_EQ(GIntroScene::loadingSteps[i].weight, weights[i]) << i;
	struct Case
	{
		unsigned elapsed;   // ms per update
		int updatesPerStep; // updates from one step to the next
	};
	const Case cases[] = {{30, 2}, {10, 6}, {20, 3}, {25, 3}, {50, 2}, {51, 1}, {200, 1}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.elapsed);
		SmartPointer<GIntroScene> intro(new GIntroScene());
		intro->onLoaded();
		EXPECT_EQ(intro->getTotal(), 160.0f);
		for (int call = 1; call <= GIntroScene::StepCount * c.updatesPerStep + 3; ++call)
		{
			intro->updateTime(c.elapsed);
			const int expected = std::min(call / c.updatesPerStep, GIntroScene::StepCount);
			ASSERT_EQ(intro->getStepIndex(), expected) << "call " << call;
			float finished = 0.0f;
			for (int i = 0; i < expected; ++i)
				finished += weights[i];
			EXPECT_EQ(intro->getTarget(), finished) << "call " << call;
		}
		EXPECT_TRUE(intro->isLoadingDone());
	}
}

// However fast the steps are, the bar moves by a fiftieth of its width at most per update: it reaches full width
// no sooner than 50 updates after the first step, never runs ahead of the steps nor goes back, and stays full.
TEST(GIntroSceneCadence, TheBarGrowsByAFiftiethAtMostPerUpdateAndCatchesUpAfterTheSteps)
{
	SmartPointer<GIntroScene> intro(new GIntroScene());
	intro->onLoaded();
	const float most = intro->getTotal() / 50.0f;
	float previous = 0.0f;
	int firstStep = 0;
	int full = 0;
	for (int call = 1; call <= 200 && !full; ++call)
	{
		intro->updateTime(30);
		if (!firstStep && intro->getStepIndex() > 0)
			firstStep = call;
		EXPECT_LE(intro->getDisplayed(), intro->getTarget()) << "call " << call;
		EXPECT_GE(intro->getDisplayed(), previous) << "call " << call;
		EXPECT_LE(intro->getDisplayed() - previous, most * 1.0001f) << "call " << call;
		previous = intro->getDisplayed();
		if (intro->getDisplayed() == intro->getTotal())
			full = call;
	}
	EXPECT_TRUE(intro->isLoadingDone());
	ASSERT_GT(full, 0);
	EXPECT_GE(full - firstStep + 1, 50);
	// Without a scene manager the main menu cannot open; the intro keeps waiting, unharmed.
	for (int call = 0; call < 4; ++call)
		intro->updateTime(30);
	EXPECT_EQ(intro->getDisplayed(), intro->getTotal());
}
