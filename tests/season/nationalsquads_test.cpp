// National squads: who may be named, the goalkeeper's fallback, the morale of a call-up, duty, the team
// and its captain.
#include "season/nationalsquads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/player.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "support/daywalker.h"
#include "support/fatal.h"
#include "support/messageboxes.h"
#include "support/world.h"

namespace {

// Checks how a national squad of 24 is named from a small generated world, and how a team of 16
// and its captain come out of it. The tests follow one path: BuildNationalSquad fills
// NationalSquad, CallUpNationalSquad puts those players on duty, NationalSquadToSquadList copies
// them to SquadList, and SelectNationalTeam fills NationalTeam and NationalCaptain. These tables
// are global and change under any reference held to them, so several tests clear a row with -1
// before they call the finder or the captain's pick directly.
constexpr int16_t kNation = 6;

// One division of nation 0 whose players are all of nationality 6 but for club 0's, the managers
// among them.
class NationalSquadTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        world_ = BuildWorld({.nation = 0, .divisions = 1, .squadSize = 20});
        for (int16_t p = world_.firstSquadPlayer; p < static_cast<int16_t>(FullPlayerCount); ++p) {
            // Club 0's players keep the nationality the world gave them, so they are not moved
            // into the nation under test.
            if (GetPlayerClub(p) == 0) continue;
            SetPlayerNationality(p, kNation);
            // Fitness 60 leaves everybody nameable; the tests lower it to 49 or 10 to rule a
            // player out.
            SetPlayerFitness(p, 60);
            // With 12 caps the call-up's gain of 10 less the caps would be below zero, so it stays
            // at its least, 1.
            SetPlayerCaps(p, 12);
        }
    }
    // The players of the nationality that may be named.
    static std::vector<int16_t> Eligible(int16_t nation) {
        // Looks only at nationality and position, not at injury, fitness or wage, so a test must
        // leave out by itself those it has ruled out. The result is a separate list, which lets
        // callers change nationalities while they loop over it.
        std::vector<int16_t> players;
        for (int16_t p = 0; p < static_cast<int16_t>(PlayerTotal); ++p)
            if (GetPlayerNationality(p) == nation && GetPlayerPositionOrManager(p) != 13)
                players.push_back(p);
        return players;
    }
    World world_;
    MessageBoxCapture news_;
};

TEST_F(NationalSquadTest, ASquadIsTheBestOfTheNationalityForEachPlace) {
    const std::vector<int16_t> eligible = Eligible(kNation);
    // Three who may not be named: an injured player, an unfit one and a reserve without a wage.
    const int16_t injured = eligible[0], unfit = eligible[1], reserve = eligible[2];
    SetPlayerInjFlag(injured, 1);
    SetPlayerFitness(unfit, 49);
    SetPlayerWage(reserve, 0);
    // The managers take the nationality too, so that the check on GetPlayerManager below has
    // candidates to refuse.
    for (int16_t m : world_.managers) SetPlayerNationality(m, kNation);

    BuildNationalSquad(kNation, 9);
    // A reference, not a copy: once the row is cleared and refilled further down, squad shows the
    // new choices.
    const auto& squad = NationalSquad[kNation];
    std::set<int16_t> distinct(squad.begin(), squad.end());
    EXPECT_EQ(distinct.size(), 24u);
    for (size_t i = 0; i < squad.size(); ++i) {
        const int16_t p = squad[i];
        ASSERT_GE(p, 0) << i;
        EXPECT_EQ(GetPlayerNationality(p), kNation);
        EXPECT_NE(p, injured);
        EXPECT_NE(p, unfit);
        EXPECT_NE(p, reserve);
        EXPECT_EQ(GetPlayerManager(p), 0) << p;
        if (i < 3) {
            EXPECT_EQ(GetPlayerPositionOrManager(p), 0) << "place " << i << " is a goalkeeper's";
        }
    }
    // Each place took the best of those left: no one left out scores more for it.
    NationalSquad[kNation].fill(-1);
    // Replays the naming one place at a time. As squad refers to the row being refilled, the count
    // below finds just the players chosen up to this place, and everyone else is still a rival for
    // it.
    for (size_t i = 0; i < squad.size(); ++i) {
        const SquadPlace place = NationalSquadTemplate[i];
        const int16_t chosen = FindNationalPlayer(place.position, place.side, kNation);
        NationalSquad[kNation][i] = chosen;
        auto score = [&](int16_t p) {
            // The division comes first and drops the remainder: at fitness 60 a skill sum of 739
            // gives 10 x 70 = 700, the same as a sum of 700. Such ties are why the check below
            // allows equal scores.
            int32_t s =
                SelectionSkillSum(ReadSelectionStats(p), place.position) / 70 * (GetPlayerFitness(p) + 10);
            return place.position == 0 ? s : SelectionSideScore(s, place.side, GetPlayerSide(p));
        };
        for (int16_t p : eligible) {
            if (p == injured || p == unfit || p == reserve || std::count(squad.begin(), squad.end(), p))
                continue;
            // An outfield player is no rival for a goalkeeper's place while a goalkeeper can be
            // had.
            if (place.position == 0 && GetPlayerPosition(p) != 0) continue;
            EXPECT_LE(score(p), score(chosen)) << "place " << i << ": " << p << " against " << chosen;
        }
    }
}

// Of a nation's managers only one who plays may be named.
TEST_F(NationalSquadTest, AManagerWhoDoesNotPlayIsNoCandidate) {
    // Empties the nation of its other eligible players, so that the result is either this manager
    // or -1.
    for (int16_t p : Eligible(kNation)) SetPlayerNationality(p, 21);
    const int16_t manager = world_.managers[3];
    SetPlayerNationality(manager, kNation);
    SetPlayerPosition(manager, 11);
    SetPlayerFitness(manager, 60);
    EXPECT_EQ(FindNationalPlayer(11, 0, kNation), -1);
    SetPlayerTarrowby(manager, 1);
    EXPECT_EQ(FindNationalPlayer(11, 0, kNation), manager);
    // As a manager he counts as no goalkeeper, but goes in goal when nobody else can.
    SetPlayerPosition(manager, 0);
    NationalSquad[kNation].fill(-1);
    EXPECT_EQ(FindNationalPlayer(0, 3, kNation), manager);
}

TEST_F(NationalSquadTest, ANationWithoutAFitGoalkeeperPutsItsBestOutfieldPlayerInGoal) {
    for (int16_t p : Eligible(kNation))
        if (GetPlayerPosition(p) == 0) SetPlayerFitness(p, 10);
    const int16_t chosen = FindNationalPlayer(0, 3, kNation);
    ASSERT_GE(chosen, 0);
    EXPECT_NE(GetPlayerPosition(chosen), 0);
    int32_t best = 0;
    for (int16_t p : Eligible(kNation)) {
        if (GetPlayerPosition(p) == 0) continue;
        best = std::max(best, SelectionSkillSum(ReadSelectionStats(p), 1) / 70 * (GetPlayerFitness(p) + 10));
    }
    EXPECT_EQ(SelectionSkillSum(ReadSelectionStats(chosen), 1) / 70 * (GetPlayerFitness(chosen) + 10), best);
}

TEST_F(NationalSquadTest, ACallUpRaisesMoraleByTenLessTheCaps) {
    // The gains are 10, 7, 1 and 1: with 9 caps the difference is just 1, and with 40 it would be
    // -30 but is held at 1.
    for (int caps : {0, 3, 9, 40}) {
        SCOPED_TRACE(caps);
        NationalSquad[kNation].fill(-1);
        for (int16_t p : Eligible(kNation)) {
            SetPlayerCaps(p, caps);
            SetPlayerMorale(p, 30);
        }
        const int16_t chosen = FindNationalPlayer(5, 3, kNation);
        ASSERT_GE(chosen, 0);
        // The morale after the call-up is read before the reset to 30; the same change is then
        // made by hand and must end at the same value.
        const int32_t after = GetPlayerMorale(chosen);
        SetPlayerMorale(chosen, 30);
        ChangePlayerMorale(chosen, std::max(1, 10 - caps));
        EXPECT_EQ(after, GetPlayerMorale(chosen));
        if (caps == 3) {
            EXPECT_EQ(after, 33); // 7 percent of 30, and one more
        }
    }
}

// A nation short of players names whom it has; the empty places stay -1, and nothing stops.
TEST_F(NationalSquadTest, AShortSquadLeavesItsEmptyPlaces) {
    std::vector<int16_t> few;
    for (int16_t p : Eligible(kNation))
        if (few.size() < 5 && GetPlayerPosition(p) != 0) few.push_back(p);
    for (int16_t p : few) SetPlayerNationality(p, 20);
    BuildNationalSquad(20, kNation);
    const auto& squad = NationalSquad[20];
    // 24 places less the five players leave 19 empty, and the set below holds those five and -1,
    // hence 6.
    EXPECT_EQ(std::count(squad.begin(), squad.end(), -1), 19);
    EXPECT_NE(squad[0], -1) << "an outfield player in goal";
    EXPECT_EQ(std::set<int16_t>(squad.begin(), squad.end()).size(), 6u);
    CallUpNationalSquad(20);
    NationalSquadToSquadList(20);
    // The empty places count as well, so the list is 24 long with only five players in it.
    EXPECT_EQ(SquadCount, 24);
    EXPECT_EQ(SelectNationalTeam(20), 0);
    const auto& team = NationalTeam[20];
    // The team has 16 places, so five players leave 11 of them at -1.
    EXPECT_EQ(std::count(team.begin(), team.end(), -1), 11);
    EXPECT_NE(NationalCaptain[20], -1);
    ReleaseNationalSquad(20);
    for (int16_t p : few) EXPECT_EQ(GetPlayerIntDuty(p), 0);
}

TEST_F(NationalSquadTest, ASquadNamedAgainReleasesTheOneOnDuty) {
    BuildNationalSquad(kNation, 9);
    // A copy this time, because the second naming overwrites the row and the first squad is still
    // needed for comparison.
    const auto first = NationalSquad[kNation];
    CallUpNationalSquad(kNation);
    for (int16_t p : first) EXPECT_EQ(GetPlayerIntDuty(p), 1);
    // Injure half of it, so that the next squad differs.
    for (size_t i = 0; i < first.size(); i += 2) SetPlayerInjFlag(first[i], 1);
    BuildNationalSquad(kNation, 9);
    for (int16_t p : first) EXPECT_EQ(GetPlayerIntDuty(p), 0) << p;
    // Naming alone puts nobody on duty; that takes CallUpNationalSquad, which is not called for
    // the second squad.
    for (int16_t p : NationalSquad[kNation]) EXPECT_EQ(GetPlayerIntDuty(p), 0) << p;
    for (size_t i = 0; i < first.size(); i += 2)
        EXPECT_EQ(std::count(NationalSquad[kNation].begin(), NationalSquad[kNation].end(), first[i]), 0);
}

TEST_F(NationalSquadTest, TheTeamComesFromTheSquadAndTheCaptainFromItsEleven) {
    // A human manager's club hears of its players called up and of its captain.
    SetClubControl(1, 1);
    BuildNationalSquad(kNation, 9);
    const auto& squad = NationalSquad[kNation];
    const auto calledUp =
        std::count_if(squad.begin(), squad.end(), [](int16_t p) { return GetPlayerClub(p) == 1; });
    EXPECT_EQ(news_.Texts().size(), static_cast<size_t>(calledUp));
    // Drops the call-up messages, so that the count at the end covers the captain's alone.
    news_.Clear();
    NationalSquadToSquadList(kNation);
    for (size_t i = 0; i < SquadList.size(); ++i) EXPECT_EQ(SquadList[i], i < 24 ? squad[i] : -1);
    SelectNationalTeam(kNation);
    const auto& team = NationalTeam[kNation];
    EXPECT_EQ(std::set<int16_t>(team.begin(), team.end()).size(), 16u);
    for (int16_t p : team) EXPECT_EQ(std::count(squad.begin(), squad.end(), p), 1) << p;
    const int16_t captain = NationalCaptain[kNation];
    ASSERT_NE(std::find(team.begin(), team.begin() + 11, captain), team.begin() + 11);
    // The captain's measure is experience times leadership, cut to 16 bits. Only the first eleven
    // are compared, and a tie is allowed.
    auto value = [](int16_t p) {
        return static_cast<int16_t>(GetPlayerExperience(p) * GetPlayerPersonalityStat(p, kStatLeadership));
    };
    for (size_t slot = 0; slot < 11; ++slot) EXPECT_LE(value(team[slot]), value(captain));
    EXPECT_EQ(news_.Texts().size(), GetPlayerClub(captain) == 1 ? 1u : 0u);
}

TEST_F(NationalSquadTest, TheCaptainIsPickedFromTheStartersThatThereAre) {
    auto& team = NationalTeam[kNation];
    team.fill(-1);
    std::vector<int16_t> leaders;
    for (int16_t p : Eligible(kNation))
        if (GetPlayerPersonalityStat(p, kStatLeadership) > 0) leaders.push_back(p);
    // Leadership must be above 0, or the product would be 0 whatever the experience and the second
    // leader could not beat the first.
    ASSERT_GE(leaders.size(), 3u);
    team[3] = leaders[0];
    team[7] = leaders[1];
    team[12] = leaders[2]; // a substitute is no captain
    SetPlayerExp(leaders[0], 0);
    SetPlayerExp(leaders[1], 40);
    // The substitute gets the most experience, so a pick that looked past the first eleven could
    // show itself here.
    SetPlayerExp(leaders[2], 63);
    SetPlayerRep(leaders[1], 20);
    PickNationalCaptain(kNation);
    EXPECT_EQ(NationalCaptain[kNation], leaders[1]);
    // Being picked also raises the reputation, here from 20 to 22.
    EXPECT_EQ(GetPlayerReputation(leaders[1]), 22);
    // With no starters the earlier captain must not linger: the entry goes back to -1.
    team.fill(-1);
    PickNationalCaptain(kNation);
    EXPECT_EQ(NationalCaptain[kNation], -1);
}

TEST_F(NationalSquadTest, ABadNationEndsTheRun) {
    // One nation number above the range and one below it; the message must name the function and
    // the number it was given.
    EXPECT_DATA_ERROR(BuildNationalSquad(32, 1), "BuildNationalSquad(): bad nation '32'");
    EXPECT_DATA_ERROR(SelectNationalTeam(-1), "SelectNationalTeam(): bad nation '-1'");
}

} // namespace
