/*
 * Adds a point shape to MotionEmitter. Each particle starts at a random whole-degree direction, at
 * a distance drawn from RadiusRange around the emitter position. Its start scale is always
 * ScaleRange.X. RadiusRange is saved, read and copied through MotionEmitter's shape hooks, and its
 * descriptor comes before the motion descriptors in the property table.
 */
#include "PointEmitter.h"

#include "DegreeTable.h"
#include "RandomRange.h"
#include "core/PropertyValue.h"
#include "core/Random.h"
#include "scene/PropertyAccessors.h"

using namespace irr;

PointEmitter::PointEmitter(const ContentRef& reference) : MotionEmitter(reference) {}

PointEmitter::~PointEmitter() = default;

const core::stringw& PointEmitter::typeName() const
{
	static const core::stringw name(L"PointEmitter");
	return name;
}

const PropertyTable& PointEmitter::propertyTable() const
{
	static const PropertyTable table = withMotionDescriptors(appendPropertyDescriptors(
	    baseEmitterPropertyTable(),
	    {
	        accessorProperty<&PointEmitter::setRadiusRange, &PointEmitter::getRadiusRange>("RadiusRange"),
	    }));
	return table;
}

ContentObject* PointEmitter::cloneContent()
{
	return cloneAs(this);
}

void PointEmitter::drawStartOffset(float& ox, float& oy)
{
	const float radius = randomInRange(RadiusRange);
	// A radius that is zero, negative or NaN leaves the offset at (0, 0).
	if (!(radius > 0.0f))
		return;
	// The direction is one of 360 whole degrees. The particle lands on the circle of the drawn
	// radius.
	const int k = static_cast<int>(Random::instance()->nextUInt() % 360u);
	ox = radius * cosDegrees(k);
	oy = radius * sinDegrees(k);
}

float PointEmitter::drawStartScale()
{
	return ScaleRange.X;
}

void PointEmitter::writeShapeProperties(CPropertyCollection& collection) const
{
	writeRange(collection, "RadiusRange", RadiusRange, core::vector2df(0.0f, 0.0f));
}

void PointEmitter::readShapeProperties(const CPropertyCollection& collection)
{
	readRange(collection, "RadiusRange", RadiusRange);
}

void PointEmitter::copyShapeFrom(const MotionEmitter* source)
{
	// The static_cast relies on MotionEmitter::copyFrom calling this only after matching typeId.
	RadiusRange = static_cast<const PointEmitter*>(source)->RadiusRange;
}
