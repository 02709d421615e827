#include "device/EngineClasses.h"

#include <benchmark/benchmark.h>

// The benchmarks' main: the engine's classes are registered first, as the device does when it is made.
int main(int argc, char** argv)
{
	registerEngineClasses();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
