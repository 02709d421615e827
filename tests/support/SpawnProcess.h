#pragma once

// Starts another program from a test. A test program may run threads of its own (the device's sound
// thread, OpenAL's mixer): a child forked by hand copies only the calling thread and can find a lock that
// another one held taken for ever. So the child's environment, arguments and files are made before it
// exists, and posix_spawn starts it.

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace spawning
{
struct SpawnOptions
{
	std::vector<std::string> environment; // "NAME=value" entries, in place of the test's own values
	std::string folder;                   // the working folder; empty: the test's own
	bool quietOutput = false;             // standard output to /dev/null
	bool searchPath = false;              // the program is looked up in PATH
};

// The child's id, or -1 when it could not be started.
inline pid_t spawn(const std::string& program, const std::vector<std::string>& arguments,
                   const SpawnOptions& options = {})
{
	std::vector<std::string> environment;
	for (char** entry = environ; *entry; ++entry)
	{
		const std::string variable = *entry;
		const std::string name = variable.substr(0, variable.find('=') + 1);
		bool replaced = false;
		for (const std::string& set : options.environment)
			replaced = replaced || set.compare(0, name.size(), name) == 0;
		if (!replaced)
			environment.push_back(variable);
	}
	environment.insert(environment.end(), options.environment.begin(), options.environment.end());
	std::vector<char*> envp;
	for (std::string& variable : environment)
		envp.push_back(variable.data());
	envp.push_back(nullptr);
	std::vector<std::string> words = {program};
	words.insert(words.end(), arguments.begin(), arguments.end());
	std::vector<char*> argv;
	for (std::string& word : words)
		argv.push_back(word.data());
	argv.push_back(nullptr);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	if (!options.folder.empty())
		posix_spawn_file_actions_addchdir_np(&actions, options.folder.c_str());
	if (options.quietOutput)
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
	pid_t pid = -1;
	const int failed = options.searchPath
	                       ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data())
	                       : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	return failed == 0 ? pid : -1;
}
} // namespace spawning
