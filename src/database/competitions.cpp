/*
 * Packs hand-written cup rounds into the byte rows that CupRule hands out, one table per nation.
 * NationRules starts from a table of missing rounds and lays the nation's own cups 0 to 3 and the
 * shared continental cups 4 to 6 over it, each row packed by MakeRule. CupRule and
 * CompetitionNameTextId both choose by SeasonCalendar.PlayedNation, so their answers change with
 * that field.
 */
#include "database/competitions.h"

#include "database/gamedate.h"

namespace {

// One round as the tables give it. Entry positions run from `from` to one before `to`; a round that no
// club joins has both -1, a round after groups both -3 or -4. A second match of -1 is none.
struct RoundSpec {
    int cup;
    int round;
    int drawDay;
    int matchDay;
    int from;
    int to;
    // Clubs left from the round before, without those that join now; 0 where the joining clubs
    // alone make up the round.
    int clubs;
    int extraTime;
    int penalties;
    int extraTime2;
    int penalties2;
    int neutral;
    int bench;
};
constexpr int kNone = -1;

// Each day is split low byte first, the order in which RuleDrawDay and RuleMatchDay put it
// together again: day 276 becomes 20 and 1, read back as 20 + 256.
constexpr CupRoundRule MakeRule(int drawDay, int matchDay, int from, int to, int clubs, int extraTime,
                                int penalties, int extraTime2, int penalties2, int neutral, int bench) {
    CupRoundRule r{};
    r[kRuleDrawDay] = static_cast<uint8_t>(drawDay & 0xFF);
    r[kRuleDrawDay + 1] = static_cast<uint8_t>(drawDay >> 8 & 0xFF);
    r[kRuleMatchDay] = static_cast<uint8_t>(matchDay & 0xFF);
    r[kRuleMatchDay + 1] = static_cast<uint8_t>(matchDay >> 8 & 0xFF);
    // A -1 is stored as 0xFF and comes back as -1 only through RuleSigned. The signed byte also
    // limits positions to 127; the highest in the tables is 124.
    r[kRuleEntryFrom] = static_cast<uint8_t>(from);
    r[kRuleEntryTo] = static_cast<uint8_t>(to);
    r[kRuleClubs] = static_cast<uint8_t>(clubs);
    r[kRuleExtraTime] = static_cast<uint8_t>(extraTime);
    r[kRulePenalties] = static_cast<uint8_t>(penalties);
    r[kRuleExtraTime2] = extraTime2 < 0 ? kNoSecondMatch : static_cast<uint8_t>(extraTime2);
    r[kRulePenalties2] = penalties2 < 0 ? kNoSecondMatch : static_cast<uint8_t>(penalties2);
    r[kRuleNeutral] = static_cast<uint8_t>(neutral);
    r[kRuleBench] = static_cast<uint8_t>(bench);
    return r;
}

// Only the days mark a round as missing. The other bytes look like ordinary values: clubs 0 also
// stands in real first rounds, and penalties 0 equals kReplayDraws, so test the draw day against
// kNoCupRound first.
constexpr CupRoundRule kMissingRound =
    MakeRule(kNoCupRound, kNoCupRound, kNone, kNone, 0, 0, 0, -1, -1, 0, 0);

// The continental cups, the same in every nation but for the draw day of cup 4's round 4.
constexpr RoundSpec kContinentalRounds[] = {
    {4, 1, 0, 59, kNone, kNone, 64, 0, 2, 1, 1, 0, 5},
    {4, 2, 74, 101, kNone, kNone, 32, 0, 2, 1, 1, 0, 5},
    {4, 3, 116, 143, kNone, kNone, 16, 0, 2, 1, 1, 0, 5},
    {4, 4, 144, 171, kNone, kNone, 8, 0, 2, 1, 1, 0, 5},
    {4, 5, 186, 220, kNone, kNone, 4, 0, 2, 1, 1, 0, 5},
    {4, 6, 228, 276, kNone, kNone, 2, 1, 1, -1, -1, 1, 5},
    {5, 1, 0, 61, kNone, kNone, 32, 0, 2, 1, 1, 0, 5},
    {5, 2, 76, 103, kNone, kNone, 16, 0, 2, 1, 1, 0, 5},
    {5, 3, 118, 173, kNone, kNone, 8, 0, 2, 1, 1, 0, 5},
    {5, 4, 188, 222, kNone, kNone, 4, 0, 2, 1, 1, 0, 5},
    {5, 5, 230, 278, kNone, kNone, 2, 4, 1, -1, -1, 1, 5},
    {6, 0, 0, 60, kNone, kNone, -4, 0, 3, -1, -1, 0, 5},
    {6, 1, 145, 172, -4, -4, 8, 0, 2, 1, 1, 0, 5},
    {6, 2, 187, 221, kNone, kNone, 4, 0, 2, 1, 1, 0, 5},
    {6, 3, 229, 277, kNone, kNone, 2, 1, 1, -1, -1, 1, 5},
};

// The entries and club counts of a cup must add up from round to round. In cup 0, positions 44 to
// 123 bring 80 clubs into round 0, whose 40 winners play round 1; its 20 winners meet the 44 clubs
// of positions 0 to 43 in round 2, and those 64 leave the 32 of round 3.
constexpr RoundSpec kNation0Rounds[] = {
    {0, 0, 92, 112, 44, 124, 0, 0, 0, 1, 1, 0, 5},
    {0, 1, 113, 133, kNone, kNone, 40, 0, 0, 1, 1, 0, 5},
    {0, 2, 134, 154, 0, 44, 20, 0, 0, 1, 1, 0, 5},
    {0, 3, 155, 175, kNone, kNone, 32, 0, 0, 1, 1, 0, 5},
    {0, 4, 176, 196, kNone, kNone, 16, 0, 0, 1, 1, 0, 5},
    {0, 5, 197, 217, kNone, kNone, 8, 0, 0, 1, 1, 0, 5},
    {0, 6, 218, 246, kNone, kNone, 4, 1, 0, 1, 1, 1, 5},
    {0, 7, 246, 280, kNone, kNone, 2, 1, 0, 1, 1, 1, 5},
    {1, 0, 0, 24, 36, 92, 0, 0, 2, 1, 1, 0, 5},
    {1, 1, 39, 52, 0, 36, 28, 0, 2, 1, 1, 0, 5},
    {1, 2, 67, 94, kNone, kNone, 32, 1, 1, 1, 1, 0, 5},
    {1, 3, 95, 122, kNone, kNone, 16, 1, 1, 1, 1, 0, 5},
    {1, 4, 123, 150, kNone, kNone, 8, 1, 1, 1, 1, 0, 5},
    {1, 5, 151, 185, kNone, kNone, 4, 0, 2, 1, 1, 0, 5},
    {1, 6, 200, 211, kNone, kNone, 2, 1, 1, 1, 1, 1, 5},
    {2, 0, 50, 84, 92, 124, 0, 0, 0, 1, 1, 0, 3},
    {2, 1, 85, 119, kNone, kNone, 16, 0, 0, 1, 1, 0, 3},
    {2, 2, 120, 161, kNone, kNone, 8, 0, 0, 1, 1, 0, 3},
    {2, 3, 162, 203, kNone, kNone, 4, 0, 0, 1, 1, 0, 3},
    {2, 4, 204, 253, kNone, kNone, 2, 1, 1, -1, -1, 1, 3},
    {3, 0, 0, 108, 60, 92, 0, 4, 1, 1, 1, 0, 3},
    {3, 1, 109, 129, 44, 60, 16, 4, 1, 1, 1, 0, 3},
    {3, 2, 130, 150, kNone, kNone, 16, 4, 1, 1, 1, 0, 3},
    {3, 3, 151, 171, kNone, kNone, 8, 4, 1, 1, 1, 0, 3},
    {3, 4, 172, 192, kNone, kNone, 4, 0, 2, 4, 1, 0, 3},
    {3, 5, 207, 246, kNone, kNone, 2, 4, 1, 1, 1, 1, 3},
};

// No rows for cup 3, so all its rounds stay kMissingRound. Changing the number of rounds here also
// means changing kCupRoundCounts in funcs.cpp.
constexpr RoundSpec kNation1Rounds[] = {
    {0, 0, 92, 112, 40, 48, 0, 0, 0, 1, 1, 0, 3},
    {0, 1, 113, 133, 20, 40, 4, 0, 0, 1, 1, 0, 3},
    {0, 2, 134, 154, 0, 20, 12, 0, 0, 1, 1, 0, 3},
    {0, 3, 176, 196, kNone, kNone, 16, 0, 0, 1, 1, 0, 3},
    {0, 4, 197, 217, kNone, kNone, 8, 0, 0, 1, 1, 0, 3},
    {0, 5, 218, 245, kNone, kNone, 4, 1, 0, 1, 1, 1, 3},
    {0, 6, 246, 280, kNone, kNone, 2, 1, 0, 1, 1, 1, 3},
    {1, 0, 0, 24, 24, 40, 0, 1, 1, -1, -1, 0, 3},
    {1, 1, 25, 45, 0, 24, 8, 1, 1, -1, -1, 0, 3},
    {1, 2, 46, 66, kNone, kNone, 16, 1, 1, -1, -1, 0, 3},
    {1, 3, 67, 87, kNone, kNone, 8, 1, 1, -1, -1, 0, 3},
    {1, 4, 88, 108, kNone, kNone, 4, 1, 1, -1, -1, 1, 3},
    {1, 5, 109, 126, kNone, kNone, 2, 1, 1, -1, -1, 1, 3},
    {2, 0, 0, 31, 12, 40, 0, 1, 1, -1, -1, 0, 3},
    {2, 1, 32, 52, 10, 12, 14, 1, 1, -1, -1, 0, 3},
    {2, 2, 53, 73, kNone, kNone, 8, 1, 1, -1, -1, 0, 3},
    {2, 3, 74, 94, kNone, kNone, 4, 1, 1, -1, -1, 0, 3},
    {2, 4, 95, 119, kNone, kNone, 2, 1, 1, -1, -1, 1, 3},
};

// Cup 0 is this nation's only cup of its own; cups 1 to 3 stay missing.
constexpr RoundSpec kNation2Rounds[] = {
    {0, 0, 0, 32, 16, 48, 0, 0, 2, 1, 1, 0, 5},
    {0, 1, 47, 67, 0, 16, 16, 0, 2, 1, 1, 0, 5},
    {0, 2, 82, 95, kNone, kNone, 16, 0, 2, 1, 1, 0, 5},
    {0, 3, 110, 137, kNone, kNone, 8, 0, 2, 1, 1, 0, 5},
    {0, 4, 152, 200, kNone, kNone, 4, 0, 2, 1, 1, 0, 5},
    {0, 5, 222, 249, kNone, kNone, 2, 1, 1, -1, -1, 0, 5},
};

// The fill has to come first, since put overwrites whole rows and whatever no row names must read
// as missing. The own tables use cups 0 to 3 and the continental one 4 to 6, so neither overwrites
// the other.
template <size_t N> constexpr CupRules NationRules(const RoundSpec (&own)[N], int cup4Round4DrawDay) {
    CupRules rules{};
    for (auto& cup : rules) cup.fill(kMissingRound);
    auto put = [&rules](const RoundSpec& s, int drawDay) {
        rules[static_cast<size_t>(s.cup)][static_cast<size_t>(s.round)] =
            MakeRule(drawDay, s.matchDay, s.from, s.to, s.clubs, s.extraTime, s.penalties, s.extraTime2,
                     s.penalties2, s.neutral, s.bench);
    };
    for (const RoundSpec& s : own) put(s, s.drawDay);
    // The draw day in the shared table's row for cup 4, round 4 is not used; the argument replaces
    // it, 158 for nation 0 and 144 for the others.
    for (const RoundSpec& s : kContinentalRounds)
        put(s, s.cup == 4 && s.round == 4 ? cup4Round4DrawDay : s.drawDay);
    return rules;
}

} // namespace

// Indexed by PlayedNation, so the order of the rows is the numbering of the nations.
const std::array<CupRules, kCupRuleNations> CupRoundRules = {
    NationRules(kNation0Rounds, 158),
    NationRules(kNation1Rounds, 144),
    NationRules(kNation2Rounds, 144),
};

// All three indexes are checked before the casts, where a negative one would turn into a huge
// size_t. The reference points at static data and stays valid, but it does not follow a later
// change of PlayedNation.
const CupRoundRule& CupRule(int cup, int round) {
    const int nation = SeasonCalendar.PlayedNation;
    if (nation < 0 || nation >= kCupRuleNations || cup < 0 || cup >= kCupTableCups || round < 0 ||
        round >= kCupRounds)
        return kMissingRound;
    return CupRoundRules[static_cast<size_t>(nation)][static_cast<size_t>(cup)][static_cast<size_t>(round)];
}

// Nation 1 has its own block of texts from 1000, every other value of PlayedNation shares the one
// from 104: the league, n = 7, is text 1007 or 111. The range of n is not checked.
int16_t CompetitionNameTextId(int16_t n) {
    const int16_t base = SeasonCalendar.PlayedNation == 1 ? 1000 : 104;
    return static_cast<int16_t>(base + n);
}
