/*
 * Fuzz target that treats the input bytes as an in-memory file named "fuzz.xml" and loads it
 * through a content manager built without a video driver. For each emitter name the loaded
 * collection lists, the emitter is requested from the manager by that name. Names that do not
 * yield a BaseEmitter are skipped. Each emitter writes into a 500-slot array and is detached from
 * it before the array goes out of scope. All content is released at the end.
 */
#include "content/CContentManager.h"
#include "content/CFileSystem.h"
#include "content/IReadFile.h"
#include "core/CPropertyCollection.h"
#include "device/CContentProcessorsManager.h"
#include "nodes/BaseEmitter.h"
#include "nodes/ParticleCollection.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// Reads the input as a particle collection file, then lets every emitter it named run for a
// while into a full-size particle array and writes its properties back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	SmartPointer<CFileSystem> fileSystem(new CFileSystem());
	SmartPointer<CContentProcessorsManager> processors(
	    new CContentProcessorsManager(nullptr, nullptr, fileSystem.get(), nullptr));
	SmartPointer<CContentManager> manager(new CContentManager(nullptr, fileSystem.get(), processors.get()));

	// The buffer has size + 1 bytes so it is never zero-length, and the copy is skipped for an
	// empty input.
	char* copy = new char[size + 1];
	if (size)
		std::memcpy(copy, data, size);
	SmartPointer<IReadFile> file(fileSystem->createMemoryReadFile(copy, static_cast<long>(size), "fuzz.xml", true));
	SmartPointer<ContentObject> loaded(manager->getContentFromFile(ContentTypeParticleCollection, file.get()));
	auto* collection = dynamic_cast<ParticleCollection*>(loaded.get());
	if (collection)
	{
		for (const auto& entry : collection->getEmitters())
		{
			SmartPointer<ContentObject> cloned(
			    manager->getContent(ContentTypeParticleEmitter, entry.first, false));
			auto* emitter = dynamic_cast<BaseEmitter*>(cloned.get());
			if (!emitter)
				continue;
			ParticleArray particles;
			particles.reallocate(500);
			emitter->setParticles(&particles);
			// Twenty steps of 30 are followed by one step of 100000, so both many short updates
			// and one very long one are exercised.
			for (int run = 0; run < 20; ++run)
				emitter->run(30);
			emitter->run(100000);
			CPropertyCollection written;
			emitter->writeProperties(written);
			// The emitter is detached before particles is destroyed at the end of the iteration.
			emitter->setParticles(nullptr);
		}
	}
	// Releasing everything here keeps the content of one input out of the next.
	manager->releaseAllContent();
	return 0;
}
