#pragma once

#include <cstddef>

// Heap memory made ready, a share at a time, for one large allocation about to be made elsewhere (a texture's
// storage, which the driver allocates and clears in one call). The block is taken from the heap, its pages are
// touched over several calls, and it is given back just before that allocation, which then lands on pages
// already mapped instead of faulting in fresh ones all at once.
//
// For this to hold, a block switches the process's allocator to serve blocks of its size from the heap, and to keep
// twice that free at the heap's top, rather than mapping and unmapping each (up to 32 MiB; never lowered).
class PrefaultedBlock
{
public:
	explicit PrefaultedBlock(size_t bytes);
	~PrefaultedBlock();
	PrefaultedBlock(const PrefaultedBlock&) = delete;
	PrefaultedBlock& operator=(const PrefaultedBlock&) = delete;

	// Touches the next pages, about bytes of them; true once every page is touched.
	bool touchPart(size_t bytes);
	bool isReady() const { return touched >= size; }
	// Gives the block back to the heap; the allocation it was made for should follow at once.
	void release();

private:
	unsigned char* block = nullptr;
	size_t size = 0;
	size_t touched = 0;
};
