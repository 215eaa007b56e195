// The team sheet before a match: who may play in the club's next match, the captains and each player's
// status icon.
#include "query/teamsheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "query/records.h"
#include "query/squadcount.h"
#include "season/fixtures.h"
#include "support/database.h"

namespace {

// Club 1 of division 1 (a bench of three in the league) with a starting eleven in shirts 1 .. 11 and
// three substitutes; club 2 its opponent.
class TeamSheetTest : public DatabaseTest {
protected:
    // DayNo stays below the 104 and 110 at which the tests insert fixtures, so those matches are
    // still to come.
    void SetUp() override {
        DatabaseTest::SetUp();
        SeasonCalendar.PlayedNation = 0;
        SeasonCalendar.DayNo = 100;
        AddClub(1, {.nation = 0, .division = 1});
        AddClub(2, {.nation = 0, .division = 1});
        for (int32_t shirt = 1; shirt <= 14; ++shirt)
            sheet_.push_back(AddFullPlayer({.club = 1, .shirt = shirt}));
    }
    // Shirt 0 means no shirt, so this player belongs to the squad but is not on the sheet.
    int16_t Spare() { return AddFullPlayer({.club = 1, .shirt = 0}); }
    std::vector<int16_t> sheet_; // by shirt - 1
};

TEST_F(TeamSheetTest, ACupTiedPlayerCannotBeSelectedForThatCup) {
    struct Case {
        const char* name;
        int32_t comp; // the next fixture's code
        int tiedCup;  // the cup in which shirt 3 played for club 2
        bool spare;   // a fit player without a shirt
        int16_t result;
        int32_t shirt3; // shirt 3's shirt afterwards
    };
    // A result of 0 reports that the sheet had a player who may not play, and 1 that it could
    // stand. What happens to shirt 3 depends on the spare: with one to bring in, the cup-tied
    // player keeps his shirt and only the result tells, while with none his shirt is set to 0.
    const Case cases[] = {
        {"cup-tied, with a player to bring in", CupCode(5, 0, 2), 5, true, 0, 3},
        {"cup-tied, nobody to bring in", CupCode(5, 0, 2), 5, false, 0, 0},
        {"a league match first", kCompLeague, 5, false, 1, 3},
        {"tied in another cup", CupCode(6, 0, 1), 5, false, 1, 3},
        {"tied in the next match's cup 6", CupCode(6, 0, 1), 6, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty table, or the previous case's fixture at 104 would still be
        // there.
        FixtureTable.fill(EmptyFixtureRecord());
        InsertFixture(104, c.comp, 1, 2, 0);
        // This later match in cup 5 must not count: in the league case shirt 3 is tied in cup 5,
        // yet the result is 1.
        InsertFixture(110, CupCode(5, 1, 2), 2, 1, 0);
        // The case before may have taken the shirt away, so it is handed back first.
        SetPlayerShirt(sheet_[2], 3);
        // 255 marks a cup in which he is not tied; 2 is the other club he played for.
        for (int cup = 0; cup < 7; ++cup) SetPlayerCupTied(sheet_[2], cup == c.tiedCup ? 2 : 255, cup);
        const int16_t spare = c.spare ? Spare() : -1;
        EXPECT_EQ(TBX_CheckTeamSelection(1), c.result);
        EXPECT_EQ(GetPlayerShirt(sheet_[2]), c.shirt3);
        // Moving the spare to club 255 leaves the next case with nobody to bring in.
        if (spare >= 0) SetPlayerClub(spare, 255);
    }
}

// The sheet covers the next match's bench: shirts 12 .. 14 with three substitutes in the league.
TEST_F(TeamSheetTest, TheSheetReachesTheNextMatchsBench) {
    InsertFixture(104, kCompLeague, 1, 2, 0);
    EXPECT_EQ(TBX_CheckTeamSelection(1), 1);
    const int16_t extra = AddFullPlayer({.club = 1, .shirt = 15});
    // Shirt 15 lies beyond the bench of three, so this suspension leaves the result at 1.
    SetPlayerSuspension(extra, 2);
    EXPECT_EQ(TBX_CheckTeamSelection(1), 1);
    SetPlayerIntDuty(sheet_[13], 1);
    EXPECT_EQ(TBX_CheckTeamSelection(1), 0);
    EXPECT_EQ(GetPlayerShirt(sheet_[13]), 0);
    // The check also leaves the squad's size here: the 14 on the sheet and the extra player,
    // whether available or not.
    EXPECT_EQ(QuerySquadCount, 15);
}

TEST_F(TeamSheetTest, CaptainsCountInTheStartingEleven) {
    SetPlayerCaptain(sheet_[0], 1);
    SetPlayerCaptain(sheet_[8], 1);
    SetPlayerCaptain(sheet_[13], 1);
    // Shirts 1 and 9 count; the third captain wears shirt 14, on the bench.
    EXPECT_EQ(TBX_CountCaptainsInTeam(1), 2);
    EXPECT_EQ(TBX_BuildSquadList(1), 14);
}

TEST_F(TeamSheetTest, TheStatusIconIsTheFirstThatHolds) {
    struct Case {
        const char* name;
        int injuryType; // -1: not injured
        bool duty, suspended, cupTied;
        int16_t icon;
    };
    // Rows set several conditions at once to fix their order: any injury comes before duty, duty
    // before a suspension, and that before a cup tie.
    const Case cases[] = {
        {"injured and suspended", 3, false, true, false, kIconInjured},
        {"badly injured", 9, true, false, false, kIconBadlyInjured},
        {"ill", 0, false, false, false, kIconIll},
        {"on international duty", -1, true, true, true, kIconOnDuty},
        {"suspended", -1, false, true, true, kIconSuspended},
        {"cup-tied", -1, false, false, true, kIconCupTied},
        {"available", -1, false, false, false, kIconAvailable},
    };
    // The next match is in cup 2, the same cup the loop ties players in; a tie in another cup
    // would not show.
    InsertFixture(104, CupCode(2, 0, 1), 1, 2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int16_t p = AddFullPlayer({.club = 1});
        if (c.injuryType >= 0) {
            SetPatientPlayer(7, p);
            SetPatientInjuryType(7, c.injuryType);
            SetPlayerInjFlag(p, 1);
        }
        SetPlayerIntDuty(p, c.duty ? 1 : 0);
        SetPlayerSuspension(p, c.suspended ? 1 : 0);
        SetPlayerCupTied(p, c.cupTied ? 2 : 255, 2);
        EXPECT_EQ(TBX_GetPlayerStatusIcon(p), c.icon);
        EXPECT_EQ(TBX_FindPatientSlot(p), c.injuryType >= 0 ? 7 : -1);
        if (c.injuryType >= 0) {
            EXPECT_EQ(TBX_GetPatientInjuryType(7), c.injuryType);
        }
        // Empties patient slot 7, which the cases share.
        SetPatientPlayer(7, 0xFFFF);
    }
}

} // namespace
