/*
 * Draws the screen of a watched match through the MenuCalls table and turns clicks into a change
 * of pace, of panel or a request for substitutions. DrawMatchScreen paints background and badges
 * and has them saved; elements such as the scoreboard, the clock and the panels first put their
 * rectangle of it back, so they can be redrawn alone. PauseWithButtons polls the pointer during
 * waits and passes a hit from HitTestButtons to ButtonAction, which acts at once except for the
 * substitutions button: that stays in PressedButton until HandleSubsButton. Scores, flags and the
 * ball's place are read from the shared match records.
 */
#include "predict/matchscreen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "database/funcs.h"
#include "database/gamedate.h"
#include "database/kits.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "platform/timerint.h"
#include "predict/commentary.h"
#include "predict/matchops.h"
#include "predict/menucalls.h"
#include "predict/predict.h"
#include "predict/quietmatch.h"
#include "predict/sides.h"
#include "predict/ticker.h"
#include "predict/watchedmatch.h"

// The entry with id 0 must stay last: HitTestButtons gets no length and walks on until it meets
// it. The positions repeat those in DrawSubsButton, DrawSpeedButtons and DrawPanelSwitch, so a
// button moved there has to move here as well.
const std::array<MatchButton, 6> MatchScreenButtons = {{
    {1, 10, 434, 160, 20, kSubsButton},
    {1, 350, 434, 80, 20, kNormalButton},
    {1, 440, 434, 80, 20, kFastButton},
    {1, 530, 434, 80, 20, kFranticButton},
    {1, 175, 434, 160, 60, kPanelButton},
    {0, 0, 0, 0, 0, 0},
}};

// Set to 1 by a hit in HitTestButtons and cleared once the click has been dealt with: in
// ButtonAction for the pace and panel buttons, in HandleSubsButton for the substitutions button.
uint16_t ButtonLatch = 0;
// The tick at which the running match minute began; UpdateClock measures the minute from here and
// moves it on.
uint32_t MinuteStartTick = 0;
uint32_t ClockTick = 0;
uint32_t LastPanelSwitchTick = 0;
// The bar's colours as three components, A for side 0 and B for side 1. They are zero until
// ChooseTerritoryColours has run, so it must come before the first DrawTerritoryBar that matters.
std::array<uint8_t, 3> TerritoryColourA{};
std::array<uint8_t, 3> TerritoryColourB{};

namespace {

// Menu fonts, text colours and alignments as the menu system numbers them.
constexpr uint16_t kLeftTop = 5;
constexpr uint16_t kCentreTop = 6;
constexpr uint16_t kRightTop = 7;
constexpr uint16_t kCentre = 10;
constexpr uint16_t kLeftBottom = 13;
constexpr int kListSpacing = 14;
constexpr int16_t kBlankIcon = 2;
constexpr int16_t kSendingOffIcon = 1212;
constexpr int16_t kBookingIcon = 1213;
constexpr int16_t kInjuryIcon = 1214;
constexpr int16_t kFirstDigitIcon = 1267;
constexpr int16_t kBadgeIconBase = 110;

// The calls, each left out while the front end has not installed it.
void Font(int16_t font) {
    if (MenuCalls.SetFont) MenuCalls.SetFont(font);
}
void TextColour(int32_t colour) {
    if (MenuCalls.SetDrawAttribute) MenuCalls.SetDrawAttribute(1, colour);
}
void ButtonLook() {
    if (!MenuCalls.SetDrawAttribute) return;
    MenuCalls.SetDrawAttribute(4, 1);
    MenuCalls.SetDrawAttribute(2, 0);
}
// The point x, y is the anchor named by align, not necessarily the top left corner: 320 with a
// width of 560 and kCentreTop covers 40 to 600.
void Restore(int x, int y, int w, int h, uint16_t align) {
    if (MenuCalls.RestoreBackgroundRect)
        MenuCalls.RestoreBackgroundRect(int16_t(x), int16_t(y), int16_t(w), int16_t(h), align);
}
void Text(int x, int y, const char* text, uint16_t align) {
    if (MenuCalls.DoTextAddr) MenuCalls.DoTextAddr(int16_t(x), int16_t(y), text, align);
}
void Text(int x, int y, const std::string& text, uint16_t align) {
    Text(x, y, text.c_str(), align);
}
void TextId(int x, int y, int16_t id, uint16_t align) {
    if (MenuCalls.DoTextId) MenuCalls.DoTextId(int16_t(x), int16_t(y), id, align);
}
void Icon(int x, int y, int icon, uint16_t align) {
    if (MenuCalls.DoIcon) MenuCalls.DoIcon(int16_t(x), int16_t(y), int16_t(icon), align);
}
void Button(int x, int y, int w, int h) {
    if (MenuCalls.DoButton) MenuCalls.DoButton(int16_t(x), int16_t(y), int16_t(w), int16_t(h));
}
void PointerFrame() {
    int16_t x = 0, y = 0;
    int32_t buttons = 0;
    SyncPointer(&x, &y, &buttons);
}
std::string Number(int n) {
    return std::to_string(n);
}
// Gives an empty string, never null, for a slot outside the side or a record without a name, so
// slots taken from the goal and dismissal lists can be passed in unchecked.
const char* NameOf(int side, int slot) {
    if (slot < 0 || slot >= kSlotsPerSide) return "";
    const char* name = SimPlayer(side, slot).Name;
    return name ? name : "";
}
int16_t TeamOf(int side) {
    return GetClubTeamNumber(int16_t(SimSide(side).Get(PS::Club)));
}
int Goals(int side) {
    return SimSide(side).Get(PS::Goals);
}
// Cuts by bytes, not by drawn width; null becomes an empty string.
std::string Cut(const char* text, size_t length) {
    std::string s = text ? text : "";
    if (s.size() > length) s.resize(length);
    return s;
}
std::string CompetitionTitle(const char* between) {
    const std::string name = TBX_GetCompetitionFullName(
        MatchCompetitionCode, int16_t(TBX_GetClubDivision(int16_t(SimSide(0).Get(PS::Club)))), 0);
    return name + between + GetText(921);
}
// DrawMatchScreen picks the label's colour by this test and ButtonAction obeys the same one, so
// the switch looks and acts alike: dead before minute 10 or with no match in the ticker.
bool PanelSwitchLive() {
    return TickerMatchCount > 0 && MatchMinute >= 10;
}

// The panel switch, its background put back first, its label by the panel shown.
void DrawPanelSwitch(int32_t colour) {
    Restore(175, 434, 160, 24, kLeftTop);
    Font(1);
    ButtonLook();
    Button(175, 434, 160, 24);
    TextColour(colour);
    TextId(255, 446, MatchFlag2(MF2::LatestScoresView) ? 1567 : 1566, kCentre);
}

void DrawSubsButton(int32_t colour) {
    Font(1);
    ButtonLook();
    Button(10, 434, 160, 24);
    TextColour(colour);
    TextId(90, 446, 1557, kCentre);
    TextColour(0);
}

// The information panel the view asks for.
void DrawChosenPanel(bool sync) {
    if (MatchFlag2(MF2::LatestScoresView)) {
        DrawTicker(int16_t(TickerIndex - 1), sync ? 1 : 0);
    } else {
        // The flag serves directly as a side number: 0 shows side 0, 1 shows side 1.
        DrawPlayerPanel(int16_t(MatchFlag(MF::HumanAway)));
    }
}

// A side's list of goals, missed penalties or sendings-off, grouped by player: the first line of a
// player, then each later entry of his appended.
struct ListLine {
    int slot;
    // Part of the key when goals are grouped; missed penalties always have false here.
    bool ownGoal;
    std::string text;
};

// Returns the number of lines drawn, not of goals, because DrawScoreboard places the next list
// below them. A man scoring in minutes 12 and 40 takes one line, "Name 12, 40".
int DrawGoalLines(int side, int x, int y, uint16_t align) {
    const PredictSide& s = SimSide(side);
    std::vector<ListLine> lines;
    // The score can pass the length of the list; goals beyond its last entry count in the score
    // but get no line.
    const int count = std::min(s.Get(PS::Goals), kGoalListEntries);
    for (int k = 0; k < count; ++k) {
        const uint8_t* e = s.GoalEntry(k);
        const int slot = e[0], minute = e[1], kind = e[2];
        if (slot >= kSlotsPerSide) continue;
        const bool ownGoal = kind == 11;
        // An own goal's scorer is of the other side: he is not one of this side's scorers.
        auto it = std::find_if(lines.begin(), lines.end(),
                               [&](const ListLine& l) { return l.slot == slot && l.ownGoal == ownGoal; });
        // The own goal text is added only when the line is opened, since the whole line is then
        // about own goals. The text for kind 3 belongs to a single goal and so follows its minute,
        // on later entries too.
        if (it == lines.end()) {
            std::string text = std::string(NameOf(ownGoal ? 1 - side : side, slot)) + " " + Number(minute);
            if (kind == 3) text += std::string(" ") + GetText(630);
            if (ownGoal) text += std::string(" ") + GetText(698);
            lines.push_back({slot, ownGoal, text});
        } else {
            it->text += ", " + Number(minute);
            if (kind == 3) it->text += std::string(" ") + GetText(630);
        }
    }
    // The first line lies one spacing below y: with y 86 the lines stand at 100, 114 and so on.
    for (size_t n = 0; n < lines.size(); ++n) Text(x, y + kListSpacing * int(n + 1), lines[n].text, align);
    return int(lines.size());
}

// Groups by slot alone, as the entries hold only a slot and a minute, and returns the number of
// lines so that the dismissals can be placed below.
int DrawMissedPenaltyLines(int side, int x, int base, uint16_t align) {
    PredictSide& s = SimSide(side);
    std::vector<ListLine> lines;
    const int count = std::min(s.Get(PS::MissedPenalties), kMissedPenaltyEntries);
    for (int k = 0; k < count; ++k) {
        const uint8_t* e = s.MissedPenaltyEntry(k);
        const int slot = e[0], minute = e[1];
        if (slot >= kSlotsPerSide) continue;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const ListLine& l) { return l.slot == slot; });
        if (it == lines.end())
            lines.push_back(
                {slot, false, std::string(NameOf(side, slot)) + " " + GetText(631) + " " + Number(minute)});
        else
            it->text += ", " + Number(minute);
    }
    for (size_t m = 0; m < lines.size(); ++m) Text(x, base + kListSpacing * int(m + 1), lines[m].text, align);
    return int(lines.size());
}

// The number of entries to read comes from the men whose status is sent off, not from a stored
// count, so status and list have to be kept in step. Unlike the two lists above, the first line
// stands on base itself. Text colour 4 is left set even when nobody was sent off.
void DrawDismissalLines(int side, int x, int base, uint16_t align) {
    PredictSide& s = SimSide(side);
    int sentOff = 0;
    for (int slot = 0; slot < PlayersPerSide; ++slot)
        if (IsFilledSlot(side, slot) && SimSkill(side, slot, PP::Status) == kSentOff) ++sentOff;
    sentOff = std::min(sentOff, kDismissalEntries);
    TextColour(4);
    for (int i = 0; i < sentOff; ++i) {
        const uint8_t* e = s.DismissalEntry(i);
        Text(x, base + kListSpacing * i,
             std::string(NameOf(side, e[0])) + " " + GetText(632) + " " + Number(e[1]), align);
    }
}

struct ScoreboardRow {
    int nameX, nameY, scoreX, scoreY, listX, listY;
    uint16_t align;
};
// The two rows mirror each other about x 320: the scores 16 to either side, names and lists 48 to
// either side and aligned away from the centre.
constexpr ScoreboardRow kScoreboard[2] = {{272, 72, 304, 72, 272, 86, kRightTop},
                                          {368, 72, 336, 72, 368, 86, kLeftTop}};

} // namespace

// Clearing the switch time keeps a panel switch of an earlier match from holding back the first
// one of the next.
void ResetMatchScreen() {
    LastPanelSwitchTick = 0;
    ButtonLatch = 0;
}

// Reacts only when buttons is exactly 1. The edges do not count: the substitutions button at 10,
// 434 of 160 by 20 is hit from 11 to 169 across and 435 to 453 down. A hit also sets ButtonLatch,
// so this is more than a query.
int16_t HitTestButtons(const MatchButton* table, int16_t x, int16_t y, int32_t buttons) {
    if (buttons != 1) return -1;
    for (const MatchButton* b = table; b->id != 0; ++b)
        if (x > b->x && x < b->x + b->width && y > b->y && y < b->y + b->height) {
            ButtonLatch = 1;
            return b->value;
        }
    return -1;
}

// The results are zeroed before the read, so without ReadPointer the caller sees no button pressed
// and HitTestButtons finds nothing.
void SyncPointer(int16_t* x, int16_t* y, int32_t* buttons) {
    if (MenuCalls.UpdatePointer) MenuCalls.UpdatePointer();
    if (MenuCalls.WaitTick) MenuCalls.WaitTick();
    if (MenuCalls.HidePointer) MenuCalls.HidePointer();
    *x = 0;
    *y = 0;
    *buttons = 0;
    if (MenuCalls.ReadPointer) MenuCalls.ReadPointer(x, y, buttons);
}

void PauseWithButtons(int16_t ticks) {
    // Without the menu system nothing is shown and nothing paces the wait.
    if (!MatchMenuCallsInstalled()) return;
    const uint32_t start = TickCount;
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFFE to 2 gives
    // 4. A negative wait is raised to 0 first; cast as it is, it would become an enormous one.
    while (TickCount - start < uint32_t(std::max<int16_t>(ticks, 0))) {
        int16_t x = 0, y = 0;
        int32_t buttons = 0;
        SyncPointer(&x, &y, &buttons);
        const int16_t value = HitTestButtons(MatchScreenButtons.data(), x, y, buttons);
        if (value != -1) {
            // Must be set before ButtonAction, which puts it back to -1 for the buttons it
            // finishes itself; set afterwards, those clicks would remain pending.
            PressedButton = int8_t(value);
            ButtonAction(value);
        }
    }
}

// The bits of parts add the optional elements: 1 scoreboard, 2 shoot-out, 4 clock, 8 information
// panel. 13, for example, draws scoreboard, clock and panel. The buttons, territory bar,
// statistics and possession are asked for on every call.
void DrawMatchScreen(int16_t parts) {
    if (MenuCalls.DoBackground) MenuCalls.DoBackground(SeasonCalendar.Weekday == 0 ? 9 : 4);
    Font(1);
    TextColour(0);
    Icon(442, 296, TeamOf(0) + kBadgeIconBase, kCentreTop);
    Icon(594, 296, TeamOf(1) + kBadgeIconBase, kCentreTop);
    // The badges belong to the background every element puts back.
    if (MenuCalls.SaveMenuBackground) MenuCalls.SaveMenuBackground();
    // Drawn after the background is saved, so these titles are not part of it and go when a panel
    // restores the same area.
    if (MatchFlag(MF::ShootOutPlayed))
        TextId(204, 232, 613, kCentreTop);
    else if (MatchFlag2(MF2::LatestScoresView))
        Text(204, 232, CompetitionTitle(" - "), kCentreTop);
    DrawSubsButton(0);
    DrawPanelSwitch(PanelSwitchLive() ? 0 : 9);
    DrawSpeedButtons();
    DrawTerritoryBar();
    DrawStatistics();
    DrawPossession();
    if (parts & 1) DrawScoreboard(0);
    if (parts & 2) DrawShootOutPanel();
    if (parts & 4) DrawClock(0);
    if (parts & 8) {
        // TickerIndex is one more than the index DrawTicker is given, so at 0 there is no match to
        // show yet.
        if (MatchFlag2(MF2::LatestScoresView) && TickerIndex > 0)
            DrawTicker(int16_t(TickerIndex - 1), 0);
        else if (MatchFlag2(MF2::PlayerInfoView))
            DrawPlayerPanel(int16_t(MatchFlag(MF::HumanAway)));
    }
    if (MenuCalls.UpdateMenuScreen) MenuCalls.UpdateMenuScreen();
    PointerFrame();
}

void DrawSpeedButtons() {
    // A pace of 0 matches none of the three buttons; setting it to 1 first makes sure one of them
    // is lit.
    if (MinutePace() == 0) SetMinutePace(1);
    static constexpr int16_t kLabels[3] = {1308, 1507, 1508};
    for (int k = 0; k < 3; ++k) {
        const int x = 350 + 90 * k;
        Restore(x, 434, 80, 24, kLeftTop);
        ButtonLook();
        Button(x, 434, 80, 24);
        Font(1);
        TextColour(MinutePace() == k + 1 ? 1 : 0);
        TextId(x + 40, 446, kLabels[k], kCentre);
    }
    TextColour(0);
}

void DrawScoreboard(int16_t sync) {
    // Takes in the names, scores, lists and the aggregate line together, so a list that has become
    // shorter leaves nothing behind.
    Restore(320, 72, 560, 154, kCentreTop);
    for (int side = 0; side < 2; ++side) {
        const ScoreboardRow& row = kScoreboard[side];
        const std::string score = Number(Goals(side));
        Font(2);
        // The shadow in colour 2, three pixels right and down, has to come before the text in
        // colour 0, or it would cover it.
        for (const auto& [colour, shift] : {std::pair{2, 3}, std::pair{0, 0}}) {
            TextColour(colour);
            Text(row.nameX + shift, row.nameY + shift, SimSide(side).TeamName(), row.align);
            Text(row.scoreX + shift, row.scoreY + shift, score, kCentreTop);
        }
        Font(1);
        TextColour(1);
        const int goalLines = DrawGoalLines(side, row.listX, row.listY, row.align);
        // After goals a line is left free: two goal lines from 86 stand at 100 and 114, the base
        // becomes 128 and the first missed penalty 142. Without goals the misses start where the
        // goals would have.
        const int missedBase = goalLines > 0 ? row.listY + kListSpacing * (goalLines + 1) : row.listY;
        const int missedLines = DrawMissedPenaltyLines(side, row.listX, missedBase, row.align);
        // DrawDismissalLines draws on its base, so a spacing is added here. With two goal lines
        // and one miss at 142 the dismissals start at 156; with neither list they start at 100.
        const int dismissalBase = goalLines == 0 && missedLines == 0
                                      ? row.listY + kListSpacing
                                      : missedBase + kListSpacing * (missedLines + 1);
        DrawDismissalLines(side, row.listX, dismissalBase, row.align);
    }
    // The aggregate adds each side's goals from the first leg to its goals in this match.
    if (MatchFlag(MF::SecondLeg)) {
        Font(1);
        TextColour(0);
        Text(288, 212,
             std::string(GetText(1515)) + ": " + Number(Goals(0) + SimSide(0).Get(PS::FirstLegGoals)) + "-" +
                 Number(Goals(1) + SimSide(1).Get(PS::FirstLegGoals)),
             kLeftBottom);
    }
    if (sync) PointerFrame();
    TextColour(1);
}

void DrawShootOutPanel() {
    Restore(204, 232, 398, 198, kCentreTop);
    Font(1);
    TextColour(0);
    Text(176, 252, SimSide(0).TeamName(), kRightTop);
    Text(198, 252, Number(SimSide(0).Get(PS::ShootOutGoals)), kRightTop);
    Text(232, 252, SimSide(1).TeamName(), kLeftTop);
    Text(210, 252, Number(SimSide(1).Get(PS::ShootOutGoals)), kLeftTop);
    Font(0);
    for (int side = 0; side < 2; ++side) {
        // Counts the lines drawn, not the kicking order, so men passed over leave no gap: the
        // third name shown stands at 265 + 26 = 291.
        int k = 0;
        // Kickers by their order; one who has not kicked yet is not shown.
        for (int order = 1; order < 16; ++order)
            for (int slot = 0; slot < PlayersPerSide; ++slot) {
                if (!IsFilledSlot(side, slot) || SimSkill(side, slot, PP::ShootOutOrder) != order) continue;
                const int state = SimSkill(side, slot, PP::ShootOutState);
                if (state != 2 && state != 3) continue;
                TextColour(state == 2 ? 4 : 1);
                Text(side == 0 ? 176 : 232, 265 + 13 * k, NameOf(side, slot),
                     side == 0 ? kRightTop : kLeftTop);
                ++k;
            }
    }
    TextColour(0);
}

void DrawPlayerPanel(int16_t side) {
    // Limits the redraw to minutes divisible by 5: a call in minute 12 leaves the area as it is,
    // one in minute 15 draws it afresh.
    if (MatchMinute % 5 != 0) return;
    Restore(204, 232, 398, 198, kCentreTop);
    Font(1);
    TextColour(0);
    TextId(230, 232, 688, kRightTop);
    TextId(266, 232, 689, kRightTop);
    TextId(302, 232, 691, kRightTop);
    TextId(338, 232, 692, kRightTop);
    std::array<uint8_t, kStarters> lineUp{};
    PredictGetLineUp(side, lineUp);
    for (int place = 0; place < kStarters; ++place) {
        const int slot = lineUp[size_t(place)];
        // The row follows the place in the line-up, so a place without a man leaves its row blank
        // and the others do not move up.
        if (!IsFilledSlot(side, slot)) continue;
        const PredictPlayer& p = SimPlayer(side, slot);
        const int y = 252 + 13 * place;
        const int rating = p.Get(PP::MatchRating), card = p.Get(PP::CardState);
        const bool injured = p.Get(PP::InjuryState) != 0;
        // The later test wins: a man rated over 75 who has card state 2 or 3 is shown in colour 4.
        // An injury colours the name only once he has been carried off; the injury icon appears in
        // either case.
        int colour = 0;
        if (rating > 75) colour = 1;
        if (injured && p.Get(PP::Status) == kCarriedOff) colour = 15;
        if (card == 2 || card == 3) colour = 4;
        TextColour(colour);
        Text(35, y, NameOf(side, slot), kLeftTop);
        Icon(180, y + 3, injured ? kInjuryIcon : kBlankIcon, kLeftTop);
        Icon(196, y + 3,
             card == 1 || card == 2 ? kBookingIcon
             : card == 3            ? kSendingOffIcon
                                    : kBlankIcon,
             kLeftTop);
        // Card state 2 shows both icons, the sending-off laid two pixels right and one down over
        // the booking. State 3 shows the sending-off alone, in the booking's place.
        Icon(198, y + 4, card == 2 ? kSendingOffIcon : kBlankIcon, kLeftTop);
        const int workrate = p.Get(PP::Workrate), involvement = p.Get(PP::Involvement);
        // Tiredness runs to 60 (kMaxTiredness) and is turned into a percentage. A value of 27
        // gives 45 and keeps colour 0, 28 gives 46 and colour 15, and from 46, which gives 76, the
        // colour is 4.
        const int fatigue = p.Get(PP::Tiredness) * 100 / 60;
        TextColour(workrate > 75 ? 1 : 0);
        Text(230, y, Number(workrate), kRightTop);
        TextColour(involvement > 75 ? 1 : 0);
        Text(266, y, Number(involvement), kRightTop);
        TextColour(fatigue > 75 ? 4 : fatigue > 45 ? 15 : 0);
        Text(302, y, Number(fatigue), kRightTop);
        TextColour(rating > 75 ? 1 : rating < 25 ? 4 : 0);
        Text(338, y, Number(rating), kRightTop);
    }
    TextColour(0);
}

int PossessionPercent(int side) {
    const int own = SimSide(side).Get(PS::Possession), other = SimSide(1 - side).Get(PS::Possession);
    // Before either side has had the ball there is nothing to divide by, and both are shown at 50.
    if (own + other == 0) return 50;
    // Works in tenths of a percent and adds 5 to round to the nearest whole: 1 against 2 gives
    // 333, then 338, then 33, and the other side 666, 671, 67.
    return (own * 1000 / (own + other) + 5) / 10;
}

void DrawPossession() {
    Font(1);
    TextColour(0);
    Restore(518, 356, 188, 16, kCentreTop);
    Text(442, 356, Number(PossessionPercent(0)) + "%", kCentreTop);
    TextId(518, 356, 970, kCentreTop);
    Text(594, 356, Number(PossessionPercent(1)) + "%", kCentreTop);
}

void DrawStatistics() {
    if (!MatchFlag(MF::Shown)) return;
    Font(1);
    TextColour(0);
    Restore(518, 372, 188, 48, kCentreTop);
    static constexpr int16_t kTitles[3] = {922, 923, 925};
    for (int k = 0; k < 3; ++k) {
        const int y = 372 + 16 * k;
        int value[2];
        for (int side = 0; side < 2; ++side) {
            const PredictSide& s = SimSide(side);
            // The second row is the shots that missed the target, worked out from the total; the
            // record holds only the total and those on target.
            value[side] = k == 0   ? s.Get(PS::ShotsOnTarget)
                          : k == 1 ? s.Get(PS::Shots) - s.Get(PS::ShotsOnTarget)
                                   : s.Get(PS::Corners);
        }
        Text(442, y, Number(value[0]), kCentreTop);
        TextId(518, y, kTitles[k], kCentreTop);
        Text(594, y, Number(value[1]), kCentreTop);
    }
    // Extra time is asked first because EndsChanged alone cannot tell a half of normal time from
    // one of extra time.
    const int16_t period = MatchFlag(MF::ExtraTimeBegun) ? 1555 : MatchFlag(MF::EndsChanged) ? 1539 : 1554;
    Restore(516, 234, 188, 14, kCentre);
    // In a shoot-out the old period title is wiped and none takes its place.
    if (!MatchFlag(MF::ShootOutPlayed)) TextId(516, 235, period, kCentre);
}

void ChooseTerritoryColours() {
    auto rgbOf = [](int colour) { return ClubColourTable[size_t(std::clamp(colour, 0, kKitColours - 1))]; };
    const int16_t home = TeamOf(0), away = TeamOf(1);
    const auto a = rgbOf(GetHomeKitColourA(home));
    auto b = rgbOf(GetHomeKitColourA(away));
    bool alike = true;
    // The colours are alike only if all three components differ by less than 10: 200, 20, 20 and
    // 205, 15, 28 are alike, while a difference of 10 in one component is enough to keep them.
    // Side 1 then takes its second kit colour, which is not compared again.
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) >= 10) alike = false;
    if (alike) b = rgbOf(GetHomeKitColourB(away));
    TerritoryColourA = a;
    TerritoryColourB = b;
}

void DrawTerritoryBar() {
    int v = BallY * 100 / 60;
    // The bar shows how far side 0 has pushed forward, so the share is turned round while it
    // attacks row 0: row 45 gives 75, or 25 when attacking the other way.
    if (AttackDirection(0) == -1) v = 100 - v;
    if (!MenuCalls.DoStatBar) return;
    // The full bar in side 1's colour goes first and side 0's part is laid over it; the other way
    // round it would be hidden. That part is 10 to 190 of the 200 wide, 145 for a share of 75, so
    // both colours remain visible.
    MenuCalls.DoStatBar(0, 418, 334, 200, 17, TerritoryColourB.data(), 0, 1, 0);
    MenuCalls.DoStatBar(0, 418, 334, int16_t(10 + v * 1800 / 1000), 17, TerritoryColourA.data(), 0, 1, 0);
}

void UpdateClock() {
    ClockTick = TickCount;
    const uint32_t length = MinutePace() == 2 ? 45 : MinutePace() == 3 ? 30 : 60;
    // Adds at most one minute a call and starts the next from now, dropping the excess: 130 ticks
    // at pace 1 still make one minute.
    if (ClockTick - MinuteStartTick >= length) {
        ++MatchMinute;
        MinuteStartTick = ClockTick;
    }
}

void DrawClock(int16_t sync) {
    Restore(493, 267, 49, 20, kLeftTop);
    int t = MatchMinute;
    // Once the period's last minute is reached the stoppage time is shown on top: minute 45 with 2
    // added reads 47. MatchMinute itself is not changed.
    if (MatchMinute >= PeriodEndMinute) t += StoppageTime;
    // Takes the last figure of d, so callers pass the quotient as it is: for 105 the calls give 1,
    // then 10 % 10 = 0, then 5. Leading zeros are not drawn.
    auto digit = [](int x, int d) { Icon(x, 267, kFirstDigitIcon + d % 10, kLeftTop); };
    if (t > 99) digit(493, t / 100);
    if (t > 9) digit(511, t / 10);
    digit(529, t);
    if (sync) PointerFrame();
}

void RestoreCornerBox() {
    Restore(580, 11, 120, 34, kCentreTop);
    PointerFrame();
}

void ButtonAction(int16_t value) {
    switch (value) {
        case kSubsButton:
            // Lit while the click turns the request on; PressedButton stays until HandleSubsButton.
            DrawSubsButton(MatchFlag(MF::TeamChangeRequest) ? 0 : 1);
            break;
        case kNormalButton:
        case kFastButton:
        case kFranticButton:
            // Relies on the three pace buttons having consecutive values in the order normal,
            // fast, frantic, giving paces 1 to 3.
            SetMinutePace(value - kNormalButton + 1);
            DrawSpeedButtons();
            PressedButton = -1;
            ButtonLatch = 0;
            break;
        case kPanelButton:
            // A button held down is reported again at each poll; the wait of more than 20 ticks
            // keeps the panel from flipping back and forth under it.
            if (PanelSwitchLive() && TickCount - LastPanelSwitchTick > 20) {
                SetMatchFlag2(MF2::LatestScoresView, !MatchFlag2(MF2::LatestScoresView));
                // Reads the flag just changed in the line above, so the two views are always
                // opposites after a switch; the order of the two lines matters.
                SetMatchFlag2(MF2::PlayerInfoView, !MatchFlag2(MF2::LatestScoresView));
                DrawChosenPanel(true);
                DrawPanelSwitch(0);
                LastPanelSwitchTick = TickCount;
            }
            ButtonLatch = 0;
            PressedButton = -1;
            break;
        default: break;
    }
    PointerFrame();
}

// Carries out the click that ButtonAction only showed. The request is toggled, so a click handled
// while one stands withdraws it, which is why ButtonAction draws the label by the opposite of the
// flag.
void HandleSubsButton() {
    if (PressedButton != kSubsButton) return;
    SetMatchFlag(MF::TeamChangeRequest, !MatchFlag(MF::TeamChangeRequest));
    PressedButton = -1;
    ButtonLatch = 0;
}

void AnnounceGoal(int16_t side, int16_t kind) {
    // The goal is counted here, so the call must come before it is added to the side's record: at
    // 1 - 1 in the record a goal is announced as 2 - 1.
    const int own = Goals(side) + 1, other = Goals(1 - side);
    const std::string club = SimSide(side).TeamName();
    // For an own goal the scorer's slot belongs to the other side. With no scorer known this stays
    // null, and the second line is then left empty where it would hold his name.
    const char* scorer = Scorer >= 0 ? NameOf(kind == 11 ? 1 - side : side, Scorer) : nullptr;
    std::string line1, line2;
    if (MatchFlag(MF::MatchOver)) {
        line1 = GetText(697);
        line2 = club;
    } else if (MatchFlag(MF::ShootOutPlayed)) {
        line1 = GetText(633);
        line2 = club;
    } else if (own > other) {
        // The score and club are shown only when the goal gives or extends a lead; an equaliser,
        // or a goal by a side still behind, names the scorer instead.
        line1 = Number(own) + " - " + Number(other);
        line2 = club;
    } else {
        line1 = GetText(633);
        line2 = scorer ? scorer : "";
    }
    line1 = Cut(line1.c_str(), kGoalLine1Length);
    line2 = Cut(line2.c_str(), kGoalLine2Length);

    // Kind 2 takes precedence over the score, so such a goal gets its own code even when it levels
    // the match.
    const char* code = kind == 2 ? "0175" : own == other ? "0176" : "0170";
    const char* sentence = PickCommentary(code, CommentaryBuffer);
    if (!MatchFlag2(MF2::LiveCommentary)) {
        SetMatchFlag2(MF2::RecordCommentary, 1);
        SetMatchFlag2(MF2::ReplayMark, 1);
    }
    ShowCommentary(sentence, scorer, club.c_str(), 1);
    GoLive();

    // A cycle has three frames of two 4-tick pauses, 24 ticks: 240 for a goal in play and 144 in a
    // shoot-out. Without the menu system the pauses return at once and the loop runs straight
    // through.
    const int cycles = MatchFlag(MF::ShootOutPlayed) ? 6 : 10;
    int colour = 0;
    for (int cycle = 0; cycle < cycles; ++cycle) {
        Restore(320, 36, 600, 56, kCentre);
        for (int16_t s = 0; s < 3; ++s) {
            Restore(320, 36, 600, 56, kCentre);
            const std::pair<int16_t, const std::string*> lines[2] = {{s, &line1}, {int16_t(2 - s), &line2}};
            for (int n = 0; n < 2; ++n) {
                const auto [font, text] = lines[n];
                const int y = n == 0 ? 26 : 46;
                Font(font);
                if (font == 2) {
                    TextColour(2);
                    Text(323, y + 3, *text, kCentre);
                }
                TextColour(colour);
                Text(320, y, *text, kCentre);
            }
            // Waiting through PauseWithButtons keeps the buttons working while the announcement
            // flashes.
            PauseWithButtons(4);
            PointerFrame();
            PauseWithButtons(4);
            // Flips at every frame; as a cycle has three, an odd number, the same font appears in
            // the other colour in the next cycle.
            colour = 1 - colour;
        }
    }
    TextColour(0);
    Restore(320, 36, 600, 56, kCentre);
    PointerFrame();
}
