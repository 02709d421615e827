/*
 * Places emitted particles on a rectangular frame. Each start offset picks one of four bands at
 * random and draws a point inside it, with the X and Y of XRange and YRange as the inner and outer
 * half-extents per axis. The two ranges are exposed as properties, saved only when not zero, read
 * back, and copied between emitters of this kind.
 */
#include "RectangleEmitter.h"

#include "RandomRange.h"
#include "core/PropertyValue.h"
#include "core/Random.h"
#include "scene/PropertyAccessors.h"

using namespace irr;

RectangleEmitter::RectangleEmitter(const ContentRef& reference) : MotionEmitter(reference) {}

RectangleEmitter::~RectangleEmitter() = default;

const core::stringw& RectangleEmitter::typeName() const
{
	static const core::stringw name(L"RectangleEmitter");
	return name;
}

const PropertyTable& RectangleEmitter::propertyTable() const
{
	static const PropertyTable table = withMotionDescriptors(appendPropertyDescriptors(
	    baseEmitterPropertyTable(),
	    {
	        accessorProperty<&RectangleEmitter::setXRange, &RectangleEmitter::getXRange>("XRange"),
	        accessorProperty<&RectangleEmitter::setYRange, &RectangleEmitter::getYRange>("YRange"),
	    }));
	return table;
}

ContentObject* RectangleEmitter::cloneContent()
{
	return cloneAs(this);
}

// Four overlapping bands (top, right, bottom, left) cover the frame between the inner and the
// outer rectangle.
void RectangleEmitter::drawStartOffset(float& ox, float& oy)
{
	// Masking with 3 gives bands 0 to 3 with equal odds. The top and bottom bands span the full
	// outer width, so a corner can be drawn by two bands.
	const unsigned band = Random::instance()->nextUInt() & 3u;
	switch (band)
	{
	case 0:
		ox = randomInRange(-XRange.Y, XRange.Y);
		oy = randomInRange(YRange.X, YRange.Y);
		break;
	case 1:
		ox = randomInRange(XRange.X, XRange.Y);
		oy = randomInRange(-YRange.Y, YRange.Y);
		break;
	case 2:
		ox = randomInRange(-XRange.Y, XRange.Y);
		oy = randomInRange(-YRange.X, -YRange.Y);
		break;
	default:
		ox = randomInRange(-XRange.X, -XRange.Y);
		oy = randomInRange(-YRange.Y, YRange.Y);
		break;
	}
}

float RectangleEmitter::drawStartScale()
{
	// The scale is centred on ScaleRange.X; for example X = 1 with a variation of 0.25 draws from
	// 0.75 to 1.25.
	return randomInRange(ScaleRange.X - ScaleVariation, ScaleRange.X + ScaleVariation);
}

void RectangleEmitter::writeShapeProperties(CPropertyCollection& collection) const
{
	writeRange(collection, "XRange", XRange, core::vector2df(0.0f, 0.0f));
	writeRange(collection, "YRange", YRange, core::vector2df(0.0f, 0.0f));
}

void RectangleEmitter::readShapeProperties(const CPropertyCollection& collection)
{
	readRange(collection, "XRange", XRange);
	readRange(collection, "YRange", YRange);
}

void RectangleEmitter::copyShapeFrom(const MotionEmitter* source)
{
	// Callers must pass a RectangleEmitter, since the static cast does no type check.
	const auto* other = static_cast<const RectangleEmitter*>(source);
	XRange = other->XRange;
	YRange = other->YRange;
}
