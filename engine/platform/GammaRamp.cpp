/*
 * Builds, estimates and resamples per-colour display ramps. calculateGammaRamp puts 256 levels
 * through a power curve shifted by brightness and scaled by contrast. calculateGammaFromRamp
 * recovers the exponent. spreadGammaRamp and gatherGammaRamp convert between 256 entries and a
 * screen ramp of any size.
 */
#include "GammaRamp.h"

#include <algorithm>
#include <cmath>

bool calculateGammaRamp(uint16_t ramp[256], float gamma, float brightness, float contrast)
{
	if (!(gamma > 0.0f))
		return false;
	// Contrast 0 gives 255; a contrast of 2 or more leaves nothing to divide by and the ramp is
	// refused.
	const double divisor = 255.0 - static_cast<double>(contrast) * 127.5;
	if (!(divisor > 0.0))
		return false;

	const double exponent = 1.0 / gamma;
	const double scale = 1.0 / divisor;
	// Worked in double and clamped before the conversion: extreme arguments may not overflow an int.
	const double offset = std::trunc(static_cast<double>(brightness) * 16383.75);
	for (int i = 0; i < 256; ++i)
	{
		// E.g. gamma 1, contrast 0, brightness 0: entry 255 gives pow(1, 1) * 65535 + 0.5,
		// truncated to 65535.
		double value = offset + std::trunc(std::pow(i * scale, exponent) * 65535.0 + 0.5);
		if (std::isnan(value))
			value = 0.0;
		ramp[i] = static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
	}
	return true;
}

float calculateGammaFromRamp(const uint16_t ramp[256])
{
	double sum = 0.0;
	int count = 0;
	for (int j = 1; j < 256; ++j)
	{
		const unsigned v = ramp[j];
		if (v == 0 || v == 65535)
			continue;
		// Each entry gives one exponent estimate; the mean is inverted. Entries at 0 or 65535 are
		// skipped as clamped.
		sum += std::log(v / 65535.0) / std::log(j / 256.0);
		++count;
	}
	if (count == 0 || sum == 0.0)
		return 1.0f;
	return static_cast<float>(1.0 / (sum / count));
}

void spreadGammaRamp(const uint16_t ramp[256], uint16_t* screenRamp, int size)
{
	for (int k = 0; k < size; ++k)
		screenRamp[k] = ramp[size > 1 ? (k * 255 + (size - 1) / 2) / (size - 1) : 0];
}

void gatherGammaRamp(const uint16_t* screenRamp, int size, uint16_t ramp[256])
{
	for (int i = 0; i < 256; ++i)
		ramp[i] = size > 0 ? screenRamp[(i * (size - 1) + 127) / 255] : 0;
}
