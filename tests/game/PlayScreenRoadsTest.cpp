#include "ScreenInk.h"
#include "content/CDictionary.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "content/IFileSystem.h"
#include "data/ProfileKeys.h"

#include <cmath>
#include <cstdlib>

// Last: it brings Xlib, whose macros clash with names in the engine headers.
#include "GameWindowFixture.h"

// The play screen as a player meets it on level 2, driven only by X input: the HUD's day bar runs, a
// campsite and a cafe are built (the panel's work bar fills), the cafe's happy hour is started from its
// panel (its button fills and money stars rise as it pays), and losing the window's focus pauses the level
// until the in-game menu is closed, after which the day runs on. On the way, the dark strip of the hint
// line shows just while the line has words to say.
using namespace gameinput;

namespace
{
// A player back from level 1 who has bought the cafe, with the tutorial and the tips turned off.
void setUpCafePlayer(CProfile& player)
{
	player.setInt(ProfileKey::LevelIndex, 1);
	player.setString(ProfileKey::BoughtUpgrades, "Cafe");
	player.setBool(ProfileKey::ShowTutorialOn, false);
	player.setBool(ProfileKey::ShowTipsOn, false);
}

// The white of a blue button's caption.
bool captionWhite(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xd0 && g >= 0xd0 && b >= 0xd0;
}

// The blue-grey of a button that is off.
bool offGrey(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0x60 && r <= 0xb0 && g >= r && g <= r + 0x10 && b >= g && b - r >= 0x08 && b - r <= 0x20;
}

// Paint white, whiter than the clouds drifting over the city.
bool paintWhite(unsigned long rgb)
{
	return ((rgb >> 16) & 0xff) >= 0xfa && ((rgb >> 8) & 0xff) >= 0xfa && (rgb & 0xff) >= 0xfa;
}

// The recharge fill of a feature button, and the money star: the gold of the game's art.
bool gold(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0x98 && g >= 0x60 && r > g && g > b + 0x28 && b < 0x90;
}

// The hint strip's dark blue over the city.
bool stripBlue(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r < 0x40 && g < 0x50 && b < 0x60 && b >= r;
}

// The light cream of the hint line's thin letters; grass is greener, clouds and cars a colder white.
bool hintCream(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0x70 && g >= 0x70 && b >= 0x60 && r >= b + 0x08 && std::abs(r - g) <= 0x20;
}

// The star's own gold, brighter than anything of the cafe's picture below it.
bool starGold(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r >= 0xd8 && g >= 0x98 && b < 0x70;
}

// Anything but the plain cream of an order's cover.
bool notCoverCream(unsigned long rgb)
{
	const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
	return r < 0xfa || std::abs(g - 0xf8) > 4 || std::abs(b - 0xdc) > 6;
}

class PlayScreenRoadScreens : public GameWindowTest
{
protected:
	PlayScreenRoadScreens() : GameWindowTest("play-") {}

	void TearDown() override
	{
		if (other)
			XDestroyWindow(display, other);
		GameWindowTest::TearDown();
	}

	SceneNodeRect playNode(std::initializer_list<const char*> rest) const
	{
		std::vector<std::string> path = {"InternalGamePlayScene", "GameMenu"};
		path.insert(path.end(), rest.begin(), rest.end());
		return node("GamePlayScene.qscn", path);
	}

	SceneNodeRect lot(const char* name, const char* level = "level2") const
	{
		const SceneNodeRect place =
		    scenefile::findNode(sourceDir() + "/assets/levels/" + level + "/Level.qscn", {"Buildings", name});
		EXPECT_TRUE(place.found) << name;
		return place;
	}

	// The middle half of a lot, where a click surely lands on it.
	static SceneNodeRect middleOf(const SceneNodeRect& place)
	{
		return {place.x + place.width / 4, place.y + place.height / 4, place.width / 2, place.height / 2, true};
	}

	// The pixels along the middle row of a node, as the window shows them now.
	std::vector<unsigned long> strip(const SceneNodeRect& rect)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		std::vector<unsigned long> pixels;
		for (int i = 0; i < 64 && !image.empty(); ++i)
		{
			const auto [x, y] = toWindow(rect.x + rect.width * i / 64.0f, rect.centerY());
			pixels.push_back(image.at(x, y));
		}
		return pixels;
	}

	// The pixels of a node on a grid, to tell whether what it shows has changed.
	std::vector<unsigned long> pixels(const SceneNodeRect& rect)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		std::vector<unsigned long> out;
		for (int row = 0; row < 8 && !image.empty(); ++row)
			for (int column = 0; column < 24; ++column)
			{
				const auto [x, y] = toWindow(rect.x + rect.width * column / 24.0f, rect.y + rect.height * row / 8.0f);
				out.push_back(image.at(x, y));
			}
		return out;
	}

	// Count of the rectangle's pixels (of the virtual screen) that pass the test.
	int count(const SceneNodeRect& rect, bool (*test)(unsigned long))
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		int found = 0;
		for (float y = rect.y; y < rect.y + rect.height && !image.empty(); y += 1.0f)
			for (float x = rect.x; x < rect.x + rect.width; x += 1.0f)
			{
				const auto [wx, wy] = toWindow(x, y);
				if (wx >= 0 && wy >= 0 && wx < width && wy < height)
					found += test(image.at(wx, wy)) ? 1 : 0;
			}
		return found;
	}

	// Whether what the node shows changes within the time, sampled every periodMs.
	bool moves(const SceneNodeRect& rect, int timeoutMs, int periodMs = 500)
	{
		const std::vector<unsigned long> first = strip(rect);
		return waitFor(timeoutMs, [&] { return gameRunning() && strip(rect) != first; }, periodMs);
	}

	// Rows of the button's left edge that show the gold of its fill.
	int goldRows(const SceneNodeRect& button)
	{
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		int rows = 0;
		for (int row = 2; row < 99 && !image.empty(); ++row)
		{
			const auto [x, y] = toWindow(button.x + 8, button.y + static_cast<float>(row));
			rows += gold(image.at(x, y)) ? 1 : 0;
		}
		return rows;
	}

	// Gives the focus to a window of another program, as a click on another window on a desktop does.
	void focusElsewhere()
	{
		if (!other)
		{
			other = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
			XMapWindow(display, other);
			XSync(display, False);
			std::this_thread::sleep_for(std::chrono::milliseconds(300));
		}
		XSetInputFocus(display, other, RevertToParent, CurrentTime);
		XSync(display, False);
	}

	// The strip is seen at its two ends, beyond the reach of the centred hint text.
	bool stripShown()
	{
		const SceneNodeRect strip = playNode({"HintStrip"});
		return looks({strip.x + 2, strip.y + 3, 8, strip.height - 6, true}, stripBlue) &&
		       looks({strip.x + strip.width - 10, strip.y + 3, 8, strip.height - 6, true}, stripBlue);
	}

	// Whether the hint line shows words, from the page's hint or from its work panel.
	bool hintSaid() { return count(playNode({"ActionsTabScene", "Tab6", "HintText"}), hintCream) >= 20; }

	bool pause(int ms)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
		return gameRunning();
	}

	Window other = 0;
};
} // namespace

TEST_F(PlayScreenRoadScreens, AFeatureStartedFromItsPanelPaysAndTheLevelSurvivesAFocusLoss)
{
	writePlayer(L"Ada", 0, setUpCafePlayer);
	ASSERT_FALSE(HasFatalFailure());
	startGame();
	ASSERT_FALSE(HasFatalFailure());

	// Menu, map (level 2 chosen, its cafe bought), Play, the level's goals.
	enterTheChosenLevel();
	ASSERT_FALSE(HasFatalFailure());
	screenshot("level2-start");

	// The day bar runs with the day.
	const SceneNodeRect dayBar = playNode({"MoneyNode", "ProgressBar"});
	const std::vector<unsigned long> dayAtStart = strip(dayBar);
	ASSERT_TRUE(moves(dayBar, 15000)) << "the day bar does not move while the day passes";

	// A campsite on the second lot and a cafe beside it on the first.
	const SceneNodeRect place1 = lot("Place1"), place2 = lot("Place2");
	const SceneNodeRect middle1 = middleOf(place1);
	const SceneNodeRect middle2 = middleOf(place2);
	ASSERT_TRUE(looks(middle1, lotSand) && looks(middle2, lotSand)) << "the lots are not drawn";
	const SceneNodeRect hotels = playNode({"ActionsTabScene", "Tab10", "HotelsButton"});
	const SceneNodeRect joys = playNode({"ActionsTabScene", "Tab10", "JoysButton"});
	const SceneNodeRect hotelCards = playNode({"ActionsTabScene", "Tab1", "HotelsBuildList"});
	const SceneNodeRect joyCards = playNode({"ActionsTabScene", "Tab3", "JoysBuildList"});
	const SceneNodeRect campsiteCard = {hotelCards.x, hotelCards.y, hotelCards.height * 0.8f, hotelCards.height, true};
	const SceneNodeRect cafeCard = {joyCards.x, joyCards.y, joyCards.height * 0.8f, joyCards.height, true};
	const SceneNodeRect money = playNode({"MoneyNode", "MoneyText"});
	const std::vector<unsigned long> moneyAtStart = pixels(money);
	struct Order
	{
		SceneNodeRect place, group, card;
	};
	// The card under the pointer has the hint line name it, on the strip.
	const SceneNodeRect hintLine = playNode({"ActionsTabScene", "Tab6", "HintText"});
	for (const Order& order : {Order{middle2, hotels, campsiteCard}, Order{middle1, joys, cafeCard}})
	{
		ASSERT_TRUE(clickUntil(order.place, [&] { return looks(order.group, buttonBlue); }, 3, 2000))
		    << "no build tabs on the lot";
		ASSERT_TRUE(click(order.group) && waitUntilScreenStands());
		const std::vector<unsigned long> tabHint = pixels(hintLine);
		ASSERT_TRUE(pointAt(order.card.centerX(), order.card.centerY()));
		EXPECT_TRUE(waitFor(3000, [&] { return pixels(hintLine) != tabHint && hintSaid() && stripShown(); }))
		    << "the hovered card's hint (said: " << hintSaid() << ", strip: " << stripShown() << ")";
		ASSERT_TRUE(click(order.card) && waitUntilScreenStands());
	}
	screenshot("level2-ordered");
	EXPECT_NE(pixels(money), moneyAtStart) << "the money shown did not pay for the builds";

	// The cafe is chosen last: its panel's work bar fills while it goes up.
	const SceneNodeRect workBar = playNode({"ActionsTabScene", "Tab6", "ProgressNode", "ProgressBar"});
	ASSERT_TRUE(waitFor(20000, [&] { return gameRunning() && !looks(middle1, lotSand); }))
	    << "the cafe's lot did not become a building site";
	ASSERT_TRUE(moves(workBar, 20000, 300)) << "the work bar does not move while the cafe is built";
	screenshot("level2-cafe-building");
	// The work's own hint stands on the hint line meanwhile, on the strip like any other.
	EXPECT_TRUE(hintSaid()) << "the work under way says nothing on the hint line";
	EXPECT_TRUE(stripShown()) << "the work's hint stands on the city without its strip";

	// Once it is open, its panel offers the happy hour: the only feature, alone in the panel's row.
	SceneNodeRect feature = playNode({"ActionsTabScene", "Tab6", "JoyButtonsNode", "ActiveFeature1Button"});
	feature.x = 625;
	// The button's left edge, beside its icon, and its lowest rows, where the fill starts.
	const SceneNodeRect face = {feature.x + 4, feature.y + 20, 14, 60, true};
	const SceneNodeRect bottom = {feature.x + 8, feature.y + 84, feature.width - 16, 12, true};
	ASSERT_TRUE(clickUntil(middle1, [&] { return looks(face, buttonBlue); }, 30, 2000))
	    << "the finished cafe's panel shows no feature button";
	screenshot("level2-cafe-panel");
	EXPECT_FALSE(looks(bottom, gold)) << "the feature's fill shows before it was started";
	// The work's hint gone, the finished cafe's panel says how to run it, on the strip.
	EXPECT_TRUE(waitFor(3000, [&] { return hintSaid() && stripShown(); }))
	    << "the finished cafe's panel (said: " << hintSaid() << ", strip: " << stripShown() << ")";

	// The star rises from the cafe's middle: watched between the HUD and the lot, where the cafe's own
	// picture is still and the feature's icon (beside the cafe) does not reach.
	const float cafeMiddle = place1.x + place1.width / 2;
	const SceneNodeRect sky = {cafeMiddle - 28, 74, 56, place1.y + 10 - 74, true};
	const std::vector<unsigned long> moneyBefore = pixels(money);
	const int goldBefore = count(sky, starGold);
	ASSERT_TRUE(click(feature));
	ASSERT_TRUE(pause(300) && pointAt(520, 330));
	ASSERT_TRUE(waitFor(8000, [&] { return gameRunning() && looks(bottom, gold); }))
	    << "the started feature shows no fill on its button";
	screenshot("level2-feature-running");

	// The fill shows the feature's time: it drains while the feature runs.
	const int filled = goldRows(feature);
	EXPECT_TRUE(waitFor(10000, [&] { return gameRunning() && goldRows(feature) != filled; }, 300))
	    << "the feature's fill stands still at " << filled << " rows";

	// It pays every few seconds: each payment raises a star and the money grows.
	bool starSeen = false;
	int mostGold = 0;
	ASSERT_TRUE(waitFor(
	    25000,
	    [&]
	    {
		    const int seen = count(sky, starGold);
		    mostGold = std::max(mostGold, seen);
		    if (!starSeen && seen >= goldBefore + 30)
		    {
			    starSeen = true;
			    screenshot("level2-money-star");
		    }
		    return starSeen && pixels(money) != moneyBefore;
	    },
	    30))
	    << "the feature's income came with no money star (star seen: " << starSeen << ", gold " << goldBefore
	    << " before, at most " << mostGold << ") or no change of the money";

	// Focus to another window: the in-game menu comes over a paused level.
	const SceneNodeRect resume = node("InGameMenuScene.qscn", {"Scene", "ResumeButton"});
	focusElsewhere();
	ASSERT_TRUE(waitForLook(resume, buttonBlue, 10000)) << "losing the focus did not open the in-game menu";
	ASSERT_TRUE(waitUntilScreenStands());
	screenshot("level2-focus-lost");
	const std::vector<unsigned long> dayPaused = strip(dayBar);
	ASSERT_TRUE(pause(4000));
	EXPECT_EQ(strip(dayBar), dayPaused) << "the day ran on behind the in-game menu";

	// Focus back and Resume: the day runs again from where it stood.
	XDestroyWindow(display, other);
	XSync(display, False);
	other = 0;
	ASSERT_TRUE(xdotool({"windowfocus", std::to_string(window)}));
	ASSERT_TRUE(waitUntilScreenStands());
	ASSERT_TRUE(clickUntil(resume, [&] { return !looks(resume, buttonBlue); })) << "Resume did not close the menu";
	ASSERT_TRUE(waitUntilScreenStands());
	screenshot("level2-resumed");
	EXPECT_TRUE(moves(dayBar, 15000)) << "the day bar stands still after the focus came back";
	EXPECT_NE(strip(dayBar), dayAtStart);
	screenshot("level2-day-running");
}

// Level 8's fishing center stands run down: its panel's button says Restore, in the game's own words and
// font; pressed, it sends the workers (the work bar fills), and the restored sight's panel offers its
// contest instead.
TEST_F(PlayScreenRoadScreens, ARunDownSightIsRestoredFromItsPanelAndThenOffersItsFeature)
{
	// Level 8 is the first with a run-down sight.
	ASSERT_NO_FATAL_FAILURE(playLevel(8, "Cafe;Hostel;Statue;TruckStation;GuestHouse"));
	screenshot("level8-start");

	const SceneNodeRect site = lot("Place7", "level8");
	const SceneNodeRect middle = middleOf(site);
	const SceneNodeRect serve =
	    playNode({"ActionsTabScene", "Tab6", "CustomServiceButtonsNode", "CustomServeButton"});
	// The caption's box: the restore look's text part, 120 x 38 at the button's corner, centred; seen
	// inside the button's light rim.
	const SceneNodeRect captionBox = {serve.x, serve.y, 120, 38, true};
	const SceneNodeRect caption = {serve.x + 5, serve.y + 8, 110, 24, true};
	const SceneNodeRect face = {serve.x + 6, serve.y + 6, 20, 26, true};
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(face, buttonBlue); }, 3, 3000))
	    << "the run-down fishing center's panel shows no button";
	ASSERT_TRUE(waitUntilScreenStands());
	screenshot("level8-sight-rundown");

	const SmartPointer<CFont> font = readFont(binaryDir() + "/bin/assets/scenes/fonts/arial_18_bold.qfnt");
	ASSERT_TRUE(font) << "the caption's font cannot be read";
	SmartPointer<IFileSystem> files(createFileSystem());
	SmartPointer<CDictionary> texts(new CDictionary(files.get()));
	ASSERT_TRUE(texts->loadFile((sourceDir() + "/assets/strings/Dictionary.xml").c_str()));
	const InkSpan expected = laidOutInk(font.get(), 18.0f, captionBox, texts->getText("GamePlay_Restore"), 2);
	const InkSpan other = laidOutInk(font.get(), 18.0f, captionBox, texts->getText("GamePlay_Serve"), 2);
	ASSERT_FALSE(expected.empty);
	ASSERT_GT(other.left - expected.left, 4.0f) << "the two captions are too alike to tell apart";
	ASSERT_TRUE(pointAt(520, 330) && waitUntilScreenStands());
	const InkSpan seen = inkSeen(caption, captionWhite);
	EXPECT_FALSE(seen.empty) << "the button shows no caption";
	EXPECT_NEAR(seen.left, expected.left, 2.5f) << "the caption does not read \"Restore\"";
	EXPECT_NEAR(seen.right, expected.right, 2.5f) << "the caption does not read \"Restore\"";

	// Pressed, the restoration runs: the panel's work bar moves.
	const SceneNodeRect workBar = playNode({"ActionsTabScene", "Tab6", "ProgressNode", "ProgressBar"});
	ASSERT_TRUE(click(serve));
	ASSERT_TRUE(pause(300) && pointAt(520, 330));
	ASSERT_TRUE(moves(workBar, 15000, 300)) << "the work bar does not move while the sight is restored";
	screenshot("level8-sight-restoring");
	// Meanwhile the run-down look fades into the restored one, with no white added to either: a fade under
	// an added tint would paint the whole building white.
	float whitest = 0.0f;
	waitFor(
	    6000,
	    [&]
	    {
		    whitest = std::max(whitest, share(middle, paintWhite));
		    return !gameRunning();
	    },
	    300);
	screenshot("level8-sight-half-restored");
	EXPECT_LT(whitest, 0.5f) << "the fishing center turned white while it was restored";

	// The feature's tall look: its left edge beside the icon, below the reach of the small restore look.
	const SceneNodeRect featureFace = {serve.x + 4, serve.y + 44, 14, 40, true};
	// Restored, its panel shows the contest's button where Restore stood, without that caption. While the
	// workers are at it, the panel shows their work instead of any button.
	ASSERT_TRUE(clickUntil(middle,
	                       [&]
	                       {
		                       const InkSpan now = inkSeen(caption, captionWhite);
		                       return looks(featureFace, buttonBlue) &&
		                              (now.empty || std::fabs(now.left - expected.left) > 2.5f);
	                       },
	                       20, 2000))
	    << "the restored sight's panel still offers Restore";
	ASSERT_TRUE(pointAt(520, 330) && waitUntilScreenStands());
	screenshot("level8-sight-restored");
}

// Level 4 starts with a campsite of the player's. Its Sell button puts it up for sale; a buyer calls
// within the level's time, and the offer page's Accept sells it: the money grows and the campsite is the
// city's. Then the city puts a lot up for sale, and its Buy makes it the player's.
TEST_F(PlayScreenRoadScreens, ACampsiteIsSoldToABuyerAndALotTheCityOffersIsBought)
{
	// Buyers call within seconds, and the city's first lot goes up for sale soon after the start.
	ASSERT_NO_FATAL_FAILURE(playFromEditedCopy({
	    {"levels/level4/LevelConfiguration.xml", R"(Name="BuildingsBuyRequestTime" Value="15000;45000")",
	     R"(Name="BuildingsBuyRequestTime" Value="3000;4000")"},
	    {"levels/level4/LevelConfiguration.xml", R"(BuildingTypes="BuildingPlace" TimeRange="40000;70000")",
	     R"(BuildingTypes="BuildingPlace" TimeRange="10000;12000")"},
	}));
	ASSERT_NO_FATAL_FAILURE(playLevel(3, "Cafe;Hostel"));

	const SceneNodeRect site = lot("Place4", "level4");
	const SceneNodeRect middle = middleOf(site);
	const SceneNodeRect sell = playNode({"ActionsTabScene", "Tab6", "HotelButtonsNode", "SellButton"});
	const SceneNodeRect accept = playNode({"ActionsTabScene", "Tab9", "AcceptSellOfferButton"});
	const SceneNodeRect buy = playNode({"ActionsTabScene", "Tab7", "BuyButton"});
	const SceneNodeRect money = playNode({"MoneyNode", "MoneyText"});
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(sell, buttonBlue); }, 3, 3000))
	    << "the campsite's panel shows no Sell button";
	const std::vector<unsigned long> sellLook = pixels(sell);
	ASSERT_TRUE(click(sell) && waitUntilScreenStands());
	// For sale, the button turns into the one that takes the sale back.
	EXPECT_NE(pixels(sell), sellLook) << "the Sell button did not change after the campsite was put up for sale";
	ASSERT_TRUE(pointAt(520, 250) && waitUntilScreenStands());
	screenshot("level4-for-sale");

	// A buyer calls: the campsite's panel becomes the offer's, whose Accept sells it.
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(accept, buttonBlue); }, 30, 2000))
	    << "no buyer's offer came for the campsite";
	ASSERT_TRUE(pointAt(520, 250) && waitUntilScreenStands());
	screenshot("level4-offer");
	const std::vector<unsigned long> moneyBefore = pixels(money);
	ASSERT_TRUE(click(accept) && waitUntilScreenStands());
	EXPECT_NE(pixels(money), moneyBefore) << "the money shown did not grow by the sale";
	// Sold, it is the city's: its panel is the buy page, whose Buy stays off while the city does not sell.
	EXPECT_TRUE(clickUntil(middle, [&] { return looks(buy, offGrey); }, 3, 3000))
	    << "the sold campsite's panel is not the city's buy page";
	ASSERT_TRUE(pointAt(520, 250) && waitUntilScreenStands());
	screenshot("level4-sold");

	// Then the city puts an empty lot up for sale: found by its panel's Buy, which buys
	// it (the money shown falls) and gives the lot the build tabs.
	std::vector<SceneNodeRect> lots;
	for (int i = 1; i <= 16; ++i)
	{
		const std::string name = "Place" + std::to_string(i);
		const SceneNodeRect place =
		    scenefile::findNode(sourceDir() + "/assets/levels/level4/Level.qscn", {"Buildings", name});
		if (place.found && name != "Place4")
			lots.push_back({place.x + place.width / 4, place.y + place.height / 4, place.width / 2,
			                place.height / 2, true});
	}
	const SceneNodeRect hotels = playNode({"ActionsTabScene", "Tab10", "HotelsButton"});
	SceneNodeRect offered{};
	ASSERT_TRUE(waitFor(
	    90000,
	    [&]
	    {
		    for (const SceneNodeRect& lot : lots)
			    if (click(lot) && waitUntilScreenStands() && looks(buy, buttonBlue))
			    {
				    offered = lot;
				    return true;
			    }
		    return !gameRunning();
	    },
	    500))
	    << "no lot was put up for sale";
	ASSERT_TRUE(offered.found && gameRunning());
	const std::vector<unsigned long> moneyBeforeBuying = pixels(money);
	ASSERT_TRUE(click(buy) && waitUntilScreenStands());
	EXPECT_NE(pixels(money), moneyBeforeBuying) << "the money shown did not pay for the lot";
	EXPECT_TRUE(clickUntil(offered, [&] { return looks(hotels, buttonBlue); }, 3, 3000))
	    << "the bought lot's panel offers no build tabs";
	ASSERT_TRUE(pointAt(520, 250) && waitUntilScreenStands());
	screenshot("level4-lot-bought");
}

// Level 6: a statue built from the leisure cards gets dirty, as the level's events have it; its panel's
// Clean sends a worker and the statue is clean again (its Clean button goes).
TEST_F(PlayScreenRoadScreens, AStatueBuiltFromItsCardGetsDirtyAndIsCleanedFromItsPanel)
{
	// The statue gets dirty as soon as a statue may (ten seconds after it stands or was cleaned).
	ASSERT_NO_FATAL_FAILURE(playFromEditedCopy({
	    {"levels/level6/LevelConfiguration.xml",
	     R"(BuildingTypes="Statue" FirstTimeRange="60000;80000" PeriodRange="70000;100000")",
	     R"(BuildingTypes="Statue" FirstTimeRange="3000;4000" PeriodRange="3000;4000")"},
	}));
	ASSERT_NO_FATAL_FAILURE(playLevel(5, "Cafe;Hostel;Statue"));

	const SceneNodeRect site = lot("Place5", "level6");
	const SceneNodeRect middle = middleOf(site);
	const SceneNodeRect joys = playNode({"ActionsTabScene", "Tab10", "JoysButton"});
	const SceneNodeRect cards = playNode({"ActionsTabScene", "Tab3", "JoysBuildList"});
	// The statue is the fourth leisure card; each card takes 104 pixels of the list.
	const SceneNodeRect statueCard = {cards.x + 3 * 104 + 4, cards.y + 2, 96, 112, true};
	const SceneNodeRect clean = playNode({"ActionsTabScene", "Tab6", "JoyButtonsNode", "CleanButton"});
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(joys, buttonBlue); }, 3, 3000)) << "no build tabs on the lot";
	ASSERT_TRUE(click(joys) && waitUntilScreenStands());
	ASSERT_TRUE(click(statueCard) && waitUntilScreenStands());
	ASSERT_TRUE(pointAt(520, 250));
	ASSERT_TRUE(waitFor(20000, [&] { return gameRunning() && !looks(middle, lotSand); }))
	    << "the statue's card did not start a building on the lot";
	screenshot("level6-statue-ordered");

	// Dirty, its panel offers Clean.
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(clean, buttonBlue); }, 60, 2000))
	    << "the statue never got dirty, or its panel offers no Clean";
	ASSERT_TRUE(pointAt(520, 250) && waitUntilScreenStands());
	screenshot("level6-statue-dirty");
	ASSERT_TRUE(click(clean) && pause(300) && pointAt(520, 250));
	// Clean again, its panel has no Clean button.
	ASSERT_TRUE(waitFor(
	    30000,
	    [&]
	    {
		    return click(middle) && waitUntilScreenStands() && pointAt(520, 250) && waitUntilScreenStands() &&
		           !looks(clean, buttonBlue) && !looks(clean, offGrey);
	    },
	    1500))
	    << "the statue stays dirty after Clean";
	screenshot("level6-statue-cleaned");
}

// Level 4's campsite is demolished from its panel and the lot is bare again; a campsite ordered on it is
// stopped from its work panel, and the lot is bare once more with its build tabs back.
TEST_F(PlayScreenRoadScreens, ACampsiteIsDemolishedAndABuildIsStoppedHalfWay)
{
	ASSERT_NO_FATAL_FAILURE(playLevel(3, "Cafe;Hostel"));

	const SceneNodeRect site = lot("Place4", "level4");
	const SceneNodeRect middle = middleOf(site);
	const SceneNodeRect demolish = playNode({"ActionsTabScene", "Tab6", "HotelButtonsNode", "DestroyButton"});
	const SceneNodeRect stop = playNode({"ActionsTabScene", "Tab6", "ProgressNode", "AbortButton"});
	const SceneNodeRect hotels = playNode({"ActionsTabScene", "Tab10", "HotelsButton"});
	const SceneNodeRect cards = playNode({"ActionsTabScene", "Tab1", "HotelsBuildList"});
	const SceneNodeRect campsiteCard = {cards.x + 4, cards.y + 2, 96, 112, true};
	ASSERT_FALSE(looks(middle, lotSand)) << "the campsite is not drawn on its lot";
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(demolish, buttonBlue); }, 3, 3000))
	    << "the campsite's panel shows no Demolish button";
	ASSERT_TRUE(click(demolish) && pause(300) && pointAt(520, 250));
	ASSERT_TRUE(waitFor(30000, [&] { return gameRunning() && looks(middle, lotSand); }))
	    << "the demolished campsite's lot is not bare";
	screenshot("level4-demolished");

	// A new campsite ordered, then stopped while it goes up.
	ASSERT_TRUE(clickUntil(middle, [&] { return looks(hotels, buttonBlue); }, 3, 3000))
	    << "the bare lot's panel offers no build tabs";
	ASSERT_TRUE(click(hotels) && waitUntilScreenStands());
	ASSERT_TRUE(click(campsiteCard) && waitUntilScreenStands());
	ASSERT_TRUE(pointAt(520, 250));
	ASSERT_TRUE(waitForLook(stop, buttonBlue, 10000)) << "the ordered campsite's work panel shows no Stop";
	screenshot("level4-building");
	ASSERT_TRUE(click(stop) && pause(300) && pointAt(520, 250));
	EXPECT_TRUE(waitFor(10000, [&] { return gameRunning() && looks(middle, lotSand) && looks(hotels, buttonBlue); }))
	    << "the stopped build did not give the lot back with its build tabs";
	screenshot("level4-build-stopped");
}

// Level 21: with a PR agency running, a letter with money comes to one of the player's hotels, in sight
// though the hotels stand under the goals panel; a click on that hotel takes the money, and the letter goes.
TEST_F(PlayScreenRoadScreens, ALetterWithMoneyComesToAHotelAndAClickTakesIt)
{
	// Letters are asked for every few seconds, so one comes as soon as the hotels and the agency stand; a
	// hotel whose letter was taken gets none for five seconds.
	ASSERT_NO_FATAL_FAILURE(playFromEditedCopy({
	    {"levels/level21/LevelConfiguration.xml",
	     R"(Type="RegularLetterRequest" FirstTimeRange="90000;120000" PeriodRange="60000;90000")",
	     R"(Type="RegularLetterRequest" FirstTimeRange="3000;4000" PeriodRange="3000;4000")"},
	}));
	ASSERT_NO_FATAL_FAILURE(playLevel(22, "Cafe;Hostel;Statue;TruckStation;GuestHouse;Garden;CityMall;REAgency;"
	                                      "BusinessHotel;Memorial;AquaPark;PRAgency"));
	const SceneNodeRect hotelsButton = playNode({"ActionsTabScene", "Tab10", "HotelsButton"});
	const SceneNodeRect businessButton = playNode({"ActionsTabScene", "Tab10", "FactoriesButton"});
	const SceneNodeRect hotelCards = playNode({"ActionsTabScene", "Tab1", "HotelsBuildList"});
	const SceneNodeRect businessCards = playNode({"ActionsTabScene", "Tab2", "FactoriesBuildList"});
	struct Order
	{
		const char* place;
		SceneNodeRect group;
		SceneNodeRect card;
	};
	// The PR agency is the third business card; the campsite the first hotel card.
	const Order orders[] = {
	    {"Place1", businessButton, {businessCards.x + 2 * 104 + 4, businessCards.y + 2, 96, 112, true}},
	    {"Place2", hotelsButton, {hotelCards.x + 4, hotelCards.y + 2, 96, 112, true}},
	    {"Place3", hotelsButton, {hotelCards.x + 4, hotelCards.y + 2, 96, 112, true}},
	};
	const SceneNodeRect workers = playNode({"WorkersAmountTabText"});
	const std::vector<unsigned long> allWorkersHome = pixels(workers);
	for (const Order& order : orders)
	{
		SCOPED_TRACE(order.place);
		const SceneNodeRect middle = middleOf(lot(order.place, "level21"));
		ASSERT_TRUE(clickUntil(middle, [&] { return looks(order.group, buttonBlue); }, 3, 3000))
		    << "no build tabs on the lot";
		ASSERT_TRUE(click(order.group) && waitUntilScreenStands());
		ASSERT_TRUE(click(order.card) && pause(300) && pointAt(520, 250));
		ASSERT_TRUE(waitFor(20000, [&] { return gameRunning() && !looks(middle, lotSand); }))
		    << "the card did not start a building on the lot";
	}
	screenshot("level21-ordered");
	// Every builder home again: the three buildings stand, and no delivery moves about the lots.
	ASSERT_TRUE(waitFor(90000, [&] { return pixels(workers) == allWorkersHome || !gameRunning(); }, 500));
	ASSERT_TRUE(waitUntilScreenStands());

	// The letter stands above its hotel, or on it where the goals panel covers the spot above: a cream
	// envelope with a red seal, in sight either way.
	const auto sealRed = [](unsigned long rgb)
	{
		const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
		return r >= 0xc0 && g >= 0x28 && g <= 0x60 && b >= 0x18 && b <= 0x50;
	};
	const auto letterBox = [&](const char* name)
	{
		const SceneNodeRect place = lot(name, "level21");
		return SceneNodeRect{place.x, place.y - 90, 128, 120, true};
	};
	const auto redIn = [&](const SceneNodeRect& box)
	{
		int red = 0;
		const onscreen::WindowImage image = onscreen::grabWindow(display, window, 0, 0, width, height);
		for (float y = box.y; y < box.y + box.height && !image.empty(); y += 1.0f)
			for (float x = box.x; x < box.x + box.width; x += 1.0f)
			{
				const auto [wx, wy] = toWindow(x, y);
				red += sealRed(image.at(wx, wy)) ? 1 : 0;
			}
		return red;
	};
	const int redBefore[2] = {redIn(letterBox("Place2")), redIn(letterBox("Place3"))};
	int lettered = -1;
	const bool letterCame = waitFor(
	    170000,
	    [&]
	    {
		    for (int i = 0; i < 2; ++i)
			    if (redIn(letterBox(i == 0 ? "Place2" : "Place3")) >= redBefore[i] + 40)
				    lettered = i;
		    return lettered >= 0 || !gameRunning();
	    },
	    500);
	if (!letterCame)
		screenshot("level21-no-letter");
	ASSERT_TRUE(letterCame) << "no letter came to the campsites";
	ASSERT_TRUE(gameRunning());
	const char* hotel = lettered == 0 ? "Place2" : "Place3";
	ASSERT_TRUE(waitUntilScreenStands());
	screenshot("level21-letter");
	const SceneNodeRect money = playNode({"MoneyNode", "MoneyText"});
	const std::vector<unsigned long> moneyBefore = pixels(money);
	ASSERT_TRUE(click(middleOf(lot(hotel, "level21"))) && pause(200) && pointAt(520, 250));
	EXPECT_TRUE(waitFor(3000, [&] { return pixels(money) != moneyBefore; }, 100))
	    << "the money shown did not grow when the letter was taken";
	EXPECT_TRUE(waitFor(3000, [&] { return redIn(letterBox(hotel)) < redBefore[lettered] + 40; }, 200))
	    << "the letter stayed after it was taken";
	screenshot("level21-letter-taken");
}

// Level 3 starts with $100,000, 100 materials and two workers and nothing to earn from yet. The stock
// counters at the dock's left open their offers, all six of the materials' in a row: 250 materials are
// ordered with a click (the money falls, the page shows the truck under way instead of the offers, and
// once it has unloaded the materials counter reads 350), then one worker is trained the same way (the
// counter reads 3/3). An offer the money does not reach looks off, and one worker is spoken of as one.
TEST_F(PlayScreenRoadScreens, MaterialsAndAWorkerAreOrderedFromTheStockCountersAndArrive)
{
	ASSERT_NO_FATAL_FAILURE(playLevel(2, "Cafe"));
	ASSERT_TRUE(pointAt(520, 330) && waitUntilScreenStands());
	screenshot("level3-start");

	const std::string fonts = binaryDir() + "/bin/assets/scenes/fonts/";
	const SmartPointer<CFont> big = readFont(fonts + "arial_24_bold.qfnt");
	const SmartPointer<CFont> bold = readFont(fonts + "arial_18_bold.qfnt");
	const SmartPointer<CFont> thin = readFont(fonts + "arial_14_crisp.qfnt");
	ASSERT_TRUE(big && bold && thin) << "the HUD's fonts cannot be read";
	SmartPointer<IFileSystem> files(createFileSystem());
	SmartPointer<CDictionary> texts(new CDictionary(files.get()));
	ASSERT_TRUE(texts->loadFile((sourceDir() + "/assets/strings/Dictionary.xml").c_str()));
	// The dictionary's line with its #p places filled in order.
	const auto say = [&](const char* key, std::initializer_list<const wchar_t*> values)
	{
		irr::core::stringw line = texts->getText(key);
		for (const wchar_t* value : values)
		{
			const irr::s32 at = line.find(L"#p");
			if (at < 0)
				break;
			line = line.subString(0, at) + value + line.subString(at + 2, line.size() - at - 2);
		}
		return line;
	};
	struct Line
	{
		SceneNodeRect box;
		CFont* font;
		float size;
		int align;
		bool (*ink)(unsigned long);
	};
	const auto navy = [](unsigned long rgb)
	{
		const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
		return r < 0x40 && g < 0x4c && b < 0x60;
	};
	const auto moneyGold = [](unsigned long rgb)
	{
		const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
		return r >= 0xd0 && g >= 0xa0 && b < 0x80;
	};
	const Line money{playNode({"MoneyNode", "MoneyText"}), big.get(), 22.0f, 1, moneyGold};
	// The counters' words, clear of their buttons' rims.
	const auto inside = [](SceneNodeRect box) {
		return SceneNodeRect{box.x, box.y + 4, box.width - 8, box.height - 8, true};
	};
	const Line materials{inside(playNode({"MaterialsAmountTabText"})), big.get(), 22.0f, 1, navy};
	const Line workers{inside(playNode({"WorkersAmountTabText"})), bold.get(), 18.0f, 1, navy};
	const auto progressLine = [&](const char* page) {
		return Line{playNode({"ActionsTabScene", page, "ProgressNode", "Text"}), bold.get(), 18.0f, 2, navy};
	};
	// The hint's thin letters blend with the strip into greys lighter than it.
	const auto hintInk = [](unsigned long rgb)
	{
		const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
		return r >= 0x48 && g >= 0x4c && b >= 0x50 && std::abs(r - g) <= 0x10;
	};
	const auto hintLine = [&](const char* page) {
		return Line{playNode({"ActionsTabScene", page, "HintText"}), thin.get(), 14.0f, 2, hintInk};
	};
	// Whether the line shows these words: its ink is as wide as the game lays them out, and where.
	const auto reads = [&](const Line& line, const irr::core::stringw& words)
	{
		const InkSpan expected = laidOutInk(line.font, line.size, line.box, words, line.align);
		const InkSpan seen = inkSeen(line.box, line.ink);
		return !seen.empty && std::fabs((seen.right - seen.left) - (expected.right - expected.left)) <= 3.5f &&
		       std::fabs((seen.left + seen.right) - (expected.left + expected.right)) <= 4.0f;
	};
	// Whether two wordings can be told apart that way.
	const auto apart = [&](const Line& line, const irr::core::stringw& one, const irr::core::stringw& other)
	{
		const InkSpan a = laidOutInk(line.font, line.size, line.box, one, line.align);
		const InkSpan b = laidOutInk(line.font, line.size, line.box, other, line.align);
		return std::fabs((a.right - a.left) - (b.right - b.left)) > 5.0f ||
		       std::fabs((a.left + a.right) - (b.left + b.right)) > 8.0f;
	};
	const auto shown = [&](const Line& line)
	{
		const InkSpan seen = inkSeen(line.box, line.ink);
		return "ink from " + std::to_string(seen.left) + " to " + std::to_string(seen.right);
	};
	const auto laid = [&](const Line& line, const irr::core::stringw& words)
	{
		const InkSpan expected = laidOutInk(line.font, line.size, line.box, words, line.align);
		return ", laid out from " + std::to_string(expected.left) + " to " + std::to_string(expected.right);
	};
	EXPECT_TRUE(reads(money, L"$100,000")) << shown(money);
	EXPECT_TRUE(reads(materials, L"100")) << shown(materials);
	EXPECT_TRUE(reads(workers, L"2/2")) << shown(workers);
	// Digits are alike in width: a counter has changed when its pixels have.
	const std::vector<unsigned long> materialsAtStart = pixels(materials.box), workersAtStart = pixels(workers.box);

	// Each offer takes 104 pixels of its list; the left rim of its lower half, below the gloss and beside
	// its words, shows what the card is.
	const auto card = [&](const char* page, const char* list, int i)
	{
		const SceneNodeRect cards = playNode({"ActionsTabScene", page, "ButtonsNode", list});
		return SceneNodeRect{cards.x + i * 104.0f + 4, cards.y + 2, 96, 112, true};
	};
	const auto rim = [](const SceneNodeRect& face) { return SceneNodeRect{face.x + 2, face.y + 52, 14, 36, true}; };

	// The materials: 125, 250, 500 and 1,000 are within $100,000, 2,500 for $150,000 is not.
	const bool materialsOpened = clickUntil(
	    playNode({"ActionsTabScene", "Tab4Button"}),
	    [&] { return looks(rim(card("Tab4", "BuyMaterialsList", 1)), buttonBlue); }, 3, 3000);
	ASSERT_TRUE(pointAt(520, 330) && waitUntilScreenStands());
	screenshot("level3-materials-offers");
	ASSERT_TRUE(materialsOpened) << "the materials counter did not open its offers";
	// The first card has the list's focus, in a lighter blue.
	EXPECT_FALSE(looks(rim(card("Tab4", "BuyMaterialsList", 0)), offGrey)) << "125 materials look off";
	for (int i = 1; i < 4; ++i)
		EXPECT_TRUE(looks(rim(card("Tab4", "BuyMaterialsList", i)), buttonBlue)) << "materials offer " << i;
	EXPECT_FALSE(looks(rim(card("Tab4", "BuyMaterialsList", 4)), buttonBlue)) << "2,500 materials look payable";
	EXPECT_TRUE(looks(rim(card("Tab4", "BuyMaterialsList", 4)), offGrey)) << "2,500 materials do not look off";
	// The last offer, 5,000 for $250,000, has its place too, at the end of the row.
	EXPECT_TRUE(looks(rim(card("Tab4", "BuyMaterialsList", 5)), offGrey)) << "5,000 materials are not offered";

	const SceneNodeRect offer250 = card("Tab4", "BuyMaterialsList", 1);
	ASSERT_TRUE(pointAt(offer250.centerX(), offer250.centerY()));
	EXPECT_TRUE(waitFor(3000,
	                    [&] {
		                    return reads(hintLine("Tab4"), say("Hint_MaterialsBuy", {L"250", L"22,500"}));
	                    }))
	    << "the hovered offer's hint: " << shown(hintLine("Tab4"))
	    << laid(hintLine("Tab4"), say("Hint_MaterialsBuy", {L"250", L"22,500"}));
	screenshot("level3-materials-hovered");
	ASSERT_TRUE(click(offer250));
	ASSERT_TRUE(pause(300) && pointAt(520, 330));
	const Line truck = progressLine("Tab4");
	ASSERT_TRUE(apart(truck, say("InProgress_PBMaterials", {L"250"}), texts->getText("Hint_MaterialsTab")));
	ASSERT_TRUE(waitFor(3000, [&] { return reads(truck, say("InProgress_PBMaterials", {L"250"})); }))
	    << "the page does not say the materials are on their way: " << shown(truck)
	    << laid(truck, say("InProgress_PBMaterials", {L"250"}));
	screenshot("level3-materials-on-their-way");
	EXPECT_TRUE(reads(money, L"$77,500")) << "the money did not fall by $22,500: " << shown(money);
	// While the truck runs, its cover stands where the offers were: none of them shows, in any look, and
	// their words do not show through (the bar lies over the second and third).
	for (int i : {0, 3, 4})
	{
		const SceneNodeRect face = card("Tab4", "BuyMaterialsList", i);
		EXPECT_FALSE(looks(rim(face), buttonBlue) || looks(rim(face), offGrey)) << "materials offer " << i << " shows";
		const SceneNodeRect words = {face.x + 2, face.y + 56, i == 0 ? 70.0f : 92.0f, 48, true};
		EXPECT_EQ(count(words, notCoverCream), 0) << "the words of materials offer " << i << " show on the cover";
	}
	EXPECT_TRUE(moves(playNode({"ActionsTabScene", "Tab4", "ProgressNode", "ProgressBar"}), 5000, 300))
	    << "the delivery's bar stands still";
	ASSERT_TRUE(waitFor(
	    30000, [&] { return gameRunning() && pixels(materials.box) != materialsAtStart && reads(materials, L"350"); },
	    300))
	    << "the materials did not arrive: " << shown(materials);
	// The cover fades out over a few frames, slower on a loaded machine; the screen is kept either way.
	const bool offersBack = waitForLook(rim(card("Tab4", "BuyMaterialsList", 2)), buttonBlue, 15000);
	screenshot("level3-materials-delivered");
	ASSERT_TRUE(offersBack) << "the offers did not come back after the delivery";
	EXPECT_TRUE(reads(money, L"$77,500")) << shown(money);

	// The workers: one for $50,000 is within $77,500, two for $90,000 are not.
	ASSERT_TRUE(clickUntil(
	    playNode({"ActionsTabScene", "Tab5Button"}),
	    [&] { return looks(rim(card("Tab5", "TrainWorkersList", 1)), offGrey); }, 3, 3000))
	    << "the workers counter did not open its offers";
	ASSERT_TRUE(pointAt(520, 330) && waitUntilScreenStands());
	screenshot("level3-workers-offers");
	EXPECT_TRUE(looks(rim(card("Tab5", "TrainWorkersList", 1)), offGrey)) << "two workers do not look off";
	const Line workersHint = hintLine("Tab5");
	const SceneNodeRect two = card("Tab5", "TrainWorkersList", 1);
	ASSERT_TRUE(pointAt(two.centerX(), two.centerY()));
	EXPECT_TRUE(waitFor(3000, [&] { return reads(workersHint, say("Hint_WorkersCantBuy", {L"2"})); }))
	    << "the unpayable offer's hint: " << shown(workersHint)
	    << laid(workersHint, say("Hint_WorkersCantBuy", {L"2"}));
	const SceneNodeRect one = card("Tab5", "TrainWorkersList", 0);
	ASSERT_TRUE(apart(workersHint, L"Train 1 worker for $50,000.", L"Train 1 workers for $50,000."));
	ASSERT_TRUE(pointAt(one.centerX(), one.centerY()));
	EXPECT_TRUE(waitFor(3000, [&] { return reads(workersHint, L"Train 1 worker for $50,000."); }))
	    << "the one worker's hint: " << shown(workersHint) << laid(workersHint, L"Train 1 worker for $50,000.");
	screenshot("level3-one-worker-hovered");
	ASSERT_TRUE(click(one));
	ASSERT_TRUE(pause(300) && pointAt(520, 330));
	const Line training = progressLine("Tab5");
	ASSERT_TRUE(apart(training, L"1 worker in training", L"1 workers in training"));
	ASSERT_TRUE(waitFor(3000, [&] { return reads(training, L"1 worker in training"); }))
	    << "the page does not say one worker is in training: " << shown(training)
	    << laid(training, L"1 worker in training");
	screenshot("level3-worker-in-training");
	EXPECT_TRUE(reads(money, L"$27,500")) << "the money did not fall by $50,000: " << shown(money);
	for (int i : {0, 3})
	{
		const SceneNodeRect face = card("Tab5", "TrainWorkersList", i);
		EXPECT_FALSE(looks(rim(face), buttonBlue) || looks(rim(face), offGrey)) << "workers offer " << i << " shows";
		const SceneNodeRect words = {face.x + 2, face.y + 56, i == 0 ? 70.0f : 92.0f, 48, true};
		EXPECT_EQ(count(words, notCoverCream), 0) << "the words of workers offer " << i << " show on the cover";
	}
	ASSERT_TRUE(waitFor(
	    30000, [&] { return gameRunning() && pixels(workers.box) != workersAtStart && reads(workers, L"3/3"); }, 300))
	    << "the worker did not join: " << shown(workers);
	// $27,500 is left: the offers are back, looking off.
	const bool back = waitForLook(rim(card("Tab5", "TrainWorkersList", 1)), offGrey, 15000);
	screenshot("level3-worker-joined");
	ASSERT_TRUE(back) << "the offers did not come back after the training";
	// The first card, the list's chosen one, looks off like the others.
	EXPECT_TRUE(looks(rim(one), offGrey)) << "the one worker looks payable with $27,500";
	EXPECT_TRUE(reads(materials, L"350")) << shown(materials);
}
