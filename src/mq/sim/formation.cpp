/*
 * Turns each side's tactic into tables of places, one shape per ball zone or dead-ball case, and
 * reads the figures' formation targets from them. InitMatchTactics loads a tactic into WorkTactic,
 * and BuildTeamShapes mirrors it, fills ShapeGrid, scales it and copies it into the side's
 * TeamShapes; both work areas are shared, so the sides are built one after the other. During play
 * ChooseShapeZones picks zones and weights from the phase and the ball, and FormationTargets then
 * blends those shapes. Variant 0 is the side attacking or kicking, variant 1 the other.
 */
#include "mq/sim/formation.h"

#include <cstdio>

#include "database/bitfield.h"
#include "platform/debug.h"

TacticRecord WorkTactic{};
std::array<std::array<std::array<ShapePoint, kShapeSlots>, kVariantZones>, 2> ShapeGrid{};

namespace {

constexpr const char* kModule = "mq\\formation";

constexpr int kAlongBands = 6;
constexpr int kAcrossBands = 5;
constexpr int kCentreKickZone = 30;
constexpr int kRestartZone = 31;
constexpr int kCornerZone = 32;
constexpr int kCornerCopyZone = 33;
// The defending shape with the ball in the middle of the side's own end.
constexpr int kCornerDefenceZone = 36;
constexpr int16_t kCentreKickDepthLimit = 570;
// Takes board units to pitch units: the board of 1000 by 1500 becomes 1260 by 1890, a little
// inside the 1280 by 1920 that the bands cover.
constexpr int16_t kScalePercent = 126;
// One percent of a band's width across (256 units) and along (320), single precision.
constexpr float kBandXPercent = 2.56f;
constexpr float kBandYPercent = 3.2f;
constexpr int16_t kNearBallShift = 50;
constexpr int16_t kNearBall = 120;
// Above this state a figure is busy and keeps its target.
constexpr int16_t kLastFreeState = 15;

// Depth factors of the centre-kick and restart shapes by the player's depth band.
constexpr std::array<float, kAlongBands> kCentreKickDepth = {0.98f, 0.92f, 0.80f, 0.70f, 0.62f, 0.53f};
// Squeezes the side toward the middle depths: y 125 in band 0 becomes 287 and y 1375 in band 5
// becomes 893.
constexpr std::array<float, kAlongBands> kRestartDepth = {2.3f, 1.5f, 1.17f, 0.95f, 0.78f, 0.65f};
// Applied to the along factor of the side without the ball.
constexpr std::array<float, kAlongBands> kDefendingDepth = {0.69f, 0.66f, 0.68f, 0.65f, 0.87f, 0.82f};

// The corner-attack places by depth band and across band, board units.
constexpr std::array<std::array<ShapePoint, kAcrossBands>, kAlongBands> kCornerPlaces = {{
    {{{236, 655}, {489, 1395}, {530, 770}, {542, 1395}, {805, 640}}},
    {{{305, 875}, {462, 1445}, {502, 985}, {525, 1452}, {665, 850}}},
    {{{412, 1130}, {470, 1405}, {485, 1155}, {525, 1425}, {580, 1070}}},
    {{{439, 1390}, {485, 1375}, {490, 1405}, {510, 1375}, {540, 1340}}},
    {{{436, 1417}, {479, 1461}, {515, 1471}, {485, 1427}, {533, 1407}}},
    {{{433, 1412}, {473, 1456}, {518, 1466}, {482, 1422}, {530, 1402}}},
}};

using AcrossRow = std::array<float, kAcrossBands>;
// Across factors by depth band, across band and the ball's column.
constexpr std::array<std::array<AcrossRow, kAcrossBands>, kAlongBands> MakeAcrossFactors() {
    // Each row is 1 with the ball in the centre column, so the tactic's own place stands there.
    // The wings tuck in as the ball goes to the opposite side: a place at x 99 moves to 198 for
    // column 4, and one at 899 to 719 for column 0.
    constexpr AcrossRow wing = {1, 1, 1, 1.5f, 2};
    constexpr AcrossRow inside = {0.94f, 0.97f, 1, 1.15f, 1.3f};
    constexpr AcrossRow insideMid = {0.86f, 0.93f, 1, 1.15f, 1.3f};
    constexpr AcrossRow insideHigh = {1, 1, 1, 1.15f, 1.3f};
    constexpr AcrossRow centre = {0.98f, 0.99f, 1, 1.01f, 1.02f};
    constexpr AcrossRow farInside = {0.87f, 0.94f, 1, 1.03f, 1.06f};
    constexpr AcrossRow farInsideMid = {0.78f, 0.89f, 1, 1.07f, 1.14f};
    constexpr AcrossRow farWing = {0.8f, 0.9f, 1, 1, 1};
    constexpr AcrossRow farWingMid = {0.6f, 0.8f, 1, 1, 1};
    std::array<std::array<AcrossRow, kAcrossBands>, kAlongBands> t{};
    for (int band = 0; band < kAlongBands; ++band) {
        const bool mid = band == 2;
        const auto b = static_cast<size_t>(band);
        t[b][0] = wing;
        t[b][1] = mid ? insideMid : band < 2 ? inside : insideHigh;
        t[b][2] = centre;
        t[b][3] = mid ? farInsideMid : farInside;
        t[b][4] = mid ? farWingMid : farWing;
    }
    return t;
}
constexpr auto kAcrossFactors = MakeAcrossFactors();

using AlongRow = std::array<float, kAlongBands>;
// Along factors by depth band, then the across band's group (wings, inside, centre), by the ball's row.
constexpr std::array<std::array<AlongRow, 3>, kAlongBands> kAlongFactors = {{
    {{{0.9f, 2.18f, 3.46f, 4.88f, 5.56f, 6.94f},
      {0.8f, 2.1f, 3.4f, 4.78f, 5.41f, 6.88f},
      {0.74f, 2.05f, 3.36f, 4.7f, 5.34f, 6.78f}}},
    {{{0.7f, 0.95f, 1.4f, 1.84f, 2.77f, 3.3f},
      {0.65f, 0.9f, 1.3f, 1.63f, 2.54f, 3.15f},
      {0.6f, 0.85f, 1.24f, 1.52f, 2.41f, 3.0f}}},
    {{{0.25f, 0.57f, 1.19f, 1.44f, 1.92f, 2.7f},
      {0.2f, 0.44f, 1.08f, 1.3f, 1.8f, 2.5f},
      {0.15f, 0.38f, 0.96f, 1.3f, 1.76f, 2.44f}}},
    {{{0.3f, 0.58f, 0.86f, 1.09f, 1.28f, 1.56f},
      {0.5f, 0.7f, 0.9f, 1.08f, 1.28f, 1.41f},
      {0.44f, 0.75f, 0.96f, 1.06f, 1.2f, 1.44f}}},
    {{{0.3f, 0.52f, 0.74f, 0.88f, 1.19f, 1.3f},
      {0.3f, 0.52f, 0.74f, 0.88f, 1.09f, 1.25f},
      {0.3f, 0.52f, 0.74f, 0.88f, 0.99f, 1.2f}}},
    {{{0.3f, 0.42f, 0.58f, 0.68f, 0.88f, 1.0f},
      {0.3f, 0.42f, 0.58f, 0.68f, 0.88f, 1.0f},
      {0.3f, 0.42f, 0.58f, 0.68f, 0.88f, 1.0f}}},
}};

constexpr size_t AlongGroup(int acrossBand) {
    return acrossBand == 2 ? 2 : (acrossBand == 1 || acrossBand == 3) ? 1 : 0;
}

int16_t EntryWord(const TacticRecord& tactic, int entry, size_t field) {
    return static_cast<int16_t>(
        LoadU16(tactic.data() + kTacticEntrySize * static_cast<size_t>(entry) + field));
}
void SetEntryWord(TacticRecord& tactic, int entry, size_t field, int16_t value) {
    StoreU16(tactic.data() + kTacticEntrySize * static_cast<size_t>(entry) + field,
             static_cast<uint16_t>(value));
}

// The slot fed, a signed 5-bit number; 0 or below none.
int FeedValue(const TacticRecord& tactic, int entry) {
    const int bits = tactic[kTacticEntrySize * static_cast<size_t>(entry) + kTacticFeed] & 0x1F;
    return bits >= 16 ? bits - 32 : bits;
}

// Aborts on a faulty record, because the bands read from it index the factor tables without
// further checks.
void CheckTactic(const TacticRecord& tactic, int16_t side) {
    int entry = 0;
    const char* fault = TacticRecordFault(tactic, &entry);
    if (fault == nullptr) return;
    char message[96];
    std::snprintf(message, sizeof message, "tactic of side %d: entry %d %s", side, entry, fault);
    ABORT(kModule, message);
}

int16_t Trunc(float value) {
    return static_cast<int16_t>(value);
}

// An entry's place and run in board units, the across values already mirrored.
struct BoardEntry {
    int acrossBand = 0; // 0 .. 4
    int depthBand = 0;  // 0 .. 5
    int16_t boardX = 0;
    int16_t boardY = 0;
    int16_t runX = 0;
    int16_t runY = 0;
    int16_t homeX = 0;
};

BoardEntry ReadBoardEntry(int entry) {
    const int16_t across = EntryWord(WorkTactic, entry, kTacticRow);
    const int16_t depth = EntryWord(WorkTactic, entry, kTacticColumn);
    const int16_t runAcross = EntryWord(WorkTactic, entry, kTacticRunRow);
    const int16_t runDepth = EntryWord(WorkTactic, entry, kTacticRunColumn);
    BoardEntry e;
    e.acrossBand = across / 3;
    e.depthBand = depth / 3;
    // Across keeps its cell while depth keeps only its band: across 7 gives 466 + 33 = 499, and
    // depths 6, 7 and 8 all give 625.
    e.boardX = static_cast<int16_t>(across * 1000 / 15 + 33);
    e.boardY = static_cast<int16_t>(e.depthBand * 250 + 125);
    e.runX = static_cast<int16_t>((runAcross / 3) * 200 + 100);
    e.runY = static_cast<int16_t>((runDepth / 3) * 250 + 125);
    // runX is a band centre, so it has to be compared with one: across 6 has boardX 433, and a run
    // that stays in band 2 would otherwise count as 67 units sideways.
    e.homeX = static_cast<int16_t>(e.acrossBand * 200 + 100);
    return e;
}

// The depth band whose factor is averaged with the entry's own.
int PartnerBand(int depthBand, int ballRow) {
    if (depthBand == 0) return 1;
    if (depthBand < 5) return depthBand - 1;
    return ballRow == 5 ? 5 : 4;
}

// Writes one entry's place into each zone of a variant: the dead-ball shapes first, then the 30
// ball zones, which the run then bends. The dead-ball shapes take no run.
void BuildEntry(std::array<std::array<ShapePoint, kShapeSlots>, kVariantZones>& grid, int variant,
                int entry) {
    const BoardEntry e = ReadBoardEntry(entry);
    const auto slot = static_cast<size_t>(entry - 1);
    const auto db = static_cast<size_t>(e.depthBand);
    const auto ab = static_cast<size_t>(e.acrossBand);

    ShapePoint centre{e.boardX, Trunc(static_cast<float>(e.boardY) * kCentreKickDepth[db])};
    // Keeps the central figures of the side not kicking well short of the halfway depth of 750:
    // band 3 gives 875 * 0.70 = 612, cut to 570, while on the wings 612 stands.
    if (variant == 1 && centre.y > kCentreKickDepthLimit && centre.x > 320 && centre.x < 680)
        centre.y = kCentreKickDepthLimit;
    grid[kCentreKickZone][slot] = centre;
    grid[kCornerZone][slot] = kCornerPlaces[db][ab];
    grid[kCornerCopyZone][slot] = kCornerPlaces[db][ab];
    grid[kRestartZone][slot] = {e.boardX, Trunc(static_cast<float>(e.boardY) * kRestartDepth[db])};

    const size_t group = AlongGroup(e.acrossBand);
    for (int r = 0; r < kAlongBands; ++r) {
        const auto n = static_cast<size_t>(PartnerBand(e.depthBand, r));
        // The mean of the entry's own factor for row r and its partner band's factor for row n.
        // Centre band, depth band 2, ball in row 0: (0.15 + 0.85) * 0.5 = 0.5, so y 625 becomes
        // 312, and 212 in variant 1.
        float factor = (kAlongFactors[db][group][static_cast<size_t>(r)] + kAlongFactors[n][group][n]) * 0.5f;
        if (variant == 1) factor = factor * kDefendingDepth[db];
        const int16_t y = Trunc(static_cast<float>(e.boardY) * factor);
        for (int c = 0; c < kAcrossBands; ++c) {
            const int16_t x =
                Trunc(static_cast<float>(e.boardX) * kAcrossFactors[db][ab][static_cast<size_t>(c)]);
            // Zones run in rows of five, so row 3, column 2 is 17. x depends on the column alone
            // and y on the row alone, which lets SideTargets blend each axis by itself.
            grid[static_cast<size_t>(5 * r + c)][slot] = {x, y};
        }
    }

    // Runs: forward as the ball nears the opponents' goal in possession, back as it nears the own goal
    // while defending, to the side as it moves that way in possession.
    const int dy = e.runY - e.boardY;
    const int dx = e.runX - e.homeX;
    for (int r = 0; r < kAlongBands; ++r) {
        for (int c = 0; c < kAcrossBands; ++c) {
            ShapePoint& p = grid[static_cast<size_t>(5 * r + c)][slot];
            // Row 0 gives runY whole and row 5 leaves the place alone: runY 375 and y 500 in row 2
            // give 225 + 200 = 425. The next line runs the other way, whole in row 5.
            if (dy < 0 && variant == 1) p.y = static_cast<int16_t>(e.runY * (5 - r) / 5 + p.y * r / 5);
            if (dy > 0 && variant == 0) p.y = static_cast<int16_t>(e.runY * r / 5 + p.y * (5 - r) / 5);
            if (variant != 0) continue;
            if (dx < 0) p.x = static_cast<int16_t>(e.runX * (4 - c) / 4 + p.x * c / 4);
            if (dx > 0) p.x = static_cast<int16_t>(e.runX * c / 4 + p.x * (4 - c) / 4);
        }
    }
}

// Main, second and the main's weight for a blend of bands along one axis, as the OpeningSide reads
// them; the other side's are mirrored with the same weight.
struct BandBlend {
    int16_t main = 0;
    int16_t second = 0;
    int16_t weight = 100;
    int16_t otherMain = 0;
    int16_t otherSecond = 0;
};

// Each band is 100 percent wide and its shape holds exactly at its centre; between two centres the
// neighbours are mixed. With edges 256 apart, a ball 448 units across is at 175 percent, in band 1
// with g 75, so band 2 gets weight 25 and band 1 the other 75. At g 25 band 1 would be main with
// 75 and band 0 second. At g 50 both rules give band 1 whole.
BandBlend Blend(int16_t at, int16_t first, float onePercent, const int16_t* edges, int lastBand) {
    const float percent = static_cast<float>(at - first) / onePercent;
    int band = 0;
    // Searching from the top finds the highest edge passed. A ball before the first line stays in
    // band 0, one beyond the last line in the last band.
    for (int k = lastBand; k > 0; --k) {
        if (at > edges[k]) {
            band = k;
            break;
        }
    }
    const float g = percent - static_cast<float>(100 * band);
    const auto b = static_cast<int16_t>(band);
    const auto last = static_cast<int16_t>(lastBand);
    if (g > 50.0f) {
        if (band == lastBand) return {last, last, 100, 0, 0};
        // For the other side main and second change places as well as being mirrored: bands 2 and
        // 1 of five become main 3 and second 2. SideTargets makes up for it by giving that side's
        // main 100 minus the weight, here 75.
        return {static_cast<int16_t>(b + 1), b, static_cast<int16_t>(g - 50.0f),
                static_cast<int16_t>(last - b), static_cast<int16_t>(last - 1 - b)};
    }
    if (band == 0) return {0, 0, 100, last, last};
    return {b, static_cast<int16_t>(b - 1), static_cast<int16_t>(g + 50.0f),
            static_cast<int16_t>(last + 1 - b), static_cast<int16_t>(last - b)};
}

void SetZones(int side, int16_t zone, int16_t zoneX2, int16_t weightX, int16_t zoneY2, int16_t weightY) {
    MatchStateRecord& m = MatchState;
    const auto s = static_cast<size_t>(side);
    m.ShapeZone[s] = zone;
    m.ShapeZoneX2[s] = zoneX2;
    m.ShapeWeightX[s] = weightX;
    m.ShapeZoneY2[s] = zoneY2;
    m.ShapeWeightY[s] = weightY;
}

// With the same zone as main and second the weight has no effect, even for the side that reads it
// as 100 minus the weight.
void SetWholeZone(int side, int zone) {
    const auto z = static_cast<int16_t>(zone);
    SetZones(side, z, z, 100, z, 100);
}

// Side 0 speaks for both sides, as an open-play ball gives them mirrored zones and the same
// weights. ShapeJitter holds the ShapeZone values last used.
bool TeamAZonesUnchanged() {
    const MatchStateRecord& m = MatchState;
    return m.ShapeZone[0] == m.ShapeJitter[0] && m.ShapeZoneX2[0] == m.LastShapeZoneX2[0] &&
           m.ShapeWeightX[0] == m.LastShapeWeightX[0] && m.ShapeZoneY2[0] == m.LastShapeZoneY2[0] &&
           m.ShapeWeightY[0] == m.LastShapeWeightY[0];
}

// True leaves FormationX and FormationY as they are: for a figure off the pitch or busy, a throw's
// receiver, one with a running OffsideTimer, and the centre taker in phases 29 and 11.
bool KeepsOwnTarget(int16_t figure) {
    const MatchStateRecord& m = MatchState;
    const MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
    if (!OnPitch(figure) || f.State > kLastFreeState) return true;
    if (figure == m.ThrowReceiver || f.OffsideTimer != 0) return true;
    return figure == m.CentreTaker && (m.MatchPhase == 29 || m.MatchPhase == 11);
}

void SideTargets(int side) {
    const MatchStateRecord& m = MatchState;
    const PitchGeometryRecord& g = PitchGeometry;
    const auto s = static_cast<size_t>(side);
    const bool opening = side == m.OpeningSide;
    const auto& shapes = m.TeamShapes[s];
    const int wx = opening ? m.ShapeWeightX[s] : 100 - m.ShapeWeightX[s];
    const int wy = opening ? m.ShapeWeightY[s] : 100 - m.ShapeWeightY[s];
    const auto z = static_cast<size_t>(m.ShapeZone[s]);
    const auto zx = static_cast<size_t>(m.ShapeZoneX2[s]);
    const auto zy = static_cast<size_t>(m.ShapeZoneY2[s]);
    // The bench slots hold figures off the pitch and have no place in a shape.
    for (int slot = 1; slot <= kShapeSlots; ++slot) {
        const int16_t figure = m.SlotFigure[s][static_cast<size_t>(slot)];
        if (KeepsOwnTarget(figure)) continue;
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(figure)];
        f.PlayedOutfield = 1;
        const auto k = static_cast<size_t>(slot - 1);
        // Moves from the second zone toward the main one by the weight: 400 and 500 at 25 give
        // 425. The side other than OpeningSide subtracts the result from the opposite lines, which
        // turns its shape to face the other way.
        const int u = shapes[zx][k].x + (shapes[z][k].x - shapes[zx][k].x) * wx / 100;
        const int t = shapes[zy][k].y + (shapes[z][k].y - shapes[zy][k].y) * wy / 100;
        int x = opening ? g.TouchLineLeftX + u : g.TouchLineRightX - u;
        const int y = opening ? g.GoalLineTopY + t : g.GoalLineBottomY - t;
        if (m.MatchPhase == 6) {
            // The throw draws the shape toward its touchline.
            if (opening) {
                // Both ways close 30 percent of the gap to the touchline: here a u of 600 becomes
                // 420.
                if (m.ThrowInX < g.CentreX)
                    x = g.TouchLineLeftX + u * 70 / 100;
                else
                    x += (g.TouchLineRightX - x) * 30 / 100;
            } else {
                if (m.ThrowInX > g.CentreX)
                    x = g.TouchLineRightX - u * 70 / 100;
                else
                    x -= (x - g.TouchLineLeftX) * 30 / 100;
            }
        }
        if (side == 1 && f.BallDistance < kNearBall && m.Possession == 0)
            x += MatchPlayer[kBallFigure].X < g.CentreX ? kNearBallShift : -kNearBallShift;
        f.FormationX = static_cast<int16_t>(x);
        f.FormationY = static_cast<int16_t>(y);
    }
}

} // namespace

void ResetFormationStatics() {
    WorkTactic.fill(0);
    ShapeGrid = {};
}

void InitMatchTactics() {
    MatchStateRecord& m = MatchState;
    // SlotFigure comes first because ApplyTacticInstructions finds the figures through it.
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < kSquadFigures; ++slot)
            m.SlotFigure[static_cast<size_t>(side)][static_cast<size_t>(slot)] =
                static_cast<int16_t>(FigureOf(side, slot));
    for (int16_t side = 0; side < 2; ++side) {
        Football_LoadTeamTactic(side);
        // A copy, because BuildTeamShapes mirrors WorkTactic in place while MatchTactics has to
        // keep the loaded form.
        WorkTactic = MatchTactics[static_cast<size_t>(side)];
        ApplyTacticInstructions(side);
        BuildTeamShapes(side);
    }
}

// Goes through SlotFigure, so a changed line-up needs another call to hand the instructions to the
// new figures. Slots past the tactic's entries are set to 0, and a feed of 0 or below becomes 0.
void ApplyTacticInstructions(int16_t side) {
    const auto s = static_cast<size_t>(side);
    const TacticRecord& tactic = MatchTactics[s];
    CheckTactic(tactic, side);
    const auto& slots = MatchState.SlotFigure[s];
    for (int slot = 0; slot < kSquadFigures; ++slot) {
        MatchPlayerRecord& f = MatchPlayer[static_cast<size_t>(slots[static_cast<size_t>(slot)])];
        if (slot >= kTacticEntries) {
            f.ShootOnSight = f.LongBall = f.CrossBall = f.Feed = 0;
            continue;
        }
        const uint8_t* e = tactic.data() + kTacticEntrySize * static_cast<size_t>(slot);
        f.ShootOnSight = e[kTacticShootOnSight] != 0 ? 1 : 0;
        f.LongBall = e[kTacticLongBall] != 0 ? 1 : 0;
        f.CrossBall = e[kTacticCross] != 0 ? 1 : 0;
        // The fed slot itself: whoever fills it when the pass is made gets the feed.
        const int feed = FeedValue(tactic, slot);
        f.Feed = feed <= 0 ? 0 : static_cast<uint8_t>(feed);
    }
}

// WorkTactic must hold a freshly loaded record: the across values are flipped in place, so a
// second call on the same copy would flip them back. Each build is scaled once, since scaling also
// works in place.
void BuildTeamShapes(int16_t side) {
    CheckTactic(WorkTactic, side);
    for (int entry = 0; entry < kTacticEntries; ++entry) {
        SetEntryWord(WorkTactic, entry, kTacticRow,
                     static_cast<int16_t>(kTacticGridRows - 1 - EntryWord(WorkTactic, entry, kTacticRow)));
        SetEntryWord(WorkTactic, entry, kTacticRunRow,
                     static_cast<int16_t>(kTacticGridRows - 1 - EntryWord(WorkTactic, entry, kTacticRunRow)));
    }
    BuildShapeGrid(0);
    BuildShapeGrid(1);
    ScaleShapeGrid(0);
    ScaleShapeGrid(1);
    auto& shapes = MatchState.TeamShapes[static_cast<size_t>(side)];
    // Variant 1 follows variant 0, so its zone z sits at kVariantZones + z, the shift
    // ChooseShapeZones adds.
    for (int v = 0; v < 2; ++v)
        for (int z = 0; z < kVariantZones; ++z)
            shapes[static_cast<size_t>(kVariantZones * v + z)] =
                ShapeGrid[static_cast<size_t>(v)][static_cast<size_t>(z)];
}

void BuildShapeGrid(int16_t variant) {
    auto& grid = ShapeGrid[static_cast<size_t>(variant & 1)];
    for (int entry = 1; entry < kTacticEntries; ++entry) BuildEntry(grid, variant & 1, entry);
}

void ScaleShapeGrid(int16_t variant) {
    for (auto& zone : ShapeGrid[static_cast<size_t>(variant & 1)]) {
        for (ShapePoint& p : zone) {
            p.x = static_cast<int16_t>(p.x * kScalePercent / 100);
            p.y = static_cast<int16_t>(p.y * kScalePercent / 100);
        }
    }
}

void ChooseShapeZones() {
    const MatchStateRecord& m = MatchState;
    // While held, the old zones stay, and FormationTargets then finds nothing changed and keeps
    // the targets.
    if (m.FormationHoldSteps != 0 || m.MatchPhase == 18) return;
    const int possession = m.Possession & 1;
    const int kicking = m.CentreKickSide & 1;
    switch (m.MatchPhase) {
        case 8:
            SetWholeZone(possession, kCornerZone);
            SetWholeZone(possession ^ 1, kCornerDefenceZone);
            return;
        case 9:
        case 10:
        case 11:
        case 25:
        case 27:
        case 29:
            SetWholeZone(kicking, kCentreKickZone);
            SetWholeZone(kicking ^ 1, kVariantZones + kCentreKickZone);
            return;
        case 4:
        case 7:
        case 12:
        case 13:
            SetWholeZone(kicking, kRestartZone);
            SetWholeZone(kicking ^ 1, kVariantZones + kRestartZone);
            return;
        default: break;
    }
    const PitchGeometryRecord& g = PitchGeometry;
    const BandBlend across =
        Blend(m.BallAheadX2, g.TouchLineLeftX, kBandXPercent, g.BandX.data(), kAcrossBands - 1);
    const BandBlend along =
        Blend(m.BallAheadY2, g.GoalLineTopY, kBandYPercent, g.BandY.data(), kAlongBands - 1);
    const int opening = m.OpeningSide & 1;
    for (int side = 0; side < 2; ++side) {
        const bool o = side == opening;
        const int column = o ? across.main : across.otherMain;
        const int columnX2 = o ? across.second : across.otherSecond;
        const int row = o ? along.main : along.otherMain;
        const int rowY2 = o ? along.second : along.otherSecond;
        const int shift = side == possession ? 0 : kVariantZones;
        // Main zone, then the neighbour column in the same row, then the neighbour row in the same
        // column. Column 2, row 3 with second column 1 and second row 2 gives 17, 16 and 12 before
        // the shift.
        SetZones(side, static_cast<int16_t>(column + 5 * row + shift),
                 static_cast<int16_t>(columnX2 + 5 * row + shift), across.weight,
                 static_cast<int16_t>(column + 5 * rowY2 + shift), along.weight);
    }
}

// Has to follow ChooseShapeZones, whose zones and weights it reads. They are stored as the last
// used only after both sides have their targets, ready for the next call's comparison.
void FormationTargets() {
    if (TeamAZonesUnchanged()) return;
    SideTargets(0);
    SideTargets(1);
    MatchStateRecord& m = MatchState;
    m.ShapeJitter = m.ShapeZone;
    m.LastShapeZoneX2 = m.ShapeZoneX2;
    m.LastShapeWeightX = m.ShapeWeightX;
    m.LastShapeZoneY2 = m.ShapeZoneY2;
    m.LastShapeWeightY = m.ShapeWeightY;
}
