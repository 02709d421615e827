// The play screen's head-up display: money, stock, rating, goals, the overview page and the hint window.
#include "GGamePlayScene.h"
#include "app/NodeLookup.h"
#include "app/SceneText.h"
#include "content/CDictionary.h"
#include "core/PropertyText.h"
#include "core/TextUtils.h"
#include "data/GLevelConfiguration.h"
#include "data/GObjective.h"
#include "data/GObjectiveList.h"
#include "device/IDevice.h"
#include "level/GGameLevelScene.h"
#include "nodes/BaseProgressBarNode.h"
#include "nodes/CheckBoxNode.h"
#include "nodes/TextNode.h"
#include "scene/AnimatorSet.h"

#include <algorithm>
#include <cmath>

namespace
{
using nodelookup::setText;
using nodelookup::textChild;
using scenetext::dictionary;
using scenetext::format;
using scenetext::thousands;

// Whether the text has words and it and every node above it up to its page are visible.
bool showsWords(const TextNode* text, const BaseNode* page)
{
	// Empty text counts as no words.
	if (!text || !page || text->getText().empty())
		return false;
	// Walks up from the text. An invisible node on the way gives false. Passing the root without
	// meeting page gives false too.
	for (const BaseNode* node = text; node; node = node->getParent())
	{
		if (!node->isVisible())
			return false;
		if (node == page)
			return true;
	}
	return false;
}

// Works in double: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(float value)
{
	return truncateToInt(std::floor(value + 0.5));
}

} // namespace

bool GGamePlayScene::refreshHud(GEvent*)
{
	if (!levelScene)
		return true;
	// Money is cut and income is rounded: 99.6 shows as 99 for money and 100 for income.
	setText(moneyText, scenetext::money(truncateToInt(levelScene->money)));
	setText(incomeText, scenetext::money(roundHalfUp(levelScene->income)));
	setText(materialsAmountText, irr::core::stringw(truncateToInt(levelScene->materials)));
	setText(workersAmountText,
	        irr::core::stringw(levelScene->freeWorkers) + L"/" + irr::core::stringw(levelScene->totalWorkers));
	refreshRating();
	refreshGoals();
	refreshPanels();
	// The info is redrawn only while one of its nodes is visible. The highlight is redone on every
	// refresh.
	if (hoveredBuilding)
	{
		const BaseNode* owned = gameMenu ? gameMenu->findChild(internStringId("IncomeGuestsInfoNode"), 0) : nullptr;
		const BaseNode* city = gameMenu ? gameMenu->findChild(internStringId("GuestsInfoNode"), 0) : nullptr;
		if ((owned && owned->isVisible()) || (city && city->isVisible()))
			showBuildingInfoNode(hoveredRecord, hoveredBuilding);
		highlightHovered(hoveredRecord, hoveredBuilding);
	}
	// Runs after the texts above so the tooltip's colours follow the stock just shown.
	reshowTooltip();
	return true;
}

void GGamePlayScene::refreshStats()
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	BaseNode* page = tabs[PlayTab::Overview];
	if (!configuration || !page)
		return;
	const GGameLevelScene& level = *levelScene;
	setText(textChild(page, "LevelText"), format("GamePlay_LEVEL", configuration->getName()));
	// Money is cut by the cast while income is rounded half up.
	setText(textChild(page, "MoneyText"), format("GamePlay_MONEY", thousands(static_cast<int>(level.money))));
	setText(textChild(page, "IncomeText"), format("GamePlay_INCOME", thousands(roundHalfUp(level.income))));
	setText(textChild(page, "GuestsText"), format("GamePlay_GUESTS", thousands(level.guests)));
	setText(textChild(page, "PossibleIncomeText"),
	        format("GamePlay_POSSIBLE_INCOME", thousands(static_cast<int>(level.possibleIncome))));
	setText(textChild(page, "PossibleGuestsText"), format("GamePlay_POSSIBLE_GUESTS", thousands(level.possibleGuests)));
}

void GGamePlayScene::refreshRating()
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	if (!configuration)
		return;
	const int stars = levelScene->getRatingStars();
	// The bar spans the step after the current star. Example: steps 0, 100, 200 and 2 stars? No:
	// with steps 0, 100, 200, 300 and 1 star, lower = 0 + 100 = 100 and upper = 100 + 200 = 300. A
	// rating of 150 then fills 50 of 200.
	int lower = 0;
	for (int i = 0; i <= stars; ++i)
		lower += configuration->getRatingStep(static_cast<unsigned>(i));
	const int upper = lower + configuration->getRatingStep(static_cast<unsigned>(stars) + 1);
	setText(ratingText, format("GuestsSign", thousands(levelScene->guests)));
	if (ratingBar)
	{
		ratingBar->setMaxValue(static_cast<float>(upper - lower));
		ratingBar->setValue(levelScene->rating - static_cast<float>(lower));
	}
	const StringId full = internStringId("Full");
	const StringId empty = internStringId("Empty");
	// In both rows the first stars entries are full and the rest empty: 2 stars fills indices 0
	// and 1.
	for (const std::vector<BaseNode*>* row : {&ratingStars, &overviewStars})
		for (size_t i = 0; i < row->size(); ++i)
			if (BaseNode* star = (*row)[i])
				star->setState(static_cast<int>(i) < stars ? full : empty, nullptr, StringId());
}

void GGamePlayScene::fillGoals()
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	if (!configuration)
		return;
	// Goal boxes get the long form with progress; the overview's goals get the plain text.
	layoutGoals(goalBoxes, configuration->getObjectives(), true);
	layoutGoals(overviewGoals, configuration->getObjectives(), false);
	fitGoalsPanel();
}

void GGamePlayScene::fitGoalsPanel()
{
	// The panel ends below the last goal shown, whatever the level's number of goals and their lengths.
	BaseNode* panel = gameMenu ? gameMenu->findChild(internStringId("GoalsPanel"), 0) : nullptr;
	if (!panel)
		return;
	// The bottom is the lowest text or box edge over the visible goal boxes. With none it stays 0
	// and the panel keeps its bounds.
	float bottom = 0.0f;
	for (const CheckBoxNode* box : goalBoxes)
	{
		const TextNode* text = box && box->isVisible() ? textChild(box->getTemplateRoot(), "Text") : nullptr;
		if (text)
			bottom = std::max({bottom, box->getPosition().Y + text->getPosition().Y + text->getTextHeight(),
			                   box->getPosition().Y + box->getBounds().Y});
	}
	const irr::core::vector3df& bounds = panel->getBounds();
	if (bottom > 0.0f)
		panel->setBounds(irr::core::vector3df(bounds.X, bottom + GoalsPanelMargin - panel->getPosition().Y, bounds.Z));
	// The city's icons under the panel come down below it.
	if (levelScene && panel->isVisible())
	{
		const irr::core::vector3df& at = panel->getPosition();
		levelScene->setCoveredTop(at.X, at.X + panel->getBounds().X, at.Y + panel->getBounds().Y);
	}
}

void GGamePlayScene::layoutGoals(const std::vector<CheckBoxNode*>& boxes, const GObjectiveList* objectives,
                                 bool longForm)
{
	CDictionary* texts = dictionary();
	// With no objectives or no dictionary the count is 0, and every box is hidden.
	const size_t count = objectives && texts ? objectives->getCount() : 0;
	for (size_t j = 0; j < boxes.size(); ++j)
	{
		CheckBoxNode* box = boxes[j];
		if (!box)
			continue;
		if (j >= count)
		{
			box->setVisible(false);
			continue;
		}
		GObjective* objective = objectives->get(static_cast<irr::u32>(j));
		box->setVisible(true);
		irr::core::stringw caption = objective->getText(*texts, true);
		if (longForm)
			caption += irr::core::stringw(L" (") + objective->getProgressText(*levelScene, *texts) + L")";
		box->setText(caption);
	}
	// Runs after the captions are set, since the stacking depends on their new text heights.
	stackGoalBoxes(boxes, 1.0f);
}

void GGamePlayScene::stackGoalBoxes(const std::vector<CheckBoxNode*>& boxes, float gap)
{
	// The first visible box keeps its Y. Each later one goes at the previous Y plus that box's
	// text height plus the gap. Example: first at 40 with height 18 and gap 1 puts the second at
	// 59. Null or hidden boxes are skipped and keep their place.
	float y = 0.0f;
	bool first = true;
	for (CheckBoxNode* box : boxes)
	{
		const TextNode* text = box && box->isVisible() ? textChild(box->getTemplateRoot(), "Text") : nullptr;
		if (!text)
			continue;
		const irr::core::vector3df& position = box->getPosition();
		if (first)
			y = position.Y;
		else
			box->setPosition(irr::core::vector3df(position.X, y, position.Z));
		first = false;
		y += text->getTextHeight() + gap;
	}
}

void GGamePlayScene::refreshGoals()
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	GObjectiveList* objectives = configuration ? configuration->getObjectives() : nullptr;
	CDictionary* texts = dictionary();
	if (!objectives || !texts)
		return;
	for (irr::u32 i = 0; i < objectives->getCount(); ++i)
	{
		GObjective* objective = objectives->get(i);
		// Progress is appended only while a goal is incomplete. Overview goals get only their
		// check mark.
		const bool done = objective->isComplete(*levelScene);
		if (i < goalBoxes.size() && goalBoxes[i])
		{
			irr::core::stringw caption = objective->getText(*texts, true);
			if (!done)
				caption += irr::core::stringw(L" (") + objective->getProgressText(*levelScene, *texts) + L")";
			goalBoxes[i]->setText(caption);
			goalBoxes[i]->setChecked(done);
		}
		if (i < overviewGoals.size() && overviewGoals[i])
			overviewGoals[i]->setChecked(done);
	}
	// Captions change length as progress moves, so the boxes are restacked and the panel refitted
	// on every refresh.
	stackGoalBoxes(goalBoxes, 1.0f);
	fitGoalsPanel();
}

// The dark strip under the hint line shows only behind a hint: empty, it would be a bare bar over the city.
// The building page's work line counts too: while work runs it stands on the hint line in the page's place.
void GGamePlayScene::updateHintStrip()
{
	if (!hintStrip)
		return;
	// The work hint is checked against the Actions page. The loop stops at the first page that
	// shows words.
	bool hintShown = showsWords(workHint, tabs[PlayTab::Actions]);
	for (int i = 0; i < PlayTab::Count && !hintShown; ++i)
		hintShown = showsWords(tabHints[i], tabs[i]);
	hintStrip->setVisible(hintShown);
}

void GGamePlayScene::updateHintWindow(unsigned elapsed)
{
	const GLevelConfiguration* configuration = levelScene ? levelScene->getLevelConfiguration() : nullptr;
	// Levels numbered 2 or lower never use this window.
	if (!hintWindow || !configuration || configuration->getLevelNumber() <= 2)
		return;
	const irr::core::stringc& hint = levelScene->getHintText();
	if (hint.empty())
	{
		// With no hint, an open window closes and the timer drops to 0, so a later hint can show
		// at the next update.
		if (isHintWindowOpen())
		{
			hintTimer = 0;
			closeHintWindow();
		}
		return;
	}
	// The window changes only once the countdown reaches 0 or below.
	hintTimer -= static_cast<int>(elapsed);
	if (hintTimer > 0)
		return;
	if (isHintWindowOpen())
	{
		// An open window closes after 10000 and the next hint then waits 30000.
		hintTimer = 30000;
		closeHintWindow();
		return;
	}
	// Each hint text shows at most once per scene. A repeat keeps the timer at or below 0, so it
	// is checked again on every update.
	for (const irr::core::stringc& shown : shownHints)
		if (shown == hint)
			return;
	playCue("TutorialWindow");
	hintTimer = 10000;
	hintWindow->setVisible(true);
	hintWindow->setState(nameIdNavTo(), nullptr, StringId());
	setText(textChild(hintWindow, "Text"), irr::core::stringw(hint.c_str()));
	shownHints.push_back(hint);
}

bool GGamePlayScene::isHintWindowOpen() const
{
	if (!hintWindow || !hintWindow->isVisible())
		return false;
	// Open means visible and not running the nav-from state. A window without that state is open
	// whenever visible.
	const AnimatorSet* closing = hintWindow->findState(nameIdNavFrom());
	return !closing || hintWindow->getRunningState() != closing;
}

void GGamePlayScene::closeHintWindow()
{
	if (!isHintWindowOpen())
		return;
	// The window counts as closed from now on; its look rolls it up and hides it.
	if (hintWindow->findState(nameIdNavFrom()))
		hintWindow->setState(nameIdNavFrom(), nullptr, StringId());
	else
		hintWindow->setVisible(false);
}
