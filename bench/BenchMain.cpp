/*
 * Parses benchmark flags, exits 1 on unrecognised arguments, else runs every registered benchmark.
 */
#include <benchmark/benchmark.h>

// The benchmarks' main.
int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
		return 1;
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
