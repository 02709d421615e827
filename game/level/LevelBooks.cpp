/*
 * Bookkeeping rules used by the level scene: affordability, order countdown, letter amounts and
 * stars for a rating; they read only their arguments.
 */
#include "LevelBooks.h"

#include <algorithm>
#include <cmath>

CommandRefusal checkCost(float money, float materials, int freeWorkers, const CommandCost& cost)
{
	if (cost.money > money)
		return CommandRefusal::NoMoney;
	if (cost.materials > materials)
		return CommandRefusal::NoMaterials;
	if (cost.workers > freeWorkers)
		return CommandRefusal::NoWorkers;
	return CommandRefusal::None;
}

bool advanceOrder(float& timeLeft, float multiplier, float dt)
{
	if (timeLeft < 0.0f)
		return false;
	// With 1000 left, multiplier 2 and dt 300: 400 left, then -200, which becomes -1 and returns
	// true.
	timeLeft -= multiplier * dt;
	if (timeLeft >= 0.0f)
		return false;
	timeLeft = -1.0f;
	return true;
}

int letterAmount(float income, float r)
{
	// Income 2500 with r 3: 2500 x 0.01 x 3 + 1 = 76, so the letter carries 7600.
	const float hundreds = std::floor(income * 0.01f * r + 1.0f);
	// Whatever a damaged configuration makes of income or r, a letter never takes money and its
	// amount stays an int.
	if (!(hundreds > 0.0f))
		return 0;
	return static_cast<int>(std::min(hundreds, 1.0e7f)) * 100;
}

int ratingStars(float rating, const std::function<int(unsigned)>& step)
{
	float remainder = rating;
	int stars = 0;
	// Rating 25 with steps of 10: 15 and 5 left give two stars, and -5 stops the loop at 2.
	while (remainder >= 0.0f)
	{
		const int cost = step(static_cast<unsigned>(stars + 1));
		if (cost <= 0)
			return stars;
		remainder -= static_cast<float>(cost);
		if (remainder >= 0.0f)
			++stars;
	}
	return stars;
}
