#pragma once

// Hands the heap's free pages back to the system. Large pictures are served from the heap rather than mapped of
// their own (see PrefaultedBlock), so once they are freed their pages stay resident until given back here.
void returnFreeHeapMemory();
