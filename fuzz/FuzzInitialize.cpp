#include "device/EngineClasses.h"

// Linked into every target: the engine's property types and node classes, as the device registers them.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
	registerEngineClasses();
	return 0;
}
