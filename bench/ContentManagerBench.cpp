/*
 * Measures how fast the content manager hands back an object it already holds, looked up once by
 * its full name and once by a name relative to a pushed folder. Both benchmarks build the same
 * fixture of 1000 shared objects, each added to the manager and then dropped by the fixture, and
 * every lookup's reference is dropped again inside the loop.
 */
#include "content/CContentManager.h"
#include "device/CContentProcessorsManager.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{
constexpr ContentType BenchType = makeContentType("bshr");

// A shared object, as textures and fonts are.
struct SharedContent : ContentObject
{
	explicit SharedContent(const ContentRef& reference) : ContentObject(reference) { contentFlags = ContentShared; }
	ContentType getContentType() const override { return BenchType; }
};

// A manager with 1000 cached objects, as a game's menus leave it.
struct CachedManager
{
	CachedManager()
	{
		processors = new CContentProcessorsManager(nullptr, nullptr, nullptr, nullptr);
		manager = new CContentManager(nullptr, nullptr, processors);
		for (int i = 0; i < 1000; ++i)
		{
			SharedContent* object =
			    new SharedContent(ContentRef(manager, ("ui/buttons/button" + std::to_string(i) + ".png").c_str()));
			manager->addContent(object);
			object->drop();
		}
	}
	~CachedManager()
	{
		// The manager goes before the processors manager it was given.
		manager->drop();
		processors->drop();
	}
	CContentManager* manager;
	CContentProcessorsManager* processors;
};

void BM_ContentCacheHit(benchmark::State& state)
{
	CachedManager cached;
	const irr::core::stringc name = "ui/buttons/button500.png";
	for (auto _ : state)
	{
		ContentObject* object = cached.manager->getContent(BenchType, name, false);
		benchmark::DoNotOptimize(object);
		// Each lookup hands back a reference, released here so counts stay level across
		// iterations.
		object->drop();
	}
}
BENCHMARK(BM_ContentCacheHit);

// A relative name inside a file being read: resolved against the folder first.
void BM_ContentCacheHitRelative(benchmark::State& state)
{
	CachedManager cached;
	// Pushed with a file's path, as while reading that file, so the relative lookup below should
	// match the cached ui/buttons/button500.png.
	cached.manager->pushFolder("ui/buttons/Buttons.xml");
	const irr::core::stringc name = "button500.png";
	for (auto _ : state)
	{
		ContentObject* object = cached.manager->getContent(BenchType, name, true);
		benchmark::DoNotOptimize(object);
		object->drop();
	}
}
BENCHMARK(BM_ContentCacheHitRelative);
} // namespace
