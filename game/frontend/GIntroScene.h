#pragma once

#include "app/GBaseSceneNode.h"
#include "core/SmartPointer.h"

#include <irrlicht/irrString.h>

#include <cstddef>
#include <vector>

class ContentObject;

// The loading screen: runs the start-up loading steps in order, one whole step every so often between frames on
// the main thread, shows the progress in a bar that moves at a steady pace, and opens the main menu once every
// step is done and the bar has caught up. The content is cut so that no step holds a frame for long.
class GIntroScene : public GBaseSceneNode
{
	ENGINE_NODE_TYPE(GIntroScene, NodeTypeGIntroScene, GBaseSceneNode)
	ENGINE_NODE_CLONE(GIntroScene)

public:
	static constexpr const char* MainMenuSceneName = "scenes/MainMenuScene.qscn";
	// Update time gathered before the next step runs (ms): with the scene's 30 ms updates, every second one.
	static constexpr int StepInterval = 50;
	// Updates the bar takes at the least from empty to full, whatever the steps cost.
	static constexpr float UpdatesToFill = 50.0f;

	// One loading step and its share of the progress.
	struct LoadingStep
	{
		void (GIntroScene::*run)();
		float weight;
	};
	static constexpr int StepCount = 12;
	static const LoadingStep loadingSteps[StepCount];

	explicit GIntroScene(const ContentRef& reference = ContentRef(), BaseNode* parent = nullptr,
	                     INodeEventQueue* sceneManager = nullptr);
	~GIntroScene() override;

	// The name the class is registered under with the node factory.
	static const irr::core::stringw& typeNameText();

	void copyFrom(const BaseNode* source, INodeEventQueue* sceneManager) override;
	void onLoaded() override;

	bool updateTime(unsigned elapsed) override;
	bool onSceneChangeStarted(CEventNodeSceneChangeStarted* event) override;
	bool onSceneChangeFinished(CEventNodeSceneChangeFinished* event) override;

	// Moves the shown progress towards the steps run so far, by a fiftieth of the whole at most, and sizes the
	// bar to it.
	void animateProgress();

	bool isLoadingDone() const { return stepIndex >= StepCount; }
	float getDisplayed() const { return displayed; }
	float getTarget() const { return target; }
	float getTotal() const { return total; }
	int getStepIndex() const { return stepIndex; }
	int getStepTimer() const { return stepTimer; }
	size_t getLoadedAtlasCount() const { return loadedAtlases.size(); }
	size_t getLoadedParticleCollectionCount() const { return loadedParticleCollections.size(); }

	// The atlas lists each atlas step loads, and the scene files of the two template steps, in loading order.
	static std::vector<const char*> atlasListsOfStep(int step);
	static std::vector<const char*> sceneFilesOfStep(int step);

private:
	void registerClasses();
	void loadSoundPack();
	void loadBuildingsAtlas();
	void loadEnvironmentAtlases();
	void loadMiniGameAtlases();
	void loadMainMenuAtlas();
	void loadGameMenuAtlas();
	void loadMenuAtlases();
	void loadInterfaceTemplates();
	void loadLevelTemplates();
	void loadLevelConfiguration();
	void loadComics();

	void loadAtlases(int step);

	BaseNode* progressBackground = nullptr; // child of this scene's tree
	BaseNode* progressBar = nullptr;        // child of this scene's tree
	float displayed = 0.0f;
	float target = 0.0f;
	float total = 0.0f;
	int stepIndex = 0;
	int stepTimer = 0; // ms gathered since the last step
	std::vector<SmartPointer<ContentObject>> loadedAtlases;
	std::vector<SmartPointer<ContentObject>> loadedParticleCollections;
};
