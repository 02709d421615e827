/*
 * Makes one processor per content type and holds a reference to each, offering device events to
 * them. Its own event table reacts to a device reset by dropping its video driver reference and to
 * driver creation by taking the new one. Registration keeps at most one processor per content
 * type, and the earlier one stays.
 */
#include "CContentProcessorsManager.h"

#include "audio/CSoundPackProcessor.h"
#include "audio/CSoundProcessor.h"
#include "audio/IAudioDevice.h"
#include "content/CAtlasTextureCollectionProcessor.h"
#include "content/CAtlasTextureProcessor.h"
#include "content/CFontProcessor.h"
#include "content/CImageProcessor.h"
#include "content/CTextureProcessor.h"
#include "content/IFileSystem.h"
#include "core/DeviceEvents.h"
#include "core/ILogger.h"
#include "nodes/CParticleCollectionProcessor.h"
#include "nodes/CParticleEmitterProcessor.h"
#include "scene/CSceneNodeProcessor.h"

#include <irrlicht/IVideoDriver.h>

const EventMap& CContentProcessorsManager::eventMap()
{
	// Built once, on the first call: the root table plus handlers for the two device events.
	static const EventMap table = extendEventMap(
	    rootEventMap(),
	    {{CEventDeviceReset::TypeId,
	      &eventHandler<CContentProcessorsManager, CEventDeviceReset, &CContentProcessorsManager::onDeviceReset>},
	     {CEventDeviceVideoDriverCreated::TypeId,
	      &eventHandler<CContentProcessorsManager, CEventDeviceVideoDriverCreated,
	                    &CContentProcessorsManager::onVideoDriverCreated>}});
	return table;
}

CContentProcessorsManager::CContentProcessorsManager(irr::video::IVideoDriver* driver, IAudioDevice* audio,
                                                     IFileSystem* fs, NodeFactory* factory)
    : audioDevice(shareRef(audio)), fileSystem(shareRef(fs)), nodeFactory(shareRef(factory))
{
	// Adding the device category lets events whose mask carries it pass the device's mask test for
	// this listener.
	mask |= EventCategoryDevice;
	setVideoDriver(driver);

	// Each folder's processors, in the fixed order of the content types.
	registerOwned(new CTextureProcessor(driver));
	registerOwned(new CAtlasTextureProcessor(driver));
	registerOwned(new CAtlasTextureCollectionProcessor(fs));
	registerOwned(new CImageProcessor());
	registerOwned(new CSceneNodeProcessor(fs, factory));
	registerOwned(new CFontProcessor(fs, driver));
	registerOwned(new CParticleCollectionProcessor(fs));
	registerOwned(new CParticleEmitterProcessor(fs));
	registerOwned(new CSoundProcessor(audio));
	registerOwned(new CSoundPackProcessor(fs));
}

CContentProcessorsManager::~CContentProcessorsManager()
{
	// Each processor was grabbed when it was registered; this drop gives back that reference.
	for (IContentProcessor* processor : processors)
		processor->drop();
	processors.clear();
	setVideoDriver(nullptr);
	audioDevice = nullptr;
	fileSystem = nullptr;
	nodeFactory = nullptr;
}

bool CContentProcessorsManager::onEvent(CEvent* event)
{
	return dispatchThroughTable(eventMap(), event);
}

bool CContentProcessorsManager::sendToChildren(int, CEvent* event)
{
	// Index loop: a processor may be registered while another handles the event.
	for (size_t i = 0; i < processors.size(); ++i)
	{
		// The mask bits decide which processors are offered the event; each processor's own result
		// is ignored.
		if (processors[i]->mask & event->mask)
			processors[i]->onEvent(event);
	}
	return false;
}

IContentProcessor* CContentProcessorsManager::findProcessor(ContentType type) const
{
	for (IContentProcessor* processor : processors)
	{
		// Registration refuses a second processor for a type, so the first match is the only one.
		if (processor->getContentType() == type)
			return processor;
	}
	return nullptr;
}

void CContentProcessorsManager::registerProcessor(IContentProcessor* processor)
{
	if (!processor)
		return;
	// A duplicate is refused with a level 1 warning, and the processor already registered stays in
	// use.
	if (findProcessor(processor->getContentType()))
	{
		const irr::core::stringc hint = irr::core::stringc("IContentProcessor for the type #") +
		                                contentTypeToText(processor->getContentType()) + " is already present";
		getLogger()->log("CContentProcessorsManager", hint.c_str(), 1);
		return;
	}
	processor->grab();
	processors.push_back(processor);
}

bool CContentProcessorsManager::onDeviceReset(CEventDeviceReset*)
{
	// Returns false, so the reset is left unhandled.
	setVideoDriver(nullptr);
	return false;
}

bool CContentProcessorsManager::onVideoDriverCreated(CEventDeviceVideoDriverCreated* event)
{
	setVideoDriver(event->driver);
	return false;
}

void CContentProcessorsManager::registerOwned(IContentProcessor* processor)
{
	registerProcessor(processor);
	// This drop gives back the reference that new made, so the grab in registerProcessor is the
	// only one kept; a refused processor ends with no reference held here.
	processor->drop();
}

void CContentProcessorsManager::setVideoDriver(irr::video::IVideoDriver* driver)
{
	// Grabbing before dropping keeps a driver alive when the same one is set again: one reference
	// held plus a grab makes two, and the drop brings it back to one, never to zero.
	if (driver)
		driver->grab();
	if (videoDriver)
		videoDriver->drop();
	videoDriver = driver;
}
