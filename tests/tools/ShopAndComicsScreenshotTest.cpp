#include "AssetsScreenTest.h"
#include "AssetsTestSupport.h"
#include "app/GameNodeClasses.h"
#include "content/CDictionary.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "content/CReadFile.h"
#include "content/CXMLReader.h"
#include "core/StringId.h"
#include "core/SystemFlowEvents.h"
#include "core/TaskScheduler.h"
#include "data/GUpgradesConfiguration.h"
#include "data/GameProfileDefaults.h"
#include "data/ProfileKeys.h"
#include "device/CDeviceStub.h"
#include "frontend/GComicsScene.h"
#include "frontend/GShopButton.h"
#include "frontend/GShopScene.h"
#include "game/GameTestSupport.h"
#include "scene/NodeEvents.h"
#include "scene/SceneManager.h"
#include "scene/TemplateCollectionNode.h"
#include "support/OnScreenTest.h"

#include <memory>

// The shop and a comic page as the player sees them: the shipped scene files drawn by the OpenGL device
// through a scene manager, read back from the X server and kept as <build>/artifacts/shop.png and
// <build>/artifacts/comics.png.
namespace
{
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 768;

using onscreen::Rgb;
using onscreen::WindowShot;

bool isDark(const Rgb& c)
{
	return c.sum() < 450;
}
bool isGold(const Rgb& c)
{
	return c.r > 200 && c.g > 170 && c.b < 160;
}
bool isGreenish(const Rgb& c)
{
	return c.g > c.r + 10 && c.g > c.b + 10;
}
bool isSlate(const Rgb& c)
{
	return c.b > c.r + 15 && c.sum() < 520;
}
bool isCream(const Rgb& c)
{
	return c.r > 200 && c.g > 180 && c.b > 120 && c.r >= c.b;
}

class ShopAndComicsScreenshot : public AssetsScreenTest
{
protected:
	ShopAndComicsScreenshot() : AssetsScreenTest(WindowWidth, WindowHeight) {}

	void SetUp() override
	{
		mountAssets();
		if (IsSkipped() || HasFatalFailure())
			return;
		// After the device: the folders' settings are the device's.
		folders = std::make_unique<GameDataFolders>();
		registerApplicationNodeClasses();
		registerGameNodeClasses();
		ASSERT_TRUE(assets->device->getDictionary()->loadFile("strings/Dictionary.xml"));
		atlas = assets->load<ContentObject>(ContentTypeAtlasTextureCollection, "atlases/MainMenu.xml");
		ASSERT_TRUE(atlas);
		templates = assets->load<TemplateCollectionNode>(ContentTypeSceneNode, "scenes/TemplateCollection.qscn");
		ASSERT_TRUE(templates);
		startSceneManager();
		if (HasFatalFailure())
			return;
		manager->setTemplateCollection(templates.get());

		CProfileManager* profiles = CProfileManager::instance();
		declareGameProfileDefaults(*profiles);
		profiles->loadProfiles();
		profiles->addProfile(L"Mara");
		profiles->setActiveProfile(profiles->getProfileCount() - 1);
	}

	void TearDown() override
	{
		if (manager)
			manager->showScene(nullptr);
		stopSceneManager();
		templates = nullptr;
		atlas = nullptr;
		CProfileManager* profiles = CProfileManager::instance();
		if (profiles->getActiveProfileIndex() >= 0)
			profiles->removeProfile(profiles->getActiveProfileIndex());
		profiles->setActiveProfile(-1);
		folders.reset();
		assets.reset();
	}

	// Draws until the probe pixel is no longer the clear colour and reads the window back.
	WindowShot draw(int probeX, int probeY)
	{
		const auto shown = [&](const onscreen::WindowImage& image) { return image.at(probeX, probeY) != 0xff00ffUL; };
		return WindowShot(shootScene(irr::video::SColor(255, 255, 0, 255), shown));
	}

	std::unique_ptr<GameDataFolders> folders;
	SmartPointer<ContentObject> atlas;
	SmartPointer<TemplateCollectionNode> templates;
};

SmartPointer<GUpgradesConfiguration> shippedUpgrades()
{
	SmartPointer<GUpgradesConfiguration> upgrades(new GUpgradesConfiguration());
	SmartPointer<CReadFile> input(
	    new CReadFile((builtAssetsFolder() + "/levels/common/UpgradesConfiguration.xml").c_str()));
	SmartPointer<CXMLReader> reader(new CXMLReader(input.get()));
	EXPECT_TRUE(upgrades->load(reader.get()));
	return upgrades;
}
} // namespace

// Mid-campaign: the first district done, six upgrades and the crew bought, 2,600 points left. The city
// mall is needed for the next level and costs exactly that; the estate agency is offered but too dear;
// later upgrades are locked. The cursor rests on the city mall.
TEST_F(ShopAndComicsScreenshot, ShopShowsOffersInTheirStates)
{
	CProfile* player = CProfileManager::instance()->getActiveProfile();
	player->setString(ProfileKey::Scores, "1000;1150;1300;1450;1600;1750;1900;0;2050;1400");
	player->setString(ProfileKey::BoughtUpgrades,
	                  "Cafe;Hostel;Statue;TruckStation;GuestHouse;Garden;TruckStationFeature2");
	player->setInt(ProfileKey::MaxUnlockedLevelIndex, 12);
	player->setInt(ProfileKey::LevelIndex, 12);

	SmartPointer<GShopScene> shop = assets->load<GShopScene>(ContentTypeSceneNode, GShopScene::FileName);
	ASSERT_TRUE(shop);
	const SmartPointer<GUpgradesConfiguration> upgrades = shippedUpgrades();
	shop->setUpgradesConfiguration(upgrades.get());
	ASSERT_EQ(shop->getShopButtons().size(), upgrades->getUpgrades().size()) << "a card for every upgrade";
	ASSERT_TRUE(manager->showScene(shop.get()));
	advance(20);
	EXPECT_EQ(shop->getPoints(), 2600);

	GShopButton* mall = nullptr;
	for (const SmartPointer<GShopButton>& button : shop->getShopButtons())
		if (getStringById(button->getUpgradeName()) == "CityMall")
			mall = button.get();
	ASSERT_TRUE(mall);
	mall->setHovered(true);
	CEventNodeHovered hovered(nullptr, mall);
	shop->onEvent(&hovered);
	advance(10);

	const WindowShot shot = draw(10, 10);
	ASSERT_EQ(shot.width, WindowWidth) << "the X server could not be read";
	saveArtifact(shot, "shop.png");

	// Cards: (97 + 170 column, 156 + 196 row); the camping card (free, owned) is green, the locked
	// business hotel slate, the unaffordable agency sand, the points gold on the dark header.
	EXPECT_GT(shot.count(105, 290, 140, 300, isGreenish), 200) << shot.at(110, 295);
	EXPECT_GT(shot.count(789, 365, 801, 400, isSlate), 200) << shot.at(795, 380);
	EXPECT_GT(shot.count(615, 465, 650, 475, isCream), 200) << shot.at(620, 470);
	EXPECT_GT(shot.count(70, 76, 330, 108, isGold), 100);
	// Names under the pictures, in ink, and the hint panel with its text above the hovered card.
	EXPECT_GT(shot.count(450, 462, 580, 490, isDark), 60);
	EXPECT_GT(shot.count(360, 226, 620, 330, isDark), 150);
}

// The first comic at its last panel: the two earlier panels dimmed, the third with its text box.
TEST_F(ShopAndComicsScreenshot, ComicPageShowsItsPanelsAndText)
{
	SmartPointer<GComicsScene> comic = assets->load<GComicsScene>(ContentTypeSceneNode, "scenes/ComicsScene1.qscn");
	ASSERT_TRUE(comic);
	ASSERT_EQ(comic->getPartCount(), 3);
	ASSERT_TRUE(manager->showScene(comic.get()));
	advance(60);
	EXPECT_EQ(comic->getCurrentPart(), 0);
	EXPECT_EQ(comic->getCurrentPiece(), 0);
	// Read box by box, as a player clicks.
	for (int clicks = 0; clicks < 12 && !(comic->getCurrentPart() == 2 && comic->getCurrentPiece() == 0); ++clicks)
	{
		CEventNodeClicked click(comic.get());
		comic->onEvent(&click);
		advance(60);
	}
	ASSERT_EQ(comic->getCurrentPart(), 2);
	ASSERT_EQ(comic->getCurrentPiece(), 0);

	BaseNode* caption = comic->getPiece(0) ? comic->getPiece(0)->findChild(internStringId("Text"), 1) : nullptr;
	ASSERT_TRUE(caption) << "the text box's caption";

	const WindowShot shot = draw(10, 10);
	ASSERT_EQ(shot.width, WindowWidth) << "the X server could not be read";
	saveArtifact(shot, "comics.png");
	// The third panel at full colour below the dimmed first two.
	const Rgb dimmed = shot.at(250, 60);
	const Rgb bright = shot.at(512, 420);
	EXPECT_GT(bright.sum(), dimmed.sum() - 400) << dimmed << bright;
	// The text box (292, 670, 440 x 66) under it: its cream inside the gold frame and its rounded
	// corners, with the caption's two lines in ink on the cream.
	const int boxX0 = 304, boxY0 = 681, boxX1 = 720, boxY1 = 725;
	EXPECT_GT(shot.count(boxX0, boxY0, boxX1, boxY1, isCream), 12000);
	const int ink = shot.count(boxX0, boxY0, boxX1, boxY1, isDark);
	EXPECT_GT(ink, 1000);

	// The ink is the caption's: drawn again without it, the box is bare cream.
	caption->setVisible(false);
	const auto boxChanged = [&](const onscreen::WindowImage& image)
	{ return onscreen::meanDifference(image, shot, boxX0, boxX1, boxY0, boxY1) > 0.0; };
	const WindowShot bare(shootScene(irr::video::SColor(255, 255, 0, 255), boxChanged));
	caption->setVisible(true);
	ASSERT_EQ(bare.width, WindowWidth) << "the X server could not be read";
	EXPECT_EQ(bare.count(boxX0, boxY0, boxX1, boxY1, isDark), 0) << "ink with the caption shown: " << ink;
	EXPECT_GT(bare.count(boxX0, boxY0, boxX1, boxY1, isCream), 17000);
}
