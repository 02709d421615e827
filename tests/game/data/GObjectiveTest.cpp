/*
 * Loads one Objective element into a GObjectiveList, hands it out as its own pointer, and checks
 * its text, hint, progress text and completion. The checks run against a FakeObjectiveLevel whose
 * fields each test sets directly. SetUp gives the dictionary texts with a #p placeholder, so "Hire
 * #p workers" with a Value of 4 reads "Hire 4 workers". Tests cover plain values, typed building
 * counts with filters, per-type counts, history actions and feature pairs.
 */
#include "data/GObjective.h"

#include "LevelDataTestSupport.h"
#include "ObjectiveTestSupport.h"
#include "content/CDictionary.h"
#include "data/GObjectiveList.h"

#include <gtest/gtest.h>

namespace
{
// Copies the listed states into the array type the fake buildings hold.
irr::core::array<int> featureStates(std::initializer_list<int> states)
{
	irr::core::array<int> list;
	for (int state : states)
		list.push_back(state);
	return list;
}

// Objectives read from Objective elements, checked against a level of plain values.
class Objectives : public testing::Test
{
protected:
	void SetUp() override
	{
		dictionary->setText("MoneyDollar", L"$#p");
		dictionary->setText("Obj_Income", L"Earn #p a day");
		dictionary->setText("Obj_IncomeFull", L"Earn at least #p every day");
		dictionary->setText("Obj_Workers", L"Hire #p workers");
		dictionary->setText("Obj_HaveGuests", L"Welcome #p guests");
	}

	// The one objective of an Objectives element holding the given Objective attributes.
	SmartPointer<GObjective> objective(const std::string& attributes)
	{
		// Loading replaces the list's contents, so only this objective is in it.
		list->load(xmlOnFirstElement("<Objectives><Objective " + attributes + "/></Objectives>").get());
		// Null when the objective was dropped, e.g. a type list without types.
		if (list->getCount() != 1)
			return nullptr;
		// Grabbed before wrapping; tests keep using objectives after later calls reload the list.
		list->get(0)->grab();
		return SmartPointer<GObjective>(list->get(0));
	}

	// The level is the fixture's, so progress reflects whatever the test set on it.
	std::string progress(GObjective& o) { return wideText(o.getProgressText(level, *dictionary)); }

	SmartPointer<GObjectiveList> list{new GObjectiveList()};
	SmartPointer<CDictionary> dictionary{new CDictionary()};
	FakeObjectiveLevel level;
};
} // namespace

TEST_F(Objectives, ListKeepsKnownTypesInFileOrder)
{
	// Only Money and GuestsCount stay. BuildTime is unknown and lowercase "workers" is not a
	// match. The Objective nested in Other and the one after the closing tag are not read.
	list->load(xmlOnFirstElement("<Objectives>\n"
	                             "<Objective Type=\"Money\" Value=\"5000\" InfoStr=\"Save up\"/>\n"
	                             "<Objective Type=\"BuildTime\" Value=\"1\"/>\n"
	                             "<Objective Type=\"workers\" Value=\"1\"/>\n"
	                             "<Other><Objective Type=\"Income\"/></Other>\n"
	                             "<Objective Type=\"GuestsCount\" Value=\"40\"/>\n"
	                             "</Objectives>\n<Objective Type=\"Workers\" Value=\"3\"/>")
	               .get());
	ASSERT_EQ(list->getCount(), 2u);
	// InfoStr replaces the dictionary text.
	EXPECT_EQ(wideText(list->get(0)->getText(*dictionary, false)), "Save up");
	EXPECT_EQ(wideText(list->get(1)->getText(*dictionary, false)), "Welcome 40 guests");
	// Loading again replaces the list; an empty element gives none.
	list->load(xmlOnFirstElement("<Objectives/>").get());
	EXPECT_EQ(list->getCount(), 0u);
	// The type name must match exactly; a trailing space gives no objective.
	EXPECT_FALSE(createObjective(L"Money ").get());
}

TEST_F(Objectives, ValueObjectivesCompareTheLevelValues)
{
	struct Case
	{
		const char* attributes;
		const char* text;
		const char* hint;
	};
	// Income 12500.9 reads "12,500": the fraction dropped and thousands grouped.
	const Case cases[] = {
	    {"Type=\"Money\" Value=\"2000000\" InfoStr=\"Be rich\"", "Be rich", "%GamePlay_CompleteHintMoney%"},
	    {"Type=\"Income\" Value=\"12500.9\"", "Earn 12,500 a day", "%GamePlay_CompleteHintIncome%"},
	    {"Type=\"Workers\" Value=\"4\"", "Hire 4 workers", "%GamePlay_CompleteHintWorkers%"},
	    {"Type=\"GuestsCount\" Value=\"150\"", "Welcome 150 guests", "%GamePlay_CompleteHintGuests%"},
	};
	for (const Case& c : cases)
	{
		SmartPointer<GObjective> o = objective(c.attributes);
		ASSERT_TRUE(o) << c.attributes;
		EXPECT_EQ(wideText(o->getText(*dictionary, false)), c.text);
		EXPECT_EQ(wideText(o->getHintText()), c.hint);
		// A fresh level holds nothing, so no target can be met yet.
		level = FakeObjectiveLevel();
		EXPECT_FALSE(o->isComplete(level)) << c.attributes;
	}
	EXPECT_EQ(wideText(objective("Type=\"Income\" Value=\"12500\"")->getText(*dictionary, true)),
	          "Earn at least 12,500 every day");

	level.money = 1234567.6f;
	level.income = 12500.0f;
	level.workers = 4;
	level.guests = 149;
	SmartPointer<GObjective> money = objective("Type=\"Money\" Value=\"2000000\"");
	// The money in the progress rounds 1234567.6 up to 1,234,568.
	EXPECT_EQ(progress(*money), "$1,234,568/$2,000,000");
	EXPECT_FALSE(money->isComplete(level));
	level.money = 2000000.0f;
	EXPECT_TRUE(money->isComplete(level));
	SmartPointer<GObjective> income = objective("Type=\"Income\" Value=\"12500\"");
	// Equal to the target counts as met: 12500 of 12500.
	EXPECT_TRUE(income->isComplete(level));
	EXPECT_EQ(progress(*income), "$12,500/$12,500");
	SmartPointer<GObjective> workers = objective("Type=\"Workers\" Value=\"4\"");
	EXPECT_TRUE(workers->isComplete(level));
	EXPECT_EQ(progress(*workers), "4/4");
	SmartPointer<GObjective> guests = objective("Type=\"GuestsCount\" Value=\"150\"");
	// One short still fails: 149 of 150.
	EXPECT_FALSE(guests->isComplete(level));
	EXPECT_EQ(progress(*guests), "149/150");
}

TEST_F(Objectives, TypedCountFiltersByTypePlaceAndOwnership)
{
	level.build("Place1", "Hostel1");
	level.build("Place2", "Hostel1").owned = false;
	level.build("Place3", "Camping1");
	level.build("Place4", "Hostel1").condition = 1;
	level.build("Place5", "Hostel1").forSale = true;
	struct Case
	{
		const char* attributes;
		const char* progress;
	};
	// Without MustOwn all four hostels count, unowned, broken and for-sale alike, and progress is
	// not capped at the target: 4/2. With MustOwn="true" only Place1 is left. Types and places
	// combine: Place1, Place3 and Place4 all match a listed type, giving 3.
	const Case cases[] = {
	    {"BuildingTypes=\"Hostel1\" Value=\"2\"", "4/2"},
	    {"BuildingTypes=\"Hostel1\" MustOwn=\"true\" Value=\"2\"", "1/2"},
	    // Only "true" exactly asks for ownership.
	    {"BuildingTypes=\"Hostel1\" MustOwn=\"True\" Value=\"2\"", "4/2"},
	    {"BuildingTypes=\"Hostel1;Camping1\" PlaceNames=\"Place1;Place3;Place4\" Value=\"3\"", "3/3"},
	    {"PlaceNames=\"Place3\" Value=\"1\"", "1/1"},
	};
	for (const Case& c : cases)
	{
		SmartPointer<GObjective> o = objective(std::string("Type=\"HaveTypedBuildingsCount\" ") + c.attributes);
		ASSERT_TRUE(o);
		EXPECT_EQ(progress(*o), c.progress) << c.attributes;
	}
}

TEST_F(Objectives, TypedCountTestsTheIncomeBonusBeforeTheServedGuests)
{
	level.build("A", "Hostel1").incomeBonus = 20.0f;
	level.build("B", "Hostel1").servedGuests = 50;
	GObjectiveBuilding& c = level.build("C", "Hostel1");
	c.incomeBonus = 10.0f;
	c.servedGuests = 50;
	// Both minimums: only the bonus is tested.
	EXPECT_EQ(progress(*objective("Type=\"HaveTypedBuildingsCount\" MinIncomeBonus=\"10\" MinServedGuests=\"40\" "
	                              "Value=\"3\"")),
	          "2/3");
	// Guests alone: B and C have 50, at least 40, so 2.
	EXPECT_EQ(progress(*objective("Type=\"HaveTypedBuildingsCount\" MinServedGuests=\"40\" Value=\"3\"")), "2/3");
	// Only A's 20 reaches 15.
	EXPECT_EQ(progress(*objective("Type=\"HaveTypedBuildingsCount\" MinIncomeBonus=\"15\" Value=\"1\"")), "1/1");
}

TEST_F(Objectives, AnEmptyTypeListMeansAnyBuiltBuildingNeverAnEmptyPlace)
{
	// An empty place with a high bonus, a building being demolished and one being upgraded from level 1.
	level.build("Empty", "EmptyPlace", 0).incomeBonus = 50.0f;
	GObjectiveBuilding& demolished = level.build("Gone", "Hostel1");
	demolished.workKind = 2;
	demolished.incomeBonus = 50.0f;
	GObjectiveBuilding& upgrading = level.build("Up", "Hostel2", 2);
	upgrading.workKind = 1;
	upgrading.previous = {true, internStringId("Hostel1"), 1};
	upgrading.incomeBonus = 50.0f;
	// In both cases only the upgrading building counts; the empty place and the one being
	// demolished do not, even with a bonus of 50.
	for (const char* attributes : {"Value=\"1\"", "MinIncomeBonus=\"20\" Value=\"1\""})
	{
		SmartPointer<GObjective> any = objective(std::string("Type=\"HaveTypedBuildingsCount\" ") + attributes);
		EXPECT_EQ(progress(*any), "1/1") << attributes;
	}
	// The upgrade counts as its level-1 record until it is done.
	EXPECT_EQ(progress(*objective("Type=\"HaveTypedBuildingsCount\" BuildingTypes=\"Hostel1\" Value=\"1\"")), "1/1");
	// Until the upgrade finishes it does not count as Hostel2.
	EXPECT_EQ(progress(*objective("Type=\"HaveTypedBuildingsCount\" BuildingTypes=\"Hostel2\" Value=\"1\"")), "0/1");
}

TEST_F(Objectives, EachTypeCountsEveryTypeUpToValue)
{
	for (const char* place : {"P1", "P2", "P3"})
		level.build(place, "Hostel1");
	SmartPointer<GObjective> each =
	    objective("Type=\"HaveEachTypeBuildingsCount\" BuildingTypes=\"Hostel1;Cafe\" Value=\"2\"");
	// The target is Value times the types, 2 × 2 = 4. The three hostels count as 2, capped at
	// Value, and there are no cafes: 2/4.
	EXPECT_EQ(progress(*each), "2/4");
	EXPECT_FALSE(each->isComplete(level));
	level.build("P4", "Cafe");
	level.build("P5", "Cafe").owned = false;
	// The unowned cafe counts here, bringing Cafe to 2.
	EXPECT_TRUE(each->isComplete(level));
	// With MustOwn the unowned cafe drops: 2 + 1 = 3.
	EXPECT_EQ(progress(*objective("Type=\"HaveEachTypeBuildingsCount\" BuildingTypes=\"Hostel1;Cafe\" Value=\"2\" "
	                              "MustOwn=\"true\"")),
	          "3/4");
	// The largest target a file may hold (larger ones are refused as damaged), times the types, is held at
	// the top of the int range.
	EXPECT_EQ(progress(*objective("Type=\"HaveEachTypeBuildingsCount\" BuildingTypes=\"Hostel1;Cafe;Bar\" "
	                              "Value=\"1000000000\"")),
	          "5/2147483647");
	// Without types there would be nothing to have, a goal met before any play: the objective is refused.
	EXPECT_FALSE(objective("Type=\"HaveEachTypeBuildingsCount\" Value=\"2\"").get());
}

TEST_F(Objectives, HistoryCountMatchesActionTypeAndPlace)
{
	// Each entry holds an action, a building type and a place.
	level.history = {{4, internStringId("Hostel1"), internStringId("P1")},
	                 {4, internStringId("Cafe"), internStringId("P2")},
	                 {8, internStringId("Hostel1"), internStringId("P1")},
	                 {4, internStringId("Hostel1"), internStringId("P3")}};
	struct Case
	{
		const char* attributes;
		const char* progress;
	};
	// Action 4 alone gives 3 and with Hostel1 gives 2 (P1, P3); P3 narrows it to 1. Action 8
	// matches one entry, and with no Action nothing counts.
	for (const Case& c :
	     {Case{"Action=\"4\" Value=\"3\"", "3/3"}, Case{"Action=\"4\" BuildingTypes=\"Hostel1\" Value=\"3\"", "2/3"},
	      Case{"Action=\"4\" BuildingTypes=\"Hostel1\" PlaceNames=\"P3\" Value=\"1\"", "1/1"},
	      Case{"Action=\"8\" Value=\"2\"", "1/2"}, Case{"Value=\"1\"", "0/1"}})
		EXPECT_EQ(progress(*objective(std::string("Type=\"TypedHistoryActionsCount\" ") + c.attributes)), c.progress)
		    << c.attributes;
}

TEST_F(Objectives, ConcurrentFeaturesPairTypesWithFeatureIndicesOneBuildingEach)
{
	// Three types and two indices make two pairs: (Hostel1, feature 1) and (Hostel1, feature 0).
	SmartPointer<GObjective> features =
	    objective("Type=\"HaveConcurrentFeatures\" BuildingTypes=\"Hostel1;Hostel1;Cafe\" FeatureIndices=\"1;0\" "
	              "InfoStr=\"Party\"");
	GObjectiveBuilding& first = level.build("P1", "Hostel1");
	first.featureStates = featureStates({1, 1});
	// Each building can fill only one pair, so a hostel running both features still gives 1/2.
	EXPECT_EQ(progress(*features), "1/2");
	EXPECT_FALSE(features->isComplete(level));
	// A second hostel running feature 0 makes the second pair; a broken one would not.
	GObjectiveBuilding& second = level.build("P2", "Hostel1");
	second.featureStates = featureStates({1});
	second.condition = 1;
	// The second hostel runs feature 0, but condition 1 keeps it out.
	EXPECT_FALSE(features->isComplete(level));
	// back() is the second hostel, added last.
	level.buildings.back().condition = 0;
	EXPECT_TRUE(features->isComplete(level));
	// Once met it stays met until the level starts it again.
	level.buildings.clear();
	EXPECT_TRUE(features->isComplete(level));
	// The completion stays latched, but progress is counted again from the now empty level.
	EXPECT_EQ(progress(*features), "0/2");
	// start() clears the latch, so the empty level no longer completes.
	features->start();
	EXPECT_FALSE(features->isComplete(level));
	// A feature index past the building's features never counts.
	level.build("P3", "Hostel1").featureStates = featureStates({1});
	// The building has one state, so index 3 finds nothing.
	EXPECT_EQ(progress(*objective("Type=\"HaveConcurrentFeatures\" BuildingTypes=\"Hostel1\" FeatureIndices=\"3\"")),
	          "0/1");
}
