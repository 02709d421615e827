#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// A short list whose first few entries are held in place: lists that mostly hold one to four
// entries (a key frame's values, a state's actions) would otherwise cost each an allocation.
template <class T, size_t heldInPlace> class InPlaceList
{
public:
	size_t size() const { return count; }
	bool empty() const { return count == 0; }
	T& operator[](size_t index) { return index < heldInPlace ? inPlace[index] : more[index - heldInPlace]; }
	const T& operator[](size_t index) const { return index < heldInPlace ? inPlace[index] : more[index - heldInPlace]; }
	void reserve(size_t total)
	{
		if (total > heldInPlace)
			more.reserve(total - heldInPlace);
	}
	void push_back(T value)
	{
		if (count < heldInPlace)
			inPlace[count] = std::move(value);
		else
			more.push_back(std::move(value));
		++count;
	}
	void clear()
	{
		for (size_t i = 0; i < count && i < heldInPlace; ++i)
			inPlace[i] = T();
		more.clear();
		count = 0;
	}
	void swap(InPlaceList& other)
	{
		for (size_t i = 0; i < heldInPlace; ++i)
			std::swap(inPlace[i], other.inPlace[i]);
		more.swap(other.more);
		std::swap(count, other.count);
	}
	void assign(size_t total, const T& value)
	{
		clear();
		reserve(total);
		for (size_t i = 0; i < total; ++i)
			push_back(value);
	}

private:
	T inPlace[heldInPlace] = {};
	std::vector<T> more;
	size_t count = 0;
};
