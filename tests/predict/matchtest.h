// A match record made by hand: two sides of new players whose every skill is one value, standard tactic
// 0 for both, five on each bench, and the set-up calls of a match without playing it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "database/bitfield.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/sides.h"
#include "season/matchsides.h"
#include "support/daywalker.h"
#include "support/tactics.h"

// While it lives the quiet match plays the given step in place of its own (by default one in which
// nothing happens, so that a match ends 0-0 and the loop's rules show on their own).
class StepScope {
public:
    explicit StepScope(QuietStepFunction step = [] {}) : saved_(QuietStep) { QuietStep = step; }
    ~StepScope() { QuietStep = saved_; }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    QuietStepFunction saved_;
};

// While it lives every draw of the game's generator returns the next of the values, then the
// generator's own again.
class ScriptScope {
public:
    explicit ScriptScope(std::vector<int> values) : values_(std::move(values)) { ScriptGameRandom(values_); }
    ~ScriptScope() { ScriptGameRandom({}); }
    ScriptScope(const ScriptScope&) = delete;
    ScriptScope& operator=(const ScriptScope&) = delete;

private:
    std::vector<int> values_;
};

// Positions of slots 0 .. 15: a keeper, four defenders, four midfielders, two forwards, then the bench.
constexpr std::array<int16_t, 16> kSlotPositions = {0, 1, 2, 2, 1, 5, 6, 6, 5, 11, 11, 0, 2, 6, 11, 5};

class MatchTest : public SeasonTest {
protected:
    void SetUp() override {
        SeasonTest::SetUp();
        tactics.emplace();
        info = ResetEnterGameInfo();
        StoreU16(info + kInfoNumAvailableSubs, 5);
        info[kInfoAwayGoalsRule] = 0;
        for (int side = 0; side < 2; ++side) {
            uint8_t* team = GetTeamInfo(info, side);
            StoreU16(team + kTeamTactic, 0);
            StoreU16(team + kTeamOldGoals, 0);
            for (size_t f : {kTeamCaptain, kTeamCornerTaker, kTeamPenaltyTaker, kTeamFreeKickTaker})
                StoreU16(team + f, 0);
            team[kTeamHumanManaged] = 0;
        }
    }

    // A new player in the slot of the side, every skill (Pace .. Outlook) at the value.
    int16_t AddPlayerAt(int side, int slot, int16_t position, int skill) {
        const int16_t p = AddFullPlayer({.club = clubs[side], .position = position, .shirt = slot + 1});
        MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] = p;
        uint8_t* pi = GetPlayerInfo(info, side, slot);
        pi[kPlayerInfoType] = static_cast<uint8_t>(position);
        for (int s = 0; s <= static_cast<int>(PlayerStat::Outlook); ++s)
            SetPlayerInfoStat(pi, static_cast<PlayerStat>(s), static_cast<int16_t>(skill));
        SetPlayerInfoStat(pi, PlayerStat::Experience, 30);
        SetPlayerInfoStat(pi, PlayerStat::Position, position);
        SetPlayerInfoStat(pi, PlayerStat::Shirt, static_cast<int16_t>(slot + 1));
        SetPlayerInfoStat(pi, PlayerStat::Left, 1);
        SetPlayerInfoStat(pi, PlayerStat::Right, 1);
        SetPlayerInfoStat(pi, PlayerStat::RecInjury, 0);
        StoreU16(pi + kPlayerInfoId, static_cast<uint32_t>(p));
        return p;
    }
    void FillSides(int skill = 50) {
        for (int side = 0; side < 2; ++side)
            for (int slot = 0; slot < 16; ++slot)
                AddPlayerAt(side, slot, kSlotPositions[static_cast<size_t>(slot)], skill);
    }
    void SetStat(int side, int slot, PlayerStat stat, int value) {
        SetPlayerInfoStat(GetPlayerInfo(info, side, slot), stat, static_cast<int16_t>(value));
    }
    void SetTeamWord(int side, size_t field, int value) {
        StoreU16(GetTeamInfo(info, side) + field, static_cast<uint32_t>(value));
    }

    // The set-up of a match as far as its first step, with the kick-off side given.
    void SetUpSides(int16_t code = 0, int startingSide = 0) {
        Football_LoadTeamTactic(0);
        Football_LoadTeamTactic(1);
        MatchCompetitionCode = static_cast<uint8_t>(code);
        SetMatchFlag2(MF2::QuietMatch, 1);
        BuildSideRecords(clubs[0], clubs[1]);
        BuildPredictTactics();
        BuildMatchSides();
        SetMatchFlag(MF::StartingSide, startingSide);
    }
    // SetUpSides, then each side's tactic turned to the end it attacks, as a match's set-up leaves it.
    void SetUpFacingEnds(int16_t code = 0, int startingSide = 0) {
        SetUpSides(code, startingSide);
        for (int side = 0; side < 2; ++side)
            if (AttackDirection(side) < 0) MirrorPredictTactics(side);
    }
    // The ball at (x, y), its half and who attacks there worked out.
    static void BallAt(int x, int y) {
        BallX = static_cast<int16_t>(x);
        BallY = static_cast<int16_t>(y);
        UpdateBallHalf();
        UpdateTerritory();
    }
    // Both sides filled and facing their ends (home attacks row 60) at minute 30, a referee of middling
    // values, the home side on the ball at (x, y).
    void SetUpInPlay(int x, int y) {
        FillSides();
        SetUpFacingEnds();
        SetReferee(4, 4, 4, 4);
        MatchMinute = 30;
        SetMatchFlag(MF::PossessionSide, 0);
        BallAt(x, y);
    }
    // The referee's four values, 0 .. 7 each.
    static void SetReferee(int r0, int r1, int r2, int r3) {
        MatchConditions = static_cast<uint32_t>(r0 | (r1 << 4) | (r2 << 8) | (r3 << 12));
    }
    int16_t Play(int16_t code = 0, int16_t extraTime = 0, int16_t penalties = 0) {
        Football_LoadTeamTactic(0);
        Football_LoadTeamTactic(1);
        return PlayMatch(clubs[0], clubs[1], code, extraTime, 0, penalties, 0);
    }

    uint8_t* info = nullptr;
    std::array<int16_t, 2> clubs = {0, 1};
    std::optional<StandardTacticsScope> tactics;
};
