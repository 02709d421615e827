#include "scene/StateMap.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
AnimatorSet* fakeSet(int n)
{
	// Never dereferenced: the map only keeps the pointer.
	return reinterpret_cast<AnimatorSet*>(static_cast<uintptr_t>(0x1000 + n));
}

// The entries as "id:set" in iteration order.
std::string entries(const StateMap& map)
{
	std::string text;
	for (const StateMap::Entry& entry : map)
		text += (text.empty() ? "" : " ") + std::to_string(entry.first.id) + ":" +
		        std::to_string(reinterpret_cast<uintptr_t>(entry.second) - 0x1000);
	return text;
}
} // namespace

// Entries come out in id order whatever the order they went in; a second entry of an id is refused
// and the first stays, in place or after the entries moved to their own storage.
TEST(StateMapTest, KeepsIdOrderAndTheFirstEntryOfAnId)
{
	struct Case
	{
		const char* name;
		std::vector<int> ids; // the n-th added entry holds set n
		const char* added;    // 1 for each entry taken, 0 for each refused
		const char* result;
	};
	const Case cases[] = {
	    {"empty", {}, "", ""},
	    {"one", {7}, "1", "7:0"},
	    {"one twice", {7, 7}, "10", "7:0"},
	    {"two in order", {3, 7}, "11", "3:0 7:1"},
	    {"two reversed", {7, 3}, "11", "3:1 7:0"},
	    {"many shuffled with repeats", {5, 1, 9, 1, 3, 9, 2}, "1110101", "1:1 2:6 3:4 5:0 9:2"},
	};
	for (const Case& c : cases)
	{
		StateMap map;
		std::string added;
		for (size_t n = 0; n < c.ids.size(); ++n)
		{
			const auto result = map.emplace(StringId(c.ids[n]), fakeSet(static_cast<int>(n)));
			added += result.second ? "1" : "0";
			EXPECT_EQ(result.first->first, StringId(c.ids[n])) << c.name;
		}
		EXPECT_EQ(added, c.added) << c.name;
		EXPECT_EQ(entries(map), c.result) << c.name;
		EXPECT_EQ(map.size(), static_cast<size_t>(std::count(added.begin(), added.end(), '1'))) << c.name;
		for (int id : c.ids)
			ASSERT_NE(map.find(StringId(id)), map.end()) << c.name;
		EXPECT_EQ(map.find(StringId(4)), map.end()) << c.name;
	}
}

// Swapping exchanges contents in either form, as taking all states out of a node does.
TEST(StateMapTest, SwapExchangesHeldAndMovedEntries)
{
	StateMap one;
	one.emplace(StringId(2), fakeSet(0));
	StateMap many;
	many.emplace(StringId(8), fakeSet(1));
	many.emplace(StringId(4), fakeSet(2));
	one.swap(many);
	EXPECT_EQ(entries(one), "4:2 8:1");
	EXPECT_EQ(entries(many), "2:0");
	StateMap none;
	none.swap(many);
	EXPECT_TRUE(many.empty());
	EXPECT_EQ(entries(none), "2:0");
}
