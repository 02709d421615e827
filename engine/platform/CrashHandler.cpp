/*
 * Installs a handler for five fatal signals that writes a text report to a file in the
 * executable's folder and then exits with status 128 plus the signal number. The report holds the
 * signal, its code, the fault address, the process id, the executable path, a backtrace and,
 * optionally, the process's memory map. install fills the shared CrashState and loads the unwinder
 * in advance. onFatalSignal then runs on a preallocated alternate stack and only formats into
 * fixed Text buffers and makes system calls. The first faulting thread claims the handler through
 * an atomic thread id, and later ones block until the process ends.
 */
#include "CrashHandler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t PathCapacity = 4096;

// Everything the handler needs is prepared at installation: nothing is allocated after a fault.
struct CrashState
{
	char folder[PathCapacity] = {};
	char exeName[PathCapacity] = {};
	bool askUser = true;
	bool fullMemory = false;
	std::atomic<bool> installed{false};
	// Thread id of the thread writing the report; a second faulting thread waits for the end.
	std::atomic<long> handlingThread{0};
};

CrashState state;
// The handler runs here (SA_ONSTACK), so a fault caused by running out of normal stack still
// leaves it room to work.
alignas(16) char alternateStack[256 * 1024];

// Minimal async-signal-safe text building.
struct Text
{
	// Room for a full path plus the fixed text around it; append stops one byte short of the end
	// so the terminating zero always fits.
	char data[PathCapacity + 256];
	size_t length = 0;

	void append(const char* s)
	{
		while (*s && length + 1 < sizeof(data))
			data[length++] = *s++;
		data[length] = 0;
	}
	// Digits come out least significant first and are then reversed, e.g. 255 in base 16 gives
	// "f","f" then "ff"; the bases used here, 10 and 16, need at most 20 digits for a 64-bit
	// value.
	void appendNumber(unsigned long value, unsigned base = 10)
	{
		char digits[32];
		int n = 0;
		do
		{
			digits[n++] = "0123456789abcdef"[value % base];
			value /= base;
		} while (value);
		char reversed[33];
		for (int i = 0; i < n; ++i)
			reversed[i] = digits[n - 1 - i];
		reversed[n] = 0;
		append(reversed);
	}
	void appendSigned(long value)
	{
		if (value < 0)
			append("-");
		// Through the unsigned type, so that the most negative value keeps its digits.
		appendNumber(value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value));
	}
};

// Repeats until every byte is written and retries calls cut short by a signal (EINTR); any other
// error or a zero-byte write drops the rest silently.
void writeAll(int fd, const char* text, size_t length)
{
	while (length > 0)
	{
		ssize_t written = ::write(fd, text, length);
		if (written < 0 && errno == EINTR)
			continue;
		if (written <= 0)
			return;
		text += written;
		length -= static_cast<size_t>(written);
	}
}

void writeText(int fd, const Text& text)
{
	writeAll(fd, text.data, text.length);
}

const char* signalName(int signal)
{
	switch (signal)
	{
	case SIGSEGV:
		return "SIGSEGV";
	case SIGBUS:
		return "SIGBUS";
	case SIGFPE:
		return "SIGFPE";
	case SIGILL:
		return "SIGILL";
	case SIGABRT:
		return "SIGABRT";
	default:
		return "signal";
	}
}

// "<folder><executable>.<seconds since 1970>.dmp"
void buildReportName(Text& name, long seconds)
{
	// The folder keeps its trailing slash from findExecutable, so the parts join directly, e.g.
	// "/opt/game/" + "game" + "." + "1000" + ".dmp".
	name.append(state.folder);
	name.append(state.exeName);
	name.append(".");
	name.appendSigned(seconds);
	name.append(".dmp");
}

// Copies a file in 4 KiB chunks; if the file cannot be opened, nothing is written.
void copyFile(const char* path, int to)
{
	int from = ::open(path, O_RDONLY | O_CLOEXEC);
	if (from < 0)
		return;
	char buffer[4096];
	ssize_t n;
	while ((n = ::read(from, buffer, sizeof(buffer))) > 0)
		writeAll(to, buffer, static_cast<size_t>(n));
	::close(from);
}

void writeReport(int fd, int signal, siginfo_t* info)
{
	Text header;
	header.append("Unexpected error: ");
	header.append(signalName(signal));
	header.append(" (");
	header.appendNumber(static_cast<unsigned long>(signal));
	header.append("), code ");
	header.appendNumber(static_cast<unsigned long>(info ? info->si_code : 0));
	header.append("\nAddress: 0x");
	// Printed in hex without leading zeros; a missing siginfo gives code 0 and address 0.
	header.appendNumber(reinterpret_cast<unsigned long>(info ? info->si_addr : nullptr), 16);
	header.append("\nProcess: ");
	header.appendNumber(static_cast<unsigned long>(::getpid()));
	header.append("\nExecutable: ");
	header.append(state.folder);
	header.append(state.exeName);
	header.append("\nBacktrace:\n");
	writeText(fd, header);

	void* frames[128];
	// backtrace_symbols_fd writes the symbol lines straight to the descriptor instead of returning
	// allocated strings, so it fits the no-allocation rule.
	int count = ::backtrace(frames, 128);
	::backtrace_symbols_fd(frames, count, fd);

	if (state.fullMemory)
	{
		const char title[] = "Memory map:\n";
		writeAll(fd, title, sizeof(title) - 1);
		copyFile("/proc/self/maps", fd);
	}
}

[[noreturn]] void endProcess(int signal)
{
	::_exit(CrashHandler::exitStatusFor(signal));
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
	// The kernel thread id rather than the process id, so that threads of one process are told
	// apart.
	long self = ::syscall(SYS_gettid);
	long expected = 0;
	// On failure, expected receives the id of the thread already writing the report.
	if (!state.handlingThread.compare_exchange_strong(expected, self))
	{
		// A fault inside the handler ends at once; another thread's fault waits for the first to finish.
		if (expected == self)
			endProcess(signal);
		// Waits until the first thread's _exit ends the whole process.
		for (;;)
			::pause();
	}

	Text name;
	// time() is safe in a signal handler.
	buildReportName(name, static_cast<long>(::time(nullptr)));

	// O_TRUNC: a second fault in the same second overwrites the earlier report.
	int fd = ::open(name.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
	Text message;
	if (fd < 0)
	{
		int error = errno;
		message.append("Failed to create the mini-dump file '");
		message.append(name.data);
		message.append("' (error ");
		message.appendNumber(static_cast<unsigned long>(error));
		message.append(")\n");
	}
	else
	{
		writeReport(fd, signal, info);
		::close(fd);
		message.append("Crash report written to ");
		message.append(name.data);
		message.append("\n");
	}
	// askUser only decides whether the message goes to standard error; the report is written
	// either way.
	if (state.askUser)
		writeText(STDERR_FILENO, message);
	endProcess(signal);
}

// Splits the resolved path of the running executable into a folder and a name, e.g.
// "/opt/game/bin" gives "/opt/game/" and "bin". readlink does not add a terminating zero, hence
// the size minus one and path[n] = 0.
void findExecutable()
{
	char path[PathCapacity];
	ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (n <= 0)
	{
		// Without the path the report goes to the working folder.
		std::snprintf(state.exeName, sizeof(state.exeName), "program");
		return;
	}
	path[n] = 0;
	const char* slash = std::strrchr(path, '/');
	size_t folderLength = slash ? static_cast<size_t>(slash - path) + 1 : 0;
	std::memcpy(state.folder, path, folderLength);
	state.folder[folderLength] = 0;
	std::snprintf(state.exeName, sizeof(state.exeName), "%s", path + folderLength);
}
} // namespace

bool CrashHandler::install(bool askUser, bool fullMemory)
{
	bool expected = false;
	if (!state.installed.compare_exchange_strong(expected, true))
		return false;

	state.askUser = askUser;
	state.fullMemory = fullMemory;
	findExecutable();

	// The first backtrace() loads the unwinder, which allocates: do it now rather than after a fault.
	void* frames[4];
	::backtrace(frames, 4);

	stack_t stack{};
	stack.ss_sp = alternateStack;
	stack.ss_size = sizeof(alternateStack);
	::sigaltstack(&stack, nullptr);

	struct sigaction action
	{
	};
	action.sa_sigaction = &onFatalSignal;
	action.sa_flags = SA_SIGINFO | SA_ONSTACK;
	// Without SA_NODEFER, the signal being handled stays blocked while the handler runs.
	sigemptyset(&action.sa_mask);
	for (int signal : FatalSignals)
		::sigaction(signal, &action, nullptr);
	return true;
}

bool CrashHandler::isInstalled()
{
	return state.installed.load();
}

// Before install, it fills the folder and name itself, so the result is the name an installed
// handler would use.
std::string CrashHandler::reportFileName(long seconds)
{
	if (!isInstalled())
		findExecutable();
	Text name;
	buildReportName(name, seconds);
	return name.data;
}
