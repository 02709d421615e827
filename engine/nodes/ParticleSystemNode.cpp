/*
 * Keeps a fixed-capacity particle array that its emitter fills and that the node's scheduled task
 * ages, moves and culls. The emitter is cloned from a cached prototype found by name, and holds a
 * pointer to that array until releaseEmitter clears it. run updates the particles, grows a quad
 * mesh that is only ever enlarged, and writes positions and colours. draw hands the mesh to the
 * quad batcher under the node transform, or under the identity when Global, because a Global
 * emitter follows the node and writes world positions. addToRenderList attaches the node and its
 * emitter to the scene scheduler if that did not happen earlier.
 */
#include "ParticleSystemNode.h"

#include "BaseEmitter.h"
#include "DegreeTable.h"
#include "NodeServices.h"
#include "PropertyLookup.h"
#include "content/AtlasTexture.h"
#include "content/CContentManager.h"
#include "content/CPropertyDataAtlasTexture.h"
#include "content/CQuadBatcher.h"
#include "content/EngineMaterials.h"
#include "core/CPropertyCollection.h"
#include "core/PropertyValue.h"
#include "core/TaskScheduler.h"
#include "scene/PropertyAccessors.h"

#include <irrlicht/IVideoDriver.h>

using namespace irr;

namespace
{
// A colour channel from 0..1 as a byte; out-of-range and undefined values are clamped.
u32 channelByte(float channel)
{
	// Examples: 0.5 gives 127, 1.2 gives 255, and NaN gives 0 through the negated comparison.
	const float scaled = channel * 255.0f;
	if (!(scaled > 0.0f))
		return 0;
	if (scaled >= 255.0f)
		return 255;
	return static_cast<u32>(scaled);
}

u32 modulate(u32 a, u32 b)
{
	// Examples: 255 and 255 give 255, and 128 and 128 give 64. The largest product, 65025, fits in
	// u32.
	return a * b / 255;
}
} // namespace

ParticleSystemNode::ParticleSystemNode(const ContentRef& reference, BaseNode* parentNode,
                                       INodeEventQueue* sceneManagerLink)
    : BaseNode(reference, parentNode, sceneManagerLink)
{
	period = TaskPeriod;
	// The array is reserved up to Capacity. MotionEmitter::run counts free room as allocated_size
	// minus size, so Capacity caps the number of live particles.
	particles.reallocate(Capacity);

	material.Lighting = false;
	material.GouraudShading = false;
	material.ZBuffer = video::ECFN_NEVER;
	material.ZWriteEnable = false;
	material.BackfaceCulling = false;
	material.TextureLayer[0].TrilinearFilter = true;
}

ParticleSystemNode::~ParticleSystemNode()
{
	// The emitter is released first, so it stops writing into the particle array before the node's
	// own task is removed and the array is destroyed.
	releaseEmitter();
	setScheduler(nullptr);
}

// ---- properties

const PropertyTable& ParticleSystemNode::propertyTable() const
{
	static const PropertyTable table = appendPropertyDescriptors(
	    baseNodePropertyTable(),
	    {
	        accessorProperty<&ParticleSystemNode::setEmitterName, &ParticleSystemNode::getEmitterName>("EmitterName"),
	        accessorProperty<&ParticleSystemNode::setAtlasTexture, &ParticleSystemNode::getAtlasTexture>(
	            "AtlasTexture"),
	        accessorProperty<&ParticleSystemNode::setEnabled, &ParticleSystemNode::isEnabled>("Enabled"),
	        accessorProperty<&ParticleSystemNode::setEmitterEnabled, &ParticleSystemNode::isEmitterEnabled>(
	            "EmitterEnabled"),
	        accessorProperty<&ParticleSystemNode::setGlobal, &ParticleSystemNode::isGlobal>("Global"),
	    });
	return table;
}

void ParticleSystemNode::writeProperties(CPropertyCollection& collection) const
{
	BaseNode::writeProperties(collection);
	if (emitter)
		collection.addString("EmitterName", emitter->getName());
	if (frame)
		collection.add("ParticleTexture", makeAtlasTextureProperty(frame.get()));
	if (!Enabled)
		collection.addBool("Enabled", false);
	if (!EmitterEnabled)
		collection.addBool("EmitterEnabled", false);
	// Absent keys leave the switches unchanged. Only Enabled or EmitterEnabled set to false, or
	// Global set to true, is written.
	if (Global)
		collection.addBool("Global", true);
}

// Global is read before the emitter is made, so the emitter starts at the right place.
void ParticleSystemNode::readProperties(const CPropertyCollection& collection)
{
	BaseNode::readProperties(collection);
	SmartPointer<IPropertyData> value;
	// The texture's file key is ParticleTexture, although the property table calls it
	// AtlasTexture.
	if (lookUpProperty(collection, "ParticleTexture", value))
		setAtlasTexture(atlasFrameOfValue(value.get()));
	if (lookUpProperty(collection, "Enabled", value))
		setEnabled(propertyAsBool(value.get()));
	if (lookUpProperty(collection, "EmitterEnabled", value))
		setEmitterEnabled(propertyAsBool(value.get()));
	if (lookUpProperty(collection, "Global", value))
		Global = propertyAsBool(value.get());
	if (lookUpProperty(collection, "EmitterName", value))
		setEmitterName(propertyAsText(value.get()));
}

// Particles are not copied: the copy starts empty.
void ParticleSystemNode::copyFrom(const BaseNode* source, INodeEventQueue* sceneManagerLink)
{
	BaseNode::copyFrom(source, sceneManagerLink);
	const auto* other = nodeCast<ParticleSystemNode>(source);
	if (!other || other == this)
		return;
	releaseEmitter();
	// The other node's emitter is cloned, so each node gets its own emitter bound to its own
	// particle array.
	if (other->emitter)
		adoptEmitter(static_cast<BaseEmitter*>(other->emitter->cloneContent()));
	material = other->material;
	setAtlasTexture(other->frame.get());
	setEnabled(other->Enabled);
	setEmitterEnabled(other->EmitterEnabled);
	Global = other->Global;
}

// ---- emitter, frame and switches

void ParticleSystemNode::releaseEmitter()
{
	if (!emitter)
		return;
	// A released emitter must not go on filling this node's array from its scheduler.
	emitter->detachFromScheduler();
	// Clearing the array pointer keeps any remaining holder of the emitter from writing into this
	// node's particles.
	emitter->setParticles(nullptr);
	emitter = nullptr;
}

// Takes over the caller's reference.
void ParticleSystemNode::adoptEmitter(BaseEmitter* clone)
{
	emitter = SmartPointer<BaseEmitter>(clone);
	if (!emitter)
		return;
	// Only a Global emitter is moved to the node. A local emitter keeps its own position, and draw
	// applies the node transform to its particles.
	emitter->setParticles(&particles);
	if (Global)
		followNodePosition();
}

void ParticleSystemNode::followNodePosition()
{
	const core::vector3df translation = absoluteTransformation.getTranslation();
	// Only X and Y of the absolute translation are used.
	emitter->setPosition(core::vector2df(translation.X, translation.Y));
}

void ParticleSystemNode::setEmitterName(const core::stringc& name)
{
	// The old emitter is released even if the lookup then fails, which leaves the node without an
	// emitter.
	releaseEmitter();
	CContentManager* manager = getContentRef().getContentManager();
	if (!manager)
		return;
	// Prototypes found here are put in the cache under their names by
	// ParticleCollection::loadEmitter.
	ContentObject* cached = manager->findCachedContent(ContentTypeParticleEmitter, ContentRef(manager, name.c_str()));
	auto* prototype = dynamic_cast<BaseEmitter*>(cached);
	if (!prototype)
		return;
	// A clone is adopted so that the cached prototype's particle pointer is never changed. The new
	// emitter is not attached to a scheduler here.
	adoptEmitter(static_cast<BaseEmitter*>(prototype->cloneContent()));
}

core::stringc ParticleSystemNode::getEmitterName() const
{
	return emitter ? emitter->getName() : core::stringc();
}

void ParticleSystemNode::setAtlasTexture(AtlasTexture* newFrame)
{
	frame = shareRef(newFrame);
	if (!frame)
		return;
	material.setTexture(0, frame->getDeviceTexture());
	// Every quad already built gets the new frame's UV rect, not only the live ones.
	for (u32 quad = 0; quad < meshVertices.size() / 4; ++quad)
		setQuadTextureCoordinates(quad);
}

void ParticleSystemNode::setEnabled(bool value)
{
	Enabled = value;
	if (!value)
		setScheduler(nullptr);
	else if (TaskScheduler* scheduler = findSceneScheduler(this))
		setScheduler(scheduler);
}

void ParticleSystemNode::setEmitterEnabled(bool value)
{
	EmitterEnabled = value;
	if (!emitter)
		return;
	// The position is updated before attaching, so the first particles spawn where the node is.
	if (Global)
		followNodePosition();
	if (value)
		emitter->attachToScheduler(findSceneScheduler(this));
	else
		emitter->detachFromScheduler();
}

// ---- update and mesh

bool ParticleSystemNode::run(unsigned ms)
{
	// Without live particles or a frame, nothing is updated or rebuilt.
	if (particles.empty() || !frame)
		return false;
	if (Global && emitter)
		followNodePosition();
	// Dead particles are removed before the mesh is sized, so the quads match the surviving count,
	// two triangles each.
	updateParticles(ms);
	primitiveCount = 2 * particles.size();
	growMesh(particles.size());
	fillQuads();
	return true;
}

void ParticleSystemNode::updateParticles(unsigned ms)
{
	const float dt = static_cast<float>(ms) * 0.001f;
	u32 i = 0;
	// Removal swaps in the last particle and does not keep the order. For example, with 5
	// particles, if particle 1 dies, particle 4 moves into slot 1, the size becomes 4, and slot 1
	// is processed again.
	while (i < particles.size())
	{
		Particle& p = particles[i];
		// Age and life are in milliseconds. Velocity is updated before position, so the move uses
		// the new velocity.
		p.age += static_cast<int>(ms);
		if (p.age >= p.life)
		{
			// The last particle takes this place and is processed next.
			const u32 last = particles.size() - 1;
			if (i != last)
				p = particles[last];
			particles.set_used(last);
			continue;
		}
		p.velocityX += p.accelerationX * dt;
		p.velocityY += p.accelerationY * dt;
		p.x += p.velocityX * dt;
		p.y += p.velocityY * dt;
		p.angularVelocity += p.angularAcceleration * dt;
		p.angle += p.angularVelocity * dt;
		// Colour and scale change linearly and can leave the 0 to 1 range. channelByte clamps the
		// colour when the quads are filled.
		p.scale += p.scaleChange * dt;
		p.red += p.redChange * dt;
		p.green += p.greenChange * dt;
		p.blue += p.blueChange * dt;
		p.alpha += p.alphaChange * dt;
		++i;
	}
}

// The mesh only grows: quads beyond the live count stay, unused, for later particles.
void ParticleSystemNode::growMesh(u32 count)
{
	const u32 vertexCount = 4 * count;
	const u32 indexCount = 6 * count;
	// A smaller count returns early, so the mesh never shrinks.
	if (meshVertices.size() >= vertexCount && meshIndices.size() >= indexCount)
		return;
	// When growing, for example from 10 quads to 12, only quads 10 and 11 are set up. set_used
	// keeps the existing entries.
	const u32 firstQuad = meshVertices.size() / 4;
	meshVertices.set_used(vertexCount);
	meshIndices.set_used(indexCount);
	for (u32 quad = firstQuad; quad < count; ++quad)
	{
		const u16 b = static_cast<u16>(quad * 4);
		for (u32 corner = 0; corner < 4; ++corner)
			meshVertices[4 * quad + corner].z = 0.0f;
		setQuadTextureCoordinates(quad);
		u16* index = &meshIndices[6 * quad];
		// Each quad is the two triangles (b, b+1, b+2) and (b, b+2, b+3).
		index[0] = b;
		index[1] = static_cast<u16>(b + 1);
		index[2] = static_cast<u16>(b + 2);
		index[3] = b;
		index[4] = static_cast<u16>(b + 2);
		index[5] = static_cast<u16>(b + 3);
	}
}

void ParticleSystemNode::setQuadTextureCoordinates(u32 quad)
{
	if (!frame)
		return;
	const core::rectf& uv = frame->getTextureRect();
	BatchVertex* v = &meshVertices[4 * quad];
	// The corners go upper-left, upper-right, lower-right, lower-left in texture space. fillQuads
	// places its corners a, b, -a and -b in the same order.
	v[0].u = uv.UpperLeftCorner.X;
	v[0].v = uv.UpperLeftCorner.Y;
	v[1].u = uv.LowerRightCorner.X;
	v[1].v = uv.UpperLeftCorner.Y;
	v[2].u = uv.LowerRightCorner.X;
	v[2].v = uv.LowerRightCorner.Y;
	v[3].u = uv.UpperLeftCorner.X;
	v[3].v = uv.LowerRightCorner.Y;
}

void ParticleSystemNode::fillQuads()
{
	const core::dimension2df& frameSize = frame->getFrameSize();
	const video::SColor tint = absoluteColor;
	for (u32 k = 0; k < particles.size(); ++k)
	{
		const Particle& p = particles[k];
		// These are half extents. For example, a frame 32 pixels wide at scale 2 gives hx of 32.
		const float hx = frameSize.Width * p.scale * 0.5f;
		const float hy = frameSize.Height * p.scale * 0.5f;

		// Each particle channel is multiplied by the node's absolute colour. For example, a
		// particle alpha of 0.5 becomes 127, and with a tint alpha of 255 it stays 127.
		const u32 colour = video::SColor(modulate(channelByte(p.alpha), tint.getAlpha()),
		                                 modulate(channelByte(p.red), tint.getRed()),
		                                 modulate(channelByte(p.green), tint.getGreen()),
		                                 modulate(channelByte(p.blue), tint.getBlue()))
		                       .color;

		// The angle is turned into a whole number of degrees for the table-based sine and cosine.
		const int degrees = wholeDegrees(p.angle);
		const float c = cosDegrees(degrees);
		const float s = sinDegrees(degrees);
		// a = (-hx, -hy) and b = (hx, -hy), turned by the particle angle.
		const float ax = -hx * c + hy * s;
		const float ay = -hx * s - hy * c;
		const float bx = hx * c + hy * s;
		const float by = hx * s - hy * c;

		BatchVertex* v = &meshVertices[4 * k];
		v[0].x = p.x + ax;
		v[0].y = p.y + ay;
		v[1].x = p.x + bx;
		v[1].y = p.y + by;
		// Corners 2 and 3 mirror a and b through the centre, which gives a rotated rectangle. At
		// angle 0, the corners are (-hx,-hy), (hx,-hy), (hx,hy) and (-hx,hy) around the particle.
		v[2].x = p.x - ax;
		v[2].y = p.y - ay;
		v[3].x = p.x - bx;
		v[3].y = p.y - by;
		for (u32 corner = 0; corner < 4; ++corner)
			v[corner].color = colour;
	}
}

// ---- rendering

void ParticleSystemNode::addToRenderList(RenderList& list)
{
	// When the node is hidden, the follow step and the scheduler attachment below are skipped too.
	if (!Visible)
		return;
	BaseNode::addToRenderList(list);
	// The transformation is fresh here: a global emitter starts from where the node is drawn,
	// also before the update task has run once.
	if (Global && emitter)
		followNodePosition();
	TaskScheduler* scheduler = findSceneScheduler(this);
	// This attaches the node and emitter when their switches were set before a scene scheduler
	// existed.
	if (Enabled && !getScheduler() && scheduler)
		setScheduler(scheduler);
	if (EmitterEnabled && emitter && !emitter->isAttached() && scheduler)
		emitter->attachToScheduler(scheduler);
	// The sort key is 0 for every particle system, and the node is queued only while particles are
	// alive.
	if (frame && frame->getDeviceTexture() && !particles.empty())
		list.push_back(RenderEntry{this, absoluteTransformation.getTranslation().Z, 0});
}

void ParticleSystemNode::draw(video::IVideoDriver* driver, const core::rect<s32>*)
{
	if (!driver || !frame || primitiveCount == 0)
		return;
	core::matrix4 world;
	// world starts as the identity, which is what Global uses, since the emitter already wrote
	// world positions.
	if (!Global)
	{
		world = absoluteTransformation;
		// This drops the Z translation, which the render list has already used as the node's sort
		// value.
		world[14] = 0.0f;
	}
	material.MaterialType = EngineMaterials::vertexAlpha(driver);
	material.setTexture(0, frame->getDeviceTexture());
	// The counts come from the live particles, not from the mesh size, so unused quads at the end
	// are not drawn.
	const u32 quads = primitiveCount / 2;
	BatchMesh mesh{&material,          scene::EPT_TRIANGLES, primitiveCount, meshVertices.const_pointer(),
	               4 * quads,          meshIndices.const_pointer(),          6 * quads};
	// Moved to screen pixels as they join the batch: the particles cost no draw call of their own.
	CQuadBatcher::forDriver(driver)->addMesh(&mesh, world);
}

bool ParticleSystemNode::hitTestPoint(const core::vector2df&) const
{
	// Particle systems never catch hit tests.
	return false;
}
