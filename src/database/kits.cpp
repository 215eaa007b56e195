/*
 * Picks the kits for a match by counting how many colours of two designs are too close. ChooseKit
 * fetches records through HomeKitOf, which checks the team number, and lets DesignsClash compare
 * both away-team kits with the home kit.
 */
#include "database/kits.h"

#include "platform/debug.h"

// Each row is one colour family of four shades; DesignsClash divides by 4 to find the family, so
// colours cannot be moved between rows freely.
const std::array<std::array<uint8_t, 3>, kKitColours> ClubColourTable = {{
    {0x5E, 0x56, 0x56}, {0x43, 0x43, 0x43}, {0x41, 0x3C, 0x3C}, {0x37, 0x30, 0x30}, // dark greys
    {0x29, 0x86, 0xE2}, {0x00, 0x65, 0xDA}, {0x00, 0x30, 0xB4}, {0x1A, 0x1A, 0x56}, // blues
    {0x8E, 0x48, 0x22}, {0x65, 0x30, 0x00}, {0x56, 0x29, 0x00}, {0x48, 0x22, 0x00}, // browns
    {0xBB, 0x37, 0x73}, {0xAD, 0x00, 0x48}, {0x6C, 0x00, 0x3C}, {0x48, 0x00, 0x22}, // maroons
    {0x29, 0xD3, 0x00}, {0x00, 0x97, 0x00}, {0x0C, 0x65, 0x00}, {0x13, 0x41, 0x00}, // greens
    {0xDA, 0x8E, 0x4F}, {0xE2, 0x65, 0x00}, {0xBB, 0x48, 0x00}, {0xAD, 0x30, 0x00}, // oranges
    {0xB4, 0x4F, 0xF0}, {0xB4, 0x1A, 0xE9}, {0x73, 0x0C, 0xCA}, {0x41, 0x00, 0x97}, // purples
    {0xF0, 0x00, 0x00}, {0xBB, 0x0C, 0x0C}, {0x9E, 0x00, 0x00}, {0x41, 0x0C, 0x13}, // reds
    {0xF0, 0xF0, 0xF0}, {0xBB, 0xBB, 0xBB}, {0x86, 0x86, 0x86}, {0x65, 0x65, 0x65}, // whites and greys
    {0xF0, 0xF0, 0x00}, {0xCA, 0xCA, 0x00}, {0xC2, 0xA6, 0x0C}, {0xB4, 0x7F, 0x00}, // yellows
}};

int16_t DesignsClash(const KitRecord& a, const KitRecord& b) {
    int16_t clashes = 0;
    for (uint8_t sa : DesignColourSlots[size_t(a[kKitDesign])]) {
        // Slots count from 1, and a 0 ends a design's list early.
        if (sa == 0) break;
        if (sa > kDesignSlots) FatalError("ERROR: DesignsClash  ClashColour=%d\n", sa);
        for (uint8_t sb : DesignColourSlots[size_t(b[kKitDesign])]) {
            if (sb == 0) break;
            if (sb > kDesignSlots) FatalError("ERROR: DesignsClash  ClashColour=%d\n", sb);
            const int ca = a[kKitDesignColour1 + sa - 1], cb = b[kKitDesignColour1 + sb - 1];
            const int shades = ca % 4 - cb % 4;
            // Colours 4 and 6 share family 1 and lie two shades apart, so they clash; 4 and 7 are
            // three apart and do not. Every clashing pair counts, so one slot can add several.
            if (ca / 4 == cb / 4 && shades >= -2 && shades <= 2) ++clashes;
        }
    }
    return clashes;
}

const KitRecord& HomeKitOf(int16_t team, const char* caller) {
    // A team number is used as a row of the tables: one outside them would read past their end.
    if (team < 0 || team >= kKitTeams) FatalError("Error: %s(): team %d has no kit\n", caller, team);
    return HomeKits[size_t(team)];
}

const KitRecord* ChooseKit(int16_t homeTeam, int16_t awayTeam, int16_t which) {
    const KitRecord& home = HomeKitOf(homeTeam, "ChooseKit");
    // The away team's number is not looked at when the home kit is asked for.
    if (which == 0) return &home;
    const KitRecord& awayHome = HomeKitOf(awayTeam, "ChooseKit");
    const KitRecord& awayAway = AwayKits[size_t(awayTeam)];
    // The away kit must clash strictly less; on a tie the away team keeps its home kit.
    return DesignsClash(home, awayAway) < DesignsClash(home, awayHome) ? &awayAway : &awayHome;
}

int16_t GetHomeKitColourA(int16_t team) {
    return HomeKitOf(team, "GetHomeKitColourA")[kKitDesignColour1];
}

int16_t GetHomeKitColourB(int16_t team) {
    return HomeKitOf(team, "GetHomeKitColourB")[kKitDesignColour1 + 1];
}
