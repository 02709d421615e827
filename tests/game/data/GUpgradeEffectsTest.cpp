/*
 * Checks how GUpgradeEffects::collect turns an upgrades configuration, a player's bought upgrades,
 * an optional level configuration and a map location into allowed buildings, allowed building
 * features and level modifier lists. Before each test the fixture loads one small shop: a free
 * camping, a level-2 hostel with a feature and a modifier, and a cafe. It also builds throwaway
 * profiles whose BoughtUpgrades string names the purchases. Tests call collect on one effects
 * object, sometimes several times, and each call's results replace the previous call's.
 */
#include "data/GUpgradeEffects.h"

#include "DataTestSupport.h"
#include "content/CProfile.h"
#include "content/CProfileManager.h"
#include "core/CPropertyCollection.h"
#include "data/GLevelConfiguration.h"
#include "data/GUpgradesConfiguration.h"
#include "engine/content/ProfileTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Free camping, hostels from level 2 with a feature and a modifier, a cafe from level 0.
const char* const shopXml = "<UpgradesConfiguration>"
                            "<Upgrade><Name Value=\"Camping\"/><Price Value=\"0\"/>"
                            "<AllowsBuilding Value=\"Camping1\"/></Upgrade>"
                            "<Upgrade><Name Value=\"Hostel\"/><Price Value=\"500\"/><Level Value=\"2\"/>"
                            "<AllowsBuilding Value=\"Hostel1\"/>"
                            "<AllowsBuildingFeature Building=\"Hostel1\" FeatureIndex=\"2\"/>"
                            "<LevelModifiers><Modifier Type=\"GuestsCountM\" Value=\"1.1\"/></LevelModifiers>"
                            "</Upgrade>"
                            "<Upgrade><Name Value=\"Cafe\"/><Price Value=\"300\"/>"
                            "<AllowsBuilding Value=\"Cafe\"/><AllowsBuilding Value=\"Camping1\"/></Upgrade>"
                            "</UpgradesConfiguration>";

class GUpgradeEffectsTest : public testing::Test
{
protected:
	// A failed load of the shop stops the test here, before any collect call runs on it.
	void SetUp() override { ASSERT_TRUE(upgrades->load(xmlReader(shopXml).get())); }

	// The tests pass names separated by ';', including padded names, empty entries, unknown names
	// and repeats.
	SmartPointer<CProfile> playerWho(const char* bought)
	{
		SmartPointer<CProfile> profile(new CProfile(L"Player"));
		profile->setString("BoughtUpgrades", bought);
		return profile;
	}

	// The allowed buildings as names joined by spaces.
	static std::string allowed(const GUpgradeEffects& effects)
	{
		// The result is empty when nothing is allowed. The tests expect the names alphabetically
		// (Cafe, Camping1, Hostel1), not in the shop's order of Camping, Hostel, Cafe.
		std::string names;
		for (StringId id : effects.getAllowedBuildings())
			names += (names.empty() ? "" : " ") + std::string(getStringById(id).c_str());
		return names;
	}

	// The process-wide manager with no player in it, whatever ran before.
	ScopedEmptyProfiles noPlayers;
	SmartPointer<GUpgradesConfiguration> upgrades{new GUpgradesConfiguration()};
	// Reused by every collect call of a test, so each expectation reads the latest call only.
	GUpgradeEffects effects;
};
} // namespace

TEST_F(GUpgradeEffectsTest, AnUpgradeCountsFromItsLevelOnSkippingMiniGameLocations)
{
	// Hostel has Level 2, so locations 0 and 1 leave Hostel1 out and location 2 brings it in.
	// Locations 6, 7 and 31 keep it. Camping1 appears once, though both the free Camping and the
	// bought Cafe allow it.
	const struct
	{
		int location;
		const char* expected;
	} cases[] = {{0, "Cafe Camping1"},         {1, "Cafe Camping1"},         {2, "Cafe Camping1 Hostel1"},
	             {6, "Cafe Camping1 Hostel1"}, {7, "Cafe Camping1 Hostel1"}, {31, "Cafe Camping1 Hostel1"}};
	for (const auto& c : cases)
	{
		// The padded " Cafe " and the empty entry between the semicolons still yield the Cafe and
		// Hostel purchases.
		effects.collect(upgrades.get(), playerWho(" Cafe ;; Hostel").get(), nullptr, c.location);
		EXPECT_EQ(allowed(effects), c.expected) << "location " << c.location;
	}
	// Location 8 is the second group's first level (index 7): an upgrade of Level 7 is in force.
	SmartPointer<GUpgradesConfiguration> late(new GUpgradesConfiguration());
	ASSERT_TRUE(late->load(xmlReader("<UpgradesConfiguration><Upgrade><Name Value=\"Mall\"/><Level Value=\"7\"/>"
	                                 "<AllowsBuilding Value=\"CityMall\"/></Upgrade></UpgradesConfiguration>")
	                           .get()));
	// Location 7 still counts as level index 6, so the Level 7 Mall is not in force. At location 8
	// the index reaches 7 and CityMall opens. The cast gives the null argument the profile type.
	effects.collect(late.get(), static_cast<const CProfile*>(nullptr), nullptr, 7);
	EXPECT_EQ(allowed(effects), "");
	effects.collect(late.get(), static_cast<const CProfile*>(nullptr), nullptr, 8);
	EXPECT_EQ(allowed(effects), "CityMall");
}

TEST_F(GUpgradeEffectsTest, WithoutAPlayerOnlyFreeUpgradesCount)
{
	// Without a profile, only upgrades priced 0 count. Camping's Camping1 is in, while the
	// unbought Cafe stays out. The single modifier list comes with Camping, though Camping
	// declares no modifiers.
	effects.collect(upgrades.get(), static_cast<const CProfile*>(nullptr), nullptr, 20);
	EXPECT_EQ(allowed(effects), "Camping1");
	EXPECT_EQ(effects.getModifierLists().size(), 1u);
	EXPECT_FALSE(effects.isBuildingAllowed(internStringId("Cafe")));
	// With no configuration nothing is allowed, whatever the player bought.
	effects.collect(nullptr, playerWho("Cafe").get(), nullptr, 20);
	EXPECT_EQ(allowed(effects), "");
}

TEST_F(GUpgradeEffectsTest, TheLevelsListOfBuildingsLimitsWhatUpgradesAllow)
{
	SmartPointer<GLevelConfiguration> level(new GLevelConfiguration());
	CPropertyCollection properties;
	// The level lists only Camping1 and Cafe, so Hostel1 is filtered out even though it is bought
	// and its Level 2 is reached at location 5. The same call without a level lets it through.
	properties.addString("AvailableBuildingsForBuild", "Camping1;Cafe");
	level->readProperties(properties);
	effects.collect(upgrades.get(), playerWho("Hostel;Cafe").get(), level.get(), 5);
	EXPECT_EQ(allowed(effects), "Cafe Camping1");
	EXPECT_FALSE(effects.isBuildingAllowed(internStringId("Hostel1")));
	effects.collect(upgrades.get(), playerWho("Hostel;Cafe").get(), nullptr, 5);
	EXPECT_TRUE(effects.isBuildingAllowed(internStringId("Hostel1")));
}

TEST_F(GUpgradeEffectsTest, TheFirstFeatureIsAlwaysAllowedLaterOnesNeedAnUpgrade)
{
	// Feature index 0 is allowed for any building, even one no upgrade names, and without any
	// purchase.
	effects.collect(upgrades.get(), playerWho("").get(), nullptr, 5);
	EXPECT_TRUE(effects.isFeatureAllowed(internStringId("Anything"), 0));
	EXPECT_FALSE(effects.isFeatureAllowed(internStringId("Hostel1"), 1));
	// The Hostel upgrade's FeatureIndex of 2 opens index 1 here. Index 2 of Hostel1 and the Cafe's
	// features stay closed.
	effects.collect(upgrades.get(), playerWho("Hostel").get(), nullptr, 5);
	EXPECT_TRUE(effects.isFeatureAllowed(internStringId("Hostel1"), 1));
	EXPECT_FALSE(effects.isFeatureAllowed(internStringId("Hostel1"), 2));
	EXPECT_FALSE(effects.isFeatureAllowed(internStringId("Cafe"), 1));
}

TEST_F(GUpgradeEffectsTest, UnknownAndRepeatedNamesAddNothingTwice)
{
	// Nowhere is not in the shop and adds nothing. Camping and Hostel count once each despite
	// repeats, giving two buildings and two modifier lists.
	effects.collect(upgrades.get(), playerWho("Nowhere;Camping;Camping;Hostel;Hostel").get(), nullptr, 5);
	EXPECT_EQ(allowed(effects), "Camping1 Hostel1");
	EXPECT_EQ(effects.getModifierLists().size(), 2u);
}

// A developer reload of the upgrades while a level runs: the level's lists stay whole.
TEST_F(GUpgradeEffectsTest, ModifierListsInForceOutliveAReloadOfTheUpgrades)
{
	// Once collected, the lists must still apply Hostel's GuestsCountM of 1.1 after the shop is
	// reloaded empty, so the effects keep their own references to them.
	effects.collect(upgrades.get(), playerWho("Hostel").get(), nullptr, 5);
	ASSERT_TRUE(upgrades->load(xmlReader("<UpgradesConfiguration></UpgradesConfiguration>").get()));
	GLevelModifierValues values;
	for (const SmartPointer<GLevelModifierList>& list : effects.getModifierLists())
		list->applyAll(values);
	EXPECT_EQ(describe(values), "GuestsCountM=1.1");
}

TEST_F(GUpgradeEffectsTest, TheCurrentPlayerOfTheProfileManagerIsAsked)
{
	// No player is chosen in the test's profile manager: only the free camping counts.
	ASSERT_EQ(CProfileManager::instance()->getActiveProfile(), nullptr);
	// This overload asks CProfileManager for its active profile. With none chosen, it behaves as
	// with a null profile.
	effects.collect(upgrades.get(), static_cast<const GLevelConfiguration*>(nullptr), 5);
	EXPECT_EQ(allowed(effects), "Camping1");
}
