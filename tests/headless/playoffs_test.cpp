// The play-offs decided on their results: semi-final ties over one or two legs, the finals, the season's
// opening match, a tie still undecided when the finals are made and a final never played.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "headless/standin.h"
#include "season/fixtures.h"
#include "season/honours.h"
#include "season/textmess.h"
#include "support/daywalker.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

// Rebuilds every wording of the news kind with the team's name put in for its first "$0t" and
// compares whole texts. Each wording tried must contain "$0t": without it find gives npos and
// replace throws. Null entries are skipped.
bool IsNewsOf(int16_t kind, const std::string& text, const char* team) {
    for (const char* variant : NewsTemplates[static_cast<size_t>(kind)]) {
        if (!variant) continue;
        std::string expected = variant;
        expected.replace(expected.find("$0t"), 3, team);
        if (expected == text) return true;
    }
    return false;
}

// Each test calls Build itself, since the nation decides the shape of the play-offs. Divisions and
// places count from 0, a lower division number being the higher division.
class PlayOffTest : public SeasonTest {
protected:
    void SetUp() override { SeasonTest::SetUp(); }
    void Build(int8_t nation) {
        world_ = BuildWorld({.nation = nation, .squadSize = 0, .statTables = false});
    }
    int16_t Club(int division, int k) const {
        return world_.divisions[static_cast<size_t>(division)][static_cast<size_t>(k)];
    }
    // Managers are looked up by club number, not by division and place.
    int16_t ManagerOf(int16_t club) const { return world_.managers[static_cast<size_t>(club)]; }
    // A played fixture of the day; its index.
    static int16_t Played(int32_t day, int32_t comp, int16_t home, int16_t away, uint32_t homeGoals,
                          uint32_t awayGoals, int32_t neutral = 0) {
        // InsertFixture takes no score and hands back no index here, so the new record is searched
        // for and its goals are written straight into its bits. No match is played.
        InsertFixture(day, comp, home, away, neutral);
        for (int16_t i = 0; i < kFixtureCount; ++i) {
            // The away club is not compared: a second fixture with the same day, competition and
            // home club would yield whichever stands first in the table.
            if (GetFixtureDayNo(i) != day || GetFixtureComp(i) != comp || GetFixtureHome(i) != home) continue;
            Write(*GetFixtureRecord(i), FixtureBits::HomeGoals, homeGoals);
            Write(*GetFixtureRecord(i), FixtureBits::AwayGoals, awayGoals);
            return i;
        }
        return -1;
    }
    World world_;
    MessageBoxCapture news_;
};

// Nation 0's division 2 play-off, its entrants E1 .. E4: a tie of E1 and E4 over two legs.
TEST_F(PlayOffTest, TwoLegsDecideATieByGoalsThenAwayGoalsThenAShootOut) {
    Build(0);
    struct Case {
        const char* name;
        uint32_t first[2];  // E4 at home to E1
        uint32_t second[2]; // E1 at home to E4
        int through;        // 1: E1, 4: E4, 0: either, by a shoot-out
    };
    // The first leg is at E4's ground, so its second number is E1's goals. In "away goals" E4 wins
    // 2-1 and loses 0-1: 2-2 in all, and E1's one goal away beats E4's none. In the next case 1-0
    // and 1-2 also make 2-2, but now only E4 has scored away. The level cases have equal away
    // goals too, which leaves the shoot-out.
    const Case cases[] = {
        {"aggregate", {0, 3}, {2, 0}, 1},         {"aggregate away", {1, 0}, {0, 2}, 4},
        {"away goals", {2, 1}, {1, 0}, 1},        {"away goals of the second leg", {1, 0}, {2, 1}, 4},
        {"level 1-1 and 1-1", {1, 1}, {1, 1}, 0}, {"level 0-0 and 0-0", {0, 0}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same clubs and days, so the legs of the case before must be gone
        // before new ones are inserted.
        for (auto& f : FixtureTable) f = EmptyFixtureRecord();
        const int16_t e1 = Club(1, 2), e2 = Club(1, 3), e3 = Club(1, 4), e4 = Club(1, 5);
        // In nation 0 the places 0 and 3 form one tie, 1 and 2 the other. A place turns to 255
        // when its entrant is out.
        PlayOffEntrants[1] = {static_cast<uint8_t>(e1), static_cast<uint8_t>(e2), static_cast<uint8_t>(e3),
                              static_cast<uint8_t>(e4)};
        const int16_t first = Played(314, kCompPlayOffFirstLeg, e4, e1, c.first[0], c.first[1]);
        StandInDecidePlayOff(first);
        EXPECT_EQ(PlayOffEntrants[1][0], e1) << "a first leg decides nothing";
        EXPECT_EQ(PlayOffEntrants[1][3], e4);
        const int16_t second = Played(317, kCompPlayOffSecondLeg, e1, e4, c.second[0], c.second[1]);
        StandInDecidePlayOff(second);
        const auto& row = PlayOffEntrants[1];
        EXPECT_EQ(row[1], e2);
        EXPECT_EQ(row[2], e3);
        // Exactly one of the two is out, whoever it is. For a shoot-out this is all that can be
        // asked, as either club may win it.
        EXPECT_EQ((row[0] == 255) + (row[3] == 255), 1);
        if (c.through == 1) {
            EXPECT_EQ(row[0], e1);
        }
        if (c.through == 4) {
            EXPECT_EQ(row[3], e4);
        }
        // The shoot-out is marked on the second leg, where the tie is decided, and not on the
        // first.
        EXPECT_EQ(Read(*GetFixtureRecord(second), FixtureBits::Penalties), c.through == 0 ? 1u : 0u);
        EXPECT_EQ(Read(*GetFixtureRecord(first), FixtureBits::Penalties), 0u);
    }
}

// Nation 2 plays single semi-finals: the one match decides, a level one by a shoot-out.
TEST_F(PlayOffTest, ASingleSemiFinalDecidesItsTie) {
    Build(2);
    const int16_t e1 = Club(2, 1), e2 = Club(2, 2), e3 = Club(2, 3), e4 = Club(2, 4);
    PlayOffEntrants[2] = {static_cast<uint8_t>(e1), static_cast<uint8_t>(e2), static_cast<uint8_t>(e3),
                          static_cast<uint8_t>(e4)};
    // Here the ties are places 0 against 2 and 1 against 3, unlike nation 0. The competition code
    // is that of a first leg, yet in this nation the match settles the tie at once: E3 wins 2-0
    // away and E1 is out.
    StandInDecidePlayOff(Played(314, kCompPlayOffFirstLeg, e1, e3, 0, 2));
    const int16_t level = Played(314, kCompPlayOffFirstLeg, e2, e4, 2, 2);
    StandInDecidePlayOff(level);
    const auto& row = PlayOffEntrants[2];
    EXPECT_EQ(row[0], 255);
    EXPECT_EQ(row[2], e3);
    EXPECT_EQ((row[1] == 255) + (row[3] == 255), 1);
    EXPECT_EQ(Read(*GetFixtureRecord(level), FixtureBits::Penalties), 1u);
}

// The finals of nation 0: who moves, the bonuses (3 for the winner who goes up, 1 for the loser who
// goes down, a manager gaining twice the bonus in reputation) and the news.
TEST_F(PlayOffTest, AFinalsWinnerGoesUpAndALowerWinnerSendsTheLoserDown) {
    Build(0);
    struct Case {
        const char* name;
        int homeDivision, awayDivision;
        uint32_t goals[2];
        int homeAfter, awayAfter; // divisions after the final; -1: by the shoot-out
    };
    // Within one division the winner moves up and the loser stays. Across two divisions the clubs
    // change places only if the lower one wins: 3 beats 2 and they swap, while 2 beating 3 leaves
    // both where they were.
    const Case cases[] = {
        {"within division 2", 2, 2, {2, 1}, 1, 2},          {"within division 3", 3, 3, {0, 1}, 3, 2},
        {"within division 1, level", 1, 1, {1, 1}, -1, -1}, {"lower beats higher", 3, 2, {3, 0}, 2, 3},
        {"higher beats lower", 2, 3, {1, 0}, 2, 3},
    };
    // Each case takes two fresh places, 6 and 7, then 8 and 9, and so on, because a club moved by
    // an earlier case would no longer start in the division its place stands for.
    int k = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& f : FixtureTable) f = EmptyFixtureRecord();
        news_.Clear();
        const int16_t home = Club(c.homeDivision, k), away = Club(c.awayDivision, k + 1);
        k += 2;
        // Both clubs get a human manager's number, 0 being the computer's, and give it back at the
        // end of the case so the next pair can take it.
        SetClubControl(home, 1);
        SetClubControl(away, 2);
        // A player of the away club with the clause set. He should be on the transfer list
        // afterwards only if his club goes down, which happens in "lower beats higher" alone.
        const int16_t listed = AddFullPlayer({.club = away, .shirt = 3});
        SetPlayerRRClause(listed, 1);
        // The row as two decided semi-finals leave it: two finalists and two places at 255. It is
        // the home club's division that picks the row, even when the away club comes from another.
        PlayOffEntrants[static_cast<size_t>(c.homeDivision)] = {static_cast<uint8_t>(home),
                                                                static_cast<uint8_t>(away), 255, 255};
        // Read before the final is decided, so that the gains can be measured against them.
        const int32_t homeRep = GetPlayerReputation(ManagerOf(home)),
                      awayRep = GetPlayerReputation(ManagerOf(away));
        const int16_t fixture = Played(328, kCompPlayOffFinal, home, away, c.goals[0], c.goals[1], 1);
        StandInDecidePlayOff(fixture);

        const bool shootOut = c.homeAfter < 0;
        EXPECT_EQ(Read(*GetFixtureRecord(fixture), FixtureBits::Penalties), shootOut ? 1u : 0u);
        int homeAfter = c.homeAfter, awayAfter = c.awayAfter;
        // Either club may win the shoot-out, so the home club's new division tells who did. The
        // checks below then demand that the other club ended in the opposite place, so both going
        // up or both staying fails.
        if (shootOut) {
            const bool homeWon = GetClubDivision(home) == 0;
            homeAfter = homeWon ? 0 : 1;
            awayAfter = homeWon ? 1 : 0;
        }
        EXPECT_EQ(GetClubDivision(home), homeAfter);
        EXPECT_EQ(GetClubDivision(away), awayAfter);
        const bool homeWon = shootOut ? homeAfter == 0 : c.goals[0] > c.goals[1];
        const int16_t winner = homeWon ? home : away, loser = homeWon ? away : home;
        // The row names the winner alone.
        const auto& row = PlayOffEntrants[static_cast<size_t>(c.homeDivision)];
        EXPECT_EQ(std::count(row.begin(), row.end(), winner), 1);
        EXPECT_EQ(std::count(row.begin(), row.end(), loser), 0);

        // Measured against the division each club started in, so a winner already in the higher
        // division counts as not moved and earns neither bonus nor news.
        const bool winnerUp = GetClubDivision(winner) < (winner == home ? c.homeDivision : c.awayDivision);
        const bool loserDown = GetClubDivision(loser) > (loser == home ? c.homeDivision : c.awayDivision);
        const int32_t winnerRep = winner == home ? homeRep : awayRep,
                      loserRep = loser == home ? homeRep : awayRep;
        // The bonus counts twice in reputation: 3 gives the promoted winner's manager 6, and 1
        // gives the relegated loser's manager 2.
        EXPECT_EQ(GetPlayerReputation(ManagerOf(winner)), winnerRep + (winnerUp ? 6 : 0));
        EXPECT_EQ(GetPlayerReputation(ManagerOf(loser)), loserRep + (loserDown ? 2 : 0));
        EXPECT_EQ(GetPlayerTxList(listed), loser == away && loserDown ? 1 : 0);
        const std::string winnerName = TBX_GetTeamName(GetClubTeamNumber(winner));
        const std::string loserName = TBX_GetTeamName(GetClubTeamNumber(loser));
        // Kind 43 is the winner's promotion, 45 the loser's relegation. Other texts are passed
        // over, but the order counts: with both, the promotion must come first.
        std::vector<int16_t> kinds;
        for (const std::string& text : news_.Texts()) {
            if (IsNewsOf(43, text, winnerName.c_str())) kinds.push_back(43);
            if (IsNewsOf(45, text, loserName.c_str())) kinds.push_back(45);
        }
        std::vector<int16_t> expected;
        if (winnerUp) expected.push_back(43);
        if (loserDown) expected.push_back(45);
        EXPECT_EQ(kinds, expected);
        SetClubControl(home, 0);
        SetClubControl(away, 0);
    }
}

TEST_F(PlayOffTest, TheSeasonOpenersWinnerIsRecorded) {
    Build(0);
    ResetHonoursRoll();
    const int16_t home = Club(0, 0), away = Club(0, 1);
    StandInDecidePlayOff(Played(50, kCompSeasonOpener, home, away, 0, 1, 1));
    EXPECT_EQ(HonoursRoll[0][kHonoursOpenerByte], away);
    // Cleared so that the first match's winner cannot pass for the second's.
    ResetHonoursRoll();
    // The first opener is still in the table with the same clubs, so another day is needed for
    // Played to find the new fixture and not the old one.
    const int16_t level = Played(51, kCompSeasonOpener, home, away, 2, 2, 1);
    StandInDecidePlayOff(level);
    EXPECT_TRUE(HonoursRoll[0][kHonoursOpenerByte] == home || HonoursRoll[0][kHonoursOpenerByte] == away);
    EXPECT_EQ(Read(*GetFixtureRecord(level), FixtureBits::Penalties), 1u);
}

// A tie without a result when the finals are made sends its earlier entrant through; a decided tie its
// survivor. The first tie's survivor is at home.
TEST_F(PlayOffTest, AnUndecidedTieSendsItsEarlierEntrantThrough) {
    struct Case {
        int8_t nation;
        int division;
        int eliminated; // the place of an entrant already out, or -1
        int home, away; // places of the finalists
        int day;
    };
    // Nation 0 pairs places 0 with 3 and 1 with 2, nation 2 pairs 0 with 2 and 1 with 3. In the
    // third case place 0 is out, so 3 survives and is at home, while the undecided tie sends 1.
    // With Finalday at 300, nation 0 plays its finals on day 328 for division 3, 329 for 2 and 330
    // for 1; nation 2 has both on 328.
    for (Case c : {Case{0, 1, -1, 0, 1, 330}, Case{0, 3, 1, 0, 2, 328}, Case{0, 2, 0, 3, 1, 329},
                   Case{2, 2, -1, 0, 1, 328}, Case{2, 3, 2, 0, 1, 328}, Case{2, 2, 1, 0, 3, 328}}) {
        SCOPED_TRACE("nation " + std::to_string(c.nation) + " division " + std::to_string(c.division));
        // The cases switch nations and read the final from the first fixture record, so each needs
        // an empty database.
        ResetDatabaseState();
        Build(c.nation);
        SeasonCalendar.Finalday = 300;
        SeasonCalendar.DayNo = 317;
        std::array<uint8_t, 4> row;
        for (int k = 0; k < 4; ++k)
            row[static_cast<size_t>(k)] = static_cast<uint8_t>(Club(c.division, k + 1));
        // Kept before anyone is struck out, since the finalists are named by their original places
        // and CreatePlayOffFinals changes the row.
        const auto entrants = row;
        if (c.eliminated >= 0) row[static_cast<size_t>(c.eliminated)] = 255;
        PlayOffEntrants[static_cast<size_t>(c.division)] = row;
        CreatePlayOffFinals();
        ASSERT_EQ(GetFixtureComp(0), kCompPlayOffFinal);
        EXPECT_EQ(GetFixtureDayNo(0), c.day);
        EXPECT_EQ(GetFixtureHome(0), entrants[static_cast<size_t>(c.home)]);
        EXPECT_EQ(GetFixtureAway(0), entrants[static_cast<size_t>(c.away)]);
        EXPECT_EQ(GetFixtureNeutral(0), 1);
        // Only one division was given entrants, so one final is made and the next record stays
        // empty.
        EXPECT_EQ(GetFixtureDayNo(1), kEmptyFixtureDay);
        const auto& after = PlayOffEntrants[static_cast<size_t>(c.division)];
        // The later entrant of an undecided tie is struck out as well, leaving just the two
        // finalists in the row.
        EXPECT_EQ(std::count_if(after.begin(), after.end(), [](uint8_t e) { return e != 255; }), 2);
    }
}

// A final still unplayed at the turn of the season moves its clubs as if the home club had won.
TEST_F(PlayOffTest, AFinalNeverPlayedGoesToItsHomeClub) {
    Build(0);
    const int16_t a = Club(2, 3), b = Club(2, 4), c = Club(3, 0), d = Club(2, 9);
    // Inserted without goals, these two finals count as unplayed. The first is within division 2,
    // so only its home club moves; in the second the home club comes from division 3, so the two
    // swap divisions.
    InsertFixture(340, kCompPlayOffFinal, a, b, 1);
    InsertFixture(340, kCompPlayOffFinal, c, d, 1);
    // This one has a score but is never passed to StandInDecidePlayOff. Both clubs must therefore
    // still be in division 1 afterwards, which shows that the settlement skips it.
    Played(330, kCompPlayOffFinal, Club(1, 2), Club(1, 3), 0, 1, 1);
    SettleUnplayedPlayOffFinals();
    EXPECT_EQ(GetClubDivision(a), 1);
    EXPECT_EQ(GetClubDivision(b), 2);
    EXPECT_EQ(GetClubDivision(c), 2);
    EXPECT_EQ(GetClubDivision(d), 3);
    // A final with a result is left to the result.
    EXPECT_EQ(GetClubDivision(Club(1, 2)), 1);
    EXPECT_EQ(GetClubDivision(Club(1, 3)), 1);
}

} // namespace
