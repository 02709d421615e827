/*
 * Plays key frame records on its target's properties: each record holds one value per animated
 * property, the length t of the segment leading to it, an optional jump g and an interpolation
 * mode i. resolveProperties maps each property of the collection to an index on the target. run
 * adds elapsed time to segmentTime, advance moves currentKey over the segments that time covers,
 * and applyKey or interpolate writes working values into the collection and passes them to
 * applyProperty. prepareInterpolation must run again whenever record values change.
 */
#include "KeyFrame.h"

#include "BaseNode.h"
#include "SceneXmlReader.h"
#include "core/IXMLWriter.h"
#include "core/NumberText.h"
#include "core/PropertyMakers.h"
#include "core/TextUtils.h"

namespace
{
// Builds the attribute name save writes for property index n, e.g. 3 gives "Value3";
// valueAttributeIndex reads it back.
irr::core::stringw valueAttributeName(size_t index)
{
	return irr::core::stringw(L"Value") + irr::core::stringw(static_cast<int>(index));
}

// The property index of a "Value<n>" attribute name as the writer makes it (no sign, no leading
// zero), or -1 for any other name.
long valueAttributeIndex(const irr::core::stringw& name)
{
	const wchar_t* text = name.c_str();
	const irr::u32 length = name.size();
	// Under 6 characters leaves no digit; a '0' with more digits after it is a leading zero, so
	// "Value0" passes and "Value07" fails; over 12 characters means more than seven digits, which
	// keeps the index at most 9999999.
	if (length < 6 || !sameWideChars(text, L"Value", 5) || (text[5] == L'0' && length > 6) || length > 12)
		return -1;
	long index = 0;
	for (irr::u32 k = 5; k < length; ++k)
	{
		if (text[k] < L'0' || text[k] > L'9')
			return -1;
		index = index * 10 + (text[k] - L'0');
	}
	return index;
}

} // namespace

KeyFrame::KeyFrame()
{
	// The same default loadContent falls back to and save leaves unwritten.
	period = 20;
}

const irr::core::stringw& KeyFrame::typeName() const
{
	static const irr::core::stringw typeNameText(L"KeyFrame");
	return typeNameText;
}

void KeyFrame::setTarget(BaseNode* node)
{
	// The indices depend on the target's class alone: a set handing its owner out again (as loading
	// does more than once) keeps the ones found for it.
	const bool resolved =
	    node == target && properties && propertyIndices.size() == static_cast<size_t>(properties->getCount());
	// Runs after resolved is worked out, since that test compares against the old target.
	Base::setTarget(node);
	if (!resolved)
		resolveProperties();
	if (target && properties)
	{
		currentKey = 0;
		segmentTime = 0;
	}
}

void KeyFrame::resolveProperties()
{
	// One entry per property of the collection, in its order; a negative entry is not animated and
	// applyKey and interpolate skip it.
	propertyIndices.clear();
	if (!properties)
		return;
	// Without a target no name resolves: loading and adopting hand none out before the owner's.
	if (!target)
	{
		propertyIndices.assign(static_cast<size_t>(properties->getCount()), -1);
		return;
	}
	propertyIndices.reserve(static_cast<size_t>(properties->getCount()));
	for (int k = 0; k < properties->getCount(); ++k)
		propertyIndices.push_back(resolveProperty(properties->getNameAt(k)));
}

IPropertyData* KeyFrame::valueAt(unsigned key, size_t property) const
{
	if (key >= keyCount() || property >= keyFrames[key].values.size())
		return nullptr;
	return keyFrames[key].values[property].get();
}

bool KeyFrame::advance()
{
	bool looped = false;
	const unsigned count = keyCount();
	// Segment time at the last backward jump into each key: a second visit with no time used
	// up is a loop of zero length; one with time used up lets the rest of the time wrap at once.
	std::vector<long long> jumpVisits;
	// Key 0's own t is never taken from segmentTime here; each pass pays the length of the segment
	// into the next key and stands on that key.
	while (currentKey + 1 < count && segmentTime >= static_cast<unsigned>(keyFrames[currentKey + 1].t))
	{
		segmentTime -= static_cast<unsigned>(keyFrames[currentKey + 1].t);
		const unsigned reached = currentKey + 1;
		currentKey = reached;
		const int g = keyFrames[reached].g;
		if (g == -1)
			continue;
		if (g < 0 || static_cast<unsigned>(g) >= count)
		{
			// A jump to no key frame ends the animation.
			currentKey = count - 1;
			break;
		}
		currentKey = static_cast<unsigned>(g);
		if (currentKey >= reached)
			continue;
		looped = true;
		if (jumpVisits.empty())
			jumpVisits.assign(count, -1);
		long long& previous = jumpVisits[currentKey];
		if (previous >= 0)
		{
			// cycle is the time one lap took. Example: t of 0, 10 and 10, g 0 on key 2,
			// segmentTime 45 from key 0: key 2 is reached with 25 left, recorded at key 0; the
			// next lap reaches key 2 with 5 left, so cycle is 20, 5 % 20 leaves 5, and the loop
			// stops on key 0 with 5.
			const long long cycle = previous - static_cast<long long>(segmentTime);
			if (cycle <= 0)
			{
				// Jumps that use up no time would go round for ever.
				currentKey = count - 1;
				break;
			}
			segmentTime = static_cast<unsigned>(static_cast<long long>(segmentTime) % cycle);
		}
		previous = static_cast<long long>(segmentTime);
	}
	return looped;
}

void KeyFrame::applyKey(unsigned key)
{
	if (!properties || key >= keyCount())
		return;
	for (size_t p = 0; p < propertyIndices.size(); ++p)
	{
		if (propertyIndices[p] < 0)
			continue;
		IPropertyData* value = valueAt(key, p);
		if (!value)
			continue;
		// The recorded value is never handed out: a clone becomes the collection's working value
		// at index p and goes to applyProperty under the target's index.
		SmartPointer<IPropertyData> working = value->clone();
		properties->setDataAt(static_cast<int>(p), working);
		applyProperty(propertyIndices[p], working);
	}
}

void KeyFrame::interpolate(unsigned key, unsigned time)
{
	const unsigned next = key + 1;
	if (next >= keyCount() || time == 0)
	{
		applyKey(key);
		return;
	}
	const Record& nextRecord = keyFrames[next];
	// This also covers a t of zero for any time above zero, so the division below never sees a
	// zero length.
	if (time >= static_cast<unsigned>(nextRecord.t))
	{
		applyKey(next);
		return;
	}
	// A jump segment (i of -1) leaves the target as it is until the time reaches the next key.
	if (nextRecord.i != 0)
		return;
	// Fraction of the segment done, e.g. time 5 of t 20 gives 0.25.
	const float f = static_cast<float>(time) / static_cast<float>(nextRecord.t);
	for (size_t p = 0; p < propertyIndices.size(); ++p)
	{
		if (propertyIndices[p] < 0)
			continue;
		IPropertyData* from = valueAt(key, p);
		IPropertyData* to = valueAt(next, p);
		SmartPointer<IPropertyData> working = properties->getDataAt(static_cast<int>(p));
		if (!from || !to)
			continue;
		if (!working)
		{
			working = from->clone();
			properties->setDataAt(static_cast<int>(p), working);
		}
		if (from->interpolate(*to, *working, f))
			applyProperty(propertyIndices[p], working);
	}
}

void KeyFrame::start(int startTime, bool apply)
{
	// Zero stands for TimeShift; a negative time from either source starts at zero.
	if (startTime == 0)
		startTime = TimeShift;
	currentKey = 0;
	segmentTime = startTime > 0 ? static_cast<unsigned>(startTime) : 0;
	advance();
	if (!properties || !apply)
		return;
	const unsigned next = currentKey + 1;
	// Mid-segment on a jump, interpolate would change nothing, so the key stood on is applied; at
	// time zero interpolate applies it anyway.
	if (segmentTime > 0 && next < keyCount() && keyFrames[next].i == -1)
		applyKey(currentKey);
	else
		interpolate(currentKey, segmentTime);
}

bool KeyFrame::run(unsigned elapsed)
{
	if (!target || !getScheduler())
		return true;
	const unsigned before = currentKey;
	segmentTime += elapsed;
	const bool looped = advance();
	bool finished = false;
	const unsigned next = currentKey + 1;
	if (next < keyCount())
	{
		// A new key entered before a jump segment is shown once through applyKey; otherwise
		// interpolate places the target within the segment, which on an unchanged jump segment
		// does nothing.
		if (keyFrames[next].i != -1 || currentKey == before)
			interpolate(currentKey, segmentTime);
		else
			applyKey(currentKey);
	}
	else
	{
		// Past the last segment the end values are shown and the scheduler is dropped, ending the
		// action.
		if (keyCount() > 0)
			applyKey(keyCount() - 1);
		setScheduler(nullptr);
		finished = true;
	}
	if (running && (looped || finished))
		notifyFinished(static_cast<int>(segmentTime), looped);
	// The report may have started the action again.
	return getScheduler() != nullptr;
}

void KeyFrame::stop(bool applyEnd, bool notify)
{
	if (applyEnd && keyCount() > 0)
		applyKey(keyCount() - 1);
	Base::stop(applyEnd, notify);
}

int KeyFrame::getPosition() const
{
	long long sum = segmentTime;
	// Sums the lengths up to and including the current key plus the time into the next segment;
	// after a loop this is the position within the lap, e.g. t of 0 and 10 on key 1 with 5 used
	// gives 15.
	for (unsigned k = 0; k <= currentKey && k < keyCount(); ++k)
		sum += keyFrames[k].t;
	return sum > 0x7fffffff ? 0x7fffffff : static_cast<int>(sum);
}

int KeyFrame::getDuration() const
{
	long long sum = 0;
	for (size_t k = 0; k < keyFrames.size(); ++k)
		sum += keyFrames[k].t;
	return sum > 0x7fffffff ? 0x7fffffff : static_cast<int>(sum);
}

void KeyFrame::setProperties(const SmartPointer<CPropertyCollection>& collection)
{
	properties = collection;
	resolveProperties();
}

void KeyFrame::keepInRange(Record& record)
{
	if (record.t < 0)
		record.t = 0;
	if (record.i != 0)
		record.i = -1;
}

void KeyFrame::addKeyFrame(Record record)
{
	keepInRange(record);
	keyFrames.push_back(std::move(record));
}

void KeyFrame::setKeyFrameTime(unsigned key, int t)
{
	if (key < keyCount())
		keyFrames[key].t = t < 0 ? 0 : t;
}

void KeyFrame::setKeyFrameValue(unsigned key, size_t property, const IPropertyData& value)
{
	if (key >= keyCount() || property >= keyFrames[key].values.size() || !keyFrames[key].values[property])
		return;
	// Only a value already recorded, of the same type id, is replaced; a missing slot or another
	// type leaves the record as it was.
	if (keyFrames[key].values[property]->typeId() != value.typeId())
		return;
	keyFrames[key].values[property] = value.clone();
	// The changed value ends the previous segment and starts its own, so every pair is readied
	// again.
	prepareInterpolation();
}

void KeyFrame::prepareInterpolation()
{
	for (size_t k = 0; k + 1 < keyFrames.size(); ++k)
	{
		const Record& next = keyFrames[k + 1];
		for (size_t p = 0; p < keyFrames[k].values.size() && p < next.values.size(); ++p)
		{
			if (keyFrames[k].values[p] && next.values[p])
				keyFrames[k].values[p]->prepareInterpolation(*next.values[p]);
		}
	}
}

void KeyFrame::loadContent(SceneXmlReader* reader, IContentManager* contentManager)
{
	keyFrames.clear();
	properties = nullptr;
	propertyIndices.clear();
	static const irr::core::stringw periodAttribute(L"Period");
	static const irr::core::stringw timeShiftAttribute(L"TimeShift");
	static const irr::core::stringw* const names[] = {&periodAttribute, &timeShiftAttribute};
	const irr::core::stringw* values[2];
	readAttributeValues(*reader, names, values);
	const int readPeriod = values[0] ? wideNumberToInt(values[0]->c_str()) : 20;
	period = readPeriod > 0 ? static_cast<unsigned>(readPeriod) : 20;
	TimeShift = values[1] ? wideNumberToInt(values[1]->c_str()) : 0;

	// The value text of each animated property in the current key frame (null: none given); on the
	// stack for the usual few properties.
	const irr::core::stringw* inlineTexts[8];
	std::vector<const irr::core::stringw*> moreTexts;
	XmlElementScope scope(reader);
	while (scope.next())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		const SceneXmlReader::ElementKind element = reader->getElementKind();
		if (element == SceneXmlReader::PropertiesElement)
		{
			SmartPointer<CPropertyCollection> collection(new CPropertyCollection(contentManager));
			collection->readXml(reader);
			properties = collection;
		}
		else if (element == SceneXmlReader::KeyFrameElement)
		{
			// Read in place rather than moved in: a record is large, and most of it is held in place.
			Record& record = keyFrames.emplace_back();
			// The value count comes from the properties read so far, so a Properties element must
			// come before the KeyFrame elements; a key frame read earlier gets no values, and save
			// then skips it.
			const size_t count = properties ? static_cast<size_t>(properties->getCount()) : 0;
			const irr::core::stringw** valueTexts = inlineTexts;
			if (count > sizeof(inlineTexts) / sizeof(inlineTexts[0]))
			{
				moreTexts.resize(count);
				valueTexts = moreTexts.data();
			}
			readKeyFrameAttributes(reader, record, valueTexts, count);
			keepInRange(record);
			record.values.reserve(count);
			for (size_t p = 0; p < count; ++p)
			{
				const IPropertyData* model = properties->getDataPointerAt(static_cast<int>(p));
				// Each value starts as a clone of the property's own value so its type matches,
				// then parses the attribute text or empty text; a null model gives a null value.
				SmartPointer<IPropertyData> value = model ? model->clone() : SmartPointer<IPropertyData>();
				if (value)
					value->fromStringW(valueTexts[p] ? *valueTexts[p] : emptyStringW());
				record.values.push_back(std::move(value));
			}
			// The value text pointers point at the reader's attributes, so they are used up above
			// before the reader moves past this element.
			XmlElementScope::skipElement(reader);
		}
		else
		{
			XmlElementScope::skipElement(reader);
		}
	}
	prepareInterpolation();
	resolveProperties();
}

void KeyFrame::readKeyFrameAttributes(SceneXmlReader* reader, Record& record, const irr::core::stringw** valueTexts,
                                      size_t valueCount) const
{
	// One pass over the attributes; as with a lookup by name, the first of a name counts.
	for (size_t p = 0; p < valueCount; ++p)
		valueTexts[p] = nullptr;
	// Flags for t, g and i in that order, so a repeated attribute does not overwrite the first.
	bool seen[3] = {false, false, false};
	const int count = reader->getAttributeCount();
	for (int a = 0; a < count; ++a)
	{
		const irr::core::stringw& name = reader->getAttributeName(a);
		if (name.size() == 1)
		{
			int* fields[3] = {&record.t, &record.g, &record.i};
			const int field = name[0] == L't' ? 0 : name[0] == L'g' ? 1 : name[0] == L'i' ? 2 : -1;
			if (field >= 0 && !seen[field])
			{
				seen[field] = true;
				*fields[field] = wideNumberToInt(reader->getAttributeValue(a).c_str());
			}
			continue;
		}
		const long index = valueAttributeIndex(name);
		// Value attributes beyond the known properties, or repeated, are dropped; properties with
		// no attribute stay null.
		if (index >= 0 && static_cast<size_t>(index) < valueCount && !valueTexts[static_cast<size_t>(index)])
			valueTexts[static_cast<size_t>(index)] = &reader->getAttributeValue(a);
	}
}

void KeyFrame::save(IXMLWriter* writer, const wchar_t* elementName) const
{
	if (!writer)
		return;
	irr::core::array<irr::core::stringw> names;
	irr::core::array<irr::core::stringw> values;
	// Period and TimeShift are written only when they differ from the defaults loadContent uses.
	if (period != 20)
	{
		names.push_back(L"Period");
		values.push_back(intToStringW(static_cast<int>(period)));
	}
	if (TimeShift != 0)
	{
		names.push_back(L"TimeShift");
		values.push_back(intToStringW(TimeShift));
	}
	writeStartTag(writer, elementName, names, values);
	if (properties && properties->getCount() > 0)
		properties->writeXml(writer);
	for (size_t k = 0; k < keyFrames.size(); ++k)
	{
		const Record& record = keyFrames[k];
		// A record without values, such as one loaded before any Properties element, is not
		// written.
		if (record.values.empty())
			continue;
		names.clear();
		values.clear();
		names.push_back(L"t");
		values.push_back(intToStringW(record.t));
		if (record.g != -1)
		{
			names.push_back(L"g");
			values.push_back(intToStringW(record.g));
		}
		if (record.i != -1)
		{
			names.push_back(L"i");
			values.push_back(intToStringW(record.i));
		}
		for (size_t p = 0; p < record.values.size(); ++p)
		{
			names.push_back(valueAttributeName(p));
			values.push_back(propertyToStringW(record.values[p]));
		}
		writer->writeElement(L"KeyFrame", true, names, values);
		writer->writeLineBreak();
	}
	writer->writeClosingTag(elementName);
	writer->writeLineBreak();
}

Base* KeyFrame::clone() const
{
	KeyFrame* copy = new KeyFrame();
	copy->copyBaseFrom(*this);
	copy->TimeShift = TimeShift;
	if (properties)
		copy->properties = properties->clone();
	// Only the setup is copied: the copy starts at key 0 with no time used and no property indices
	// until setTarget works them out.
	copy->keyFrames.reserve(keyFrames.size());
	for (size_t k = 0; k < keyFrames.size(); ++k)
	{
		const Record& record = keyFrames[k];
		Record r;
		r.t = record.t;
		r.g = record.g;
		r.i = record.i;
		r.values.reserve(record.values.size());
		for (size_t p = 0; p < record.values.size(); ++p)
			r.values.push_back(clonePropertyData(record.values[p]));
		copy->keyFrames.push_back(std::move(r));
	}
	copy->prepareInterpolation();
	return copy;
}
