#include "ScreenInk.h"
#include "content/CDictionary.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "content/IFileSystem.h"
#include "data/ProfileKeys.h"

#include <cmath>

// Last: it brings Xlib, whose macros clash with names in the engine headers.
#include "GameWindowFixture.h"

// The built game's players dialog and the main menu's other screens, played with the real pointer: a second
// player is made, the players are switched (the menu's greeting follows), one who is not playing is deleted,
// and the achievements and the credits open and close. What the window shows is read back as the ink of
// the names, and what the game saved from its profile file.
using namespace gameinput;

namespace
{
struct SavedPlayer
{
	std::wstring name;
	int maxUnlockedLevelIndex = -2;
	std::string scores;
};

// The players the game saved, in order, and the name of the current one ("" for none).
struct SavedPlayers
{
	std::vector<SavedPlayer> players;
	std::wstring current;

	std::vector<std::wstring> names() const
	{
		std::vector<std::wstring> out;
		for (const SavedPlayer& player : players)
			out.push_back(player.name);
		return out;
	}
};

SavedPlayers readSavedPlayers()
{
	SavedPlayers saved;
	CProfileManager manager;
	manager.loadProfiles();
	for (int i = 0; i < manager.getProfileCount(); ++i)
	{
		const CProfile* player = manager.getProfile(i);
		saved.players.push_back({player->getName().c_str(), player->getInt(ProfileKey::MaxUnlockedLevelIndex),
		                         player->getString(ProfileKey::Scores).c_str()});
	}
	if (const CProfile* current = manager.getActiveProfile())
		saved.current = current->getName().c_str();
	return saved;
}

// The dark ink of the panels' texts.
bool darkInk(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r < 0x90 && g < 0x98 && b < 0xa8;
}

// The light ink of the chosen row's name on its blue bar (thin: its strokes are blended into the bar).
bool lightInk(unsigned long rgb)
{
	return ((rgb >> 16) & 0xff) >= 0xb0 && ((rgb >> 8) & 0xff) >= 0xb0 && (rgb & 0xff) >= 0xb0;
}

bool near(const InkSpan& seen, const InkSpan& expected)
{
	return !seen.empty && std::fabs(seen.left - expected.left) <= 2.5f &&
	       std::fabs(seen.right - expected.right) <= 2.5f;
}

class PlayerProfilesScreens : public GameWindowTest
{
protected:
	PlayerProfilesScreens() : GameWindowTest("players-") {}

	void SetUp() override
	{
		GameWindowTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		const std::string fonts = binaryDir() + "/bin/assets/scenes/fonts/";
		boldFont = readFont(fonts + "arial_24_bold.qfnt");
		rowFont = readFont(fonts + "arial_18.qfnt");
		ASSERT_TRUE(boldFont && rowFont) << "the game's fonts cannot be read";
		files = createFileSystem();
		texts = new CDictionary(files.get());
		ASSERT_TRUE(texts->loadFile((sourceDir() + "/assets/strings/Dictionary.xml").c_str()));
		welcome = node("MainMenuScene.qscn", {"Scene", "WelcomeText"});
		newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
		list = node("SelectPlayerScene.qscn", {"Scene", "PlayersList"});
		play = node("SelectPlayerScene.qscn", {"Scene", "OkButton"});
		newPlayer = node("SelectPlayerScene.qscn", {"Scene", "NewPlayerButton"});
		deletePlayer = node("SelectPlayerScene.qscn", {"Scene", "DeletePlayerButton"});
	}

	bool type(const std::string& text) { return xdotool({"type", "--delay", "60", text}); }
	bool key(const std::string& name) { return xdotool({"key", name}); }

	// Where the menu's greeting of that player lies.
	InkSpan greetingOf(const wchar_t* name) const
	{
		return laidOutInk(boldFont.get(), 20.0f, welcome, texts->format("MainMenu_WelcomeTxt", name), 2);
	}

	// Waits until the main menu greets the player; false, with what was seen, when it does not.
	::testing::AssertionResult waitForGreeting(const wchar_t* name)
	{
		const InkSpan expected = greetingOf(name);
		InkSpan seen;
		if (waitFor(10000,
		            [&]
		            {
			            seen = inkSeen(welcome, darkInk);
			            return gameRunning() && looks(newGame, buttonBlue) && near(seen, expected);
		            }))
			return ::testing::AssertionSuccess();
		return ::testing::AssertionFailure()
		       << "the menu's greeting spans " << seen.left << ".." << seen.right << " (seen: " << !seen.empty
		       << "), not " << expected.left << ".." << expected.right << " as it does for "
		       << irr::core::stringc(name).c_str();
	}

	// The text box of the list's row.
	SceneNodeRect row(int index) const
	{
		return {list.x + 14.0f, list.y + 32.0f * static_cast<float>(index) + 4.0f, 330.0f, 28.0f, true};
	}

	// Whether the list shows these names in order, the selected one light on its bar, the others in dark
	// ink, and nothing below them (the bar is dark to that test too); where the rows' ink ends goes to seen.
	bool listShows(const std::vector<const wchar_t*>& names, int selected, std::string& seen)
	{
		seen.clear();
		bool all = true;
		for (size_t i = 0; i <= names.size(); ++i)
		{
			const SceneNodeRect box = row(static_cast<int>(i));
			const InkSpan ink = inkSeen(box, static_cast<int>(i) == selected ? lightInk : darkInk);
			seen += " " + std::to_string(ink.empty ? -1 : static_cast<int>(ink.right));
			all = all && (i == names.size() ? ink.empty : near(ink, laidOutInk(rowFont.get(), 18.0f, box, names[i])));
		}
		return all;
	}

	::testing::AssertionResult waitForList(const std::vector<const wchar_t*>& names, int selected)
	{
		std::string seen;
		if (waitFor(10000, [&] { return listShows(names, selected, seen); }))
			return ::testing::AssertionSuccess();
		return ::testing::AssertionFailure() << "the rows' ink ends at" << seen;
	}

	// Opens the players dialog from the main menu (Play, with the keyboard's focus, looks lighter).
	bool openPlayers()
	{
		return clickUntil(node("MainMenuScene.qscn", {"Scene", "ChangePlayerButton"}),
		                  [&] { return looks(newPlayer, buttonBlue) && looks(deletePlayer, buttonBlue); });
	}

	// From the players dialog: New player, the name typed into the entry, OK.
	void makePlayer(const char* name)
	{
		const SceneNodeRect nameEdit = node("SelectPlayerInputNameScene.qscn", {"Scene", "NameEdit"});
		const SceneNodeRect nameOk = node("SelectPlayerInputNameScene.qscn", {"Scene", "OkButton"});
		const size_t before = readSavedPlayers().players.size();
		ASSERT_TRUE(clickUntil(newPlayer, [&] { return looks(nameEdit, white); })) << "no name entry";
		// The entry takes keys once it stands.
		ASSERT_TRUE(waitUntilScreenStands()) << "the name entry did not come to stand";
		ASSERT_TRUE(type(name));
		ASSERT_TRUE(waitForLook(nameOk, buttonBlue, 5000)) << "the typed name did not switch OK on";
		ASSERT_TRUE(clickUntil(nameOk, [&] { return readSavedPlayers().players.size() == before + 1; }))
		    << "OK saved no new player";
		ASSERT_TRUE(waitForLook(newPlayer, buttonBlue, 10000)) << "the players dialog did not come back";
	}

	SmartPointer<CFont> boldFont;
	SmartPointer<CFont> rowFont;
	SmartPointer<IFileSystem> files;
	SmartPointer<CDictionary> texts;
	SceneNodeRect welcome, newGame, list, play, newPlayer, deletePlayer;
};
} // namespace

TEST_F(PlayerProfilesScreens, PlayersAreMadeSwitchedAndDeletedFromTheMainMenu)
{
	// Ada has played: her progress must come through everything done to the others.
	writePlayer(L"Ada", 3, [](CProfile& ada) { ada.setString(ProfileKey::Scores, "1500;1150;1149"); });
	ASSERT_FALSE(HasFatalFailure());
	startGame();
	ASSERT_FALSE(HasFatalFailure());
	ASSERT_TRUE(waitForLook(newGame, buttonBlue, 60000)) << "the main menu did not appear";
	// The greetings of the three players are told apart by their ink.
	const wchar_t* const players[] = {L"Ada", L"Maximilian", L"Theodora"};
	for (const wchar_t* one : players)
		for (const wchar_t* other : players)
			if (one != other)
			{
				ASSERT_GT(std::fabs(greetingOf(one).right - greetingOf(other).right), 6.0f);
			}
	EXPECT_TRUE(waitForGreeting(L"Ada"));
	screenshot("menu-ada");

	// The dialog lists Ada, chosen; the keyboard starts on Play, not on Delete.
	ASSERT_TRUE(openPlayers()) << "the players dialog did not open";
	EXPECT_TRUE(waitForList({L"Ada"}, 0));
	ASSERT_TRUE(waitUntilScreenStands()) << "the players dialog did not come to stand";
	screenshot("dialog-ada");
	EXPECT_GT(focusRingAround(play), 200) << "Play shows no focus ring";
	EXPECT_LT(focusRingAround(deletePlayer), 20) << "Delete shows the focus ring";
	EXPECT_LT(focusRingAround(newPlayer), 20) << "New player shows the focus ring";

	// A second player, chosen on the list once made, and playing after Play.
	makePlayer("Maximilian");
	ASSERT_FALSE(HasFatalFailure());
	EXPECT_TRUE(waitForList({L"Ada", L"Maximilian"}, 1));
	screenshot("dialog-maximilian-made");
	ASSERT_TRUE(clickUntil(play, [] { return readSavedPlayers().current == L"Maximilian"; }))
	    << "Play did not make the new player current";
	EXPECT_TRUE(waitForGreeting(L"Maximilian"));
	screenshot("menu-maximilian");

	// A third, then back to Ada by her row.
	std::string seen;
	ASSERT_TRUE(openPlayers());
	EXPECT_TRUE(waitForList({L"Ada", L"Maximilian"}, 1));
	makePlayer("Theodora");
	ASSERT_FALSE(HasFatalFailure());
	EXPECT_TRUE(waitForList({L"Ada", L"Maximilian", L"Theodora"}, 2));
	ASSERT_TRUE(clickUntil(
	    row(0),
	    [&] {
		    return listShows({L"Ada", L"Maximilian", L"Theodora"}, 0, seen);
	    },
	    3))
	    << "a click did not choose Ada's row";
	ASSERT_TRUE(clickUntil(play, [] { return readSavedPlayers().current == L"Ada"; })) << "Play did not switch to Ada";
	EXPECT_TRUE(waitForGreeting(L"Ada"));
	screenshot("menu-ada-again");

	// Maximilian, who is not playing, is deleted after the question: nobody is current until a player is
	// confirmed, the list chooses Theodora, who took his row, and Ada's progress and Theodora stay in the file.
	ASSERT_TRUE(openPlayers());
	EXPECT_TRUE(waitForList({L"Ada", L"Maximilian", L"Theodora"}, 0));
	ASSERT_TRUE(clickUntil(
	    row(1),
	    [&] {
		    return listShows({L"Ada", L"Maximilian", L"Theodora"}, 1, seen);
	    },
	    3))
	    << "a click did not choose Maximilian's row";
	SceneNodeRect yes = scenefile::findNode(scenes + "TemplateCollection.qscn", {"MessageBox2Buttons", "Button"});
	const SceneNodeRect box = scenefile::findNode(scenes + "TemplateCollection.qscn", {"MessageBox2Buttons"});
	ASSERT_TRUE(yes.found && box.found);
	// The question stands in the middle of the screen.
	yes.x += (1024.0f - box.width) / 2.0f;
	yes.y += (768.0f - box.height) / 2.0f;
	// Either answer may have the keyboard's lighter look.
	SceneNodeRect no = yes;
	no.x += 180.0f;
	ASSERT_TRUE(clickUntil(
	    deletePlayer, [&] { return looks(yes, buttonBlue) || looks(no, buttonBlue); }, 3))
	    << "Delete asked nothing";
	ASSERT_TRUE(waitUntilScreenStands()) << "the question did not come to stand";
	screenshot("delete-question");
	ASSERT_TRUE(clickUntil(
	    yes, [] { return readSavedPlayers().players.size() == 2; }, 3))
	    << "Yes deleted nobody";
	const SavedPlayers saved = readSavedPlayers();
	EXPECT_EQ(saved.names(), (std::vector<std::wstring>{L"Ada", L"Theodora"}));
	EXPECT_EQ(saved.current, L"") << "a deletion left someone playing";
	ASSERT_EQ(saved.players.size(), 2u);
	EXPECT_EQ(saved.players[0].maxUnlockedLevelIndex, 3);
	EXPECT_EQ(saved.players[0].scores, "1500;1150;1149");
	EXPECT_EQ(saved.players[1].maxUnlockedLevelIndex, -1);
	EXPECT_TRUE(waitForList({L"Ada", L"Theodora"}, 1)) << "the row after the deleted one is not the one chosen";
	ASSERT_TRUE(waitUntilScreenStands()) << "the players dialog did not come to stand";
	screenshot("dialog-after-delete");
	ASSERT_TRUE(clickUntil(
	    row(0),
	    [&] {
		    return listShows({L"Ada", L"Theodora"}, 0, seen);
	    },
	    3))
	    << "a click did not choose Ada's row";
	// Enter takes the chosen player, as Play does.
	ASSERT_TRUE(key("Return"));
	EXPECT_TRUE(waitForGreeting(L"Ada"));
	EXPECT_EQ(readSavedPlayers().current, L"Ada");
	screenshot("menu-after-delete");

	// The achievements and the credits open over the menu; their Back buttons lead back to it.
	struct Screen
	{
		const char* button;
		const char* file;
		const char* title; // the dictionary tag of the title's text
	};
	for (const Screen& screen : {Screen{"AchievementsButton", "AchievementsScene.qscn", "Achievements_Title"},
	                             Screen{"CreditsButton", "CreditsScene.qscn", "Credits_Title"}})
	{
		SCOPED_TRACE(screen.button);
		const SceneNodeRect back = node(screen.file, {"Scene", "BackButton"});
		// The title's box inside the panel's frame.
		SceneNodeRect title = node(screen.file, {"Title"});
		title.x += 24.0f;
		title.width -= 48.0f;
		const InkSpan expected = laidOutInk(boldFont.get(), 24.0f, title, texts->getText(screen.title), 2);
		ASSERT_FALSE(expected.empty);
		ASSERT_TRUE(
		    clickUntil(node("MainMenuScene.qscn", {"Scene", screen.button}), [&] { return looks(back, buttonBlue); }))
		    << "the screen did not open";
		InkSpan seen;
		EXPECT_TRUE(waitFor(5000, [&] { return near(seen = inkSeen(title, darkInk), expected); }))
		    << "the title spans " << seen.left << ".." << seen.right << ", not " << expected.left << ".."
		    << expected.right;
		ASSERT_TRUE(waitUntilScreenStands()) << "the screen did not come to stand";
		screenshot(std::string("screen-") + screen.file);
		ASSERT_TRUE(clickUntil(back, [&] { return !looks(back, buttonBlue) && looks(newGame, buttonBlue); }))
		    << "Back did not lead to the menu";
		EXPECT_TRUE(waitForGreeting(L"Ada"));
	}
	screenshot("menu-end");
	EXPECT_EQ(readSavedPlayers().names(), (std::vector<std::wstring>{L"Ada", L"Theodora"}));
	EXPECT_EQ(readSavedPlayers().current, L"Ada");
}
