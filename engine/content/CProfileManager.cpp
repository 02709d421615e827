/*
 * Keeps the player profiles, a common profile and a global profile, and stores them in two files.
 * The per-user file holds the common profile and the players, and the all-users file holds the
 * global profile. Loading reads each file under a lock; a damaged file is set aside and the
 * current profiles are kept. Saving builds the XML in memory, transforms it with the device's key
 * and atomically replaces the file. New players start from playerDefaults, and every profile names
 * this manager as owner until it is removed or the manager is destroyed.
 */
#include "CProfileManager.h"

#include "content/CReadFile.h"
#include "content/CVirtualFile.h"
#include "content/CXMLWriter.h"
#include "content/FileReplaceLock.h"
#include "content/IDeviceServices.h"
#include "content/IFileSystem.h"
#include "content/ProfileFile.h"
#include "content/ProfileStreamTransform.h"
#include "content/SafeFileReplace.h"
#include "core/ILogger.h"
#include "core/TextUtils.h"

#include <set>
#include <unistd.h>

namespace
{
const char* const profileFileName = "profile.dat";
// Permissions passed to the lock and the replacement of the per-user file.
constexpr unsigned UserFileMode = 0644;
// The all-users folder is shared by the group; so are the file and its lock file.
constexpr unsigned GlobalFileMode = 0664;

// Null when no device exists; then both profile paths come out empty, so loads find nothing and
// saves fail.
IFileSystem* fileSystem()
{
	IDeviceServices* device = IDeviceServices::peek();
	return device ? device->getFileSystem() : nullptr;
}

irr::core::stringc profilesCryptKey()
{
	IDeviceServices* device = IDeviceServices::peek();
	return device ? narrow(device->getSetting("ProfilesCryptKey")) : irr::core::stringc();
}

std::string inFolder(const irr::core::stringc& folder)
{
	// An empty folder yields no path at all, rather than a bare file name that would resolve in
	// the working folder.
	if (folder.size() == 0)
		return std::string();
	return std::string(folder.c_str()) + "/" + profileFileName;
}

// Writes an opening element, the profile's own content and the closing tag, each followed by a
// line break.
void writeSection(IXMLWriter& writer, const wchar_t* element, const CProfile& profile)
{
	writer.writeElement(element);
	writer.writeLineBreak();
	profile.write(&writer);
	writer.writeClosingTag(element);
	writer.writeLineBreak();
}
} // namespace

CProfileManager* CProfileManager::instance()
{
	return Singleton<CProfileManager>::instance();
}

// All four fixed profiles start unnamed and owned by this manager, and they exist from
// construction on.
CProfileManager::CProfileManager()
    : commonDefaults(new CProfile(L"", this)), playerDefaults(new CProfile(L"", this)),
      globalProfile(new CProfile(L"", this)), commonProfile(new CProfile(L"", this))
{
}

CProfileManager::~CProfileManager()
{
	// Profiles the game still holds must not call back into a manager that is gone.
	for (CProfile* profile : {commonDefaults.get(), playerDefaults.get(), globalProfile.get(), commonProfile.get()})
		profile->setOwner(nullptr);
	for (const SmartPointer<CProfile>& player : players)
		player->setOwner(nullptr);
}

bool CProfileManager::loadProfiles()
{
	ProfileFile userFile;
	// Only a complete read is taken; a missing or damaged file leaves the profiles as they were.
	if (readFile(getUserProfilePath(), UserFileMode, userFile) == FileRead::Done)
		takeUserFile(userFile);
	ProfileFile globalFile;
	if (readFile(getGlobalProfilePath(), GlobalFileMode, globalFile) == FileRead::Done)
		takeGlobalFile(globalFile);
	// Applied after the user file, as for the players, so keys the saved common profile lacks come
	// from commonDefaults. The result is true even when neither file was read.
	commonProfile->merge(*commonDefaults);
	return true;
}

CProfile* CProfileManager::getProfile(int index) const
{
	// An index outside 0..count-1 gives null.
	if (index < 0 || index >= getProfileCount())
		return nullptr;
	return players[static_cast<size_t>(index)].get();
}

CProfile* CProfileManager::findProfile(const irr::core::stringw& name) const
{
	for (const SmartPointer<CProfile>& player : players)
		if (player->getName() == name)
			return player.get();
	return nullptr;
}

bool CProfileManager::addProfile(const irr::core::stringw& name)
{
	// An empty name could be saved but never read back: the player would be lost.
	if (name.size() == 0 || findProfile(name))
		return false;
	// The new player is not made active.
	makePlayer(name);
	return true;
}

SmartPointer<CProfile> CProfileManager::makePlayer(const irr::core::stringw& name)
{
	SmartPointer<CProfile> player(new CProfile(name, this));
	// The new player starts with every default value.
	player->merge(*playerDefaults);
	players.push_back(player);
	return player;
}

void CProfileManager::removeProfile(int index)
{
	if (index < 0 || index >= getProfileCount())
		return;
	// The profile is detached before it is erased, so any holder that keeps it cannot call back
	// into this manager. The active profile is cleared whichever index was removed.
	players[static_cast<size_t>(index)]->setOwner(nullptr);
	players.erase(players.begin() + index);
	activeProfile = nullptr;
}

void CProfileManager::setActiveProfile(int index)
{
	// An index out of range clears the active profile.
	activeProfile = getProfile(index);
}

int CProfileManager::getActiveProfileIndex() const
{
	// Gives -1 when no player is active or the active one was removed.
	for (size_t i = 0; i < players.size(); ++i)
		if (players[i].get() == activeProfile)
			return static_cast<int>(i);
	return -1;
}

bool CProfileManager::saveProfiles()
{
	return writeFile(getUserProfilePath(), false, UserFileMode);
}

bool CProfileManager::saveGlobalProfile()
{
	return writeFile(getGlobalProfilePath(), true, GlobalFileMode);
}

bool CProfileManager::saveProfile(const CProfile* profile)
{
	if (!profile)
		return false;
	// The global profile goes to the all-users file, while the common profile and any player
	// rewrite the whole per-user file.
	if (profile == globalProfile.get())
		return saveGlobalProfile();
	if (profile == commonProfile.get())
		return saveProfiles();
	for (const SmartPointer<CProfile>& player : players)
		if (player.get() == profile)
			return saveProfiles();
	// The two default profiles and profiles this manager does not hold are not saved.
	return false;
}

void CProfileManager::takeUserFile(const ProfileFile& file)
{
	// A file without a common section keeps the current common profile.
	if (file.commonProfile)
		commonProfile->assign(*file.commonProfile);

	// A set, not findProfile: a file listing very many players must not take quadratic time.
	std::set<irr::core::stringw> names;
	for (const SmartPointer<CProfile>& player : players)
		names.insert(player->getName());
	for (const ProfileFile::Player& entry : file.players)
	{
		// Unnamed entries, and names already present (loaded before or repeated in the file), are
		// skipped; the first occurrence of a name wins.
		if (entry.name.size() == 0 || !names.insert(entry.name).second)
			continue;
		SmartPointer<CProfile> player = makePlayer(entry.name);
		// assign replaces what makePlayer merged from the defaults, which is why the defaults are
		// merged once more after it.
		player->assign(*entry.parameters);
		// Keys added to the defaults since the file was saved.
		player->merge(*playerDefaults);
		// When several entries are marked active, the last one read wins.
		if (entry.active)
			activeProfile = player.get();
	}
}

void CProfileManager::takeGlobalFile(const ProfileFile& file)
{
	if (file.globalProfile)
		globalProfile->assign(*file.globalProfile);
}

std::string CProfileManager::getUserProfilePath() const
{
	IFileSystem* files = fileSystem();
	return files ? inFolder(files->getUserDataFolder()) : std::string();
}

std::string CProfileManager::getGlobalProfilePath() const
{
	IFileSystem* files = fileSystem();
	return files ? inFolder(files->getCommonDataFolder()) : std::string();
}

CProfileManager::FileRead CProfileManager::readFile(const std::string& path, unsigned mode, ProfileFile& file) const
{
	// A path that does not exist counts as missing and is neither locked nor logged.
	if (path.empty() || ::access(path.c_str(), F_OK) != 0)
		return FileRead::Missing;
	// Held while reading: a save that replaced the file meanwhile must not be moved aside as damaged.
	FileReplaceLock lock(path, true, mode);
	// Opened as a loose file only: an archive must never stand in for the player's data.
	SmartPointer<CReadFile> disk(new CReadFile(path.c_str()));
	// A file that exists but cannot be opened also counts as missing, so it is not moved aside.
	if (!disk->isOpen())
		return FileRead::Missing;
	bool loaded = file.load(*disk, profilesCryptKey());
	// Releases the reader before keepDamagedFile acts on the path, while the lock is still held.
	disk = nullptr;
	if (loaded)
		return FileRead::Done;

	getLogger()->log("Profile file is damaged, defaults used", path.c_str(), 2);
	// The new name of the kept file, or empty when it could not be kept; either way Damaged is
	// returned and the caller keeps its current profiles.
	std::string kept = keepDamagedFile(path);
	if (!kept.empty())
		getLogger()->log("Damaged profile file kept as", kept.c_str(), 1);
	return FileRead::Damaged;
}

bool CProfileManager::writeFile(const std::string& path, bool global, unsigned mode) const
{
	if (path.empty())
		return false;

	// The XML is built in memory, so the file on disk changes only in the final atomic
	// replacement.
	SmartPointer<CVirtualFile> plain(new CVirtualFile(profileFileName, 0x10000));
	{
		// The writer is scoped so it is released before the stream is read back.
		SmartPointer<CXMLWriter> writer(new CXMLWriter(plain.get()));
		writer->writeXMLHeader();
		writer->writeElement(L"Profiles");
		writer->writeLineBreak();
		if (global)
		{
			// The all-users file carries only the global profile.
			writeSection(*writer, L"GlobalProfile", *globalProfile);
		}
		else
		{
			writeSection(*writer, L"CommonProfile", *commonProfile);
			for (const SmartPointer<CProfile>& player : players)
			{
				// Only the active player gets Active="true", which is what takeUserFile looks for
				// when it reads the file back.
				if (player.get() == activeProfile)
					writer->writeElement(L"Profile", false, L"Name", player->getName().c_str(), L"Active", L"true");
				else
					writer->writeElement(L"Profile", false, L"Name", player->getName().c_str());
				writer->writeLineBreak();
				player->write(writer.get());
				writer->writeClosingTag(L"Profile");
				writer->writeLineBreak();
			}
		}
		writer->writeClosingTag(L"Profiles");
		writer->writeLineBreak();
	}

	// Rewound so the transform reads the XML from the start; the output is rewound in the same way
	// before the replacement reads it.
	plain->seek(0);
	SmartPointer<CVirtualFile> stored(new CVirtualFile(profileFileName, 0x10000));
	transformProfileStream(*plain, *stored, profilesCryptKey());
	stored->seek(0);
	// The save succeeds exactly when the replacement does.
	return replaceFileAtomically(path, *stored, mode);
}
