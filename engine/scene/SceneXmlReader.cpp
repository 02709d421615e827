/*
 * Wraps another XML reader and keeps a stack of open elements, holding a bit kind for each known
 * scene name and the text only for other names. read first reports queued synthetic end tags, then
 * a node the inner reader read but held back, and only then moves the inner reader. A start tag
 * whose kind needs a container, or an end tag naming a deeper element, first closes every element
 * above the match with synthetic end tags. XmlElementScope walks one element's content by watching
 * the open count.
 */
#include "SceneXmlReader.h"

#include "core/TextUtils.h"

#include <cwchar>
#include <typeinfo>

namespace
{
using ElementKind = SceneXmlReader::ElementKind;
constexpr ElementKind OtherElement = SceneXmlReader::OtherElement;
constexpr ElementKind SceneNodeElement = SceneXmlReader::SceneNodeElement;
constexpr ElementKind StatesElement = SceneXmlReader::StatesElement;
constexpr ElementKind StateElement = SceneXmlReader::StateElement;
constexpr ElementKind AnimatorElement = SceneXmlReader::AnimatorElement;
constexpr ElementKind StartAnimatorElement = SceneXmlReader::StartAnimatorElement;
constexpr ElementKind EndAnimatorElement = SceneXmlReader::EndAnimatorElement;
constexpr ElementKind KeyFrameElement = SceneXmlReader::KeyFrameElement;
constexpr ElementKind PropertiesElement = SceneXmlReader::PropertiesElement;

// Every start and end tag asks: the length picks the one name to compare with.
unsigned char kindOf(const irr::core::stringw& name)
{
	const wchar_t* text = name.c_str();
	const auto is = [&](const wchar_t* known, size_t length) { return sameWideChars(text, known, length); };
	// Only a name of matching length is compared, so most names cost at most one comparison, and
	// length 8 costs two.
	switch (name.size())
	{
	case 9:
		return is(L"SceneNode", 9) ? SceneNodeElement : OtherElement;
	case 6:
		return is(L"States", 6) ? StatesElement : OtherElement;
	case 10:
		return is(L"Properties", 10) ? PropertiesElement : OtherElement;
	case 5:
		return is(L"State", 5) ? StateElement : OtherElement;
	case 8:
		if (is(L"Animator", 8))
			return AnimatorElement;
		return is(L"KeyFrame", 8) ? KeyFrameElement : OtherElement;
	case 13:
		return is(L"StartAnimator", 13) ? StartAnimatorElement : OtherElement;
	case 11:
		return is(L"EndAnimator", 11) ? EndAnimatorElement : OtherElement;
	default:
		return OtherElement;
	}
}

// The name of a known kind (a single bit).
const irr::core::stringw& nameOfKind(unsigned char kind)
{
	static const irr::core::stringw names[] = {L"SceneNode",   L"States",   L"State",     L"Animator", L"StartAnimator",
	                                           L"EndAnimator", L"KeyFrame", L"Properties"};
	unsigned bit = 0;
	// Finds the lowest set bit, whose index is the name's place in the table, so State (4) stops
	// at bit 2. The scan stops at 7, so Properties (128) lands on the last entry.
	while (bit < 7 && !(kind & (1u << bit)))
		++bit;
	return names[bit];
}

// The kinds of element that may enclose a start tag of this kind; none for kinds without a rule.
unsigned char containersOf(unsigned char kind)
{
	// A start tag of a kind listed here closes whatever is open above its innermost allowed
	// container, and with no container open it closes nothing.
	switch (kind)
	{
	case SceneNodeElement:
	case StatesElement:
		return SceneNodeElement;
	case StateElement:
		return StatesElement | AnimatorElement | StartAnimatorElement | EndAnimatorElement;
	case AnimatorElement:
	case StartAnimatorElement:
	case EndAnimatorElement:
		return StateElement;
	case KeyFrameElement:
		return AnimatorElement | StartAnimatorElement | EndAnimatorElement;
	default:
		return OtherElement;
	}
}

// The calls the structure rules make into the inner reader: by name into a plain file reader,
// through dispatch into any other.
struct PlainReaderCalls
{
	CXMLReader& reader;
	// Qualified calls skip virtual dispatch, and they are used only when the constructor found the
	// exact type to be CXMLReader.
	bool read() const { return reader.CXMLReader::read(); }
	int getNodeType() const { return reader.CXMLReader::getNodeType(); }
	bool isEmptyElement() const { return reader.CXMLReader::isEmptyElement(); }
	const irr::core::stringw& getNodeName() const { return reader.CXMLReader::getNodeName(); }
};

struct AnyReaderCalls
{
	IXMLReader& reader;
	bool read() const { return reader.read(); }
	int getNodeType() const { return reader.getNodeType(); }
	bool isEmptyElement() const { return reader.isEmptyElement(); }
	const irr::core::stringw& getNodeName() const { return reader.getNodeName(); }
};

const irr::core::stringw& emptyWide()
{
	static const irr::core::stringw empty;
	return empty;
}
} // namespace

SceneXmlReader::SceneXmlReader(IXMLReader* reader, const wchar_t* openElement) : inner(shareRef(reader))
{
	// typeid of the dereferenced reader is its dynamic type, so a class derived from CXMLReader is
	// not taken as plain and its overrides still run.
	if (reader && typeid(*reader) == typeid(CXMLReader))
		plain = static_cast<CXMLReader*>(reader);
	if (openElement)
		pushOpen(openElement);
}

void SceneXmlReader::pushOpen(const irr::core::stringw& name)
{
	pushOpen(name, kindOf(name));
}

void SceneXmlReader::pushOpen(const irr::core::stringw& name, unsigned char kind)
{
	// A known kind stands for its name: only other names are kept.
	if (openCount == open.size())
	{
		open.push_back(kind == OtherElement ? name : irr::core::stringw());
		openKinds.push_back(kind);
	}
	else
	{
		if (kind == OtherElement)
			open[openCount] = name;
		openKinds[openCount] = kind;
	}
	++openCount;
}

void SceneXmlReader::popOpenAsSynthetic()
{
	--openCount;
	// The count is lowered first, so the index names the element being closed.
	syntheticName = openKinds[openCount] == OtherElement ? open[openCount] : nameOfKind(openKinds[openCount]);
	onSynthetic = true;
}

SmartPointer<SceneXmlReader> SceneXmlReader::wrap(IXMLReader* reader)
{
	// The class is final: its exact type is the only one to look for, cheaper to ask than a cast.
	if (reader && typeid(*reader) == typeid(SceneXmlReader))
		return shareRef(static_cast<SceneXmlReader*>(reader));
	// An empty element has no end tag to come, so only a non-empty start tag counts as open.
	const bool onStart = reader && reader->getNodeType() == XML_NODE_ELEMENT && !reader->isEmptyElement();
	return SmartPointer<SceneXmlReader>(new SceneXmlReader(reader, onStart ? reader->getNodeName().c_str() : nullptr));
}

long SceneXmlReader::findInnermost(unsigned char kinds) const
{
	for (size_t i = openCount; i-- > 0;)
	{
		if (openKinds[i] & kinds)
			return static_cast<long>(i);
	}
	return -1;
}

long SceneXmlReader::findInnermostNamed(const irr::core::stringw& name, unsigned char kind) const
{
	for (size_t i = openCount; i-- > 0;)
	{
		// Known names are told apart by their kind alone.
		if (openKinds[i] == kind && (kind != OtherElement || open[i] == name))
			return static_cast<long>(i);
	}
	return -1;
}

bool SceneXmlReader::read()
{
	onSynthetic = false;
	if (!inner)
		return false;
	// Queued synthetic ends come out before the held-back inner node is applied, so the stack is
	// popped before that node's own push or pop.
	if (pendingEndCount > 0)
	{
		--pendingEndCount;
		popOpenAsSynthetic();
		return true;
	}
	if (innerPending)
	{
		innerPending = false;
		applyCurrent();
		return true;
	}
	return plain ? readInner(PlainReaderCalls{*plain}) : readInner(AnyReaderCalls{*inner});
}

template <class Calls> bool SceneXmlReader::readInner(const Calls& reader)
{
	while (reader.read())
	{
		size_t toClose = 0;
		const int type = reader.getNodeType();
		currentKind = OtherElement;
		if (type == XML_NODE_ELEMENT)
		{
			const irr::core::stringw& name = reader.getNodeName();
			currentKind = kindOf(name);
			if (const unsigned char containers = containersOf(currentKind))
			{
				// Take open SceneNode, States, State, Animator and KeyFrame (openCount 5) and a
				// new Animator start tag. Its container State is at index 2, so toClose is 5-1-2 =
				// 2, and KeyFrame then Animator get synthetic ends before the new one opens.
				const long index = findInnermost(containers);
				if (index >= 0)
					toClose = openCount - 1 - static_cast<size_t>(index);
			}
		}
		else if (type == XML_NODE_ELEMENT_END)
		{
			const irr::core::stringw& name = reader.getNodeName();
			const long index = findInnermostNamed(name, kindOf(name));
			// An end tag that closes nothing is dropped.
			if (index < 0)
				continue;
			// Take open SceneNode, States, State and Foo and an end tag States. Index 1 gives
			// toClose 4-1-1 = 2, so Foo and State end synthetically and the held-back tag then
			// pops States. A match at the top gives 0 and applies at once.
			toClose = openCount - 1 - static_cast<size_t>(index);
		}
		if (toClose > 0)
		{
			// This call reports the first synthetic end, the rest wait in pendingEndCount, and
			// innerPending holds back the inner node until they are out.
			pendingEndCount = toClose - 1;
			popOpenAsSynthetic();
			innerPending = true;
			return true;
		}
		applyCurrent(reader, type);
		return true;
	}
	return false;
}

void SceneXmlReader::applyCurrent()
{
	// currentKind still holds the kind found when the held-back node was read, so the name is not
	// classified again.
	if (plain)
		applyCurrent(PlainReaderCalls{*plain}, plain->CXMLReader::getNodeType());
	else
		applyCurrent(AnyReaderCalls{*inner}, inner->getNodeType());
}

template <class Calls> void SceneXmlReader::applyCurrent(const Calls& reader, int type)
{
	// Empty elements are never pushed. By the time an end tag is applied, readInner has made the
	// element it names the top one, so lowering the count pops exactly that one.
	if (type == XML_NODE_ELEMENT && !reader.isEmptyElement())
		pushOpen(reader.getNodeName(), currentKind);
	else if (type == XML_NODE_ELEMENT_END && openCount > 0)
		--openCount;
}

const irr::core::stringw& SceneXmlReader::getNodeData() const
{
	if (onSynthetic)
		return syntheticName;
	return inner ? inner->getNodeData() : emptyWide();
}

int SceneXmlReader::getAttributeValueAsInt(int index, int defaultValue) const
{
	// A synthetic end tag has no attributes, so every lookup returns the default.
	return onSynthetic || !inner ? defaultValue : inner->getAttributeValueAsInt(index, defaultValue);
}

int SceneXmlReader::getAttributeValueAsInt(const irr::core::stringw& name, int defaultValue) const
{
	return onSynthetic || !inner ? defaultValue : inner->getAttributeValueAsInt(name, defaultValue);
}

float SceneXmlReader::getAttributeValueAsFloat(int index, float defaultValue) const
{
	return onSynthetic || !inner ? defaultValue : inner->getAttributeValueAsFloat(index, defaultValue);
}

float SceneXmlReader::getAttributeValueAsFloat(const irr::core::stringw& name, float defaultValue) const
{
	return onSynthetic || !inner ? defaultValue : inner->getAttributeValueAsFloat(name, defaultValue);
}

const irr::core::array<irr::core::stringw>& SceneXmlReader::getSpecialCharacters() const
{
	static const irr::core::array<irr::core::stringw> none;
	return inner ? inner->getSpecialCharacters() : none;
}

void SceneXmlReader::addSpecialCharacter(const irr::core::stringw& entry)
{
	if (inner)
		inner->addSpecialCharacter(entry);
}

// ---- XmlElementScope

XmlElementScope::XmlElementScope(SceneXmlReader* r) : reader(r), depth(r ? r->getDepth() : 0)
{
	// depth includes the element itself, since its start tag was pushed. A reader not on a start
	// tag, or on an empty element, has no content to walk.
	done = !reader || reader->getNodeType() != XML_NODE_ELEMENT || reader->isEmptyElement();
}

bool XmlElementScope::next()
{
	if (done)
		return false;
	// The element's own end tag, real or synthetic, leaves the count one below depth. An element
	// at depth 3 passes nested end tags at 3 or more and stops at its own, at 2.
	if (!reader->read() || (reader->getNodeType() == XML_NODE_ELEMENT_END && reader->getDepth() < depth))
	{
		done = true;
		return false;
	}
	return true;
}

void XmlElementScope::skipElement(SceneXmlReader* reader)
{
	XmlElementScope scope(reader);
	// Reads until the scope ends, leaving the reader on the element's end tag or at the end of the
	// text.
	while (scope.next())
	{
	}
}
