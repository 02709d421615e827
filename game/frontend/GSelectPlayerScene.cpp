/*
 * Lets the player pick, add or delete a profile from the profile manager's list. onLoaded caches
 * the list and three buttons from the "Scene" child. onSceneChangeStarted refills the list and
 * sets the buttons each time this scene becomes the new one, and stores the profile count when it
 * is left, so that on return from the name-input scene it can tell a profile was added and select
 * the last row. OK, Enter and Escape make the selected row the active profile, save, apply that
 * player's sound and achievements, then close. Deletion asks through a two-button message box,
 * whose answer arrives in onMessageBoxResult.
 */
#include "GSelectPlayerScene.h"

#include "GSelectPlayerInputNameScene.h"
#include "SceneLookup.h"
#include "app/GGameApplication.h"
#include "content/CDictionary.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "core/InputEvents.h"
#include "data/GAchievements.h"
#include "data/ProfileKeys.h"
#include "device/IDevice.h"
#include "nodes/ListNode.h"
#include "scene/NodeEvents.h"

#include <algorithm>

namespace
{
constexpr int KeyEscape = 27;
constexpr int KeyEnter = 13;
// Button indices of the deletion question.
constexpr int AnswerYes = 0;

int profileCount()
{
	return CProfileManager::instance()->getProfileCount();
}

// The name as the list shows it: text nodes read "%...%" as dictionary tags, so a "%" is doubled.
irr::core::stringw shownName(const irr::core::stringw& name)
{
	irr::core::stringw shown;
	for (irr::u32 i = 0; i < name.size(); ++i)
	{
		shown.append(name[i]);
		// Example: "A%B" is shown as "A%%B", each percent sign followed by a second one.
		if (name[i] == L'%')
			shown.append(L'%');
	}
	return shown;
}
} // namespace

GSelectPlayerScene::GSelectPlayerScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
}

GSelectPlayerScene::~GSelectPlayerScene() = default;

const irr::core::stringw& GSelectPlayerScene::typeNameText()
{
	static const irr::core::stringw name(L"GSelectPlayerScene");
	return name;
}

void GSelectPlayerScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

// Each part is looked up one level deep under the "Scene" child; a part not found leaves its
// pointer null, and each use below checks for that.
void GSelectPlayerScene::onLoaded()
{
	GBaseSceneNode::onLoaded();
	BaseNode* scene = frontend::directChild(this, "Scene");
	playersList = shareRef(frontend::directChildOf<ListNode>(scene, "PlayersList"));
	okButton = shareRef(frontend::directChildOf<ControlNode>(scene, "OkButton"));
	newPlayerButton = shareRef(frontend::directChildOf<ControlNode>(scene, "NewPlayerButton"));
	deletePlayerButton = shareRef(frontend::directChildOf<ControlNode>(scene, "DeletePlayerButton"));
}

// Rows are rebuilt in the manager's order, so a row index is a profile index, which
// confirmSelection and deletion rely on. With selectActive, the active profile's row is selected;
// a null profile gets an empty row.
void GSelectPlayerScene::fillPlayersList(bool selectActive)
{
	if (!playersList)
		return;
	CProfileManager* profiles = CProfileManager::instance();
	const int count = profiles->getProfileCount();
	playersList->setItemCount(static_cast<unsigned>(count));
	for (int i = 0; i < count; ++i)
	{
		const CProfile* profile = profiles->getProfile(i);
		playersList->setItemText(static_cast<unsigned>(i), 0,
		                         profile ? shownName(profile->getName()) : irr::core::stringw());
		if (selectActive && profile && profile == profiles->getActiveProfile())
			playersList->setSelectedItem(i, true);
	}
	playersList->refreshElements();
}

// OK and Delete need at least one profile, and New stays enabled while the count is below
// MaxProfiles: a count of 0 disables OK and Delete only.
void GSelectPlayerScene::enableButtons(int count)
{
	if (okButton)
		okButton->setEnabled(count > 0);
	if (newPlayerButton)
		newPlayerButton->setEnabled(count < MaxProfiles);
	if (deletePlayerButton)
		deletePlayerButton->setEnabled(count > 0);
}

// The selected row is passed as a profile index, or 0 with no list. If the manager then has no
// active profile, nothing is saved and the scene stays open.
void GSelectPlayerScene::confirmSelection()
{
	CProfileManager* profiles = CProfileManager::instance();
	profiles->setActiveProfile(playersList ? playersList->getSelectedItem() : 0);
	const CProfile* active = profiles->getActiveProfile();
	if (!active)
		return;
	profiles->saveProfiles();
	if (gGameApplication)
	{
		// Sound settings and achievement progress are reloaded so that they follow the newly
		// chosen player before the scene closes.
		gGameApplication->applySoundSettings();
		if (gGameApplication->achievements)
			gGameApplication->achievements->load(active->getString(ProfileKey::AchievementsProgress));
	}
	closeTo(0, StringId(), frontend::navBackToSlide());
}

void GSelectPlayerScene::askToDelete()
{
	irr::core::array<irr::core::stringw> buttons;
	// Yes is pushed first, so that its index matches AnswerYes, which onMessageBoxResult checks.
	buttons.push_back(L"%Yes%");
	buttons.push_back(L"%No%");
	// The question names the player, so that nobody deletes the wrong one.
	CProfileManager* profiles = CProfileManager::instance();
	// With no selection, or an index beyond the profile count, the name in the question is empty.
	const int selected = playersList ? playersList->getSelectedItem() : -1;
	const irr::core::stringw name =
	    selected >= 0 && selected < profiles->getProfileCount() ? profiles->getProfile(selected)->getName() : L"";
	CDictionary* dictionary = getDevice() ? getDevice()->getDictionary() : nullptr;
	// Without a dictionary the question is the tag itself, in the "%...%" form that text nodes
	// read as a dictionary tag.
	const irr::core::stringw question =
	    dictionary ? dictionary->format("SelectPlayer_WantDelete", name) : irr::core::stringw(L"%SelectPlayer_WantDelete%");
	showMessageBox(internStringId("MessageBox2Buttons"), buttons, L"%SelectPlayer_DeleteTitle%", question);
}

bool GSelectPlayerScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	if (GBaseSceneNode::onSceneChangeStarted(event))
		return true;
	const int count = profileCount();
	// Leaving this scene stores the current count, so that a later return can notice an added
	// profile.
	if (event->oldScene == this)
	{
		knownProfileCount = static_cast<unsigned>(count);
		return true;
	}
	if (event->newScene != this)
		return false;
	if (event->flag != 0)
	{
		// Opened over another scene.
		fillPlayersList(true);
		knownProfileCount = static_cast<unsigned>(count);
	}
	else
	{
		// Back from a scene above: a profile made there is the one to select.
		fillPlayersList(false);
		if (playersList)
		{
			// Example: left with 2 profiles and back with 3, row 2, the last, is selected. A count
			// of 0 is skipped, as there is then no row count - 1.
			if (static_cast<unsigned>(count) != knownProfileCount && count != 0)
			{
				playersList->setSelectedItem(count - 1, true);
				playersList->refreshElements();
			}
			playersList->setFocused(true);
		}
	}
	enableButtons(count);
	return true;
}

bool GSelectPlayerScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	// Any control other than the three buttons gets false, leaving the press unhandled here.
	if (frontend::isNamed(event->control, "OkButton"))
		confirmSelection();
	else if (frontend::isNamed(event->control, "NewPlayerButton"))
		openScene(GSelectPlayerInputNameScene::FileName, true, nameIdNavFrom(), nameIdNavTo());
	else if (frontend::isNamed(event->control, "DeletePlayerButton"))
		askToDelete();
	else
		return false;
	return true;
}

bool GSelectPlayerScene::onMessageBoxResult(CEventNodeMessageBoxResult* event)
{
	if (GBaseSceneNode::onMessageBoxResult(event))
		return true;
	// Any answer other than Yes is taken as handled, and nothing changes.
	if (event->result != AnswerYes)
		return true;
	CProfileManager* profiles = CProfileManager::instance();
	const int selected = playersList ? playersList->getSelectedItem() : 0;
	// A list emptied meanwhile has nothing selected to delete.
	if (selected < 0 || selected >= profiles->getProfileCount())
		return true;
	// The manager forgets who is playing on any removal: the player confirms whom to play next.
	profiles->removeProfile(selected);
	profiles->saveProfiles();
	fillPlayersList(false);
	const int count = profiles->getProfileCount();
	if (count > 0 && playersList)
	{
		// The same index is selected again, clamped to the new last row: deleting row 2 of 3
		// leaves 2 rows and selects row 1.
		playersList->setSelectedItem(std::min(selected, count - 1), true);
		playersList->refreshElements();
		// The focus moves onto the chosen row, off the deleted one's: no two rows look chosen.
		playersList->setFocused(true);
	}
	enableButtons(count);
	return true;
}

bool GSelectPlayerScene::onKeyUp(CEventInputKeyUp* event)
{
	if (GBaseSceneNode::onKeyUp(event))
		return true;
	// Escape does not cancel here: like Enter and the OK button, it confirms the selection.
	if (event->key != KeyEscape && event->key != KeyEnter)
		return false;
	confirmSelection();
	return true;
}
