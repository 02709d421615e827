/*
 * Asks glibc's malloc_trim to release free heap pages, keeping no padding.
 */
#include "HeapTrim.h"

#include <malloc.h>

void returnFreeHeapMemory()
{
	malloc_trim(0);
}
