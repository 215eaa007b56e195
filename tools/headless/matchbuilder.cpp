/*
 * Fills the one global match record, with its line-ups and tactics, for two clubs, and plays it.
 * One path goes through BuildMatch, which resets the record, writes the rules, fills both sides
 * and only then scales skills and loads tactics; PlayBuiltMatch adds the play. The other path is
 * PrepareLeagueMatch followed by Play3DLeagueMatch, which passes nothing between them but that
 * global state. A second build overwrites the first, so matches must be prepared and played one at
 * a time.
 */
#include "headless/matchbuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/attributes.h"
#include "database/bitfield.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/kits.h"
#include "database/player.h"
#include "database/tactics.h"
#include "mq/sim/presentation.h"
#include "mq/view/matchview.h"
#include "predict/predict.h"
#include "query/seasonentry.h"
#include "season/matchday.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/squadlist.h"

namespace {

constexpr int kStarters = 11;
constexpr int kBenchSlots = 5;
constexpr int kNeutralStand = 7;
constexpr int kHalfMinutes = 5;
constexpr int kSubstitutionsAllowed = 3;

void Put16(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

// Keeps a skill within 1 to 99: a stored 0 becomes 1, and a full 100 becomes 99.
int16_t Skill(int value) {
    return static_cast<int16_t>(std::clamp(value, 1, 99));
}

// The stored values as the match day maps them, with no adjustment of the day.
void FillPlayer(uint8_t* info, int16_t player, int slot, int16_t club) {
    // Personality values are halved on the way into the record, so 150 becomes 150 * 100 / 200 =
    // 75, while physical values go in on their own scale.
    const auto pers = [player](int16_t k) { return GetPlayerPersonalityStat(player, k); };
    const auto phys = [player](int16_t k) { return GetPlayerPhysicalStat(player, k); };
    const auto abil = [player](int16_t k) { return GetPlayerAbilityStat(player, k); };
    // Technical abilities are divided by 4 for a club in division 5 or beyond and kept whole above
    // that. An ability of 90 becomes 9000 / 400 = 22 there, the fraction dropped. Shooting loses
    // its tenth first: 80 gives 72, then 18.
    const int level = GetClubDivision(club) >= 5 ? 4 : 1;
    const auto technical = [level](int value) { return value * 100 / (level * 100); };
    const auto set = [info](PlayerStat s, int value) {
        SetPlayerInfoStat(info, s, static_cast<int16_t>(value));
    };
    // The size limit cuts a long surname to fit its field and keeps the closing zero, so the next
    // field is not overwritten.
    std::snprintf(reinterpret_cast<char*>(info + kPlayerInfoName), kPlayerInfoNameSize, "%s",
                  TBX_GetPlayerSurnameString(player));
    info[kPlayerInfoType] = static_cast<uint8_t>(GetPlayerPosition(player));
    set(PlayerStat::Aggression, Skill(pers(kStatAggression) * 100 / 200));
    set(PlayerStat::Greed, Skill(pers(kStatGreed) * 100 / 200));
    set(PlayerStat::Spirit, Skill(pers(kStatSpirit) * 100 / 200));
    set(PlayerStat::Loyalty, Skill(pers(kStatLoyalty) * 100 / 200));
    set(PlayerStat::Intelligence, Skill(pers(kStatIntelligence) * 100 / 200));
    set(PlayerStat::Leadership, Skill(pers(kStatLeadership) * 100 / 200));
    set(PlayerStat::Outlook, Skill(pers(kStatOutlook) * 100 / 200));
    set(PlayerStat::Pace, Skill(phys(kStatPace)));
    set(PlayerStat::Agility, Skill(phys(kStatAgility)));
    set(PlayerStat::Power, Skill(phys(kStatPower) * 90 / 100));
    set(PlayerStat::Resilience, Skill(player <= 4 ? phys(kStatResilience) / 2 : phys(kStatResilience)));
    set(PlayerStat::Vision, Skill(phys(kStatVision)));
    set(PlayerStat::Stamina, Skill(phys(kStatStamina)));
    set(PlayerStat::Keeping, Skill(technical(abil(kStatKeeping))));
    set(PlayerStat::Heading, Skill(technical(abil(kStatHeading))));
    set(PlayerStat::Tackling, Skill(technical(abil(kStatTackling))));
    set(PlayerStat::Passing, Skill(technical(abil(kStatPassing))));
    set(PlayerStat::Shooting, Skill(technical(abil(kStatShooting) * 90 / 100)));
    set(PlayerStat::Dribble, Skill(technical(abil(kStatDribble))));
    set(PlayerStat::Deadball, Skill(technical(abil(kStatDeadball))));
    set(PlayerStat::Composure, Skill(phys(kStatComposure)));
    set(PlayerStat::Control, Skill(abil(kStatControl)));
    set(PlayerStat::Experience, GetPlayerExperience(player));
    set(PlayerStat::Position, GetPlayerPosition(player));
    set(PlayerStat::Shirt, slot + 1);
    set(PlayerStat::RecInjury, GetPlayerRecuringInjury(player));
    // Side 1 sets only the left flag, 2 only the right, 3 both; other values leave both at 0.
    const int side = GetPlayerSide(player);
    set(PlayerStat::Left, side == 3 || side == 1 ? 1 : 0);
    set(PlayerStat::Right, side == 3 || side == 2 ? 1 : 0);
    const uint16_t look[5] = {static_cast<uint16_t>(TBX_GetPlayerSkinColour(player)),
                              static_cast<uint16_t>(TBX_GetPlayerHairColour(player)), 0xFFFF,
                              static_cast<uint16_t>(TBX_GetPlayerHairStyle(player)), 0xFFFF};
    for (size_t k = 0; k < 5; ++k) StoreU16(info + kPlayerInfoLook + 2 * k, look[k]);
    Put16(info + kPlayerInfoId, player);
}

// Picks the club's team, then turns shirt numbers into line-up slots and copies each filled slot
// into the record. The selection has to run before the search, which finds players by the shirts
// they wear.
void BuildSide(uint8_t* info, int side, int16_t club, const MatchOptions& o) {
    auto& lineUp = MatchLineUp[static_cast<size_t>(side)];
    // Slots that find no player stay at -1, which is what keeps FillPlayer from being called for
    // them below.
    lineUp.fill(-1);
    // A bench of 9 is cut to 5, so the search covers slots 0 to 15, and a negative one leaves just
    // the eleven.
    const int bench = std::clamp<int>(o.bench, 0, kBenchSlots);
    TBX_SelectClubTeam(club, static_cast<int16_t>(bench));
    for (int slot = 0; slot < kStarters + bench; ++slot)
        for (int16_t p : SquadList)
            if (p >= 0 && GetPlayerClub(p) == club && GetPlayerShirt(p) == slot + 1) {
                // Shirt 1 goes to slot 0, and so on; should two players wear the same shirt, the
                // first in SquadList gets the slot.
                lineUp[static_cast<size_t>(slot)] = p;
                break;
            }
    // The manager has a slot of his own and, when found, passes through FillPlayer like the
    // players.
    lineUp[kLineUpManagerSlot] = FindClubManager(club);
    for (int slot = 0; slot < kLineUpSlots; ++slot)
        if (lineUp[static_cast<size_t>(slot)] >= 0)
            FillPlayer(GetPlayerInfo(info, side, slot), lineUp[static_cast<size_t>(slot)], slot, club);

    uint8_t* team = GetTeamInfo(info, side);
    std::snprintf(reinterpret_cast<char*>(team + kTeamName), kTeamNameSize, "%s",
                  TBX_GetTeamName(TBX_GetClubTeamNumber(club)));
    // The captain and takers as the match day picks them, with the options' first leg.
    (side == 0 ? FirstLegHomeGoals : FirstLegAwayGoals) = o.firstLegGoals[static_cast<size_t>(side)];
    // The takers are chosen under the league code whatever code the options carry.
    SetMatchTakers(club, static_cast<int16_t>(side), kCompLeague);
}

} // namespace

// Builds the whole record from nothing but the two clubs and the options. The rules are stored as
// single bytes, the counts and minutes as 16-bit values through Put16.
void BuildMatch(int16_t home, int16_t away, const MatchOptions& o) {
    uint8_t* info = ResetEnterGameInfo();
    info[kInfoExtraTime] = o.extraTime;
    info[kInfoPenalties] = o.penalties;
    info[kInfoGoldenGoals] = o.goldenGoals;
    Put16(info + kInfoDurationMinutes, kHalfMinutes);
    info[kInfoAwayGoalsRule] = o.awayGoalsRule;
    info[kInfoPitchCondition] = 0;
    info[kInfoHighlightsOnly] = 0;
    Put16(info + kInfoNumAvailableSubs, o.bench);
    Put16(info + kInfoNumSubstitutionsAllowed, kSubstitutionsAllowed);
    // Every stand gets the same level and no building work, so the home club's real ground has no
    // part in the match. Levels take two bytes each, the building flags one.
    for (int s = 0; s < kStands; ++s) {
        Put16(info + kInfoStadiumLevel + 2 * static_cast<size_t>(s), kNeutralStand);
        info[kInfoUnderConstruction + static_cast<size_t>(s)] = 0;
    }
    BuildSide(info, 0, home, o);
    BuildSide(info, 1, away, o);
    // Dressed as the match day dresses the sides, so the 3D view finds both kits.
    const int16_t teams[2] = {TBX_GetClubTeamNumber(home), TBX_GetClubTeamNumber(away)};
    for (int side = 0; side < 2; ++side) {
        // The choice is given both teams as well as the side, so it is made per match and not per
        // club.
        const KitRecord* kit = ChooseKit(teams[0], teams[1], static_cast<int16_t>(side));
        std::memcpy(GetTeamInfo(info, side) + kTeamKit, kit->data(), kTeamKitSize);
    }
    // The scaling takes only a skill number and works on the shared record, so both sides must be
    // filled by now. Skill 5 is left out.
    for (int16_t skill : {0, 1, 2, 3, 4, 6}) ScaleMatchSkills(skill);
    SetMatchTactics(info, home, away);
    Football_LoadTeamTactic(0);
    Football_LoadTeamTactic(1);
}

// Leaves the prepared record in the global state and plays nothing. The skills are scaled last,
// once the preparation has filled them in.
void PrepareLeagueMatch(int16_t home, int16_t away) {
    PrepareClubMatch(home, away, kCompLeague, 0);
    ScaleMatchDaySkills();
}

// The same options go into the record and into PlayMatch's arguments, so the two agree on extra
// time, golden goals and penalties.
int16_t PlayBuiltMatch(int16_t home, int16_t away, const MatchOptions& o) {
    BuildMatch(home, away, o);
    return PlayMatch(home, away, o.code, o.extraTime, o.goldenGoals, o.penalties, 0);
}

// Builds no teams itself: it changes the record that is already in memory, so PrepareLeagueMatch
// must have run for the same two clubs.
void Play3DLeagueMatch(int16_t home, int16_t away, int16_t minutes, const PresentationTable* presentation,
                       bool highlightsOnly) {
    // The length is set before the record is finished for launch, replacing whatever the
    // preparation left there.
    Put16(GetEnterGameInfo() + kInfoDurationMinutes, minutes);
    FinishLaunchRecord(home, away, kCompLeague);
    // Either branch sets a presentation before play starts; a null pointer asks for the headless
    // one.
    if (presentation != nullptr)
        SetPresentation(*presentation);
    else
        UseHeadlessPresentation();
    PlayIn3D(kCompLeague, highlightsOnly);
}
