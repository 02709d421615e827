#pragma once

#include "core/StringId.h"

#include <cstddef>
#include <utility>
#include <vector>

class AnimatorSet;

// A node's states by name, in name order. Most nodes have one state or none: a single entry is
// held in place, and the entries move to storage of their own only when a second one comes.
class StateMap
{
public:
	using Entry = std::pair<StringId, AnimatorSet*>;

	bool empty() const { return size() == 0; }
	size_t size() const { return spilled.empty() ? heldCount : spilled.size(); }
	Entry* begin() { return spilled.empty() ? &held : spilled.data(); }
	Entry* end() { return begin() + size(); }
	const Entry* begin() const { return spilled.empty() ? &held : spilled.data(); }
	const Entry* end() const { return begin() + size(); }

	// The entry of the name, or end().
	Entry* find(StringId name);
	const Entry* find(StringId name) const;
	// Adds an entry unless the name has one: the name's entry, and whether it is the new one.
	std::pair<Entry*, bool> emplace(StringId name, AnimatorSet* set);
	void swap(StateMap& other);

private:
	// Where an entry of the name is or would go, in name order.
	size_t positionOf(StringId name) const;

	Entry held;
	// Entries in held (0 or 1) while nothing is spilled.
	size_t heldCount = 0;
	// Every entry, once there were two.
	std::vector<Entry> spilled;
};
