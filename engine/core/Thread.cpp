#include "Thread.h"

#include "ILogger.h"

#include <chrono>
#include <system_error>

Thread::~Thread()
{
	join();
}

bool Thread::start(std::function<void()> body)
{
	if (worker.joinable())
		return false;
	if (!body)
	{
		getLogger()->log("A thread was started without a body.", 2);
		return false;
	}
	try
	{
		worker = std::thread(std::move(body));
	}
	catch (const std::system_error&)
	{
		getLogger()->log("Failed to create thread.", 2);
		return false;
	}
	return true;
}

void Thread::join()
{
	if (worker.joinable())
		worker.join();
}

void sleepMilliseconds(int ms)
{
	if (ms > 0)
		std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
