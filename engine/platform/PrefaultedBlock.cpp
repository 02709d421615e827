#include "PrefaultedBlock.h"

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace
{
constexpr size_t PageBytes = 4096;
// The allocator's limit on the mapping threshold.
constexpr size_t MostHeapServedBytes = 32 * 1024 * 1024;

// Blocks above the mapping threshold would be unmapped when given back, and the next one mapped afresh; free room at
// the heap's top above the trim threshold would be given back to the system. Both are raised no further than the
// largest block asked for needs, so that the heap keeps little more memory than before.
void keepBlocksInHeap(size_t bytes)
{
	static size_t served = 0;
	const size_t wanted = std::min(MostHeapServedBytes, (bytes + PageBytes - 1) / PageBytes * PageBytes + PageBytes);
	if (wanted <= served)
		return;
	served = wanted;
	mallopt(M_MMAP_THRESHOLD, static_cast<int>(served));
	mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * served));
}
} // namespace

PrefaultedBlock::PrefaultedBlock(size_t bytes)
{
	keepBlocksInHeap(bytes);
	block = static_cast<unsigned char*>(std::malloc(bytes));
	size = block ? bytes : 0;
}

PrefaultedBlock::~PrefaultedBlock()
{
	release();
}

bool PrefaultedBlock::touchPart(size_t bytes)
{
	const size_t end = std::min(size, touched + std::max(bytes, PageBytes));
	// Volatile, so that the stores are not left out as writes nothing reads.
	volatile unsigned char* pages = block;
	for (size_t at = touched; at < end; at += PageBytes)
		pages[at] = 0;
	touched = end;
	return isReady();
}

void PrefaultedBlock::release()
{
	std::free(block);
	block = nullptr;
	size = 0;
	touched = 0;
}
