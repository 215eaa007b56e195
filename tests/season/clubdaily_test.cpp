// The daily passes over the players of the played nation.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/clubdaily.h"
#include "season/injuries.h"
#include "season/leaguetable.h"
#include "season/matchday.h"
#include "season/textmess.h"
#include "season/transfermarket.h"
#include "support/database.h"
#include "support/daywalker.h"
#include "support/messageboxes.h"
#include "support/seasonchecks.h"
#include "support/tactics.h"
#include "support/world.h"

namespace {

// Runs the daily passes over the players (relationships, transfer requests, ambition) on small
// hand-made squads and checks the morale, request flags and news they leave. A pass treats players
// by weekday or by a random stride, so the tests choose player numbers, the weekday and scripted
// draws to decide who is reached and what happens to him. News is checked by expanding the
// templates again and comparing them with the captured message boxes, which works only once the
// news parameters are set as they were for the message. The last test plays sixty days of a built
// world instead.
constexpr int16_t kClub = 4;    // fifth of ten: standing percentile 50
constexpr int16_t kAbroad = 20; // a club of another nation
// The Rep of the ten home clubs, and also the morale the first lifted player in the ambition test
// is expected to reach, from 10 to 30.
constexpr int32_t kRep = 30;

// A kind has several variants and the game draws one, so a text counts if it equals any of them.
// Expansion reads the current news parameters, so the caller must set them first. Null entries are
// unused variants.
bool IsNews(const std::string& text, int16_t kind) {
    for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
        if (variant != nullptr && text == ExpandNews(variant)) return true;
    return false;
}

class ClubDailyTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        MakeClubs();
    }
    // Kept apart from SetUp because the table-driven tests wipe the database for each case and
    // must lay the clubs, table and calendar again.
    static void MakeClubs() {
        for (auto& row : TableOrder) row.fill(kNoTableClub);
        for (int16_t c = 0; c < 10; ++c) {
            AddClub(c, {.rep = kRep});
            TableOrder[0][static_cast<size_t>(c)] = static_cast<uint8_t>(c);
        }
        AddClub(kAbroad, {.nation = 1});
        SetClubControl(kClub, 1);
        // The market is closed between these days in every division: day 50, set below, is open
        // and day 120 is closed.
        SeasonCalendar.DeadlineDay.fill(100);
        SeasonCalendar.ReopenDay.fill(150);
        SeasonCalendar.DayNo = 50;
    }
    // Personality: Aggression, Greed, Loyalty, Spirit, Intelligence, Leadership, Outlook.
    static int16_t Player(const PlayerShape& shape, const std::array<uint8_t, 7>& personality = {}) {
        const int16_t p = AddFullPlayer(shape);
        // Personality rows run from 1 to 200, so players 200 numbers apart would share one: player
        // 0 and player 200 both get row 1.
        GivePersonality(p, p % 200 + 1, personality);
        return p;
    }
    // The messages of a kind among those shown, after the news slots of the message are set again.
    static int CountNews(const MessageBoxCapture& boxes, int16_t kind, int16_t player) {
        // Fits only kinds that name just the club and the player; tests of news with more
        // parameters set their own before calling IsNews.
        SetNewsParams(kClub, -1, player, -1, -1, -1, -1, -1, -1);
        int n = 0;
        for (const std::string& text : boxes.Texts()) n += IsNews(text, kind) ? 1 : 0;
        return n;
    }
};

// A player's day is his number modulo 8. On weekday 3 that means players 3 and 11, whose morale
// goes from 20 to 60, while manager 4 must wait. Remainder 7 matches no weekday, so of the 16
// players 7 and 15 are passed over; without the three managers too, 11 hand in a request.
TEST_F(ClubDailyTest, ManagersBecomeContentOnTheirWeekdayAndEightsOnesNeverAreTreated) {
    std::vector<int16_t> players;
    for (int p = 0; p < 16; ++p) players.push_back(Player({.club = kClub, .morale = 20}));
    SetPlayerManager(3, 1);
    SetPlayerClub(3, kAbroad);
    SetPlayerTarrowby(11, 1);
    SetPlayerManager(4, 1);
    SeasonCalendar.Weekday = 3;
    PlayerRelationshipEvents();
    EXPECT_EQ(GetPlayerMorale(3), 60) << "a manager abroad too";
    EXPECT_EQ(GetPlayerMorale(11), 60) << "a playing manager";
    EXPECT_EQ(GetPlayerMorale(4), 20) << "not his weekday";

    // Morale 0 and Loyalty 0: every player wants to leave, but players 7 and 15 are never asked.
    for (int16_t p : players) SetPlayerMorale(p, 0);
    // All seven weekdays are run, so a player without a request was passed over by rule and not
    // merely missed.
    for (int16_t day = 0; day < 7; ++day) {
        SeasonCalendar.Weekday = day;
        TransferRequestEvents();
    }
    for (int16_t p : players) {
        const bool manager = p == 3 || p == 4 || p == 11;
        EXPECT_EQ(GetPlayerTxReq(p), manager || (p & 7) == 7 ? 0 : 1) << p;
    }
}

TEST_F(ClubDailyTest, TheRequestPassStopsAtTheFirstNewRequestOnAMarketClosedDay) {
    SeasonCalendar.Weekday = 0;
    const int16_t wantsOut = Player({.club = kClub, .morale = 0});
    // Fillers at no club of the test take numbers 1 to 7, so the contented player becomes number 8
    // and shares weekday 0 with player 0, after whom he is reached.
    for (int p = 1; p < 8; ++p) Player({.club = 255});
    const int16_t content = Player({.club = kClub, .morale = 60});
    SetPlayerTxReq(content, 1);
    SetPlayerTxList(content, 1);
    MessageBoxCapture boxes;
    // With the market closed the first player's wish ends the pass without a flag or a message,
    // which is why the second player's request is still standing.
    SeasonCalendar.DayNo = 120;
    TransferRequestEvents();
    EXPECT_EQ(GetPlayerTxReq(wantsOut), 0);
    EXPECT_EQ(GetPlayerTxReq(content), 1) << "nobody after him is looked at";
    EXPECT_TRUE(boxes.Texts().empty());

    SeasonCalendar.DayNo = 50;
    TransferRequestEvents();
    EXPECT_EQ(GetPlayerTxReq(wantsOut), 1);
    EXPECT_EQ(GetPlayerTxReq(content), 0);
    EXPECT_EQ(GetPlayerTxList(content), 0);
    EXPECT_EQ(CountNews(boxes, 14, content), 1) << "withdrawn";
    // This news also carries the position word and a further number, so CountNews, which leaves
    // those slots at -1, would not recognise it.
    SetNewsParams(kClub, -1, wantsOut, -1, -1, PositionWordText(wantsOut), -1, 26, -1);
    int handedIn = 0;
    for (const std::string& text : boxes.Texts()) handedIn += IsNews(text, 15) ? 1 : 0;
    EXPECT_EQ(handedIn, 1);
}

TEST_F(ClubDailyTest, AmbitionWaitsThreeWeeksThenWeighsTheClubAgainstThePlayer) {
    struct Case {
        const char* what;
        int16_t daysSinceStart;
        int32_t curve, morale;
        uint8_t loyalty, outlook;
        std::vector<int> draws;
        int32_t wantMorale;
        int wantNews;
    };
    // Draws: the morale lift (9: none, as d = 10), the ambition chance, the sale-status chance, the
    // news variant, then the stride past the last player.
    const Case cases[] = {
        {"before day 21 nothing", 20, 200, 10, 50, 150, {}, 10, 0},
        {"his club's standing lifts him", 21, 200, 10, 50, 50, {9, 32767}, kRep, 0},
        {"a - t = 30, Loyalty 50: 5 percent and a point", 21, 200, 40, 50, 150, {9, 0, 1, 0, 32767}, 37, 1},
        {"a = t: never frustrated", 21, 125, 40, 0, 150, {9, 0, 32767}, 40, 0},
        {"loyal enough", 21, 200, 40, 60, 150, {9, 0, 1, 32767}, 40, 0},
        {"not this time", 21, 200, 40, 50, 150, {9, 1, 32767}, 40, 0},
    };
    for (const Case& c : cases) {
        // Wiping the records makes the new player number 0 again, so the final large stride draw
        // carries the pass beyond him and no later player uses up draws.
        ResetDatabaseState();
        MakeClubs();
        SeasonCalendar.DaysSinceLeagueStart = c.daysSinceStart;
        const int16_t p = Player({.club = kClub, .morale = c.morale, .abilityCurve = c.curve},
                                 {0, 0, c.loyalty, 0, 0, 0, c.outlook});
        MessageBoxCapture boxes;
        ScriptGameRandom(c.draws);
        AmbitionEvents();
        // A leftover draw would mean the player dropped out earlier than the case says, even if
        // his morale happened to match.
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        // Empties the script so that a case that failed cannot pass its unused draws on to the
        // next.
        ScriptGameRandom({});
        EXPECT_EQ(GetPlayerMorale(p), c.wantMorale) << c.what;
        EXPECT_EQ(CountNews(boxes, 79, p), c.wantNews) << c.what;
    }
}

TEST_F(ClubDailyTest, AnAbsenceNeedsARequestAndLowSpirits) {
    SeasonCalendar.Weekday = 0;
    const int16_t p = Player({.club = kClub, .morale = 0});
    // The request must already stand: the pass then considers an absence where it would otherwise
    // consider a new request.
    SetPlayerTxReq(p, 1);
    MessageBoxCapture boxes;
    const std::array<int, 4> draws = {0, 4, 25, 0}; // spirit 0 always; 4 < 5; 25 units; the variant
    ScriptGameRandom(draws);
    TransferRequestEvents();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    SetNewsParams(kClub, -1, p, -1, -1, PositionWordText(p), -1, 26, -1);
    int absent = 0;
    for (const std::string& text : boxes.Texts()) absent += IsNews(text, 16) ? 1 : 0;
    EXPECT_EQ(absent, 1);
    EXPECT_EQ(GetPlayerTxReq(p), 1);
    EXPECT_NE(FindPatientSlot(p), -1) << "away without leave is on the injury list";

    // A club in debt: he stays away no more, and no draw decides it.
    SetPlayerInjFlag(p, 0);
    // A balance of exactly 0 is already enough to stop the absences. Just the spirit draw is used,
    // and the message count stays at the one from before.
    SetClubBalance(kClub, 0);
    const std::array<int, 1> spirit = {0};
    ScriptGameRandom(spirit);
    TransferRequestEvents();
    EXPECT_EQ(ScriptedDrawsLeft(), 0);
    EXPECT_EQ(boxes.Texts().size(), 1u);
}

// The cost grows with the clash's strength: at the computer club a draw of 100 takes 16 from
// morale 40, and at the human club 200 takes 32. The human club shrugs off the 100 altogether,
// with no cost and no news.
TEST_F(ClubDailyTest, AClashAtAHumanClubNeedsAStrongDrawToCostMorale) {
    struct Case {
        const char* what;
        int32_t control;
        std::vector<int> draws;
        int32_t wantMorale;
        int wantDrawsLeft;
    };
    // Draws: no loneliness, the opposite team-mate found at once, no grumble, a clash, its strength (of
    // 250), then a news variant. At a computer club the like-minded walk follows from the generator.
    const Case cases[] = {
        {"a human club, r = 100: nothing more today", 1, {1, 1, 0, 0, 100}, 40, 0},
        {"a human club, r = 200: a rift and its cost", 1, {1, 1, 0, 0, 200, 0}, 8, 0},
        {"a computer club: every clash costs", 0, {1, 1, 0, 0, 100}, 24, 0},
    };
    for (const Case& c : cases) {
        ResetDatabaseState();
        MakeClubs();
        SetClubControl(kClub, c.control);
        SeasonCalendar.Weekday = 0;
        const int16_t p = Player({.club = kClub, .morale = 40}, {0, 0, 0, 50, 0, 100, 50});
        // The team-mate is number 1, so weekday 0 does not treat him; he is there as the one with
        // the opposite Outlook, 150 against 50.
        Player({.club = kClub, .morale = 40}, {0, 0, 0, 50, 0, 150, 150});
        ScriptGameRandom(c.draws);
        PlayerRelationshipEvents();
        EXPECT_EQ(ScriptedDrawsLeft(), c.wantDrawsLeft) << c.what;
        ScriptGameRandom({});
        EXPECT_EQ(GetPlayerMorale(p), c.wantMorale) << c.what;
    }
}

// Having the manager's number on a club is not enough: clubs 30 and 20 both carry one, yet the
// search answers -1 because of their division and nation. Callers must be ready for -1.
TEST_F(ClubDailyTest, AHumanManagersClubIsALeagueClubOfThePlayedNation) {
    AddClub(30, {.division = 5});
    SetClubControl(30, 2);
    SetClubControl(kAbroad, 3);
    EXPECT_EQ(FindHumanClub(1), kClub);
    EXPECT_EQ(FindHumanClub(2), -1) << "outside the divisions";
    EXPECT_EQ(FindHumanClub(3), -1) << "abroad";
    EXPECT_EQ(FindHumanClub(4), -1) << "no club";
}

// The rosters and Outlooks the relationship pass reads once at its start stay those of the records to its
// end, day after day of a real game with its matches, transfers and new players.
class ClubDailyWorldTest : public SeasonTest {};

TEST_F(ClubDailyWorldTest, TheRelationshipPassKeepsItsRostersInStep) {
    const StandardTacticsScope tactics;
    const World world = BuildWorld({.nation = 0, .squadSize = 16});
    DayWalker walker;
    walker.AddSeasonStart(LayOutFirstSeason);
    walker.AddBeforeDay([](DayWalker&) {
        FindHumanFixtureToday();
        int16_t fixture = 0;
        // PlayMatchDay moves the fixture index on by itself and returns 0 when the day has no more
        // to play, so the loop needs no body.
        while (PlayMatchDay(&fixture) != 0) {
        }
        PlayerRelationshipEvents();
    });
    int checked = 0;
    walker.AddBeforeDay([&checked](DayWalker& w) {
        // A mismatch is recorded in the walker and comes out in the Failed check after the walk.
        if (!RelationshipRostersInStep()) w.Fail("the relationship pass's rosters left the records");
        ++checked;
    });
    walker.WalkDays(60);
    EXPECT_FALSE(walker.Failed());
    // Without this count a walk that ended early, or a check that was not called, would pass
    // unnoticed.
    EXPECT_EQ(checked, 60);
}

} // namespace
