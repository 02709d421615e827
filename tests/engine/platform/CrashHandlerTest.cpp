/*
 * Checks that the crash handler, installed in a forked child, turns each fault signal into a
 * report file beside the executable, named by the second of the crash, and ends the child with a
 * non-zero exit status. Each parameterised case takes the report lock, forks a child that installs
 * the handler and faults, then waits for it. It then searches every second between the times taken
 * before the fork and after the wait for a report. Further tests check the report name format and
 * that only the first install call succeeds.
 */
#include "platform/CrashHandler.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// The name serves as the gtest parameter name and as the text searched for in the report; the
// signal is what exitStatusFor maps to the expected exit status; the fault function runs in the
// child.
struct FaultCase
{
	const char* name;
	int signal;
	void (*fault)();
};

void nullWrite()
{
	// The volatile store must be performed, so the write through null really happens and raises
	// SIGSEGV.
	volatile int* pointer = nullptr;
	*pointer = 1;
}
void raiseBus()
{
	std::raise(SIGBUS);
}
void raiseFpe()
{
	std::raise(SIGFPE);
}
void raiseIll()
{
	std::raise(SIGILL);
}
void callAbort()
{
	std::abort();
}

std::string readFile(const std::string& path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

std::string executablePath()
{
	char path[4096];
	// readlink writes no terminating NUL, hence one byte kept back and the string built from the
	// returned length; on failure it returns -1 and the result is empty.
	ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
	return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// Every fault of this executable within one second writes the same report: test processes running side by
// side take turns at faulting and reading the report.
class ReportTurn
{
public:
	// The lock file sits beside the executable, so every process of the same test binary opens the
	// same file; flock blocks until the holder closes it. If open fails, fd is negative and the
	// case runs without the lock.
	ReportTurn() : fd(open((executablePath() + ".crash-tests.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
	{
		if (fd >= 0)
			flock(fd, LOCK_EX);
	}
	~ReportTurn()
	{
		// Closing the descriptor releases the flock taken in the constructor.
		if (fd >= 0)
			close(fd);
	}
	ReportTurn(const ReportTurn&) = delete;
	ReportTurn& operator=(const ReportTurn&) = delete;

private:
	int fd;
};

struct Fault
{
	int status = 0;
	pid_t child = 0;
	// Seconds since 1970 before the fault and after the child ended: the report's time lies between.
	long before = 0;
	long after = 0;
};

// Runs the fault in a child with the handler installed.
Fault runFaultingChild(void (*fault)())
{
	Fault result;
	// Taken before the fork, and the end time after waitpid, so the handler's own timestamp falls
	// between them.
	result.before = static_cast<long>(time(nullptr));
	result.child = fork();
	if (result.child == 0)
	{
		// Installing only in the child leaves the test process's own signal handling untouched.
		CrashHandler::install(true, false);
		fault();
		// Reached only if the fault returns; exit status 0 then fails the non-zero expectation.
		// _exit skips the forked copy's atexit and gtest cleanup.
		_exit(0);
	}
	waitpid(result.child, &result.status, 0);
	result.after = static_cast<long>(time(nullptr));
	return result;
}

// The reports written in the fault's time, by name.
std::vector<std::string> reportsOf(const Fault& fault)
{
	std::vector<std::string> names;
	// Inclusive on both ends: before 100 and after 101 check the two names for seconds 100 and
	// 101.
	for (long second = fault.before; second <= fault.after; ++second)
	{
		std::string name = CrashHandler::reportFileName(second);
		if (access(name.c_str(), F_OK) == 0)
			names.push_back(name);
	}
	return names;
}
} // namespace

class CrashHandlerFaults : public testing::TestWithParam<FaultCase>
{
};

TEST_P(CrashHandlerFaults, WritesReportNamedByTimeNextToExecutableAndExitsNonZero)
{
	const FaultCase& c = GetParam();
	ReportTurn turn;
	Fault fault = runFaultingChild(c.fault);

	// A normal exit means the handler called exit itself; dying by the signal would fail here.
	ASSERT_TRUE(WIFEXITED(fault.status)) << "the handler ends the process itself";
	EXPECT_EQ(CrashHandler::exitStatusFor(c.signal), WEXITSTATUS(fault.status));
	EXPECT_NE(0, WEXITSTATUS(fault.status));

	std::string byPid = executablePath() + "." + std::to_string(fault.child) + ".dmp";
	EXPECT_NE(0, access(byPid.c_str(), F_OK)) << "named by the time, not the process";
	// Removed even though it is expected absent, so a stray pid-named file does not stay behind.
	std::remove(byPid.c_str());
	std::vector<std::string> reports = reportsOf(fault);
	ASSERT_EQ(1u, reports.size()) << "one report, named with a second between " << fault.before << " and "
	                              << fault.after;
	std::string text = readFile(reports[0]);
	// Deleted before the checks so a failing expectation does not leave a report for the next case
	// to find.
	std::remove(reports[0].c_str());
	EXPECT_NE(std::string::npos, text.find(c.name)) << text;
	EXPECT_NE(std::string::npos, text.find("Process: " + std::to_string(fault.child) + "\n")) << text;
	EXPECT_NE(std::string::npos, text.find("Address: 0x")) << text;
	EXPECT_NE(std::string::npos, text.find("Backtrace:\n")) << text;
	// "Backtrace:\n" is 11 characters, so the text must run on past the end of that header.
	EXPECT_GT(text.size(), text.find("Backtrace:\n") + 11) << "backtrace lines follow";
}

// The name lambda gives each case a readable suffix such as SIGSEGV instead of an index.
INSTANTIATE_TEST_SUITE_P(Signals, CrashHandlerFaults,
                         testing::Values(FaultCase{"SIGSEGV", SIGSEGV, &nullWrite},
                                         FaultCase{"SIGBUS", SIGBUS, &raiseBus}, FaultCase{"SIGFPE", SIGFPE, &raiseFpe},
                                         FaultCase{"SIGILL", SIGILL, &raiseIll},
                                         FaultCase{"SIGABRT", SIGABRT, &callAbort}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(CrashHandler, ReportNameIsExecutablePathSecondsAndDmp)
{
	const std::string path = executablePath();
	ASSERT_FALSE(path.empty());
	const struct
	{
		long seconds;
		const char* suffix;
	} cases[] = {{0, ".0.dmp"}, {1234567890, ".1234567890.dmp"}, {4102444800, ".4102444800.dmp"}};
	for (const auto& c : cases)
		EXPECT_EQ(path + c.suffix, CrashHandler::reportFileName(c.seconds));
}

TEST(CrashHandler, OnlyFirstInstallationCounts)
{
	// Forked so the installation stays in the child; the three results come back as its exit
	// status.
	pid_t child = fork();
	if (child == 0)
	{
		bool first = CrashHandler::install();
		bool second = CrashHandler::install();
		_exit(first && !second && CrashHandler::isInstalled() ? 0 : 1);
	}
	int status = 0;
	waitpid(child, &status, 0);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(0, WEXITSTATUS(status));
}
