// The match tool, run as a developer runs it, on the game folder of the build.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

GameRun Match(const std::string& args) {
    return RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" TB_MATCH_TOOL "' " + args);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The two lines of a run of count matches, its summary and the last match's hash: the summary's goals
// per match, its results (which add up to the count) and its shots per match.
struct RunSummary {
    double goals = 0;
    int homeWins = 0, draws = 0, awayWins = 0;
    double shots = 0;
    double homeGoals = 0, awayGoals = 0;
};
void ExpectRunLines(const std::vector<std::string>& lines, int count, RunSummary* out) {
    ASSERT_EQ(lines.size(), 2u);
    std::smatch m;
    const std::regex summary(
        "Summary: " + std::to_string(count) +
        R"( matches, goals per match (\d+\.\d\d), home wins (\d+), draws (\d+), away wins (\d+), )"
        R"(shots (\d+\.\d\d), corners \d+\.\d\d, yellows \d+\.\d\d, reds \d+\.\d\d, )"
        R"(home goals (\d+\.\d\d), away goals (\d+\.\d\d), penalty goals \d+\.\d\d, own goals \d+\.\d\d)");
    ASSERT_TRUE(std::regex_match(lines[0], m, summary)) << lines[0];
    *out = {std::stod(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]),
            std::stod(m[5]), std::stod(m[6]), std::stod(m[7])};
    EXPECT_EQ(out->homeWins + out->draws + out->awayWins, count);
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(MatchResult hash: [0-9a-f]{16})"))) << lines[1];
}

TEST(MatchToolTest, OneMatchPrintsTheScoreTheGoalsTheCardsAndTheHash) {
    const std::regex score(R"(Score: .+ (\d+)-(\d+) .+)");
    const std::regex goal(R"(Goal: (\d+) (home|away) \S.*?( \(penalty\)| \(own goal\))?)");
    const std::regex card(R"(Card: (\d+) (home|away) \S.* (yellow|red))");
    const std::regex hash(R"(MatchResult hash: [0-9a-f]{16})");
    bool sawGoal = false, sawCard = false;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        const GameRun run = Match("--nation 0 --seed " + std::to_string(seed) + " --home 0 --away 1");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> lines = Lines(run.output);
        ASSERT_GE(lines.size(), 2u) << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines.front(), m, score)) << lines.front();
        const int goals = std::stoi(m[1]) + std::stoi(m[2]);
        EXPECT_TRUE(std::regex_match(lines.back(), hash)) << lines.back();
        // The goals, then the cards, each in minute order (home first on equal minutes).
        size_t k = 1;
        int listed = 0, minute = 0;
        std::string side = "home";
        for (; k + 1 < lines.size() && std::regex_match(lines[k], m, goal); ++k, ++listed) {
            const int at = std::stoi(m[1]);
            EXPECT_TRUE(at > minute || (at == minute && (side == "home" || m[2] == "away"))) << lines[k];
            minute = at;
            side = m[2];
        }
        EXPECT_EQ(listed, goals) << run.output;
        sawGoal = sawGoal || listed > 0;
        minute = 0;
        for (; k + 1 < lines.size(); ++k) {
            ASSERT_TRUE(std::regex_match(lines[k], m, card)) << lines[k];
            EXPECT_GE(std::stoi(m[1]), minute) << lines[k];
            minute = std::stoi(m[1]);
            sawCard = true;
        }
        // The same seed plays the same match.
        EXPECT_EQ(Match("--nation 0 --seed " + std::to_string(seed) + " --home 0 --away 1").output,
                  run.output);
    }
    EXPECT_TRUE(sawGoal);
    EXPECT_TRUE(sawCard);
}

TEST(MatchToolTest, ACountPrintsOneSummaryAndTheLastHash) {
    const GameRun run = Match("--nation 0 --seed 1 --home 0 --away 1 --count 200");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    RunSummary s;
    ExpectRunLines(lines, 200, &s);
    if (HasFatalFailure()) return;
    EXPECT_GT(s.goals, 0.0);
    EXPECT_NEAR(s.homeGoals + s.awayGoals, s.goals, 0.011);
    // The run goes on from match to match: its last match is not the first one again.
    const GameRun one = Match("--nation 0 --seed 1 --home 0 --away 1");
    EXPECT_NE(Lines(one.output).back(), lines[1]);
    EXPECT_EQ(Lines(Match("--nation 0 --seed 1 --home 0 --away 1 --count 1").output).back(),
              Lines(one.output).back());
}

// The match day's preparation weighs the home crowd on the away side: whichever club is at home wins
// more often than it loses, over a modest run.
TEST(MatchToolTest, TheHomeSideHasTheAdvantage) {
    const std::regex summary(R"(Summary: \d+ matches, .*, home wins (\d+), draws \d+, away wins (\d+), .*)");
    for (const char* clubs : {"--home 0 --away 1", "--home 1 --away 0"}) {
        SCOPED_TRACE(clubs);
        const GameRun run = Match(std::string("--nation 0 --seed 1 ") + clubs + " --count 300");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const std::vector<std::string> lines = Lines(run.output);
        ASSERT_FALSE(lines.empty()) << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[0], m, summary)) << lines[0];
        EXPECT_GT(std::stoi(m[1]), 3 * std::stoi(m[2]) / 2) << lines[0];
    }
}

// A club outside the leagues has no squad in a new game: the match day's team selection fields it
// from the reserves, as for a cup tie.
TEST(MatchToolTest, AClubOutsideTheLeaguesFieldsReserves) {
    const GameRun run = Match("--nation 0 --seed 1 --home 114 --away 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex(R"(^Score: .+ \d+-\d+ .+\n)"))) << run.output;
}

// The home club's manager watches: the score and a line for each goal and card, then nine steps a
// minute over at least 92 minute values, each minute at least the Normal pace's 60 ticks on the clock.
// Five matches give the one summary line.
TEST(MatchToolTest, TheWatchedMatchPlaysNineStepsAMinuteOnTheClock) {
    const GameRun run = Match("--nation 0 --seed 1 --home 0 --away 1 --watched");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_GE(lines.size(), 3u) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, std::regex(R"(Score: .+ (\d+)-(\d+) .+)"))) << lines[0];
    const size_t goals = size_t(std::stoi(m[1]) + std::stoi(m[2]));
    size_t goalLines = 0, k = 1;
    for (; k < lines.size() && lines[k].rfind("Goal: ", 0) == 0; ++k) ++goalLines;
    EXPECT_EQ(goalLines, goals) << run.output;
    while (k < lines.size() && lines[k].rfind("Card: ", 0) == 0) ++k;
    ASSERT_EQ(lines.size(), k + 2) << run.output;
    ASSERT_TRUE(std::regex_match(lines[k], m, std::regex(R"(Clock: (\d+) ticks, (\d+) steps)"))) << lines[k];
    EXPECT_GE(std::stoi(m[1]), 92 * 60);
    EXPECT_GE(std::stoi(m[2]), 828);
    EXPECT_EQ(std::stoi(m[2]) % 9, 0);
    EXPECT_TRUE(std::regex_match(lines[k + 1], std::regex(R"(MatchResult hash: [0-9a-f]{16})")))
        << lines[k + 1];

    const GameRun many = Match("--nation 0 --seed 1 --home 0 --away 1 --watched --count 5");
    ASSERT_EQ(many.exitCode, 0) << many.output;
    const std::vector<std::string> summary = Lines(many.output);
    ASSERT_EQ(summary.size(), 2u) << many.output;
    EXPECT_EQ(summary[0].rfind("Summary: 5 matches, ", 0), 0u) << summary[0];
}

// The human club's selection posts news that the watched match's display shows in a box: the tool's
// human reads it (the line) and clicks it away, and the match is played. Under a time limit, since a box
// left waiting for a click would never end.
TEST(MatchToolTest, TheWatchingHumanAnswersEveryBoxAndTheMatchIsPlayed) {
    const GameRun run = RunCommand("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 '" TB_MATCH_TOOL
                                   "' --nation 0 --seed 2 --home 64 --away 65 --watched");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    size_t k = 0;
    while (k < lines.size() && std::regex_match(lines[k], std::regex(R"(Message box: \S.*)"))) ++k;
    EXPECT_GE(k, 1u) << run.output;
    ASSERT_LT(k, lines.size()) << run.output;
    EXPECT_TRUE(std::regex_match(lines[k], std::regex(R"(Score: .+ \d+-\d+ .+)"))) << lines[k];
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(MatchResult hash: [0-9a-f]{16})")))
        << lines.back();
}

TEST(MatchToolTest, BadArgumentsGiveTheUsageAndExitCode2) {
    const char* const cases[] = {
        "",
        "--nation 0 --seed 1 --home 0",
        "--nation 2 --seed 1 --home 0 --away 1",
        "--nation 0 --seed -1 --home 0 --away 1",
        "--nation 0 --seed 1 --home 0 --away 250",
        "--nation 0 --seed 1 --home 3 --away 3",
        "--nation 1 --seed 1 --home 0 --away 200", // no team of nation 1
        "--nation 0 --seed 1 --home 0 --away 1 --count 0",
        "--nation 0 --seed 1 --home 0 --away 1 --count x",
        "--nation 0 --seed 1 --home 0 --away 1 --home 2",
        "--nation 0 --seed 1 --home 0 --away 1 --goals 3",
        "--nation 0 --seed 1 --home 0 --away 1 --game /nonexistent",
        "--nation 0 --seed 1 --home 0 --away 1 --watched --watched",
        "--nation 1 --seed 1 --home 0 --away 5 --watched", // clubs of nation 1's table, not its leagues
        "--nation 0 --seed 1 --home 0 --away 1 --engine",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 2d",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --engine 3d",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --watched",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --minutes 0",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --minutes 11",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --minutes 1.5",
        "--nation 0 --seed 1 --home 0 --away 1 --minutes 3", // the quiet engine has no length to set
        "--nation 0 --seed 1 --home 0 --away 1 --engine quiet --minutes 3",
        "--nation 0 --seed 1 --home 0 --away 1 --highlights", // the quiet engine has no highlights
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --highlights --highlights",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --highlights --count 2",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --highlights --render 10",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --highlights --render -1 x.tga",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --highlights --render 1 x.tga --render 2 y.tga",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 0 x.tga",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --view 4",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --view 9",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --view 6 --view 7",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --size 100x100",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --size 640x480x",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --size 4096x1024",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --size 500x300", // no such mode
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --view 6", // no picture to look from
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --size 640x480",
        "--nation 0 --seed 1 --home 0 --away 1 --render 10 x.tga", // the quiet engine draws nothing
        "--nation 0 --seed 1 --home 0 --away 1 --engine quiet --render 10 x.tga",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --render 10 x.tga --count 2",
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --highlights --render 10 x.tga --view 6",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        const GameRun run = Match(args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("usage: match --nation N --seed S --home CLUB --away CLUB"),
                  std::string::npos)
            << run.output;
    }
    const GameRun help = Match("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--count K"), std::string::npos);
    EXPECT_NE(help.output.find("--engine quiet|3d"), std::string::npos);
    EXPECT_NE(help.output.find("--minutes M"), std::string::npos);
    EXPECT_NE(help.output.find("--highlights"), std::string::npos);
}

// A picture asked for past the match's end is an error of the run, and writes nothing.
TEST(MatchToolTest, ARenderStepPastTheMatchIsAnError) {
    const TempDir dir;
    const std::string picture = dir.path() + "/late.tga";
    const GameRun run =
        Match("--nation 0 --seed 1 --home 0 --away 1 --engine 3d --minutes 1 --highlights --render 900000 '" +
              picture + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the match ended before step 900000"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

// So is a frame of the full view asked for past the match's end.
TEST(MatchToolTest, APictureStepPastTheMatchIsAnError) {
    const TempDir dir;
    const std::string picture = dir.path() + "/late.tga";
    const GameRun run = Match(
        "--nation 0 --seed 1 --home 0 --away 1 --engine 3d --minutes 1 --render 900000 '" + picture + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(std::regex_search(
        run.output, std::regex(R"(^match: the match ended after [1-9][0-9]* steps, before step 900000\n$)")))
        << run.output;
    EXPECT_EQ(run.output.find("usage:"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(picture));
}

// The 3D match plays the same prepared match headless: the score, its goals and cards in minute order
// and the result's hash, the same for the same seed and another for another.
TEST(MatchToolTest, TheThreeDEnginePrintsItsMatchAsTheQuietOneDoes) {
    const std::regex score(R"(Score: .+ (\d+)-(\d+) .+)");
    const std::regex goal(R"(Goal: (\d+) (home|away) \S.*?( \(own goal\))?)");
    const std::regex card(R"(Card: (\d+) (home|away) \S.* (yellow|red))");
    const std::regex hash(R"(MatchResult hash: ([0-9a-f]{16}))");
    // A seed whose match has goals for both sides, so the goal lines' order is held to something.
    const std::string args = "--nation 0 --seed 1 --home 0 --away 1 --engine 3d";
    const GameRun run = Match(args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    ASSERT_GE(lines.size(), 2u) << run.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines.front(), m, score)) << lines.front();
    const int goals = std::stoi(m[1]) + std::stoi(m[2]);
    size_t k = 1;
    int listed = 0, minute = 0, home = 0;
    for (; k + 1 < lines.size() && std::regex_match(lines[k], m, goal); ++k, ++listed) {
        EXPECT_GE(std::stoi(m[1]), minute) << lines[k];
        EXPECT_LE(std::stoi(m[1]), 90) << lines[k];
        minute = std::stoi(m[1]);
        home += m[2] == "home" ? 1 : 0;
    }
    EXPECT_EQ(listed, goals) << run.output;
    EXPECT_TRUE(home > 0 && home < listed) << "the seed no longer gives goals to both sides:\n" << run.output;
    minute = 0;
    for (; k + 1 < lines.size(); ++k) {
        ASSERT_TRUE(std::regex_match(lines[k], m, card)) << lines[k];
        EXPECT_GE(std::stoi(m[1]), minute) << lines[k];
        minute = std::stoi(m[1]);
    }
    ASSERT_TRUE(std::regex_match(lines.back(), m, hash)) << lines.back();
    EXPECT_EQ(Match(args).output, run.output);
    EXPECT_NE(Lines(Match("--nation 0 --seed 2 --home 0 --away 1 --engine 3d").output).back(), lines.back());
    // The quiet engine's match of the same seed is another.
    EXPECT_NE(Lines(Match("--nation 0 --seed 1 --home 0 --away 1").output).back(), lines.back());
    // Another length of half is another match.
    EXPECT_NE(Lines(Match(args + " --minutes 2").output).back(), lines.back());
    EXPECT_EQ(Lines(Match(args + " --minutes 5").output).back(), lines.back()) << "5 minutes by default";
}

TEST(MatchToolTest, ThreeDMatchesOfOneMinuteHalvesGiveOneSummary) {
    const GameRun run = Match("--nation 0 --seed 1 --home 0 --away 1 --engine 3d --count 20 --minutes 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    RunSummary s;
    ExpectRunLines(Lines(run.output), 20, &s);
    if (HasFatalFailure()) return;
    EXPECT_GT(s.shots, 0.0) << "shots are taken";
}

// Nothing but the match's lines: a nation whose match day names three substitutes leaves the bench's
// last places unset, and a club down to its last reserves fields a side short of players (by its second
// match here only its keeper), neither of which is a fault of the record to warn about.
TEST(MatchToolTest, ThreeDMatchesWithUnsetPlacesPrintOnlyTheirLines) {
    const GameRun three = Match("--nation 1 --seed 5 --home 0 --away 1 --engine 3d --minutes 1");
    ASSERT_EQ(three.exitCode, 0) << three.output;
    EXPECT_EQ(three.output.rfind("Score: ", 0), 0u) << three.output;
    EXPECT_EQ(three.output.find("Warning"), std::string::npos) << three.output;
    const GameRun shortSide =
        Match("--nation 1 --seed 34 --home 7 --away 50 --engine 3d --minutes 3 --count 2");
    ASSERT_EQ(shortSide.exitCode, 0) << shortSide.output;
    const std::vector<std::string> lines = Lines(shortSide.output);
    ASSERT_EQ(lines.size(), 2u) << shortSide.output;
    EXPECT_EQ(lines[0].rfind("Summary: 2 matches", 0), 0u) << lines[0];
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(MatchResult hash: [0-9a-f]{16})"))) << lines[1];
}

TEST(MatchToolTest, AGameFolderWithoutTheDataIsAnErrorOfTheGame) {
    const TempDir dir;
    MakeGameFolder(dir.path()); // empty pak sets: no nation's files
    const GameRun run = Match("--nation 0 --seed 1 --home 0 --away 1 --game '" + dir.path() + "'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.output.find("usage:"), std::string::npos) << run.output;
}

} // namespace
