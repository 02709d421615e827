/*
 * Reads, decodes and queues requested content on the worker thread (or, inline, inside
 * waitForResult), then hands the results out from deliver. request appends to requests under lock.
 * run or prepareNextInline takes the front request, prepare reads the file and finds the pictures
 * it names, and store queues the result and pushes those pictures to the front of requests.
 * deliver moves finished results out under the same lock, then gives bytes and decoded text to the
 * file system and pictures to the content manager. readyPictures and the manager's count of
 * waiting pictures bound how many decoded pictures exist ahead of use, while deliveredPictures and
 * passedPictures, touched only by the main thread, decide which of them may be dropped to make
 * room.
 */
#include "CContentPreloader.h"

#include "content/CContentManager.h"
#include "content/CXMLReader.h"
#include "content/IFileSystem.h"
#include "content/IReadFile.h"
#include "content/ImageContent.h"
#include "content/PathUtils.h"
#include "core/TextUtils.h"

#include <new>

namespace
{
// The page pictures an atlas list names, resolved against the list's folder as the list's reading does.
std::deque<irr::core::stringc> pageNamesOf(const irr::core::stringc& listName, const char* bytes, long size)
{
	std::deque<irr::core::stringc> names;
	SmartPointer<CXMLReader> reader(new CXMLReader(bytes, static_cast<size_t>(size)));
	// Elements are scanned in document order. A "t" element's "f" attribute is a page, taken
	// relative to the list file by flattenPath, and the first "a" ends the scan, so a "t" after
	// any "a" is never seen.
	while (reader->read())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		if (reader->getNodeName() == L"a")
			break; // the pages come before the frames
		if (reader->getNodeName() == L"t")
			names.push_back(flattenPath(listName, narrow(reader->getAttributeValue(L"f"))));
	}
	return names;
}
} // namespace

// A maxWaiting below 1 becomes 1, so at least one picture can be decoded ahead. The worker is only
// built here; request starts it.
CContentPreloader::CContentPreloader(IFileSystem* files, int maxWaiting, Mode how)
    : fileSystem(shareRef(files)), maxWaitingPictures(maxWaiting < 1 ? 1 : maxWaiting), mode(how),
      worker(
          [](void* self)
          {
	          static_cast<CContentPreloader*>(self)->run();
	          return 0;
          },
          this)
{
}

CContentPreloader::~CContentPreloader()
{
	{
		// stopping is set under the lock so the wait in waitForRequest cannot miss it between its
		// check and its sleep. Results still queued after the join were never delivered and are
		// freed below.
		std::lock_guard<std::mutex> guard(lock);
		stopping = true;
	}
	wake.notify_all();
	worker.join();
	for (Result& result : results)
		freeResult(result);
}

void CContentPreloader::request(Kind kind, const irr::core::stringc& name)
{
	{
		std::lock_guard<std::mutex> guard(lock);
		requests.push_back({kind, name});
		// pending is a multiset: asking for one name twice needs two deliveries before isPending
		// turns false.
		pending.insert(name);
	}
	wake.notify_all();
	if (mode == Mode::Thread)
		worker.start(); // refused once it runs
}

bool CContentPreloader::isPending(const irr::core::stringc& name) const
{
	std::lock_guard<std::mutex> guard(lock);
	return pending.count(name) != 0;
}

std::vector<irr::core::stringc> CContentPreloader::getNamedPictures(const irr::core::stringc& name) const
{
	std::lock_guard<std::mutex> guard(lock);
	auto entry = namedPictures.find(name);
	return entry == namedPictures.end() ? std::vector<irr::core::stringc>() : entry->second;
}

long CContentPreloader::getDeliveredSize(const irr::core::stringc& name) const
{
	// Read without the lock, since deliveredSizes is written only by deliver on the main thread.
	auto entry = deliveredSizes.find(name);
	return entry == deliveredSizes.end() ? -1 : entry->second;
}

bool CContentPreloader::isIdle() const
{
	std::lock_guard<std::mutex> guard(lock);
	return pending.empty();
}

void CContentPreloader::waitForResult(std::chrono::steady_clock::time_point until)
{
	// Every picture delivered so far counts as passed from here on, which allows the next deliver
	// to drop them to make room.
	passedPictures = deliveredPictures.size();
	const auto ready = [this] { return !results.empty() || pending.empty(); };
	if (mode == Mode::Inline)
	{
		for (;;)
		{
			{
				std::lock_guard<std::mutex> guard(lock);
				if (ready())
					return;
			}
			// Inline, false means no request is left or readyPictures has reached the bound;
			// nothing more can be prepared before a deliver, so the wait ends whatever the time.
			if (!prepareNextInline())
				return;
		}
	}
	std::unique_lock<std::mutex> guard(lock);
	resultReady.wait_until(guard, until, ready);
}

size_t CContentPreloader::deliver(CContentManager* manager)
{
	// Taken pictures are forgotten first, so passedPictures counts only pictures still waiting in
	// manager.
	forgetTakenPictures(manager);
	std::deque<Result> done;
	size_t passedToDrop = 0;
	{
		std::lock_guard<std::mutex> guard(lock);
		// waitingThere counts every prepared picture in manager, including ones other code added.
		// With no manager it is zero, so no picture is held back and nothing is dropped.
		size_t waitingThere = manager ? manager->getPreparedImageCount() : 0;
		while (!results.empty())
		{
			Result& next = results.front();
			// With a bound of 2, two passed pictures waiting and a picture at the front:
			// waitingThere 2 reaches the bound, passedToDrop becomes 1 and waitingThere 1. The
			// loop retries the same front result, now takes it, and after the lock one passed
			// picture is dropped.
			if (next.image && waitingThere >= static_cast<size_t>(maxWaitingPictures))
			{
				// Pictures the caller went past would hold this one, and all after it, back for ever.
				if (passedToDrop == passedPictures)
					break;
				++passedToDrop;
				--waitingThere;
				continue;
			}
			if (next.image)
			{
				++waitingThere;
				// Leaving readyPictures here is what lets waitForRequest give the thread more work
				// after the notify below.
				--readyPictures;
			}
			auto entry = pending.find(next.name);
			// Erasing by iterator removes one copy only, matching the single insert made for this
			// result.
			if (entry != pending.end())
				pending.erase(entry);
			done.push_back(next);
			results.pop_front();
		}
	}
	wake.notify_all();
	dropPassedPictures(manager, passedToDrop);
	const size_t handedOn = done.size();
	for (Result& result : done)
	{
		if (result.bytes)
			deliveredSizes[result.name] = result.size;
		if (result.bytes && fileSystem)
			fileSystem->addPreloadedFile(result.name, result.bytes, result.size);
		else
			delete[] result.bytes;
		if (result.reader && fileSystem)
			fileSystem->addPreparedXMLReader(result.name, result.reader);
		else if (result.reader)
			result.reader->drop();
		// A page whose texture is loaded already would never be taken.
		const ContentRef reference(manager, result.name.c_str());
		// A picture goes to manager only when no texture of its name is cached. Otherwise, or with
		// no manager, its reference is dropped here.
		if (result.image && manager && !manager->findCachedContent(ContentTypeTexture, reference))
		{
			manager->addPreparedImage(reference, result.image);
			deliveredPictures.push_back(reference);
		}
		else if (result.image)
			result.image->drop();
	}
	return handedOn;
}

void CContentPreloader::forgetTakenPictures(CContentManager* manager)
{
	if (!manager)
		return;
	// Compacts deliveredPictures in place, keeping order, and recounts how many kept entries lay
	// among the first passedPictures: delivered A, B, C with two passed and A taken leaves B, C
	// with one passed.
	size_t kept = 0;
	size_t passed = 0;
	for (size_t i = 0; i < deliveredPictures.size(); ++i)
		if (manager->hasPreparedImage(deliveredPictures[i]))
		{
			deliveredPictures[kept++] = deliveredPictures[i];
			if (i < passedPictures)
				++passed;
		}
	deliveredPictures.resize(kept);
	passedPictures = passed;
}

void CContentPreloader::dropPassedPictures(CContentManager* manager, size_t count)
{
	for (; count > 0; --count, --passedPictures)
	{
		// The picture is taken out of manager and let go at once by the temporary. count never
		// exceeds passedPictures, because deliver counts only up to it.
		SmartPointer<ImageContent>(manager->takePreparedImage(deliveredPictures.front()));
		deliveredPictures.pop_front();
	}
}

void CContentPreloader::run()
{
	Request next;
	while (waitForRequest(next))
	{
		std::deque<Request> pages;
		Result result = prepare(next, pages);
		store(next, result, pages);
		resultReady.notify_all();
	}
}

bool CContentPreloader::prepareNextInline()
{
	Request next;
	{
		std::lock_guard<std::mutex> guard(lock);
		// The same bound as waitForRequest keeps inline mode exactly as far ahead as the thread
		// would get.
		if (requests.empty() || readyPictures >= maxWaitingPictures)
			return false;
		next = requests.front();
		requests.pop_front();
	}
	std::deque<Request> pages;
	Result result = prepare(next, pages);
	store(next, result, pages);
	return true;
}

void CContentPreloader::store(const Request& next, Result& result, std::deque<Request>& pages)
{
	std::lock_guard<std::mutex> guard(lock);
	// Counted under the lock, so the bound is up to date before the next request is taken.
	if (result.image)
		++readyPictures;
	results.push_back(result);
	// An atlas list's pages come right after it, before anything asked later. A picture named before (two scenes
	// share a font) is not decoded again: the first one's texture serves both.
	std::vector<irr::core::stringc>& named = namedPictures[next.name];
	// queuedPictures spans all lists and scenes, so a page named earlier is erased from pages here
	// and gets no request or pending entry.
	for (auto page = pages.begin(); page != pages.end();)
		if (queuedPictures.insert(page->name).second)
			named.push_back((page++)->name);
		else
			page = pages.erase(page);
	// Pushing in reverse onto the front keeps the pages in their named order, ahead of every
	// earlier request: pages P1, P2 before queued request R give P1, P2, R.
	for (auto page = pages.rbegin(); page != pages.rend(); ++page)
	{
		pending.insert(page->name);
		requests.push_front(*page);
	}
}

bool CContentPreloader::waitForRequest(Request& next)
{
	std::unique_lock<std::mutex> guard(lock);
	// While the bound on ready pictures is reached, plain file and scene requests wait too.
	wake.wait(guard, [this] { return stopping || (!requests.empty() && readyPictures < maxWaitingPictures); });
	if (stopping)
		return false;
	next = requests.front();
	requests.pop_front();
	return true;
}

CContentPreloader::Result CContentPreloader::prepare(const Request& next, std::deque<Request>& pages)
{
	Result result;
	result.name = next.name;
	if (next.kind == Kind::Picture)
	{
		IReadFile* file = fileSystem ? fileSystem->createAndOpenFile(next.name) : nullptr;
		if (file)
		{
			// A file that fails to decode still yields a result with a null image, so its pending
			// entry is cleared on delivery.
			result.image = loaders.createImage(file, ContentRef());
			file->drop();
		}
		return result;
	}
	// An unreadable file still gives a result with null bytes, and then no pages are looked for.
	result.bytes = readWhole(next.name, result.size);
	if (next.kind == Kind::AtlasList && result.bytes)
		for (const irr::core::stringc& page : pageNamesOf(next.name, result.bytes, result.size))
			pages.push_back({Kind::Picture, page});
	if (next.kind == Kind::Scene && result.bytes)
	{
		result.reader = new CXMLReader(result.bytes, static_cast<size_t>(result.size));
		for (const irr::core::stringc& picture : picturesOf(next.name, result.bytes, result.size))
			pages.push_back({Kind::Picture, picture});
	}
	return result;
}

bool CContentPreloader::exists(const irr::core::stringc& name)
{
	IReadFile* file = fileSystem ? fileSystem->createAndOpenFile(name) : nullptr;
	if (file)
		file->drop();
	return file != nullptr;
}

std::deque<irr::core::stringc> CContentPreloader::picturesOf(const irr::core::stringc& sceneName, const char* bytes,
                                                             long size)
{
	std::deque<irr::core::stringc> found;
	std::set<irr::core::stringc> seen;
	const auto add = [&](const irr::core::stringc& name)
	{
		// seen also holds font names, so each name is checked on disk once; a picture that does
		// not exist is not requested.
		if (seen.insert(name).second && exists(name))
			found.push_back(name);
	};
	SmartPointer<CXMLReader> reader(new CXMLReader(bytes, static_cast<size_t>(size)));
	while (reader->read())
	{
		if (reader->getNodeType() != XML_NODE_ELEMENT)
			continue;
		// Every attribute of every element is tried, whatever its name; only the value's extension
		// decides.
		for (int i = 0; i < reader->getAttributeCount(); ++i)
		{
			const irr::core::stringc value = narrow(reader->getAttributeValue(i));
			const irr::core::stringc extension = getFileExtension(value);
			if (extension == "png" || extension == "jpg")
				add(flattenPath(sceneName, value));
			else if (extension == "qfnt")
			{
				const irr::core::stringc fontName = flattenPath(sceneName, value);
				if (!seen.insert(fontName).second)
					continue;
				long fontSize = 0;
				char* font = readWhole(fontName, fontSize);
				if (!font)
					continue;
				// A font's pages are named relative to the font.
				SmartPointer<CXMLReader> pages(new CXMLReader(font, static_cast<size_t>(fontSize)));
				while (pages->read())
					if (pages->getNodeType() == XML_NODE_ELEMENT && pages->getNodeName() == L"Texture")
						add(flattenPath(fontName, narrow(pages->getAttributeValue(L"Filename"))));
				// The reader is let go before the bytes it was built on are freed.
				pages = nullptr;
				delete[] font;
			}
		}
	}
	return found;
}

char* CContentPreloader::readWhole(const irr::core::stringc& name, long& size)
{
	IReadFile* file = fileSystem ? fileSystem->createAndOpenFile(name) : nullptr;
	if (!file)
		return nullptr;
	size = file->getSize();
	// A size below zero or above CXMLReader::maxFileSize gives null without reading, and a failed
	// allocation gives null instead of throwing. One byte beyond size is allocated, and size is
	// set even when null comes back.
	char* bytes = size >= 0 && size <= CXMLReader::maxFileSize ? new (std::nothrow) char[static_cast<size_t>(size) + 1]
	                                                           : nullptr;
	// A failed seek or short read frees the buffer, so a non-null result holds the whole file.
	if (bytes && (!file->seek(0) || file->read(bytes, static_cast<irr::u32>(size)) != static_cast<irr::s32>(size)))
	{
		delete[] bytes;
		bytes = nullptr;
	}
	file->drop();
	return bytes;
}

void CContentPreloader::freeResult(Result& result)
{
	delete[] result.bytes;
	result.bytes = nullptr;
	if (result.image)
		result.image->drop();
	result.image = nullptr;
	if (result.reader)
		result.reader->drop();
	result.reader = nullptr;
}
