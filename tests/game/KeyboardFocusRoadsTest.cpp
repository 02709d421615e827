#include "content/CProfile.h"
#include "content/CProfileManager.h"

// Last: it brings Xlib, whose macros clash with names in the engine headers.
#include "GameWindowFixture.h"

// The built game played from the keyboard, with real X key events (xdotool): where the keyboard focus starts
// on the name entry, the main menu and the pause menu. A name is typed without clicking into its field
// first and Enter takes it, never Cancel; Enter on the menus never quits.
using namespace gameinput;

namespace
{
// The names of the players the game saved.
std::vector<std::wstring> savedPlayers()
{
	CProfileManager manager;
	manager.loadProfiles();
	std::vector<std::wstring> names;
	for (int i = 0; i < manager.getProfileCount(); ++i)
		names.push_back(manager.getProfile(i)->getName().c_str());
	return names;
}

class KeyboardFocusScreens : public GameWindowTest
{
protected:
	KeyboardFocusScreens() : GameWindowTest("keys-") {}

	bool type(const std::string& text) { return xdotool({"type", "--delay", "60", text}); }
	bool key(const std::string& name) { return xdotool({"key", name}); }
};
} // namespace

// On the first start the name entry takes the typed name at once, and Enter makes the player: the focus
// starts in the field, not on Cancel.
TEST_F(KeyboardFocusScreens, ANewPlayerTypesTheNameAtOnceAndEnterMakesThePlayer)
{
	startGame();
	ASSERT_FALSE(HasFatalFailure());
	const SceneNodeRect nameEdit = node("SelectPlayerInputNameScene.qscn", {"Scene", "NameEdit"});
	const SceneNodeRect nameCancel = node("SelectPlayerInputNameScene.qscn", {"Scene", "CancelButton"});
	ASSERT_TRUE(waitForLook(nameEdit, white, 60000) && waitForLook(nameCancel, buttonBlue))
	    << "the name entry did not appear";
	// The entry stands before the first key: a screen still moving takes no keys (its field blinks, its
	// buttons do not).
	waitUntilStill(nameCancel);
	ASSERT_TRUE(type("Zoe"));
	std::this_thread::sleep_for(std::chrono::milliseconds(500));
	screenshot("name-typed");
	ASSERT_TRUE(key("Return"));
	ASSERT_TRUE(waitFor(10000, [] { return !savedPlayers().empty(); }))
	    << "Enter after the typed name saved no player (the keys went elsewhere, or Enter cancelled)";
	EXPECT_EQ(savedPlayers(), std::vector<std::wstring>{L"Zoe"});
	EXPECT_TRUE(gameRunning());
	std::this_thread::sleep_for(std::chrono::milliseconds(1000));
	screenshot("player-made");
}

// The main menu's keyboard focus starts on Play, not on Quit, and Enter there quits nothing; Enter on the
// pause menu goes back to the level: neither quits nor asks to.
TEST_F(KeyboardFocusScreens, TheFocusStartsOffQuitAndEnterNeverQuits)
{
	writePlayer(L"Ada", -1);
	ASSERT_FALSE(HasFatalFailure());
	startGame();
	ASSERT_FALSE(HasFatalFailure());
	const SceneNodeRect newGame = node("MainMenuScene.qscn", {"Scene", "NewGameButton"});
	const SceneNodeRect quit = node("MainMenuScene.qscn", {"Scene", "QuitButton"});
	const SceneNodeRect quitNo = node("QuitConfirmationScene.qscn", {"Scene", "NoButton"});
	ASSERT_TRUE(waitForLook(newGame, buttonBlue, 60000)) << "the main menu did not appear";
	waitUntilStill(newGame);
	screenshot("main-menu");
	EXPECT_GT(focusRingAround(newGame), 200) << "Play shows no focus ring";
	EXPECT_LT(focusRingAround(quit), 20) << "Quit shows the focus ring";
	ASSERT_TRUE(key("Return"));
	std::this_thread::sleep_for(std::chrono::milliseconds(1500));
	EXPECT_TRUE(gameRunning()) << "Enter on the main menu ended the game";
	EXPECT_FALSE(looks(quitNo, buttonBlue)) << "Enter on the main menu asked to quit";
	screenshot("main-menu-after-enter");

	// Into the first level, then its pause menu.
	playIntoTheFirstLevel();
	ASSERT_FALSE(HasFatalFailure());
	// The goals have gone and the level stands: Esc on a screen still moving would be dropped.
	ASSERT_TRUE(waitUntilScreenStands()) << "the level did not come to stand";
	const SceneNodeRect resume = node("InGameMenuScene.qscn", {"Scene", "ResumeButton"});
	const SceneNodeRect exitGame = node("InGameMenuScene.qscn", {"Scene", "ExitGameButton"});
	ASSERT_TRUE(key("Escape"));
	ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "Esc did not open the pause menu";
	waitUntilStill(resume);
	screenshot("pause-menu");
	EXPECT_GT(focusRingAround(resume), 200) << "Resume shows no focus ring";
	EXPECT_LT(focusRingAround(exitGame), 20) << "the quit button shows the focus ring";
	ASSERT_TRUE(key("Return"));
	ASSERT_TRUE(waitFor(5000, [&] { return gameRunning() && !looks(resume, buttonBlue); }))
	    << "Enter on the pause menu did not go back to the level (game running: " << gameRunning() << ")";
	std::this_thread::sleep_for(std::chrono::milliseconds(1000));
	EXPECT_TRUE(gameRunning()) << "Enter on the pause menu ended the game";
	EXPECT_FALSE(looks(quitNo, buttonBlue)) << "Enter on the pause menu asked to quit";
	screenshot("pause-menu-left");
}
