// The standard tactics, the kits of every team, the club colour ramps and the generic graphics.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "menus/screendata.h"

// TacticRecord entries: 11 of 20 bytes, entry k for team-sheet place k (shirt k + 1).
constexpr size_t kTacticEntrySize = 20;
constexpr int kTacticEntries = 11;
constexpr size_t kTacticColumnBand = 0; // Column / 3
constexpr size_t kTacticRowBand = 1;    // low 4 bits Row / 3
constexpr size_t kTacticRow = 5;        // i16, across 0 .. 14 from the left touchline as the side attacks
constexpr size_t kTacticColumn = 7;     // i16, depth 0 .. 17 from the own goal
constexpr size_t kTacticRunRow = 9;
constexpr size_t kTacticRunColumn = 11;
constexpr size_t kTacticFeed = 13; // u32, bits 0-4 the place fed (signed), 31 none
constexpr size_t kTacticShootOnSight = 17;
constexpr size_t kTacticLongBall = 18;
constexpr size_t kTacticCross = 19;
static_assert(kTacticEntries * kTacticEntrySize == kTacticRecordSize);
constexpr uint8_t kTacticNoFeed = 31;
constexpr int kFormationCount = 8;
constexpr int kTacticStyles = 12;

constexpr int16_t kTacticGridRows = 15;    // across
constexpr int16_t kTacticGridColumns = 18; // deep

// The standard tactics: 96 records back to back, tactic n at n x 220.
constexpr const char* kTacticsFileName = "tactics\\tactics.dat";
constexpr uint32_t kTacticsFileSize = kStandardTactics * kTacticRecordSize;

// What of the record no engine can play (a place or a run off the grid, a band outside it, a feed to no
// team-mate, a habit other than 0 or 1), with its entry; nullptr when there is nothing.
const char* TacticRecordFault(const TacticRecord& tactic, int* entry);

// Standard tactic n (formation n / 12, style n mod 12) read from the tactics file into the record. A
// number outside 0 .. 95 ends the run with "Invalid formation requested in GetComputerTactics()"; a
// missing file, one of another size or a record that TacticRecordFault refuses ends it naming the file.
void GetComputerTactics(TacticRecord& destination, int16_t tactic);

// TacticNumber: 0 .. 95 standard (formation x 12 + style), 96 .. 107 custom tactic 1 .. 12. A number
// outside 0 .. 107 ends the run: the name tables and the custom tactics end there.
constexpr int16_t kFirstCustomTactic = 96;
// Below 96 the formation's name ("4-4-2" ...); from 96 "Custom 1" .. "Custom 12".
int16_t FormationName(int16_t tactic);
// Below 96 the style's name; -1 for a custom tactic.
int16_t TacticName(int16_t tactic);
// A standard tactic read into the shared buffer (each call overwrites it), or the custom tactic itself.
TacticRecord* GetTactic(int16_t tactic);
// Every custom tactic empty (entry 0's Row -1, nothing else changed); the human side plays the
// standard tactic of its club's formation and its manager's style, option 0.
void ResetCustomTactics();
// True when the custom tactic is empty.
bool CustomTacticEmpty(const TacticRecord& tactic);

// ---- Kits ----

// A team's home or away kit: 24 words. Word 1 is the shirt design (0 .. 115), words 8 .. 10 the
// design's colours 1 .. 3, 11 .. 23 the other parts' colours; words 0 and 2 .. 7 are the 3D view's.
constexpr int kKitTeams = 1406;
constexpr int kKitWords = 24;
constexpr int kShirtDesigns = 116;
constexpr int kDesignSlots = 3;
constexpr int kKitColours = 40; // hue = colour / 4, shade = colour mod 4 (0 lightest)
constexpr size_t kKitDesign = 1;
constexpr size_t kKitDesignColour1 = 8;
using KitRecord = std::array<int16_t, kKitWords>;
static_assert(sizeof(KitRecord) == 48);

extern const std::array<KitRecord, kKitTeams> HomeKits;
extern const std::array<KitRecord, kKitTeams> AwayKits;
// Per design, the design colours (1 .. 3) it shows, in order; 0 ends the list.
extern const std::array<std::array<uint8_t, kDesignSlots>, kShirtDesigns> DesignColourSlots;
// Red, green and blue of every kit colour.
extern const std::array<std::array<uint8_t, 3>, kKitColours> ClubColourTable;

// The pairs of shown colours of the two kits that share a hue with shades at most 2 apart.
int16_t DesignsClash(const KitRecord& a, const KitRecord& b);
// which 0: the home team's home kit; else the away team's kit (home, or away when that clashes less
// with the home team's home kit). A team outside 0 .. 1405 ends the run.
const KitRecord* ChooseKit(int16_t homeTeam, int16_t awayTeam, int16_t which);
// The first and the second design colour of the team's home kit.
int16_t GetHomeKitColourA(int16_t team);
int16_t GetHomeKitColourB(int16_t team);
// The team's home kit; a team outside 0 .. 1405 ends the run with the caller's name.
const KitRecord& HomeKitOf(int16_t team, const char* caller);

// The first team whose away kit clashes with its home kit, or -1; the build checks the tables with it.
constexpr int
FirstClashingAwayKit(const std::array<KitRecord, kKitTeams>& home,
                     const std::array<KitRecord, kKitTeams>& away,
                     const std::array<std::array<uint8_t, kDesignSlots>, kShirtDesigns>& slots) {
    for (int team = 0; team < kKitTeams; ++team) {
        const KitRecord& a = home[size_t(team)];
        const KitRecord& b = away[size_t(team)];
        for (uint8_t sa : slots[size_t(a[kKitDesign])]) {
            if (sa == 0) break;
            for (uint8_t sb : slots[size_t(b[kKitDesign])]) {
                if (sb == 0) break;
                const int ca = a[kKitDesignColour1 + sa - 1], cb = b[kKitDesignColour1 + sb - 1];
                const int shades = ca % 4 - cb % 4;
                if (ca / 4 == cb / 4 && shades >= -2 && shades <= 2) return team;
            }
        }
    }
    return -1;
}

// ---- Club colours and generic graphics ----

// 256 entries of three 6-bit components: 0 .. 63 the generic graphic's own palette, then club colour
// ramps 0, 1 and 2 of 64 entries each.
constexpr int kPaletteEntries = 256;
constexpr int kGenericPaletteEntries = 64;
constexpr uint32_t kGenericPaletteBytes = kGenericPaletteEntries * 3;
constexpr int kClubColourRamps = 3;
extern std::array<uint8_t, kPaletteEntries * 3> GfxGenPalette;

// Ramp s: from black to the colour over entries 64 + 64s .. 95 + 64s, then on to a light tint.
void SetClubColourRamp(int16_t s, uint8_t red, uint8_t green, uint8_t blue);
// Entries first .. last from colour 1 to colour 2, each a 6-bit component in bits 8k .. 8k + 5.
void PaletteRamp(uint8_t* palette, int16_t first, int16_t last, uint32_t colour1, uint32_t colour2);

struct GenericGraphic {
    const char* name;
    int16_t frames;
    int16_t width;
    int16_t height;
    uint8_t* pixels;  // width x height x frames palette indices, discardable
    uint8_t* palette; // the file's palette, discardable
};
constexpr int kGenericGraphics = 1;
constexpr int16_t kBallGraphic = 0;
extern std::array<GenericGraphic, kGenericGraphics> GenericGraphics;

// Loads "gfxgen\<name>.gfx" and its ".pal" when they are not in memory. A file that is not a whole
// GFX0 graphic of 1-byte pixels, or a palette shorter than 64 entries, ends the run.
GenericGraphic& GfxGenLoadGraphic(int16_t n);
// Draws the frame at (x, y) through the whole palette; palette entry 0 is transparent.
void GfxGenDrawGraphic(int16_t n, int16_t frame, int16_t x, int16_t y);
void FreeGenericGraphics();
