#include "core/InPlaceList.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// An entry that counts the live ones, so that every entry made is destroyed exactly once.
struct Tracked
{
	static int live;
	std::string text;

	explicit Tracked(std::string value) : text(std::move(value)) { ++live; }
	Tracked(const Tracked& other) : text(other.text) { ++live; }
	Tracked(Tracked&& other) noexcept : text(std::move(other.text)) { ++live; }
	Tracked& operator=(const Tracked&) = default;
	Tracked& operator=(Tracked&&) = default;
	~Tracked() { --live; }
};
int Tracked::live = 0;

using List = InPlaceList<Tracked, 2>;

// The entries as "a b c".
std::string texts(const List& list)
{
	std::string joined;
	for (size_t i = 0; i < list.size(); ++i)
		joined += (i ? " " : "") + list[i].text;
	return joined;
}

// A list of n entries "0", "1", ...
List listOf(int n)
{
	List list;
	for (int i = 0; i < n; ++i)
		list.emplace_back(std::to_string(i));
	return list;
}
} // namespace

// Whether the entries fit in place or go on into storage of their own, copies, moves and swaps
// keep them in order, and every entry made is destroyed once.
TEST(InPlaceListTest, EntriesHeldInPlaceOrBeyondSurviveCopiesMovesAndSwaps)
{
	for (int n : {0, 1, 2, 3, 5})
	{
		const std::string expected = texts(listOf(n));
		{
			List original = listOf(n);
			List copy(original);
			EXPECT_EQ(texts(copy), expected) << n;
			List moved(std::move(copy));
			EXPECT_EQ(texts(moved), expected) << n;
			EXPECT_TRUE(copy.empty()) << n;
			List assigned = listOf(4);
			assigned = original;
			EXPECT_EQ(texts(assigned), expected) << n;
			List other = listOf(1);
			other.swap(assigned);
			EXPECT_EQ(texts(other), expected) << n;
			EXPECT_EQ(texts(assigned), "0") << n;
			assigned = std::move(other);
			EXPECT_EQ(texts(assigned), expected) << n;
			assigned.clear();
			EXPECT_TRUE(assigned.empty()) << n;
			assigned.push_back(Tracked("x"));
			EXPECT_EQ(texts(assigned), "x") << n;
		}
		EXPECT_EQ(Tracked::live, 0) << n;
	}
}
