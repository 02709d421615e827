#include "GIntroScene.h"

#include "app/GGameApplication.h"
#include "app/GameNodeClasses.h"
#include "audio/SoundPack.h"
#include "content/CContentManager.h"
#include "content/CXMLReader.h"
#include "content/ContentType.h"
#include "content/IFileSystem.h"
#include "core/ILogger.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GComicsConfiguration.h"
#include "data/GLevelScores.h"
#include "data/GUpgradesConfiguration.h"
#include "device/IDevice.h"
#include "scene/NodeEvents.h"
#include "scene/SceneManager.h"
#include "scene/TemplateCollectionNode.h"

#include <algorithm>
#include <iterator>

const GIntroScene::LoadingStep GIntroScene::loadingSteps[GIntroScene::StepCount] = {
    {&GIntroScene::registerClasses, 10.0f},        {&GIntroScene::loadSoundPack, 20.0f},
    {&GIntroScene::loadBuildingsAtlas, 10.0f},     {&GIntroScene::loadEnvironmentAtlases, 10.0f},
    {&GIntroScene::loadMiniGameAtlases, 10.0f},    {&GIntroScene::loadMainMenuAtlas, 10.0f},
    {&GIntroScene::loadGameMenuAtlas, 10.0f},      {&GIntroScene::loadMenuAtlases, 10.0f},
    {&GIntroScene::loadInterfaceTemplates, 30.0f}, {&GIntroScene::loadLevelTemplates, 30.0f},
    {&GIntroScene::loadLevelConfiguration, 5.0f},  {&GIntroScene::loadComics, 5.0f},
};

namespace
{
const char* const SoundPackName = "sounds/SoundPack.xml";
const char* const ComicsConfigurationName = "scenes/ComicsConfiguration.xml";
// The atlas lists of the atlas steps 2 to 7, in loading order. Each step runs within one update, and a page costs
// what its pixels cost to decode and upload, so the pages are spread evenly over the steps: no step has more than
// about four and a half pages of 1024 by 1024. The districts' grounds (two pages each) fill the steps with few.
const std::vector<const char*> atlasLists[] = {
    {"atlases/Buildings.xml", "atlases/Movers.xml", "atlases/Effects.xml", "atlases/DistrictsOldTown.xml"},
    {"atlases/Env1.xml", "atlases/Env2.xml"},
    {"atlases/Minigame1.xml", "atlases/Minigame2.xml", "atlases/Minigame3.xml", "atlases/Minigame4.xml",
     "atlases/DistrictsHarbour.xml"},
    {"atlases/MainMenu.xml"},
    {"atlases/GameMenu.xml"},
    // The map's upgrade icons (the shop and the objectives popup draw from the main menu's atlas: they have none
    // of their own).
    {"atlases/MapMenu.xml", "atlases/DistrictsParkHill.xml", "atlases/DistrictsNewQuarter.xml"},
};
constexpr int FirstAtlasStep = 2;
// The emitters the mini-games' hint trails name (the city levels name none, so the level step loads no particle
// collection), then the interface's templates and the collections whose templates join them. The level-won screen
// sets the fireworks off over the city, so they join the interface's templates as well as the level's.
const char* const interfaceFiles[] = {"scenes/ParticleCollection.xml",     "scenes/TemplateCollection.qscn",
                                      "scenes/MainMenuMovers.qscn",        "scenes/MiniGameTemplates.qscn",
                                      "scenes/CelebrationTemplates.qscn",  "levels/common/Fireworks/1/f.qscn",
                                      "levels/common/Fireworks/2/f.qscn",  "levels/common/Fireworks/3/f.qscn",
                                      "levels/common/Fireworks/4/f.qscn"};
// The level templates, the fireworks that join them and the collection of movers whose templates join them.
const char* const levelFiles[] = {"levels/common/TemplateCollection.qscn", "levels/common/Fireworks/1/f.qscn",
                                  "levels/common/Fireworks/2/f.qscn",      "levels/common/Fireworks/3/f.qscn",
                                  "levels/common/Fireworks/4/f.qscn",      "levels/common/Movers.qscn"};
const char* const configurationFiles[] = {"levels/common/BuildingsConfiguration.xml",
                                          "levels/common/UpgradesConfiguration.xml", GLevelScores::FileName};

CContentManager* contentManager()
{
	return gGameApplication ? gGameApplication->contentManager : nullptr;
}

// Hands the opened file to the loader; a file that does not open is skipped.
template <class Loader> void readXml(const char* name, Loader load)
{
	IFileSystem* files = getDevice()->getFileSystem();
	SmartPointer<CXMLReader> reader(files ? files->createXMLReader(name) : nullptr);
	if (reader)
		load(reader.get());
	else
		getLogger()->log("A file of the loading steps does not open; it is skipped", name, 1);
}

// Loads a file of the steps into the array that keeps it alive; one that does not load is logged and skipped.
void keepContent(ContentType type, const char* name, std::vector<SmartPointer<ContentObject>>& into)
{
	CContentManager* content = contentManager();
	SmartPointer<ContentObject> loaded(content ? content->getContent(type, name, false) : nullptr);
	if (loaded)
		into.push_back(loaded);
	else
		getLogger()->log("A file of the loading steps does not load; what it holds will be missing", name, 1);
}

// The root of a scene file when it is a template collection; null otherwise.
SmartPointer<TemplateCollectionNode> loadTemplates(const char* name)
{
	CContentManager* content = contentManager();
	SmartPointer<BaseNode> node(content ? content->getSceneNode(name, false) : nullptr);
	auto* templates = nodeCast<TemplateCollectionNode>(node.get());
	if (!templates)
		getLogger()->log("A template collection of the loading steps does not load; it is skipped", name, 1);
	return SmartPointer<TemplateCollectionNode>(shareRef(templates));
}

// Another file's templates join the collection: copies of every template of a collection file (the movers and
// decorations), or the root of any other scene file under its own name (a firework).
void addTemplatesOf(TemplateCollectionNode* collection, const char* name)
{
	CContentManager* content = contentManager();
	if (!collection || !content)
		return;
	SmartPointer<BaseNode> node(content->getSceneNode(name, false));
	if (!node)
	{
		getLogger()->log("A template file of the loading steps does not load; it is skipped", name, 1);
		return;
	}
	auto* more = nodeCast<TemplateCollectionNode>(node.get());
	if (!more)
	{
		collection->addTemplate(node.get());
		return;
	}
	for (irr::u32 i = 0; i < more->getChildren().size(); ++i)
	{
		SmartPointer<BaseNode> copy(more->getChildren()[i]->clone());
		collection->addTemplate(copy.get());
	}
}
} // namespace

GIntroScene::GIntroScene(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
}

GIntroScene::~GIntroScene() = default;

const irr::core::stringw& GIntroScene::typeNameText()
{
	static const irr::core::stringw name(L"GIntroScene");
	return name;
}

void GIntroScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GIntroScene::onLoaded()
{
	BaseNode* scene = findChild(internStringId("Scene"), 0);
	progressBackground = scene ? scene->findChild(internStringId("ProgressBg"), 0) : nullptr;
	progressBar = scene ? scene->findChild(internStringId("Progress"), 0) : nullptr;
	total = 0.0f;
	for (const LoadingStep& step : loadingSteps)
		total += step.weight;
}

bool GIntroScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	GBaseSceneNode::onSceneChangeStarted(event);
	return event->newScene == this;
}

bool GIntroScene::onSceneChangeFinished(CEventNodeSceneChangeFinished* event)
{
	const bool handled = GBaseSceneNode::onSceneChangeFinished(event);
	// The steps are counted from the moment the screen is fully in sight.
	if (event->newScene == this)
		stepTimer = 0;
	return handled;
}

bool GIntroScene::updateTime(unsigned elapsed)
{
	GBaseSceneNode::updateTime(elapsed);
	stepTimer += static_cast<int>(elapsed);
	if (stepTimer > StepInterval)
	{
		stepTimer = 0;
		if (stepIndex < StepCount)
		{
			const LoadingStep& step = loadingSteps[stepIndex];
			(this->*step.run)();
			target += step.weight;
			++stepIndex;
		}
		else if (displayed == target && openScene(MainMenuSceneName, false, nameIdNavFrom(), nameIdNavTo()))
			setScheduler(nullptr);
	}
	animateProgress();
	return true;
}

void GIntroScene::animateProgress()
{
	if (total == 0.0f || displayed == target)
		return;
	displayed = std::min(displayed + total / UpdatesToFill, target);
	if (!progressBackground || !progressBar)
		return;
	irr::core::vector3df bounds = progressBackground->getBounds();
	bounds.X *= displayed / total;
	progressBar->setBounds(bounds);
	progressBar->updateAbsoluteTransform();
}

std::vector<const char*> GIntroScene::atlasListsOfStep(int step)
{
	const int index = step - FirstAtlasStep;
	if (index < 0 || index >= static_cast<int>(std::size(atlasLists)))
		return {};
	return atlasLists[index];
}

std::vector<const char*> GIntroScene::sceneFilesOfStep(int step)
{
	if (step == 8)
		return {std::begin(interfaceFiles), std::end(interfaceFiles)};
	if (step == 9)
		return {std::begin(levelFiles), std::end(levelFiles)};
	return {};
}

// ---- loading steps

void GIntroScene::registerClasses()
{
	registerGameNodeClasses();
}

void GIntroScene::loadSoundPack()
{
	CContentManager* content = contentManager();
	SmartPointer<ContentObject> loaded(content ? content->getContent(ContentTypeSoundPack, SoundPackName, false)
	                                           : nullptr);
	auto* pack = dynamic_cast<SoundPack*>(loaded.get());
	if (!pack)
		getLogger()->log("The sound pack of the loading steps does not load; the game is silent", SoundPackName, 1);
	else if (CSoundManager* sounds = getDevice()->getSoundManager())
		pack->registerCues(sounds);
}

void GIntroScene::loadAtlases(int step)
{
	for (const char* name : atlasListsOfStep(step))
		keepContent(ContentTypeAtlasTextureCollection, name, loadedAtlases);
}

void GIntroScene::loadBuildingsAtlas()
{
	loadAtlases(2);
}

void GIntroScene::loadEnvironmentAtlases()
{
	loadAtlases(3);
}

void GIntroScene::loadMiniGameAtlases()
{
	loadAtlases(4);
}

void GIntroScene::loadMainMenuAtlas()
{
	loadAtlases(5);
}

void GIntroScene::loadGameMenuAtlas()
{
	loadAtlases(6);
}

void GIntroScene::loadMenuAtlases()
{
	loadAtlases(7);
}

void GIntroScene::loadInterfaceTemplates()
{
	keepContent(ContentTypeParticleCollection, interfaceFiles[0], loadedParticleCollections);
	SmartPointer<TemplateCollectionNode> templates = loadTemplates(interfaceFiles[1]);
	if (templates && gGameApplication && gGameApplication->uiSceneManager)
		gGameApplication->uiSceneManager->setTemplateCollection(templates.get());
	for (size_t i = 2; i < std::size(interfaceFiles); ++i)
		addTemplatesOf(templates.get(), interfaceFiles[i]);
}

void GIntroScene::loadLevelTemplates()
{
	SmartPointer<TemplateCollectionNode> templates = loadTemplates(levelFiles[0]);
	if (!templates || !gGameApplication || !gGameApplication->worldSceneManager)
		return;
	gGameApplication->worldSceneManager->setTemplateCollection(templates.get());
	for (size_t i = 1; i < std::size(levelFiles); ++i)
		addTemplatesOf(templates.get(), levelFiles[i]);
}

void GIntroScene::loadLevelConfiguration()
{
	if (!gGameApplication)
		return;
	readXml(configurationFiles[0], [](IXMLReader* reader) { gGameApplication->buildingsConfiguration->load(reader); });
	readXml(configurationFiles[1], [](IXMLReader* reader) { gGameApplication->upgradesConfiguration->load(reader); });
	readXml(configurationFiles[2], [](IXMLReader* reader) { gGameApplication->levelScores->load(reader); });
}

void GIntroScene::loadComics()
{
	if (!gGameApplication)
		return;
	readXml(ComicsConfigurationName,
	        [](IXMLReader* reader) { gGameApplication->comicsConfiguration->load(reader); });
}
