#include "core/CLogger.h"
#include "core/SmartPointer.h"
#include "core/Singleton.h"
#include "core/Thread.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
struct Counted : ReferenceCounted
{
	explicit Counted(int* deaths) : deaths(deaths) {}
	~Counted() override { ++*deaths; }
	int* deaths;
};
} // namespace

TEST(ReferenceCounting, AdoptCopyAndDestroyOnce)
{
	int deaths = 0;
	{
		SmartPointer<Counted> a(new Counted(&deaths));
		EXPECT_EQ(a->getReferenceCount(), 1);
		{
			SmartPointer<Counted> b(a);
			EXPECT_EQ(a->getReferenceCount(), 2);
		}
		EXPECT_EQ(a->getReferenceCount(), 1);
	}
	EXPECT_EQ(deaths, 1);
}

TEST(ReferenceCounting, SelfAndSameObjectAssignmentKeepCount)
{
	int deaths = 0;
	SmartPointer<Counted> a(new Counted(&deaths));
	SmartPointer<Counted> b(a);
	SmartPointer<Counted>& alias = a;
	a = alias;
	a = b;
	EXPECT_EQ(a->getReferenceCount(), 2);
	SmartPointer<Counted> empty;
	b = empty;
	EXPECT_TRUE(b.isNull());
	EXPECT_EQ(a->getReferenceCount(), 1);
	a = empty;
	EXPECT_EQ(deaths, 1);
}

TEST(ReferenceCounting, DropReportsTheDestroyingCall)
{
	int deaths = 0;
	auto* c = new Counted(&deaths);
	c->grab();
	EXPECT_FALSE(c->drop());
	EXPECT_TRUE(c->drop());
	EXPECT_EQ(deaths, 1);
}

TEST(ReferenceCounting, ResetToTheHeldPointerDoesNotLeakOrFree)
{
	int deaths = 0;
	SmartPointer<Counted> a(new Counted(&deaths));
	a->grab(); // a second reference that reset adopts
	a.reset(a.get());
	EXPECT_EQ(a->getReferenceCount(), 1);
	a.release();
	EXPECT_EQ(deaths, 1);
}

namespace
{
struct Service
{
	static int made;
	Service() { ++made; }
};
int Service::made = 0;
} // namespace

TEST(SingletonTest, CreatedOnceThenDeadAfterDestruction)
{
	Service* first = Singleton<Service>::instance();
	EXPECT_EQ(Singleton<Service>::instance(), first);
	EXPECT_EQ(Service::made, 1);
	Singleton<Service>::destroyAtExit();
	EXPECT_THROW(Singleton<Service>::instance(), std::logic_error);
	try
	{
		Singleton<Service>::instance();
	}
	catch (const std::logic_error& e)
	{
		EXPECT_STREQ(e.what(), "Dead Reference Detected");
	}
	Singleton<Service>::allowRecreation();
}

namespace
{
struct Slow
{
	static std::atomic<int> made;
	Slow()
	{
		++made;
		sleepMilliseconds(5);
	}
};
std::atomic<int> Slow::made{0};
} // namespace

TEST(SingletonTest, ConcurrentFirstUseMakesOneInstance)
{
	std::atomic<Slow*> seen[8] = {};
	std::vector<std::thread> threads;
	for (int i = 0; i < 8; ++i)
		threads.emplace_back([&, i] { seen[i] = Singleton<Slow>::instance(); });
	for (auto& t : threads)
		t.join();
	for (auto& s : seen)
		EXPECT_EQ(s.load(), seen[0].load());
	EXPECT_EQ(Slow::made.load(), 1);
}

TEST(Logger, ComesBackAfterDestruction)
{
	getLogger()->setLogLevel(1);
	Singleton<CLogger>::destroyAtExit();
	ILogger* logger = getLogger();
	ASSERT_NE(logger, nullptr);
	EXPECT_EQ(logger->getLogLevel(), 0);
}

TEST(Logger, LevelFilterAppliesToWideCallsOnly)
{
	LogCapture capture;
	ILogger* logger = getLogger();
	logger->setLogLevel(1);
	logger->setLogLevel(3);
	logger->setLogLevel(7);
	EXPECT_EQ(logger->getLogLevel(), 1);
	logger->log(L"wide info", 0);
	logger->log(L"wide warn", 1);
	logger->log(L"\x263A smile", L"hint", 2);
	logger->log("narrow info", 0);
	EXPECT_FALSE(capture.contains("wide info"));
	EXPECT_TRUE(capture.contains("wide warn", 1));
	EXPECT_TRUE(capture.contains("\xE2\x98\xBA smile", 2)) << "wide text is logged as UTF-8";
	EXPECT_TRUE(capture.contains("narrow info", 0));
	logger->setLogLevel(-1);
	EXPECT_EQ(logger->getLogLevel(), -1);
	logger->setLogLevel(0);
}

namespace
{
// A thread function's argument: counts its runs and holds each run until opened.
struct Gate
{
	std::mutex lock;
	std::condition_variable changed;
	bool open = false;
	int runs = 0;

	static int pass(void* argument)
	{
		Gate& gate = *static_cast<Gate*>(argument);
		std::unique_lock<std::mutex> hold(gate.lock);
		gate.changed.wait(hold, [&] { return gate.open; });
		return ++gate.runs;
	}
	void release()
	{
		{
			std::lock_guard<std::mutex> hold(lock);
			open = true;
		}
		changed.notify_all();
	}
	int runCount()
	{
		std::lock_guard<std::mutex> hold(lock);
		return runs;
	}
};

int timesTen(void* argument)
{
	return *static_cast<int*>(argument) * 10;
}
} // namespace

TEST(ThreadTest, StartTwiceWithoutJoinIsRefused)
{
	Gate gate;
	SmartPointer<Thread> thread(new Thread(&Gate::pass, &gate));
	EXPECT_TRUE(thread->start());
	EXPECT_FALSE(thread->start()) << "a thread is running";
	gate.release();
	thread->join();
	EXPECT_EQ(gate.runCount(), 1);
	thread->join(); // nothing held: nothing to wait for
	EXPECT_TRUE(thread->start()) << "a joined thread can start again";
	thread->join();
	EXPECT_EQ(gate.runCount(), 2);
	EXPECT_TRUE(thread->start());
	// Its destructor joins the last run.
}

TEST(ThreadTest, DefaultRunCallsTheThreadFunctionWithItsArgument)
{
	int seven = 7;
	struct Case
	{
		Thread::ThreadFunction function;
		void* argument;
		int result;
	};
	for (const Case& c : {Case{&timesTen, &seven, 70}, Case{nullptr, &seven, 0}, Case{nullptr, nullptr, 0}})
	{
		SmartPointer<Thread> thread(new Thread(c.function, c.argument));
		EXPECT_EQ(thread->run(), c.result);
		EXPECT_TRUE(thread->start()) << "with or without a function";
	}
	// On its own thread too: the function runs there with the argument it was given.
	Gate gate;
	gate.release();
	{
		Thread thread(&Gate::pass, &gate);
		ASSERT_TRUE(thread.start());
	}
	EXPECT_EQ(gate.runCount(), 1) << "the destructor waited for the run";
}

namespace
{
// Makes the kernel refuse every new thread of this process, then tries to start one; ends the process with 0
// when start refused and said so.
[[noreturn]] void startWithThreadsRefused()
{
	LogCapture capture;
	Gate gate;
	gate.release();
	SmartPointer<Thread> thread(new Thread(&Gate::pass, &gate));
	sock_filter refuseThreads[] = {
	    BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone, 2, 0),
	    BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_clone3, 1, 0),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
	    BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EAGAIN & SECCOMP_RET_DATA)),
	};
	sock_fprog program{static_cast<unsigned short>(sizeof(refuseThreads) / sizeof(refuseThreads[0])), refuseThreads};
	if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
	{
		std::fprintf(stderr, "no filter installed\n");
		_exit(2);
	}
	const bool started = thread->start();
	const bool startedAgain = thread->start();
	const bool logged = capture.contains("Failed to create thread.", 2);
	std::fprintf(stderr, "started %d, again %d, logged %d, runs %d\n", started, startedAgain, logged, gate.runCount());
	// Without the exit handlers: the leak checker would need a thread of its own.
	_exit(!started && !startedAgain && logged && gate.runCount() == 0 ? 0 : 1);
}
} // namespace

// A thread cannot be made: start says so and the object stays idle. Run in a process of its own, started
// afresh, as the kernel's refusal cannot be taken back.
TEST(ThreadTest, FailureToCreateIsLoggedAndRefused)
{
	if (prctl(PR_GET_SECCOMP, 0, 0, 0, 0) < 0)
		GTEST_SKIP() << "this kernel has no system call filters";
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(startWithThreadsRefused(), testing::ExitedWithCode(0), "started 0, again 0, logged 1, runs 0");
}

// An owner whose body uses its members up to its end (as the audio device's thread does): its destructor
// stops and joins the body before its members go. Left to the base's destructor, the join would come
// after the members were already gone.
TEST(ThreadTest, OwnerMembersOutliveTheBody)
{
	std::atomic<bool> finished{false};
	bool finishedBeforeMembersWent = false;
	// Destroyed after the body's members: reads how far the body got.
	struct Witness
	{
		std::atomic<bool>& finished;
		bool& seen;
		~Witness() { seen = finished.load(); }
	};
	struct Owner : Thread
	{
		Owner(std::atomic<bool>& f, bool& seen) : finished(f), witness{f, seen} {}
		~Owner() override
		{
			stop = true;
			join();
		}
		int run() override
		{
			while (!stop)
			{
				samples.push_back(1);
				if (samples.size() > 64)
					samples.clear();
			}
			samples.assign(256, 2);
			finished = true;
			return 0;
		}
		std::atomic<bool>& finished;
		Witness witness;
		std::atomic<bool> stop{false};
		std::vector<int> samples;
	};
	Owner* owner = new Owner(finished, finishedBeforeMembersWent);
	ASSERT_TRUE(owner->start());
	EXPECT_FALSE(owner->start()) << "one thread per owner";
	EXPECT_TRUE(owner->drop());
	EXPECT_TRUE(finishedBeforeMembersWent) << "the body ended before the owner's members went";
}
