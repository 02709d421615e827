/*
 * Builds one scene with every effect node over a grass background and a lake rectangle, runs it on
 * the OpenGL device and grabs the window through X. SetUp mounts assets, loads the atlases,
 * template collections and firework scenes, creates a scene manager and a task scheduler that
 * listens to the device's events, then calls buildScene. Each effect goes through place, which
 * records it in effects with its label; draw posts timed updates through the device stub between
 * frames and then reads the window back. The test writes the picture and checks each effect
 * started, is still in the scene and painted non-background pixels near its place, and that the
 * rain made particles. TearDown releases everything in reverse of how it depends on the device.
 */
#include "AssetsTestSupport.h"
#include "app/GameNodeClasses.h"
#include "content/AtlasTexture.h"
#include "core/PropertyValue.h"
#include "core/StringId.h"
#include "core/SystemFlowEvents.h"
#include "core/TaskScheduler.h"
#include "device/CDeviceStub.h"
#include "effects/GBaloonNode.h"
#include "effects/GCircularBirdNode.h"
#include "effects/GEffectNode.h"
#include "effects/GFireworkNode.h"
#include "effects/GLakeWaveNode.h"
#include "effects/GPicEffectNode.h"
#include "effects/GShieldEffectNode.h"
#include "effects/GShieldStarNode.h"
#include "effects/GSpiralMovableNode.h"
#include "effects/GWeatherParticlesNode.h"
#include "frontend/GRectangleNode.h"
#include "nodes/SpriteNode.h"
#include "scene/SceneManager.h"
#include "scene/SceneNode.h"
#include "scene/TemplateCollectionNode.h"
#include "support/OnScreenTest.h"

#include <cmath>
#include <filesystem>
#include <irrlicht/irrlicht.h>
#include <memory>

// Xlib last: its macros clash with names in the headers above.
#include <X11/Xlib.h>

// Every effect node of the game alive in one scene, with the content set's pictures, drawn by the
// OpenGL device while it runs; the window is kept as <build>/artifacts/effects.png.
namespace
{
// The window size is also the scene bounds, the grass size and the width the grabbed image must
// have.
constexpr int WindowWidth = 1024;
constexpr int WindowHeight = 640;
const irr::video::SColor Grass(255, 118, 176, 84);
const irr::video::SColor Lake(255, 60, 120, 200);
// The grass and lake colours as floats for background(); they must stay equal to Grass and Lake or
// those pixels count as painted.
const float GroundColours[2][3] = {{118, 176, 84}, {60, 120, 200}};

using irr::core::vector2df;
using irr::core::vector3df;

class EffectNodesScreenshots : public ::testing::Test
{
protected:
	void SetUp() override
	{
		if (!onscreen::hasDisplay())
			GTEST_SKIP() << "needs an X display (run under xvfb-run -a)";
		assets = std::make_unique<MountedAssets>(3, WindowWidth, WindowHeight);
		if (!assets->device || !assets->device->getVideoDriver())
			GTEST_SKIP() << "no OpenGL device";
		ASSERT_TRUE(assets->folder);
		// Not owned: it points at the device inside assets and is used by advance to post update
		// events.
		stub = dynamic_cast<CDeviceStub*>(assets->device);
		ASSERT_TRUE(stub);
		registerApplicationNodeClasses();
		registerGameNodeClasses();
		// The atlases are held for the whole test so that picture() and the rain can find their
		// frames by name later.
		for (const char* atlas : {"atlases/Movers.xml", "atlases/Effects.xml", "atlases/MainMenu.xml"})
		{
			atlases.push_back(assets->load<ContentObject>(ContentTypeAtlasTextureCollection, atlas));
			ASSERT_TRUE(atlases.back()) << atlas;
		}
		movers = assets->load<TemplateCollectionNode>(ContentTypeSceneNode, "levels/common/Movers.qscn");
		miniGames = assets->load<TemplateCollectionNode>(ContentTypeSceneNode, "scenes/MiniGameTemplates.qscn");
		ASSERT_TRUE(movers && miniGames);
		for (int number = 1; number <= 4; ++number)
		{
			fireworks.push_back(assets->load<BaseNode>(ContentTypeSceneNode, "levels/common/Fireworks/" +
			                                                                     std::to_string(number) + "/f.qscn"));
			ASSERT_TRUE(fireworks.back()) << number;
		}
		manager = SmartPointer<SceneManager>(assets->device->createSceneManager());
		ASSERT_TRUE(manager);
		scheduler = SmartPointer<TaskScheduler>(assets->device->createTaskScheduler());
		// Listening to the device's events lets the updates posted in advance reach the scheduler
		// that the manager runs on.
		assets->device->addEventListener(scheduler.get(), 0);
		manager->setScheduler(scheduler.get());
		// The circling bird copies its bird from the scene's templates.
		manager->setTemplateCollection(movers.get());
		// A failed ASSERT inside buildScene still counts as a fatal failure of SetUp, so the test
		// body does not run.
		buildScene();
	}

	void TearDown() override
	{
		// Effects go first and the scene is hidden before it is dropped; the listener is removed
		// before the scheduler is released, and assets is reset last since the device and content
		// manager come from it.
		effects.clear();
		if (manager)
			manager->showScene(nullptr);
		scene = nullptr;
		if (scheduler && assets && assets->device)
			assets->device->removeEventListener(scheduler.get());
		manager = nullptr;
		scheduler = nullptr;
		movers = nullptr;
		miniGames = nullptr;
		fireworks.clear();
		atlases.clear();
		assets.reset();
	}

	// A sprite of an atlas picture, centred on its node.
	SpriteNode* picture(BaseNode* parent, const char* name, float w, float h)
	{
		// A missing name gives a null frame, and the dynamic_cast then gives a null atlas texture.
		SmartPointer<ContentObject> frame(assets->manager->getContent(ContentTypeAtlasTexture, name, false));
		SmartPointer<SpriteNode> sprite(new SpriteNode());
		sprite->setName("Picture");
		sprite->setAtlasTexture(dynamic_cast<AtlasTexture*>(frame.get()));
		sprite->setBounds({w, h, 0.0f});
		// Offsetting by minus half the size centres the sprite on its parent: a 24 by 24 picture
		// sits at (-12, -12).
		sprite->setPosition({-w / 2, -h / 2, 0.0f});
		parent->addChild(sprite.get());
		return sprite.get();
	}

	// Puts a new effect node (one reference taken over) into the scene at (x, y).
	template <class T> T* place(T* node, const char* label, float x, float y, BaseNode* parent = nullptr)
	{
		// z is set to 1, above the lake rectangle's 0.5.
		node->setPosition({x, y, 1.0f});
		(parent ? parent : scene.get())->addChild(node);
		// Holding the taken-over reference keeps each effect reachable for the checks after the
		// run.
		effects.push_back({label, SmartPointer<BaseNode>(node)});
		return node;
	}

	BaseNode* copyOf(TemplateCollectionNode* collection, const char* name)
	{
		// Returns a fresh copy, or null when the template is missing so that the caller's ASSERT
		// fails.
		BaseNode* model = collection->findChild(internStringId(name), 1);
		return model ? model->clone() : nullptr;
	}

	void buildScene()
	{
		scene = SmartPointer<SceneNode>(new SceneNode());
		scene->setBounds({WindowWidth, WindowHeight, 0});
		ASSERT_TRUE(manager->showScene(scene.get()));
		SmartPointer<GRectangleNode> grass(new GRectangleNode());
		grass->setBounds({WindowWidth, WindowHeight, 0.0f});
		grass->setFillColor(Grass);
		scene->addChild(grass.get());
		SmartPointer<GRectangleNode> lakeWater(new GRectangleNode());
		lakeWater->setPosition({260.0f, 380.0f, 0.5f});
		lakeWater->setBounds({240.0f, 140.0f, 0.0f});
		lakeWater->setFillColor(Lake);
		scene->addChild(lakeWater.get());

		BaseNode* balloon = copyOf(movers.get(), "Balloon");
		ASSERT_TRUE(balloon);
		// 60000 is far beyond the 1800 that the run advances, so the balloon is still alive when
		// the window is grabbed.
		balloon->setPropertyByName("LifeTime", makeIntValue(60000));
		place(balloon, "balloon", 110.0f, 560.0f);

		auto* bird = new GCircularBirdNode();
		bird->setPropertyByName("Ellipse1Size", makeVector2dValue({100.0f, 40.0f}));
		bird->setPropertyByName("Ellipse2Size", makeVector2dValue({60.0f, 30.0f}));
		// Placed before BirdTemplateID is set, since that lookup goes through the scene the node
		// is in.
		place(bird, "circling bird", 300.0f, 170.0f);
		// The bird is looked up in the templates of the scene the node is in.
		bird->setPropertyByName("BirdTemplateID", makeStringValue("Bird"));

		// Slower rockets than in a level, so that all stay in the window: two have burst when the
		// picture is taken, two still climb.
		const int moveTimes[] = {1200, 1400, 2600, 3000};
		// The four moveTimes line up with the four loaded firework scenes; rocket i starts at x =
		// 600 + 120 i, so the last one is at 960, inside the 1024 wide window.
		for (size_t i = 0; i < fireworks.size(); ++i)
		{
			BaseNode* rocket = fireworks[i]->clone();
			// Equal range bounds remove the randomness: no sideways drift and the same climb of
			// -330 for every rocket.
			rocket->setPropertyByName("VelocityXRange", makeVector2dValue({0.0f, 0.0f}));
			rocket->setPropertyByName("VelocityYRange", makeVector2dValue({-330.0f, -330.0f}));
			const float moveTime = static_cast<float>(moveTimes[i]);
			rocket->setPropertyByName("MoveTimeRange", makeVector2dValue({moveTime, moveTime}));
			place(rocket, "firework", 600.0f + 120.0f * static_cast<float>(i), 630.0f);
		}

		auto* lake = new GLakeWaveNode();
		SmartPointer<GRectangleNode> wave(new GRectangleNode());
		wave->setName("Wave");
		wave->setBounds({200.0f, 12.0f, 0.0f});
		wave->setPosition({0.0f, 50.0f, 0.0f});
		wave->setFillColor(irr::video::SColor(255, 200, 230, 255));
		lake->addChild(wave.get());
		picture(lake, "particles/Sparkle.png", 24.0f, 24.0f)->setName("Star");
		// The Wave and Star children are in place before onLoaded runs, and the bounds are set
		// after it.
		lake->onLoaded();
		lake->setBounds({200.0f, 100.0f, 0.0f});
		place(lake, "lake wave", 280.0f, 400.0f);

		// Shield effects fly themselves around the origin of their parent: a burst is a group of them.
		SmartPointer<BaseNode> burst(new BaseNode());
		// Children placed at (0, 0) under this node circle the burst's position (470, 190).
		burst->setPosition({470.0f, 190.0f, 1.0f});
		scene->addChild(burst.get());
		for (int i = 0; i < 6; ++i)
		{
			auto* shield = new GShieldEffectNode();
			shield->setPropertyByName("Area1Rect1Size", makeVector2dValue({260.0f, 160.0f}));
			shield->setPropertyByName("Area1Rect2Size", makeVector2dValue({120.0f, 80.0f}));
			shield->setPropertyByName("Area2RectSize", makeVector2dValue({30.0f, 30.0f}));
			shield->setPropertyByName("MovingTime", makeIntValue(60000));
			picture(shield, "scenes/images/MiniGames/FoundStar.png", 24.0f, 24.0f);
			place(shield, "shield effect", 0.0f, 0.0f, burst.get());
		}

		BaseNode* star = copyOf(miniGames.get(), "HOFoundStarNode");
		ASSERT_TRUE(star);
		star->setPropertyByName("LifeTime", makeIntValue(60000));
		// With a constant velocity of 5 and no acceleration, the star stays near (840, 120) for
		// the check.
		star->setPropertyByName("VelocityRange", makeVector2dValue({5.0f, 5.0f}));
		star->setPropertyByName("Accel1Range", makeVector2dValue({0.0f, 0.0f}));
		star->setPropertyByName("Accel2Range", makeVector2dValue({0.0f, 0.0f}));
		place(star, "shield star", 840.0f, 120.0f);

		auto* swing = new GPicEffectNode();
		swing->setPropertyByName("WidthRange", makeVector2dValue({30.0f, 30.0f}));
		swing->setPropertyByName("LifeTime", makeIntValue(60000));
		BaseNode* swingPicture = copyOf(movers.get(), "Balloon");
		ASSERT_TRUE(swingPicture);
		// The Picture child of a balloon copy becomes the swing's body; it is added to the swing
		// before the copy's own reference is dropped.
		BaseNode* swingBody = swingPicture->findChild(internStringId("Picture"), 1);
		ASSERT_TRUE(swingBody);
		swing->addChild(swingBody);
		swingPicture->drop();
		place(swing, "swinging picture", 100.0f, 320.0f);

		auto* spiral = new GSpiralMovableNode();
		// A constant radius of 50 with no radial velocity keeps the spiral on a circle around
		// (860, 330).
		spiral->setPropertyByName("RRange", makeVector2dValue({50.0f, 50.0f}));
		spiral->setPropertyByName("RVelocityRange", makeVector2dValue({0.0f, 0.0f}));
		spiral->setPropertyByName("AngleVelocityRange", makeVector2dValue({90.0f, 90.0f}));
		spiral->setPropertyByName("RotVelocityRange", makeVector2dValue({90.0f, 90.0f}));
		spiral->setPropertyByName("LifeTime", makeIntValue(60000));
		picture(spiral, "scenes/images/MiniGames/FoundStar.png", 32.0f, 32.0f);
		place(spiral, "spiral", 860.0f, 330.0f);

		// Kept in rain rather than effects, since it is checked by its particle count rather than
		// by pixels; its z of 5000 is above every other node.
		rain = SmartPointer<GWeatherParticlesNode>(new GWeatherParticlesNode(ContentRef(assets->manager, "t.qscn")));
		rain->setConfigurationFilename("levels/common/Effects/Rain.xml");
		SmartPointer<ContentObject> drop(
		    assets->manager->getContent(ContentTypeAtlasTexture, "particles/Rain.png", false));
		rain->setAtlasTexture(dynamic_cast<AtlasTexture*>(drop.get()));
		rain->setPosition({0.0f, 0.0f, 5000.0f});
		scene->addChild(rain.get());
	}

	// Each event advances the scene by 20, so the five updates between frames in draw make 100.
	void advance(int updates)
	{
		for (int i = 0; i < updates; ++i)
			stub->postEvent(new CEventSystemFlowUpdate(20));
	}

	// Runs the scene 1.8 s, drawing every 100 ms as the game would, then grabs the window.
	onscreen::WindowImage draw()
	{
		irr::video::IVideoDriver* driver = assets->device->getVideoDriver();
		const auto frame = [&]
		{
			driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
			manager->draw(driver);
			driver->endScene();
		};
		// 18 frames of 5 updates of 20 each make 1800, the 1.8 s of the run.
		for (int i = 0; i < 18; ++i)
		{
			frame();
			advance(5);
		}
		Display* display = onscreen::openTestDisplay();
		// Without a display an empty image comes back, and the test's width check then fails with
		// its message.
		if (!display)
			return onscreen::WindowImage();
		const auto shown = [](const onscreen::WindowImage& image)
		{ return ((image.at(5, 5) >> 8) & 0xff) > 150; };
		onscreen::WindowImage shot = onscreen::drawUntilShown(display, onscreen::windowOf(driver), 0, 0, WindowWidth,
		                                                      WindowHeight, frame, shown, 50);
		XCloseDisplay(display);
		return shot;
	}

	// Whether the pixel is the background, or the background lightened by a rain streak.
	static bool background(unsigned long p)
	{
		// The pixel's channels are unpacked as 0xRRGGBB.
		const float c[3] = {static_cast<float>((p >> 16) & 0xff), static_cast<float>((p >> 8) & 0xff),
		                    static_cast<float>(p & 0xff)};
		for (const float* ground : {GroundColours[0], GroundColours[1]})
		{
			// How far towards white the red channel says it is; the other channels must agree.
			const float a = (c[0] - ground[0]) / (255.0f - ground[0]);
			// A slightly negative a allows a little darkening; a below 1 keeps pure white from
			// counting as background.
			bool onLine = a > -0.03f && a < 1.0f;
			for (int i = 0; i < 3 && onLine; ++i)
				onLine = std::abs(ground[i] + a * (255.0f - ground[i]) - c[i]) < 8.0f;
			if (onLine)
				return true;
		}
		return false;
	}

	// Pixels in a box around the node's place that are neither grass nor lake nor rain.
	static int paintedAround(const onscreen::WindowImage& shot, const BaseNode* node, int half)
	{
		// The node's absolute position is taken as window pixels; with half = 40 the box is 80 by
		// 80, 6400 pixels.
		const vector3df at = node->getAbsoluteTransformation().getTranslation();
		int painted = 0;
		// Pixels outside the image are skipped, so a node near an edge is counted over a smaller
		// box.
		for (int y = static_cast<int>(at.Y) - half; y < static_cast<int>(at.Y) + half; ++y)
			for (int x = static_cast<int>(at.X) - half; x < static_cast<int>(at.X) + half; ++x)
				if (x >= 0 && y >= 0 && x < shot.width && y < shot.height)
					painted += background(shot.at(x, y)) ? 0 : 1;
		return painted;
	}

	struct Effect
	{
		const char* label;
		SmartPointer<BaseNode> node;
	};

	std::unique_ptr<MountedAssets> assets;
	CDeviceStub* stub = nullptr;
	std::vector<SmartPointer<ContentObject>> atlases;
	SmartPointer<TemplateCollectionNode> movers;
	SmartPointer<TemplateCollectionNode> miniGames;
	std::vector<SmartPointer<BaseNode>> fireworks;
	SmartPointer<TaskScheduler> scheduler;
	SmartPointer<SceneManager> manager;
	SmartPointer<SceneNode> scene;
	SmartPointer<GWeatherParticlesNode> rain;
	std::vector<Effect> effects;
};
} // namespace

TEST_F(EffectNodesScreenshots, EveryEffectNodeRunsAndDrawsInOneScene)
{
	const onscreen::WindowImage shot = draw();
	ASSERT_EQ(shot.width, WindowWidth) << "the X server could not be read";
	const std::string folder =
	    std::string(std::getenv("TEST_BINARY_DIR") ? std::getenv("TEST_BINARY_DIR") : ".") + "/artifacts";
	std::filesystem::create_directories(folder);
	EXPECT_TRUE(onscreen::writePng(assets->device->getVideoDriver(), shot, folder + "/effects.png"));

	// Each effect started, is still in the scene, and has put pictures on screen where it is.
	for (const Effect& effect : effects)
	{
		// Every placed node must be an effect node; the rain is not in effects.
		auto* running = dynamic_cast<GEffectNode*>(effect.node.get());
		ASSERT_TRUE(running) << effect.label;
		EXPECT_TRUE(running->isStarted()) << effect.label;
		EXPECT_NE(effect.node->getParent(), nullptr) << effect.label;
		// The drawn picture is the first child where there is one; the circling bird is checked at
		// the bird it made.
		const BaseNode* shown = effect.node->getChildren().empty() ? effect.node.get() : effect.node->getChildren()[0];
		if (auto* circling = dynamic_cast<GCircularBirdNode*>(running))
		{
			shown = circling->getBird();
			ASSERT_TRUE(shown) << effect.label;
		}
		// More than 100 of the up to 6400 pixels around the node must be neither grass, lake nor
		// rain.
		EXPECT_GT(paintedAround(shot, shown, 40), 100) << effect.label;
	}
	EXPECT_GT(rain->getParticleCount(), 100u);
}
