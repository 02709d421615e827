/*
 * Shows an overlay announcing an unlocked achievement. showAchievement fills an icon sprite and
 * two texts, which onLoaded looks up once under the "Scene" child and keeps as shared references.
 * The scene closes on a key or on OkButton, going back to the scene below, which stays in sight
 * meanwhile.
 */
#include "GAchievementUnlockedScene.h"

#include "SceneLookup.h"
#include "app/GGameApplication.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/ContentType.h"
#include "data/GAchievements.h"
#include "nodes/SpriteNode.h"
#include "nodes/TextNode.h"
#include "scene/NodeEvents.h"

GAchievementUnlockedScene::GAchievementUnlockedScene(const ContentRef& reference, BaseNode* parentNode,
                                                     INodeEventQueue* manager)
    : GBaseSceneNode(reference, parentNode, manager)
{
	closeOnKey = true;
	// It opens over a level or the shop, which stay in sight under it.
	keepsBelowInSight = true;
}

GAchievementUnlockedScene::~GAchievementUnlockedScene() = default;

const irr::core::stringw& GAchievementUnlockedScene::typeNameText()
{
	static const irr::core::stringw name(L"GAchievementUnlockedScene");
	return name;
}

void GAchievementUnlockedScene::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GBaseSceneNode::copyFrom(source, manager);
}

void GAchievementUnlockedScene::onLoaded()
{
	GBaseSceneNode::onLoaded();
	// Only direct children are searched. A missing node leaves its reference empty, and
	// showAchievement then skips it.
	BaseNode* scene = frontend::directChild(this, "Scene");
	image = shareRef(frontend::directChildOf<SpriteNode>(scene, "AchImage"));
	nameText = shareRef(frontend::directChildOf<TextNode>(scene, "AchName"));
	descriptionText = shareRef(frontend::directChildOf<TextNode>(scene, "AchDesc"));
}

void GAchievementUnlockedScene::showAchievement(int index)
{
	// The texts and the icon path follow from the index alone.
	const GAchievements names;
	if (image)
	{
		CContentManager* content = getContentRef().getContentManager();
		// Falls back to the application's content manager when the scene's own content reference
		// has none.
		if (!content && gGameApplication)
			content = gGameApplication->contentManager;
		SmartPointer<ContentObject> icon(
		    content ? content->getContent(ContentTypeAtlasTexture, names.getIconPath(index), false) : nullptr);
		// A missing icon, or content of another type, yields a null texture here.
		image->setAtlasTexture(dynamic_cast<AtlasTexture*>(icon.get()));
	}
	if (nameText)
		nameText->setText(names.getNameKey(index));
	if (descriptionText)
		descriptionText->setText(names.getDescAfterKey(index));
}

bool GAchievementUnlockedScene::onSceneChangeStarted(CEventNodeSceneChangeStarted* event)
{
	if (GBaseSceneNode::onSceneChangeStarted(event))
		return true;
	// Claims the event when this scene is the one being switched to.
	return event->newScene == this;
}

bool GAchievementUnlockedScene::onNodePressed(CEventNodeClicked* event)
{
	if (GBaseSceneNode::onNodePressed(event))
		return true;
	// Presses on other controls are left unhandled.
	if (!frontend::isNamed(event->control, "OkButton"))
		return false;
	closeBack();
	return true;
}
