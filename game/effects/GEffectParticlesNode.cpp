/*
 * Base of the 2D particle effects: it loads an XML configuration named by a property, emits
 * particles at `pps` per second, ages them and writes each one as a textured quad into one mesh
 * that is drawn through the shared quad batcher. GHOHintParticlesNode supplies
 * `readConfiguration`, `emit`, `updateParticles` and `writeQuads` for its own records, and this
 * class calls them. The first time the node renders while enabled and holding an atlas,
 * `addToRenderList` pre-warms 500 ms of emission and attaches the node to the scene's scheduler.
 * From then on, `run` ages, emits and rebuilds the mesh each period, and `draw` hands the mesh to
 * the batcher. `run`, `rebuildMesh` and `draw` all need the atlas texture, which supplies both the
 * device texture and the quad texture rectangle.
 */
#include "GEffectParticlesNode.h"

#include "content/CContentManager.h"
#include "content/CPropertyDataAtlasTexture.h"
#include "content/CQuadBatcher.h"
#include "content/CXMLReader.h"
#include "content/EngineMaterials.h"
#include "content/IFileSystem.h"
#include "core/CPropertyCollection.h"
#include "core/NumberText.h"
#include "core/PropertyValue.h"
#include "core/Singleton.h"
#include "device/IDevice.h"
#include "nodes/NodeServices.h"
#include "nodes/RandomRange.h"
#include "scene/NodeMath.h"
#include "scene/PropertyAccessors.h"

#include <algorithm>
#include <irrlicht/IVideoDriver.h>

using namespace irr;

namespace
{
// The content manager's file system is preferred; otherwise the one on the device singleton is
// used, and the result is null if neither exists.
IFileSystem* fileSystemFor(const ContentRef& reference)
{
	if (CContentManager* manager = reference.getContentManager())
		if (IFileSystem* files = manager->getFileSystem())
			return files;
	IDevice* device = Singleton<IDevice>::peek();
	return device ? device->getFileSystem() : nullptr;
}
} // namespace

// The quads are unlit and flat-shaded, do not write depth and are not back-face culled, so quads
// of either winding show.
GEffectParticlesNode::GEffectParticlesNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : BaseNode(reference, parentNode, manager)
{
	period = TaskPeriod;
	material.Lighting = false;
	material.GouraudShading = false;
	material.ZBuffer = video::ECFN_NEVER;
	material.ZWriteEnable = false;
	material.BackfaceCulling = false;
	material.TextureLayer[0].TrilinearFilter = true;
}

GEffectParticlesNode::~GEffectParticlesNode()
{
	// Leaves any scheduler that `addToRenderList` attached the node to.
	setScheduler(nullptr);
}

const PropertyTable& GEffectParticlesNode::propertyTable() const
{
	// The base descriptors come first and these three follow in this order; `readProperties`
	// depends on that and starts at the base table's size.
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        accessorProperty<&GEffectParticlesNode::setConfigurationFilename,
	                         &GEffectParticlesNode::getConfigurationFilename>("ConfigurationFilename"),
	        accessorProperty<&GEffectParticlesNode::setEnabled, &GEffectParticlesNode::isEnabled>("Enabled"),
	        accessorProperty<&GEffectParticlesNode::setAtlasTexture, &GEffectParticlesNode::getAtlasTexture>(
	            "AtlasTexture"),
	    });
	return table;
}

void GEffectParticlesNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	// An empty filename, `Enabled` being true and a null atlas are each left out of the
	// collection.
	if (!configurationFilename.empty())
		collection.addString("ConfigurationFilename", configurationFilename);
	if (!enabled)
		collection.addBool("Enabled", false);
	if (atlasTexture)
		collection.add("AtlasTexture", makeAtlasTextureProperty(atlasTexture.get()));
}

void GEffectParticlesNode::readProperties(const CPropertyCollection& collection)
{
	BaseNode::readProperties(collection);
	const PropertyTable& table = GEffectParticlesNode::propertyTable();
	// Only this class's own descriptors are visited, in table order, and only those present in the
	// collection; each goes through its setter, so `ConfigurationFilename` reloads the file and
	// clears particles.
	for (size_t i = baseNodePropertyTable().size(); i < table.size(); ++i)
		if (collection.indexOf(table[i].name) >= 0)
			table[i].setter(this, collection.get(table[i].name));
}

void GEffectParticlesNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	BaseNode::copyFrom(source, manager);
	const auto* other = dynamic_cast<const GEffectParticlesNode*>(source);
	// Nothing past the base copy happens unless the source has exactly this type id; live
	// particles are never copied.
	if (!other || other->typeId() != typeId())
		return;
	configurationFilename = other->configurationFilename;
	enabled = other->enabled;
	pps = other->pps;
	material = other->material;
	// Goes through the setter so the material texture and the quad texture rectangle follow the
	// new atlas.
	setAtlasTexture(other->atlasTexture.get());
}

void GEffectParticlesNode::setConfigurationFilename(const core::stringc& name)
{
	// The name is kept even when no file is read; with no content manager it is used as the path
	// unchanged.
	configurationFilename = name;
	CContentManager* manager = getContentRef().getContentManager();
	const core::stringc path = manager ? manager->resolvePath(name) : name;
	IFileSystem* files = fileSystemFor(getContentRef());
	// An empty name or a missing file system means no reader, so the previous configuration stays
	// in force.
	SmartPointer<CXMLReader> reader(files && !name.empty() ? files->createXMLReader(path) : nullptr);
	if (reader)
		readConfiguration(reader.get());
	// Particles are cleared in every case, so each assignment restarts the effect.
	clearParticles();
}

void GEffectParticlesNode::setAtlasTexture(AtlasTexture* atlas)
{
	atlasTexture.share(atlas);
	// A null atlas only drops the reference; the material keeps its old texture, but `run` and
	// `draw` then do nothing.
	if (!atlas)
		return;
	material.setTexture(0, atlas->getDeviceTexture());
	quadMesh.setTextureRect(atlas->getTextureRect());
}

u32 GEffectParticlesNode::takeDueEmissions(unsigned ms)
{
	// Time accumulates even while `pps` is 0 or below.
	accumulator += static_cast<int>(ms);
	// PPS 0 or below: an endless period, nothing is due.
	if (pps <= 0)
		return 0;
	// Worked case: `pps` 20 gives a 50 ms period; an accumulator of 120 gives `due` 2.4, so 2
	// emissions are returned and 100 ms is taken off, leaving 20.
	const float periodMs = 1000.0f / static_cast<float>(pps);
	const float due = static_cast<float>(accumulator) / periodMs;
	// Written as a negated `>=` so that a NaN result also counts as nothing due.
	if (!(due >= 1.0f))
		return 0;
	// A rate beyond what one step can use drops the excess rather than gathering it for ever.
	if (due >= 65536.0f)
	{
		accumulator = 0;
		return 65536u;
	}
	const u32 count = static_cast<u32>(due);
	accumulator -= static_cast<int>(periodMs * static_cast<float>(count));
	// Float rounding of period times count can overshoot the accumulator slightly; clamping keeps
	// it from going negative.
	if (accumulator < 0)
		accumulator = 0;
	return count;
}

video::SColor GEffectParticlesNode::particleColor(float alpha) const
{
	// Opacity beyond 0..1 is held at its end instead of wrapping round the byte; an undefined one is clear.
	const float scaled = alpha * 255.0f;
	// Worked case: alpha 0.5 gives 127.5 and then byte 127; 1.4 holds at 255; NaN fails the `>=`
	// test and becomes 0. The white colour with that alpha is then tinted by `absoluteColor`.
	const float byte = scaled >= 0.0f ? std::min(scaled, 255.0f) : 0.0f;
	return multiplyColors(video::SColor(static_cast<u32>(byte), 255, 255, 255), absoluteColor);
}

void GEffectParticlesNode::rebuildMesh()
{
	// Callers check `atlasTexture` first; this method dereferences it unconditionally.
	const u32 count = getParticleCount();
	quadMesh.ensureQuads(count, atlasTexture->getTextureRect());
	quadMesh.setQuadCount(count);
	const core::rectf& uv = atlasTexture->getTextureRect();
	const core::dimension2du page = AtlasTexture::getPageTextureSize(atlasTexture->getPage());
	// Frame size in pixels is the UV extent times the atlas page size. For example, a UV width of
	// 0.25 on a 512-wide page gives 128.
	writeQuads((uv.LowerRightCorner.X - uv.UpperLeftCorner.X) * page.Width,
	           (uv.LowerRightCorner.Y - uv.UpperLeftCorner.Y) * page.Height);
}

bool GEffectParticlesNode::run(unsigned ms)
{
	// Without an atlas there is nothing to build, so the node reports false at once.
	if (!atlasTexture)
		return false;
	updateParticles(ms);
	// A disabled node stops emitting but keeps ageing what is left, and reports false once no
	// particles remain.
	if (enabled)
		emit(ms);
	else if (getParticleCount() == 0)
		return false;
	rebuildMesh();
	return true;
}

void GEffectParticlesNode::addToRenderList(RenderList& list)
{
	if (!Visible)
		return;
	BaseNode::addToRenderList(list);
	// The world Z translation is passed along with the entry.
	if (atlasTexture && atlasTexture->getDeviceTexture() && getParticleCount() > 0)
		list.push_back(RenderEntry{this, absoluteTransformation[14], 0});
	// Pre-warming happens once per scheduling: after `setScheduler` succeeds, `getScheduler` is
	// non-null and later passes return here.
	if (!enabled || getScheduler() || !atlasTexture)
		return;
	// Without a scene to run in, the node waits rather than pre-warming again on every pass.
	TaskScheduler* scheduler = findSceneScheduler(this);
	if (!scheduler)
		return;
	// Starting from empty with 500 ms already emitted makes the effect look as if it has been
	// running when first seen.
	clearParticles();
	accumulator = 0;
	emit(500);
	rebuildMesh();
	setScheduler(scheduler);
}

void GEffectParticlesNode::draw(video::IVideoDriver* driver, const core::rect<s32>*)
{
	if (!driver || !atlasTexture || quadMesh.getPrimitiveCount() == 0)
		return;
	core::matrix4 world = absoluteTransformation;
	// Unless the node draws at its own depth, Z is flattened to 0 in the batch transform.
	if (!drawsAtNodeDepth())
		world[14] = 0.0f;
	material.MaterialType = EngineMaterials::vertexAlpha(driver);
	material.setTexture(0, atlasTexture->getDeviceTexture());
	// The primitive count is in triangles, two per quad; each quad has four vertices and six
	// indices.
	const u32 quads = quadMesh.getPrimitiveCount() / 2;
	BatchMesh batch{&material,
	                scene::EPT_TRIANGLES,
	                quadMesh.getPrimitiveCount(),
	                quadMesh.getVertices().const_pointer(),
	                4 * quads,
	                quadMesh.getIndices().const_pointer(),
	                6 * quads};
	// Moved to screen pixels as they join the batch: the particles cost no draw call of their own.
	CQuadBatcher::forDriver(driver)->addMesh(&batch, world);
}

// Reads until the end tag named `endName` and returns true there, or returns false if the stream
// ends first. `onElement` sees every start element at any depth, so a handler that reads its own
// subtree keeps nested tags from reaching it.
bool GEffectParticlesNode::readElements(IXMLReader* reader, const wchar_t* endName,
                                        const std::function<void(const core::stringw&)>& onElement)
{
	while (reader->read())
	{
		const int type = reader->getNodeType();
		const core::stringw& name = reader->getNodeName();
		if (type == XML_NODE_ELEMENT_END && name == endName)
			return true;
		if (type == XML_NODE_ELEMENT)
			onElement(name);
	}
	return false;
}

core::vector2df GEffectParticlesNode::readPairValue(IXMLReader* reader)
{
	// Parses the element's `Value` attribute as a 2D vector.
	return parseVector2dW(reader->getAttributeValue(L"Value").c_str());
}

void GEffectParticlesNode::setParticleQuad(u32 index, const core::vector2df& centre, const core::vector2df& halfSize,
                                           float angle, float alpha)
{
	// The angle is cut to whole degrees before rotating, so 12.9 rotates as 12.
	const int degrees = truncateToInt(angle);
	// Two corner offsets, (-hx,-hy) and (hx,-hy), are rotated by the same angle and passed with
	// the colour derived from `alpha`.
	quadMesh.setQuad(index, centre, rotateByWholeDegrees(core::vector2df(-halfSize.X, -halfSize.Y), degrees),
	                 rotateByWholeDegrees(core::vector2df(halfSize.X, -halfSize.Y), degrees), particleColor(alpha));
}
