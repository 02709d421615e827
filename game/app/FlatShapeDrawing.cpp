#include "FlatShapeDrawing.h"

#include "content/CQuadBatcher.h"

#include <algorithm>
#include <irrlicht/IVideoDriver.h>
#include <vector>

using namespace irr;

video::SMaterial flatShapeMaterial()
{
	video::SMaterial material;
	material.MaterialType = video::EMT_TRANSPARENT_VERTEX_ALPHA;
	material.Lighting = false;
	material.ZBuffer = video::ECFN_NEVER;
	material.ZWriteEnable = false;
	material.BackfaceCulling = false;
	return material;
}

video::S3DVertex flatVertex(f32 x, f32 y, video::SColor colour)
{
	return video::S3DVertex(x, y, 0.0f, 0.0f, 0.0f, 1.0f, colour, 0.0f, 0.0f);
}

namespace
{
// Vertices a piece handed to the batcher holds at most: well inside one of its runs.
constexpr u32 pieceVertices = 1024;

struct FlatMesh
{
	std::vector<BatchVertex> corners;
	std::vector<u16> indices;
	u32 primitives = 0;

	void clear()
	{
		corners.clear();
		indices.clear();
		primitives = 0;
	}
	void add(const video::S3DVertex& v)
	{
		corners.push_back(BatchVertex{v.Pos.X, v.Pos.Y, v.Pos.Z, v.Color.color, v.TCoords.X, v.TCoords.Y});
	}
	void send(video::IVideoDriver* driver, const video::SMaterial& material, core::matrix4 transformation,
	          scene::E_PRIMITIVE_TYPE type) const
	{
		if (primitives == 0)
			return;
		transformation[14] = 0.0f;
		const BatchMesh mesh{&material,
		                     type,
		                     primitives,
		                     corners.data(),
		                     static_cast<u32>(corners.size()),
		                     indices.data(),
		                     static_cast<u32>(indices.size())};
		CQuadBatcher::forDriver(driver)->addMesh(&mesh, transformation);
	}
};

// Kept from draw to draw: a shape drawn every frame allocates nothing.
FlatMesh& scratchMesh()
{
	static thread_local FlatMesh mesh;
	mesh.clear();
	return mesh;
}
} // namespace

void addFlatFan(video::IVideoDriver* driver, const video::SMaterial& material, const core::matrix4& transformation,
                const video::S3DVertex* vertices, u32 count)
{
	// As triangle lists, so that the fan may share a draw call with other shapes of its material; a long
	// rim goes in pieces that each start from the centre.
	for (u32 first = 1; first + 1 < count; first += pieceVertices - 2)
	{
		FlatMesh& mesh = scratchMesh();
		mesh.add(vertices[0]);
		const u32 last = std::min(count - 1, first + pieceVertices - 2);
		for (u32 i = first; i <= last; ++i)
			mesh.add(vertices[i]);
		for (u32 i = 1; i + 1 < mesh.corners.size(); ++i, ++mesh.primitives)
			mesh.indices.insert(mesh.indices.end(), {0, static_cast<u16>(i), static_cast<u16>(i + 1)});
		mesh.send(driver, material, transformation, scene::EPT_TRIANGLES);
	}
}

void addFlatLines(video::IVideoDriver* driver, const video::SMaterial& material, const core::matrix4& transformation,
                  const video::S3DVertex* vertices, u32 count)
{
	for (u32 first = 0; first + 1 < count; first += pieceVertices)
	{
		FlatMesh& mesh = scratchMesh();
		for (u32 i = first; i + 1 < count && i < first + pieceVertices; i += 2, ++mesh.primitives)
		{
			mesh.add(vertices[i]);
			mesh.add(vertices[i + 1]);
			const u16 at = static_cast<u16>(i - first);
			mesh.indices.insert(mesh.indices.end(), {at, static_cast<u16>(at + 1)});
		}
		mesh.send(driver, material, transformation, scene::EPT_LINES);
	}
}
