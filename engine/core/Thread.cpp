/*
 * Runs a thread function, or an overriding run, on a std::thread and shares a stop flag, guarded
 * by its own Mutex, between the owner and the body; start needs the previous thread joined first.
 */
#include "Thread.h"

#include "ILogger.h"
#include "Mutex.h"

#include <chrono>
#include <system_error>

Thread::Thread(ThreadFunction threadFunction, void* threadArgument)
    : function(threadFunction), argument(threadArgument), mutex(new Mutex()), stopRequested(false)
{
}

Thread::~Thread()
{
	join();
	mutex->drop();
}

bool Thread::start()
{
	if (handle.joinable())
		return false;
	bool wasStopRequested;
	{
		// Cleared before the thread exists, so that its body never sees the last run's request.
		MutexLock lock(*mutex);
		wasStopRequested = stopRequested;
		stopRequested = false;
	}
	try
	{
		// The lambda calls the virtual run, so a subclass's override is what runs.
		handle = std::thread([this] { run(); });
	}
	catch (const std::system_error&)
	{
		MutexLock lock(*mutex);
		// The flag goes back to what it was, so a failed start does not lose an earlier stop
		// request.
		stopRequested = wasStopRequested;
		getLogger()->log("Failed to create thread.", 2);
		return false;
	}
	return true;
}

void Thread::join()
{
	if (handle.joinable())
		handle.join();
}

int Thread::run()
{
	return function ? function(argument) : 0;
}

void Thread::requestStop()
{
	MutexLock lock(*mutex);
	stopRequested = true;
}

bool Thread::isStopRequested() const
{
	MutexLock lock(*mutex);
	return stopRequested;
}

void sleepMilliseconds(int ms)
{
	if (ms > 0)
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
