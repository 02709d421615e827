/*
 * A ring burst of hint particles. An XML block gives radius, density, speed and lifetime ranges,
 * the emission rate and per-particle timelines. Each due emission lays particles evenly round an
 * ellipse with a random starting phase and sends them outward. Ageing drives each particle's
 * angular velocity, scale and alpha from the timelines. `writeQuads` then turns every record into
 * a quad sized from the atlas frame, and the number of records is bounded by `Capacity`.
 */
#include "GHOHintParticlesNode.h"

#include "EffectSupport.h"
#include "core/IXMLReader.h"
#include "core/NumberText.h"
#include "nodes/RandomRange.h"
#include "scene/NodeMath.h"

#include <algorithm>
#include <cmath>

using namespace irr;

GHOHintParticlesNode::GHOHintParticlesNode(const ContentRef& reference, BaseNode* parentNode, INodeEventQueue* manager)
    : GParticleRecordsNode(reference, parentNode, manager)
{
}

const core::stringw& GHOHintParticlesNode::typeNameText()
{
	static const core::stringw name(L"GHOHintParticlesNode");
	return name;
}

void GHOHintParticlesNode::copyFrom(const BaseNode* source, INodeEventQueue* manager)
{
	GParticleRecordsNode::copyFrom(source, manager);
	if (const GHOHintParticlesNode* other = nodeCast<GHOHintParticlesNode>(source))
	{
		emitRadiusXRange = other->emitRadiusXRange;
		emitRadiusYRange = other->emitRadiusYRange;
		particlesDensity = other->particlesDensity;
		particlesVelRange = other->particlesVelRange;
		particlesLifetimeRange = other->particlesLifetimeRange;
		angularVelocityTimeline = other->angularVelocityTimeline;
		scaleTimeline = other->scaleTimeline;
	}
}

bool GHOHintParticlesNode::readConfiguration(IXMLReader* reader)
{
	// Unknown element names are ignored, so extra settings in the file do no harm.
	const auto readElement = [&](const core::stringw& name)
	{
		if (name == L"EmitRadiusXRange")
			emitRadiusXRange = readPairValue(reader);
		else if (name == L"EmitRadiusYRange")
			emitRadiusYRange = readPairValue(reader);
		else if (name == L"ParticlesDensity")
			particlesDensity = readPairValue(reader);
		else if (name == L"ParticlesVelRange")
			particlesVelRange = readPairValue(reader);
		else if (name == L"ParticlesLifetimeRange")
			particlesLifetimeRange = readPairValue(reader);
		else if (name == L"PPS")
			pps = wideToInt(reader->getAttributeValue(L"Value").c_str());
		else if (name == L"ParticlesTimeline")
			readTimelines(reader);
	};
	// Returns false if the stream ends before the closing `HintParticle` tag.
	return readElements(reader, L"HintParticle", readElement);
}

void GHOHintParticlesNode::readTimelines(IXMLReader* reader)
{
	// A self-closing element has no body; reading on would consume tags that belong to the
	// enclosing block.
	if (reader->isEmptyElement())
		return;
	const auto readElement = [&](const core::stringw& name)
	{
		if (name == L"AngularVelocity")
			angularVelocityTimeline.read(reader);
		else if (name == L"Scale")
			scaleTimeline.read(reader);
		else if (name == L"ColorA")
			alphaTimeline.read(reader);
	};
	readElements(reader, L"ParticlesTimeline", readElement);
}

// Worked case: with room 10 and 3 bursts of density 6, the first burst adds 6, the second is
// capped at 4 and the third is skipped.
void GHOHintParticlesNode::emit(unsigned ms)
{
	// Particles born dead take no place in the array, but they use up the room of this emission as
	// the living do, so a run of bursts is bounded by the capacity.
	u32 room = Capacity - std::min(particles.size(), Capacity);
	for (u32 bursts = takeDueEmissions(ms); bursts > 0 && room > 0; --bursts)
		room -= burst(room);
}

u32 GHOHintParticlesNode::burst(u32 room)
{
	const float density = randomInEffectRange(particlesDensity);
	// Densities below 1 give no particles; fractions are truncated and the count is capped at
	// `Capacity` and then at `room`.
	u32 n = density >= 1.0f ? static_cast<u32>(std::min(density, static_cast<float>(Capacity))) : 0u;
	if (n > room)
		n = room;
	if (n == 0)
		return 0;
	// The ring starts at a random phase (degrees drawn, used as radians).
	const float a0 = randomInEffectRange(core::vector2df(0.0f, 360.0f));
	// Birth values are read once per burst, so every particle in a ring starts alike.
	const float angularVelocity = angularVelocityTimeline.birthValue(0.0f);
	const float scale = scaleTimeline.birthValue(1.0f);
	const float alpha = alphaTimeline.birthValue(1.0f);
	// Starting at `i` = 1 puts the first particle one step past `a0`. With n = 4, particles sit a
	// quarter turn apart.
	for (u32 i = 1; i <= n; ++i)
	{
		const float lifetime = randomInEffectRange(particlesLifetimeRange);
		// Born dead: gone before it could be drawn, so it never takes a place.
		if (lifetime == 0.0f)
			continue;
		HintParticleRecord p;
		// Worked case: a lifetime of 2000 gives an age rate of 0.5.
		p.ageRate = 1000.0f / lifetime;
		// Radii are drawn per particle, so the ring is uneven from one particle to the next.
		const float rx = randomInEffectRange(emitRadiusXRange);
		const float a = a0 + static_cast<float>(i) * 2.0f * core::PI / static_cast<float>(n);
		p.x = rx * std::cos(a);
		const float ry = randomInEffectRange(emitRadiusYRange);
		p.y = ry * std::sin(a);
		core::vector2df velocity(p.x, p.y);
		// A particle born at the centre cannot be normalized and keeps zero velocity.
		if (velocity.X != 0.0f || velocity.Y != 0.0f)
			velocity.normalize();
		velocity *= randomInEffectRange(particlesVelRange);
		p.vx = velocity.X;
		p.vy = velocity.Y;
		p.angularVelocity = angularVelocity;
		p.scale = scale;
		p.alpha = alpha;
		particles.push_back(p);
	}
	// Counts born-dead particles too, which is what keeps the caller's room shrinking.
	return n;
}

void GHOHintParticlesNode::updateParticles(unsigned ms)
{
	const auto step = [this](HintParticleRecord& p, float)
	{
		// Each timeline keeps its own key index in the particle, so particles at different ages
		// advance independently.
		angularVelocityTimeline.evaluate(p.age, p.angularVelocity, p.angularVelocityKey);
		scaleTimeline.evaluate(p.age, p.scale, p.scaleKey);
		alphaTimeline.evaluate(p.age, p.alpha, p.alphaKey);
	};
	ageParticles(particles, ms, step);
}

void GHOHintParticlesNode::writeQuads(float frameWidth, float frameHeight)
{
	for (u32 k = 0; k < particles.size(); ++k)
	{
		const HintParticleRecord& p = particles[k];
		// The quad is the atlas frame scaled by the particle's scale; quad `k` always belongs to
		// particle `k`.
		const core::vector2df halfSize(frameWidth * p.scale * 0.5f, frameHeight * p.scale * 0.5f);
		setParticleQuad(k, core::vector2df(p.x, p.y), halfSize, p.angle, p.alpha);
	}
}
