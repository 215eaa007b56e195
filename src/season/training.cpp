/*
 * Works out what a round of training does to players and clubs, and keeps the team plan that a
 * human manager sets. TrainAllClubs goes through the player records and gets seven amounts for a
 * player, from the human plan or from the computer's own choice. TrainPlayer takes them as numbers
 * of random trials and writes the results to player and club. The wheels are an editing copy of
 * TeamTrainingPlan: loading checks the plan bytes, storing writes them back, and training reads
 * only the plan.
 */
#include "season/training.h"

#include <algorithm>
#include <array>
#include <span>

#include "database/attributes.h"
#include "database/club.h"
#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/humanclub.h"
#include "database/player.h"
#include "database/screendata.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/injuries.h"
#include "season/seasondrivers.h"
#include "season/squadlist.h"
#include "season/staff.h"
#include "season/textmess.h"
#include "season/transfermarket.h"

namespace {

constexpr int16_t kNewsBurntOut = 138;
constexpr int16_t kNewsTrainingWell = 147;
constexpr int16_t kLastManagerRecord = 4;
constexpr int32_t kTrainingPerYear = 312;
constexpr int32_t kLimitFitness = 48;
constexpr int32_t kAgeBase = 16;
constexpr int16_t kUnit = 20;

// Whole-number division: a Stamina of 55 costs 45 * 10 / 100 = 4, 0 costs 10, and anything from 91
// to 100 costs nothing.
int32_t FitnessCost(int16_t player) {
    return (100 - GetPlayerPhysicalStat(player, kStatStamina)) * 10 / 100;
}

// A club with only a small record answers for staff as if it had them: a level of Rep / 6 under contract.
int32_t StaffLevel(int16_t club, int16_t role) {
    if (GetClubStaffContract(club, role) == 0) return 0;
    return GetClubStaffLevel(club, role);
}

// Gives one coach per position, even where kPositionAreas trains two areas: position 8 works on
// midfield and attack but answers to the midfield coach.
int16_t PositionCoach(int32_t position) {
    if (position == 0) return kStaffCoachGK;
    if (position <= 4) return kStaffCoachDF;
    if (position <= 9) return kStaffCoachMD;
    return kStaffCoachFW;
}

// The trials of a kind of work that succeed, each with chance one in `odds`.
int32_t CountSuccesses(int32_t trials, int32_t odds) {
    if (odds <= 0) return 0;
    int32_t n = 0;
    // Long counts are split into runs of at most kGameRandomRun. The skip must cover the same
    // number as the count before it, so that the next run moves on to fresh numbers.
    for (int32_t left = trials; left > 0; left -= kGameRandomRun) {
        const int run = std::min<int32_t>(left, kGameRandomRun);
        n += PeekGameRandomHits(run, odds, 1);
        SkipGameRandom(run);
    }
    return n;
}

// Taken before and after a gain of Training to see whether the gain shows in the abilities. Dead
// ball is not part of the sum.
int32_t AbilitySum(int16_t player) {
    return GetPlayerAbilityStat(player, kStatShooting) + GetPlayerAbilityStat(player, kStatPassing) +
           GetPlayerAbilityStat(player, kStatTackling) + GetPlayerAbilityStat(player, kStatKeeping) +
           GetPlayerAbilityStat(player, kStatHeading);
}

bool TrainsByHumanPlan(int16_t club) {
    return GetClubTrainingClause(club) != 0 && GetClubControl(club) != 0;
}

// The slots must be set before ComposeNews, which expands the template from them. Mode 2 shows the
// news to the manager of this club only.
void PostPlayerNews(int16_t kind, int16_t player, int16_t club, int16_t text, int32_t years) {
    SetNewsParams(club, -1, player, -1, -1, text, -1, years, -1);
    PostNews(ComposeNews(kind), 2, club, -1);
}

// The areas a Position trains: keeping, defence, midfield, attack.
constexpr std::array<std::array<bool, 4>, 13> kPositionAreas = {{
    {true, false, false, false},
    {false, true, false, false},
    {false, true, false, false},
    {false, true, true, false},
    {false, true, false, false},
    {false, true, true, false},
    {false, true, true, false},
    {false, false, true, false},
    {false, false, true, true},
    {false, false, true, true},
    {false, false, true, true},
    {false, false, false, true},
    {false, false, false, true},
}};

} // namespace

// The amounts are trial counts, not points. Skill work comes last because its early returns would
// otherwise cut off the work on rest, fitness and the club's values.
void TrainPlayer(int16_t player, int16_t rest, int16_t fitness, int16_t skill, int16_t teamwork,
                 int16_t setPiece1, int16_t setPiece2, int16_t setPiece3) {
    const int32_t age = GetPlayerAge(player);
    const auto club = static_cast<int16_t>(GetPlayerClub(player));
    const int32_t position = GetPlayerPosition(player);
    const int32_t diet = StaffLevel(club, kStaffDietition);
    const int32_t psycho = StaffLevel(club, kStaffPsycho);
    int32_t coach = StaffLevel(club, kStaffCoach);
    const int16_t positionCoach = PositionCoach(position);
    // A contracted position coach replaces the general coach at twice his own level, even if that
    // is lower: level 6 counts as 12.
    if (GetClubStaffContract(club, positionCoach) != 0) coach = 2 * GetClubStaffLevel(club, positionCoach);

    // This order differs from the parameters and must match the unpacking below the loop. It also
    // settles which amount gets which random numbers. Rest is left out, so it gets no bonus.
    int32_t amounts[] = {fitness, teamwork, setPiece1, setPiece3, setPiece2, skill};
    for (int32_t& amount : amounts) {
        if (amount == 0) continue;
        // With a coach level of 12, an amount has 12 chances in 30 of a bonus of 0 to 12 trials.
        // At level 0 there is never one, and kinds of work that were not planned stay at zero.
        const int roll = GameRandom() % 30;
        if (roll >= coach) continue;
        const int bonus = GameRandom() % (coach + 1);
        amount += bonus;
    }
    const int32_t fitnessTrials = amounts[0], teamworkTrials = amounts[1], sp1Trials = amounts[2];
    const int32_t sp3Trials = amounts[3], sp2Trials = amounts[4], skillTrials = amounts[5];

    // Paid before the fitness work, so a gain further down starts from the lowered value.
    SetPlayerFitness(player, GetPlayerFitness(player) - FitnessCost(player));
    // Ages count from 16, so a player of 20 has age 4 and a youth bonus of 8. From 35 on the bonus
    // is 0.
    const int32_t youth = std::max(0, 20 - static_cast<int>(age)) / 2;

    if (rest != 0) {
        const int32_t n = CountSuccesses(rest, 20 - psycho);
        if (n > 0) {
            // With youth 8 and 5 successes the relief is 1 to 13. Five successes or more also lift
            // morale by 0 to 9.
            const int32_t relief = GameRandom() % (youth + n) + 1;
            SetPlayerFatigue(player, GetPlayerFatigue(player) - relief);
            if (n >= 5) {
                const int lift = GameRandom() % 10;
                ChangePlayerMorale(player, lift);
            }
        }
    }

    if (fitnessTrials != 0) {
        const int32_t n = CountSuccesses(fitnessTrials, 20 - diet);
        if (n > 0) {
            const int32_t now = GetPlayerFitness(player);
            // Fitness rises in steps of 5: youth 8 and 3 successes give 5 to 65 points. A player
            // still below 48 can't pass 48 in one go, so 30 + 40 ends at 48.
            int32_t next = now + (GameRandom() % (youth + 2 + n) + 1) * 5;
            if (now < kLimitFitness) next = std::min(next, kLimitFitness);
            SetPlayerFitness(player, next);
        }
    }

    const bool picked = GetPlayerShirt(player) != 0;
    if (teamworkTrials != 0) {
        const int32_t n = CountSuccesses(teamworkTrials, 20 - coach / 2);
        if (n > 0) {
            // Players with a shirt count three times as much as the others: 4 successes at Spirit
            // 60 make x 1200, which adds 24 or 8.
            const int32_t x = n * GetPlayerPersonalityStat(player, kStatSpirit) * 5;
            SetClubTeamwork(club, GetClubTeamwork(club) + (picked ? 2 * x / 100 : 2 * x / 300));
        }
    }

    using Getter = int32_t (*)(int16_t);
    using Setter = void (*)(int16_t, int32_t);
    // The row order, 3 then 1 then 2, is the order in which random numbers are used up.
    const struct {
        int32_t trials;
        Getter get;
        Setter set;
    } setPieces[] = {{sp3Trials, GetClubSetPieces3, SetClubSetPieces3},
                     {sp1Trials, GetClubSetPieces1, SetClubSetPieces1},
                     {sp2Trials, GetClubSetPieces2, SetClubSetPieces2}};
    for (const auto& work : setPieces) {
        if (work.trials == 0) continue;
        const int32_t n = CountSuccesses(work.trials, 20 - coach / 2);
        if (n == 0) continue;
        const int32_t x = n * GetPlayerAbilityStat(player, kStatDeadball) * 5;
        // Two successes at Dead ball 50 make x 500, worth 25 with a shirt and 8 without.
        work.set(club, work.get(club) + (picked ? 5 * x / 100 : 5 * x / 300));
    }

    // The managers' own records never gain Training, and a player of 35 or more has nothing to learn.
    if (skillTrials == 0 || player <= kLastManagerRecord) return;
    const int32_t learning = 20 - age;
    // The chance of learning nothing grows with age: one in 16 at age 4, one in 2 at age 18.
    if (learning <= 1 || GameRandom() % learning == 0) return;
    const int32_t n = CountSuccesses(skillTrials, 20);
    // Called before it is known whether anything was learned, so a session without a single
    // success reaches it too.
    InjurePlayerInTraining(player);
    int32_t m = 0;
    // A second sieve: one success in five counts. Of 100 trials about 5 succeed and 1 is left,
    // worth 5 points of Training.
    for (int32_t k = 0; k < n; ++k)
        if (GameRandom() % 5 == 0) ++m;
    if (m == 0) return;
    // Only a human manager hears how the work shows, so only then is it measured.
    const bool humanPlan = GetClubSlot(club) >= 0 && TrainsByHumanPlan(club);
    const int32_t before = humanPlan ? AbilitySum(player) : 0;
    SetPlayerTraining(player, GetPlayerTraining(player) + 5 * m);
    if (humanPlan && AbilitySum(player) > before) {
        // News is rarer for lower division numbers: one in 26 for division 0, one in 6 for
        // division 4. Above 5 the odds turn negative, and the test keeps them out of the
        // remainder.
        const int32_t odds = (5 - GetClubDivision(club)) * 5 + 1;
        if (odds > 0 && GameRandom() % odds == 0)
            PostPlayerNews(kNewsTrainingWell, player, club, PositionWordText(player), age + kAgeBase);
    }
    // Training may reach 312 points per year of age before it does harm: 1248 at age 4. Age 0 is
    // exempt, since its limit would be 0, and so are players with caps.
    const int32_t limit = age * kTrainingPerYear;
    const int32_t training = GetPlayerTraining(player);
    if (training <= limit || age == 0 || GetPlayerCaps(player) != 0) return;
    // A coach of level 12 stops the excess in 12 cases of 30, and in season 0 it is always
    // stopped. Training then falls back to the limit without further harm.
    const bool coached = GameRandom() % 30 < coach;
    if (coached || SeasonCalendar.SeasonNumber == 0) {
        SetPlayerTraining(player, limit);
        return;
    }
    if (humanPlan) PostPlayerNews(kNewsBurntOut, player, club, -1, -1);
    // Half the excess becomes fatigue: Training 1268 over a limit of 1248 turns fatigue 5 into 15
    // and leaves 1268 * 70 / 100 = 887.
    const int32_t excess = (training - limit) / 2;
    const int32_t fatigue = GetPlayerFatigue(player);
    if (fatigue + excess > 60) {
        SetPlayerFatigue(player, 60);
    } else {
        SetPlayerFatigue(player, fatigue + excess);
        SetPlayerTraining(player, training * 70 / 100);
    }
}

// A player with a training slot of his own follows it, and his teamwork and set pieces stay zero.
// Others follow the team plan. Call it once per round: a hard plan can lower the player's morale
// here.
TrainingAmounts HumanPlanTrainingAmounts(int16_t player) {
    int32_t rest = 0, fitness = 0, skill = 0, teamwork = 0;
    std::array<int32_t, 3> setPieces{};
    const TrainingSlotRecord* slot = nullptr;
    for (const TrainingSlotRecord& s : TrainingSlot)
        if (static_cast<int16_t>(s[0]) == player) {
            slot = &s;
            break;
        }
    if (slot != nullptr) {
        auto value = [&](size_t k) { return static_cast<int32_t>(static_cast<int16_t>((*slot)[k])); };
        rest = value(6);
        // The divisor runs from 50 at Outlook 0 to 100 at Outlook 100. An area value of 40 with
        // rest 20 gives 64 at the first and 32 at the second.
        const int32_t d = 100 + (GetPlayerPersonalityStat(player, kStatOutlook) / 2 - 50);
        const int32_t position = GetPlayerPosition(player);
        if (position >= 0 && position < 13)
            for (size_t area = 0; area < 4; ++area)
                if (kPositionAreas[static_cast<size_t>(position)][area])
                    skill += value(1 + area) * (100 - rest) / d;
        fitness = value(5) * (100 - rest) / 100;
    } else {
        const auto& plan = TeamTrainingPlan;
        std::array<int32_t, 4> w{};
        // Plan bytes hold 100 minus the share, so a byte of 70 is a share of 30. Only byte 13, the
        // intensity, is read as it stands.
        for (size_t k = 0; k < 4; ++k) w[k] = 100 - plan[k];
        const int32_t control = plan[13];
        if (control < 50) {
            // Intensity below 50 turns work into rest: at 30, s is 40, a share of 50 drops to 30
            // and rest becomes 40. At 0 only rest is left.
            const int32_t s = 2 * (50 - control);
            for (int32_t& share : w) share -= share * s / 100;
            rest = s;
        } else if (control > 50) {
            // Above 50 the shares grow: at 80 a share of 50 becomes 65. The price is a morale
            // point at a chance of one in Spirit + 1.
            const int32_t e = control - 50;
            for (int32_t& share : w) share += share * e / 100;
            if (GameRandom() % (GetPlayerPersonalityStat(player, kStatSpirit) + 1) == 0)
                SetPlayerMorale(player, GetPlayerMorale(player) - 1);
        }
        const int32_t defence = 100 - plan[7], midfield = 100 - plan[8], attack = 100 - plan[9];
        int32_t p = 0;
        switch (TBX_GetPositionType(player)) {
            // Type 0 gets all three shares together, the others three times their own. An even
            // split of 33 each thus gives everybody 99, and a lopsided one favours its own line.
            case 0: p = defence + midfield + attack; break;
            case 1: p = 3 * defence; break;
            case 2: p = 3 * midfield; break;
            case 3: p = 3 * attack; break;
            default: break;
        }
        skill = w[1] * p / 100;
        teamwork = w[0] * ((100 - plan[4]) + (100 - plan[5]) + (100 - plan[6])) / 100;
        for (size_t k = 0; k < 3; ++k) setPieces[k] = (100 - plan[10 + k]) * w[2] / 100;
        fitness = w[3];
    }
    // Clamped because a plain cast to 16 bits could turn a large amount into a negative one.
    auto word = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
    return {word(rest),         word(fitness),      word(skill),       word(teamwork),
            word(setPieces[0]), word(setPieces[1]), word(setPieces[2])};
}

void TrainByHumanPlan(int16_t player) {
    const TrainingAmounts t = HumanPlanTrainingAmounts(player);
    // A single amount of -1 leaves the player out of the round, so he doesn't pay the fitness cost
    // either.
    for (int16_t amount : t)
        if (amount == -1) return;
    TrainPlayer(player, t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
}

// Shares out five units of 20 trials. Fatigue takes all five for rest. Otherwise low fitness takes
// its part first: at 30 it gets 5 - 50 / 20 = 3 units, at 59 only 1.
TrainingAmounts ComputerTrainingAmounts(int16_t player, int16_t club) {
    int16_t rest = 0, fitness = 0, skill = 0, teamwork = 0, setPieces = 0;
    int16_t used = 0;
    const int32_t fitnessNow = GetPlayerFitness(player);
    if (GetPlayerFatigue(player) > 0) {
        rest = 5;
        used = 5;
    } else if (fitnessNow < 60) {
        fitness = static_cast<int16_t>(5 - (fitnessNow * 100 / 60) / 20);
        used = fitness;
    }
    const bool picked = GetPlayerShirt(player) != 0;
    // Adds at most one unit of each kind per call, and only for players with a shirt. A set-piece
    // unit counts once against the five but gives 20 trials to each of the three set pieces.
    auto teamUnits = [&] {
        if (GetClubTeamwork(club) < 60 && used < 5 && picked &&
            GetPlayerPersonalityStat(player, kStatSpirit) > 40) {
            ++teamwork;
            ++used;
        }
        if (GetClubSetPieces1(club) != 0 && used < 5 && picked &&
            GetPlayerAbilityStat(player, kStatDeadball) > 20) {
            ++setPieces;
            ++used;
        }
    };
    teamUnits();
    if (used < 5) {
        // Skill gets what is left only while Training is within the yearly limit that TrainPlayer
        // uses. Beyond it, a second round of team units takes its place.
        if (GetPlayerAge(player) * kTrainingPerYear >= GetPlayerTraining(player))
            skill = static_cast<int16_t>(5 - used);
        else
            teamUnits();
    }
    auto trials = [](int16_t units) { return static_cast<int16_t>(kUnit * units); };
    return {trials(rest),      trials(fitness),   trials(skill),    trials(teamwork),
            trials(setPieces), trials(setPieces), trials(setPieces)};
}

// If no club is found for the manager, the player is not trained at all; the computer's amounts
// don't step in.
void TrainHumanClubPlayer(int16_t manager, int16_t player) {
    if (FindHumanClub(manager) != -1) TrainByHumanPlan(player);
}

void TrainAllClubs() {
    ProgressSteps = {kNoProgress, kNoProgress};
    ProgressSteps = {FullPlayerCount, 0};
    const bool seasonOver = SeasonCalendar.DayNo >= SeasonCalendar.Finalday;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        if (seasonOver) {
            // After the final day there is only the loss of fitness, taken from every record
            // whether or not it has a club.
            SetPlayerFitness(player, GetPlayerFitness(player) - FitnessCost(player));
            continue;
        }
        ++ProgressSteps.current;
        Poll();
        const int32_t club = GetPlayerClub(player);
        // Players passed over here keep their fitness, because during the season the cost is taken
        // inside TrainPlayer.
        if (club >= kClubNumbers || GetPlayerPositionOrManager(player) == 13 || GetPlayerWage(player) == 0 ||
            GetPlayerInFlag(player) != 0)
            continue;
        const auto c = static_cast<int16_t>(club);
        // A clause left on a club the computer runs does not make it train by a human plan.
        if (TrainsByHumanPlan(c)) {
            TrainHumanClubPlayer(static_cast<int16_t>(GetClubControl(c)), player);
            continue;
        }
        const TrainingAmounts t = ComputerTrainingAmounts(player, c);
        TrainPlayer(player, t[0], t[1], t[2], t[3], t[4], t[5], t[6]);
    }
    ProgressSteps = {kNoProgress, kNoProgress};
}

std::array<SquadTrainingEntry, kSquadTrainingEntries> SquadTrainingTable = [] {
    std::array<SquadTrainingEntry, kSquadTrainingEntries> table{};
    // 0xFFFF marks an empty row, as 0 is a valid player number.
    table.fill({0xFFFF, 0, 0});
    return table;
}();
std::array<uint8_t, kTeamTrainingPlanSize> TeamTrainingPlan{};
std::array<TrainingWheel, kTrainingWheels> TeamTrainingWheels = [] {
    std::array<TrainingWheel, kTrainingWheels> wheels{};
    for (int w = 0; w < kTrainingWheels; ++w)
        wheels[static_cast<size_t>(w)].value = kDefaultWheelValues[static_cast<size_t>(w)];
    return wheels;
}();
uint8_t TeamTrainingFirstEntry = 1;
uint8_t TrainingWheelRoundRobin = 0;
std::array<int16_t, 4> SetPieceChoice = {-1, -1, -1, -1};

void BuildSquadTrainingTable(int16_t club) {
    // Entries of another club's squad would show as this one's.
    SquadTrainingTable.fill({0xFFFF, 0, 0});
    if (club < 0 || club >= kClubNumbers) return;
    // Fills SquadList, so it must come before the loop. Rows keep their SquadList index, and a gap
    // in the list stays an empty row.
    BuildSquadList(club);
    for (int i = 0; i < kSquadListSize; ++i) {
        const int16_t player = SquadList[static_cast<size_t>(i)];
        if (player < 0) continue;
        SquadTrainingTable[static_cast<size_t>(i)] = {static_cast<uint16_t>(player),
                                                      static_cast<uint16_t>(GetPlayerCareerApps(player)),
                                                      static_cast<uint16_t>(GetPlayerTraining(player))};
    }
}

// Sets places and default values of the wheels only. TeamTrainingPlan stays as it was until
// StoreTeamTrainingSettings is called.
void ResetTeamTrainingWheels() {
    for (int w = 0; w < kTrainingWheels; ++w) {
        TrainingWheel& wheel = TeamTrainingWheels[static_cast<size_t>(w)];
        const int16_t value = kDefaultWheelValues[static_cast<size_t>(w)];
        int group = 1;
        if (w < kSkillsSplitWheel) {
            wheel.x = 80;
            wheel.y = static_cast<int16_t>(100 + 94 * w);
            group = 4;
        } else if (w < kIntensityWheel) {
            // Skills split from 174, Dead ball split from 268, Teamwork split from 80.
            constexpr std::array<int16_t, 3> tops = {174, 268, 80};
            // Relies on the three split groups following each other with three wheels each: the
            // fifth split wheel has split 1 and row 1, so y is 268 + 20 = 288.
            const int split = (w - kSkillsSplitWheel) / 3;
            wheel.x = 295;
            wheel.y =
                static_cast<int16_t>(tops[static_cast<size_t>(split)] + 20 * ((w - kSkillsSplitWheel) % 3));
            group = 3;
        } else {
            wheel.x = 295;
            wheel.y = 362;
        }
        wheel.value = value;
        wheel.shown = w == kIntensityWheel ? value : int16_t(100);
        // The group size is kept from bit 1 upwards: 4 is stored as 8, 3 as 6 and 1 as 2.
        wheel.bits = static_cast<uint8_t>(group << 1);
    }
    TeamTrainingFirstEntry = 0;
}

namespace {

// The first wheel of each group, its size and the sum of its values.
struct WheelGroup {
    int first;
    int size;
    int sum;
};
// The sums follow from storing 100 minus each share: four shares that make 100 leave 300, three
// leave 200. The -1 means that the intensity has no sum to meet.
constexpr std::array<WheelGroup, 5> kWheelGroups = {{{kMainWheel, 4, 300},
                                                     {kSkillsSplitWheel, 3, 200},
                                                     {kDeadBallSplitWheel, 3, 200},
                                                     {kTeamworkSplitWheel, 3, 200},
                                                     {kIntensityWheel, 1, -1}}};

} // namespace

// Each group is judged by itself, so a bad one falls back to its defaults while the others keep
// their plan. The plan itself isn't changed.
void LoadTeamTrainingWheels() {
    for (const WheelGroup& g : kWheelGroups) {
        int sum = 0;
        bool inRange = true;
        for (int w = g.first; w < g.first + g.size; ++w) {
            const uint8_t b = TeamTrainingPlan[static_cast<size_t>(kWheelPlanByte[static_cast<size_t>(w)])];
            sum += b;
            if (b > 100) inRange = false;
        }
        // A group of the right sum may still hold a byte above 100, which would train negative shares.
        const bool good = inRange && (g.sum < 0 || sum == g.sum);
        for (int w = g.first; w < g.first + g.size; ++w) {
            const size_t i = static_cast<size_t>(w);
            TeamTrainingWheels[i].value =
                good ? int16_t(TeamTrainingPlan[static_cast<size_t>(kWheelPlanByte[i])])
                     : kDefaultWheelValues[i];
        }
    }
}

// Writes the values without checking sums; that happens when they are loaded again.
void StoreTeamTrainingSettings() {
    for (int w = 0; w < kTrainingWheels; ++w)
        TeamTrainingPlan[static_cast<size_t>(kWheelPlanByte[static_cast<size_t>(w)])] =
            static_cast<uint8_t>(TeamTrainingWheels[static_cast<size_t>(w)].value & 0xFF);
}

// Tests only the range of each byte. A plan can pass here and still have a group whose sum
// LoadTeamTrainingWheels rejects.
bool IsTeamTrainingPlanValid(const std::array<uint8_t, kTeamTrainingPlanSize>& plan) {
    for (uint8_t b : plan)
        if (b > 100) return false;
    return true;
}
