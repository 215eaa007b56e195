// The managers' life over whole seasons of the generated games, each day as the front end plays it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "database/club.h"
#include "database/player.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "query/seasonentry.h"
#include "season/calendar.h"
#include "season/squadlist.h"
#include "support/daywalker.h"
#include "support/host.h"

namespace {

// A departed manager whose club reads as this value has no club at all, which tells him apart from
// one who went to another club.
constexpr int16_t kNoClub = 255;

// Each league club's manager as the season finds him (a manager, else a playing manager), and its Rep.
struct Snapshot {
    std::array<int16_t, kClubNumbers> manager;
    std::array<int32_t, kClubNumbers> rep;
};

// One pass over the players fills both arrays, and the first match in player order keeps the club.
// Position 13 marks a manager; a playing manager is held aside in `playing` and used only where no
// such man was found, whichever of the two came first.
Snapshot Take() {
    Snapshot s;
    s.manager.fill(kNoClubManager);
    std::array<int16_t, kClubNumbers> playing;
    playing.fill(kNoClubManager);
    for (int32_t p = 0; p < PlayerTotal; ++p) {
        const auto player = static_cast<int16_t>(p);
        // This number doubles as the mark for an empty entry, so a player who bore it could not be
        // told from a vacancy.
        if (player == kNoClubManager) continue;
        const int32_t club = GetPlayerClub(player);
        // The club number indexes arrays of kClubNumbers entries, so larger values must be dropped
        // here.
        if (club >= kClubNumbers) continue;
        if (GetPlayerPositionOrManager(player) == 13 &&
            s.manager[static_cast<size_t>(club)] == kNoClubManager)
            s.manager[static_cast<size_t>(club)] = player;
        else if (GetPlayerTarrowby(player) && playing[static_cast<size_t>(club)] == kNoClubManager)
            playing[static_cast<size_t>(club)] = player;
    }
    for (size_t c = 0; c < s.manager.size(); ++c) {
        if (s.manager[c] == kNoClubManager) s.manager[c] = playing[c];
        s.rep[c] = GetClubRep(static_cast<int16_t>(c));
    }
    return s;
}

class ManagerSeasonsTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetHostState();
        HeadlessStartUp(TB_GAME_DIR);
    }
    void TearDown() override {
        HeadlessShutDown();
        ResetHostState();
    }
};

// Over three seasons the weekly visits sack managers, see others resign or walk out, and appoint new
// managers, player-managers and caretakers.
TEST_P(ManagerSeasonsTest, SackingsResignationsAndAppointmentsHappen) {
    HeadlessNewGame(static_cast<int8_t>(GetParam()), 13);
    HeadlessStartOfPlay();
    const std::vector<int16_t> clubs = LeagueClubs();
    DayWalker walker;
    walker.SetDayStep(TBX_DoDay);
    walker.AddBeforeDay([](DayWalker&) { HeadlessPlayTodaysMatches(); });
    int sackings = 0, resignations = 0, appointments = 0, playing = 0;
    Snapshot before{};
    bool visiting = false;
    walker.AddProcessWatch([&](DayWalker&, const char* process, int16_t) {
        // The comparison runs at the first watch call after the review's own, and before the name
        // test below, so an open pair of snapshots is closed before a new one overwrites `before`.
        if (visiting) {
            visiting = false;
            const Snapshot after = Take();
            for (int16_t club : clubs) {
                const auto c = static_cast<size_t>(club);
                const int16_t was = before.manager[c];
                const int16_t is = after.manager[c];
                if (was == is) continue;
                // A manager now at another club counts as neither sacked nor resigned, though his
                // successor is still counted below.
                if (was != kNoClubManager && GetPlayerClub(was) == kNoClub) {
                    // A Rep going from 10 to 9 counts as a sacking and 10 to 10 as a resignation;
                    // a club already at 3 counts as a sacking even without a fall.
                    if (after.rep[c] < before.rep[c] || before.rep[c] == 3)
                        ++sackings;
                    else
                        ++resignations;
                }
                // A club left vacant adds a departure but no appointment.
                if (is == kNoClubManager) continue;
                if (GetPlayerPositionOrManager(is) == 13)
                    ++appointments;
                else
                    ++playing;
            }
        }
        if (std::strcmp(process, "ReviewClubManagers") == 0) {
            before = Take();
            visiting = true;
        }
    });
    walker.WalkSeasons(3);
    EXPECT_FALSE(walker.Failed());
    EXPECT_GT(sackings, 0);
    EXPECT_GT(resignations, 0);
    EXPECT_GT(appointments, 0);
    EXPECT_GT(playing, 0);
}

INSTANTIATE_TEST_SUITE_P(EachNation, ManagerSeasonsTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Nation" + std::to_string(info.param);
                         });

} // namespace
