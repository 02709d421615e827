// Reading sound packs and their cues from XML.
#include "CSoundCue.h"
#include "IAudioDevice.h"
#include "ISound.h"
#include "SoundPack.h"
#include "core/IXMLReader.h"
#include "core/TextUtils.h"

namespace
{
bool isElement(IXMLReader* reader, const wchar_t* name)
{
	return reader->getNodeType() == XML_NODE_ELEMENT && reader->getNodeName() == name;
}

bool isElementEnd(IXMLReader* reader, const wchar_t* name)
{
	return reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getNodeName() == name;
}
} // namespace

// Reads the attributes of the current SoundCue element, then its Sound children up to the matching
// end tag. The reader is left on that end tag, or on the cue itself when the element is empty.
bool CSoundCue::load(IXMLReader* reader, const SoundFileLoader& loadSound, IAudioDevice* device)
{
	if (!reader)
		return false;
	// Missing attributes give group -1, volume 1 and no loop; Loop is on only for the exact text
	// true.
	groupId = reader->getAttributeValueAsInt(L"GroupID", -1);
	vol = reader->getAttributeValueAsFloat(L"Vol", 1.0f);
	loop = reader->getAttributeValue(L"Loop") == L"true";

	// The device's threshold is saved here and put back after the sounds are made, so
	// StreamingType 1 (threshold 0) or 2 (largest unsigned) affects only this cue's sounds; any
	// other value leaves the threshold unchanged.
	const unsigned threshold = device ? device->getStreamingThreshold() : 0;
	if (device)
	{
		const int streamingType = reader->getAttributeValueAsInt(L"StreamingType", 0);
		if (streamingType == 1)
			device->setStreamingThreshold(0);
		else if (streamingType == 2)
			device->setStreamingThreshold(0xFFFFFFFF);
	}

	if (!reader->isEmptyElement())
	{
		while (reader->read() && !isElementEnd(reader, L"SoundCue"))
		{
			// Without a loader every Sound element is skipped, so the cue gets no variants.
			if (!isElement(reader, L"Sound") || !loadSound)
				continue;
			const irr::core::stringc fileName = narrow(reader->getAttributeValue(L"Filename"));
			// A missing or undecodable file is left out.
			if (ISound* sound = fileName.empty() ? nullptr : loadSound(fileName.c_str()))
				variants.emplace_back(sound);
		}
	}

	if (device)
		device->setStreamingThreshold(threshold);
	updateVolume();
	return true;
}

bool SoundPack::load(IXMLReader* reader, const SoundFileLoader& loadSound, IAudioDevice* device)
{
	if (!reader)
		return false;
	loadPart(reader, loadSound, device, ~0u);
	return true;
}

bool SoundPack::loadPart(IXMLReader* reader, const SoundFileLoader& loadSound, IAudioDevice* device, unsigned cueBudget)
{
	if (!reader)
		return true;
	// Only cues spend the budget; other nodes are passed over for free. Example: a budget of 2
	// over three cues returns false after the second, and the next call goes on with the third.
	// The end tag or the end of input gives true.
	for (unsigned loaded = 0; loaded < cueBudget;)
	{
		if (!reader->read() || isElementEnd(reader, L"SoundPack"))
			return true;
		if (!isElement(reader, L"SoundCue"))
			continue;
		SmartPointer<CSoundCue> cue(new CSoundCue(internStringId(narrow(reader->getAttributeValue(L"Name")))));
		cue->load(reader, loadSound, device);
		cues.push_back(cue);
		++loaded;
	}
	return false;
}
