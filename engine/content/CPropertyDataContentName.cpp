/*
 * Shared base for property values that name content: it holds one reference to an object of
 * referredType and the manager that resolves names. Every change of the object passes through
 * setContentObject, which checks the type, grabs the new object before dropping the old one, and
 * takes the new object's owning manager. fromString resolves text through the manager, and
 * toString writes the name relative through nameManager.
 */
#include "CPropertyDataContentName.h"

#include "content/CContentManager.h"
#include "core/TextUtils.h"

CPropertyDataContentName::~CPropertyDataContentName()
{
	if (object)
		object->drop();
}

void CPropertyDataContentName::setContentObject(ContentObject* newObject)
{
	// An object of the wrong type becomes null, so setting one clears the value.
	if (newObject && newObject->getContentType() != referredType())
		newObject = nullptr;
	if (newObject == object)
		return;
	if (newObject)
	{
		// Grabbed before the old object is dropped.
		newObject->grab();
		// An object without an owning manager keeps the current manager.
		if (CContentManager* owner = newObject->getContentRef().getContentManager())
			contentManager = owner;
	}
	if (object)
		object->drop();
	object = newObject;
}

const irr::core::stringc& CPropertyDataContentName::getContentName() const
{
	return object ? object->getContentRef().getName() : emptyStringC();
}

irr::core::stringc CPropertyDataContentName::toString() const
{
	if (!object)
		return irr::core::stringc();
	const irr::core::stringc& name = object->getContentRef().getName();
	IContentManager* manager = nameManager();
	// Without a manager, the name is given as cached.
	return manager ? manager->getRelativePath(name) : name;
}

void CPropertyDataContentName::fromString(const irr::core::stringc& text)
{
	// Empty text is ignored only when keepsContentOnEmptyText says so; otherwise it goes to the
	// manager like any name, and a null result clears the value.
	if (!contentManager || (text.size() == 0 && keepsContentOnEmptyText()))
		return;
	ContentObject* found = contentManager->getContent(referredType(), text, true);
	setContentObject(found);
	// Drops the reference getContent handed over, since setContentObject has taken its own.
	if (found)
		found->drop();
}

bool CPropertyDataContentName::equals(const IPropertyData& other) const
{
	// Compares object pointers, not names.
	return isSameType(other) && static_cast<const CPropertyDataContentName&>(other).object == object;
}

bool CPropertyDataContentName::interpolate(const IPropertyData& to, IPropertyData& out, float t, int) const
{
	if (!isSameType(to) || !isSameType(out))
		return false;
	// t >= 1 picks to's object; a NaN t compares false and keeps this value's object.
	ContentObject* chosen = t >= 1.0f ? static_cast<const CPropertyDataContentName&>(to).object : object;
	CPropertyDataContentName& target = static_cast<CPropertyDataContentName&>(out);
	if (target.object == chosen)
		return false;
	target.setContentObject(chosen);
	return true;
}

void CPropertyDataContentName::copyTo(CPropertyDataContentName& copy) const
{
	copy.setContentObject(object);
	// The manager is set after the object, so the copy ends up with this value's manager even when
	// the object's owner is a different one.
	copy.contentManager = contentManager;
}
