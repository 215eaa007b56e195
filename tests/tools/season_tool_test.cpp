// The season tool, run as a developer runs it, on the game folder of the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "formats/pakwrite.h"
#include "support/gamefiles.h"
#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

GameRun Season(const std::string& args) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL "' " + args);
}

// The run's report lines; a data warning (a surname that a club record cannot hold) is none of them.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        if (text.compare(start, 9, "Warning: ") != 0) lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(SeasonToolTest, BadArgumentsGiveTheUsageAndExitCode2) {
    const char* const cases[] = {
        "",
        "--nation 0 --seed 1",
        "--nation 2 --seed 1 --days 1",
        "--nation -1 --seed 1 --days 1",
        "--nation 0 --seed 4294967296 --days 1",
        "--nation 0 --seed 1 --days 36501",
        "--nation 0 --seed 1x --days 1",
        "--nation 0 --seed 1 --days",
        "--nation 0 --nation 1 --seed 1 --days 1",
        "--nation 0 --seed 1 --days 1 --colour red",
        "--nation 0 --seed 1 --days 1 --game ''",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        GameRun run = Season(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: season --nation N --seed S --days D [--game DIR]"),
                  std::string::npos)
            << run.output;
    }
    GameRun help = Season("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--game DIR"), std::string::npos);
}

// A report that never reached its reader is a failed run, whatever else went well.
TEST(SeasonToolTest, AReportThatCannotBeWrittenFailsTheRun) {
    const GameRun run = RunCommand("(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_SEASON_TOOL
                                   "' --nation 0 --seed 1 --days 0 >/dev/full)");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("season: the report could not be written: No space left on device"),
              std::string::npos)
        << run.output;
}

// A folder for a case: "DIR" in the arguments and the texts stands for it.
using MakeFolder = void (*)(const TempDir& dir);

void TeamFileBreakingARule(const TempDir& dir) {
    MakeGameFolder(dir.path());
    std::vector<TeamFileRow> teams(3);
    teams[2].division = 9;
    auto write = [&dir](const std::string& name, const std::vector<uint8_t>& bytes) {
        dir.Write(name, std::string(bytes.begin(), bytes.end()));
    };
    write("TBX/Loaddata/player0.Dat", PlayerFileBytes({}));
    write("TBX/Loaddata/team0.Dat", TeamFileBytes(teams));
    std::ofstream(dir / "pakfiles/hdcommon.pkl", std::ios::binary)
        << "intro\\stad.fil\r\nTBX\\Loaddata\\player0.Dat\r\nTBX\\Loaddata\\team0.Dat\r\n";
}

// The common set as an index whose data file lost its end.
void IndexPastItsData(const TempDir& dir) {
    MakeGameFolder(dir.path());
    std::remove((dir / "pakfiles/hdcommon.pkl").c_str());
    std::string error;
    ASSERT_TRUE(WritePakSet(dir / "pakfiles/hdcommon", {{"intro\\stad.fil", std::vector<uint8_t>(64, 7)}},
                            PAK_STORE_RAW, &error))
        << error;
    std::filesystem::resize_file(dir / "pakfiles/hdcommon.pkd", 10);
}

enum class Match { Start, Contains, Whole };

struct Failure {
    const char* name;
    MakeFolder setup;
    std::string args;
    int exitCode;
    std::string text;
    Match match;
};

std::string Replace(std::string text, const std::string& dir) {
    for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir);
    return text;
}

// Every way the tool fails: its exit code and what it says, with the usage after a bad argument.
TEST(SeasonToolTest, EachFailureHasItsExitCodeAndMessage) {
    const std::string run = "--nation 0 --seed 1 --days 1 --game 'DIR'";
    const MakeFolder none = [](const TempDir&) {};
    const MakeFolder linked = [](const TempDir& dir) { LinkBuildGameFolder(dir.path()); };
    const std::vector<Failure> cases = {
        {"save to the data disc's slot", none, "--nation 1 --seed 1 --days 1 --save 100", 2,
         "season: slot 100 is the data disc's and is never written\n", Match::Start},
        {"unknown last option", none, "--nation 0 --seed 1 --days 1 --bogus", 2,
         "season: unknown option '--bogus'\n", Match::Start},
        {"option without its value", none, "--nation 0 --seed 1 --days", 2,
         "season: '--days' needs a value\n", Match::Start},
        {"repeated option", none, "--nation 0 --nation 1 --seed 1 --days 1", 2,
         "season: repeated option '--nation'\n", Match::Start},
        {"number after a blank", none, "--nation ' 0' --seed 1 --days 1", 2, "season: bad nation ' 0'\n",
         Match::Start},
        {"no game folder", none, "--nation 0 --seed 1 --days 1 --game 'DIR/none'", 2,
         "season: no game folder 'DIR/none'\n", Match::Start},
        {"no pak sets", none, run, 1,
         "Error: PakFileAdd(): no index or list file found\nWhile reading pak set 'pakfiles\\hdextra'\n",
         Match::Contains},
        {"index past its data", IndexPastItsData, run, 1,
         "Abort error: AddIndex(): offset outside the index or data file\n(File: pakfile  Line: ",
         Match::Contains},
        {"no nation's files", [](const TempDir& dir) { MakeGameFolder(dir.path()); },
         "--nation 1 --seed 1 --days 1 --game 'DIR'", 1,
         "Error: PakOpenFile(): file 'TBX\\LOADDATA\\PLAYER1.DAT' not found", Match::Contains},
        // A data error: that line alone, nothing printed of a game.
        {"team file breaking a rule", TeamFileBreakingARule, run, 1,
         "Error: LoadPlayerAndTeamFiles(): team file record 2: division 9 outside 0..6\n"
         "While reading 'TBX\\LOADDATA\\TEAM0.DAT'\n",
         Match::Whole},
        {"load of an empty slot", linked, "--load 7 --seed 1 --days 1 --game 'DIR'", 1,
         "Warning: 'SaveData\\save7' not loaded: it is missing\n"
         "season: loading slot 7 failed: the file could not be opened (-1)\n",
         Match::Whole},
        {"load of another format",
         [](const TempDir& dir) {
             LinkBuildGameFolder(dir.path());
             dir.Write("SaveData/save7", "DAT0SAV0 not a game");
             dir.Write("SaveData/perm7", "");
         },
         "--load 7 --seed 1 --days 1 --game 'DIR'", 1,
         "Warning: 'SaveData\\save7' not loaded: it has more blocks than the game\n"
         "season: loading slot 7 failed: wrong format (-20)\n",
         Match::Whole},
        {"saved game that cannot be put in place",
         [](const TempDir& dir) {
             LinkBuildGameFolder(dir.path());
             dir.Write("SaveData/save60/in the way", "");
         },
         "--nation 1 --seed 3 --days 5 --save 60 --game 'DIR'", 1,
         "season: saving slot 60 failed: the saved game's file could not be renamed into place (-3)\n",
         Match::Whole},
        {"old permanent file that cannot make way",
         [](const TempDir& dir) {
             LinkBuildGameFolder(dir.path());
             dir.Write("SaveData/perm60", "old");
             dir.Write("SaveData/perm60.old/in the way", "");
         },
         "--nation 1 --seed 3 --days 0 --save 60 --game 'DIR'", 1,
         "season: saving slot 60 failed: the slot's old permanent data file could not be moved aside (-4)\n",
         Match::Whole},
        {"permanent file that cannot be made",
         [](const TempDir& dir) {
             LinkBuildGameFolder(dir.path());
             dir.Write("SaveData/perm60.tmp/in the way", "");
         },
         "--nation 1 --seed 3 --days 0 --save 60 --game 'DIR'", 1,
         "season: saving slot 60 failed: the permanent data file could not be opened (-4)\n", Match::Whole},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.setup(dir);
        const GameRun result = Season(Replace(c.args, dir.path()));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.output;
        const std::string text = Replace(c.text, dir.path());
        switch (c.match) {
            case Match::Start: EXPECT_EQ(result.output.rfind(text, 0), 0u) << result.output; break;
            case Match::Contains:
                EXPECT_NE(result.output.find(text), std::string::npos) << result.output;
                break;
            case Match::Whole: EXPECT_EQ(result.output, text); break;
        }
        // A bad argument is refused before anything starts, with the usage after the reason.
        if (c.exitCode == 2) {
            EXPECT_NE(result.output.find("usage: season --nation N"), std::string::npos) << result.output;
            EXPECT_EQ(result.output.find("PakFileAdd"), std::string::npos) << result.output;
        }
    }
}

// The default game folder is the build's; a run is one line per division, the money, the players and the
// closing line, the same for the same arguments.
TEST(SeasonToolTest, TheSameRunPrintsTheSameTablesAndHash) {
    for (int nation = 0; nation < 2; ++nation) {
        SCOPED_TRACE(nation);
        const std::string args = "--nation " + std::to_string(nation) + " --seed 9 --days 60";
        GameRun first = Season(args);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        EXPECT_EQ(Season(args + " --game '" TB_GAME_DIR "'").output, first.output);
        const std::vector<std::string> lines = Lines(first.output);
        ASSERT_EQ(lines.size(), nation == 0 ? 9u : 8u) << first.output;
        for (size_t d = 0; d + 4 < lines.size(); ++d)
            EXPECT_TRUE(
                std::regex_match(lines[d], std::regex("Division " + std::to_string(d + 1) +
                                                      ": [^(]+ \\(P[0-9]+ Pts[0-9]+ GD[-+][0-9]+\\)(, "
                                                      "[^(]+ \\(P[0-9]+ Pts[0-9]+ GD[-+][0-9]+\\))+")))
                << lines[d];
        // The money after the tables: the total is the pool and the clubs together.
        std::smatch money;
        const std::string& moneyLine = lines[lines.size() - 4];
        ASSERT_TRUE(std::regex_match(moneyLine, money,
                                     std::regex("Money: pool (-?[0-9]+), clubs (-?[0-9]+), total (-?[0-9]+); "
                                                "TxLevy ([0-9]+), PoolTax ([0-9]+), InterestRate 1")))
            << moneyLine;
        EXPECT_EQ(std::stoll(money[1]) + std::stoll(money[2]), std::stoll(money[3])) << moneyLine;
        EXPECT_GT(std::stoll(money[2]), 0) << moneyLine;
        // Then the clubs: each league club counted once by its manager, its staff posts and its ground.
        std::smatch clubs;
        const std::string& clubsLine = lines[lines.size() - 3];
        ASSERT_TRUE(
            std::regex_match(clubsLine, clubs,
                             std::regex("Clubs: managers ([0-9]+), caretakers ([0-9]+), player-managers "
                                        "([0-9]+), without ([0-9]+); staff posts ([0-9]+); ground places "
                                        "([0-9]+)")))
            << clubsLine;
        const int leagueClubs = nation == 0 ? 114 : 40;
        EXPECT_EQ(std::stoi(clubs[1]) + std::stoi(clubs[2]) + std::stoi(clubs[3]) + std::stoi(clubs[4]),
                  leagueClubs)
            << clubsLine;
        EXPECT_GT(std::stoi(clubs[5]), 0) << clubsLine;
        EXPECT_LE(std::stoi(clubs[5]), 11 * leagueClubs) << clubsLine;
        EXPECT_GE(std::stoll(clubs[6]), 4000LL * leagueClubs) << "every stand holds 1,000 places or more";
        EXPECT_EQ(std::stoll(clubs[6]) % 1000, 0) << clubsLine;
        // Then the players out: after two months some are injured and banned.
        std::smatch players;
        const std::string& playersLine = lines[lines.size() - 2];
        ASSERT_TRUE(
            std::regex_match(playersLine, players,
                             std::regex("Players: ([0-9]+) injured, ([0-9]+) ill, ([0-9]+) absent without "
                                        "leave, ([0-9]+) suspended, ([0-9]+) with a ban to start, "
                                        "([0-9]+) on loan, ([0-9]+) out of contract")))
            << playersLine;
        EXPECT_GT(std::stoi(players[1]), 0) << playersLine;
        EXPECT_GT(std::stoi(players[4]) + std::stoi(players[5]), 0) << playersLine;
        EXPECT_TRUE(
            std::regex_match(lines.back(), std::regex("[A-Z][a-z]+ [0-9]+ [A-Z][a-z]+ 1998, season 0 day 81: "
                                                      "state hash [0-9a-f]{16}")))
            << lines.back();
        EXPECT_NE(Season("--nation " + std::to_string(nation) + " --seed 10 --days 60").output, first.output);
    }
}

// Past the turn of the season: a line per division of the season just finished, then the new season's
// tables with the clubs that moved in their new divisions.
TEST(SeasonToolTest, TheTurnOfTheSeasonReportsTitlesMovesAndPlayOffs) {
    GameRun run = Season("--nation 0 --seed 1 --days 400");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines = Lines(run.output);
    // The cups' lines (the nation's four, the three continental cups) come on their days, long before the
    // turn of the season.
    ASSERT_GE(lines.size(), 7u);
    for (int k = 0; k < 7; ++k) ASSERT_EQ(lines[static_cast<size_t>(k)].rfind("Cup ", 0), 0u) << run.output;
    lines.erase(lines.begin(), lines.begin() + 7);
    // Five season-end lines, the World line, five tables, the money, the clubs, the players, the close.
    ASSERT_EQ(lines.size(), 15u) << run.output;
    const std::regex world(
        "World 1998/99: league players ([0-9]+), per club ([0-9]+\\.[0-9]) min ([0-9]+) max ([0-9]+), 23 to "
        "30 "
        "([0-9]+), under 16 ([0-9]+), without a goalkeeper ([0-9]+), with one ([0-9]+), mean age "
        "([0-9]+\\.[0-9]), aged 21 or less ([0-9]+), at overseas ([0-9]+), without a club ([0-9]+), managers "
        "([0-9]+), caretakers ([0-9]+), player-managers ([0-9]+), best eleven division 1 ([0-9]+\\.[0-9]) "
        "division 5 ([0-9]+\\.[0-9]), division 1 goals a match ([0-9]+\\.[0-9]{2})");
    std::smatch w;
    ASSERT_TRUE(std::regex_match(lines[5], w, world)) << lines[5];
    // The generated league: 114 clubs, nearly all of 23 to 30, none short, each with goalkeepers, its
    // managers in place, its top division stronger than its lowest, and goals scored.
    EXPECT_NEAR(std::stoi(w[1].str()) / 114.0, std::stod(w[2].str()), 0.05);
    EXPECT_GE(std::stoi(w[3].str()), 16);
    EXPECT_LE(std::stoi(w[3].str()), std::stoi(w[4].str()));
    EXPECT_GE(std::stoi(w[5].str()), 100);
    EXPECT_EQ(w[6].str(), "0");
    EXPECT_EQ(w[7].str(), "0");
    EXPECT_EQ(std::stoi(w[13].str()) + std::stoi(w[14].str()) + std::stoi(w[15].str()), 114);
    EXPECT_GT(std::stod(w[16].str()), std::stod(w[17].str()) + 10);
    EXPECT_GT(std::stod(w[18].str()), 1.0);
    lines.erase(lines.begin() + 5);
    const std::regex line(
        "Division ([1-5]) 1998/99: champions ([^;]+); runners-up ([^;]+); promoted ([^;]+); "
        "relegated ([^;]+); play-offs (.+) won by (.+)");
    auto split = [](const std::string& list) {
        std::vector<std::string> parts;
        if (list == "none") return parts;
        size_t start = 0;
        for (size_t end; (end = list.find(", ", start)) != std::string::npos; start = end + 2)
            parts.push_back(list.substr(start, end - start));
        parts.push_back(list.substr(start));
        return parts;
    };
    // The closing tables: each club's new division.
    std::map<std::string, int> division;
    for (int d = 0; d < 5; ++d) {
        const std::string& table = lines[5 + static_cast<size_t>(d)];
        ASSERT_EQ(table.rfind("Division " + std::to_string(d + 1) + ": ", 0), 0u) << table;
        for (const std::string& entry : split(table.substr(12)))
            division[entry.substr(0, entry.find(" (P"))] = d;
    }
    const size_t promoted[5] = {0, 3, 3, 4, 1}, relegated[5] = {3, 3, 4, 1, 0}, entrants[5] = {0, 4, 4, 4, 0};
    for (int d = 0; d < 5; ++d) {
        SCOPED_TRACE(lines[static_cast<size_t>(d)]);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[static_cast<size_t>(d)], m, line));
        EXPECT_EQ(m[1].str(), std::to_string(d + 1));
        EXPECT_EQ(division.at(m[2].str()), d == 0 ? 0 : d - 1) << "the champions";
        const auto up = split(m[4].str()), down = split(m[5].str()), playOff = split(m[6].str());
        EXPECT_EQ(up.size(), promoted[d]);
        EXPECT_EQ(down.size(), relegated[d]);
        EXPECT_EQ(playOff.size(), entrants[d]);
        for (const std::string& club : up) EXPECT_EQ(division.at(club), d - 1) << club;
        for (const std::string& club : down) EXPECT_EQ(division.at(club), d + 1) << club;
        if (entrants[d] == 0) {
            EXPECT_EQ(m[7].str(), "none");
            continue;
        }
        // The play-off's winner goes up with the others.
        EXPECT_NE(std::find(playOff.begin(), playOff.end(), m[7].str()), playOff.end());
        EXPECT_NE(std::find(up.begin(), up.end(), m[7].str()), up.end());
    }
}

// Each cup with rounds prints its final once, on the day it is decided, with two clubs by name: nation
// 0's four cups, nation 1's three, and the three continental cups of both.
TEST(SeasonToolTest, EachCupsFinalIsReportedOnItsDay) {
    const std::regex line("Cup ([0-6]) 1998/99: winner (.+), runner-up (.+)");
    for (int nation : {0, 1}) {
        SCOPED_TRACE("nation " + std::to_string(nation));
        GameRun run = Season("--nation " + std::to_string(nation) + " --seed 1 --days 400");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        std::vector<int> cups;
        for (const std::string& text : Lines(run.output)) {
            std::smatch m;
            if (!std::regex_match(text, m, line)) {
                EXPECT_EQ(text.rfind("Cup", 0), std::string::npos) << text;
                continue;
            }
            cups.push_back(std::stoi(m[1].str()));
            EXPECT_NE(m[2].str(), m[3].str());
            for (const std::string& club : {m[2].str(), m[3].str()})
                EXPECT_TRUE(club != "none" && !club.empty());
        }
        std::sort(cups.begin(), cups.end());
        const std::vector<int> played =
            nation == 0 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6} : std::vector<int>{0, 1, 2, 4, 5, 6};
        EXPECT_EQ(cups, played);
        // A run that ends before the first final prints none.
        EXPECT_EQ(Season("--nation " + std::to_string(nation) + " --seed 1 --days 60").output.find("Cup "),
                  std::string::npos);
    }
}

// Every result is the match day's: no run speaks of stand-in results, with matches or without.
TEST(SeasonToolTest, NoRunHasStandInResults) {
    GameRun run = Season("--nation 0 --seed 1 --days 0");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Saturday 1 August 1998, season 0 day 21: state hash "), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("stand-in"), std::string::npos);
    GameRun played = Season("--nation 1 --seed 1 --days 30");
    ASSERT_EQ(played.exitCode, 0) << played.output;
    EXPECT_TRUE(std::regex_match(Lines(played.output).back(),
                                 std::regex("[A-Z][a-z]+day \\d+ [A-Z][a-z]+ \\d{4}, season \\d+ day \\d+: "
                                            "state hash [0-9a-f]{16}")))
        << played.output;
}

} // namespace

// --transfers lists each transfer of the run before the tables, then their count, the free ones, the
// loans started and the fees; the rest of the output is the run's without the option. Names are printed in
// UTF-8 (the game's Latin-1 letters as two bytes each).
TEST(SeasonToolTest, TransfersAreListedBeforeTheTablesWithTheirTotals) {
    const std::string args = "--nation 0 --seed 1 --days 400";
    GameRun listed = Season(args + " --transfers");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    GameRun plain = Season(args);
    const std::regex transfer("Transfer: ([0-9]+) ([A-Z][a-z]+) (199[89]): ((?:[A-Za-z' "
                              "-]|[\\xC2\\xC3][\\x80-\\xBF])+) (.+) -> (.+) "
                              "([0-9]+)");
    const std::regex totals("Transfers: ([0-9]+), free ([0-9]+), loans started ([0-9]+), fees ([0-9]+)");
    std::vector<std::string> rest;
    int transfers = 0, free = 0;
    long long fees = 0;
    bool summed = false;
    bool tablesNext = false;
    for (const std::string& text : Lines(listed.output)) {
        std::smatch m;
        if (std::regex_match(text, m, transfer)) {
            EXPECT_FALSE(summed) << "a transfer after the totals: " << text;
            EXPECT_NE(m[5].str(), m[6].str()) << text;
            ++transfers;
            free += m[7].str() == "0" ? 1 : 0;
            fees += std::stoll(m[7].str());
        } else if (std::regex_match(text, m, totals)) {
            summed = true;
            EXPECT_EQ(std::stoi(m[1].str()), transfers);
            EXPECT_EQ(std::stoi(m[2].str()), free);
            EXPECT_EQ(std::stoll(m[4].str()), fees);
            tablesNext = true;
        } else {
            EXPECT_EQ(text.rfind("Transfer", 0), std::string::npos) << text;
            if (tablesNext) {
                EXPECT_EQ(text.rfind("Division 1: ", 0), 0u) << text;
            }
            tablesNext = false;
            rest.push_back(text);
        }
    }
    EXPECT_TRUE(summed);
    EXPECT_GT(transfers, 0);
    EXPECT_EQ(rest, Lines(plain.output));
    // Every byte above 127 is half of a two-byte UTF-8 letter, and the run names some such.
    int letters = 0;
    const std::string& out = listed.output;
    for (size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        if (c < 0x80) continue;
        ASSERT_TRUE((c == 0xC2 || c == 0xC3) && i + 1 < out.size() &&
                    (static_cast<unsigned char>(out[i + 1]) & 0xC0) == 0x80)
            << "byte " << i;
        ++i;
        ++letters;
    }
    EXPECT_GT(letters, 0);
}
