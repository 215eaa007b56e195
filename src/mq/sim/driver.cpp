/*
 * Plays a match from launch to result. MatchDriver sets up, takes the rules, then either shows a
 * replay file or plays periods: PlayPeriod stores the period and opening side in MatchState,
 * PeriodSetUp places the figures and FrameLoop runs. The goals and rules in MatchState then decide
 * whether extra time and a shoot-out follow. Order matters: MatchSetUp clears the match state
 * before TakeMatchRules fills it, the squads are loaded in period 0 alone, and the player of the
 * match is picked before MatchTearDown.
 */
#include "mq/sim/driver.h"

#include <algorithm>
#include <cstring>

#include "database/bitfield.h"
#include "database/handover.h"
#include "mq/sim/ball.h"
#include "mq/sim/clock.h"
#include "mq/sim/entergame.h"
#include "mq/sim/formation.h"
#include "mq/sim/frameloop.h"
#include "mq/sim/matchresult.h"
#include "mq/sim/matchstate.h"
#include "mq/sim/movement.h"
#include "mq/sim/phases.h"
#include "mq/sim/playerstates.h"
#include "mq/sim/presentation.h"
#include "mq/sim/replay.h"
#include "platform/random.h"

namespace {

constexpr int16_t kPeriodStartSteps = 200;
constexpr int16_t kRefereePace = 80;
constexpr int16_t kLinesmanPace = 60;
constexpr int kMaxBench = 5;

// The sign matters: a stored 0xFFFF has to read as -1, which the test for an empty place (PlayerId
// below 0) relies on.
int16_t I16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}

// A taker's shirt as a figure of the side.
int16_t TakerFigure(const uint8_t* team, size_t field, int side) {
    // Stored shirts count from 1, figures from 0: shirt 10 gives 9 on side 0 and 9 + kSquadFigures
    // on side 1.
    return static_cast<int16_t>(I16(team + field) - 1 + kSquadFigures * side);
}

void CopyPlayer(MatchPlayerRecord& f, const uint8_t* p) {
    std::memcpy(f.Name, p + kPlayerInfoName, kPlayerInfoNameSize);
    // A name that fills the whole field would carry no terminator, so the last byte is given up
    // for one.
    f.Name[kPlayerInfoNameSize - 1] = 0;
    const auto low = [p](PlayerStat s) { return static_cast<uint8_t>(GetPlayerInfoStat(p, s)); };
    // Five skills go through HalveSkill and land in the upper half of the scale; the other stats
    // are taken as stored.
    const auto halved = [p](PlayerStat s) {
        return static_cast<uint8_t>(HalveSkill(GetPlayerInfoStat(p, s)));
    };
    f.Keeping = low(PlayerStat::Keeping);
    f.Shooting = low(PlayerStat::Shooting);
    f.Tackling = low(PlayerStat::Tackling);
    f.Passing = low(PlayerStat::Passing);
    f.Heading = low(PlayerStat::Heading);
    f.Dribble = low(PlayerStat::Dribble);
    f.Aggression = low(PlayerStat::Aggression);
    f.Greed = low(PlayerStat::Greed);
    f.Loyalty = low(PlayerStat::Loyalty);
    f.Spirit = low(PlayerStat::Spirit);
    f.Intelligence = low(PlayerStat::Intelligence);
    f.Leadership = low(PlayerStat::Leadership);
    f.Outlook = low(PlayerStat::Outlook);
    f.Stamina = low(PlayerStat::Stamina);
    f.Agility = low(PlayerStat::Agility);
    f.Resilience = low(PlayerStat::Resilience);
    f.Composure = low(PlayerStat::Composure);
    f.Position = low(PlayerStat::Position);
    f.Shirt = low(PlayerStat::Shirt);
    f.Left = low(PlayerStat::Left);
    f.Right = low(PlayerStat::Right);
    f.RecInjury = low(PlayerStat::RecInjury);
    f.Deadball = halved(PlayerStat::Deadball);
    f.Control = halved(PlayerStat::Control);
    f.Pace = halved(PlayerStat::Pace);
    f.Power = halved(PlayerStat::Power);
    f.Vision = halved(PlayerStat::Vision);
    f.PlayerId = I16(p + kPlayerInfoId);
    f.Fatigue = 0;
    f.Stats = MatchPlayerStats{};
}

// The first period only: the match's draws, the rules of the ball, the teams and the squads.
void MatchStartSetUp(const uint8_t* info) {
    MatchStateRecord& m = MatchState;
    m.SubRequest = {-1, -1};
    const int foul = GameRandom() % 50;
    // Both thresholds fall within 50 .. 99, and the linesman's accuracy below within 20 .. 99.
    m.FoulThreshold = static_cast<int16_t>(foul + 50);
    const int card = GameRandom() % 50;
    m.CardThreshold = static_cast<int16_t>(card + 50);
    const int accuracy = GameRandom() % 80;
    m.LinesmanAccuracy = static_cast<int16_t>(accuracy + 20);
    m.SubstitutionsMade = {0, 0};
    m.WindX = m.WindY = 0;
    InitMatchTactics();
    m.PossessionTicks = {0, 0};
    m.Corners = m.FreeKicks = m.Bookings = m.SendingsOff = {0, 0};
    // Conditions other than 1 and 2, unknown values included, take the default branch, so the ball
    // has its factors on any input.
    switch (info[kInfoPitchCondition]) {
        case 1:
            m.BallRoll = 0.95f;
            m.BallBounce = 0.65f;
            break;
        case 2:
            m.BallRoll = 0.96f;
            m.BallBounce = 0.40f;
            break;
        default:
            m.BallRoll = 0.94f;
            m.BallBounce = 0.52f;
            break;
    }
    m.BallStepScale = 100;
    m.BallDrag = 992;
    m.BallGravity = 4000;
    const int16_t bench = std::clamp<int16_t>(I16(info + kInfoNumAvailableSubs), 0, kMaxBench);
    for (int side = 0; side < 2; ++side) {
        const uint8_t* team = GetTeamInfo(info, side);
        const auto s = static_cast<size_t>(side);
        for (int index = 0; index < kSquadFigures; ++index) {
            m.TeamSlots[s][static_cast<size_t>(index)] = static_cast<int16_t>(FigureOf(side, index));
            m.SlotFigure[s][static_cast<size_t>(index)] = static_cast<int16_t>(FigureOf(side, index));
        }
        m.PenaltyTakerFig[s] = TakerFigure(team, kTeamPenaltyTaker, side);
        m.FreeKickTakerFig[s] = TakerFigure(team, kTeamFreeKickTaker, side);
        m.CornerTakerFig[s] = TakerFigure(team, kTeamCornerTaker, side);
        m.CaptainFig[s] = TakerFigure(team, kTeamCaptain, side);
        m.SetPieces1[s] = I16(team + kTeamSetPieces1);
        m.SetPieces2[s] = I16(team + kTeamSetPieces2);
        m.SetPieces3[s] = I16(team + kTeamSetPieces3);
        m.Teamwork[s] = I16(team + kTeamTeamwork);
        for (int index = 0; index < kSquadFigures; ++index) {
            MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(side, index))];
            f.Cautions = f.SentOff = 0;
            f.Injury = 0;
            f.TakenOff = 0;
            if (index < kStartingPlayers) {
                f.OffPitch = 0;
                f.Played = 50;
                f.OnBench = 0;
            } else {
                f.OffPitch = 1;
                // With a bench of 3, the first three places after the starters get 0 and the later
                // ones -1.
                f.Played = index < kStartingPlayers + bench ? 0 : -1;
                f.OnBench = 1;
            }
            CopyPlayer(f, GetPlayerInfo(info, side, index));
            // A place the line-up left empty (a side short of players) holds nobody: he neither plays
            // nor comes on. An empty keeper's place leaves the side with nobody in goal.
            if (f.PlayerId < 0) {
                f.OffPitch = 1;
                if (index >= kStartingPlayers) f.Played = -1;
            }
        }
    }
}

void PlayedPeriodSetUp() {
    MatchStateRecord& m = MatchState;
    m.CurrentTeam = m.CentreKickSide;
    MatchPlayerRecord& ball = MatchPlayer[kBallFigure];
    ball.X = PitchGeometry.CentreX;
    ball.Y = PitchGeometry.HalfwayY;
    // A position is held twice, in whole units and in fixed point. Both are written together, or
    // the two would disagree on where the ball is.
    ball.X16 = ball.X * kFixedOne;
    ball.Y16 = ball.Y * kFixedOne;
    MatchPlayerRecord& marker = MatchPlayer[kMarkerFigure];
    marker.Y = PitchGeometry.MarkerParkY;
    marker.Y16 = marker.Y * kFixedOne;
    for (int side = 0; side < 2; ++side)
        MatchPlayer[static_cast<size_t>(GoalkeeperOf(side))].State = kStateKeeperReady;
    MatchPlayer[kReferee].State = 1;
    MatchPlayer[kLinesmanA].State = 2;
    MatchPlayer[kLinesmanB].State = 3;
    m.Possession = 0;
    m.ShapeJitter = {1, 1};
    m.ShapeZone = {0, 0};
    m.MatchPhase = kPhasePeriodStart;
    m.PhaseSteps = kPeriodStartSteps;
}

} // namespace

// Maps 0 .. 100 onto 50 .. 100, so 60 becomes 80; the cap holds larger values at 100.
int16_t HalveSkill(int16_t value) {
    return static_cast<int16_t>(std::min(value / 2 + 50, 100));
}

void SetPitchGeometry() {
    PitchGeometry = PitchGeometryRecord{};
}

bool AggregateLevel() {
    const MatchStateRecord& m = MatchState;
    return m.Goals[0] + m.OldGoals[0] == m.Goals[1] + m.OldGoals[1];
}

bool AwayGoalsLevel() {
    const MatchStateRecord& m = MatchState;
    // With the totals level this comes down to OldGoals[0] == Goals[1], the goals either side
    // scored away. 2-1 now after 0-1 is 2-2 in total but 2 against 3 here, so side 1 is ahead.
    return m.Goals[0] + 2 * m.OldGoals[0] == 2 * m.Goals[1] + m.OldGoals[1];
}

int16_t MatchSetUp() {
    // Nothing of an earlier match carries over; the replay list's request is not the match's.
    ResetMatchStatics();
    // Has to follow the reset, so that the values it takes are not cleared again.
    TakeLaunchRules();
    ReplayAlloc();
    const PresentationTable& view = Presentation();
    if (ReplayViewMode == kReplayFile) {
        // MatchDriver leaves at once when this returns 0 and does not reach MatchTearDown, so the
        // failing exit has to free the ring itself.
        if (view.LoadReplayFile() < 0) {
            // Nothing is played: the ring goes back and the next match is no replay.
            ReplayFree();
            ReplayViewMode = 0;
            return 0;
        }
        MatchState.ReplayStartRequest = 1;
        MatchState.PeriodLength = MatchState.ReplayFilePeriodLength;
    }
    CheckEnterGameInfo(GetEnterGameInfo());
    SetPitchGeometry();
    view.FirstInitGameEnvironment();
    view.StartMatchDisplay();
    return 1;
}

void MatchTearDown() {
    const PresentationTable& view = Presentation();
    view.EndMatchDisplay();
    view.FirstDestroyGameEnvironment();
    ReplayFree();
}

void TakeMatchRules() {
    MatchStateRecord& m = MatchState;
    const uint8_t* info = GetEnterGameInfo();
    m.CentreKickSide = 1;
    // Zeroed here, once a match, and not in PeriodSetUp, so that goals add up over the periods.
    m.Goals = {0, 0};
    m.ShootOutGoals = {0, 0};
    m.MatchOver = 0;
    m.ExtraTime = info[kInfoExtraTime];
    m.Penalties = info[kInfoPenalties];
    m.GoldenGoals = info[kInfoGoldenGoals];
    m.AwayGoalsRule = info[kInfoAwayGoalsRule];
    for (int side = 0; side < 2; ++side)
        m.OldGoals[static_cast<size_t>(side)] = I16(GetTeamInfo(info, side) + kTeamOldGoals);
}

void PlayPeriod(uint8_t period, uint8_t openingSide) {
    MatchState.Period = period;
    MatchState.OpeningSide = openingSide;
    // Period 3 needs no test of its own: MatchDriver plays it only after period 2, and the flag is
    // still set then.
    if (period == 2) MatchState.ExtraTimePlayed = 1;
    RunPeriod();
}

void MatchDriver() {
    if (MatchSetUp() == 0) return;
    TakeMatchRules();
    const MatchStateRecord& m = MatchState;
    if (ReplayViewMode == kReplayFile) {
        PlayReplayFile();
    } else {
        // The opening side changes from one half to the next, and with it the ends: ChooseShot
        // aims the opening side at the bottom goal line and the other at the top.
        PlayPeriod(0, 0);
        PlayPeriod(1, 1);
        // A second leg that away goals decide at 90 minutes is over.
        const bool decided =
            m.AwayGoalsRule != 0 && m.AwayGoalsAfter90 != 0 && AggregateLevel() && !AwayGoalsLevel();
        // A tie decided here skips the shoot-out as well as extra time.
        if (!decided) {
            if (m.ExtraTime != 0 && AggregateLevel()) {
                PlayPeriod(2, 0);
                // With golden goals a lead after period 2 ends the match; without them period 3 is
                // played whatever the score.
                if (!(m.GoldenGoals != 0 && !AggregateLevel())) PlayPeriod(3, 1);
            } else if (m.GoldenGoals != 0 && AggregateLevel()) {
                // Golden goals without the extra-time rule bring period 2 as well, and period 3
                // while the total is still level.
                PlayPeriod(2, 0);
                if (AggregateLevel()) PlayPeriod(3, 1);
            }
            // Under the away goals rule a level total is not enough: 1-1 now after 0-0 compares 1
            // with 2 in AwayGoalsLevel, so there is no shoot-out.
            const bool level = m.AwayGoalsRule != 0 ? AggregateLevel() && AwayGoalsLevel() : AggregateLevel();
            if (m.Penalties != 0 && level) PlayPeriod(kShootOutPeriod, 0);
        }
    }
    MatchState.MatchOver = 1;
    int16_t side = -1;
    int16_t index = -1;
    PickPlayerOfTheMatch(&side, &index);
    // 0xFFFF means nobody. Both sides get it first, so the side without the chosen player keeps
    // it, and both do when no one was chosen.
    for (int s = 0; s < 2; ++s) StoreU16(GetMatchResultSide(s) + kMatchResultPlayerOfMatch, 0xFFFF);
    if (side >= 0)
        StoreU16(GetMatchResultSide(side) + kMatchResultPlayerOfMatch,
                 static_cast<uint16_t>(MatchPlayer[static_cast<size_t>(FigureOf(side, index))].PlayerId));
    MatchTearDown();
}

void PlayReplayFile() {
    MatchStateRecord& m = MatchState;
    m.Period = 0;
    m.OpeningSide = 0;
    Presentation().ActivateHighLight(HL_NONE, 0);
    PeriodSetUp();
    // Set up as a match's first period, the playback then stands in the period its steps were recorded
    // in, with the file's period length, so that its clock is theirs.
    const uint8_t period = m.ReplayFilePeriod;
    // Set only now, because PeriodSetUp loads the squads when Period is 0. It also sets a period
    // length from the match settings, which is replaced below.
    m.Period = period;
    m.OpeningSide = period == kShootOutPeriod ? 0 : uint8_t(period & 1);
    // Periods 2 and 3 count as extra time outright. A shoot-out does so only if the rules include
    // extra time or golden goals, since it can also follow period 1 directly.
    m.ExtraTimePlayed =
        period >= 2 && (period < kShootOutPeriod || m.ExtraTime != 0 || m.GoldenGoals != 0) ? 1 : 0;
    m.PeriodLength = m.ReplayFilePeriodLength;
    FrameLoop();
}

void RunPeriod() {
    if (ReplayViewMode != kReplayFile) ReplayReset();
    // A highlight armed in the last steps of the period before has no frames left in the ring to show.
    Presentation().ActivateHighLight(HL_NONE, 0);
    PeriodSetUp();
    FrameLoop();
}

void PeriodSetUp() {
    MatchStateRecord& m = MatchState;
    const uint8_t* info = GetEnterGameInfo();
    for (int k = 0; k < kPlayerFigures; ++k) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(k)];
        const int index = SquadIndexOf(k);
        f.State = 0;
        f.Frame = -1;
        f.OffsideMark = 0;
        f.HasBall = 0;
        f.TouchCooldown = 0;
        f.StateCount = 0;
        f.OffsideTimer = 0;
        f.Y = PitchGeometry.TunnelY;
        // Keepers stand nearest the tunnel mark and the others line up 15 units apart: index 2 is
        // at TunnelX - 380.
        f.X = static_cast<int16_t>(IsGoalkeeper(k) ? PitchGeometry.TunnelX - 10
                                                   : PitchGeometry.TunnelX - 350 - 15 * index);
        f.X16 = f.X * kFixedOne;
        f.Y16 = f.Y * kFixedOne;
    }
    // Later periods skip this, so cautions, injuries, statistics and substitutions carry over.
    if (m.Period == 0) MatchStartSetUp(info);
    m.CameraFigure = kBallFigure;
    m.OffsideActive = 1;
    m.Chaser = {kNoChaser, kNoChaser};
    // Figure 0 and figure kSquadFigures open the two sides, so the field names a figure of either
    // side before anyone has touched the ball.
    m.LastTeamToucher = {0, kSquadFigures};
    MatchPlayer[kBallFigure].Frame = 0;
    BallToCentreSpot();
    m.FrameParity = 0;
    const auto minutes = static_cast<uint32_t>(std::max<int16_t>(I16(info + kInfoDurationMinutes), 0));
    // A setting of 6 gives 360 for periods 0 and 1 and 120 for the later ones; a negative setting
    // has become 0 above.
    SetPeriodLength(m.Period <= 1 ? minutes * 60 : minutes * 20);
    MatchPlayer[kReferee].Pace = kRefereePace;
    MatchPlayer[kLinesmanA].Pace = kLinesmanPace;
    MatchPlayer[kLinesmanB].Pace = kLinesmanPace;
    if (m.Period < kShootOutPeriod) {
        PlayedPeriodSetUp();
    } else {
        for (int side = 0; side < 2; ++side) SetPlayerState(GoalkeeperOf(side), kStateKeeperReady);
        m.MatchPhase = kPhaseShootOut;
        m.ShootOutKicks = 0;
        m.CurrentTeam = m.CentreKickSide;
    }
    m.ChangesWindow = {0, 0};
    m.PeriodOver = 0;
    m.ReplayHold = 0;
}

void PickPlayerOfTheMatch(int16_t* side, int16_t* index) {
    int best = 0;
    bool tied = false;
    int chosenSide = -1, chosenIndex = -1;
    bool took[2][kStartingPlayers] = {};
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kStartingPlayers; ++i) {
            const auto sd = static_cast<int16_t>(s), ix = static_cast<int16_t>(i);
            if (FigurePlayedOutfield(sd, ix) == 0 && FigurePlayedInGoal(sd, ix) == 0) continue;
            took[s][i] = true;
            const auto figure = static_cast<int16_t>(FigureOf(s, i));
            const int rating = Football_GetMatchRating(1, figure);
            // From here on Played holds the rating in place of the line-up mark (50, 0 or -1), and
            // the tie-break below reads it back.
            MatchPlayer[static_cast<size_t>(figure)].Played = static_cast<int8_t>(rating);
            // Strictly greater from 0, so a rating of 0 is never chosen; a new best also clears a
            // tie among lower ratings.
            if (rating > best) {
                best = rating;
                chosenSide = s;
                chosenIndex = i;
                tied = false;
            } else if (rating == best && rating > 0) {
                tied = true;
            }
        }
    if (tied) {
        // Hat-tricks, assists and saves break the tie; the first of equal scores stands.
        int bestScore = 0;
        for (int s = 0; s < 2; ++s)
            for (int i = 0; i < kStartingPlayers; ++i) {
                const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(s, i))];
                if (!took[s][i] || f.Played != best) continue;
                const MatchPlayerStats& st = f.Stats;
                // Three goals and an assist make 350, two goals and an assist only 50, four saves
                // 80.
                const int score = (st.Goals >= 3 ? 100 * st.Goals : 0) + 50 * st.Assists +
                                  20 * (st.Catches + st.Parries + st.Tips);
                // If the tied players all score 0, nothing is replaced and the one who reached the
                // best rating first stays chosen.
                if (score > bestScore) {
                    bestScore = score;
                    chosenSide = s;
                    chosenIndex = i;
                }
            }
    }
    if (chosenSide >= 0) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(FigureOf(chosenSide, chosenIndex))];
        // Raised last, because the tie-break compares Played with best. The chosen player ends one
        // above those he was level with.
        f.Played = static_cast<int8_t>(f.Played + 1);
    }
    *side = static_cast<int16_t>(chosenSide);
    *index = static_cast<int16_t>(chosenIndex);
}
