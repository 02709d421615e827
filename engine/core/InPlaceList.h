#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// A short list whose first few entries are held in place: lists that mostly hold one to four
// entries (a key frame's values, a state's actions, a small property collection's items) would
// otherwise cost each an allocation. The held entries are made only when added, so an entry type
// need not be cheap to make empty.
template <class T, size_t heldInPlace> class InPlaceList
{
	static constexpr bool movesWithoutThrowing = std::is_nothrow_move_constructible_v<T>;

public:
	InPlaceList() = default;
	InPlaceList(const InPlaceList& other)
	{
		reserve(other.count);
		for (size_t i = 0; i < other.count; ++i)
			push_back(other[i]);
	}
	InPlaceList(InPlaceList&& other) noexcept(movesWithoutThrowing) { takeFrom(other); }
	InPlaceList& operator=(const InPlaceList& other)
	{
		if (this != &other)
		{
			InPlaceList copy(other);
			clear();
			takeFrom(copy);
		}
		return *this;
	}
	InPlaceList& operator=(InPlaceList&& other) noexcept(movesWithoutThrowing)
	{
		if (this != &other)
		{
			clear();
			takeFrom(other);
		}
		return *this;
	}
	~InPlaceList() { clear(); }

	size_t size() const { return count; }
	bool empty() const { return count == 0; }
	T& operator[](size_t index) { return index < heldInPlace ? *held(index) : more[index - heldInPlace]; }
	const T& operator[](size_t index) const { return index < heldInPlace ? *held(index) : more[index - heldInPlace]; }
	void reserve(size_t total)
	{
		if (total > heldInPlace)
			more.reserve(total - heldInPlace);
	}
	template <class... Args> T& emplace_back(Args&&... args)
	{
		T* added = count < heldInPlace ? new (heldSlot(count)) T(std::forward<Args>(args)...)
		                               : &more.emplace_back(std::forward<Args>(args)...);
		++count;
		return *added;
	}
	void push_back(T value) { emplace_back(std::move(value)); }
	void clear()
	{
		for (size_t i = 0; i < count && i < heldInPlace; ++i)
			held(i)->~T();
		more.clear();
		count = 0;
	}
	void swap(InPlaceList& other)
	{
		InPlaceList taken(std::move(other));
		other = std::move(*this);
		*this = std::move(taken);
	}
	void assign(size_t total, const T& value)
	{
		clear();
		reserve(total);
		for (size_t i = 0; i < total; ++i)
			push_back(value);
	}

private:
	void* heldSlot(size_t index) { return storage + index * sizeof(T); }
	T* held(size_t index) { return std::launder(reinterpret_cast<T*>(storage + index * sizeof(T))); }
	const T* held(size_t index) const
	{
		return std::launder(reinterpret_cast<const T*>(storage + index * sizeof(T)));
	}
	// Moves other's entries in (this list being empty) and leaves other empty.
	void takeFrom(InPlaceList& other) noexcept(movesWithoutThrowing)
	{
		for (size_t i = 0; i < other.count && i < heldInPlace; ++i)
			new (heldSlot(i)) T(std::move(*other.held(i)));
		more = std::move(other.more);
		count = other.count;
		other.clear();
	}

	alignas(T) unsigned char storage[heldInPlace * sizeof(T)];
	std::vector<T> more;
	size_t count = 0;
};
