#pragma once

#include "ReferenceCounted.h"

#include <thread>

class Mutex;

// Base of threaded objects: start runs run() on a thread of its own, join waits for it to end.
// A class that overrides run joins in its own destructor, before its members (and its run) go.
class Thread : public virtual ReferenceCounted
{
public:
	// What the default run calls on the thread; its result is run's.
	using ThreadFunction = int (*)(void* argument);

	explicit Thread(ThreadFunction function = nullptr, void* argument = nullptr);
	// Joins, then drops the lock.
	~Thread() override;
	Thread(const Thread&) = delete;
	Thread& operator=(const Thread&) = delete;

	// Refuses while a thread is held, until it is joined.
	bool start();
	// Waits for the thread and lets it go; does nothing without one.
	void join();
	// The thread's body: the thread function's result with its argument, or 0 without one.
	virtual int run();

protected:
	// Lock and flag for the body and its owner to share; start clears the flag.
	Mutex& getMutex() const { return *mutex; }
	void requestStop();
	bool isStopRequested() const;

private:
	std::thread handle;
	ThreadFunction function;
	void* argument;
	Mutex* mutex;
	bool stopRequested;
};

// Sleeps the calling thread.
void sleepMilliseconds(int ms);
