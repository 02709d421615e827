#include "CTextureProcessor.h"

#include "content/CContentManager.h"
#include "content/CTexture.h"
#include "content/IReadFile.h"
#include "content/ImageContent.h"
#include "content/TextureContent.h"
#include "core/DeviceEvents.h"
#include "core/ILogger.h"
#include "core/SmartPointer.h"

#include <irrlicht/IImage.h>
#include <irrlicht/IVideoDriver.h>

#include <algorithm>

namespace
{
irr::u32 nextPowerOfTwo(irr::u32 value)
{
	irr::u32 result = 1;
	while (result < value && result < 0x80000000u)
		result <<= 1;
	return result;
}

// The image content of the file, with a reference for the caller: the cached one or one decoded now, which the
// cache then keeps too, so that the texture can be made again from it when the driver is replaced. Null when the
// file is no picture.
ImageContent* cachedPicture(CContentManager* manager, IReadFile* file)
{
	ContentObject* content = manager->getContentFromFile(ContentTypeImage, file);
	auto* image = dynamic_cast<ImageContent*>(content);
	if (content && !(image && image->getImage()))
	{
		content->drop();
		return nullptr;
	}
	return image;
}
} // namespace

irr::core::dimension2du CTextureProcessor::pageTextureSize(irr::video::IVideoDriver* driver,
	const irr::core::dimension2du& picture, const irr::core::dimension2du& minimumSize)
{
	irr::core::dimension2du size(std::max(picture.Width, minimumSize.Width), std::max(picture.Height, minimumSize.Height));
	// The software renderers take power-of-two textures whatever they report.
	const irr::video::E_DRIVER_TYPE type = driver ? driver->getDriverType() : irr::video::EDT_NULL;
	const bool powerOfTwo = !driver || !driver->queryFeature(irr::video::EVDF_TEXTURE_NPOT) ||
		type == irr::video::EDT_BURNINGSVIDEO || type == irr::video::EDT_SOFTWARE;
	if (powerOfTwo)
		size = irr::core::dimension2du(nextPowerOfTwo(size.Width), nextPowerOfTwo(size.Height));
	return size;
}

CTexture* CTextureProcessor::createPageTexture(irr::video::IVideoDriver* driver, irr::video::IImage* image,
	const irr::core::stringc& name, const irr::core::dimension2du& minimumSize)
{
	if (!driver || !image)
		return nullptr;
	const irr::core::dimension2du picture = image->getDimension();
	const irr::core::dimension2du size = pageTextureSize(driver, picture, minimumSize);
	if (size == picture)
		return CTexture::createFromImage(driver, image, name);
	irr::video::IImage* padded = driver->createImage(irr::video::ECF_A8R8G8B8, size);
	if (!padded)
		return nullptr;
	padded->fill(irr::video::SColor(0, 0, 0, 0));
	image->copyTo(padded, irr::core::position2di(0, 0));
	CTexture* texture = CTexture::createFromImage(driver, padded, name);
	padded->drop();
	return texture;
}

ContentObject* CTextureProcessor::load(CContentManager* manager, IReadFile* file, const ContentRef& reference)
{
	if (!manager || !file)
		return nullptr;
	ImageContent* image = cachedPicture(manager, file);
	if (!image)
		return nullptr;
	const irr::core::dimension2du picture = image->getImage()->getDimension();
	SmartPointer<CTexture> texture(createPageTexture(getVideoDriver(), image->getImage(), file->getFileName()));
	// The image stays in the cache until released.
	image->drop();
	if (!texture)
		return nullptr;
	TextureContent* result = new TextureContent(reference, file->getFileName(), texture.get());
	result->setPictureSize(picture);
	getLogger()->log("Loaded texture", file->getFileName().c_str(), 0);
	return result;
}

bool CTextureProcessor::save(CContentManager*, ContentObject*, IWriteFile*, void*)
{
	return false;
}

void CTextureProcessor::processAll(CEvent* event, ContentMap& objects)
{
	if (!event)
		return;
	if (event->typeId() == CEventDeviceReset::TypeId)
	{
		for (auto& entry : objects)
			if (TextureContent* content = dynamic_cast<TextureContent*>(entry.second))
			{
				if (content->getTexture())
					sizesBeforeReset[entry.first] = content->getTexture()->getImageSize();
				content->setTexture(nullptr);
			}
	}
	else if (event->typeId() == CEventDeviceVideoDriverCreated::TypeId)
		recreateTextures(objects);
}

void CTextureProcessor::recreateTextures(ContentMap& objects)
{
	for (auto& entry : objects)
	{
		TextureContent* content = dynamic_cast<TextureContent*>(entry.second);
		CContentManager* manager = content ? content->getContentRef().getContentManager() : nullptr;
		// A texture that outlived no reset is still on the driver the event names (the window kept it).
		if (!manager || content->getTexture())
			continue;
		// The cached image, or the file read again when the image was released.
		ContentObject* loaded = manager->getContent(ContentTypeImage, content->getImageName(), false);
		auto* image = dynamic_cast<ImageContent*>(loaded);
		if (loaded && !(image && image->getImage()))
		{
			loaded->drop();
			continue;
		}
		if (!image)
			continue;
		auto before = sizesBeforeReset.find(entry.first);
		const irr::core::dimension2du minimum =
			before != sizesBeforeReset.end() ? before->second : irr::core::dimension2du(0, 0);
		CTexture* texture = createPageTexture(getVideoDriver(), image->getImage(), content->getImageName(), minimum);
		image->drop();
		if (texture)
		{
			content->setTexture(texture);
			texture->drop();
		}
	}
	sizesBeforeReset.clear();
}
