/*
 * Draws one atlas frame as a 3 by 3 grid of quads. NineGridLayout::compute takes the node bounds,
 * the two deltas, the frame's texture rect and its page size, and gives four x and y cut positions
 * with matching u and v values. addToRenderList queues the node, keyed by its texture, only when
 * it has a device texture and non-zero alpha. draw rebuilds all nine quads in absolute coordinates
 * and passes pointers to them, which live inside the node, to the quad batcher. All quads point at
 * the node's single material.
 */
#include "NineGridSpriteNode.h"

#include "NineGridLayout.h"
#include "PropertyLookup.h"
#include "content/AtlasTexture.h"
#include "content/CPropertyDataAtlasTexture.h"
#include "content/CQuadBatcher.h"
#include "content/EngineMaterials.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "scene/PropertyAccessors.h"

#include <cstdint>
#include <cstring>

using namespace irr;

namespace
{
// A delta equal to this default is not written.
const core::vector2df defaultDelta(NineGridSpriteNode::DefaultDelta, NineGridSpriteNode::DefaultDelta);

// Render entries of one page texture group together when the list is sorted.
u32 textureKey(const video::ITexture* texture)
{
	const auto bits = reinterpret_cast<std::uintptr_t>(texture);
	// This folds the pointer's high bits onto its low bits. The same texture always gives the same
	// key, but two textures may share one.
	return static_cast<u32>(bits ^ (bits >> 32));
}
} // namespace

NineGridSpriteNode::NineGridSpriteNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : BaseNode(reference, parentNode, manager)
{
	// The records are zeroed before each quad is pointed at this node's own material. That pointer
	// is only valid while the node lives.
	std::memset(quads, 0, sizeof(quads));
	material.MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;
	material.Lighting = false;
	material.GouraudShading = false;
	material.ZBuffer = video::ECFN_NEVER;
	material.ZWriteEnable = false;
	material.BackfaceCulling = false;
	material.TextureLayer[0].TextureWrapU = video::ETC_CLAMP;
	material.TextureLayer[0].TextureWrapV = video::ETC_CLAMP;
	material.TextureLayer[0].BilinearFilter = true;
	material.TextureLayer[0].TrilinearFilter = false;
	material.TextureLayer[0].AnisotropicFilter = 0;
	for (QuadRecord& quad : quads)
		quad.material = &material;
}

NineGridSpriteNode::~NineGridSpriteNode() = default;

// ---- properties

const PropertyTable& NineGridSpriteNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        accessorProperty<&NineGridSpriteNode::setAtlasTexture, &NineGridSpriteNode::getAtlasTexture>(
	            "AtlasTexture"),
	        accessorProperty<&NineGridSpriteNode::setTopLeftDelta, &NineGridSpriteNode::getTopLeftDelta>(
	            "TopLeftDelta"),
	        accessorProperty<&NineGridSpriteNode::setBottomRightDelta, &NineGridSpriteNode::getBottomRightDelta>(
	            "BottomRightDelta"),
	    });
	return table;
}

void NineGridSpriteNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	// The texture is written only when a frame is set, and each delta only when it differs from
	// the default.
	if (frame)
		collection.add("AtlasTexture", makeAtlasTextureProperty(frame.get()));
	if (TopLeftDelta != defaultDelta)
		collection.addVector2d("TopLeftDelta", TopLeftDelta);
	if (BottomRightDelta != defaultDelta)
		collection.addVector2d("BottomRightDelta", BottomRightDelta);
}

void NineGridSpriteNode::readProperties(const CPropertyCollection& collection)
{
	BaseNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	if (lookUpProperty(collection, "TopLeftDelta", value))
		TopLeftDelta = propertyAsVector2d(value.get());
	if (lookUpProperty(collection, "BottomRightDelta", value))
		BottomRightDelta = propertyAsVector2d(value.get());
	// setAtlasTexture is called even when the value yields no frame. That clears frame, so the
	// node is neither queued nor drawn.
	if (lookUpProperty(collection, "AtlasTexture", value))
		setAtlasTexture(atlasFrameOfValue(value.get()));
}

void NineGridSpriteNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseNode::copyFrom(source, manager);
	// nodeCast gives null for other node types, so only their base part is copied. The frame goes
	// through setAtlasTexture so the material picks up its texture.
	if (const NineGridSpriteNode* other = nodeCast<NineGridSpriteNode>(source))
	{
		TopLeftDelta = other->TopLeftDelta;
		BottomRightDelta = other->BottomRightDelta;
		setAtlasTexture(other->frame.get());
	}
}

void NineGridSpriteNode::setAtlasTexture(AtlasTexture* newFrame)
{
	frame = shareRef(newFrame);
	// Clearing the frame leaves the old texture in the material. Every draw path checks frame
	// first, so that texture is never used.
	if (frame)
		material.setTexture(0, frame->getDeviceTexture());
}

// ---- drawing

void NineGridSpriteNode::addToRenderList(RenderList& list)
{
	// An invisible node skips its whole subtree, children included.
	if (!Visible)
		return;
	// The transform and colour are refreshed here because fillQuad reads absoluteTransformation
	// and absoluteColor later.
	if (transformDirty)
		updateAbsoluteTransform();
	if (colorDirty)
		updateAbsoluteColor();
	video::ITexture* texture = frame ? frame->getDeviceTexture() : nullptr;
	// A fully transparent node is not queued, but its children are still visited.
	if (texture && absoluteColor.getAlpha() > 0)
		list.push_back(RenderEntry{this, absoluteTransformation.getTranslation().Z, textureKey(texture)});
	for (u32 i = 0; i < children.size(); ++i)
		children[i]->addToRenderList(list);
}

bool NineGridSpriteNode::updateQuads()
{
	// Without a frame or device texture this returns false, and draw then adds nothing.
	if (!frame || !frame->getDeviceTexture())
		return false;
	const NineGridLayout layout =
	    NineGridLayout::compute(core::vector2df(Bounds.X, Bounds.Y), TopLeftDelta, BottomRightDelta,
	                            frame->getTextureRect(), AtlasTexture::getPageTextureSize(frame->getPage()));
	for (int row = 0; row < 3; ++row)
	{
		for (int column = 0; column < 3; ++column)
			fillQuad(quads[row * 3 + column], layout, row, column);
	}
	return true;
}

void NineGridSpriteNode::fillQuad(QuadRecord& quad, const NineGridLayout& layout, int row, int column) const
{
	// The corners go around the cell. Corner 0 is at (column, row), corner 1 at (column+1, row),
	// corner 2 at (column+1, row+1) and corner 3 at (column, row+1). For example, row 1, column 2
	// uses x[2] and x[3] with y[1] and y[2].
	static const int cornerColumn[4] = {0, 1, 1, 0};
	static const int cornerRow[4] = {0, 0, 1, 1};
	const f32* m = absoluteTransformation.pointer();
	quad.material = &material;
	for (int corner = 0; corner < 4; ++corner)
	{
		const int c = column + cornerColumn[corner];
		const int r = row + cornerRow[corner];
		const float x = layout.x[c];
		const float y = layout.y[r];
		BatchVertex& vertex = quad.vertices[corner];
		// Only the x and y parts of the absolute matrix are applied, including the translation in
		// m[12] and m[13]. This puts the vertices in absolute space before batching, and z is
		// dropped.
		vertex.x = x * m[0] + y * m[4] + m[12];
		vertex.y = x * m[1] + y * m[5] + m[13];
		vertex.z = 0.0f;
		vertex.color = absoluteColor.color;
		vertex.u = layout.u[c];
		vertex.v = layout.v[r];
	}
}

void NineGridSpriteNode::draw(video::IVideoDriver* driver, const core::rect<s32>*)
{
	if (!driver || !updateQuads())
		return;
	// The material type is chosen for the current driver each time. The texture is set again so
	// the quads use the frame's current device texture.
	material.MaterialType = EngineMaterials::vertexAlpha(driver);
	material.setTexture(0, frame->getDeviceTexture());
	CQuadBatcher* batcher = CQuadBatcher::forDriver(driver);
	// The batcher receives pointers into this node's quads array, which the next draw overwrites.
	for (const QuadRecord& quad : quads)
		batcher->addQuad(&quad);
}

bool NineGridSpriteNode::hitTestPoint(const core::vector2df& point) const
{
	// The test uses the node's own TintColor alpha, not absoluteColor. Nodes with alpha of 20 or
	// less never catch a point.
	return Visible && CanBeHit && TintColor.getAlpha() > 20 && isPointInside(point);
}
