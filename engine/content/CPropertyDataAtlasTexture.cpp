/*
 * A property value that refers to an atlas frame; the base class handles the reference counting
 * and naming, and this class adds stepping through numbered frames. prepareInterpolation looks up
 * every frame from this value's number to the target's and stores them, in order of distance, in
 * frameCache. interpolate picks the frame at fraction t, taking it from the cache when it is there
 * and looking it up otherwise. Each non-null cache entry holds one reference, which is released
 * when the cache is rebuilt or the value is destroyed; a clone grabs every entry once more.
 */
#include "CPropertyDataAtlasTexture.h"

#include "content/AtlasTexture.h"
#include "content/CContentManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

// Starts without a manager; setAtlasTexture then takes the frame's owning manager when it has one.
CPropertyDataAtlasTexture::CPropertyDataAtlasTexture(AtlasTexture* frame) : CPropertyDataContentName(nullptr)
{
	setAtlasTexture(frame);
}

CPropertyDataAtlasTexture::~CPropertyDataAtlasTexture()
{
	releaseFrameCache();
}

SmartPointer<IPropertyData> makeAtlasTextureProperty(AtlasTexture* frame)
{
	return new CPropertyDataAtlasTexture(frame);
}

AtlasTexture* atlasFrameOfValue(const IPropertyData* value)
{
	// The type id is checked before the static cast, so a value of any other type yields null.
	if (!value || value->typeId() != PROPERTY_ATLAS_TEXTURE)
		return nullptr;
	return static_cast<const CPropertyDataAtlasTexture*>(value)->getAtlasTexture();
}

const irr::core::stringw& CPropertyDataAtlasTexture::typeName() const
{
	static const irr::core::stringw name(L"atlasTexture");
	return name;
}

const irr::core::stringw& CPropertyDataAtlasTexture::className() const
{
	static const irr::core::stringw name(L"CPropertyDataAtlasTexture");
	return name;
}

int CPropertyDataAtlasTexture::typeId() const
{
	return PROPERTY_ATLAS_TEXTURE;
}

bool CPropertyDataAtlasTexture::isKindOf(int id) const
{
	return id == PROPERTY_ATLAS_TEXTURE || id == PROPERTY_NONE;
}

SmartPointer<IPropertyData> CPropertyDataAtlasTexture::clone() const
{
	// The copy starts with this value's manager, and copyTo sets its frame and manager. Each cache
	// entry is grabbed once, so the copy's destructor drops only its own references.
	CPropertyDataAtlasTexture* copy = new CPropertyDataAtlasTexture(getContentManager());
	copyTo(*copy);
	for (irr::u32 i = 0; i < frameCache.size(); ++i)
	{
		if (frameCache[i])
			frameCache[i]->grab();
		copy->frameCache.push_back(frameCache[i]);
	}
	return copy;
}

AtlasTexture* CPropertyDataAtlasTexture::getAtlasTexture() const
{
	// Only atlas frames are ever held: setContentObject refuses other content types.
	return static_cast<AtlasTexture*>(getContentObject());
}

void CPropertyDataAtlasTexture::setAtlasTexture(AtlasTexture* frame)
{
	setContentObject(frame);
}

IContentManager* CPropertyDataAtlasTexture::nameManager() const
{
	const AtlasTexture* frame = getAtlasTexture();
	return frame ? frame->getContentRef().getContentManager() : nullptr;
}

void CPropertyDataAtlasTexture::releaseFrameCache()
{
	for (irr::u32 i = 0; i < frameCache.size(); ++i)
		if (frameCache[i])
			frameCache[i]->drop();
	frameCache.clear();
}

AtlasTexture* CPropertyDataAtlasTexture::findNumberedFrame(const AtlasTexture* source, int number)
{
	// Frames are looked up through the source frame's owning manager, not this value's.
	CContentManager* manager = source ? source->getContentRef().getContentManager() : nullptr;
	if (!manager)
		return nullptr;
	char digits[16];
	// Example: number 7 with prefix Walk and extension .png gives Walk0007.png; 12345 gives five
	// digits and -3 gives -003.
	std::snprintf(digits, sizeof(digits), "%04d", number);
	irr::core::stringc name = source->getPrefix();
	name += digits;
	name += source->getExtension();
	ContentObject* found = manager->getContent(ContentTypeAtlasTexture, name, false);
	// An object of another type is released and treated as absent; a frame that is returned
	// carries the reference getContent handed over.
	if (found && found->getContentType() != ContentTypeAtlasTexture)
	{
		found->drop();
		return nullptr;
	}
	return static_cast<AtlasTexture*>(found);
}

void CPropertyDataAtlasTexture::prepareInterpolation(const IPropertyData& to)
{
	if (!isSameType(to))
		return;
	const AtlasTexture* from = getAtlasTexture();
	const AtlasTexture* target = static_cast<const CPropertyDataAtlasTexture&>(to).getAtlasTexture();
	if (!from || !target)
		return;
	// The old cache is released as soon as both ends are frames, even when the new range will not
	// be cached.
	releaseFrameCache();
	// Ends without a number (-1), equal ends, or a run longer than MaxCachedFrames leave the cache
	// empty.
	const int a = from->getFrameNumber();
	const int b = target->getFrameNumber();
	// Frame numbers have at most nine digits, so the distance fits an int.
	if (a == -1 || b == -1 || a == b || std::abs(b - a) + 1 > MaxCachedFrames)
		return;
	const int step = b > a ? 1 : -1;
	// The walk is inclusive. For a 3 and b 6, frames 3, 4, 5 and 6 land at indices 0 to 3; for a 6
	// and b 3, frames 6, 5, 4 and 3 do. A frame that is missing stays as a null entry, so each
	// index still equals the distance from a.
	for (int n = a;; n += step)
	{
		frameCache.push_back(findNumberedFrame(from, n));
		if (n == b)
			break;
	}
}

bool CPropertyDataAtlasTexture::interpolate(const IPropertyData& to, IPropertyData& out, float t, int) const
{
	if (!isSameType(to) || !isSameType(out))
		return false;
	AtlasTexture* from = getAtlasTexture();
	AtlasTexture* target = static_cast<const CPropertyDataAtlasTexture&>(to).getAtlasTexture();
	AtlasTexture* chosen = from;
	// Holds a frame looked up for this step only.
	SmartPointer<AtlasTexture> lookedUp;
	// When t is NaN or either end has no number, the value stays at the from frame until t reaches
	// 1, and from then on it takes the target even if that is null.
	if (t >= 1.0f)
		chosen = target;
	else if (from && target && from->getFrameNumber() != -1 && target->getFrameNumber() != -1 && !std::isnan(t))
	{
		const int a = from->getFrameNumber();
		const int b = target->getFrameNumber();
		// Bounded so that a + k stays an int even for a large negative t.
		const double scaled = static_cast<double>(b - a) * static_cast<double>(t);
		// k is the frame offset from a, cut toward zero. Example: a 3, b 6, t 0.5 gives scaled 1.5
		// and k 1, so frame 4; a 6, b 3, t 0.5 gives scaled -1.5 and k -1, so frame 5.
		const int k = static_cast<int>(std::trunc(std::fmin(std::fmax(scaled, -1.0e9), 1.0e9)));
		const int step = b >= a ? 1 : -1;
		// Multiplying by the step turns k into the distance from a, which matches the cache order;
		// a negative t gives a negative index and falls back to a lookup.
		const int index = k * step;
		if (index >= 0 && static_cast<irr::u32>(index) < frameCache.size() && frameCache[static_cast<irr::u32>(index)])
			chosen = frameCache[static_cast<irr::u32>(index)];
		else
		{
			// A frame not in the cache is looked up for this step only; lookedUp drops that
			// reference when interpolate returns, after setAtlasTexture has grabbed its own.
			lookedUp.reset(findNumberedFrame(from, a + k));
			chosen = lookedUp.get();
		}
	}
	CPropertyDataAtlasTexture& output = static_cast<CPropertyDataAtlasTexture&>(out);
	// Returns false when out already holds the chosen frame.
	if (output.getAtlasTexture() == chosen)
		return false;
	output.setAtlasTexture(chosen);
	return true;
}
