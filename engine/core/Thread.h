#pragma once

#include <functional>
#include <thread>

// Runs a body on a thread of its own; its destructor joins.
// Rule: an owner keeps its Thread as a member declared after everything the body uses, and its destructor
// tells the body to end (and joins first when it frees something the body uses). Members go in reverse order,
// so the join comes before any of them. The body is a callable, never a virtual call: a base class that ran
// the owner's virtual run() would join only after the owner's members, and its vtable, were already gone.
class Thread
{
public:
	Thread() = default;
	~Thread();
	Thread(const Thread&) = delete;
	Thread& operator=(const Thread&) = delete;

	// Refuses when a thread already runs (until joined).
	bool start(std::function<void()> body);
	void join();
	bool isStarted() const { return worker.joinable(); }

private:
	std::thread worker;
};

// Sleeps the calling thread.
void sleepMilliseconds(int ms);
