/*
 * Keeps the injury list, a fixed set of slots holding a player, an absence type and the units
 * left. Match, training, daily illness and contagion each draw a length by chance and hand it to
 * InjurePlayer, which fills a slot, sets the player's flag and posts the news. HealInjuries walks
 * the same slots, counts them down by chance, passes contagious illness on through SpreadIllness,
 * and at zero frees the slot and clears the flag. Slot and flag have to change together, or a
 * player would stay out with no entry left to count down.
 */
#include "season/injuries.h"

#include <algorithm>

#include "database/attributes.h"
#include "database/club.h"
#include "database/dataerror.h"
#include "database/funcs.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/squadlist.h"
#include "season/textmess.h"

namespace {

constexpr int16_t kNoClubCodes = 250; // clubs from here on have no club record
constexpr int16_t kPositionWordText = 300;
// Ages are stored as years above 16: a stored 5 goes into the news as 21.
constexpr int32_t kAgeBase = 16;
// The longest draw here is 3 * 52 - 1 = 155 units, so the cap only cuts longer times given by a
// caller.
constexpr int16_t kLongestTime = 255;
// Training injuries, illnesses and contagion pass a club with fewer players by.
constexpr int16_t kSmallestSquad = 16;
// An absence this long may leave the player prone to the injury.
constexpr int32_t kRecurringTime = 20;

constexpr int16_t kNewsInjured = 31;
constexpr int16_t kNewsIll = 32;
constexpr int16_t kNewsCaughtIllness = 33;
constexpr int16_t kNewsBackFromAbsence = 56;
constexpr int16_t kNewsBackFromInjury = 57;
constexpr int16_t kNewsBackFromIllness = 58;
constexpr int16_t kNewsInjuredInTraining = 148;
constexpr int16_t kNewsToTheClub = 2;

int16_t ClubOf(int16_t player) {
    return static_cast<int16_t>(GetPlayerClub(player));
}

int32_t Resilience(int16_t player) {
    return GetPlayerPhysicalStat(player, kStatResilience);
}

// A physio counts only while he is under contract.
int32_t PhysioLevel(int16_t club) {
    return GetClubPhysioContract(club) != 0 ? GetClubPhysio(club) : 0;
}

// The slots every news message of the injury list fills, and the message to the player's club.
void PostInjuryNews(int16_t kind, int16_t player, int16_t otherPerson, int16_t text0, int16_t text1) {
    const int16_t club = ClubOf(player);
    SetNewsParams(club, -1, player, otherPerson, -1, text0, text1, GetPlayerAge(player) + kAgeBase, -1);
    PostNews(ComposeNews(kind), kNewsToTheClub, club, -1);
}

int16_t InjuryName(int16_t type) {
    return static_cast<int16_t>(kInjuryNameText + type);
}

// B .. 3B - 1 units.
int16_t DrawDuration(int16_t type) {
    const int32_t base = InjuryTypeTable[static_cast<size_t>(type)].baseTime;
    // Type 0 has base 0, which must not become the divisor. Base 5 gives 5 plus 0 to 9, so 5 to 14
    // units.
    const int32_t spread = base == 0 ? 0 : GameRandom() % (2 * base);
    return static_cast<int16_t>(base + spread);
}

int16_t DrawInjuryType() {
    return static_cast<int16_t>(GameRandom() % (kInjuryTypes - kFirstInjury) + kFirstInjury);
}

void MaybeMakeInjuryRecur(int16_t player, int16_t time) {
    if (time < kRecurringTime) return;
    // The lower the Resilience, the likelier the flag: at 15, the draws 16 to 99 set it, 84 in
    // 100.
    if (GameRandom() % 100 > Resilience(player)) SetPlayerRecuringInjury(player, 1);
}

// A player who could fall ill or catch an illness today: at a club, paid, neither a manager nor already
// off.
bool CanFallIll(int16_t player) {
    // Asked of every player every day: a full player's fields are read in place (the same answers).
    if (HasFullRecords(player)) {
        const PlayerRecord& record = PlayerRecords[static_cast<size_t>(player)];
        // Two fields answer here what GetPlayerPositionOrManager answers in one value below; a
        // change to either path must be made in both.
        const bool manager =
            Read(record, kFullManager) != 0 ||
            Read(PlayerPermRecords[static_cast<size_t>(player)], kPermPosition) == kManagerPosition;
        return Read(record, kFullClub) < kNoClubCodes && !manager && Read(record, kFullWage) != 0 &&
               Read(record, kFullInFlag) == 0;
    }
    return ClubOf(player) < kNoClubCodes && GetPlayerPositionOrManager(player) != kManagerPosition &&
           GetPlayerWage(player) != 0 && GetPlayerInFlag(player) == 0;
}

void FreeEntry(int16_t slot) {
    // Time 0 makes HealInjuries pass the slot by, and kFreeSlot lets InjurePlayer find it again.
    SetPatientInjuryTime(slot, 0);
    SetPatientInjuryType(slot, 0);
    SetPatientPlayer(slot, kFreeSlot);
}

void PostReturnNews(int16_t player, int16_t type) {
    const auto position = static_cast<int16_t>(kPositionWordText + TBX_GetPositionType(player));
    if (type == kAbsentWithoutLeave)
        PostInjuryNews(kNewsBackFromAbsence, player, -1, position, -1);
    else
        PostInjuryNews(type < kFirstInjury ? kNewsBackFromIllness : kNewsBackFromInjury, player, -1, position,
                       InjuryName(type));
}

} // namespace

void InjurePlayer(int16_t player, int16_t time, int16_t type, int16_t training) {
    if (type < 0 || type >= kInjuryTypes)
        DataError("InjurePlayer(): bad injury type '%d' for player '%d'", type, player);
    // An entry at 0 would never be counted down, and the player would stay out for good.
    const auto units = static_cast<int16_t>(std::clamp<int32_t>(time, 1, kLongestTime));
    // A player already listed keeps his slot, and a longer absence overwrites its time and type.
    int16_t slot = FindPatientSlot(player);
    if (slot >= 0) {
        // One entry a player, or the first to heal would clear his flag while the other still ran.
        if (units <= GetPatientInjuryTime(slot)) return;
    } else {
        slot = FindPatientSlot(-1);
        if (slot < 0) return;
    }
    // Nothing is written before this point, so a full list or a shorter absence leaves both flag
    // and slot as they were.
    SetPlayerInjFlag(player, 1);
    SetPatientPlayer(slot, player);
    SetPatientInjuryTime(slot, units);
    SetPatientInjuryType(slot, type);

    if (type == kAbsentWithoutLeave) return;
    if (type < kFirstInjury)
        PostInjuryNews(kNewsIll, player, -1, -1, InjuryName(type));
    else
        PostInjuryNews(training != 0 ? kNewsInjuredInTraining : kNewsInjured, player, -1, -1,
                       InjuryName(type));
}

int16_t FindPatientSlot(int16_t player) {
    // InjurePlayer passes -1 to get a free slot, so a free entry has to read as -1 after the
    // narrowing cast.
    for (int16_t slot = 0; slot < kInjurySlots; ++slot)
        if (static_cast<int16_t>(GetPatientPlayer(slot)) == player) return slot;
    return -1;
}

void InjurePlayerInMatch(int16_t player) {
    const int16_t type = DrawInjuryType();
    const int16_t time = DrawDuration(type);
    InjurePlayer(player, time, type, 0);
    MaybeMakeInjuryRecur(player, time);
}

void InjurePlayerInTraining(int16_t player) {
    // Resilience 15 lets 1 call in 8 through; the + 1 keeps the divisor above zero at Resilience 0
    // or 1.
    if (GameRandom() % (Resilience(player) / 2 + 1) != 0) return;
    const int16_t type = DrawInjuryType();
    int32_t d = InjuryTypeTable[static_cast<size_t>(type)].rarity;
    // A recurring injury makes the final draw about ten times likelier: rarity 250 ends as 250 / 4
    // = 62 without the flag, and as 25 / 4 = 6 with it.
    if (GetPlayerRecuringInjury(player)) d /= 10;
    // The length is drawn before the rarity test, so a rejected injury uses up a random number
    // too; moving this line would shift the draws that follow.
    const int16_t time = DrawDuration(type);
    if (d > 1) d /= 4;
    if (GameRandom() % d != 0) return;
    if (getsquadsize(ClubOf(player)) < kSmallestSquad) return;
    InjurePlayer(player, time, type, 1);
    MaybeMakeInjuryRecur(player, time);
}

void SpreadIllness(int16_t player, int16_t type) {
    // The range test has to come first, since the type indexes the table. An illness that is not
    // contagious ends here as well.
    if (type < 0 || type >= kInjuryTypes || !InjuryTypeTable[static_cast<size_t>(type)].contagious) return;
    const InjuryType& kind = InjuryTypeTable[static_cast<size_t>(type)];
    const int16_t club = ClubOf(player);
    // Players who share a code from 250 on are not team-mates, so nothing spreads among them.
    if (club >= kNoClubCodes) return;
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto mate = static_cast<int16_t>(p);
        if (mate == player || ClubOf(mate) != club || !CanFallIll(mate) || GetPlayerIntDuty(mate) != 0)
            continue;
        if (GameRandom() % (Resilience(mate) / 2 + 1) != 0) continue;
        // With base time 1 the week is 7 and the result is 7 / 2 = 3 plus 0 to 6, so 3 to 9 units.
        const int32_t week = 7 * kind.baseTime;
        const int32_t spread = week == 0 ? 0 : GameRandom() % week;
        const auto time = static_cast<int16_t>(week / 2 + spread);
        // The two contagious kinds have rarities 250 and 50, which pass 1 draw in 125 and 1 in 25.
        if (GameRandom() % (kind.rarity / 2) != 0) continue;
        if (getsquadsize(club) < kSmallestSquad) continue;
        SetNewsParams(club, -1, mate, player, -1, -1, InjuryName(type), GetPlayerAge(mate) + kAgeBase, -1);
        PostNews(ComposeNews(kNewsCaughtIllness), kNewsToTheClub, club, -1);
        InjurePlayer(mate, time, type, 0);
    }
}

void DailyFatigueAndIllness() {
    for (int32_t p = 0; p < FullPlayerCount; ++p) {
        const auto player = static_cast<int16_t>(p);
        const int32_t recovery = GameRandom() % 6;
        const int32_t fatigue =
            HasFullRecords(player)
                ? static_cast<int32_t>(Read(PlayerRecords[static_cast<size_t>(player)], kFullFatigue))
                : GetPlayerFatigue(player);
        // Recovery of 0 to 5 points comes before the illness tests, so players who cannot fall ill
        // recover too.
        SetPlayerFatigue(player, fatigue - recovery);
        Poll();
        if (!CanFallIll(player)) continue;
        const int16_t club = ClubOf(player);
        // A physio of level 10 averts 10 of 40 draws, a quarter of the cases; without a contract
        // the level is 0 and averts none.
        if (GameRandom() % 40 < PhysioLevel(club)) continue;
        if (GameRandom() % (Resilience(player) + 1) != 0) continue;
        const auto type = static_cast<int16_t>(GameRandom() % (kFirstInjury - kFirstIllness) + kFirstIllness);
        const int16_t time = DrawDuration(type);
        // Doubling and then quartering leaves half the rarity: 50 becomes 100, then 25, a chance
        // of 1 in 25.
        int32_t d = 2 * InjuryTypeTable[static_cast<size_t>(type)].rarity;
        if (d > 1) d /= 4;
        if (GameRandom() % d != 0) continue;
        if (getsquadsize(club) < kSmallestSquad) continue;
        InjurePlayer(player, time, type, 0);
    }
}

void HealInjuries() {
    for (int16_t slot = 0; slot < kInjurySlots; ++slot) {
        int32_t time = GetPatientInjuryTime(slot);
        if (time == 0) continue;
        const auto player = static_cast<int16_t>(GetPatientPlayer(slot));
        if (player < 0) {
            FreeEntry(slot);
            continue;
        }
        const auto type = static_cast<int16_t>(GetPatientInjuryType(slot));
        // The type indexes the table further down, so a bad one has to stop the run before that.
        if (type >= kInjuryTypes) DataError("HealInjuries(): bad injury type '%d' in entry '%d'", type, slot);
        const int16_t club = ClubOf(player);
        // One unit passes with a chance of 1 in m each day. The faith contract and the physio may
        // each take 1 off, and types below 8 take 2, so m stays between 3 and 7 and the remainder
        // 1 tested below can always occur.
        int32_t m = 7;
        if (GetClubFaithContract(club) != 0 && GameRandom() % 3 == 0) --m;
        if (GameRandom() % 40 < PhysioLevel(club)) --m;
        if (type < kFirstInjury) m -= 2;
        if (GameRandom() % m == 1) {
            --time;
            // The patient still holds his slot here, so a team-mate who catches the illness gets
            // another one. If that slot lies further on, this same walk reaches it today.
            if (InjuryTypeTable[static_cast<size_t>(type)].contagious) SpreadIllness(player, type);
        } else if (GameRandom() % 100 < 30) {
            SetPlayerFitness(player, GetPlayerFitness(player) - 1);
        }
        SetPatientInjuryTime(slot, time);
        if (time != 0) continue;
        if (club < kNoClubCodes) PostReturnNews(player, type);
        FreeEntry(slot);
        SetPlayerInjFlag(player, 0);
    }
}
