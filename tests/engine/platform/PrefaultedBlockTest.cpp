#include "platform/PrefaultedBlock.h"

#include <gtest/gtest.h>

// Every page of the block is touched, in as many calls as its shares take (at least a page a call), and no
// byte past its end (the sanitizer sees a stray store); released, it is ready with nothing left to touch.
TEST(PrefaultedBlock, TouchesEveryPageInShares)
{
	struct Case
	{
		size_t bytes;
		size_t share;
		int calls;
	};
	const Case cases[] = {
	    {1, 512 * 1024, 1},
	    {4096, 1, 1},
	    {4097, 1, 2},
	    {5 * 1024 * 1024 + 17, 512 * 1024, 11},
	    {4 * 1024 * 1024 + 64 * 1024, 1024 * 1024, 5},
	};
	for (const Case& c : cases)
	{
		PrefaultedBlock block(c.bytes);
		int calls = 0;
		while (!block.isReady() && calls < 1000)
		{
			block.touchPart(c.share);
			++calls;
		}
		EXPECT_EQ(calls, c.calls) << c.bytes << " bytes, " << c.share << " a call";
		block.release();
		EXPECT_TRUE(block.isReady());
		EXPECT_TRUE(block.touchPart(c.share));
	}
}
