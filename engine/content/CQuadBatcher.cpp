/*
 * Collects 2D quads and small meshes for one video driver into runs that share a material, and
 * draws each run with a single call at flush. Each run keeps its bounding box and a capped list of
 * piece boxes. A new piece may join an earlier run of its material only when no run in between
 * overlaps it, so pieces that overlap are still drawn in the order they were added. begin sets a
 * y-down pixel projection and end flushes. Batchers live in a per-driver registry; forDriver
 * creates them and releaseForDriver drops them.
 */
#include "CQuadBatcher.h"

#include "content/EngineMaterials.h"

#include <algorithm>
#include <irrlicht/IVideoDriver.h>
#include <irrlicht/matrix4.h>
#include <limits>
#include <map>

namespace
{

// One batcher per driver, created on first request.
std::map<irr::video::IVideoDriver*, CQuadBatcher*>& batchers()
{
	// Never destroyed: the device singleton releases its driver's batcher after static objects are gone.
	static auto* registry = new std::map<irr::video::IVideoDriver*, CQuadBatcher*>();
	return *registry;
}

bool isListType(irr::scene::E_PRIMITIVE_TYPE type)
{
	// Only list types can take further primitives after the existing ones; strips, fans and loops
	// each need a run of their own.
	return type == irr::scene::EPT_TRIANGLES || type == irr::scene::EPT_LINES || type == irr::scene::EPT_POINTS;
}

// Indices the driver reads for count primitives of type; 0 for types the batcher does not draw.
irr::u32 indicesNeeded(irr::scene::E_PRIMITIVE_TYPE type, irr::u32 count)
{
	using namespace irr::scene;
	// Example: 3 triangles need 9 indices as a list and 5 as a strip.
	switch (type)
	{
	case EPT_POINTS:
	case EPT_LINE_LOOP:
		return count;
	case EPT_LINE_STRIP:
		return count + 1;
	case EPT_LINES:
		return count * 2;
	case EPT_TRIANGLE_STRIP:
	case EPT_TRIANGLE_FAN:
		return count + 2;
	case EPT_TRIANGLES:
		return count * 3;
	default:
		return 0;
	}
}

// Depth values within +-65536 stay inside the clip volume.
constexpr float depthScale = 1.0f / 65536.0f;

// Pieces closer than this (in virtual screen pixels) count as overlapping: rounding in the driver's
// transformation cannot make them share a pixel.
constexpr float pieceMargin = 1.0f;
// How far back a piece looks for a run of its material, and how many pieces of a run in between it
// checks one by one; past either it starts a run of its own.
constexpr irr::u32 runLookBack = 12;
constexpr size_t piecesChecked = 48;

const float unbounded = std::numeric_limits<float>::infinity();

} // namespace

// Fills the shared quad index table at six indices per quad: quad 1 gives 4,5,6,4,6,7. Quad runs
// draw from this table and store no indices of their own.
CQuadBatcher::CQuadBatcher(irr::video::IVideoDriver* videoDriver) : driver(videoDriver), quadIndices(IndexCapacity)
{
	for (irr::u32 quad = 0; quad < IndexCapacity / 6; ++quad)
	{
		const irr::u16 first = static_cast<irr::u16>(quad * 4);
		irr::u16* out = &quadIndices[quad * 6];
		out[0] = first;
		out[1] = static_cast<irr::u16>(first + 1);
		out[2] = static_cast<irr::u16>(first + 2);
		out[3] = first;
		out[4] = static_cast<irr::u16>(first + 2);
		out[5] = static_cast<irr::u16>(first + 3);
	}
	findEngineMaterials();
}

CQuadBatcher::~CQuadBatcher() = default;

CQuadBatcher* CQuadBatcher::forDriver(irr::video::IVideoDriver* driver)
{
	if (!driver)
		return nullptr;
	// operator[] inserts a null entry on first use, which is then replaced by a new batcher.
	CQuadBatcher*& batcher = batchers()[driver];
	if (!batcher)
		batcher = new CQuadBatcher(driver);
	return batcher;
}

void CQuadBatcher::releaseForDriver(irr::video::IVideoDriver* driver)
{
	auto found = batchers().find(driver);
	if (found == batchers().end())
		return;
	// Dropped before the entry is erased, so a later forDriver call makes a fresh batcher.
	found->second->drop();
	batchers().erase(found);
}

void CQuadBatcher::findEngineMaterials()
{
	substituteStock = EngineMaterials::needsStockSubstitute(driver);
	vertexAlphaId = EngineMaterials::find(driver, EngineMaterials::VertexAlpha);
	vertexAlphaAddId = EngineMaterials::find(driver, EngineMaterials::VertexAlphaAdd);
}

bool CQuadBatcher::Box::overlaps(const Box& other) const
{
	// Written as "not apart" so that a box of undefined corners overlaps everything.
	const bool apart = other.x1 + pieceMargin <= x0 || x1 + pieceMargin <= other.x0 || other.y1 + pieceMargin <= y0 ||
	                   y1 + pieceMargin <= other.y0;
	// With the one-pixel margin, boxes closer than one pixel still overlap: an edge at 9.5 against
	// one at 10 gives 10.5 <= 10, which is false. A NaN coordinate makes every comparison false,
	// so such a box overlaps everything.
	return !apart;
}

void CQuadBatcher::begin()
{
	// Clears the pending runs only; drawCalls and drawnPrimitives are not reset here.
	runCount = 0;
	primitiveCount = 0;
	screenPixels = -1;
	if (!driver)
		return;
	findEngineMaterials();

	irr::core::dimension2du size = virtualScreenSize;
	// A virtual size with a zero side gives way to the render target's size, and a zero side there
	// becomes 1.
	if (size.Width == 0 || size.Height == 0)
		size = driver->getCurrentRenderTargetSize();
	const float width = size.Width ? static_cast<float>(size.Width) : 1.0f;
	const float height = size.Height ? static_cast<float>(size.Height) : 1.0f;
	screen = Box{0.0f, 0.0f, width, height};

	// Pixels of the virtual screen, y down, onto the whole viewport.
	projection.makeIdentity();
	// Maps x from 0..width to -1..1 and y from 0..height to 1..-1; for example, y = height gives
	// -2 + 1 = -1.
	projection[0] = 2.0f / width;
	projection[5] = -2.0f / height;
	projection[10] = depthScale;
	projection[12] = -1.0f;
	projection[13] = 1.0f;
	driver->setTransform(irr::video::ETS_PROJECTION, projection);
	driver->setTransform(irr::video::ETS_VIEW, irr::core::IdentityMatrix);
	driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
}

void CQuadBatcher::end()
{
	flush();
}

bool CQuadBatcher::inScreenPixels()
{
	// The -1 set by begin and flush means "not yet checked"; the answer is then cached until the
	// next flush.
	if (screenPixels < 0)
	{
		// Whatever a node set since the last flush holds until the next: the pieces are drawn under it.
		screenPixels = driver && driver->getTransform(irr::video::ETS_WORLD).isIdentity() &&
		                       driver->getTransform(irr::video::ETS_VIEW).isIdentity() &&
		                       driver->getTransform(irr::video::ETS_PROJECTION) == projection && screen.x1 > 0.0f
		                   ? 1
		                   : 0;
	}
	return screenPixels == 1;
}

void CQuadBatcher::drawRun(const Run& run)
{
	// A copy is drawn, so the run's stored material still matches later comparisons.
	irr::video::SMaterial drawn = run.material;
	drawn.Lighting = false;
	drawn.FogEnable = false;
	// The y-down projection mirrors the winding.
	drawn.BackfaceCulling = false;
	drawn.FrontfaceCulling = false;
	if (substituteStock)
		EngineMaterials::substituteStockType(drawn, vertexAlphaId, vertexAlphaAddId);
	driver->setMaterial(drawn);
	// Quad runs use the shared table, and other runs use their own indices.
	driver->drawVertexPrimitiveList(run.vertices.data(), run.vertexCount,
	                                run.quads ? quadIndices.data() : run.indices.data(), run.primitives,
	                                irr::video::EVT_STANDARD, run.type, irr::video::EIT_16BIT);
	++drawCalls;
	drawnPrimitives += run.primitives;
}

void CQuadBatcher::flush()
{
	screenPixels = -1;
	if (runCount == 0)
		return;
	for (irr::u32 i = 0; i < runCount; ++i)
		if (driver && runs[i].primitives > 0)
			drawRun(runs[i]);
	const Run& last = runs[runCount - 1];
	material = last.material;
	runCount = 0;
	primitiveCount = 0;
}

CQuadBatcher::Run& CQuadBatcher::newRun(const irr::video::SMaterial& newMaterial, bool quads,
                                        irr::scene::E_PRIMITIVE_TYPE type)
{
	// Runs are reused across flushes and added only when more are needed, so their vertex arrays
	// keep their capacity.
	if (runCount == runs.size())
		runs.emplace_back();
	Run& run = runs[runCount++];
	run.material = newMaterial;
	run.source = nullptr;
	run.quads = quads;
	run.type = type;
	// Closed runs never take more pieces, and covers treats them as overlapping everything.
	run.closed = !quads && !isListType(type);
	run.vertexCount = 0;
	run.indexCount = 0;
	run.primitives = 0;
	// An inverted infinite box, so the first piece's min and max set it exactly.
	run.bounds = Box{unbounded, unbounded, -unbounded, -unbounded};
	run.pieces.clear();
	material = newMaterial;
	return run;
}

bool CQuadBatcher::covers(const Run& run, const Box& box)
{
	if (run.closed)
		return true;
	if (!box.overlaps(run.bounds))
		return false;
	// A run whose pieces are too many to check one by one counts by its bounds alone.
	if (run.pieces.size() > piecesChecked)
		return true;
	// Up to piecesChecked pieces are tested one by one; a run with more is treated as overlapping
	// once its bounds do.
	for (const Box& piece : run.pieces)
		if (box.overlaps(piece))
			return true;
	return false;
}

void CQuadBatcher::addPiece(Run& run, const Box& box)
{
	run.bounds.x0 = std::min(run.bounds.x0, box.x0);
	run.bounds.y0 = std::min(run.bounds.y0, box.y0);
	run.bounds.x1 = std::max(run.bounds.x1, box.x1);
	run.bounds.y1 = std::max(run.bounds.y1, box.y1);
	// The list stops at piecesChecked + 1 entries, which is how covers recognises a list it cannot
	// test piece by piece.
	if (run.pieces.size() <= piecesChecked)
		run.pieces.push_back(box);
}

bool CQuadBatcher::continuesQuadRun(Run& run, const irr::video::SMaterial* quadMaterial)
{
	// The material type and first texture are compared before the full material. A pointer equal
	// to the last accepted source skips the full comparison.
	if (!run.quads || quadMaterial->MaterialType != run.material.MaterialType ||
	    quadMaterial->TextureLayer[0].Texture != run.material.TextureLayer[0].Texture)
		return false;
	if (quadMaterial == run.source)
		return true;
	if (*quadMaterial != run.material)
		return false;
	run.source = quadMaterial;
	return true;
}

irr::u32 CQuadBatcher::oldestReachable()
{
	if (runCount == 0)
		return 0;
	// When the transforms are not plain pixels the boxes cannot be trusted, so only the latest run
	// is reachable.
	if (!inScreenPixels())
		return runCount - 1;
	// Example: with 20 runs, runs 19 down to 8 are examined.
	return runCount > runLookBack ? runCount - runLookBack : 0;
}

CQuadBatcher::Run& CQuadBatcher::quadRunFor(const irr::video::SMaterial* quadMaterial, const Box& box)
{
	// Walks back over the runs the quad covers nothing of; the first of its material takes it.
	const irr::u32 oldest = oldestReachable();
	for (irr::u32 i = runCount; i-- > oldest;)
	{
		Run& run = runs[i];
		if (continuesQuadRun(run, quadMaterial))
		{
			// A full run of the same material ends the search, and a new run is started.
			if (run.vertexCount + 4 < VertexCapacity)
				return run;
			break;
		}
		if (covers(run, box))
			break;
	}
	Run& run = newRun(*quadMaterial, true, irr::scene::EPT_TRIANGLES);
	run.source = quadMaterial;
	return run;
}

CQuadBatcher::Run& CQuadBatcher::meshRunFor(const BatchMesh* mesh, const Box& box)
{
	const irr::u32 oldest = oldestReachable();
	// Only list meshes look back for a run to join; other types always open a new run.
	if (isListType(mesh->primitiveType))
		for (irr::u32 i = runCount; i-- > oldest;)
		{
			Run& run = runs[i];
			if (!run.quads && !run.closed && run.type == mesh->primitiveType && *mesh->material == run.material)
			{
				if (run.vertexCount + mesh->vertexCount < VertexCapacity &&
				    run.indexCount + mesh->indexCount < IndexCapacity)
					return run;
				break;
			}
			if (covers(run, box))
				break;
		}
	return newRun(*mesh->material, false, mesh->primitiveType);
}

bool CQuadBatcher::culled(const Box& box)
{
	// Wholly off the screen: the driver would clip all of it away.
	return inScreenPixels() && !box.overlaps(screen);
}

void CQuadBatcher::appendVertex(Run& run, const BatchVertex& v)
{
	// Grows by doubling, starting at 64 vertices.
	if (run.vertices.size() <= run.vertexCount)
		run.vertices.resize(std::max<size_t>(64, run.vertices.size() * 2));
	irr::video::S3DVertex& out = run.vertices[run.vertexCount++];
	out.Pos.set(v.x, v.y, v.z);
	out.Normal.set(0.0f, 0.0f, -1.0f);
	out.Color.color = v.color;
	out.TCoords.set(v.u, v.v);
}

void CQuadBatcher::appendVertex(Run& run, const irr::core::vector2df& position, const irr::core::vector2df& uv,
                                float depth, irr::u32 color)
{
	if (run.vertices.size() <= run.vertexCount)
		run.vertices.resize(std::max<size_t>(64, run.vertices.size() * 2));
	irr::video::S3DVertex& out = run.vertices[run.vertexCount++];
	out.Pos.set(position.X, position.Y, depth);
	out.Normal.set(0.0f, 0.0f, -1.0f);
	out.Color.color = color;
	out.TCoords = uv;
}

void CQuadBatcher::addQuad(const QuadRecord* quad)
{
	if (!quad || !quad->material)
		return;
	const BatchVertex* v = quad->vertices;
	// The quad's axis-aligned bounds, used for culling and for the overlap tests.
	const Box box{std::min(std::min(v[0].x, v[1].x), std::min(v[2].x, v[3].x)),
	              std::min(std::min(v[0].y, v[1].y), std::min(v[2].y, v[3].y)),
	              std::max(std::max(v[0].x, v[1].x), std::max(v[2].x, v[3].x)),
	              std::max(std::max(v[0].y, v[1].y), std::max(v[2].y, v[3].y))};
	if (culled(box))
		return;
	Run& run = quadRunFor(quad->material, box);
	for (const BatchVertex& vertex : quad->vertices)
		appendVertex(run, vertex);
	run.primitives += 2;
	primitiveCount += 2;
	addPiece(run, box);
}

void CQuadBatcher::addQuad(const irr::video::SMaterial* quadMaterial, const irr::core::vector2df& position0,
                           const irr::core::vector2df& position1, const irr::core::vector2df& position2,
                           const irr::core::vector2df& position3, const irr::core::vector2df& uv0,
                           const irr::core::vector2df& uv1, const irr::core::vector2df& uv2,
                           const irr::core::vector2df& uv3, float depth, irr::u32 color)
{
	if (!quadMaterial)
		return;
	const Box box{std::min(std::min(position0.X, position1.X), std::min(position2.X, position3.X)),
	              std::min(std::min(position0.Y, position1.Y), std::min(position2.Y, position3.Y)),
	              std::max(std::max(position0.X, position1.X), std::max(position2.X, position3.X)),
	              std::max(std::max(position0.Y, position1.Y), std::max(position2.Y, position3.Y))};
	if (culled(box))
		return;
	Run& run = quadRunFor(quadMaterial, box);
	appendVertex(run, position0, uv0, depth, color);
	appendVertex(run, position1, uv1, depth, color);
	appendVertex(run, position2, uv2, depth, color);
	appendVertex(run, position3, uv3, depth, color);
	run.primitives += 2;
	primitiveCount += 2;
	addPiece(run, box);
}

bool CQuadBatcher::acceptsMesh(const BatchMesh* mesh) const
{
	if (!mesh || !mesh->material || !mesh->vertices || !mesh->indices || mesh->primitiveCount == 0 || !driver)
		return false;
	// Meshes at or above the driver's primitive limit are refused.
	if (mesh->primitiveCount >= driver->getMaximalPrimitiveCount())
		return false;
	// A mesh that can never fit, or whose indices leave its vertices, is not drawn.
	if (mesh->vertexCount >= VertexCapacity || mesh->indexCount >= IndexCapacity)
		return false;
	// Example: 2 triangles in a list need 6 indices; a mesh that gives fewer, or is of a type the
	// batcher does not draw, is refused.
	const irr::u32 needed = indicesNeeded(mesh->primitiveType, mesh->primitiveCount);
	if (needed == 0 || needed > mesh->indexCount)
		return false;
	// Every index must name one of the mesh's own vertices.
	for (irr::u32 i = 0; i < mesh->indexCount; ++i)
		if (mesh->indices[i] >= mesh->vertexCount)
			return false;
	return true;
}

void CQuadBatcher::addMesh(const BatchMesh* mesh)
{
	if (acceptsMesh(mesh))
		appendMesh(mesh, mesh->vertices);
}

void CQuadBatcher::addMesh(const BatchMesh* mesh, const irr::core::matrix4& transformation)
{
	if (!acceptsMesh(mesh))
		return;
	if (transformation.isIdentity())
	{
		appendMesh(mesh, mesh->vertices);
		return;
	}
	// Copies into a reused buffer and moves the positions only; colors and texture coordinates
	// stay as they were.
	movedVertices.assign(mesh->vertices, mesh->vertices + mesh->vertexCount);
	for (BatchVertex& vertex : movedVertices)
	{
		irr::core::vector3df position(vertex.x, vertex.y, vertex.z);
		transformation.transformVect(position);
		vertex.x = position.X;
		vertex.y = position.Y;
		vertex.z = position.Z;
	}
	appendMesh(mesh, movedVertices.data());
}

void CQuadBatcher::appendMesh(const BatchMesh* mesh, const BatchVertex* vertices)
{
	// Lines and points may reach past their vertices: they take the whole screen.
	Box box{unbounded, unbounded, -unbounded, -unbounded};
	// Only triangle lists get a real box; any other type gets an infinite box, which overlaps
	// every run.
	if (mesh->primitiveType == irr::scene::EPT_TRIANGLES)
		for (irr::u32 i = 0; i < mesh->vertexCount; ++i)
		{
			box.x0 = std::min(box.x0, vertices[i].x);
			box.y0 = std::min(box.y0, vertices[i].y);
			box.x1 = std::max(box.x1, vertices[i].x);
			box.y1 = std::max(box.y1, vertices[i].y);
		}
	else
		box = Box{-unbounded, -unbounded, unbounded, unbounded};

	Run& run = meshRunFor(mesh, box);
	// Grows to at least the needed size, and otherwise to twice the current size.
	if (run.indices.size() < run.indexCount + mesh->indexCount)
		run.indices.resize(std::max<size_t>(run.indices.size() * 2, run.indexCount + mesh->indexCount));
	// Mesh indices are shifted by the run's current vertex count: with 10 vertices already in the
	// run, mesh index 2 becomes 12.
	const irr::u16 base = static_cast<irr::u16>(run.vertexCount);
	for (irr::u32 i = 0; i < mesh->vertexCount; ++i)
		appendVertex(run, vertices[i]);
	for (irr::u32 i = 0; i < mesh->indexCount; ++i)
		run.indices[run.indexCount + i] = static_cast<irr::u16>(mesh->indices[i] + base);
	run.indexCount += mesh->indexCount;
	run.primitives += mesh->primitiveCount;
	primitiveCount += mesh->primitiveCount;
	addPiece(run, box);
}
