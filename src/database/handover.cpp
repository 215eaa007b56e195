/*
 * Holds the match's input record and its result in one static byte buffer and reaches the fields
 * by offset, with 16-bit values going through LoadU16 and StoreU16. ResetEnterGameInfo and
 * ClearMatchResult each put their own half into its blank state, and the accessors hand out
 * pointers through which a half is filled in place. The TeamInfo and PlayerInfo helpers work on
 * whatever record pointer they are given, so they serve a copy held elsewhere as well.
 * SetMatchTactics branches on each side's human-managed byte, which must therefore be set before
 * it is called.
 */
#include "database/handover.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/tactics.h"

namespace {

// MatchResult lies directly behind EnterGameInfo.
std::array<uint8_t, kEnterGameInfoSize + kMatchResultSize> g_handOver{};

// Fields may start at odd offsets, such as kInfoDurationMinutes at 3, so they are not read through
// an int16_t pointer. The cast turns a stored 0xFFFF back into -1.
int16_t I16(const uint8_t* at) {
    return static_cast<int16_t>(LoadU16(at));
}

// A name field as far as its terminator, never past the field.
int NameLength(const uint8_t* name, size_t size) {
    // A record fresh from ResetEnterGameInfo has no zero byte in its names, so the result is then
    // the full size, 20 for a player. It serves as the precision of %.*s, which must be an int.
    const void* end = std::memchr(name, 0, size);
    return static_cast<int>(end ? static_cast<const uint8_t*>(end) - name : static_cast<ptrdiff_t>(size));
}

const char* NameText(const uint8_t* name) {
    return reinterpret_cast<const char*>(name);
}

void DumpPlayerInfo(const uint8_t* p, int index) {
    std::printf("  PlayerInfo[%d].\n", index);
    std::printf("   Name[] = '%.*s'\n", NameLength(p + kPlayerInfoName, kPlayerInfoNameSize),
                NameText(p + kPlayerInfoName));
    std::printf("   PlayerType=%d\n", p[kPlayerInfoType]);
    std::printf("   PhysLook.\n");
    std::printf("    SkinColour=%d\n", static_cast<int>(LoadU16(p + kPlayerInfoLook)));
    std::printf("    HairColour=%d\n", static_cast<int>(LoadU16(p + kPlayerInfoLook + 2)));
    // The word at offset 4 is filler, so the style sits at 6. The look words print unsigned: one
    // still at 0xFFFF shows as 65535, while such a stat shows as -1.
    std::printf("    HairStyle=%d\n", static_cast<int>(LoadU16(p + kPlayerInfoLook + 6)));
    std::printf("   Stats.\n");
    // Indexed by PlayerStat, so the order must follow the enum; Experience keeps its place here
    // although the loop skips it.
    static constexpr const char* kNames[kPlayerStatCount] = {
        "Pace",    "Stamina",    "Power",    "Agility", "Resilience", "Vision",       "Composure",
        "Keeping", "Heading",    "Tackling", "Passing", "Shooting",   "Dribble",      "Deadball",
        "Control", "Aggression", "Greed",    "Loyalty", "Spirit",     "Intelligence", "Leadership",
        "Outlook", "Experience", "Position", "Shirt",   "Left",       "Right",        "RecInjury"};
    std::printf("    ");
    int printed = 0;
    for (int s = 0; s < kPlayerStatCount; ++s) {
        const auto stat = static_cast<PlayerStat>(s);
        if (stat == PlayerStat::Experience) continue;
        std::printf("%s=%3d\t", kNames[s], GetPlayerInfoStat(p, stat));
        // Counts only what was printed, so the skipped stat leaves no gap: 27 stats make six rows
        // of four and one of three.
        if (++printed % 4 == 0) std::printf("\n    ");
    }
    std::printf("\n");
}

} // namespace

// A plain {} would fill the slots with 0, not with the -1 that marks an empty one.
std::array<std::array<int16_t, kLineUpSlots>, 2> MatchLineUp = [] {
    std::array<std::array<int16_t, kLineUpSlots>, 2> empty;
    for (auto& side : empty) side.fill(-1);
    return empty;
}();

// Only the first 8570 bytes are filled, so the MatchResult behind them keeps its contents.
uint8_t* ResetEnterGameInfo() {
    std::memset(g_handOver.data(), 0xFF, kEnterGameInfoSize);
    return g_handOver.data();
}

uint8_t* GetEnterGameInfo() {
    return g_handOver.data();
}

uint8_t* GetMatchResult() {
    return g_handOver.data() + kEnterGameInfoSize;
}

// The mask keeps the offset at 0 or 1770 whatever side is passed; 2 gives side 0.
uint8_t* GetMatchResultSide(int side) {
    return GetMatchResult() + kMatchResultSideSize * static_cast<size_t>(side & 1);
}

void ClearMatchResult() {
    // The zero fill must come first, since it would wipe the end markers set below.
    std::memset(GetMatchResult(), 0, kMatchResultSize);
    for (int side = 0; side < 2; ++side) {
        uint8_t* s = GetMatchResultSide(side);
        for (int k = 0; k < kMatchResultPlayers; ++k) {
            uint8_t* player = s + kMatchResultPlayerResults + kPlayerResultSize * static_cast<size_t>(k);
            StoreU16(player + kPlayerResultInjury, 0xFFFF);
            StoreU16(player + kPlayerResultStats + kStatsPlayerId, 0xFFFF);
        }
        StoreU16(s + kMatchResultPlayerOfMatch, 0xFFFF);
        for (int g = 0; g < kMatchResultGoalEvents; ++g)
            StoreU16(s + kMatchResultGoalList + kGoalEventSize * static_cast<size_t>(g) + kGoalEventScorer,
                     0xFFFF);
        // Two bytes per booking, 42 in all, cover 1708 .. 1749; the counters from 1750 on stay 0.
        std::memset(s + kMatchResultBookingList, 0xFF, 2 * kMatchResultBookings);
    }
}

uint8_t* GetTeamInfo(uint8_t* info, int side) {
    return info + kTeamInfoOffsets[side & 1];
}

const uint8_t* GetTeamInfo(const uint8_t* info, int side) {
    return info + kTeamInfoOffsets[side & 1];
}

// The index is not checked and must be 0 .. 16, because entry 16 ends exactly where the TeamInfo
// does. Side 1, index 2 lies at 4306 + 2751 + 2 x 89 = 7235.
uint8_t* GetPlayerInfo(uint8_t* info, int side, int index) {
    return GetTeamInfo(info, side) + kTeamPlayerInfo + kPlayerInfoSize * static_cast<size_t>(index);
}

const uint8_t* GetPlayerInfo(const uint8_t* info, int side, int index) {
    return GetTeamInfo(info, side) + kTeamPlayerInfo + kPlayerInfoSize * static_cast<size_t>(index);
}

int16_t GetPlayerInfoStat(const uint8_t* playerInfo, PlayerStat stat) {
    return I16(playerInfo + StatOffset(stat));
}

void SetPlayerInfoStat(uint8_t* playerInfo, PlayerStat stat, int16_t value) {
    StoreU16(playerInfo + StatOffset(stat), static_cast<uint16_t>(value));
}

void SetMatchTactics(uint8_t* info, int16_t clubA, int16_t clubB) {
    const int16_t clubs[2] = {clubA, clubB};
    for (int side = 0; side < 2; ++side) {
        uint8_t* team = GetTeamInfo(info, side);
        // Any non-zero byte counts as human, including the 0xFF that ResetEnterGameInfo leaves.
        // Two human sides both receive the same global tactic.
        if (team[kTeamHumanManaged] != 0) {
            StoreU16(team + kTeamTactic, static_cast<uint16_t>(HumanTacticNumber));
            StoreU16(team + kTeamTacticOption, static_cast<uint16_t>(HumanTacticOption));
            // The field has room for 12 records of 220 bytes; anything more would run into the old
            // goals at 2733.
            for (size_t k = 0; k < CustomTactics.size(); ++k)
                std::memcpy(team + kTeamCustomTactics + kTacticRecordSize * k, CustomTactics[k].data(),
                            kTacticRecordSize);
        } else {
            const int club = clubs[side];
            // Formation 3 with style 5 gives 3 x 12 + 5 = 41. The custom tactics of a computer
            // side are left as they were.
            const int tactic = TBX_GetFormation(static_cast<int16_t>(club)) * 12 +
                               TBX_GetClubManagerStyle(static_cast<int16_t>(club));
            StoreU16(team + kTeamTactic, static_cast<uint16_t>(tactic));
            StoreU16(team + kTeamTacticOption, 0);
        }
    }
}

void DumpEnterGameInfo(const uint8_t* info) {
    std::printf("\n\nEnterGameInfo\n-------------\n\n");
    std::printf(" PlayOptions->\n");
    std::printf("  ExtraTime=%d\n", info[kInfoExtraTime]);
    std::printf("  Penalties=%d\n", info[kInfoPenalties]);
    std::printf("  GoldenGoals=%d\n", info[kInfoGoldenGoals]);
    std::printf("  DurationMinutes=%d\n", I16(info + kInfoDurationMinutes));
    std::printf("  AwayGoalsRule=%d\n", info[kInfoAwayGoalsRule]);
    std::printf("  Offsides=%d\n", info[kInfoOffsides]);
    std::printf("  Fouls=%ld\n", static_cast<long>(info[kInfoFouls]));
    std::printf("  Injuries=%ld\n", static_cast<long>(info[kInfoInjuries]));
    std::printf("  PitchCondition=%ld\n", static_cast<long>(info[kInfoPitchCondition]));
    std::printf("  NumAvailableSubs=%ld\n", static_cast<long>(I16(info + kInfoNumAvailableSubs)));
    std::printf("  NumSubstitutionsAllowed=%ld\n",
                static_cast<long>(I16(info + kInfoNumSubstitutionsAllowed)));
    std::printf(" LookOptions->\n");
    std::printf("  PitchPattern=%ld\n", static_cast<long>(info[kInfoPitchPattern]));
    std::printf("  Weather=%ld\n", static_cast<long>(info[kInfoWeather]));
    std::printf("  StadiumInfo.\n");
    for (int i = 0; i < kStands; ++i)
        std::printf("   StadiumLevel[%d]=%d,  UnderConstruction[%d]=%d\n", i,
                    I16(info + kInfoStadiumLevel + 2 * static_cast<size_t>(i)), i,
                    info[kInfoUnderConstruction + static_cast<size_t>(i)]);
    std::printf(" UserOptions->\n");
    std::printf("  EffectsVolume=%ld\n", static_cast<long>(I16(info + kInfoEffectsVolume)));
    std::printf("  CrowdVolume=%ld\n", static_cast<long>(I16(info + kInfoCrowdVolume)));
    std::printf("  DisplayNamesOrNumbers=%ld\n", static_cast<long>(info[kInfoDisplayNamesOrNumbers]));
    std::printf("  DisplayAsNames=%ld\n", static_cast<long>(info[kInfoDisplayAsNames]));
    std::printf("  AutoReplayMode=%ld\n", static_cast<long>(info[kInfoAutoReplayMode]));
    std::printf("  GameSpeed=%ld\n", static_cast<long>(I16(info + kInfoGameSpeed)));
    for (int t = 0; t < 2; ++t) {
        const uint8_t* team = GetTeamInfo(info, t);
        std::printf(" TeamInfo[%d].\n", t);
        std::printf("  Name[] = '%.*s'\n", NameLength(team + kTeamName, kTeamNameSize),
                    NameText(team + kTeamName));
        std::printf("  HumanManaged=%d\n", team[kTeamHumanManaged]);
        std::printf("  OldGoals=%d\n", I16(team + kTeamOldGoals));
        // The captain and the takers are shirt numbers, one above the index printed below:
        // Captain=5 is PlayerInfo[4].
        std::printf("  Captain=%d\n", I16(team + kTeamCaptain));
        std::printf("  CornerTaker=%d\n", I16(team + kTeamCornerTaker));
        std::printf("  PenaltyTaker=%d\n", I16(team + kTeamPenaltyTaker));
        std::printf("  FreeKickTaker=%d\n", I16(team + kTeamFreeKickTaker));
        for (int k = 0; k < kTeamPlayers; ++k) DumpPlayerInfo(GetPlayerInfo(info, t, k), k);
    }
}
