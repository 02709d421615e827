/*
 * Checks ellipseSectorFan, which turns a centre, two radii, an angle range in degrees and a step
 * count into a triangle-fan point list (centre first, then the rim), and GEllipseSectorNode, which
 * builds its vertices from that fan inside its bounds and colours them. The node tests run
 * updateAbsoluteTransform and updateAbsoluteColor before buildVertices and then read getVertices.
 * Render-list pruning, property writing and cloning are checked on their own.
 */
#include "level/GEllipseSectorNode.h"
#include "core/CPropertyCollection.h"
#include "core/SmartPointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using irr::core::vector2df;

namespace
{
// The rim of a fan as whole-number points, "x,y x,y ...", the centre left out.
std::string rim(const irr::core::array<vector2df>& points)
{
	// Index 0 is the centre, so the loop starts at 1; lround keeps tiny float error out of the
	// text, so a value such as -0.0000004 prints as 0.
	std::string text;
	for (irr::u32 i = 1; i < points.size(); ++i)
		text += (i > 1 ? " " : "") + std::to_string(std::lround(points[i].X)) + "," +
		        std::to_string(std::lround(points[i].Y));
	return text;
}
} // namespace

TEST(EllipseSectorFan, RimPointsRunClockwiseFromTheTop)
{
	struct Case
	{
		const char* name;
		int angle1, angle2, steps;
		size_t points;       // centre included
		const char* rimText; // empty: not compared
	};
	// Steps count a whole turn. With 4 steps, 0..90 is one 90-degree step, giving the centre and
	// two rim points, 3 in all, while 0..360 gives four steps plus a closing point that repeats
	// the first, 6 in all. With 32 steps the full circle is 1 + 33 = 34 points, and with no steps
	// it is 1 + 361, one rim point per degree.
	const Case cases[] = {
	    {"empty range: centre and one rim point", 0, 0, 32, 2, "0,-10"},
	    {"full circle in 32 steps", 0, 360, 32, 34, ""},
	    {"diamond", 0, 360, 4, 6, "0,-10 20,0 0,10 -20,0 0,-10"},
	    {"quarter", 0, 90, 4, 3, "0,-10 20,0"},
	    {"no steps does not loop for ever", 0, 360, 0, 362, ""},
	};
	for (const Case& c : cases)
	{
		// The x radius is 20 and the y radius 10, so the rim runs top (0,-10), right (20,0),
		// bottom, left.
		const auto points = ellipseSectorFan(vector2df(0, 0), 20.0f, 10.0f, c.angle1, c.angle2, c.steps);
		EXPECT_EQ(points.size(), c.points) << c.name;
		// An empty rimText means only the point count is checked.
		if (*c.rimText)
		{
			EXPECT_EQ(rim(points), c.rimText) << c.name;
		}
	}
}

TEST(EllipseSectorFan, HugeRangesAreCapped)
{
	// A span this wide with 100000 steps would ask for a vast array; the test only requires the
	// result to stay at or under 4097 points.
	const auto points = ellipseSectorFan(vector2df(0, 0), 1.0f, 1.0f, -2000000000, 2000000000, 100000);
	EXPECT_LE(points.size(), 4097u);
}

TEST(GEllipseSectorNode, BuildsItsFanInTheNodesBoundsWithItsColour)
{
	SmartPointer<GEllipseSectorNode> node(new GEllipseSectorNode());
	// The fan centre is the position plus half the bounds, (100+20, 50+10) = (120,60), and the
	// radii are half the bounds, so the top rim point lies at y 50 and the right one at x 140.
	node->setPosition(irr::core::vector3df(100, 50, 0));
	node->setBounds(irr::core::vector3df(40, 20, 0));
	node->setFillColor(irr::video::SColor(255, 255, 0, 0));
	node->setTintColor(irr::video::SColor(128, 255, 255, 255));
	node->setMaxVerticesCount(4);
	node->updateAbsoluteTransform();
	node->updateAbsoluteColor();
	ASSERT_TRUE(node->buildVertices());
	const auto& v = node->getVertices();
	ASSERT_EQ(v.size(), 6u);
	EXPECT_FLOAT_EQ(v[0].Pos.X, 120.0f);
	EXPECT_FLOAT_EQ(v[0].Pos.Y, 60.0f);
	EXPECT_NEAR(v[1].Pos.Y, 50.0f, 1e-3); // top of the bounds
	EXPECT_NEAR(v[2].Pos.X, 140.0f, 1e-3); // right edge
	// The expected values fit fill and tint multiplied per channel: alpha 255 x 128/255 = 128,
	// green 0 x 255 = 0.
	EXPECT_EQ(v[0].Color.getAlpha(), 128u);
	EXPECT_EQ(v[0].Color.getGreen(), 0u);

	node->setAngle2(0);
	EXPECT_FALSE(node->buildVertices());
}

// The node keeps its vertex storage between draws: each rebuild, larger or smaller, is the fan alone.
TEST(GEllipseSectorNode, EveryRebuildIsExactlyTheFan)
{
	SmartPointer<GEllipseSectorNode> node(new GEllipseSectorNode());
	node->setBounds(irr::core::vector3df(40, 20, 0));
	node->updateAbsoluteTransform();
	node->updateAbsoluteColor();
	// The steps go 4, 32, 8, 0, 4, so the vertex storage grows, shrinks and grows again; any
	// vertices left from a larger build would show up as a size mismatch.
	const struct
	{
		int angle1, angle2, steps;
	} builds[] = {{0, 360, 4}, {0, 360, 32}, {90, 200, 8}, {0, 360, 0}, {0, 90, 4}};
	for (const auto& b : builds)
	{
		node->setAngle1(b.angle1);
		node->setAngle2(b.angle2);
		node->setMaxVerticesCount(b.steps);
		ASSERT_TRUE(node->buildVertices());
		// The node sits at the origin, so its fan's centre is half its 40 x 20 bounds.
		const auto fan = ellipseSectorFan(vector2df(20, 10), 20.0f, 10.0f, b.angle1, b.angle2, b.steps);
		const auto& v = node->getVertices();
		ASSERT_EQ(v.size(), fan.size()) << b.angle1 << ".." << b.angle2 << " / " << b.steps;
		for (irr::u32 i = 0; i < fan.size(); ++i)
		{
			EXPECT_FLOAT_EQ(v[i].Pos.X, fan[i].X) << i;
			EXPECT_FLOAT_EQ(v[i].Pos.Y, fan[i].Y) << i;
		}
	}
}

TEST(GEllipseSectorNode, TransparentNodeIsNotDrawn)
{
	SmartPointer<GEllipseSectorNode> node(new GEllipseSectorNode());
	SmartPointer<GEllipseSectorNode> middle(new GEllipseSectorNode());
	SmartPointer<GEllipseSectorNode> leaf(new GEllipseSectorNode());
	node->addChild(middle.get());
	middle->addChild(leaf.get());
	// Only the middle node is transparent, yet the list holds just the root, so neither the middle
	// node nor its leaf child is added.
	middle->setTintColor(irr::video::SColor(0, 255, 255, 255)); // opaque fill, transparent node
	RenderList list;
	node->addToRenderList(list);
	ASSERT_EQ(list.size(), 1u);
	EXPECT_EQ(list[0].node, node.get());
}

TEST(GEllipseSectorNode, PropertiesRoundTripAndSurviveCloning)
{
	SmartPointer<GEllipseSectorNode> node(new GEllipseSectorNode());
	CPropertyCollection defaults;
	node->writeProperties(defaults);
	EXPECT_FALSE(defaults.get("Angle2")) << "defaults are not written";

	node->setFillColor(irr::video::SColor(200, 10, 20, 30));
	node->setAngle1(-90);
	node->setAngle2(180);
	node->setMaxVerticesCount(12);
	// clone returns a BaseNode; the ASSERT stops the test before the copy is used if nodeCast
	// yields null.
	SmartPointer<BaseNode> copy(node->clone());
	auto* sector = nodeCast<GEllipseSectorNode>(copy.get());
	ASSERT_NE(sector, nullptr);
	EXPECT_EQ(sector->getFillColor(), node->getFillColor());
	EXPECT_EQ(sector->getAngle1(), -90);
	EXPECT_EQ(sector->getAngle2(), 180);
	EXPECT_EQ(sector->getMaxVerticesCount(), 12);

	CPropertyCollection written;
	node->writeProperties(written);
	SmartPointer<GEllipseSectorNode> read(new GEllipseSectorNode());
	read->readProperties(written);
	EXPECT_EQ(read->getAngle1(), -90);
	EXPECT_EQ(read->getMaxVerticesCount(), 12);

	CPropertyCollection wrongType;
	// Angle2 is read as an int, so a float under that name is not taken.
	wrongType.addFloat("Angle2", 90.0f);
	read->readProperties(wrongType);
	EXPECT_EQ(read->getAngle2(), 0) << "a value of the wrong type reads as 0";
}
