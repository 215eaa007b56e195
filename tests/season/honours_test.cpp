// Honours, trophy bonuses, season awards, relegation clauses, transfer listing and the clubs' histories.
#include "season/honours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/bitfield.h"
#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "season/fixtures.h"
#include "season/leaguetable.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/messageboxes.h"

namespace {

// Club 3 of the played nation (human manager 1's), club 7 of another nation; each with a manager,
// a captain with a shirt, a player with a shirt and one without.
class HonoursTest : public DatabaseTest {
protected:
    // The order of creation counts: the five managers take player records 0 to 4 before a squad
    // exists, and club 3, added first, is the one tests find in ClubRecords[0].
    void SetUp() override {
        DatabaseTest::SetUp();
        SeasonCalendar.PlayedNation = 0;
        AddClub(3, {.nation = 0, .division = 1, .rep = 30});
        AddClub(7, {.nation = 5, .division = 0, .rep = 30});
        SetClubControl(3, 1);
        // Records 0 .. 4: the human managers' own and the manager of a club without one.
        for (int k = 0; k < 5; ++k) SetPlayerManager(AddFullPlayer({.club = 255}), 1);
        for (int16_t club : {int16_t{3}, int16_t{7}}) {
            Squad s;
            s.manager = AddFullPlayer({.club = club, .reputation = 20});
            SetPlayerManager(s.manager, 1);
            s.captain = AddFullPlayer({.club = club, .shirt = 4});
            SetPlayerCaptain(s.captain, 1);
            s.playing = AddFullPlayer({.club = club, .shirt = 9});
            s.bench = AddFullPlayer({.club = club, .shirt = 0});
            // A common start of 10 makes the expected gains easy to follow.
            for (int16_t p : {s.captain, s.playing, s.bench}) SetPlayerExp(p, 10);
            squads_.push_back(s);
        }
    }
    // Player numbers by role. The bench player has shirt 0, which is what keeps him out of trophy
    // bonuses.
    struct Squad {
        int16_t manager, captain, playing, bench;
    };
    // Index 0 is club 3's squad and index 1 club 7's, in the order of the loop in SetUp.
    std::vector<Squad> squads_;
    // Collects the news texts. Tests that look at Texts()[0] more than once clear it in between.
    MessageBoxCapture news_;
};

TEST_F(HonoursTest, EachCodeHasItsPlaceLevelAndNews) {
    struct Case {
        int16_t code;
        int byte;
        int level;
        int16_t news; // -1 none
    };
    // Code 9 has level 5: its club goes into byte 0, the captain's experience rises from 10 to 20,
    // the shirted player's to 15, and the manager's reputation by 10. Of the news column the test
    // uses just the sign, to tell whether a text is due.
    const Case cases[] = {
        {1, 14, 7, -1}, {2, 16, 4, -1},  {3, 18, 3, -1},  {4, 20, 2, -1},  {5, 15, 5, -1}, {6, 17, 3, -1},
        {7, 19, 2, -1}, {8, 21, 1, -1},  {28, 22, 2, -1}, {29, 23, 1, -1}, {9, 0, 5, 61},  {10, 1, 3, -1},
        {13, 4, 5, 63}, {21, 12, 5, 67}, {22, 13, 3, -1}, {23, 24, 5, 68},
    };
    for (const Case& c : cases) {
        for (int16_t club : {int16_t{3}, int16_t{7}}) {
            SCOPED_TRACE("code " + std::to_string(c.code) + " club " + std::to_string(club));
            const Squad& s = squads_[club == 3 ? 0 : 1];
            // Without the reset, the byte of the case before would still hold a club where 255 is
            // expected.
            ResetHonoursRoll();
            news_.Clear();
            SetClubRep(club, 30);
            SetPlayerRep(s.manager, 20);
            for (int16_t p : {s.captain, s.playing, s.bench}) SetPlayerExp(p, 10);
            // The gains are measured from what the getters return after the reset, not from the
            // numbers written.
            const int32_t rep = GetClubRep(club), managerRep = GetPlayerReputation(s.manager);
            const int32_t captain = GetPlayerExperience(s.captain), playing = GetPlayerExperience(s.playing),
                          bench = GetPlayerExperience(s.bench);
            AddHonour(club, c.code);
            // Checks all 25 bytes, so an honour that also wrote into a neighbour's place would
            // fail.
            for (int b = 0; b < 25; ++b) EXPECT_EQ(HonoursRoll[0][b], b == c.byte ? club : 255) << b;
            EXPECT_EQ(GetPlayerExperience(s.captain), captain + 2 * c.level);
            EXPECT_EQ(GetPlayerExperience(s.playing), playing + c.level);
            EXPECT_EQ(GetPlayerExperience(s.bench), bench);
            EXPECT_EQ(GetPlayerReputation(s.manager), managerRep + 2 * c.level);
            // Only a club of the played nation gains reputation.
            EXPECT_EQ(GetClubRep(club), club == 3 ? rep + 5 : rep);
            // An ASSERT, because the next check reads the first text and there must be one.
            ASSERT_EQ(news_.Texts().size(), c.news < 0 ? 0u : 1u);
            if (c.news >= 0) {
                EXPECT_NE(news_.Texts()[0].find(TBX_GetTeamName(GetClubTeamNumber(club))), std::string::npos)
                    << news_.Texts()[0];
            }
        }
    }
}

TEST_F(HonoursTest, AWinnersNewsNamesTheCup) {
    AddHonour(3, 13);
    ASSERT_EQ(news_.Texts().size(), 1u);
    EXPECT_NE(news_.Texts()[0].find(GetText(106)), std::string::npos)
        << news_.Texts()[0]; // cup 2 of nation 0
    news_.Clear();
    // The club and code stay the same; the played nation alone turns the cup's name from text 106
    // into text 1002.
    SeasonCalendar.PlayedNation = 1;
    AddHonour(3, 13);
    ASSERT_EQ(news_.Texts().size(), 1u);
    EXPECT_NE(news_.Texts()[0].find(GetText(1002)), std::string::npos) << news_.Texts()[0];
}

TEST_F(HonoursTest, ABadCodeEndsTheRun) {
    // 24 and 27 are the first and last award kinds, which belong to AwardPlayer. 0 and 30 lie
    // outside the codes on either side, 29 being a valid honour.
    for (int16_t code : {0, 24, 27, 30})
        EXPECT_DATA_ERROR(AddHonour(3, code), "AddHonour(): bad honour code '" + std::to_string(code) + "'");
    // The code is valid here, so the club must be what is refused.
    EXPECT_DATA_ERROR(AddHonour(250, 1), "AddHonour(): bad club '250' for honour 1");
}

TEST_F(HonoursTest, TheTrophyBonusPassesOverAClubWithoutAManager) {
    // The club loses its manager both ways: he is no longer marked as one and no longer belongs to
    // it.
    SetPlayerManager(squads_[0].manager, 0);
    SetPlayerClub(squads_[0].manager, 255);
    const int32_t noManager = GetPlayerReputation(kNoClubManager);
    TrophyBonus(3, 4);
    EXPECT_EQ(GetPlayerReputation(kNoClubManager), noManager);
    // The players are rewarded all the same: 10 + 2 * 4 = 18 for the captain at level 4.
    EXPECT_EQ(GetPlayerExperience(squads_[0].captain), 18);
}

TEST_F(HonoursTest, AwardsGoIntoTheirGroupsOfTheDivision) {
    ResetHonoursRoll();
    const int16_t p = squads_[0].playing;
    SetPlayerGoals(p, 23);
    struct Case {
        int16_t kind;
        int person;
        int club; // -1: the Golden Boot's club and goals bytes
    };
    // The numbers are byte offsets into the season's row. A group has four bytes for each of five
    // divisions, so person groups at 48 and 148 end at 67 and 167. The cases share one roll
    // without a reset because their groups do not overlap.
    for (Case c : {Case{24, 48, 28}, Case{25, 68, 88}, Case{26, 108, 128}, Case{27, 148, -1}}) {
        SCOPED_TRACE(c.kind);
        // Read again for each case, since every award adds 5 to the same player.
        const int32_t rep = GetPlayerReputation(p);
        AwardPlayer(p, c.kind, 3);
        EXPECT_EQ(GetPlayerReputation(p), rep + 5);
        const uint8_t* e = HonoursRoll[0].data();
        // Division 3 is the fourth entry, 3 * 4 = 12 bytes into the group. The entry before it, at
        // 8, must still be all ones from the reset.
        EXPECT_EQ(LoadU32(e + c.person + 12), static_cast<uint32_t>(GetPlayerSurname(p)));
        EXPECT_EQ(static_cast<int32_t>(LoadU32(e + c.person + 8)), -1); // division 2 untouched
        if (c.club >= 0) {
            EXPECT_EQ(LoadU32(e + c.club + 12), 3u);
        } else {
            // Here a division has a single byte, so the division is itself the offset: the club at
            // 168 + 3 and the 23 goals at 173 + 3.
            EXPECT_EQ(e[168 + 3], 3);
            EXPECT_EQ(e[173 + 3], 23);
        }
    }
    // Kind 23 is one below the first award, and division 5 one past the last.
    EXPECT_DATA_ERROR(AwardPlayer(p, 23, 0), "AwardPlayer(): bad award kind '23'");
    EXPECT_DATA_ERROR(AwardPlayer(p, 24, 5), "AwardPlayer(): bad division '5' for award 24");
}

TEST_F(HonoursTest, ReleaseClausesListThePlayersWhoHoldThem) {
    const Squad& s = squads_[0];
    const int16_t tarrowby = AddFullPlayer({.club = 3, .shirt = 2});
    SetPlayerTarrowby(tarrowby, 1);
    // The shirted player is left out on purpose: he has no clause and must keep his morale of 40.
    // The manager and the marked player hold one and must still be passed over.
    for (int16_t p : {s.manager, s.captain, s.bench, tarrowby}) SetPlayerRRClause(p, 1);
    for (int16_t p : {s.captain, s.playing, s.bench, tarrowby}) SetPlayerMorale(p, 40);
    const int16_t abroad = squads_[1].captain;
    SetPlayerRRClause(abroad, 1);

    RelegationReleaseClauses(3);
    // Relegation costs the club 2 of its 30.
    EXPECT_EQ(GetClubRep(3), 28);
    for (int16_t p : {s.captain, s.bench}) {
        // A released player asks for a transfer, goes on the list and loses his sale status and
        // his morale.
        EXPECT_EQ(GetPlayerTxReq(p), 1) << p;
        EXPECT_EQ(GetPlayerTxList(p), 1) << p;
        EXPECT_EQ(GetPlayerSaleStatus(p), 0) << p;
        EXPECT_EQ(GetPlayerMorale(p), 0) << p;
    }
    // The player abroad holds a clause too, but his club's turn has not come.
    for (int16_t p : {s.manager, s.playing, tarrowby, abroad}) EXPECT_EQ(GetPlayerTxList(p), 0) << p;
    EXPECT_EQ(GetPlayerMorale(s.playing), 40);
    // The club is human manager 1's: each listing is his news.
    EXPECT_EQ(news_.Texts().size(), 2u);

    // A foreign club keeps its reputation.
    RelegationReleaseClauses(7);
    EXPECT_EQ(GetClubRep(7), 30);
    EXPECT_EQ(GetPlayerTxList(abroad), 1);
}

TEST_F(HonoursTest, TransferListingPassesOverManagers) {
    const Squad& s = squads_[0];
    const int16_t tarrowby = AddFullPlayer({.club = 3});
    SetPlayerTarrowby(tarrowby, 1);
    // Starts at 2 so that the fall to 0 shows.
    SetPlayerSaleStatus(s.playing, 2);
    for (int16_t p : {s.playing, s.manager, tarrowby}) TransferListPlayer(p);
    EXPECT_EQ(GetPlayerTxReq(s.playing), 1);
    EXPECT_EQ(GetPlayerTxList(s.playing), 1);
    EXPECT_EQ(GetPlayerSaleStatus(s.playing), 0);
    for (int16_t p : {s.manager, tarrowby}) {
        EXPECT_EQ(GetPlayerTxReq(p), 0);
        EXPECT_EQ(GetPlayerTxList(p), 0);
    }
}

TEST_F(HonoursTest, TheHistoryMovesDownAndTakesTheSeasonJustPlayed) {
    // Ranks 40, 41 and so on: after the shift row 1 holds 40, row 2 holds 41, and the oldest rank
    // has dropped out.
    for (int row = 0; row < kClubHistoryRows; ++row) SetClubHistoryRank(3, row, 40 + row);
    // Club 3 leads division 1 in both lists, and row 0 is then compared with what
    // GetClubLeagueRank makes of that.
    DivisionList[1][0] = 3;
    TableOrder[1][0] = 3;
    // After the 4 matches played come two groups of five: won, drawn, lost, goals for and against.
    // The history adds them up: 2 + 0 won, 5 + 1 = 6 goals for, 2 + 3 = 5 against. The 7 is the
    // points.
    LeagueStanding[3] = {4, 2, 1, 0, 5, 2, 0, 0, 1, 1, 3, 7, 0};
    SetClubAvgAtt(3, 12345);
    // Both start with a value other than their cleared one, which differs: 0xFF for the booking
    // list and 0 for the match counters.
    ClubRecords[0][kSeasonBookingListOffset] = 12;
    ClubRecords[0][kSeasonMatchCountersOffset] = 9;
    ShiftClubHistory();
    EXPECT_EQ(GetClubHistoryRank(3, 0), GetClubLeagueRank(3));
    for (int row = 1; row < kClubHistoryRows; ++row)
        EXPECT_EQ(GetClubHistoryRank(3, row), 40 + row - 1) << row;
    const uint8_t* row0 = ClubRecords[0].data() + kClubHistoryOffset;
    EXPECT_EQ(LoadU16(row0 + kHistoryPoints), 7u);
    EXPECT_EQ(LoadU16(row0 + kHistoryPlayed), 4u);
    EXPECT_EQ(LoadU16(row0 + kHistoryWon), 2u);
    EXPECT_EQ(LoadU16(row0 + kHistoryGoalsFor), 6u);
    EXPECT_EQ(LoadU16(row0 + kHistoryGoalsAgainst), 5u);
    EXPECT_EQ(LoadU32(row0 + kHistoryAvgAtt), 12345u);
    EXPECT_EQ(ClubRecords[0][kSeasonBookingListOffset], 0xFF);
    EXPECT_EQ(ClubRecords[0][kSeasonMatchCountersOffset], 0);
}

} // namespace
