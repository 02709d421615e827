/*
 * Keeps state entries sorted by name id so a binary search can find them. Both find and emplace
 * start from positionOf, which runs lower_bound over begin()..end(). That range is the single held
 * entry while nothing has spilled, and the vector afterwards. emplace moves the held entry into
 * the vector before it inserts a second one.
 */
#include "StateMap.h"

#include <algorithm>

size_t StateMap::positionOf(StringId name) const
{
	const Entry* first = begin();
	const Entry* found =
	    std::lower_bound(first, end(), name, [](const Entry& entry, StringId key) { return entry.first < key; });
	return static_cast<size_t>(found - first);
}

StateMap::Entry* StateMap::find(StringId name)
{
	const size_t index = positionOf(name);
	// A hit needs an index in range and an equal name. With names [2, 5], a search for 4 gives
	// index 1, where the name is 5, so end() is returned.
	return index < size() && begin()[index].first == name ? begin() + index : end();
}

const StateMap::Entry* StateMap::find(StringId name) const
{
	const size_t index = positionOf(name);
	return index < size() && begin()[index].first == name ? begin() + index : end();
}

std::pair<StateMap::Entry*, bool> StateMap::emplace(StringId name, AnimatorSet* set)
{
	const size_t index = positionOf(name);
	if (index < size() && begin()[index].first == name)
		return {begin() + index, false};
	if (spilled.empty())
	{
		if (heldCount == 0)
		{
			held = Entry(name, set);
			heldCount = 1;
			return {&held, true};
		}
		// The index was computed over the one held entry, and that entry is now the vector's only
		// element, so the index still fits the vector.
		spilled.reserve(4);
		spilled.push_back(held);
		held = Entry();
		heldCount = 0;
	}
	spilled.insert(spilled.begin() + static_cast<std::ptrdiff_t>(index), Entry(name, set));
	// The pointer refers into the vector, and a later insert can move it.
	return {spilled.data() + index, true};
}

void StateMap::swap(StateMap& other)
{
	std::swap(held, other.held);
	std::swap(heldCount, other.heldCount);
	spilled.swap(other.spilled);
}
