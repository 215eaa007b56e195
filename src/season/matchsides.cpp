/*
 * Turns each side of a fixture into the match engine's record. BuildMatchSide clears the side's
 * line-up, then has FillMatchPlayer write the manager and whoever wears each shirt, and finally
 * SetMatchTakers names the captain and set-piece takers. FillMatchPlayer works out the skills from
 * stored stats, condition, crowd and occasion, and notes the player in MatchLineUp.
 * ScaleMatchSkills reads that line-up across both sides, so both have to be built before it runs.
 * An international takes its men from NationalTeam by slot, any other match from SquadList by
 * shirt, so the same number means a nation in one case and a club in the other.
 */
#include "season/matchsides.h"

#include <algorithm>
#include <cstdlib>

#include "database/attributes.h"
#include "database/career.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/handover.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/nationalsquads.h"
#include "season/squadlist.h"
#include "season/teamselection.h"
#include "season/textmess.h"
#include "season/training.h"

// clang-format off
const std::array<int8_t, 200> FormCycle = {
    0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 6, 9, 13, 18, 24, 29, 33,                // 0 .. 19
    36, 38, 39, 40, 40, 39, 38, 36, 33, 29, 24, 18, 13, 9, 6, 4, 3, 3, 2, 2,        // 20 .. 39
    1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // 40 .. 59
    1, 1, 1, 2, 2, 3, 4, 6, 9, 13, 15, 16, 15, 13, 10, 8, 6, 4, 3, 2,               // 60 .. 79
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // 80 .. 99
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // 100 .. 119
    1, 1, 1, 2, 2, 3, 4, 6, 9, 13, 15, 16, 15, 13, 10, 8, 6, 4, 3, 2,               // 120 .. 139
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // 140 .. 159
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // 160 .. 179
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                     // 180 .. 199
};
// clang-format on

namespace {

// The value ScaleMatchSkills lifts the best man in the match to; a best already this high is left
// as it is.
constexpr int kScaledBest = 95;
// Slots per side that hold players: the eleven and up to five substitutes.
constexpr int kScaleSlots = 16;
constexpr int kFirstTeam = 11;
// Has to match the length of FormCycle, since DayForm uses it to keep its index inside the table.
constexpr int kCycleLength = 200;
// The experience at which a FormCycle entry counts in full; less experience shrinks the dip in
// proportion.
constexpr int kExperienceTop = 63;
// Divisor for the technical skills of a club in division 5 or beyond, which leaves them about a
// quarter of their value.
constexpr int kOutsideLeagueLevel = 4;
constexpr int kOutsideLeagueDivision = 5;
constexpr int kLowestSkill = 1;
constexpr int kHighestSkill = 99;
constexpr int kMostAggression = 100;
constexpr int kDerbyReach = 15;
constexpr int kDerbyFriendlyShare = 8;
constexpr int kNoMapPlace = 99;
constexpr int kSpecialRecords = 5; // the human managers' own records and player 4
constexpr int16_t kNewsDerby = 135;
constexpr int16_t kNationalSetPieces = 100;
constexpr uint16_t kNoLook = 0xFFFF;

// Indexes into SetPieceChoice, the human manager's own picks. The automatic pick is written back
// through the same indexes, except for the captain.
enum Choice : size_t { kChosenCaptain = 0, kChosenFreeKick = 1, kChosenCorner = 2, kChosenPenalty = 3 };

void Put16(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

bool IsNational(int16_t code) {
    return code == kCompSpecial;
}

int Phys(int16_t player, int16_t k) {
    return GetPlayerPhysicalStat(player, k);
}
int Abil(int16_t player, int16_t k) {
    return GetPlayerAbilityStat(player, k);
}

// The day's form 80 .. 100: a dip that comes round with the days, deeper for an experienced player,
// faster for one in low spirits.
int DayForm(int16_t player) {
    // Morale is a divisor below, so 0 becomes 1.
    int morale = GetPlayerMorale(player);
    if (morale == 0) morale = 1;
    // Lower morale makes the position move faster. With day number and personality summing to 23,
    // morale 60 gives position 23, while morale 30 gives 46.
    const int position =
        ((SeasonCalendar.DayNo + GetPlayerPersonalityStats(player)) * 60 / morale) % kCycleLength;
    // At position 23 the table holds 40, so experience 63 loses 40 / 2 = 20 and plays at 80, while
    // experience 0 stays at 100. At position 46 the table holds 0 and nobody loses anything.
    return 100 -
           ((GetPlayerExperience(player) * FormCycle[static_cast<size_t>(position)]) / kExperienceTop) / 2;
}

// Steps along both axes added together, not the straight line: 3 across and 4 up make 7.
int MapDistance(int16_t a, int16_t b) {
    return std::abs(GetClubXcoord(a) - GetClubXcoord(b)) + std::abs(GetClubYcoord(a) - GetClubYcoord(b));
}

// Extra aggression for near neighbours, falling off with the square of the distance. Distance 0
// gives 15 * 15 / 9 = 25, distance 3 gives 12 * 12 / 9 = 16, and from 13 on it is 0. A friendly
// keeps an eighth, so 16 becomes 2.
int DerbyBonus(int16_t club, int16_t opponent, int16_t code) {
    int b = kDerbyReach - MapDistance(club, opponent);
    b = b < 0 ? 0 : b * b / 9;
    if (code == kCompFriendly) b /= kDerbyFriendlyShare;
    // A club with the no-place coordinate has no real position to measure from, so whatever
    // distance came out is discarded.
    if (GetClubXcoord(club) == kNoMapPlace) b = 0;
    return b;
}

// A squad player of the club who plays in the side: his shirt, else 0.
int ShirtInSide(int16_t player, int16_t club) {
    // An unset choice is negative and ends here as 0, which callers read as not playing. The shirt
    // comes back whatever its number, so callers check the range themselves.
    if (player < 0) return 0;
    for (int16_t p : SquadList)
        if (p == player && GetPlayerClub(p) == club) return GetPlayerShirt(p);
    return 0;
}

// The club's squad player with a shirt 2 .. 11 whose sum is above everybody's before him (and above 0).
int16_t BestOutfielder(int16_t club, int (*measure)(int16_t)) {
    int best = 0;
    int16_t found = -1;
    for (int16_t p : SquadList) {
        if (p < 0 || GetPlayerClub(p) != club) continue;
        const int shirt = GetPlayerShirt(p);
        // Shirt 1 and the substitutes' shirts are passed over, so a club's automatic taker is
        // always one of the ten others who start.
        if (shirt < 2 || shirt > kFirstTeam) continue;
        const int value = measure(p);
        if (value > best) {
            best = value;
            found = p;
        }
    }
    return found;
}

// This sum and the two below share one signature so that they can be handed to the pickers as the
// measure. Each adds the dead-ball ability to one other stat.
int ComposureDeadball(int16_t p) {
    return Phys(p, kStatComposure) + Abil(p, kStatDeadball);
}
int PassingDeadball(int16_t p) {
    return Abil(p, kStatPassing) + Abil(p, kStatDeadball);
}
int VisionDeadball(int16_t p) {
    return Phys(p, kStatVision) + Abil(p, kStatDeadball);
}

// The automatic pick of a measure, found once for the side: the free kick and the corner share one.
class AutomaticTaker {
public:
    AutomaticTaker(int16_t club, int (*measure)(int16_t)) : club_(club), measure_(measure) {}
    int16_t Pick() {
        // A separate flag is needed because -1 is a valid result: a side without a candidate is
        // searched only once too.
        if (!found_) {
            pick_ = BestOutfielder(club_, measure_);
            found_ = true;
        }
        return pick_;
    }

private:
    int16_t club_;
    int (*measure_)(int16_t);
    bool found_ = false;
    int16_t pick_ = -1;
};

// A human manager's taker stands while he wears a shirt 2 .. 11 of the side; otherwise the automatic
// pick takes his place and becomes the choice.
int HumanOrAutomaticTaker(int16_t club, bool human, size_t choice, AutomaticTaker& automatic) {
    if (human) {
        // The choice has to be in the squad list, still at this club and in shirt 2 .. 11. A
        // chosen man who has moved to the bench or to shirt 1 loses the job.
        const int shirt = ShirtInSide(SetPieceChoice[choice], club);
        if (shirt >= 2 && shirt <= kFirstTeam) return shirt;
    }
    const int16_t pick = automatic.Pick();
    // This overwrites the manager's stored choice, so the replacement keeps the job in later
    // matches while he still qualifies. When nobody qualifies, -1 is stored and the shirt returned
    // is 0.
    if (human) SetPieceChoice[choice] = pick;
    return pick >= 0 ? GetPlayerShirt(pick) : 0;
}

// A national side's shirt (slot + 1) of the first of its eleven best by the sum, above 0.
int NationalTaker(int16_t nation, int (*measure)(int16_t)) {
    // The slot decides the shirt here, and slot 0 is included, so unlike a club's automatic taker
    // a nation's may wear shirt 1. The result is 0 when no sum is above 0.
    int best = 0, shirt = 0;
    const auto& team = NationalTeam[static_cast<size_t>(nation)];
    for (int slot = 0; slot < kFirstTeam; ++slot) {
        const int16_t p = team[static_cast<size_t>(slot)];
        if (p < 0) continue;
        const int value = measure(p);
        if (value > best) {
            best = value;
            shirt = slot + 1;
        }
    }
    return shirt;
}

void SetNationalTakers(int16_t nation, uint8_t* team) {
    team[kTeamHumanManaged] = 0;
    const auto& line = NationalTeam[static_cast<size_t>(nation)];
    int captain = 1;
    const int16_t chosen = NationalCaptain[static_cast<size_t>(nation)];
    // The chosen captain is looked for among all 16 slots, substitutes included. If he is unset or
    // not in the team, shirt 1 leads.
    for (int slot = 0; slot < kScaleSlots && chosen >= 0; ++slot)
        if (line[static_cast<size_t>(slot)] == chosen) {
            captain = slot + 1;
            break;
        }
    Put16(team + kTeamCaptain, captain);
    for (size_t field : {kTeamSetPieces1, kTeamSetPieces2, kTeamSetPieces3, kTeamTeamwork})
        Put16(team + field, kNationalSetPieces);
    Put16(team + kTeamPenaltyTaker, NationalTaker(nation, ComposureDeadball));
    Put16(team + kTeamFreeKickTaker, NationalTaker(nation, VisionDeadball));
    Put16(team + kTeamCornerTaker, NationalTaker(nation, PassingDeadball));
}

void SetClubTakers(int16_t club, uint8_t* team) {
    Put16(team + kTeamSetPieces1, GetClubSetPieces3(club));
    Put16(team + kTeamSetPieces2, GetClubSetPieces2(club));
    Put16(team + kTeamSetPieces3, GetClubSetPieces1(club));
    Put16(team + kTeamTeamwork, GetClubTeamwork(club));
    const bool human = GetClubControl(club) != 0;
    int captain = 0;
    if (human) {
        const int shirt = ShirtInSide(SetPieceChoice[kChosenCaptain], club);
        // Shirt 1 is allowed here, unlike for the takers, so a goalkeeper can be captain.
        if (shirt >= 1 && shirt <= kFirstTeam) captain = shirt;
    }
    if (captain == 0) {
        // The club's captain is picked before he is looked up. Unlike the takers, this replacement
        // is not written back to SetPieceChoice, so the manager's own captain returns once he is
        // in the eleven again.
        PickClubCaptain();
        const int16_t leader = FindClubCaptain(club);
        captain = leader >= 0 ? GetPlayerShirt(leader) : 1;
    }
    Put16(team + kTeamCaptain, captain);
    // Penalties have a picker of their own. The free kick and the corner share the second one, so
    // when both are automatic the same man takes both and the squad is searched once.
    AutomaticTaker composure(club, ComposureDeadball);
    AutomaticTaker passing(club, PassingDeadball);
    Put16(team + kTeamPenaltyTaker, HumanOrAutomaticTaker(club, human, kChosenPenalty, composure));
    Put16(team + kTeamFreeKickTaker, HumanOrAutomaticTaker(club, human, kChosenFreeKick, passing));
    Put16(team + kTeamCornerTaker, HumanOrAutomaticTaker(club, human, kChosenCorner, passing));
    team[kTeamHumanManaged] = static_cast<uint8_t>(GetClubControl(club));
}

void PostDerbyNews(int16_t club, int16_t opponent) {
    SetNewsParams(club, opponent, -1, -1, -1, -1, -1, -1, -1);
    PostNews(ComposeNews(kNewsDerby), 2, club, -1);
}

} // namespace

void BuildMatchSide(int16_t club, int16_t opponent, int16_t side, int16_t neutral, int16_t substitutes,
                    int16_t code) {
    auto& lineUp = MatchLineUp[static_cast<size_t>(side)];
    // Slots nobody fills keep -1, which ScaleMatchSkills takes as empty; without this, players
    // from the previous match could remain.
    std::fill(lineUp.begin(), lineUp.begin() + kScaleSlots, int16_t{-1});
    const bool national = IsNational(code);
    // News goes out only for a human-controlled club in a code below the friendly's, when the two
    // clubs are at most one step apart on each axis. The national test comes first because the
    // numbers of an international are nations and must not reach the club getters.
    if (!national && GetClubControl(club) != 0 && code < kCompFriendly && SeasonCalendar.PlayedNation < 2 &&
        std::abs(GetClubXcoord(club) - GetClubXcoord(opponent)) < 2 &&
        std::abs(GetClubYcoord(club) - GetClubYcoord(opponent)) < 2)
        PostDerbyNews(club, opponent);
    // A nation has no manager of its own: the club numbered like it is not its manager's.
    SquadManager = national ? kNoClubManager : FindClubManager(club);
    FillMatchPlayer(SquadManager, side, kLineUpManagerSlot, code, neutral, club, opponent);
    // Three substitutes give 14 slots, seven are cut to 16, and a negative count still gives the
    // eleven.
    const int slots = std::min(kFirstTeam + std::max<int>(substitutes, 0), kScaleSlots);
    // Per slot, the first squad player of the club in list order who wears its shirt (filling the side
    // gives no shirts, so one pass finds them all).
    std::array<int16_t, kScaleSlots> wearer;
    wearer.fill(-1);
    if (!national)
        for (int16_t p : SquadList) {
            if (p < 0) continue;
            const int shirt = GetPlayerShirt(p);
            // A shirt outside the match or already claimed is skipped before the club is looked
            // up. Only this club's men are stored, so another club's player with the same shirt
            // cannot block a slot.
            if (shirt < 1 || shirt > slots || wearer[static_cast<size_t>(shirt - 1)] >= 0) continue;
            if (GetPlayerClub(p) == club) wearer[static_cast<size_t>(shirt - 1)] = p;
        }
    for (int slot = 0; slot < slots; ++slot) {
        const int16_t player = national ? NationalTeam[static_cast<size_t>(club)][static_cast<size_t>(slot)]
                                        : wearer[static_cast<size_t>(slot)];
        if (player >= 0)
            FillMatchPlayer(player, side, static_cast<int16_t>(slot), code, neutral, club, opponent);
    }
    SetMatchTakers(club, side, code);
}

void FillMatchPlayer(int16_t player, int16_t side, int16_t slot, int16_t code, int16_t neutral, int16_t club,
                     int16_t opponent) {
    // Every skill is stored stat, then condition and occasion, then grudge, then the clamp to 1 ..
    // 99. The order matters: intermediate values may leave that range, and only the last step
    // brings them back.
    uint8_t* info = GetPlayerInfo(GetEnterGameInfo(), side, slot);
    const bool national = IsNational(code);
    const auto set = [info](PlayerStat s, int value) {
        SetPlayerInfoStat(info, s, static_cast<int16_t>(value));
    };

    // Every stat of the player from one reading of his fields.
    const PlayerStatSheet sheet(player);
    const int fatigue = GetPlayerFatigue(player);
    const int unfitness = 60 - GetPlayerFitness(player);
    // Squaring makes small shortfalls cheap and large ones costly: fatigue 5 adds 2 to the divisor
    // below, fatigue 20 adds 40. Fitness is measured the same way by its distance from 60.
    const int tired = fatigue * fatigue / 10;
    const int unfit = unfitness * unfitness / 10;
    const int lowMorale = 60 - GetPlayerMorale(player);
    const int form = DayForm(player);
    // A nation's side is no club's: it plays at the first level.
    const int level = !national && GetClubDivision(club) >= kOutsideLeagueDivision ? kOutsideLeagueLevel : 1;

    int crowd = 0, nerves = 0, diet = 0;
    if (!national) {
        // Only the away side at a ground that is not neutral feels the crowd, and spirit resists
        // it. A share of 60 against spirit 110 gives 2 * (60 * 90 / 900) = 12. HomeCrowdShare has
        // to be set for this match beforehand.
        if (side == 1 && neutral == 0) crowd = 2 * ((HomeCrowdShare * (200 - sheet.Stat(kStatSpirit))) / 900);
        // The code indexes the table directly, so it must lie within the competition codes.
        // Leadership, aggression, experience and caps all wear the competition's pressure down.
        nerves = CompetitionCrowdFactor[static_cast<size_t>(code)] - sheet.Stat(kStatLeadership) / 2 -
                 sheet.Stat(kStatAggression) / 2 - GetPlayerExperience(player) - GetPlayerCaps(player) -
                 lowMorale;
        // Anything left over counts fourfold, so 5 points of pressure become 20 nerves; a player
        // who outweighs the occasion has none, not a bonus.
        nerves = std::max(nerves, 0) * 4;
        if (GetClubPsycho(club) != 0) {
            // The draw is made even when nerves are already 0, so it uses up a number from the
            // game's generator either way. An outlook of 150 succeeds about three times in four.
            const int calm = GameRandom() % 200;
            if (calm < sheet.Stat(kStatOutlook)) nerves = 0;
        }
        diet = 5 * GetClubDietition(club);
    }

    // Stored stats are on a scale twice the match's, so 160 becomes 80. A derby bonus of 25 would
    // then make 105, which is held at 100.
    int aggression = sheet.Stat(kStatAggression) * 100 / 200;
    if (!national && neutral == 0)
        aggression = std::min(aggression + DerbyBonus(club, opponent, code), kMostAggression);
    int spirit = sheet.Stat(kStatSpirit) * 100 / 200;
    int intelligence = sheet.Stat(kStatIntelligence) * 100 / 200;

    // Common divisor of the physical skills, 100 for a rested player at fitness 60. With 40 added
    // for fatigue, a pace of 80 becomes 80 * 100 / 140 = 57.
    const int d = tired + unfit + 100;
    int pace = sheet.Stat(kStatPace) * 100 / d;
    int agility = sheet.Stat(kStatAgility) * 100 / d;
    int power = sheet.Stat(kStatPower) * 90 / d;
    int resilience = sheet.Stat(kStatResilience) * 100 / d;
    // The records with ids 0 .. 4 get half the resilience.
    if (player >= 0 && player < kSpecialRecords) resilience /= 2;
    const int vision = sheet.Stat(kStatVision) * 100 / d;
    // The dietitian takes points off the divisor and helps stamina alone: with 140 and a diet of
    // 10, it divides by 130.
    int stamina = sheet.Stat(kStatStamina) * 100 / (d - diet);

    // Divisor of the technical skills: morale below 60 and a hostile crowd raise it, and morale
    // above 60 lowers it.
    const int e = lowMorale + 100 + crowd;
    // Applies the day's form and the level: 70 at form 90 stays 63 at level 1 but drops to 70 * 90
    // / 400 = 15 at level 4. The physical skills, composure and control do not pass through here.
    const auto technical = [form, level](int value) { return value * form / (level * 100); };
    int keeping = technical(sheet.Stat(kStatKeeping) * 100 / e);
    int heading = technical(sheet.Stat(kStatHeading) * 100 / e);
    int tackling = technical(sheet.Stat(kStatTackling) * 100 / e);
    int passing = technical(sheet.Stat(kStatPassing) * 100 / e);
    int shooting = technical(sheet.Stat(kStatShooting) * 90 / e);
    int dribble = technical(sheet.Stat(kStatDribble) * 100 / e);
    int deadball = technical(sheet.Stat(kStatDeadball) * 100 / e);

    // Nerves come off composure and intelligence point for point, so either may fall below 0
    // before the clamp. For control they only enlarge the divisor.
    const int composure = sheet.Stat(kStatComposure) * 100 / (crowd + 100) - nerves;
    intelligence -= nerves;
    int control = sheet.Stat(kStatControl) * 100 / (nerves + 100 + crowd);

    set(PlayerStat::Position, GetPlayerPosition(player));
    // A nation's players wear the shirts of their places, not their clubs'.
    set(PlayerStat::Shirt, national ? slot + 1 : GetPlayerShirt(player));
    set(PlayerStat::RecInjury, GetPlayerRecuringInjury(player));
    // 1 is left, 2 is right and 3 sets both flags; any other value sets neither.
    const int foot = GetPlayerSide(player);
    set(PlayerStat::Left, foot == 3 || foot == 1 ? 1 : 0);
    set(PlayerStat::Right, foot == 3 || foot == 2 ? 1 : 0);

    if (!national && HasPlayerPlayedForClub(player, opponent) != 0) {
        // One draw of 10 .. 19 lifts all the listed skills alike against a former club. It is
        // added after every division, so tiredness, crowd and level do not shrink it.
        const int grudge = GameRandom() % 10 + 10;
        for (int* skill : {&aggression, &spirit, &pace, &agility, &power, &stamina, &keeping, &heading,
                           &tackling, &passing, &shooting, &dribble, &deadball, &control})
            *skill += grudge;
    }
    // Keeps each skill within 1 .. 99, whatever nerves took away or the grudge added.
    const auto skill = [&set](PlayerStat s, int value) {
        set(s, std::clamp(value, kLowestSkill, kHighestSkill));
    };
    skill(PlayerStat::Aggression, aggression);
    skill(PlayerStat::Greed, sheet.Stat(kStatGreed) * 100 / 200);
    skill(PlayerStat::Spirit, spirit);
    skill(PlayerStat::Loyalty, sheet.Stat(kStatLoyalty) * 100 / 200);
    skill(PlayerStat::Intelligence, intelligence);
    skill(PlayerStat::Leadership, sheet.Stat(kStatLeadership) * 100 / 200);
    skill(PlayerStat::Outlook, sheet.Stat(kStatOutlook) * 100 / 200);
    skill(PlayerStat::Pace, pace);
    skill(PlayerStat::Agility, agility);
    skill(PlayerStat::Power, power);
    skill(PlayerStat::Resilience, resilience);
    skill(PlayerStat::Vision, vision);
    skill(PlayerStat::Stamina, stamina);
    skill(PlayerStat::Keeping, keeping);
    skill(PlayerStat::Heading, heading);
    skill(PlayerStat::Tackling, tackling);
    skill(PlayerStat::Passing, passing);
    skill(PlayerStat::Shooting, shooting);
    skill(PlayerStat::Dribble, dribble);
    skill(PlayerStat::Deadball, deadball);
    skill(PlayerStat::Composure, composure);
    skill(PlayerStat::Control, control);

    set(PlayerStat::Experience, GetPlayerExperience(player));
    // The id and the look are stored as 16-bit fields straight into the record, not through the
    // stat setter; the third and fifth look entries carry the no-look marker.
    Put16(info + kPlayerInfoId, player);
    const uint16_t look[5] = {static_cast<uint16_t>(TBX_GetPlayerSkinColour(player)),
                              static_cast<uint16_t>(TBX_GetPlayerHairColour(player)), kNoLook,
                              static_cast<uint16_t>(TBX_GetPlayerHairStyle(player)), kNoLook};
    for (size_t k = 0; k < 5; ++k) StoreU16(info + kPlayerInfoLook + 2 * k, look[k]);
    MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] = player;
}

void SetMatchTakers(int16_t club, int16_t side, int16_t code) {
    uint8_t* team = GetTeamInfo(GetEnterGameInfo(), side);
    if (IsNational(code))
        SetNationalTakers(club, team);
    else
        SetClubTakers(club, team);
    // The goals follow the side, not the club: side 0 takes the home figure and side 1 the away
    // figure, for nations as well.
    Put16(team + kTeamOldGoals, side == 0 ? FirstLegHomeGoals : FirstLegAwayGoals);
}

void ScaleMatchSkills(int16_t skill) {
    PlayerStat stat;
    // Only these numbers name a skill that can be scaled; any other, 5 included, leaves the record
    // untouched.
    switch (skill) {
        case 0: stat = PlayerStat::Keeping; break;
        case 1: stat = PlayerStat::Heading; break;
        case 2: stat = PlayerStat::Tackling; break;
        case 3: stat = PlayerStat::Passing; break;
        case 4: stat = PlayerStat::Shooting; break;
        case 6: stat = PlayerStat::Control; break;
        default: return;
    }
    uint8_t* info = GetEnterGameInfo();
    int best = 0;
    bool occupied = false;
    // The best is sought over both sides together, so one factor serves everybody and the gap
    // between the teams keeps its proportion.
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kScaleSlots; ++slot) {
            if (MatchLineUp[side][slot] < 0) continue;
            occupied = true;
            const int value = GetPlayerInfoStat(GetPlayerInfo(info, side, slot), stat);
            if (value > best) best = value;
        }
    // Skills are only ever raised, and a best below 1 has to stop here because it is the divisor
    // next.
    if (!occupied || best >= kScaledBest || best < 1) return;
    // In whole percent, rounded down: a best of 70 gives 135, which turns 70 into 94 and 50 into
    // 67. Nobody can therefore pass 95.
    const int factor = kScaledBest * 100 / best;
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kScaleSlots; ++slot) {
            if (MatchLineUp[side][slot] < 0) continue;
            uint8_t* player = GetPlayerInfo(info, side, slot);
            // Keeping is raised only for players in position 0, though the best above was taken
            // over everyone.
            if (stat == PlayerStat::Keeping && GetPlayerInfoStat(player, PlayerStat::Position) != 0) continue;
            const int value = GetPlayerInfoStat(player, stat);
            SetPlayerInfoStat(player, stat, static_cast<int16_t>(value * factor / 100));
        }
}

int16_t PickCaptain(int16_t club) {
    PickClubCaptain();
    return FindClubCaptain(club);
}

int16_t PickCornerTakerFromSquad(int16_t club) {
    // -1 stands both for a human-controlled club, whose manager chooses for himself, and for a
    // side where nobody in shirts 2 .. 11 has a sum above 0. The same goes for the two below.
    return GetClubControl(club) != 0 ? int16_t{-1} : BestOutfielder(club, VisionDeadball);
}

int16_t PickPenaltyTakerFromSquad(int16_t club) {
    return GetClubControl(club) != 0 ? int16_t{-1} : BestOutfielder(club, PassingDeadball);
}

int16_t PickFreeKickTakerFromSquad(int16_t club) {
    // Unlike the choice made in SetClubTakers, these pickers only return a player and leave
    // SetPieceChoice and the match record alone.
    return GetClubControl(club) != 0 ? int16_t{-1} : BestOutfielder(club, ComposureDeadball);
}
