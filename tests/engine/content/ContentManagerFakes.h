/*
 * Test doubles for the content manager, kept entirely in memory. FakeFileSystem serves and
 * captures file text through a name-to-text map. FakeProcessor turns an opened file's text into a
 * FakeContent. For each "include NAME" line it asks the manager for NAME with the file's folder
 * pushed, so nested loads come back through the same file system. FakeContent holds counted
 * references to those nested objects and a static live count. FakeProcessor's static calls list
 * collects processAll records from every instance and persists until something clears it.
 */
#pragma once

#include "content/CContentManager.h"
#include "content/CMemoryFile.h"
#include "content/IContentProcessor.h"
#include "content/IFileSystem.h"
#include "content/IReadFile.h"
#include "content/IWriteFile.h"
#include "core/DeviceEvents.h"
#include "device/CContentProcessorsManager.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

// Event 11 has no engine class; receivers only need its id and mask.
class TestAudioReleasedEvent : public CEventDevice
{
	ENGINE_EVENT_TYPE(EventIdDeviceAudioDriverReleased, CEventDevice)
};

// Files held in memory by name; records every name asked for, so tests can count reads.
class FakeFileSystem : public IFileSystem
{
public:
	// Keyed by the name exactly as passed, with no path normalisation, so "a/b" and "./a/b" are
	// different files.
	std::map<std::string, std::string> files;
	// Every name passed to createAndOpenFile, in call order, including names that were not found.
	std::vector<std::string> opened;
	// When false, createAndWriteFile returns nullptr, so a save fails before any bytes are
	// written.
	bool writable = true;

	// Counts exact matches only; with opened {"a", "b", "a"}, openCount("a") is 2.
	int openCount(const std::string& name) const
	{
		int n = 0;
		for (const std::string& o : opened)
			n += o == name;
		return n;
	}

	IReadFile* createAndOpenFile(const irr::core::stringc& name) override
	{
		// Recorded before the lookup, so failed opens are counted too.
		opened.push_back(name.c_str());
		auto it = files.find(name.c_str());
		if (it == files.end())
			return nullptr;
		// The text is copied into a new buffer so the returned file does not point into the map,
		// which a later write can replace.
		char* copy = new char[it->second.size() + 1];
		it->second.copy(copy, it->second.size());
		return new CMemoryFile(copy, static_cast<long>(it->second.size()), name, true);
	}

	// Appends to files[name] as it is written.
	class WriteFile : public IWriteFile
	{
	public:
		// target refers into the map entry; std::map references stay valid while other keys are
		// inserted, so writing other files does not disturb it.
		WriteFile(std::string& t, const irr::core::stringc& n) : target(t), name(n) {}
		irr::s32 write(const void* buffer, irr::u32 size) override
		{
			target.append(static_cast<const char*>(buffer), size);
			return static_cast<irr::s32>(size);
		}
		// Seeking is unsupported, and getPos is simply the number of bytes appended so far.
		bool seek(long, bool) override { return false; }
		long getPos() const override { return static_cast<long>(target.size()); }
		const irr::core::stringc& getFileName() const override { return name; }

	private:
		std::string& target;
		irr::core::stringc name;
	};

	IWriteFile* createAndWriteFile(const irr::core::stringc& name, bool) override
	{
		if (!writable)
			return nullptr;
		// operator[] creates the entry and clear() truncates it. A rewrite therefore replaces the
		// old text, and existFile reports the file before any byte is written.
		std::string& target = files[name.c_str()];
		target.clear();
		return new WriteFile(target, name);
	}

	bool existFile(const irr::core::stringc& name, bool) override { return files.count(name.c_str()) != 0; }
	// Both report failure and leave the map unchanged.
	bool removeFile(const irr::core::stringc&) override { return false; }
	bool renameFile(const irr::core::stringc&, const irr::core::stringc&) override { return false; }
	// Returns the prefix unchanged, so two calls with the same prefix give the same name.
	irr::core::stringc getUniqueFileName(const irr::core::stringc&, const irr::core::stringc& prefix) override
	{
		return prefix;
	}
	IReadFile* createMemoryReadFile(void*, long, const irr::core::stringc&, bool) override { return nullptr; }
	IWriteFile* createMemoryWriteFile(void*, long, const irr::core::stringc&, bool) override { return nullptr; }
	IArchive* addArchive(IReadFile*, bool, bool) override { return nullptr; }
	IArchive* addArchive(const irr::core::stringc&, bool, bool) override { return nullptr; }
	void removeArchive(IArchive*) override {}
	irr::u32 getArchiveCount() const override { return 0; }
	IArchive* getArchive(irr::u32) const override { return nullptr; }
	void addArchiveLoader(IArchiveLoader*) override {}
	CXMLReader* createXMLReader(IReadFile*) override { return nullptr; }
	CXMLReader* createXMLReader(const irr::core::stringc&) override { return nullptr; }
	CXMLWriter* createXMLWriter(IWriteFile*) override { return nullptr; }
	CXMLWriter* createXMLWriter(const irr::core::stringc&) override { return nullptr; }
	IFileList* createFileList() override { return nullptr; }
	irr::core::stringc getAbsolutePath(const irr::core::stringc& name) const override { return name; }
	irr::core::stringc getWorkingDirectory() override { return "/"; }
	bool changeWorkingDirectory(const irr::core::stringc&) override { return false; }
	irr::core::stringc getUserDataFolder() override { return "/user"; }
	irr::core::stringc getCommonDataFolder() override { return "/common"; }
	void setAssetsCryptKey(const irr::core::stringc&) override {}
};

// Test content: the text of its file, the objects it requested while it was read, and a live count.
class FakeContent : public ContentObject
{
public:
	// alive goes up for each constructed object and down in the destructor; a nonzero value after
	// release means objects are still live.
	FakeContent(const ContentRef& reference, ContentType t, int flags, std::string body)
	    : ContentObject(reference), type(t), text(std::move(body))
	{
		contentFlags = flags;
		++alive;
	}
	// The copy grabs each non-null part, so the clone and the original each own a reference.
	// cloneOf is a plain pointer, not a counted one.
	FakeContent(const FakeContent& other)
	    : ReferenceCounted(), ContentObject(other), type(other.type), text(other.text), cloneOf(&other),
	      parts(other.parts)
	{
		for (ContentObject* part : parts)
			if (part)
				part->grab();
		++alive;
	}
	// Drops the references taken in load or the copy constructor. Null entries are skipped because
	// an include that fails to load is still pushed.
	~FakeContent() override
	{
		for (ContentObject* part : parts)
			if (part)
				part->drop();
		--alive;
	}

	ContentObject* cloneContent() override { return new FakeContent(*this); }
	ContentType getContentType() const override { return type; }

	ContentType type;
	std::string text;
	const FakeContent* cloneOf = nullptr;
	// Owned references to the content requested while this one was read.
	std::vector<ContentObject*> parts;

	static inline int alive = 0;
};

// Processor of one test type. A file's text is its content; lines "include NAME" request NAME
// relative to the file, the way scene files name their children.
class FakeProcessor : public IContentProcessor
{
public:
	// mask is the base class field; the default of 0 is passed through unchanged.
	FakeProcessor(ContentType t, int flags, int priority = 0, unsigned eventMask = 0)
	    : type(t), contentFlags(flags), priorityValue(priority)
	{
		mask = eventMask;
	}

	int getPriority() const override { return priorityValue; }
	ContentType getContentType() const override { return type; }

	// loads counts every call, failing ones included. The folder push makes includes resolve
	// against this file: "include b" inside "scenes/a" asks for b from the folder of scenes/a.
	ContentObject* load(CContentManager* manager, IReadFile* file, const ContentRef& reference) override
	{
		++loads;
		if (failLoads)
			return nullptr;
		std::string body(static_cast<size_t>(file->getSize()), '\0');
		file->read(body.data(), static_cast<irr::u32>(body.size()));
		FakeContent* content = new FakeContent(reference, type, contentFlags, body);
		manager->pushFolder(file->getFileName());
		std::istringstream lines(body);
		std::string line;
		while (std::getline(lines, line))
		{
			// rfind at position 0 is a prefix test, and substr(8) strips the eight characters of
			// "include ".
			if (line.rfind("include ", 0) == 0)
				content->parts.push_back(manager->getContent(type, line.substr(8).c_str(), true));
		}
		manager->popFolder();
		return content;
	}

	bool save(CContentManager*, ContentObject* object, IWriteFile* file, void* saveParameter) override
	{
		// The cast assumes the object was made by a FakeProcessor. The save succeeds only if the
		// write reports every byte.
		lastSaveParameter = saveParameter;
		const std::string& text = static_cast<FakeContent*>(object)->text;
		return file->write(text.data(), static_cast<irr::u32>(text.size())) == static_cast<irr::s32>(text.size());
	}

	void processAll(CEvent* event, ContentMap& objects) override
	{
		// Only records the type, the event id and the map size; the objects are not touched.
		calls.push_back({type, event->typeId(), objects.size()});
	}

	bool onVideoDriverCreated(CEventDeviceVideoDriverCreated*) override
	{
		++deviceEvents;
		return false;
	}

	struct ProcessAllCall
	{
		ContentType type;
		int eventId;
		size_t objectCount;
	};
	// Shared by every fake processor, so the order across processors shows.
	static inline std::vector<ProcessAllCall> calls;

	ContentType type;
	int contentFlags;
	int priorityValue;
	int loads = 0;
	int deviceEvents = 0;
	bool failLoads = false;
	void* lastSaveParameter = nullptr;
};
