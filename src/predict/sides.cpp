/*
 * Prepares the two sides of a match and later turns what the players did into ratings and side
 * totals. BuildSideRecords has to run first, since it sets PlayersPerSide and the takers' shirts;
 * BuildPredictTactics then turns each tactic into pitch places. BuildMatchSides relies on both: it
 * fills the player records, finds a goalkeeper and takers, and stretches the skills last. During
 * and after play SumSideTotals rates the players from their counters and adds those counters up
 * into the side records.
 */
#include "predict/sides.h"

#include <algorithm>
#include <cstdio>

#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "platform/random.h"
#include "predict/bytelanes.h"
#include "predict/matchops.h"
#include "predict/shootout.h"

// Indexed by side, then by line-up entry, with entry 0 the goalkeeper. Places are held in pitch
// units, already converted from the tactic grid, and MirrorPredictTactics turns them round in
// place.
std::array<std::array<PredictTactic, kStarters>, 2> PredictTactics{};

namespace {

constexpr int kGridRows = 14;    // a tactic's place across: 0 .. 14
constexpr int kGridColumns = 17; // and its depth: 0 .. 17
constexpr int kNationalTeamNameText = 304;
constexpr int kStartRating = 45;
// Added to the rating of the winning side's players, and only in the final count.
constexpr int kResultBonus = 5;
constexpr int kTopRating = 99;
// The highest workrate or involvement in the match is brought to this value and the others in
// proportion.
constexpr int kWorkrateScale = 95;
constexpr int kAllFeedBits = 31;

int16_t I16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}

int ByteOf(int value) {
    return std::clamp(value, 0, 255);
}

// Entry 0 is left out, as the goalkeeper's role 6 belongs to no line. Outfield roles are the grid
// column divided by 3, so column 7 gives role 2 and counts as midfield.
void CountRoles(int side) {
    int defence = 0, midfield = 0, attack = 0;
    for (int e = 1; e < kStarters; ++e) {
        const int role = PredictTactics[side][e].Get(PT::Role);
        if (role <= 1)
            ++defence;
        else if (role <= 3)
            ++midfield;
        else if (role <= 5)
            ++attack;
    }
    SimSide(side).Set(PS::DefenceCount, defence);
    SimSide(side).Set(PS::MidfieldCount, midfield);
    SimSide(side).Set(PS::AttackCount, attack);
}

// A tactic's grid place on the pitch grid; a place off the tactic grid counts as its nearest edge.
int PitchX(int row) {
    // Multiplying before dividing keeps the precision of whole numbers: row 0 gives 5, row 7 gives
    // 25 and row 14 gives 45. The span is centred on 25, which the mirroring 50 - x depends on.
    return std::clamp(row, 0, kGridRows) * 40 / kGridRows + 5;
}
int PitchY(int column) {
    // Column 0 gives 15, column 8 gives 240 / 17 + 15 = 29 and column 17 gives 45, so outfield
    // places stay centred on 30, halfway along the mirrored length of 60.
    return std::clamp(column, 0, kGridColumns) * 30 / kGridColumns + 15;
}

// As GetPlayerInfoStat reads it, in line.
int InfoStat(const uint8_t* info, PlayerStat stat) {
    return I16(info + StatOffset(stat));
}

// The skills that are a PlayerInfo stat brought into a byte, each in its byte of the record.
struct ByteStat {
    PP::F field;
    PlayerStat stat;
};
// Only stats copied unchanged apart from the byte limit belong here. Resilience, OldInjury and
// Foot are worked out separately in FillPlayer.
constexpr ByteStat kByteStats[] = {
    {PP::Shirt, PlayerStat::Shirt},
    {PP::Control, PlayerStat::Control},
    {PP::Dribble, PlayerStat::Dribble},
    {PP::Greed, PlayerStat::Greed},
    {PP::Vision, PlayerStat::Vision},
    {PP::Passing, PlayerStat::Passing},
    {PP::Pace, PlayerStat::Pace},
    {PP::Agility, PlayerStat::Agility},
    {PP::Composure, PlayerStat::Composure},
    {PP::Power, PlayerStat::Power},
    {PP::Shooting, PlayerStat::Shooting},
    {PP::Heading, PlayerStat::Heading},
    {PP::Deadball, PlayerStat::Deadball},
    {PP::Keeping, PlayerStat::Keeping},
    {PP::Tackling, PlayerStat::Tackling},
    {PP::Aggression, PlayerStat::Aggression},
    {PP::Intelligence, PlayerStat::Intelligence},
    {PP::Stamina, PlayerStat::Stamina},
    {PP::Experience, PlayerStat::Experience},
    {PP::Leadership, PlayerStat::Leadership},
    {PP::Outlook, PlayerStat::Outlook},
    {PP::Spirit, PlayerStat::Spirit},
};
// FillPlayer writes these fields straight into Data, past Set. A field that is narrower than a
// byte, shifted within it or signed would be stored wrongly or overwrite its neighbours, so such
// an entry stops the build.
static_assert([] {
    for (const ByteStat& b : kByteStats)
        if (b.field.bits.width != 8 || b.field.bits.bytes != 1 || b.field.bits.bit != 0 || b.field.isSigned)
            return false;
    return true;
}());

// Built in a copy: a copy's fields have no lanes or loads to keep, and the set-up copies them afresh
// before play.
void FillPlayer(PredictPlayer& p, int side, int slot, const uint8_t* info) {
    p.Set(PP::FormationSlot, slot);
    p.Set(PP::CardMinute, 0xFF);
    p.Set(PP::InjuryType, 0xFF);
    p.Set(PP::Status, kOnBench);
    p.Set(PP::LineUpSlot, -1);
    // A place of -1 means the man stands nowhere on the pitch; starters get real places at the end
    // of this method.
    p.Set(PP::PosX, -1);
    p.Set(PP::PosY, -1);
    p.Set(PP::HomeX, -1);
    p.Set(PP::HomeY, -1);
    // The line-up is read only up to PlayersPerSide; slots beyond it take the id -1 and become
    // empty records.
    const int16_t id =
        slot < PlayersPerSide ? MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] : -1;
    p.Set(PP::PlayerId, id < 0 ? -1 : id);
    // An empty slot keeps the markers set above but not Filled, and info is not read for it.
    if (id < 0) return;

    p.Name = TBX_GetPlayerSurnameString(id);
    p.Set(PP::Filled, 1);
    p.Set(PP::PlayerType, PositionTypeOf(info[kPlayerInfoType]));
    // Each stat as ByteOf gives it.
    std::array<uint8_t, 32> bytes;
    // The block conversion below expects the stat words to lie one after another from
    // kPlayerInfoStats, Pace first and as many as kStatWords. A change to that layout must fail
    // here rather than shift every skill.
    static_assert(kStatWords == kPlayerStatCount && StatOffset(PlayerStat::Pace) == kPlayerInfoStats);
    // All stats are converted in one go, and the loop then picks each skill's byte by its stat
    // number.
    StatBytes(info + kPlayerInfoStats, bytes);
#pragma GCC unroll 32
    for (const ByteStat& b : kByteStats)
        p.Data[b.field.bits.byte] = bytes[StatByteAt(static_cast<int>(b.stat))];
    // Halved and raised by 45, which narrows the spread: a stat of 0 gives 45, 80 gives 85 and 100
    // gives 95.
    p.Set(PP::Resilience, ByteOf(InfoStat(info, PlayerStat::Resilience) / 2 + 45));
    p.Set(PP::OldInjury, InfoStat(info, PlayerStat::RecInjury) & 1);
    const bool left = InfoStat(info, PlayerStat::Left) == 1;
    const bool right = InfoStat(info, PlayerStat::Right) == 1;
    // 0 is both feet, 1 left only and 2 right; a player with neither flag set also counts as
    // right-footed.
    p.Set(PP::Foot, left && right ? 0 : (left ? 1 : 2));
    p.Set(PP::Urgency, 50);
    p.Set(PP::MatchRating, kStartRating);
    // The counters begin at 1, not 0. Touches is a divisor in TieBreakScore, and a fresh record
    // already adds 1 to its side's Possession total.
    p.Set(PP::WorkDone, 1);
    p.Set(PP::Workrate, 1);
    p.Set(PP::Involvement, 1);
    p.Set(PP::Touches, 1);
    // The first slots match the tactic entries one to one, so PredictTactics must be filled before
    // this runs. Home and current place start out the same.
    if (slot < kStarters) {
        const PredictTactic& entry = PredictTactics[static_cast<size_t>(side)][static_cast<size_t>(slot)];
        p.Set(PP::Status, kOnPitch);
        p.Set(PP::LineUpSlot, slot);
        p.Set(slot == 0 ? PP::PlayedInGoal : PP::PlayedOutfield, 1);
        p.Set(PP::HomeX, entry.Get(PT::X));
        p.Set(PP::HomeY, entry.Get(PT::Y));
        p.Set(PP::PosX, entry.Get(PT::X));
        p.Set(PP::PosY, entry.Get(PT::Y));
    }
}

void SetUpPlayer(int side, int slot, const uint8_t* info) {
    // Starting from a blank record and assigning it whole clears whatever the slot held from an
    // earlier match.
    PredictPlayer p{};
    FillPlayer(p, side, slot, info);
    SimPlayer(side, slot) = p;
}

// With nobody in slot 0 the best at Keeping on the pitch takes the goalkeeper's place, and the empty
// slot the place he leaves.
void FillEmptyGoal(int side) {
    // The strict comparison gives equal Keeping to the lowest slot.
    int best = -1;
    for (int slot = 1; slot < kStarters; ++slot)
        if (IsOnPitch(side, slot) &&
            (best < 0 || SimPlayer(side, slot).Get(PP::Keeping) > SimPlayer(side, best).Get(PP::Keeping)))
            best = slot;
    // With nobody on the pitch there is no one to move, and Keeper stays at the 0 set by
    // BuildSideRecords.
    if (best < 0) return;
    PredictPlayer& empty = SimPlayer(side, 0);
    const PredictTactic& goal = PredictTactics[static_cast<size_t>(side)][0];
    // The empty slot first gets the goalkeeper's place, so that the swap has that place to hand
    // over.
    empty.Set(PP::LineUpSlot, 0);
    empty.Set(PP::HomeX, goal.Get(PT::X));
    empty.Set(PP::HomeY, goal.Get(PT::Y));
    empty.Set(PP::PosX, goal.Get(PT::X));
    empty.Set(PP::PosY, goal.Get(PT::Y));
    SwapPlayerPlaces(side, 0, best);
    // After the swap the empty slot would hold an outfield place with no man in it, so its places
    // are cleared again.
    empty.Set(PP::LineUpSlot, -1);
    for (const PP::F f : {PP::PosX, PP::PosY, PP::HomeX, PP::HomeY}) empty.Set(f, -1);
    PredictPlayer& keeper = SimPlayer(side, best);
    // He was set up as an outfield starter, so the flags are turned round; RateWorkrate, for one,
    // measures only those with PlayedOutfield.
    keeper.Set(PP::PlayedInGoal, 1);
    keeper.Set(PP::PlayedOutfield, 0);
    SimSide(side).Set(PS::Keeper, best);
}

// The slot a taker field names: shirts 2 .. 11 of a player on the pitch; anything else (the goalkeeper's
// shirt, nobody, a shirt nobody on the pitch wears) leaves it to the automatic choice.
int NominatedSlot(int side, int shirt) {
    if (shirt < 2 || shirt > 11) return -1;
    const int slot = SlotOfShirt(side, shirt);
    return IsOnPitch(side, slot) ? slot : -1;
}

// The taker fields hold shirts on entry and slots on return. A second call without a fresh
// BuildSideRecords would read the slots as shirts.
void SetTakers(int side) {
    PredictSide& s = SimSide(side);
    // A national side's captain is a shirt, as every side's is.
    const int captain = NominatedSlot(side, s.Get(PS::Captain) & 0xFF);
    const int penalty = NominatedSlot(side, s.Get(PS::PenaltyTaker) & 0xFF);
    const int freeKick = NominatedSlot(side, s.Get(PS::FreeKickTaker) & 0xFF);
    const int directFreeKick = NominatedSlot(side, s.Get(PS::DirectFreeKickTaker) & 0xFF);
    const int corner = NominatedSlot(side, s.Get(PS::CornerTaker) & 0xFF);
    // Each shirt is resolved above before a field is overwritten; an unusable nomination falls
    // back to a pick from the side's players.
    s.Set(PS::Captain, captain >= 0 ? captain : PredictPickCaptain(side));
    s.Set(PS::PenaltyTaker, penalty >= 0 ? penalty : PredictPickPenaltyTaker(side, 0));
    s.Set(PS::FreeKickTaker, freeKick >= 0 ? freeKick : PredictPickBestPasser(side));
    s.Set(PS::DirectFreeKickTaker, directFreeKick >= 0 ? directFreeKick : PredictPickBestDeadBall(side));
    s.Set(PS::CornerTaker, corner >= 0 ? corner : PredictPickBestPasser(side));
}

// A record set up for the bench has neither flag, so a substitute who never comes on is rated 0
// and cannot be player of the match.
bool HasPlayed(const PredictPlayer& p) {
    return p.Get(PP::PlayedInGoal) != 0 || p.Get(PP::PlayedOutfield) != 0;
}

// A weighted sum over the man's counters, starting from 45. On the winning side, two goals from
// two shots on target, one assist and ten completed passes give 45 + 5 + 16 + 4 + 2 + 10 = 82. The
// sum has no limits of its own; MapMatchRating brings it onto the scale.
int RatingSum(const PredictPlayer& p, int bonus) {
    using namespace PP;
    return kStartRating + bonus + 8 * p.Get(ShotsHeld) + 5 * p.Get(ShotsParried) + 5 * p.Get(ShotsTipped) -
           3 * p.Get(ShotsFumbled) + 10 * p.Get(PenaltiesSaved) + 3 * p.Get(CrossesHeld) +
           p.Get(SafeClearances1) + p.Get(SafeClearances2) - 3 * p.Get(CrossesFumbled) -
           3 * p.Get(ClearanceMistakes) + 2 * p.Get(PP::ShotsOnTarget) - p.Get(ShotsOffTarget) -
           2 * p.Get(WideShots) - 3 * p.Get(PenaltiesWide) + 8 * p.Get(PP::Goals) + 3 * p.Get(GoalsFromRuns) +
           2 * p.Get(Assists) - 4 * p.Get(OwnGoals) - p.Get(CaughtInPossession) - p.Get(LostControl) +
           p.Get(CompletedPasses) - 2 * p.Get(PoorPasses) + p.Get(Interceptions) +
           2 * p.Get(ChallengesAvoided) + 3 * p.Get(UsefulCrosses) - 2 * p.Get(PoorCrosses) +
           2 * p.Get(TacklesWon) - 2 * (p.Get(UnnecessaryFouls1) + p.Get(UnnecessaryFouls2)) -
           4 * (p.Get(DirtyFouls) + p.Get(CynicalFouls)) - p.Get(OtherFouls) + p.Get(KeyPasses) +
           3 * p.Get(KeyRuns) + p.Get(KeyCrosses) + p.Get(KeyTackles) + p.Get(KeyInterceptions) +
           5 * p.Get(KeyClearances);
}

// Goals count here only from the third on: two add nothing, three add 300. With one assist and 30
// of 40 touches kept, a hat-trick scores 300 + 50 + 75 = 425.
int TieBreakScore(const PredictPlayer& p) {
    const int goals = p.Get(PP::Goals);
    int score = (goals > 2 ? goals * 100 : 0) + p.Get(PP::Assists) * 50 +
                (p.Get(PP::ShotsHeld) + p.Get(PP::ShotsParried) + p.Get(PP::ShotsTipped)) * 20;
    const int touches = p.Get(PP::Touches);
    if (touches > 0) score += p.Get(PP::KeptPossession) * 100 / touches;
    return score;
}

} // namespace

void ResetPredictTactics() {
    for (auto& side : PredictTactics) side.fill(PredictTactic{});
}

// Everything outside 0, 1 .. 4 and 10 .. 12 falls to type 2, which takes in 5 .. 9 as well as
// values off either end.
int PositionTypeOf(int position) {
    if (position == 0) return 0;
    if (position >= 1 && position <= 4) return 1;
    if (position >= 10 && position <= 12) return 3;
    return 2;
}

void BuildSideRecords(int16_t home, int16_t away) {
    const uint8_t* info = GetEnterGameInfo();
    // The bench is capped at kMaxBench. Most loops over a side's players end at this count, so it
    // must be set before any player is built.
    PlayersPerSide = static_cast<uint8_t>(kStarters + std::min<int>(info[kInfoNumAvailableSubs], kMaxBench));
    const int16_t clubs[2] = {home, away};
    const int16_t human = HumanClubOfMatch();
    for (int side = 0; side < 2; ++side) {
        PredictSide& s = SimSide(side);
        s = PredictSide{};
        const uint8_t* team = GetTeamInfo(info, side);
        s.Set(PS::Club, clubs[side]);
        // In the special competition the ids number national teams, not clubs: id 5 reads text
        // 309.
        const char* name = MatchCompetitionCode == kCompSpecial
                               ? GetText(static_cast<int16_t>(kNationalTeamNameText + clubs[side]))
                               : TBX_GetTeamName(TBX_GetClubTeamNumber(clubs[side]));
        // A missing name becomes an empty one, and a long name is cut to fit with its terminator.
        std::snprintf(reinterpret_cast<char*>(s.Data.data() + kSideTeamName), kTeamNameLength, "%s",
                      name ? name : "");
        s.Set(PS::ShootOutGoals, 0);
        s.Set(PS::FirstLegGoals, team[kTeamOldGoals]);
        // These are shirt numbers for now; SetTakers replaces them with slots once the players
        // exist.
        s.Set(PS::Captain, team[kTeamCaptain]);
        s.Set(PS::PenaltyTaker, team[kTeamPenaltyTaker]);
        // Both free-kick fields start from the one nomination. They part only when it cannot be
        // used: SetTakers then takes the best dead-ball man for the direct kick and the best
        // passer for the other.
        s.Set(PS::DirectFreeKickTaker, team[kTeamFreeKickTaker]);
        s.Set(PS::FreeKickTaker, team[kTeamFreeKickTaker]);
        s.Set(PS::CornerTaker, team[kTeamCornerTaker]);
        // A national team's id may equal the human's club number by chance, so the special
        // competition is ruled out.
        s.Set(PS::HumanSide, clubs[side] == human && MatchCompetitionCode != kCompSpecial ? 1 : 0);
        s.Set(PS::Keeper, 0);
        // Provisional: BuildMatchSides replaces it with the starters actually found.
        s.Set(PS::OnPitch, kStarters);
        // A goal entry gets 0xFF in its first byte only, while missed penalties and dismissals are
        // filled with it throughout.
        for (int g = 0; g < kGoalListEntries; ++g) s.GoalEntry(g)[0] = 0xFF;
        for (int k = 0; k < kMissedPenaltyEntries; ++k)
            std::fill_n(s.MissedPenaltyEntry(k), kMissedPenaltyEntrySize, 0xFF);
        for (int k = 0; k < kDismissalEntries; ++k)
            std::fill_n(s.DismissalEntry(k), kDismissalEntrySize, 0xFF);
    }
}

void BuildPredictTactics() {
    // The away flag serves as the side index; -1 matches neither side when no human plays.
    const int humanSide = MatchFlag(MF::HumanPlays) != 0 ? MatchFlag(MF::HumanAway) : -1;
    for (int side = 0; side < 2; ++side) {
        const TacticRecord tactic = *Football_CopyTeamTactic(static_cast<int16_t>(side));
        auto& entries = PredictTactics[static_cast<size_t>(side)];
        // The goalkeeper's entry does not come from the tactic: he stands at the middle of the
        // goal line, x 25 and y 0, with all five feed bits set.
        PredictTactic& goal = entries[0];
        goal = PredictTactic{};
        goal.Set(PT::Role, 6);
        goal.Set(PT::Flank, 2);
        goal.Set(PT::X, 25);
        goal.Set(PT::Y, 0);
        goal.Set(PT::RunX, 25);
        goal.Set(PT::RunY, 0);
        goal.Set(PT::Feed, kAllFeedBits);
        for (int e = 1; e < kStarters; ++e) {
            const uint8_t* from = tactic.data() + kTacticEntrySize * static_cast<size_t>(e);
            // Limited before use because role and flank are divided out of them too: columns 0 ..
            // 17 give roles 0 .. 5 and rows 0 .. 14 give flanks 0 .. 4.
            const int row = std::clamp<int>(I16(from + kTacticRow), 0, kGridRows);
            const int column = std::clamp<int>(I16(from + kTacticColumn), 0, kGridColumns);
            PredictTactic& entry = entries[static_cast<size_t>(e)];
            entry = PredictTactic{};
            entry.Set(PT::X, PitchX(row));
            entry.Set(PT::Y, PitchY(column));
            entry.Set(PT::RunX, PitchX(I16(from + kTacticRunRow)));
            entry.Set(PT::RunY, PitchY(I16(from + kTacticRunColumn)));
            entry.Set(PT::Role, column / 3);
            // The human side's flank follows from where the man is placed, while the other side's
            // is read from the low four bits of the stored band.
            entry.Set(PT::Flank, side == humanSide ? row / 3 : from[kTacticRowBand] & 0x0F);
            entry.Set(PT::Feed, from[kTacticFeed] & kAllFeedBits);
            entry.Set(PT::ShootOnSight, from[kTacticShootOnSight]);
            entry.Set(PT::LongBall, from[kTacticLongBall]);
            entry.Set(PT::Cross, from[kTacticCross]);
        }
        CountRoles(side);
    }
}

void MirrorPredictTactics(int side) {
    MarkRostersStale();
    for (PredictTactic& entry : PredictTactics[static_cast<size_t>(side & 1)]) {
        entry.Set(PT::X, 50 - entry.Get(PT::X));
        entry.Set(PT::Y, 60 - entry.Get(PT::Y));
        entry.Set(PT::RunX, 50 - entry.Get(PT::RunX));
        entry.Set(PT::RunY, 60 - entry.Get(PT::RunY));
    }
    // The men on the pitch change ends with their places.
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        PredictPlayer& p = SimPlayer(side, slot);
        const int entry = p.Get(PP::LineUpSlot);
        // Men without a line-up entry are passed over; their place of -1 would otherwise turn into
        // 51.
        if (!IsFilledSlot(side, slot) || entry < 0 || entry >= kStarters) continue;
        // The home place is copied from an entry already mirrored above, so it must not be turned
        // again; the current place has its own value and is turned here.
        p.Set(PP::HomeX,
              PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)].Get(PT::X));
        p.Set(PP::HomeY,
              PredictTactics[static_cast<size_t>(side & 1)][static_cast<size_t>(entry)].Get(PT::Y));
        p.Set(PP::PosX, 50 - p.Get(PP::PosX));
        p.Set(PP::PosY, 60 - p.Get(PP::PosY));
    }
}

void BuildMatchSides() {
    const uint8_t* info = GetEnterGameInfo();
    for (int side = 0; side < 2; ++side) {
        // Runs over every slot, not just PlayersPerSide, so that those past the bench are emptied
        // too.
        for (int slot = 0; slot < kSlotsPerSide; ++slot)
            SetUpPlayer(side, slot, GetPlayerInfo(info, side, slot));
        int onPitch = 0;
        for (int slot = 0; slot < kStarters; ++slot) onPitch += IsOnPitch(side, slot) ? 1 : 0;
        SimSide(side).Set(PS::OnPitch, onPitch);
        // The goalkeeper is settled before the takers, who are then chosen by skills not yet
        // stretched.
        if (!IsFilledSlot(side, 0)) FillEmptyGoal(side);
        SetTakers(side);
    }
    // Mask 3 takes both sides, so this waits until both are built.
    ScaleSkills(3);
}

namespace {

// The players in slot order, those of the sides in the mask first; how many of them are of the mask.
int ScaledPlayers(int mask, std::array<PredictPlayer*, 2 * kSlotsPerSide>& players, int& count) {
    count = 0;
    int masked = 0;
    // The first pass gathers the sides in the mask, the second the others. With mask 2, side 1
    // comes first and the result is its number of filled slots, while count covers both sides.
    for (int pass = 0; pass < 2; ++pass)
        for (int side = 0; side < 2; ++side) {
            if (((mask >> side) & 1) != (pass == 0 ? 1 : 0)) continue;
            for (int slot = 0; slot < PlayersPerSide; ++slot)
                if (IsFilledSlot(side, slot)) players[static_cast<size_t>(count++)] = &SimPlayer(side, slot);
            if (pass == 0) masked = count;
        }
    return masked;
}

} // namespace

// Takes the same player list as ScaleSkills but hands it to StretchSkillsPlain. Players outside
// the mask are passed along as well, behind the first masked ones.
void ScaleSkillsByRecords(int mask) {
    std::array<PredictPlayer*, 2 * kSlotsPerSide> players{};
    int count = 0;
    const int masked = ScaledPlayers(mask, players, count);
    StretchSkillsPlain(players.data(), count, masked);
}

void ScaleSkills(int mask) {
    std::array<PredictPlayer*, 2 * kSlotsPerSide> players{};
    int count = 0;
    const int masked = ScaledPlayers(mask, players, count);
    StretchSkills(players.data(), count, masked);
}

void RollMatchConditions(int16_t code, int16_t /*home*/) {
    // Each draw has its own statement, which fixes their order; every path makes four, so the
    // random sequence moves on equally for each kind of match.
    const uint32_t first = static_cast<uint32_t>(GameRandom() % 8);
    const uint32_t second = static_cast<uint32_t>(GameRandom() % 8);
    uint32_t third;
    uint32_t fourth;
    if (code == kCompFriendly) {
        // A friendly draws from narrower ranges: 1 .. 4 here and 5 .. 7 for the fourth value,
        // against 0 .. 6 and 2 .. 7 otherwise.
        third = static_cast<uint32_t>(4 - GameRandom() % 4);
        fourth = static_cast<uint32_t>(GameRandom() % 3 + 5);
    } else {
        third = static_cast<uint32_t>(GameRandom() % 7);
        fourth = static_cast<uint32_t>(GameRandom() % 6 + 2);
    }
    // Each value fits in four bits, the first lowest: 3, 5, 2 and 6 pack to 0x6253.
    MatchConditions = first | (second << 4) | (third << 8) | (fourth << 12);
}

// Flattens the top of the scale: 98 .. 100 give 97, 101 .. 120 give 98 and anything higher 99. The
// floor of 10 leaves 0 to mean that a man has not played.
int MapMatchRating(int sum) {
    if (sum < 10) return 10;
    if (sum <= 97) return sum;
    if (sum <= 100) return 97;
    if (sum <= 120) return 98;
    return kTopRating;
}

void RatePlayers(int final) {
    const int goals0 = SimSide(0).Get(PS::Goals);
    const int goals1 = SimSide(1).Get(PS::Goals);
    for (int side = 0; side < 2; ++side) {
        const int own = side == 0 ? goals0 : goals1;
        const int other = side == 0 ? goals1 : goals0;
        // A draw brings neither side the bonus, nor does a count taken during play.
        const int bonus = final != 0 && own > other ? kResultBonus : 0;
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsFilledSlot(side, slot)) continue;
            PredictPlayer& p = SimPlayer(side, slot);
            p.Set(PP::MatchRating, HasPlayed(p) ? MapMatchRating(RatingSum(p, bonus)) : 0);
        }
    }
}

// Works in two passes, because the scaling needs the largest value over both sides.
void RateWorkrate() {
    const int minute = MatchMinute == 0 ? 1 : MatchMinute;
    int largest = 1;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsFilledSlot(side, slot)) continue;
            PredictPlayer& p = SimPlayer(side, slot);
            // A man still on the pitch has his time off moved up to the present minute, so the
            // rate can be taken at any point of the match.
            if (p.Get(PP::Status) == kOnPitch) p.Set(PP::TimeOff, minute);
            const int d = p.Get(PP::TimeOff) - p.Get(PP::TimeOn);
            // Work per ten minutes, a started ten counting in full: 120 over 25 minutes is 120 / 3
            // = 40. Those who never played outfield stay at 1.
            p.Set(PP::Workrate,
                  d < 1 || p.Get(PP::PlayedOutfield) == 0 ? 1 : p.Get(PP::WorkDone) / ((d + 9) / 10));
            largest = std::max(largest, p.Get(PP::Workrate));
        }
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            PredictPlayer& p = SimPlayer(side, slot);
            // If the largest is 60, a rate of 40 becomes 40 * 95 / 60 = 63. Since largest starts
            // at 1, the division never meets zero.
            if (IsFilledSlot(side, slot) && p.Get(PP::PlayedOutfield) != 0)
                p.Set(PP::Workrate, std::max(1, p.Get(PP::Workrate) * kWorkrateScale / largest));
        }
}

// Measures touches against the most touched player of either side, goalkeepers included: 30
// against 80 gives 30 * 95 / 80 = 35.
void RateInvolvement() {
    int largest = 1;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot)
            if (IsFilledSlot(side, slot)) largest = std::max(largest, SimPlayer(side, slot).Get(PP::Touches));
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsFilledSlot(side, slot)) continue;
            PredictPlayer& p = SimPlayer(side, slot);
            p.Set(PP::Involvement, std::max(1, p.Get(PP::Touches) * kWorkrateScale / largest));
        }
}

void PickPlayerOfTheMatch(int* bestSide, int* bestSlot) {
    int side = -1, slot = -1, rating = 0;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < PlayersPerSide; ++k) {
            const PredictPlayer& p = SimPlayer(s, k);
            if (!IsFilledSlot(s, k) || !HasPlayed(p)) continue;
            // On equal ratings the first man found stays, side 0 before side 1 and lower slots
            // first; the tie is settled below.
            if (side < 0 || p.Get(PP::MatchRating) > rating) {
                side = s;
                slot = k;
                rating = p.Get(PP::MatchRating);
            }
        }
    if (side >= 0 && rating > 0) {
        bool tied = false;
        // The first man found is the default, so he keeps the award if no tied player scores above
        // 0.
        int winnerSide = side, winnerSlot = slot, winnerScore = 0;
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < PlayersPerSide; ++k) {
                const PredictPlayer& p = SimPlayer(s, k);
                if (!IsFilledSlot(s, k) || !HasPlayed(p) || p.Get(PP::MatchRating) != rating) continue;
                if (s != side || k != slot) tied = true;
                const int score = TieBreakScore(p);
                if (score > winnerScore) {
                    winnerSide = s;
                    winnerSlot = k;
                    winnerScore = score;
                }
            }
        if (tied) {
            side = winnerSide;
            slot = winnerSlot;
            // A rating stays within the scale: a tie at the top of it stays there.
            if (rating < kTopRating) SimPlayer(side, slot).Add(PP::MatchRating, 1);
        }
    }
    *bestSide = side;
    *bestSlot = slot;
}

// The ratings are refreshed first, since the choice of the best player reads them. It can be
// called repeatedly: the totals are summed afresh and set, not added to.
void SumSideTotals(int final, int* bestSide, int* bestSlot) {
    RatePlayers(final);
    RateWorkrate();
    RateInvolvement();
    for (int side = 0; side < 2; ++side) {
        int onTarget = 0, offTarget = 0, touches = 0, fouls = 0, other = 0, bookings = 0, dismissals = 0,
            injuries = 0;
        for (int slot = 0; slot < PlayersPerSide; ++slot) {
            if (!IsFilledSlot(side, slot)) continue;
            const PredictPlayer& p = SimPlayer(side, slot);
            onTarget += p.Get(PP::ShotsOnTarget);
            offTarget += p.Get(PP::ShotsOffTarget);
            touches += p.Get(PP::Touches);
            fouls += p.Get(PP::UnnecessaryFouls1) + p.Get(PP::UnnecessaryFouls2) + p.Get(PP::DirtyFouls) +
                     p.Get(PP::CynicalFouls);
            // Kept apart from the fouls above and stored in a total of its own.
            other += p.Get(PP::OtherFouls);
            const int card = p.Get(PP::CardState);
            // A man in card state 3 counts as a dismissal only, not as a booking too.
            bookings += card == 1 || card == 2 ? 1 : 0;
            dismissals += card == 3 ? 1 : 0;
            injuries += p.Get(PP::InjuryState) != 0 ? 1 : 0;
        }
        PredictSide& s = SimSide(side);
        s.Set(PS::ShotsOnTarget, onTarget);
        s.Set(PS::Shots, onTarget + offTarget);
        // The side's plain number of touches, not a percentage.
        s.Set(PS::Possession, touches);
        s.Set(PS::Fouls, fouls);
        s.Set(PS::OtherFoulTotal, other);
        s.Set(PS::Bookings, bookings);
        // During the match the count indexes the list of sendings-off, which a recount must not cut.
        if (final != 0) s.Set(PS::Dismissals, dismissals);
        s.Set(PS::Injuries, injuries);
    }
    // Player of the match is chosen only at the end; before that both results are -1, which is
    // also what comes back if nobody has played.
    if (final != 0) {
        PickPlayerOfTheMatch(bestSide, bestSlot);
    } else {
        *bestSide = -1;
        *bestSlot = -1;
    }
}

int IsHumanSide(int side) {
    return HumanClubOfMatch() == SimSide(side).Get(PS::Club) && MatchCompetitionCode != kCompSpecial ? 1 : 0;
}

// Searches the bench as well and returns the first match, so a caller who needs a man on the pitch
// must check that himself, as NominatedSlot does.
int SlotOfShirt(int side, int shirt) {
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsFilledSlot(side, slot) && SimPlayer(side, slot).Get(PP::Shirt) == shirt) return slot;
    return -1;
}
