/*
 * Sorts the day's score flashes, reveals them one at a time as the shown match's minute reaches
 * them, and draws the latest on a panel. SortMatchEvents has to run first, since
 * ShowNextTickerEntry looks at the record under TickerIndex and no further. DrawTicker can redraw
 * the panel up to a chosen record without moving the index. Text and background go through the
 * menu calls, and one that is not installed is skipped.
 */
#include "predict/ticker.h"

#include <algorithm>
#include <string>
#include <utility>

#include "database/funcs.h"
#include "database/player.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "predict/matchscreen.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/scoreflash.h"

int16_t TickerIndex = 0;

namespace {

namespace SF = ScoreFlashBits;

int FlashCount() {
    // Holds the count to the size of the array, so an index below it stays inside ScoreFlashes.
    return std::clamp<int>(ScoreFlashCount, 0, kScoreFlashRecords);
}
int FlashField(const ScoreFlashRecord& r, BitField f) {
    return int(ReadBits(r.data(), f));
}

void Text(int x, int y, const std::string& text, uint16_t align) {
    if (MenuCalls.DoTextAddr) MenuCalls.DoTextAddr(int16_t(x), int16_t(y), text.c_str(), align);
}
void TextColour(int32_t colour) {
    if (MenuCalls.SetDrawAttribute) MenuCalls.SetDrawAttribute(1, colour);
}
void Font(int16_t font) {
    if (MenuCalls.SetFont) MenuCalls.SetFont(font);
}

std::string TeamName(int club) {
    return TBX_GetTeamName(GetClubTeamNumber(int16_t(club)));
}
std::string Surname(const ScoreFlashRecord& r) {
    const int32_t player = ReadSignedBits(r.data(), SF::Player);
    if (player < 0 || player >= PlayerTotal) return "";
    return TBX_GetPlayerSurnameString(int16_t(player));
}

void DrawEntry(const ScoreFlashRecord& r, int y) {
    // The record is told from the side the event belongs to, so the teams change places when that
    // side played away; the home team stands on the left.
    const bool eventHome = FlashField(r, SF::Side) == 0;
    struct Team {
        int club, goals, firstLeg;
    };
    const Team event{FlashField(r, SF::Club), FlashField(r, SF::Goals), FlashField(r, SF::FirstLegGoals)};
    const Team other{FlashField(r, SF::OtherClub), FlashField(r, SF::OtherGoals),
                     FlashField(r, SF::OtherFirstLegGoals)};
    const Team& home = eventHome ? event : other;
    const Team& away = eventHome ? other : event;
    Font(1);
    TextColour(0);
    Text(176, y, TeamName(home.club), 7);
    Text(198, y, std::to_string(home.goals), 7);
    Text(232, y, TeamName(away.club), 5);
    Text(210, y, std::to_string(away.goals), 5);
    // The flag is the shown match's and so applies to each row alike. With 2-1 now and 0-1 from
    // the first leg the bracket reads (2-2).
    if (MatchFlag(MF::SecondLeg)) {
        TextColour(6);
        Text(369, y,
             "(" + std::to_string(home.goals + home.firstLeg) + "-" +
                 std::to_string(away.goals + away.firstLeg) + ")",
             6);
    }
    const std::string name = Surname(r), minute = std::to_string(FlashField(r, SF::Minute));
    std::string detail;
    int colour = 1;
    switch (FlashField(r, SF::Kind)) {
        case 1: detail = name + " " + minute; break;
        case 2: detail = name + " " + minute + " " + GetText(630); break;
        case 3: detail = name + " " + minute + " " + GetText(698); break;
        case 4:
            detail = name + " " + GetText(632) + " " + minute;
            colour = 4;
            break;
        case 5:
            detail = name + " " + GetText(631) + " " + minute;
            colour = 6;
            break;
        case 6:
            detail = name + " " + GetText(699) + " " + minute;
            colour = 15;
            break;
        // Another kind leaves the detail empty, and the row then has its score line alone.
        default: break;
    }
    if (!detail.empty()) {
        Font(0);
        TextColour(colour);
        Text(eventHome ? 176 : 232, y + 13, detail, eventHome ? 7 : 5);
    }
    TextColour(0);
}

} // namespace

void SortMatchEvents() {
    const int count = FlashCount();
    auto before = [](const ScoreFlashRecord& a, const ScoreFlashRecord& b) {
        const int ma = FlashField(a, SF::Minute), mb = FlashField(b, SF::Minute);
        return ma < mb || (ma == mb && FlashField(a, SF::Event) < FlashField(b, SF::Event));
    };
    // Place i ends up with the earliest record from i on; two with the same minute and event
    // number may come out in either order.
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (before(ScoreFlashes[size_t(j)], ScoreFlashes[size_t(i)]))
                std::swap(ScoreFlashes[size_t(i)], ScoreFlashes[size_t(j)]);
}

int16_t ShowNextTickerEntry(int16_t minute) {
    if (TickerIndex < 0 || TickerIndex >= FlashCount()) return 0;
    const ScoreFlashRecord& r = ScoreFlashes[size_t(TickerIndex)];
    // The records are in minute order, so when this one is not yet due, none behind it is.
    if (FlashField(r, SF::Minute) > minute) return 0;
    if (FlashField(r, SF::HideInTicker)) {
        ++TickerIndex;
        return 0;
    }
    // Drawn before the index moves on, so the record just revealed is the panel's last row. With
    // another view showing it still counts as revealed.
    if (MatchFlag2(MF2::LatestScoresView)) DrawTicker(TickerIndex, 1);
    ++TickerIndex;
    return 1;
}

void DrawTicker(int16_t last, int16_t sync) {
    // Wiped before the early return below, so a call with nothing revealed leaves an empty panel.
    if (MenuCalls.RestoreBackgroundRect) MenuCalls.RestoreBackgroundRect(204, 232, 398, 198, 6);
    last = int16_t(std::min<int>(last, FlashCount() - 1));
    if (last < 0) return;
    Font(1);
    TextColour(0);
    const std::string competition = TBX_GetCompetitionFullName(
        MatchCompetitionCode, int16_t(TBX_GetClubDivision(int16_t(SimSide(0).Get(PS::Club)))), 0);
    Text(204, 232, competition + " " + GetText(921), 6);
    // The window slides once it is full: last 8 gives records 3 to 8, at y 252 to 382; last 2
    // gives records 0 to 2.
    const int first = std::max(0, last - (kTickerRows - 1));
    for (int k = first; k <= last; ++k) DrawEntry(ScoreFlashes[size_t(k)], 252 + 26 * (k - first));
    if (sync) {
        int16_t x = 0, y = 0;
        int32_t buttons = 0;
        SyncPointer(&x, &y, &buttons);
    }
}
