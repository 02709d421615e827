/*
 * Resolves file names to disk files first and then to the archives added, in the order they were
 * added, and builds those archives with the first loader that accepts a file. The archive list is
 * guarded by a recursive mutex: addArchive opens the file it probes through createAndOpenFile
 * under the same lock, and the content preloader's thread opens files here too. Removing,
 * renaming, the working directory and absolute paths go straight to the C library and the disk.
 */
#include "CFileSystem.h"

#include "content/CFileList.h"
#include "content/CMemoryFile.h"
#include "content/CMountArchiveLoader.h"
#include "content/CPackedArchiveLoader.h"
#include "content/CReadFile.h"
#include "content/CWriteFile.h"
#include "content/CXMLReader.h"
#include "content/CZipArchiveLoader.h"
#include "content/IArchive.h"
#include "content/PathUtils.h"
#include "core/ILogger.h"
#include "core/Random.h"

#include <cstdio>
#include <unistd.h>
#include <vector>

using irr::core::stringc;

CFileSystem::CFileSystem()
{
	// The packed loader is kept apart so setAssetsCryptKey can reach it. The order of the pushes
	// is the order the loaders are tried in.
	packedLoader = new CPackedArchiveLoader(this);
	loaders.push_back(packedLoader);
	loaders.push_back(new CZipArchiveLoader(this));
	loaders.push_back(new CMountArchiveLoader(this));
}

CFileSystem::~CFileSystem()
{
	for (IArchive* archive : archives)
		archive->drop();
	for (IArchiveLoader* loader : loaders)
		loader->drop();
}

bool CFileSystem::archiveKnows(const stringc& name)
{
	std::lock_guard<std::recursive_mutex> guard(lock);
	for (IArchive* archive : archives)
		if (archive->findFile(name) != -1)
			return true;
	return false;
}

bool CFileSystem::existFile(const stringc& name, bool checkArchives)
{
	// Archives are searched before the disk; passing false checks the disk alone.
	if (checkArchives && archiveKnows(name))
		return true;
	FILE* file = fopen(name.c_str(), "rb");
	if (!file)
		return false;
	fclose(file);
	return true;
}

bool CFileSystem::removeFile(const stringc& name)
{
	return remove(name.c_str()) == 0;
}

bool CFileSystem::renameFile(const stringc& oldName, const stringc& newName)
{
	return rename(oldName.c_str(), newName.c_str()) == 0;
}

stringc CFileSystem::getUniqueFileName(const stringc& folder, const stringc& prefix)
{
	for (;;)
	{
		char digits[16];
		// The number runs from 0 to 999998, zero padded to six digits: 42 with prefix "shot" gives
		// "shot000042". The loop runs until a name is free on disk, archives are not consulted,
		// and the name comes back without the folder.
		snprintf(digits, sizeof(digits), "%06d", static_cast<int>(Random::instance()->nextMt() % 999999u));
		stringc candidate = prefix;
		candidate += digits;
		stringc full = folder;
		full += "/";
		full += candidate;
		if (!existFile(full, false))
			return candidate;
	}
}

IReadFile* CFileSystem::createAndOpenFile(const stringc& name)
{
	std::lock_guard<std::recursive_mutex> guard(lock);
	CReadFile* file = new CReadFile(name);
	// A disk file wins over an archive entry of the same name. Archives are then tried in the
	// order added, and the first match is returned.
	if (file->isOpen())
		return file;
	file->drop();

	for (IArchive* archive : archives)
		if (IReadFile* found = archive->openFile(name))
			return found;
	return nullptr;
}

IReadFile* CFileSystem::createMemoryReadFile(void* memory, long length, const stringc& name,
                                             bool deleteMemoryWhenDropped)
{
	if (!memory)
		return nullptr;
	return new CMemoryFile(memory, length, name, deleteMemoryWhenDropped);
}

IWriteFile* CFileSystem::createMemoryWriteFile(void* memory, long length, const stringc& name,
                                               bool deleteMemoryWhenDropped)
{
	if (!memory)
		return nullptr;
	return new CMemoryFile(memory, length, name, deleteMemoryWhenDropped);
}

IWriteFile* CFileSystem::createAndWriteFile(const stringc& name, bool append)
{
	CWriteFile* file = new CWriteFile(name, append);
	if (file->isOpen())
		return file;
	file->drop();
	return nullptr;
}

IArchive* CFileSystem::createArchiveFromContent(IReadFile* file, bool ignoreCase, bool ignorePaths)
{
	for (IArchiveLoader* loader : loaders)
	{
		// A probe may read from the file, so the file is rewound before each probe and again
		// before the archive is built.
		file->seek(0);
		if (!loader->isLoadableFile(file))
			continue;
		file->seek(0);
		if (IArchive* archive = loader->createArchive(file, ignoreCase, ignorePaths))
			return archive;
	}
	return nullptr;
}

IArchive* CFileSystem::addArchive(IReadFile* file, bool ignoreCase, bool ignorePaths)
{
	// The caller keeps its file reference; the archive list keeps the returned archive's reference
	// until removeArchive or destruction.
	if (!file)
		return nullptr;
	std::lock_guard<std::recursive_mutex> guard(lock);
	IArchive* archive = createArchiveFromContent(file, ignoreCase, ignorePaths);
	if (!archive)
	{
		getLogger()->log("Could not create archive for", file->getFileName().c_str(), 2);
		return nullptr;
	}
	archives.push_back(archive);
	return archive;
}

IArchive* CFileSystem::addArchive(const stringc& name, bool ignoreCase, bool ignorePaths)
{
	std::lock_guard<std::recursive_mutex> guard(lock);
	IArchive* archive = nullptr;
	for (IArchiveLoader* loader : loaders)
	{
		// Loaders that know the extension build from the name first. Failing that, the file is
		// opened and its content probed by every loader.
		if (loader->isLoadableFileExtension(name))
			archive = loader->createArchive(name, ignoreCase, ignorePaths);
		if (archive)
			break;
	}
	if (!archive)
	{
		if (IReadFile* file = createAndOpenFile(name))
		{
			archive = createArchiveFromContent(file, ignoreCase, ignorePaths);
			file->drop();
		}
	}
	if (!archive)
	{
		getLogger()->log("Could not create archive for", name.c_str(), 2);
		return nullptr;
	}
	archives.push_back(archive);
	return archive;
}

void CFileSystem::removeArchive(IArchive* archive)
{
	std::lock_guard<std::recursive_mutex> guard(lock);
	// Only the first matching entry is removed and dropped; an archive not in the list is left
	// alone.
	for (auto it = archives.begin(); it != archives.end(); ++it)
	{
		if (*it == archive)
		{
			archives.erase(it);
			archive->drop();
			return;
		}
	}
}

IArchive* CFileSystem::getArchive(irr::u32 index) const
{
	std::lock_guard<std::recursive_mutex> guard(lock);
	return index < archives.size() ? archives[index] : nullptr;
}

void CFileSystem::addArchiveLoader(IArchiveLoader* loader)
{
	if (!loader)
		return;
	// Grabbed because the destructor drops every loader. It is added after the built-in ones, so
	// it is tried last.
	loader->grab();
	loaders.push_back(loader);
}

IFileList* CFileSystem::createFileList()
{
	return new CFileList(getWorkingDirectory());
}

stringc CFileSystem::getAbsolutePath(const stringc& name) const
{
	stringc path = toForwardSlashes(name);
	if (!isAbsolutePath(path))
	{
		char buffer[4096];
		stringc folder = getcwd(buffer, sizeof(buffer)) ? buffer : "";
		folder += "/";
		folder += path;
		path = toForwardSlashes(folder);
	}

	// The root stays as it is; the folders after it are resolved without touching the disk.
	stringc root;
	irr::u32 restStart = 0;
	// A drive letter keeps its two characters as the root, and a path starting with // keeps what
	// getPathRoot returns.
	if (path.size() >= 2 && path[1] == ':')
	{
		root = path.subString(0, 2);
		restStart = 2;
	}
	else if (path.size() >= 2 && path[0] == '/' && path[1] == '/')
	{
		root = getPathRoot(path);
		restStart = root.size();
	}

	// Parts are rebuilt after the root: cwd /home/x and a relative a/../b/./c give /home/x/b/c. A
	// .. above the root is dropped, and an empty result becomes the root plus /, so C:/.. gives
	// C:/. The loop runs to size inclusive so the part after the last slash is read.
	std::vector<stringc> parts;
	irr::u32 i = restStart;
	while (i <= path.size())
	{
		irr::u32 end = i;
		while (end < path.size() && path[end] != '/')
			++end;
		const stringc part = textPart(path, i, end);
		if (part == "..")
		{
			if (!parts.empty())
				parts.pop_back();
		}
		else if (part.size() != 0 && part != ".")
			parts.push_back(part);
		i = end + 1;
	}

	stringc result = root;
	if (parts.empty())
		result += "/";
	for (const stringc& part : parts)
	{
		result += "/";
		result += part;
	}
	return result;
}

stringc CFileSystem::getWorkingDirectory()
{
	char buffer[1024];
	// An empty name comes back when getcwd fails, as when the path is longer than the buffer.
	return getcwd(buffer, sizeof(buffer)) ? stringc(buffer) : stringc();
}

bool CFileSystem::changeWorkingDirectory(const stringc& folder)
{
	return chdir(folder.c_str()) == 0;
}

void CFileSystem::setAssetsCryptKey(const stringc& key)
{
	// Only the packed loader receives the key; the zip and mount loaders do not.
	packedLoader->setKey(key);
}
