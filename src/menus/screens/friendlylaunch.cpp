/*
 * Sets up and starts the match between the two exported teams. FriendlyLaunch first copies both
 * slots into the match's team records and sets fixed rules, then PlayFriendlyMatch adds the kits
 * and hands over to the match. Both steps write into the one record returned by GetEnterGameInfo,
 * so the slots must be filled beforehand.
 */
#include <cstring>

#include "database/bitfield.h"
#include "database/funcs.h"
#include "database/handover.h"
#include "database/kits.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "menus/screens/match3d.h"
#include "platform/poll.h"
#include "platform/random.h"
#include "season/screenhooks.h"

namespace {

// The friendly's kits are two clubs' of the played nation, whoever plays.
constexpr int16_t kFriendlyHomeClub = 55;
constexpr int16_t kFriendlyAwayClub = 23;

void PutWord(uint8_t* at, int value) {
    StoreU16(at, static_cast<uint32_t>(value));
}

} // namespace

// Slot 0 becomes side 0 and slot 1 side 1, and both are marked as managed by a human. The exported
// blocks are copied byte for byte, so their layout has to match that of the team record.
void FillFriendlyTeams() {
    uint8_t* info = GetEnterGameInfo();
    for (int side = 0; side < 2; ++side) {
        const uint8_t* exported = ExportedTeamSlots[size_t(side)].data();
        uint8_t* team = GetTeamInfo(info, side);
        std::memcpy(team + kTeamName, exported + kExportedTeamName, kTeamNameSize);
        team[kTeamHumanManaged] = 1;
        std::memcpy(team + kTeamTactic, exported + kExportedTactic, 2);
        std::memcpy(team + kTeamTacticOption, exported + kExportedTacticOption, 2);
        std::memcpy(team + kTeamCustomTactics, exported + kExportedTactics,
                    kTeamCustomTacticCount * kTeamTacticSize);
        // The players stand at the very start of the exported record, hence no offset on the
        // source.
        std::memcpy(team + kTeamPlayerInfo, exported, kTeamPlayers * kPlayerInfoSize);
        PutWord(team + kTeamOldGoals, 0);
        // The captain and the takers are the same fixed numbers for both teams; they are not read
        // from the exported record.
        PutWord(team + kTeamCaptain, 9);
        PutWord(team + kTeamCornerTaker, 11);
        PutWord(team + kTeamPenaltyTaker, 8);
        PutWord(team + kTeamFreeKickTaker, 7);
        for (size_t factor : {kTeamSetPieces1, kTeamSetPieces2, kTeamSetPieces3, kTeamTeamwork})
            PutWord(team + factor, 100);
    }
    info[kInfoExtraTime] = 1;
    info[kInfoPenalties] = 1;
    info[kInfoGoldenGoals] = 0;
    PutWord(info + kInfoDurationMinutes, 5);
    info[kInfoAwayGoalsRule] = 0;
    info[kInfoOffsides] = 1;
    info[kInfoFouls] = 1;
    info[kInfoInjuries] = 1;
    info[kInfoHighlightsOnly] = 0;
    PutWord(info + kInfoNumAvailableSubs, 5);
    PutWord(info + kInfoNumSubstitutionsAllowed, 3);
}

void PlayFriendlyMatch() {
    Poll();
    // What is only shown of the match draws from a generator of its own, seeded from the game's.
    const int viewSeed = GameRandom();
    SeedViewRandom(static_cast<uint32_t>(viewSeed));
    uint8_t* info = GetEnterGameInfo();
    const int16_t home = TBX_GetClubTeamNumber(kFriendlyHomeClub);
    const int16_t away = TBX_GetClubTeamNumber(kFriendlyAwayClub);
    // Only the kits come from the two fixed clubs. ChooseKit is given both teams for each side, so
    // it can choose one kit with the other in view.
    for (int16_t side = 0; side < 2; ++side)
        std::memcpy(GetTeamInfo(info, side) + kTeamKit, ChooseKit(home, away, side)->data(), kTeamKitSize);
    MatchPresentation = kWhole3D;
    TextMatchLive = 0;
    info[kInfoHighlightsOnly] = MatchPresentation == kHighlights3D ? 1 : 0;
    // No post-match screens follow a friendly, and nothing of it is kept.
    PlayMatchFromFrontEnd();
}

// The order matters: the match starts inside the second call, so the teams and rules have to be in
// place by then.
void FriendlyLaunch() {
    FillFriendlyTeams();
    PlayFriendlyMatch();
}
