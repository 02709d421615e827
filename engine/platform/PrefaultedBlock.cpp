#include "PrefaultedBlock.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>

namespace
{
constexpr int HeapServedBytes = 32 * 1024 * 1024;
constexpr size_t PageBytes = 4096;
constexpr uintptr_t HugePageBytes = 2 * 1024 * 1024;

void keepLargeBlocksInHeap()
{
	// Blocks above the mapping threshold would be unmapped when given back, and the next one mapped afresh.
	static const bool done = [] {
		mallopt(M_MMAP_THRESHOLD, HeapServedBytes);
		mallopt(M_TRIM_THRESHOLD, HeapServedBytes);
		return true;
	}();
	(void)done;
}
} // namespace

PrefaultedBlock::PrefaultedBlock(size_t bytes)
{
	keepLargeBlocksInHeap();
	block = static_cast<unsigned char*>(std::malloc(bytes));
	size = block ? bytes : 0;
	// Where the system offers large pages on request, the whole 2 MiB pages inside the block are asked for as
	// such: one fault each instead of 512. A refusal changes nothing but the speed.
	const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + HugePageBytes - 1) & ~(HugePageBytes - 1);
	const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(HugePageBytes - 1);
	if (block && end > start)
		madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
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
