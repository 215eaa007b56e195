#include "predict/shootout.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/random.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/matchscreen.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"
#include "predict/sides.h"

bool PairOpen = false;
bool PairFirstScored = false;

namespace {

ShootOutTakersHook g_takersScreen = nullptr;

constexpr int kFirstKicks = 5;
constexpr int kMissed = 2;
constexpr int kScored = 3;
constexpr int kChosen = 1;
// Two sides that both have a kicker settle every round from the decisive one on; this only bounds a
// shoot-out in which a side has nobody left to kick.
constexpr int kMaxRounds = 200;

constexpr int16_t kKickerPause = 100;
constexpr int16_t kKickPause = 30;
constexpr int16_t kAnnounce = 7;
constexpr int16_t kKickLine = 4;
constexpr int16_t kMissLine = 1;
constexpr const char* kRoundLines[kFirstKicks] = {"0271", "0272", "0273", "0274", "0275"};
constexpr const char* kMissLines[] = {"0115", "0116", "0117", "0118"};

bool Shown() {
    return MatchFlag(MF::Shown) != 0;
}

const char* NameOf(int side, int slot) {
    return slot >= 0 ? SimPlayer(side, slot).Name : nullptr;
}

const char* KeeperName(int side) {
    const int keeper = SimSide(side).Get(PS::Keeper);
    return IsFilledSlot(side, keeper) ? SimPlayer(side, keeper).Name : nullptr;
}

// The match screen with the shoot-out's panel, the buttons served once.
void RedrawForShootOut() {
    SetMinutePace(1);
    DrawMatchScreen(3);
}

int ShootOutGoals(int side) {
    return SimSide(side).Get(PS::ShootOutGoals);
}

void MarkKicker(int side, int slot, int order) {
    PredictPlayer& p = SimPlayer(side, slot);
    p.Set(PP::ShootOutState, kChosen);
    p.Set(PP::OutOfMove, 1);
    p.Set(PP::ShootOutOrder, order);
}

// The next kicker of the side: the best shooter not yet picked; when every one has been picked, those
// who have kicked may kick again; failing that anybody on the pitch. -1 when nobody is on the pitch.
int PickKicker(int side, int order) {
    int slot = PredictPickPenaltyTaker(side, 1);
    if (slot < 0) {
        ClearOutOfMove();
        for (int k = 0; k < PlayersPerSide; ++k) {
            PredictPlayer& p = SimPlayer(side, k);
            if (p.Get(PP::ShootOutState) != kChosen) p.Set(PP::ShootOutState, 0);
        }
        slot = PredictPickPenaltyTaker(side, 1);
    }
    for (int k = 0; k < PlayersPerSide && slot < 0; ++k)
        if (IsOnPitch(side, k)) slot = k;
    if (slot >= 0) MarkKicker(side, slot, order);
    return slot;
}

// A side without a kicker misses, and the pair of decisive kicks goes on as if it had.
void Kick(int side, int slot, int round, int n) {
    if (slot >= 0) {
        TakePenalty(side, slot, round, n);
        return;
    }
    if (round + 1 >= (n + 1) / 2) {
        PairFirstScored = PairOpen ? PairFirstScored : false;
        PairOpen = !PairOpen;
    } else {
        PairOpen = false;
        PairFirstScored = false;
    }
}

// The manager's own side of the match he watches picks on his screen.
bool ManagerPicks(int side) {
    return g_takersScreen != nullptr && Shown() && MatchFlag(MF::HumanPlays) != 0 && IsHumanSide(side) != 0;
}

// The first five kickers of the side in order: the manager's choices, and where he chose fewer (a side
// of fewer than five on the pitch) the computer's picks, which start again with those already picked.
std::array<int, kFirstKicks> PickFirstKickers(int side) {
    std::array<int, kFirstKicks> kickers{};
    kickers.fill(-1);
    if (ManagerPicks(side)) {
        g_takersScreen(side);
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            PredictPlayer& p = SimPlayer(side, slot);
            const int order = p.Get(PP::ShootOutOrder);
            if (!IsOnPitch(side, slot) || p.Get(PP::ShootOutState) != kChosen || order < 1 ||
                order > kFirstKicks)
                continue;
            if (kickers[static_cast<size_t>(order - 1)] >= 0) continue;
            kickers[static_cast<size_t>(order - 1)] = slot;
            p.Set(PP::OutOfMove, 1);
        }
    }
    for (int order = 1; order <= kFirstKicks; ++order)
        if (kickers[static_cast<size_t>(order - 1)] < 0)
            kickers[static_cast<size_t>(order - 1)] = PickKicker(side, order);
    return kickers;
}

// The side's kicker of a sudden-death round: the manager's choice, else the computer's pick. When every
// man on the pitch has kicked, the manager chooses again among all of them.
int PickSuddenDeathKicker(int side, int order) {
    if (ManagerPicks(side)) {
        bool anyLeft = false;
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsOnPitch(side, slot) && SimPlayer(side, slot).Get(PP::ShootOutState) < kMissed)
                anyLeft = true;
        if (!anyLeft)
            for (int slot = 0; slot < PlayersPerSide; ++slot) SimPlayer(side, slot).Set(PP::ShootOutState, 0);
        g_takersScreen(side);
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            PredictPlayer& p = SimPlayer(side, slot);
            if (!IsOnPitch(side, slot) || p.Get(PP::ShootOutState) != kChosen) continue;
            MarkKicker(side, slot, order);
            return slot;
        }
    }
    return PickKicker(side, order);
}

} // namespace

void SetShootOutTakersScreen(ShootOutTakersHook screen) {
    g_takersScreen = screen;
}

void ResetShootOutState() {
    PairOpen = false;
    PairFirstScored = false;
}

int PredictPickPenaltyTaker(int side, int keeperAllowed) {
    const int keeper = SimSide(side).Get(PS::Keeper);
    int best = -1, shooting = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!IsOnPitch(side, slot)) continue;
        const PredictPlayer& p = SimPlayer(side, slot);
        if (p.Get(PP::InjuryState) == 1 || p.Get(PP::OutOfMove) != 0) continue;
        if (slot == keeper && keeperAllowed != 1) continue;
        if (p.Get(PP::Shooting) > shooting) {
            best = slot;
            shooting = p.Get(PP::Shooting);
        }
    }
    return best;
}

void TakePenalty(int side, int slot, int round, int n) {
    const int keeperSide = 1 - side;
    if (Shown()) {
        PauseWithButtons(kKickPause);
        Commentate("0144", kKickLine, NameOf(side, slot), KeeperName(keeperSide));
    }
    const int t = (n + 1) / 2;
    bool scored;
    if (round + 1 < t) {
        PairOpen = false;
        PairFirstScored = false;
        scored = GameRandom() % 5 != 2;
    } else if (!PairOpen) {
        PairOpen = true;
        scored = GameRandom() % 100 < SimPlayer(side, slot).Get(PP::Composure);
        PairFirstScored = scored;
    } else {
        PairOpen = false;
        scored = !PairFirstScored;
    }
    PredictPlayer& kicker = SimPlayer(side, slot);
    if (scored) {
        kicker.Set(PP::ShootOutState, kScored);
        SimSide(side).Add(PS::ShootOutGoals, 1);
        if (Shown()) {
            DrawScoreboard(0);
            Commentate("0171", kAnnounce, NameOf(side, slot), KeeperName(keeperSide));
        }
    } else {
        kicker.Set(PP::ShootOutState, kMissed);
        if (Shown()) {
            // Which miss is told is only shown: the view's own draws.
            const bool saved = ViewRandom() % 3 != 0;
            if (saved) {
                Commentate("0113", kKickLine, KeeperName(keeperSide));
            } else {
                const uint32_t line = ViewRandom() % 4;
                Commentate(kMissLines[line], kMissLine);
            }
        }
    }
    if (Shown()) {
        ClearCommentaryLine();
        DrawShootOutPanel();
    }
}

void DoPenaltyShootOut() {
    std::array<int, 2> remaining = {kFirstKicks, kFirstKicks};
    const int n = 2 * std::min(SimSide(0).Get(PS::OnPitch), SimSide(1).Get(PS::OnPitch)) - 3;
    SetMatchFlag(MF::ShootOutPlayed, 1);
    SetMatchFlag(MF::SuddenDeath, 0);
    for (auto& side : PredictPlayers)
        for (PredictPlayer& p : side) p.Set(PP::ShootOutOrder, 0);
    // Here the mark says who has been picked to kick; what the last steps of play left marked is not.
    ClearOutOfMove();
    Commentate("0270", kAnnounce);

    std::array<std::array<int, kFirstKicks>, 2> kickers{};
    for (int side = 0; side < 2; ++side) kickers[static_cast<size_t>(side)] = PickFirstKickers(side);
    if (Shown()) RedrawForShootOut();
    const int starting = GameRandom() % 2;
    SetMatchFlag(MF::StartingSide, starting);

    bool decided = false;
    int round = 0;
    for (; round < kFirstKicks && !decided; ++round)
        for (int k = 0; k < 2 && !decided; ++k) {
            const int s = starting ^ k;
            const int o = 1 - s;
            SetMatchFlag(MF::AttackingSide, s);
            SetMatchFlag(MF::DefendingSide, o);
            const int kicker = kickers[static_cast<size_t>(s)][static_cast<size_t>(round)];
            if (Shown()) {
                PauseWithButtons(kKickerPause);
                const char* team = SimSide(s).TeamName();
                Commentate(kRoundLines[round], kAnnounce, NameOf(s, kicker), team);
                const int left = remaining[static_cast<size_t>(s)],
                          otherLeft = remaining[static_cast<size_t>(o)];
                if (ShootOutGoals(o) + otherLeft < ShootOutGoals(s) + 1)
                    Commentate("0276", kAnnounce, NameOf(s, kicker), team);
                else if (ShootOutGoals(s) + left == ShootOutGoals(o) && left > 0)
                    Commentate("0277", kAnnounce, NameOf(s, kicker), team);
                PauseWithButtons(1);
            }
            Kick(s, kicker, round, n);
            --remaining[static_cast<size_t>(s)];
            decided = ShootOutGoals(o) + remaining[static_cast<size_t>(o)] < ShootOutGoals(s) ||
                      ShootOutGoals(s) + remaining[static_cast<size_t>(s)] < ShootOutGoals(o);
        }

    if (ShootOutGoals(0) == ShootOutGoals(1)) Commentate("0279", kAnnounce);
    round = kFirstKicks;
    while (ShootOutGoals(0) == ShootOutGoals(1) && round < kMaxRounds) {
        SetMatchFlag(MF::SuddenDeath, 1);
        std::array<int, 2> kicker{};
        for (int side = 0; side < 2; ++side)
            kicker[static_cast<size_t>(side)] = PickSuddenDeathKicker(side, round + 1);
        if (Shown()) RedrawForShootOut();
        for (int k = 0; k < 2; ++k) {
            const int s = starting ^ k;
            SetMatchFlag(MF::AttackingSide, s);
            SetMatchFlag(MF::DefendingSide, 1 - s);
            const int slot = kicker[static_cast<size_t>(s)];
            if (Shown()) {
                const char* team = SimSide(s).TeamName();
                Commentate("0280", kAnnounce, NameOf(s, slot), team);
                const int own = ShootOutGoals(s) + 1, other = ShootOutGoals(1 - s);
                if (k == 1 && own > other)
                    Commentate("0276", kAnnounce, NameOf(s, slot), team);
                else if (k == 1 && own == other)
                    Commentate("0277", kAnnounce, NameOf(s, slot), team);
                PauseWithButtons(1);
            }
            Kick(s, slot, round, n);
        }
        ++round;
    }
    // Two sides with nobody left to take a kick cannot part: the lot decides, and the goals say so, as
    // everything that reads the result goes by them.
    if (ShootOutGoals(0) == ShootOutGoals(1)) {
        const int lot = GameRandom() % 2;
        SimSide(lot).Add(PS::ShootOutGoals, 1);
    }

    MatchOutcome = static_cast<uint8_t>(ShootOutGoals(0) <= ShootOutGoals(1) ? 1 : 0);
    LogScoreFlash(static_cast<int>(ScoreFlashKind::ShootOut), MatchOutcome, -1);
    Commentate("0281", kAnnounce, SimSide(MatchOutcome).TeamName());
}

void WinOnAggregate(int side) {
    if (Shown()) {
        const int own = SimSide(side).Get(PS::Goals) + SimSide(side).Get(PS::FirstLegGoals);
        const int other = SimSide(1 - side).Get(PS::Goals) + SimSide(1 - side).Get(PS::FirstLegGoals);
        const std::string aggregate = std::to_string(own) + "-" + std::to_string(other);
        Commentate("0291", kAnnounce, SimSide(side).TeamName(), aggregate.c_str());
    }
    MatchOutcome = static_cast<uint8_t>(side);
}

void WinOnAwayGoals(int side) {
    Commentate("0290", kAnnounce, SimSide(side).TeamName());
    MatchOutcome = static_cast<uint8_t>(side);
}

void DecideMatchOutcome() {
    if (MatchFlag(MF::TieMustBeDecided) != 0 && MatchFlag(MF::PenaltiesRule) != 0) DoPenaltyShootOut();
    // A golden goal in a second leg ends the tie on aggregate, which it has just made uneven.
    if (MatchOutcome == kOutcomeUndecided && MatchFlag(MF::MatchOver) != 0 && MatchFlag(MF::SecondLeg) != 0)
        SettleTwoLeggedTie();
    // Whatever no tie rule decided, the score does.
    if (MatchOutcome == kOutcomeUndecided) {
        const int homeGoals = SimSide(0).Get(PS::Goals);
        const int awayGoals = SimSide(1).Get(PS::Goals);
        MatchOutcome = static_cast<uint8_t>(homeGoals > awayGoals ? 0 : (homeGoals == awayGoals ? 2 : 1));
    }
}

void SettleTwoLeggedTie() {
    const int aggregate0 = SimSide(0).Get(PS::Goals) + SimSide(0).Get(PS::FirstLegGoals);
    const int aggregate1 = SimSide(1).Get(PS::Goals) + SimSide(1).Get(PS::FirstLegGoals);
    if (aggregate0 != aggregate1) {
        SetMatchFlag(MF::ExtraTimeRule, 0);
        SetMatchFlag(MF::PenaltiesRule, 0);
        WinOnAggregate(aggregate0 > aggregate1 ? 0 : 1);
        return;
    }
    // Side 0 played the first leg away.
    const int away0 = SimSide(0).Get(PS::FirstLegGoals);
    const int away1 = SimSide(1).Get(PS::Goals);
    const bool extraTime = MatchFlag(MF::ExtraTimeBegun) != 0;
    if (!extraTime && MatchFlag(MF::AwayGoalsAfter90) == 0) return;
    if (away0 == away1) return;
    SetMatchFlag(MF::PenaltiesRule, 0);
    if (!extraTime) SetMatchFlag(MF::ExtraTimeRule, 0);
    WinOnAwayGoals(away0 > away1 ? 0 : 1);
}
