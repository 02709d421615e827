#pragma once

#include "core/Singleton.h"

// The process-wide T made anew, as a program's first use of its accessor makes it: whatever earlier
// tests added to the old one is gone. Holders that grabbed the old one keep it until they let go.
template <class T> T* freshSingleton()
{
	Singleton<T>::destroyAtExit();
	Singleton<T>::allowRecreation();
	return Singleton<T>::instance();
}
