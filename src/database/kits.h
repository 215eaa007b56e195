// The kits of every team: home and away, the shirt designs' colour slots and the colours themselves.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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
