/*
 * Caches loaded content by type and name id, loads any miss through the processor for that type,
 * and hands out either the cached object or a clone according to its flags. The cache holds one
 * reference per entry. Relative names are resolved against a folder stack whose base is an empty
 * entry. Device events replace the held video driver, and other events reach each type's processor
 * together with that type's cached map, in priority order. Prepared images and textures form a
 * separate store keyed by name id, where each entry owns its references until it is taken or
 * dropped.
 */
#include "CContentManager.h"

#include "content/AtlasTexture.h"
#include "content/CTexture.h"
#include "content/IContentProcessor.h"
#include "content/IContentProcessorsManager.h"
#include "content/IFileSystem.h"
#include "content/IReadFile.h"
#include "content/IWriteFile.h"
#include "content/ImageContent.h"
#include "content/PathUtils.h"
#include "core/DeviceEvents.h"
#include "core/ILogger.h"

#include <algorithm>
#include <irrlicht/IVideoDriver.h>
#include <vector>

using irr::core::stringc;

// Built once on first use: the reset and driver-created handlers are added on top of the root
// table.
const EventMap& CContentManager::eventMap()
{
	static const EventMap table = extendEventMap(
	    rootEventMap(),
	    {{CEventDeviceReset::TypeId,
	      &eventHandler<CContentManager, CEventDeviceReset, &CContentManager::onDeviceReset>},
	     {CEventDeviceVideoDriverCreated::TypeId,
	      &eventHandler<CContentManager, CEventDeviceVideoDriverCreated, &CContentManager::onVideoDriverCreated>}});
	return table;
}

CContentManager::CContentManager(irr::video::IVideoDriver* driver, IFileSystem* fs,
                                 IContentProcessorsManager* processors)
    : fileSystem(shareRef(fs)), processorsManager(shareRef(processors))
{
	mask |= EventCategoryDevice;
	setVideoDriver(driver);
	// The empty base folder keeps the stack non-empty, so resolvePath can always take the last
	// entry.
	folders.push_back(stringc());
}

CContentManager::~CContentManager()
{
	// Content is released while the file system, driver and processors are still held.
	dropPreparedImages();
	releaseAllContent();
	fileSystem = nullptr;
	setVideoDriver(nullptr);
	processorsManager = nullptr;
}

bool CContentManager::onEvent(CEvent* event)
{
	return dispatchThroughTable(eventMap(), event);
}

bool CContentManager::onDeviceReset(CEventDeviceReset*)
{
	setVideoDriver(nullptr);
	return false;
}

bool CContentManager::onVideoDriverCreated(CEventDeviceVideoDriverCreated* event)
{
	setVideoDriver(event->driver);
	return false;
}

// Targets are collected first and then sorted so that lower priority values run first; ties keep
// the cache's iteration order. Types with an empty map or no processor get no call.
bool CContentManager::sendToChildren(int, CEvent* event)
{
	if (!processorsManager)
		return false;
	struct Target
	{
		IContentProcessor* processor;
		ContentMap* objects;
		int priority;
	};
	std::vector<Target> targets;
	for (auto& entry : cache)
	{
		if (entry.second.empty())
			continue;
		if (IContentProcessor* processor = processorsManager->findProcessor(entry.first))
			targets.push_back({processor, &entry.second, processor->getPriority()});
	}
	std::stable_sort(targets.begin(), targets.end(),
	                 [](const Target& a, const Target& b) { return a.priority < b.priority; });
	// Per-type maps are never erased, so the collected pointers stay valid through every call.
	for (const Target& target : targets)
		target.processor->processAll(event, *target.objects);
	return false;
}

ContentObject* CContentManager::getContentFromFile(ContentType type, IReadFile* file)
{
	if (!file)
		return nullptr;
	// The file's own name becomes the reference, without resolving it against the folder stack.
	return requestContent(type, ContentRef(this, file->getFileName().c_str()), file);
}

ContentObject* CContentManager::getContent(ContentType type, const stringc& name, bool relative)
{
	// An empty name gives null without touching the cache.
	if (name.size() == 0)
		return nullptr;
	const ContentRef reference(this, (relative ? resolvePath(name) : name).c_str());
	if (ContentObject* cached = findCachedContent(type, reference))
		return handOut(cached);
	if (!fileSystem)
		return nullptr;
	// The file is opened by the resolved name, so a relative name loads from the current folder.
	IReadFile* file = fileSystem->createAndOpenFile(reference.getName());
	if (!file)
		return nullptr;
	const LoadResult loaded = loadContent(type, reference, file);
	file->drop();
	return loaded.cached ? handOut(loaded.object) : loaded.object;
}

AtlasTexture* CContentManager::getAtlasTexture(const stringc& name, bool relative)
{
	return contentAs<AtlasTexture>(getContent(ContentTypeAtlasTexture, name, relative));
}

ContentObject* CContentManager::requestContent(ContentType type, const ContentRef& reference, IReadFile* file)
{
	if (ContentObject* cached = findCachedContent(type, reference))
		return handOut(cached);
	const LoadResult loaded = loadContent(type, reference, file);
	return loaded.cached ? handOut(loaded.object) : loaded.object;
}

CContentManager::LoadResult CContentManager::loadContent(ContentType type, const ContentRef& reference, IReadFile* file)
{
	IContentProcessor* processor = processorsManager ? processorsManager->findProcessor(type) : nullptr;
	if (!processor)
	{
		const stringc hint = stringc("IContentProcessor for the content ") + reference.getName() + " and type #" +
		                     contentTypeToText(type) + " not found";
		getLogger()->log("CContentManager", hint.c_str(), 1);
		return {nullptr, false};
	}
	// The type and name id pair is marked while the processor runs, so content that asks for
	// itself gets null instead of recursing; the mark is removed whatever the outcome.
	const std::pair<ContentType, int> key(type, reference.getNameId());
	if (!loading.insert(key).second)
	{
		const stringc hint = stringc("The content ") + reference.getName() + " of type #" + contentTypeToText(type) +
		                     " requests itself while it loads";
		getLogger()->log("CContentManager", hint.c_str(), 1);
		return {nullptr, false};
	}
	ContentObject* object = processor->load(this, file, reference);
	loading.erase(key);
	if (!object)
		return {nullptr, false};
	// Taken by the cache: the cache's reference becomes the only one and the caller gets
	// the object or a clone by its flags. Refused: the caller keeps the loader's reference.
	if (!addContent(object))
		return {object, false};
	object->drop();
	return {object, true};
}

// A shared object gets one more reference for each caller; any other object is returned as
// cloneContent gives it.
ContentObject* CContentManager::handOut(ContentObject* cached)
{
	if (cached->getContentFlags() & ContentShared)
	{
		cached->grab();
		return cached;
	}
	return cached->cloneContent();
}

// Lookup only: no reference is added.
ContentObject* CContentManager::findCachedContent(ContentType type, const ContentRef& reference) const
{
	auto typeEntry = cache.find(type);
	if (typeEntry == cache.end())
		return nullptr;
	auto entry = typeEntry->second.find(reference.getNameId());
	return entry == typeEntry->second.end() ? nullptr : entry->second;
}

bool CContentManager::saveContent(ContentType type, ContentObject* object, const stringc& fileName, void* saveParameter)
{
	IContentProcessor* processor = processorsManager ? processorsManager->findProcessor(type) : nullptr;
	if (!processor)
	{
		const stringc hint = stringc("IContentProcessor for saving the content ") + fileName + " of type #" +
		                     contentTypeToText(type) + " not found";
		getLogger()->log("CContentManager", hint.c_str(), 1);
		return false;
	}
	// Checked before the file is made, so a missing object leaves no empty file behind.
	if (!object || !fileSystem)
		return false;
	IWriteFile* file = fileSystem->createAndWriteFile(fileName, false);
	if (!file)
		return false;
	const bool saved = processor->save(this, object, file, saveParameter);
	file->drop();
	return saved;
}

bool CContentManager::addContentAs(const ContentRef& reference, ContentObject* object)
{
	return object && insert(object->getContentType(), reference.getNameId(), object);
}

bool CContentManager::addContent(ContentObject* object)
{
	return object && insert(object->getContentType(), object->getContentRef().getNameId(), object);
}

// Refuses when caching is off, when the object is flagged never cached, or when the name id is
// already taken for the type, in which case the earlier entry stays. Only an accepted object is
// grabbed.
bool CContentManager::insert(ContentType type, int nameId, ContentObject* object)
{
	if (!cachingEnabled || (object->getContentFlags() & ContentNeverCached))
		return false;
	ContentMap& objects = cache[type];
	if (!objects.emplace(nameId, object).second)
		return false;
	object->grab();
	return true;
}

void CContentManager::removeContent(ContentObject* object)
{
	if (!object)
		return;
	auto typeEntry = cache.find(object->getContentType());
	if (typeEntry == cache.end())
		return;
	auto entry = typeEntry->second.find(object->getContentRef().getNameId());
	if (entry == typeEntry->second.end())
		return;
	ContentObject* cached = entry->second;
	typeEntry->second.erase(entry);
	// The drop comes after the erase, so the object is no longer cached when its count falls.
	cached->drop();
}

void CContentManager::releaseUnusedContent()
{
	// Repeated until nothing goes: a released template may have held the last outside
	// reference of another cached object (an atlas frame its page texture).
	std::vector<ContentObject*> unused;
	do
	{
		unused.clear();
		for (auto& typeEntry : cache)
		{
			ContentMap& objects = typeEntry.second;
			for (auto entry = objects.begin(); entry != objects.end();)
			{
				// A count of 1 means only the cache holds the object. Example: a page held by the
				// cache and by a cached frame has count 2, so it survives the first pass; once the
				// frame is dropped its count becomes 1, and the next pass frees it.
				if (entry->second->getReferenceCount() == 1)
				{
					unused.push_back(entry->second);
					entry = objects.erase(entry);
				}
				else
					++entry;
			}
		}
		// Dropped after the walk: a destructor may call back into the cache.
		for (ContentObject* object : unused)
			object->drop();
	} while (!unused.empty());
}

void CContentManager::releaseAllContent()
{
	// The per-type maps stay (emptied), so a broadcast in progress keeps valid map references.
	bool any = true;
	// Repeats until a full pass finds every map empty, so anything put back into the cache while
	// objects are dropped is released too.
	while (any)
	{
		any = false;
		for (auto& typeEntry : cache)
		{
			if (typeEntry.second.empty())
				continue;
			any = true;
			ContentMap released;
			released.swap(typeEntry.second);
			for (auto& entry : released)
				entry.second->drop();
		}
	}
}

void CContentManager::addPreparedImage(const ContentRef& reference, ImageContent* image)
{
	if (!image)
		return;
	// The store takes over the caller's reference; a second image under the same name replaces the
	// first and drops it.
	auto entry = preparedImages.emplace(reference.getNameId(), image);
	if (!entry.second)
	{
		entry.first->second->drop();
		entry.first->second = image;
	}
}

// Hands the stored reference to the caller and forgets the entry; null when nothing is stored.
ImageContent* CContentManager::takePreparedImage(const ContentRef& reference)
{
	auto entry = preparedImages.find(reference.getNameId());
	if (entry == preparedImages.end())
		return nullptr;
	ImageContent* image = entry->second;
	preparedImages.erase(entry);
	return image;
}

// Without a texture, the picture is dropped and nothing is stored; the picture itself may be null.
void CContentManager::addPreparedTexture(const ContentRef& reference, CTexture* texture, ImageContent* picture)
{
	if (!texture)
	{
		if (picture)
			picture->drop();
		return;
	}
	auto entry = preparedTextures.emplace(reference.getNameId(), std::make_pair(texture, picture));
	if (!entry.second)
	{
		entry.first->second.first->drop();
		if (entry.first->second.second)
			entry.first->second.second->drop();
		entry.first->second = std::make_pair(texture, picture);
	}
}

CTexture* CContentManager::takePreparedTexture(const ContentRef& reference, ImageContent*& picture)
{
	// picture is always set, and stays null when nothing is stored.
	picture = nullptr;
	auto entry = preparedTextures.find(reference.getNameId());
	if (entry == preparedTextures.end())
		return nullptr;
	CTexture* texture = entry->second.first;
	picture = entry->second.second;
	preparedTextures.erase(entry);
	return texture;
}

void CContentManager::dropPreparedImages()
{
	for (auto& entry : preparedImages)
		entry.second->drop();
	preparedImages.clear();
	for (auto& entry : preparedTextures)
	{
		entry.second.first->drop();
		if (entry.second.second)
			entry.second.second->drop();
	}
	preparedTextures.clear();
}

// Zero for a type that never had a cache map.
size_t CContentManager::getCachedCount(ContentType type) const
{
	auto typeEntry = cache.find(type);
	return typeEntry == cache.end() ? 0 : typeEntry->second.size();
}

void CContentManager::pushFolder(const stringc& fileName)
{
	folders.push_back(fileName);
}

void CContentManager::popFolder()
{
	// The base folder is never popped, so a pop without a matching push does nothing.
	if (folders.size() > 1)
		folders.erase(folders.size() - 1);
}

stringc CContentManager::resolvePath(const stringc& name) const
{
	return flattenPath(folders.getLast(), name);
}

stringc CContentManager::getRelativePath(const stringc& name) const
{
	// The leading :: selects the free function; the unqualified name would find this member
	// instead.
	return ::getRelativePath(folders.getLast(), name);
}

void CContentManager::setVideoDriver(irr::video::IVideoDriver* driver)
{
	// Grabbing before dropping keeps the driver alive when the same driver is set again.
	if (driver)
		driver->grab();
	if (videoDriver)
		videoDriver->drop();
	videoDriver = driver;
}
