/*
 * Feeds configuration XML through the real loaders and checks two things: the value each loader
 * ends with, and the log lines captured while it ran. The XML is built here from small wrappers,
 * or in one test read from the shipped first level. The loaders cover levels, buildings, level
 * scores, upgrades, logos, objectives and random events. Table rows pair a file with a reader that
 * renders the checked value as text, the expected text, and the hint the refusal line must carry.
 * Each row opens its own LogCapture before reading, so no row sees another's lines. The last test
 * cuts a valid level at many lengths and expects load to report failure.
 */
#include "../GameTestSupport.h"
#include "ConfigXml.h"
#include "support/LogCapture.h"
#include "data/GBuildingType.h"
#include "data/GBuildingsConfiguration.h"
#include "data/GLevelConfiguration.h"
#include "data/GLevelScores.h"
#include "data/GLogosList.h"
#include "data/GObjectiveList.h"
#include "data/GRandomEventList.h"
#include "data/GUpgrade.h"
#include "data/GUpgradesConfiguration.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

// The shipped configuration files as a tester damages them: numbers huge, negative, infinite or not numbers at
// all, files cut short. Each is read by the real reader; the number is refused with the log line and the
// default stands.
namespace
{
// The exact text compared by equality against captured lines, so the loaders' wording and this
// string must change together.
const char* const Refused = "Number out of range; the default is kept";

// One table row; a null refusedName also means the row must log no problem at all.
struct Case
{
	// Shown by SCOPED_TRACE when a check in the row fails.
	const char* name;
	std::string file;
	// The value the reader ends with, as text.
	std::function<std::string(const std::string& file)> read;
	const char* expected;
	const char* refusedName; // the hint of the log line; null: nothing refused
};

// The Name property is read as the level number (see the huge level number row), so the in-range
// "1" keeps it from being refused and the property under test is the only number that can be.
std::string level(const std::string& inner)
{
	return "<Level><Properties><string Name=\"Name\" Value=\"1\"/>" + inner + "</Properties></Level>";
}

// The result of load is ignored here; only the cut-file test checks it.
SmartPointer<GLevelConfiguration> readLevel(const std::string& file)
{
	SmartPointer<GLevelConfiguration> configuration(new GLevelConfiguration());
	configuration->load(configReader(file).get());
	return configuration;
}

std::string building(const std::string& inner)
{
	// A single building named Camp, the id readBuilding looks up.
	return "<BuildingsConfiguration><Building><Properties><string Name=\"Name\" Value=\"Camp\"/>" + inner +
	       "</Properties></Building></BuildingsConfiguration>";
}

SmartPointer<GBuildingType> readBuilding(const std::string& file)
{
	SmartPointer<GBuildingsConfiguration> configuration(new GBuildingsConfiguration());
	configuration->load(configReader(file).get());
	// Null when the loader left the building out; cost checks for that, while buildTime and
	// buildingLevel dereference directly and so are only given files without a Cost element.
	return configuration->findBuilding(internStringId("Camp"));
}

GLevelScoreEntry readScores(const std::string& file)
{
	GLevelScores scores;
	scores.load(configReader(file).get());
	// Reads the row named level1.
	return scores.lookup("level1");
}

SmartPointer<GUpgrade> readUpgrade(const std::string& file)
{
	SmartPointer<GUpgradesConfiguration> upgrades(new GUpgradesConfiguration());
	upgrades->load(configReader(file).get());
	// Null when the upgrade was left out; price checks for that, obligatory does not and is only
	// given files without a Price.
	return upgrades->findUpgrade(internStringId("Roads"));
}

std::string upgrade(const std::string& inner)
{
	// The numbers sit in child elements' Value attributes, so a refused upgrade number is logged
	// with the hint "Value", not the element name.
	return "<UpgradesConfiguration><Upgrade><Name Value=\"Roads\"/>" + inner + "</Upgrade></UpgradesConfiguration>";
}

std::string objectivesOf(const std::string& objectives)
{
	// A level with objectives and no Properties.
	return "<Level><Objectives>" + objectives + "</Objectives></Level>";
}

std::string objectiveCount(const std::string& file)
{
	// Counts only the objectives the list kept, so "0" means every one was dropped.
	return std::to_string(readLevel(file)->getObjectives()->getCount());
}

std::string text(float value)
{
	// Truncates through long long so floats print without decimals: 25000.0f gives "25000".
	return std::to_string(static_cast<long long>(value));
}

template <class T> std::string pairText(const irr::core::vector2d<T>& pair)
{
	// Joins X and Y with ";" as the files write them: (30000, 60000) gives "30000;60000".
	return text(static_cast<float>(pair.X)) + ";" + text(static_cast<float>(pair.Y));
}

std::string publisherLogoPos(const std::string& file)
{
	SmartPointer<GLogosList> logos(new GLogosList());
	logos->load(configReader(file).get());
	// A QuillLogo element is expected to load as the one publisher logo; "none" flags any other
	// count, unlike a refused position, which reads "0;0".
	return logos->getPublisherLogoCount() == 1 ? pairText(logos->getPublisherLogo(0).pos) : "none";
}

// A range of the one random event of a level, as text.
template <class Get> std::string eventRange(const std::string& file, Get get)
{
	SmartPointer<GLevelConfiguration> level = readLevel(file);
	const GRandomEventList* events = level->getRandomEvents();
	// "none" separates a missing list or a wrong event count from a refused range, which reads
	// "0;0".
	return events && events->getCount() == 1 ? pairText(get(*events->get(0))) : "none";
}

std::string eventOf(const std::string& attributes)
{
	return "<Level><RandomEvents><Event " + attributes + "/></RandomEvents></Level>";
}
} // namespace

TEST(DamagedConfiguration, NumbersOutOfTheirRangeKeepTheDefaultWithALogLine)
{
	// Every reader loads anew and renders one value, so a failure names exactly one property.
	const auto money = [](const std::string& f) { return text(readLevel(f)->getInitMoney()); };
	const auto levelTime = [](const std::string& f) { return std::to_string(readLevel(f)->getLevelTime()); };
	const auto dayLength = [](const std::string& f) { return std::to_string(readLevel(f)->getDayLength()); };
	const auto expert = [](const std::string& f) { return std::to_string(readLevel(f)->getExpertScore()); };
	const auto number = [](const std::string& f) { return std::to_string(readLevel(f)->getLevelNumber()); };
	// A building or upgrade whose price is refused is left out of its configuration: never free.
	const auto cost = [](const std::string& f)
	{
		SmartPointer<GBuildingType> b = readBuilding(f);
		return b ? text(b->getCost()) : std::string("left out");
	};
	const auto sellTime = [](const std::string& f) { return pairText(readLevel(f)->getBuildingsSellTime()); };
	const auto buildTime = [](const std::string& f) { return text(readBuilding(f)->getBuildTime()); };
	const auto buildingLevel = [](const std::string& f) { return std::to_string(readBuilding(f)->getLevel()); };
	const auto scoreTime = [](const std::string& f) { return std::to_string(readScores(f).time); };
	const auto score = [](const std::string& f) { return std::to_string(readScores(f).score); };
	const auto obligatory = [](const std::string& f) { return std::to_string(readUpgrade(f)->getObligatoryLevel()); };
	const auto price = [](const std::string& f)
	{
		SmartPointer<GUpgrade> u = readUpgrade(f);
		return u ? std::to_string(u->getPrice()) : std::string("left out");
	};
	const auto letterMoney = [](const std::string& f)
	{ return eventRange(f, [](const GRandomEvent& event) { return event.getMoneyRange(); }); };
	const auto weatherTime = [](const std::string& f)
	{ return eventRange(f, [](const GRandomEvent& event) { return event.getDurationTimeRange(); }); };

	// The refused rows show each default that stands. Money stays at 0 and LevelTime at -1.
	// DayLength stays at 60 and BuildTime at 5000. Sell time stays at 10000;60000, and event
	// ranges at 0;0. An int element given for a float Cost and a "+5000" with a sign are refused
	// as well. A zero cost drops the building rather than making it free.
	const Case cases[] = {
	    {"money in range", level("<float Name=\"InitMoney\" Value=\"25000\"/>"), money, "25000", nullptr},
	    {"huge money", level("<float Name=\"InitMoney\" Value=\"1e30\"/>"), money, "0", "InitMoney"},
	    {"infinite money", level("<float Name=\"InitMoney\" Value=\"1e999\"/>"), money, "0", "InitMoney"},
	    {"negative infinite money", level("<float Name=\"InitMoney\" Value=\"-1e999\"/>"), money, "0", "InitMoney"},
	    {"huge level time", level("<int Name=\"LevelTime\" Value=\"2000000000\"/>"), levelTime, "-1", "LevelTime"},
	    {"negative level time", level("<int Name=\"LevelTime\" Value=\"-7\"/>"), levelTime, "-1", "LevelTime"},
	    {"huge day length", level("<int Name=\"DayLength\" Value=\"99999999999\"/>"), dayLength, "60", "DayLength"},
	    {"negative expert score", level("<int Name=\"ExpertScore\" Value=\"-5\"/>"), expert, "0", "ExpertScore"},
	    {"huge level number",
	     "<Level><Properties><string Name=\"Name\" Value=\"99999999999\"/></Properties></Level>", number, "0",
	     "Name"},
	    {"huge cost", building("<float Name=\"Cost\" Value=\"3e38\"/>"), cost, "0", "Cost"},
	    {"no-number money", level("<float Name=\"InitMoney\" Value=\"nan\"/>"), money, "0", "InitMoney"},
	    {"money with a sign the reader skips", level("<float Name=\"InitMoney\" Value=\"+5000\"/>"), money, "0",
	     "InitMoney"},
	    {"no-number level time", level("<int Name=\"LevelTime\" Value=\"nan\"/>"), levelTime, "-1", "LevelTime"},
	    {"no-number day length", level("<int Name=\"DayLength\" Value=\"nan\"/>"), dayLength, "60", "DayLength"},
	    {"sell time in range", level("<vector2d Name=\"BuildingsSellTime\" Value=\"30000;60000\"/>"), sellTime,
	     "30000;60000", nullptr},
	    {"no-number sell time", level("<vector2d Name=\"BuildingsSellTime\" Value=\"nan;nan\"/>"), sellTime,
	     "10000;60000", "BuildingsSellTime"},
	    {"no-number cost of a building", building("<int Name=\"Level\" Value=\"1\"/><float Name=\"Cost\" Value=\"nan\"/>"),
	     cost, "left out", "Cost"},
	    {"cost of another type", building("<int Name=\"Level\" Value=\"1\"/><int Name=\"Cost\" Value=\"15000\"/>"),
	     cost, "left out", "Cost"},
	    {"zero cost", building("<int Name=\"Level\" Value=\"1\"/><float Name=\"Cost\" Value=\"0\"/>"), cost,
	     "left out", "Cost"},
	    {"priced building", building("<int Name=\"Level\" Value=\"1\"/><float Name=\"Cost\" Value=\"15000\"/>"),
	     cost, "15000", nullptr},
	    {"no-number build time", building("<float Name=\"BuildTime\" Value=\"nan\"/>"), buildTime, "5000",
	     "BuildTime"},
	    {"no-number score time", "<LevelScores><Level Name=\"level1\" Score=\"5\" Time=\"nan\"/></LevelScores>",
	     scoreTime, "0", "Time"},
	    {"negative huge build time", building("<float Name=\"BuildTime\" Value=\"-1e20\"/>"), buildTime, "5000",
	     "BuildTime"},
	    {"huge building level", building("<int Name=\"Level\" Value=\"2147483647\"/>"), buildingLevel, "0", "Level"},
	    {"huge score time", "<LevelScores><Level Name=\"level1\" Score=\"5\" Time=\"4000000000\"/></LevelScores>",
	     scoreTime, "0", "Time"},
	    {"negative score", "<LevelScores><Level Name=\"level1\" Score=\"-100\"/></LevelScores>", score, "0",
	     "Score"},
	    {"huge obligatory level", upgrade("<ObligatoryLevel Value=\"2147483647\"/>"), obligatory, "0", "Value"},
	    {"infinite price", upgrade("<Price Value=\"1e999\"/>"), price, "left out", "Value"},
	    {"price in range", upgrade("<Price Value=\"800\"/>"), price, "800", nullptr},
	    {"no-number price", upgrade("<Price Value=\"nan\"/>"), price, "left out", "Value"},
	    {"empty price", upgrade("<Price Value=\"\"/>"), price, "left out", "Value"},
	    {"no-number obligatory level", upgrade("<ObligatoryLevel Value=\"nan\"/>"), obligatory, "0", "Value"},
	    {"logo in place", "<Logos><QuillLogo Image=\"q.png\" Pos=\"16;704\"/></Logos>", publisherLogoPos, "16;704",
	     nullptr},
	    {"logo far off", "<Logos><QuillLogo Image=\"q.png\" Pos=\"16;1e30\"/></Logos>", publisherLogoPos, "0;0", "Pos"},
	    {"letter money in range", eventOf("Type=\"OneTimeLetterRequest\" MoneyRange=\"1000;5000\""), letterMoney,
	     "1000;5000", nullptr},
	    {"infinite letter money", eventOf("Type=\"OneTimeLetterRequest\" MoneyRange=\"1000;1e999\""), letterMoney,
	     "0;0", "MoneyRange"},
	    {"huge weather time", eventOf("Type=\"RegularWeatherEffectRequest\" DurationTimeRange=\"5000;99999999999\""),
	     weatherTime, "0;0", "DurationTimeRange"},
	    {"no-number letter money", eventOf("Type=\"OneTimeLetterRequest\" MoneyRange=\"nan;nan\""), letterMoney,
	     "0;0", "MoneyRange"},
	    {"no-number weather time", eventOf("Type=\"RegularWeatherEffectRequest\" DurationTimeRange=\"nan;5000\""),
	     weatherTime, "0;0", "DurationTimeRange"},
	};
	for (const Case& c : cases)
	{
		// Names the failing row, since all rows share one test.
		SCOPED_TRACE(c.name);
		// Created inside the loop so it only holds what this row's read logged.
		LogCapture log;
		EXPECT_EQ(c.read(c.file), c.expected);
		if (c.refusedName)
		{
			// An ASSERT inside the loop ends the whole test at the first row that logs no refusal.
			ASSERT_TRUE(log.contains(Refused, 1)) << log.dump();
			// The hint must match as well, so a refusal of some other attribute in the same file
			// does not pass.
			bool named = false;
			for (const LogCapture::Line& line : log.lines)
				named = named || (line.text == Refused && line.hint == c.refusedName);
			EXPECT_TRUE(named) << log.dump();
		}
		else
		{
			// A row with nothing refused must log no problem of any kind, not just no refusal.
			EXPECT_EQ(log.problemCount(), 0u) << log.dump();
		}
	}
}

// An objective whose numbers are refused is no goal: it is dropped, so a level whose objectives are all damaged
// has none (and the play screen refuses to start it).
TEST(DamagedConfiguration, ObjectivesWithRefusedNumbersAreDropped)
{
	// Every refused number drops its objective, zero targets and a missing Value included. In "one
	// of two damaged" the valid Workers objective stays, giving "1".
	const Case cases[] = {
	    {"valid", objectivesOf("<Objective Type=\"Money\" Value=\"40000\"/>"), objectiveCount, "1", nullptr},
	    {"negative money", objectivesOf("<Objective Type=\"Money\" Value=\"-40000\"/>"), objectiveCount, "0",
	     "Value"},
	    {"infinite income", objectivesOf("<Objective Type=\"Income\" Value=\"1e999\"/>"), objectiveCount, "0",
	     "Value"},
	    {"negative workers", objectivesOf("<Objective Type=\"Workers\" Value=\"-1\"/>"), objectiveCount, "0",
	     "Value"},
	    {"huge guests", objectivesOf("<Objective Type=\"GuestsCount\" Value=\"99999999999\"/>"), objectiveCount,
	     "0", "Value"},
	    {"one of two damaged",
	     objectivesOf("<Objective Type=\"Money\" Value=\"-1\"/><Objective Type=\"Workers\" Value=\"3\"/>"),
	     objectiveCount, "1", "Value"},
	    {"no-number money", objectivesOf("<Objective Type=\"Money\" Value=\"nan\"/>"), objectiveCount, "0",
	     "Value"},
	    {"no-number typed count",
	     objectivesOf("<Objective Type=\"HaveTypedBuildingsCount\" BuildingTypes=\"Camping1\" Value=\"nan\"/>"),
	     objectiveCount, "0", "Value"},
	    {"no-number history count", objectivesOf("<Objective Type=\"TypedHistoryActionsCount\" Action=\"4\" Value=\"nan\"/>"),
	     objectiveCount, "0", "Value"},
	    {"zero guests", objectivesOf("<Objective Type=\"GuestsCount\" Value=\"0\"/>"), objectiveCount, "0", "Value"},
	    {"zero money", objectivesOf("<Objective Type=\"Money\" Value=\"0\"/>"), objectiveCount, "0", "Value"},
	    {"no target", objectivesOf("<Objective Type=\"Workers\"/>"), objectiveCount, "0", "Value"},
	    {"no-number feature indices",
	     objectivesOf("<Objective Type=\"HaveConcurrentFeatures\" BuildingTypes=\"Cafe\" FeatureIndices=\"nan\"/>"),
	     objectiveCount, "0", "FeatureIndices"},
	    {"negative served guests",
	     objectivesOf("<Objective Type=\"HaveTypedBuildingsCount\" Value=\"2\" MinServedGuests=\"-3\"/>"),
	     objectiveCount, "0", "MinServedGuests"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		EXPECT_EQ(c.read(c.file), c.expected);
		// Compares booleans, so an unexpected refusal line in a valid row fails as surely as a
		// missing one.
		EXPECT_EQ(log.contains(Refused, 1), c.refusedName != nullptr) << log.dump();
		// The list logs its own skip line alongside the number's refusal.
		EXPECT_EQ(log.contains("Objective with a number out of range skipped", 1), c.refusedName != nullptr)
		    << log.dump();
	}
}

// A goal met before any play would be a free win: a target below one and a type list that leaves nothing to count
// are refused as a damaged number is.
TEST(DamagedConfiguration, GoalsMetBeforeAnyPlayAreDropped)
{
	struct Goal
	{
		const char* name;
		const char* objective;
		// Either the log text expected for a dropped goal, or null when the objective must be
		// kept.
		const char* logged; // null: kept
	};
	// Type lists that are absent, empty or give no pair drop the goal with their own line; a
	// target below one logs the number refusal.
	const Goal cases[] = {
	    {"each type with types", "Type=\"HaveEachTypeBuildingsCount\" BuildingTypes=\"Cafe;Statue\" Value=\"1\"",
	     nullptr},
	    {"each type without types", "Type=\"HaveEachTypeBuildingsCount\" Value=\"2\"",
	     "Objective without building types"},
	    {"each type with an empty list", "Type=\"HaveEachTypeBuildingsCount\" BuildingTypes=\"\" Value=\"2\"",
	     "Objective without building types"},
	    {"features without pairs", "Type=\"HaveConcurrentFeatures\" FeatureIndices=\"1\"",
	     "Objective without building types"},
	    {"negative count", "Type=\"HaveTypedBuildingsCount\" Value=\"-3\"", Refused},
	    {"zero income", "Type=\"Income\" Value=\"0\"", Refused},
	};
	for (const Goal& c : cases)
	{
		SCOPED_TRACE(c.name);
		LogCapture log;
		// One objective per row: "1" when kept, "0" when dropped.
		EXPECT_EQ(objectiveCount(objectivesOf(std::string("<Objective ") + c.objective + "/>")), c.logged ? "0" : "1");
		if (c.logged)
			EXPECT_TRUE(log.contains(c.logged, 1)) << log.dump();
		else
			EXPECT_EQ(log.problemCount(), 0u) << log.dump();
	}
}

// The first level as a tester damages it: every number written as "nan". No goal is left, so the play screen
// refuses the level; the properties keep their defaults instead of reading as 0.
TEST(DamagedConfiguration, TheFirstLevelWithEveryNumberNanHasNoGoal)
{
	// Reads the shipped level from the source tree, so the test follows edits to that file.
	std::ifstream in(sourceDir() + "/assets/levels/level1/LevelConfiguration.xml");
	ASSERT_TRUE(in.good());
	std::stringstream whole;
	whole << in.rdbuf();
	// Rewrites every quoted value starting with a digit or minus and digit as "nan". That includes
	// a pair such as "16;704", which becomes one "nan". Values starting with "+" or "." are left
	// alone.
	const std::string nan =
	    std::regex_replace(whole.str(), std::regex("=\"-?[0-9][0-9.e]*(;-?[0-9][0-9.e]*)?\""), "=\"nan\"");
	// Fails if nothing matched, which would leave the test checking an undamaged file.
	ASSERT_NE(nan, whole.str());
	LogCapture log;
	SmartPointer<GLevelConfiguration> level(new GLevelConfiguration());
	// Reading still completes; only the values are refused.
	EXPECT_TRUE(level->load(configReader(nan).get()));
	EXPECT_EQ(level->getObjectives()->getCount(), 0u);
	EXPECT_TRUE(log.contains("Objective with a number out of range skipped", 1)) << log.dump();
	EXPECT_EQ(level->getInitMoney(), 0.0f);
	EXPECT_EQ(level->getDayLength(), GLevelConfiguration::DefaultDayLength);
	EXPECT_EQ(level->getBuildingsSellTime(), irr::core::vector2df(10000.0f, 60000.0f));
	// The repair requests keep their default period rather than coming every tick.
	bool periodRefused = false;
	// The period range of some random event must have been refused by name.
	for (const LogCapture::Line& line : log.lines)
		periodRefused = periodRefused || (line.text == Refused && line.hint == "PeriodRange");
	EXPECT_TRUE(periodRefused) << log.dump();
}

// A file cut anywhere reads without a fault; the reader says it did not reach the end.
TEST(DamagedConfiguration, CutFilesReportThatTheyEndedEarly)
{
	const std::string whole = "<Level><Objectives><Objective Type=\"Money\" Value=\"40000\"/></Objectives>"
	                          "<Properties><string Name=\"Name\" Value=\"1\"/><float Name=\"InitMoney\" "
	                          "Value=\"5000\"/></Properties></Level>";
	SmartPointer<GLevelConfiguration> full(new GLevelConfiguration());
	// The whole text loads, so the failures below come from the cuts alone.
	EXPECT_TRUE(full->load(configReader(whole).get()));
	// Tries prefixes from the empty string up to two characters short of the whole; `length + 1 <
	// size` stops there.
	for (size_t length = 0; length + 1 < whole.size(); ++length)
	{
		SCOPED_TRACE(length);
		SmartPointer<GLevelConfiguration> cut(new GLevelConfiguration());
		// Every prefix must report that the file ended early, the empty one included.
		EXPECT_FALSE(cut->load(configReader(whole.substr(0, length)).get()));
	}
}
