/*
 * Loads the shared buildings configuration in SetUp and checks the names other shipped files use
 * against its records. The first test reads the template names of two template collection files
 * and checks each record's look, its button and the record its next level names. The second walks
 * every built level folder that has a LevelConfiguration.xml, checks that the level scene text
 * gives the player some place, and looks up each building an element lists in BuildingTypes. Both
 * tests skip when no device or built assets are mounted.
 */
#include "AssetsTestSupport.h"
#include "app/GameNodeClasses.h"
#include "content/CXMLReader.h"
#include "core/TextUtils.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "scene/TemplateCollectionNode.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

// The names one shipped file gives to another: building records, their looks and buttons, and the
// buildings the levels' objectives and requests aim at.
namespace
{
namespace fs = std::filesystem;

// Builds a std::string from the interned text, so the result can be compared and kept in sets and
// maps.
std::string nameOf(StringId id)
{
	return getStringById(id).c_str();
}

class ContentCrossReference : public testing::Test
{
protected:
	void SetUp() override
	{
		// Skipping here means neither test body runs on a machine without built assets.
		if (!assets.device || !assets.folder)
			GTEST_SKIP() << "no device or no built assets";
		registerApplicationNodeClasses();
		registerGameNodeClasses();
		SmartPointer<CXMLReader> reader(files()->createXMLReader("levels/common/BuildingsConfiguration.xml"));
		ASSERT_TRUE(reader);
		// A fatal failure in SetUp keeps the test body from running, so the bodies can rely on
		// buildings being loaded.
		ASSERT_TRUE(buildings->load(reader.get()));
	}

	IFileSystem* files() const { return assets.device->getFileSystem(); }

	// The names of the templates in a template collection file.
	std::set<std::string> templatesOf(const char* file)
	{
		std::set<std::string> names;
		SmartPointer<TemplateCollectionNode> collection =
		    assets.load<TemplateCollectionNode>(ContentTypeSceneNode, file);
		// On a failed load an empty set is returned, so every name looked up in it fails with its
		// own message and nothing is dereferenced.
		EXPECT_TRUE(collection) << file;
		if (collection)
			for (irr::u32 i = 0; i < collection->getChildren().size(); ++i)
				names.insert(nameOf(collection->getChildren()[i]->getName()));
		return names;
	}

	// Every "BuildingTypes" list of the file's elements, by the element's Type attribute.
	std::multimap<std::string, std::string> buildingTypesIn(const std::string& file)
	{
		std::multimap<std::string, std::string> named;
		SmartPointer<CXMLReader> reader(files()->createXMLReader(file.c_str()));
		EXPECT_TRUE(reader) << file;
		// The reader is checked in the loop condition, so a missing file leaves the map empty
		// after the recorded failure.
		while (reader && reader->read())
		{
			if (reader->getNodeType() != XML_NODE_ELEMENT)
				continue;
			const irr::core::stringc types = narrow(reader->getAttributeValue(L"BuildingTypes"));
			// Each listed id becomes one (Type, name) pair: an element whose Type is T and which
			// lists three buildings adds three entries under T, hence the multimap.
			const irr::core::array<StringId> ids = splitToIds(types.c_str());
			for (irr::u32 i = 0; i < ids.size(); ++i)
				named.emplace(narrow(reader->getAttributeValue(L"Type")).c_str(), nameOf(ids[i]));
		}
		return named;
	}

	MountedAssets assets{0};
	// Filled once in SetUp and read by both tests through getRecords and findBuilding.
	SmartPointer<GBuildingsConfiguration> buildings{new GBuildingsConfiguration()};
	// Collects whatever is logged from the fixture's construction on, including during SetUp's
	// configuration load.
	LogCapture log;
};
} // namespace

TEST_F(ContentCrossReference, EveryRecordHasItsLookAndItsBuildButton)
{
	const std::set<std::string> looks = templatesOf("levels/common/TemplateCollection.qscn");
	const std::set<std::string> controls = templatesOf("scenes/TemplateCollection.qscn");
	for (const auto& entry : buildings->getRecords())
	{
		const GBuildingType& record = *entry.second;
		const std::string name = nameOf(record.getName());
		EXPECT_TRUE(looks.count(name)) << name << " has no look in the level templates";
		// An empty button template means the record has no button, so there is nothing to look up.
		if (!record.getButtonTemplate().isEmpty())
		{
			EXPECT_TRUE(controls.count(nameOf(record.getButtonTemplate())))
			    << name << " names the missing button " << nameOf(record.getButtonTemplate());
		}
		if (!record.isTopOfLine())
		{
			// Records that are not top of their line must name a next level that findBuilding can
			// find.
			EXPECT_TRUE(buildings->findBuilding(record.getNextLevelName())) << name << " leads nowhere";
		}
	}
	// Fails as well when loading or any lookup above logged a problem.
	EXPECT_EQ(log.problemCount(), 0u) << log.dump();
}

// Objectives and requests name records; the requests only reach buildings that can take them.
TEST_F(ContentCrossReference, LevelsAimAtRecordsThatCanTakeTheirRequests)
{
	int levels = 0;
	// Reads the built folder on disk directly; folders without a LevelConfiguration.xml are
	// skipped and not counted.
	for (const auto& folder : fs::directory_iterator(builtAssetsFolder() + "/levels"))
	{
		const std::string file = "levels/" + folder.path().filename().string() + "/LevelConfiguration.xml";
		if (!fs::is_regular_file(builtAssetsFolder() + "/" + file))
			continue;
		++levels;
		// The player can build from the start: some places are theirs.
		const std::string scene = builtAssetsFolder() + "/levels/" + folder.path().filename().string() + "/Level.qscn";
		std::ifstream text(scene);
		const std::string content((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
		// A plain text search of the scene file for that attribute with the value true.
		EXPECT_NE(content.find("\"IsOwnedByThePlayer\" Value=\"true\""), std::string::npos) << scene;
		for (const auto& [type, name] : buildingTypesIn(file))
		{
			SmartPointer<GBuildingType> record = buildings->findBuilding(internStringId(name.c_str()));
			// The first unknown name ends the whole test, since the type checks below need the
			// record.
			ASSERT_TRUE(record) << file << ": " << type << " names the unknown building " << name;
			// A substring match, so any element Type containing this word is held to the rule.
			if (type.find("DirtyBuildingRequest") != std::string::npos)
			{
				EXPECT_EQ(record->getType(), 2) << file << ": only decorations get dirty, not " << name;
			}
			if (type.find("BrokenBuildingRequest") != std::string::npos)
			{
				EXPECT_EQ(record->getType(), 0) << file << ": only hotels break, not " << name;
			}
		}
	}
	// At least two levels must have been checked, so an empty or misnamed levels folder cannot
	// pass.
	EXPECT_GE(levels, 2);
}
