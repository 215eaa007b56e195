#include "predict/receivers.h"

#include <array>
#include <cstdint>
#include <utility>

#include "platform/random.h"
#include "predict/matchops.h"
#include "predict/placing.h"
#include "predict/predict.h"
#include "predict/watchedstep.h"

namespace {

// The most a search widens the number of opponents it accepts by a man.
constexpr int kMostPressure = 11;
// A preferred receiver is taken only among the best ranked.
constexpr int kPreferredRanks = 5;

struct Candidate {
    int slot;
    int key;      // the pass length (negative backwards), or the finishing value
    int mode;     // at a cross: 0 along the ground, 1 in the air
    int pressure; // opponents in his square
};

struct Candidates {
    std::array<Candidate, kSlotsPerSide> list{};
    int count = 0;
};

int Pressure(int side, int slot) {
    return CountPlayersInSquare(1 - side, ColumnBand(SimSkill(side, slot, PP::PosX)),
                                RowBand(SimSkill(side, slot, PP::PosY)));
}

bool EligibleForPass(int side, int slot, int passer) {
    return slot != passer && IsOnPitch(side, slot) && slot != SimSide(side).Get(PS::Keeper) &&
           SimSkill(side, slot, PP::OutOfMove) == 0;
}

Candidates PassCandidates(int side, int passer) {
    Candidates c;
    const int dir = AttackDirection(side);
    const int px = SimSkill(side, passer, PP::PosX), py = SimSkill(side, passer, PP::PosY);
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (!EligibleForPass(side, slot, passer)) continue;
        const int x = SimSkill(side, slot, PP::PosX), y = SimSkill(side, slot, PP::PosY);
        int length = GridDistance(px, py, x, y);
        if ((y - py) * dir < 0) length = -length;
        c.list[static_cast<size_t>(c.count++)] = {slot, length, 0, Pressure(side, slot)};
    }
    return c;
}

// The list in slot order sorted by exchanges: each position against every later one.
template <typename Before> void RankByExchanges(Candidates& c, Before before) {
    for (int i = 0; i < c.count; ++i)
        for (int j = i + 1; j < c.count; ++j)
            if (before(c.list[static_cast<size_t>(j)], c.list[static_cast<size_t>(i)]))
                std::swap(c.list[static_cast<size_t>(i)], c.list[static_cast<size_t>(j)]);
}

// The lowest rank a man must beat: a man of vision sees the best ranked.
int LowestRank(int skill) {
    if (GameRandom() % 100 < skill) return 0;
    return GameRandom() % 100 < skill ? 1 : 2;
}

// The rank of the first man, from r0 on, with exactly w opponents by him for the first w from w0 that
// has one; -1 when there is none.
int Search(const Candidates& c, int w0, int r0, int maxLength) {
    for (int w = w0; w <= kMostPressure; ++w)
        for (int r = r0; r < c.count; ++r) {
            const Candidate& e = c.list[static_cast<size_t>(r)];
            if (e.pressure == w && e.key <= maxLength) return r;
        }
    return -1;
}

// One of the men the pass may go to, drawn once; with every one of them out of the move the marks are
// cleared and they are drawn from again.
int RandomTeamMate(int side, int passer) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::array<int, kSlotsPerSide> slots{};
        int n = 0;
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (EligibleForPass(side, slot, passer)) slots[static_cast<size_t>(n++)] = slot;
        if (n > 0) {
            const int draw = GameRandom() % n;
            return slots[static_cast<size_t>(draw)];
        }
        if (attempt == 0) ClearMoveMarks();
    }
    return -1;
}

} // namespace

int ChooseReceiver(int preferred, int maxLength) {
    const int side = MatchFlag(MF::PossessionSide);
    const int passer = BallHolder;
    Candidates c = PassCandidates(side, passer);
    // Forward passes first, shortest first; then the others, the least far back first.
    RankByExchanges(c, [](const Candidate& j, const Candidate& i) {
        return (j.key > 0 && j.key < i.key) || (i.key <= 0 && j.key > i.key);
    });
    bool pressed = false;
    for (int r = 0; r < c.count; ++r) pressed = pressed || c.list[static_cast<size_t>(r)].pressure > 0;
    int w0 = 0;
    if (pressed) w0 = GameRandom() % 100 < SimSkill(side, passer, PP::Intelligence) ? 0 : 1;
    const int r0 = LowestRank(SimSkill(side, passer, PP::Vision));
    if (preferred != -1) {
        const int wanted = PredictGetFormationSlot(side, preferred);
        for (int r = r0; r < c.count && r < kPreferredRanks; ++r) {
            const Candidate& e = c.list[static_cast<size_t>(r)];
            if (e.slot == wanted && e.pressure == w0 && e.key <= maxLength) return e.slot;
        }
    }
    const int found = Search(c, w0, r0, maxLength);
    if (found >= 0) return c.list[static_cast<size_t>(found)].slot;
    return RandomTeamMate(side, passer);
}

int ChooseCrossTarget() {
    const int side = MatchFlag(MF::PossessionSide);
    const int crosser = BallHolder;
    Candidates c;
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        if (slot == crosser || IsCrossCandidate(side, slot) == 0) continue;
        const int shooting = SimSkill(side, slot, PP::Shooting);
        const int heading = SimSkill(side, slot, PP::Heading);
        const bool foot = shooting > heading;
        c.list[static_cast<size_t>(c.count++)] = {slot, foot ? shooting : heading, foot ? 0 : 1,
                                                  Pressure(side, slot)};
    }
    RankByExchanges(c, [](const Candidate& j, const Candidate& i) { return j.key > i.key; });
    const int w0 = GameRandom() % 100 < SimSkill(side, crosser, PP::Vision) ? 0 : 1;
    const int intelligence = SimSkill(side, crosser, PP::Intelligence);
    const int r0 = LowestRank(intelligence);
    const int found = Search(c, w0, r0, INT32_MAX);
    if (found < 0) return -1;
    const Candidate& chosen = c.list[static_cast<size_t>(found)];
    const int draw = GameRandom() % 100;
    DeliveryKind = static_cast<uint8_t>(draw < intelligence ? chosen.mode : 1 - chosen.mode);
    return chosen.slot;
}

int IsCrossCandidate(int side, int player) {
    if (!IsOnPitch(side, player) || player == SimSide(side).Get(PS::Keeper)) return 0;
    return ZoneForSide(side, SimSkill(side, player, PP::PosX), SimSkill(side, player, PP::PosY)) == 4 ? 1 : 0;
}
