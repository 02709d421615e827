// The XML factory of the file system lives apart so the file classes build without the XML classes.
#include "content/CFileSystem.h"
#include "content/IReadFile.h"
#include "content/IWriteFile.h"

#if __has_include("content/CXMLReader.h") && __has_include("content/CXMLWriter.h")
// When both XML headers are present, the file-based factories below build real readers and
// writers; without them, every factory here returns null.
#define FILESYSTEM_HAS_XML 1
#include "content/CXMLReader.h"
#include "content/CXMLWriter.h"
#else
#define FILESYSTEM_HAS_XML 0
#endif

using irr::core::stringc;

// A null file gives null; otherwise a new reader is made on the given file and handed to the
// caller.
CXMLReader* CFileSystem::createXMLReader(IReadFile* file)
{
#if FILESYSTEM_HAS_XML
	if (!file)
		return nullptr;
	return new CXMLReader(file);
#else
	(void)file;
	return nullptr;
#endif
}

CXMLReader* CFileSystem::createXMLReader(const stringc& name)
{
	IReadFile* file = createAndOpenFile(name);
	if (!file)
		return nullptr;
	CXMLReader* reader = createXMLReader(file);
	// Releases the reference createAndOpenFile handed over, whether or not a reader was made; a
	// name that cannot be opened gives null.
	file->drop();
	return reader;
}

CXMLWriter* CFileSystem::createXMLWriter(IWriteFile* file)
{
#if FILESYSTEM_HAS_XML
	if (!file)
		return nullptr;
	return new CXMLWriter(file);
#else
	(void)file;
	return nullptr;
#endif
}

CXMLWriter* CFileSystem::createXMLWriter(const stringc& name)
{
	// append is false, so the named file is opened for a fresh write rather than extended.
	IWriteFile* file = createAndWriteFile(name, false);
	if (!file)
		return nullptr;
	CXMLWriter* writer = createXMLWriter(file);
	file->drop();
	return writer;
}
