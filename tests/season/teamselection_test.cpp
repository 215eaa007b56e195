/*
 * Tests how a club or a nation fills its team: who wins a single place, who is barred from it, and
 * what a whole selection does with shirts, captain, loans and bans. The fixtures build a world,
 * add players who differ in a few chosen respects, point SquadManager at the club's manager and
 * build SquadList. PickPlayerForSlot then answers for one place, while SelectClubTeam and
 * CompleteClubTeam hand out shirts that are read back through the list. SquadManager and SquadList
 * are global state, so players must be added and the manager set before the list is built and a
 * team selected. Changes to the stat tables last until Prepare sets the world up anew.
 */
#include "season/teamselection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/attributes.h"
#include "database/club.h"
#include "database/fixturetable.h"
#include "database/player.h"
#include "database/smalltables.h"
#include "platform/debug.h"
#include "season/calendar.h"
#include "season/nationalsquads.h"
#include "season/squadlist.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/world.h"

namespace {

// What ran through the day-process hook, in order, as name and argument. It grows until someone
// clears it, so a test that compares it whole has to empty it before the selection it looks at.
std::vector<std::string> g_calls;

void RecordCall(const char* name, int16_t argument) {
    g_calls.push_back(std::string(name) + "(" + std::to_string(argument) + ")");
}

// A club of the played nation's top division whose players the test makes, every one of them with the
// same stats wherever he plays, so that only form, position group and side tell them apart.
class SelectionTest : public SeasonTest {
protected:
    static constexpr int16_t kClub = 0;

    void SetUp() override {
        SeasonTest::SetUp();
        Prepare();
    }
    // Starts over with an empty squad. The tests that run through a table of cases call it for
    // each case, since players left from the last one would compete for the same place. Player
    // numbers and formations from before the call no longer hold.
    void Prepare() {
        ResetDatabaseState();
        world_ = BuildWorld({.nation = 1, .squadSize = 0});
        // Gives all the positions in a group of 13 entries the value of position 5, so a stat
        // counts the same wherever a man plays. For row 1, column 2 the group starts at 104 + 26 =
        // 130 and its source is entry 135. Copying in place is sound because position 5 just
        // writes itself.
        for (int row = 0; row < kProfileRows; ++row)
            for (int column = 0; column < kStatCurveColumns; ++column)
                for (int position = 0; position < kStatPositions; ++position)
                    StatCurveTable[static_cast<size_t>(row * 104 + column * 13 + position)] =
                        StatCurveTable[static_cast<size_t>(row * 104 + column * 13 + 5)];
        SquadManager = world_.managers[kClub];
        g_calls.clear();
    }
    // The hook is global, so RecordCall must not stay installed when the next test begins.
    void TearDown() override {
        SetDayProcessHook(nullptr);
        SeasonTest::TearDown();
    }

    // Written in the cases as {position, side, morale}. For a player, side 1 is left-footed, 2
    // right-footed and 3 two-footed; for a place, 0 is the centre and 3 means either side. Morale
    // is what the tests turn to make one man stronger than another.
    struct Wanted {
        int32_t position = 6;
        int32_t side = 3;
        int32_t morale = 40;
    };
    // A squad player like every other but for what is asked.
    static int16_t AddPlayer(Wanted w, int16_t club = kClub) {
        // Fitness, stats, appearances and experience are the same for everybody, so that a
        // difference in the pick can be put down to the three wanted values.
        PlayerShape shape{.club = club, .position = w.position, .morale = w.morale, .fitness = 60};
        shape.physicalStats = 40;
        shape.abilityStats = 200;
        shape.abilityCurve = 120;
        int16_t p = AddFullPlayer(shape);
        SetPlayerSide(p, w.side);
        SetPlayerCareerApps(p, 300);
        SetPlayerExp(p, 10);
        return p;
    }
    // Keeps the order asked for, so an index into the result is also the index into the wanted
    // list.
    static std::vector<int16_t> AddPlayers(const std::vector<Wanted>& wanted) {
        std::vector<int16_t> players;
        for (const Wanted& w : wanted) players.push_back(AddPlayer(w));
        return players;
    }
    // Rebuilds the list first, so changes made to players since the last pick count. The pick
    // gives no shirt, and asking again can therefore return the same man. Mind the last two
    // arguments: here code comes before friendly, while PickPlayerForSlot takes friendly first.
    static int16_t Pick(int16_t position, int16_t side, int16_t substitute = 0, int16_t code = 0,
                        int16_t friendly = 0) {
        BuildSquadList(kClub);
        return PickPlayerForSlot(position, side, kClub, substitute, 0, friendly, code);
    }
    // Reads SquadList, so it sees just the players in the list as last built. A player of another
    // club is left out even if he wears a shirt. Were two men to hold one number, the later in the
    // list would replace the earlier, and the map would come out smaller.
    static std::map<int32_t, int16_t> Shirts(int16_t club) {
        std::map<int32_t, int16_t> shirts;
        for (int16_t p : SquadList)
            if (p >= 0 && GetPlayerClub(p) == club && GetPlayerShirt(p) != 0) shirts[GetPlayerShirt(p)] = p;
        return shirts;
    }
    // The manager's formation and variant (Outlook / 20).
    void SetFormation(int32_t formation, int variant) {
        // Goes to whoever SquadManager names, so that must be set beforehand.
        Write(PlayerPermRecords[static_cast<size_t>(SquadManager)], kPermTactic,
              static_cast<uint32_t>(formation));
        // The 7 keeps the value inside its band of twenty: variant 4 is stored as 87, and 87 / 20
        // gives 4 again. The profile row belongs to everyone who refers to it, not to the manager
        // alone.
        PersonalityProfileTable[static_cast<size_t>(GetPlayerPersonalityStats(SquadManager))][6] =
            static_cast<uint8_t>(20 * variant + 7);
    }

    World world_;
};

// Two squad players and the place: A the first in the list, B the second.
TEST_F(SelectionTest, PickerFactors) {
    // The rows with a penalty come in pairs around the point where it would level the two men. A
    // left-footer with morale 50 on the right still beats a right-footer at 15 but loses to one at
    // 25, which pins the loss to about half. Where no penalty is due, a rival at 48 is enough to
    // show it, since even a small loss would let him win.
    struct {
        const char* name;
        int16_t position, side;
        Wanted a, b;
        char winner;
    } cases[] = {
        {"a left foot on the right scores half", 6, 2, {6, 1, 50}, {6, 2, 15}, 'A'},
        {"  ... and no more", 6, 2, {6, 1, 50}, {6, 2, 25}, 'B'},
        {"a right foot on the left scores half", 6, 1, {6, 2, 50}, {6, 1, 25}, 'B'},
        {"a foot to one side in the centre scores 80%", 6, 0, {6, 1, 50}, {6, 0, 33}, 'A'},
        {"  ... and no more", 6, 0, {6, 2, 50}, {6, 0, 43}, 'B'},
        {"two-footed scores in full on the right", 6, 2, {6, 3, 50}, {6, 2, 48}, 'A'},
        {"two-footed scores in full on the left", 6, 1, {6, 3, 50}, {6, 1, 48}, 'A'},
        {"two-footed scores in full in the centre", 6, 0, {6, 3, 50}, {6, 0, 48}, 'A'},
        {"either side: no factor", 6, 3, {6, 1, 50}, {6, 2, 48}, 'A'},
        {"the goalkeeper's place has no side", 0, 1, {0, 2, 50}, {0, 1, 48}, 'A'},
        {"a defender in midfield loses 20%", 6, 3, {2, 3, 50}, {6, 3, 33}, 'A'},
        {"  ... and no more", 6, 3, {2, 3, 50}, {6, 3, 43}, 'B'},
        {"one group: nothing lost", 9, 3, {5, 3, 50}, {9, 3, 48}, 'A'},
        {"a forward in defence", 1, 3, {11, 3, 50}, {1, 3, 43}, 'B'},
        {"equal scores: the first in the list", 6, 3, {6, 3, 40}, {6, 3, 40}, 'A'},
        {"equal scores: the first in the list", 6, 3, {8, 3, 40}, {5, 3, 40}, 'A'},
    };
    for (const auto& c : cases) {
        Prepare();
        int16_t a = AddPlayer(c.a);
        int16_t b = AddPlayer(c.b);
        // A was added first and so stands first in the list, which is what decides the two rows
        // with equal scores.
        EXPECT_EQ(Pick(c.position, c.side), c.winner == 'A' ? a : b) << c.name;
    }
}

// A is far stronger than B, with morale 60 against 20, so a pick of B shows that A was barred and
// not merely marked down. The second table keeps the same two men and expects A. Code 21 is
// checked against ties in cup 1 and code 116 against ties in cup 6.
TEST_F(SelectionTest, WhoCannotBePicked) {
    struct {
        const char* name;
        void (*spoil)(int16_t a);
        int16_t code;
    } cases[] = {
        {"a reserve not taken on", [](int16_t a) { SetPlayerWage(a, 0); }, 0},
        {"a shirt already", [](int16_t a) { SetPlayerShirt(a, 14); }, 0},
        {"suspended", [](int16_t a) { SetPlayerSuspension(a, 1); }, 0},
        {"on international duty", [](int16_t a) { SetPlayerIntDuty(a, 1); }, 0},
        {"injured", [](int16_t a) { SetPlayerInjFlag(a, 1); }, 0},
        {"cup-tied elsewhere in cup 1", [](int16_t a) { SetPlayerCupTied(a, 9, 1); }, 21},
        {"cup-tied elsewhere in cup 6", [](int16_t a) { SetPlayerCupTied(a, 9, 6); }, 116},
    };
    for (const auto& c : cases) {
        Prepare();
        int16_t a = AddPlayer({6, 3, 60});
        int16_t b = AddPlayer({6, 3, 20});
        // Spoiled before Pick builds the list, so the condition is in place for both the list and
        // the choice.
        c.spoil(a);
        EXPECT_EQ(Pick(6, 3, 0, c.code), b) << c.name;
    }
    // What does not stand in the way.
    struct {
        // Near misses of the bars above: the ban is there but has not begun, or the tie is to this
        // very club, to another cup, or meets a match in which cup ties do not count.
        const char* name;
        void (*set)(int16_t a);
        int16_t code;
    } fine[] = {
        {"a ban still waiting", [](int16_t a) { SetPlayerSuspension(a, 1), SetPlayerBanwait(a, 1); }, 0},
        {"cup-tied to this club", [](int16_t a) { SetPlayerCupTied(a, kClub, 1); }, 21},
        {"cup-tied in another cup", [](int16_t a) { SetPlayerCupTied(a, 9, 2); }, 21},
        {"cup-tied, in a friendly", [](int16_t a) { SetPlayerCupTied(a, 9, 6); }, 117},
        {"cup-tied, in an international", [](int16_t a) { SetPlayerCupTied(a, 9, 6); }, 118},
        {"cup-tied, in the league", [](int16_t a) { SetPlayerCupTied(a, 9, 0); }, 0},
    };
    for (const auto& c : fine) {
        Prepare();
        int16_t a = AddPlayer({6, 3, 60});
        AddPlayer({6, 3, 20});
        c.set(a);
        EXPECT_EQ(Pick(6, 3, 0, c.code), a) << c.name;
    }
}

TEST_F(SelectionTest, ALeagueClubKeepsItsGoalForGoalkeepers) {
    std::vector<int16_t> outfield;
    // Morale runs 40, 41, 42 and round again, so the best are numbers 2, 5, 8 and so on. Equal
    // scores go to the first in the list, which makes outfield[2] the answer wherever an outfield
    // player may be taken.
    for (int k = 0; k < 20; ++k) outfield.push_back(AddPlayer({6, 3, 40 + k % 3}));
    int16_t manager = AddPlayer({0, 3, 40});
    SetPlayerManager(manager, 1); // a manager counts as no goalkeeper
    // Nobody fits, and the reserves are not kept yet: nobody is picked.
    EXPECT_EQ(Pick(0, 3), -1);
    // A substitute may be anybody.
    EXPECT_EQ(Pick(0, 3, 1), outfield[2]);
    // A club outside the played leagues takes whoever is best.
    SetClubDivision(kClub, 5);
    // Division 5 is outside the played leagues; the club goes back to division 0 afterwards so
    // that the next step tests the full list and nothing else.
    EXPECT_EQ(Pick(0, 3), outfield[2]);
    SetClubDivision(kClub, 0);
    // So does a club whose list is full.
    for (int k = 0; k < 12; ++k) AddPlayer({6, 3, 30});
    // Twenty and twelve make 32 outfield players, as many as the list can hold. With no room left
    // for a goalkeeper, the place is no longer held open.
    EXPECT_EQ(Pick(0, 3), outfield[2]);
    int16_t keeper = AddPlayer({0, 3, 60});
    BuildSquadList(kClub);
    EXPECT_EQ(SquadCount, 32); // the keeper found no room
    // An injured man in a full list gives way: the goalkeeper who was left out takes over his
    // entry, number 5. Once a goalkeeper is listed, the goal is his again.
    SetPlayerInjFlag(outfield[5], 1);
    BuildSquadList(kClub);
    EXPECT_EQ(SquadList[5], keeper);
    EXPECT_EQ(PickPlayerForSlot(0, 3, kClub, 0, 0, 0, 0), keeper);
}

// A friendly's place goes by the player's fit for it, as in any match, with his caps against him: a
// cap costs 0.3% of his score, fifty caps or more 15%, less than another group's 20%.
TEST_F(SelectionTest, AFriendlyPicksByThePlaceAndRestsTheCapped) {
    // Forty caps cost 12%, enough to put morale 42 behind 40. Eighty would cost 24% but stop at
    // 15%, which does not undo a lead of 60 over 40, nor outweigh the 20% a goalkeeper loses in
    // midfield.
    const struct {
        const char* name;
        Wanted a, b;
        int32_t capsA, capsB;
        char match, friendly;
    } cases[] = {
        {"the stronger either way", {6, 3, 0}, {6, 3, 60}, 30, 0, 'B', 'B'},
        {"an equal without caps", {6, 3, 40}, {6, 3, 40}, 10, 0, 'A', 'B'},
        {"a little stronger, much capped", {6, 3, 42}, {6, 3, 40}, 40, 0, 'A', 'B'},
        {"much stronger, much capped", {6, 3, 60}, {6, 3, 40}, 80, 0, 'A', 'A'},
        {"a keeper against a capped midfielder", {0, 3, 40}, {6, 3, 40}, 0, 80, 'B', 'B'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare();
        const int16_t a = AddPlayer(c.a), b = AddPlayer(c.b);
        SetPlayerCaps(a, c.capsA);
        SetPlayerCaps(b, c.capsB);
        // Both picks carry code 117, so it is the friendly argument and not the match code that
        // brings the caps into play.
        EXPECT_EQ(Pick(6, 3, 0, 117, 0), c.match == 'A' ? a : b);
        EXPECT_EQ(Pick(6, 3, 0, 117, 1), c.friendly == 'A' ? a : b);
    }
}

// With kNationalSide in place of a club, the fifth argument is the nation, and a place in
// NationalTeam does what a shirt does at a club: it keeps a man from being picked twice.
TEST_F(SelectionTest, NationalSides) {
    int16_t a = AddPlayer({6, 3, 60});
    int16_t b = AddPlayer({6, 3, 40});
    BuildSquadList(kClub);
    // The stronger man already stands in nation 3's team, so the weaker one has to be chosen for
    // it.
    NationalTeam[3][7] = a;
    EXPECT_EQ(PickPlayerForSlot(6, 3, kNationalSide, 0, 3, 0, 0), b);
    // The pick itself raises the experience AddPlayer set, from 10 to 11. A caller who merely asks
    // who would be chosen changes the player.
    EXPECT_EQ(GetPlayerExperience(b), 11);
    // Another nation's team does not hold him.
    SetPlayerShirt(a, 5); // a club shirt is no matter for a nation
    EXPECT_EQ(PickPlayerForSlot(6, 3, kNationalSide, 1, 4, 0, 0), a);
    EXPECT_EQ(GetPlayerExperience(a), 11); // a substitute without caps
    // With two caps the same substitute's pick adds nothing, and he stays at 11.
    SetPlayerCaps(a, 2);
    EXPECT_EQ(PickPlayerForSlot(6, 3, kNationalSide, 1, 4, 0, 0), a);
    EXPECT_EQ(GetPlayerExperience(a), 11);
    // With both men injured nobody is left, so the pick returns -1 and, at debug level 1, prints
    // the nation's number.
    SetPlayerInjFlag(a, 1);
    SetPlayerInjFlag(b, 1);
    DebugLevel = 1;
    std::string out =
        CaptureOutput([] { EXPECT_EQ(PickPlayerForSlot(6, 3, kNationalSide, 0, 4, 0, 0), -1); });
    DebugLevel = 0;
    EXPECT_EQ(out, "International selection error in nation'4'\n");
}

// A selection reads each player once and keeps his score per place; picks made one by one outside it
// read everything afresh. Over a world of players who differ in every stat, each formation and variant
// and every way of naming substitutes, both give the same shirts, and so does a nation's selection.
class SelectionScopeTest : public SeasonTest {};

// Each club is selected twice from the same list: once by SelectClubTeam, then place by place
// through PickPlayerForSlot. The two maps from shirt to player must agree, so a score kept too
// long within a selection would show up as a different man in some shirt.
TEST_F(SelectionScopeTest, ASelectionPicksAsFreshPicksDo) {
    ResetDatabaseState();
    const World world = BuildWorld({.nation = 0, .divisions = 1, .squadSize = 24, .seed = 7});
    const std::vector<int16_t>& clubs = world.divisions[0];
    ASSERT_GE(clubs.size(), 6u);
    int compared = 0;
    for (size_t k = 0; k < 6; ++k) {
        const int16_t club = clubs[k];
        SquadManager = world.managers[static_cast<size_t>(club)];
        for (int32_t formation = 0; formation < kFormations; ++formation) {
            // Club 3 with formation 4 gives (3 + 8) % 10 = 1. The six clubs thus meet a formation
            // with six different variants, and the variants shift from one formation to the next.
            const auto variant = static_cast<int32_t>((k + 2 * static_cast<size_t>(formation)) % 10);
            Write(PlayerPermRecords[static_cast<size_t>(SquadManager)], kPermTactic,
                  static_cast<uint32_t>(formation));
            // Holds the variant in the same form as SelectionTest::SetFormation, which this
            // fixture does not inherit.
            PersonalityProfileTable[static_cast<size_t>(GetPlayerPersonalityStats(SquadManager))][6] =
                static_cast<uint8_t>(20 * variant + 7);
            const auto substitutes = static_cast<int16_t>(formation % 2 == 0 ? 5 : 3);
            BuildSquadList(club);
            SelectClubTeam(club, substitutes, kSelectForSquad, 0);
            std::map<int32_t, int16_t> selected;
            for (int16_t p : SquadList)
                if (p >= 0 && GetPlayerShirt(p) != 0) selected[GetPlayerShirt(p)] = p;

            // A shirt bars its wearer from being picked, so those of the first round must come off
            // before the second begins.
            for (int16_t p : SquadList)
                if (p >= 0) SetPlayerShirt(p, 0);
            std::map<int32_t, int16_t> fresh;
            // The shirt goes on at once, because the next pick relies on it to pass over a man
            // already chosen. A place nobody fits is left out of the map.
            auto give = [&](int32_t shirt, int16_t position, int16_t side, int16_t substitute) {
                const int16_t p = PickPlayerForSlot(position, side, club, substitute, 0, 0, 0);
                if (p < 0) return;
                SetPlayerShirt(p, shirt);
                fresh[shirt] = p;
            };
            // Goal first, then the outfield in the formation's pick order, then the bench. The
            // order decides who is still free for a later place, so the comparison holds only
            // while this follows the order of SelectClubTeam.
            give(1, 0, 3, 0);
            for (int8_t slot : FormationPickOrder[static_cast<size_t>(formation)]) {
                const FormationPlace place =
                    FormationSlots[static_cast<size_t>(formation)][static_cast<size_t>(variant)]
                                  [static_cast<size_t>(slot)];
                // Outfield slots count from 0 and shirt 1 is the goalkeeper's, so slot 0 wears 2
                // and slot 9 wears 11.
                give(slot + 2, place.position, place.side, 0);
            }
            for (int16_t s = 0; s < substitutes; ++s)
                give(12 + s, SubstitutePositions[static_cast<size_t>(s)], 3, 1);
            EXPECT_EQ(selected, fresh) << "club " << club << " formation " << formation;
            EXPECT_EQ(selected.size(), 11u + static_cast<size_t>(substitutes));
            ++compared;
        }
    }
    // Six clubs times six formations; a loop that skipped some would otherwise pass unnoticed.
    EXPECT_EQ(compared, 36);

    // A nation's sixteen from the first clubs' squads, picked in one scope and one by one.
    SquadList.fill(-1);
    // Replaces the club's list with consecutive players from the first squad player on, so that
    // men of several clubs compete for the nation.
    for (size_t i = 0; i < SquadList.size(); ++i)
        SquadList[i] = static_cast<int16_t>(world.firstSquadPlayer + i);
    // Runs the same picks with or without a scope. The optional keeps the scope alive for the
    // whole loop when it is wanted and stays empty when it is not. The nation's team is emptied
    // first, or the second run would find its men taken.
    auto pickNation = [](bool scoped) {
        NationalTeam[2].fill(-1);
        std::vector<int16_t> team;
        std::optional<SelectionScope> scope;
        if (scoped) scope.emplace(kNationalSide, kCompSpecial);
        for (int16_t position : {0, 1, 1, 2, 2, 5, 6, 6, 8, 11, 12, 4, 5, 11, 8, 0}) {
            // The first eleven picks are for the team, the other five for substitutes.
            const int16_t p =
                PickPlayerForSlot(position, 3, kNationalSide, team.size() >= 11 ? 1 : 0, 2, 0, kCompSpecial);
            // Entered before the next pick, since membership of the nation's team is what stops a
            // second choice of the same man.
            NationalTeam[2][team.size()] = p;
            team.push_back(p);
        }
        return team;
    };
    const std::vector<int16_t> scoped = pickNation(true);
    EXPECT_EQ(scoped, pickNation(false));
    EXPECT_EQ(std::set<int16_t>(scoped.begin(), scoped.end()).size(), 16u);
}

TEST_F(SelectionTest, ThePlacesOfTheFormationFillInItsOrder) {
    // Per formation and variant, the squad holds the groups its places ask for, every player
    // two-footed, each group's players in falling form: each group's best goes to its first place in
    // the pick order, and so on. A player of another group never scores enough to take a place.
    struct {
        int formation, variant;
    } cases[] = {{0, 0}, {1, 6}, {3, 4}, {5, 9}};
    for (auto c : cases) {
        Prepare();
        SetFormation(c.formation, c.variant);
        const auto& slots = FormationSlots[static_cast<size_t>(c.formation)][static_cast<size_t>(c.variant)];
        std::map<int, std::vector<int16_t>> byGroup; // in falling form
        std::map<int, int> morale;
        for (int slot = 0; slot < kOutfieldSlots; ++slot) {
            // The group's number is itself used as the Position of the player made for it, so he
            // belongs to the group of the place though not always to its exact Position.
            int group = PositionGroup[static_cast<size_t>(slots[static_cast<size_t>(slot)].position)];
            // The first of a group gets morale 56, the second 54, the third 52. Steps of two keep
            // the order within a group clear.
            int m = 56 - 2 * static_cast<int>(byGroup[group].size());
            byGroup[group].push_back(AddPlayer({group, 3, m}));
        }
        // Weaker than everyone else on purpose: the goal must still go to him.
        int16_t keeper = AddPlayer({0, 3, 20});
        BuildSquadList(kClub);
        SelectClubTeam(kClub, 0, kSelectForSquad, 0);
        auto shirts = Shirts(kClub);
        EXPECT_EQ(shirts[1], keeper);
        std::map<int, size_t> next;
        // Replays the pick order and takes the next best of the group each time. The counters
        // start at 0 when a group is first met, so its first place expects the man with 56 and its
        // second the one with 54, whatever their shirt numbers.
        for (int8_t slot : FormationPickOrder[static_cast<size_t>(c.formation)]) {
            int group = PositionGroup[static_cast<size_t>(slots[static_cast<size_t>(slot)].position)];
            EXPECT_EQ(shirts[slot + 2], byGroup[group][next[group]++])
                << "formation " << c.formation << "." << c.variant << " shirt " << slot + 2;
        }
        EXPECT_EQ(shirts.size(), 11u);
    }
}

// Each formation's places per variant, Position/side of shirts 2 to 11, written out apart from the
// game's own table.
// clang-format off
const std::array<std::array<const char*, kFormationVariants>, kFormations> kFormationRows = {{
    {{
        "1/2 1/1 6/0 2/0 2/0 5/1 6/0 10/0 11/0 5/2",
        "1/2 1/1 6/0 2/0 2/0 5/1 6/0 10/0 12/0 5/2",
        "1/2 1/1 6/0 2/0 2/0 5/1 7/0 10/0 11/0 5/2",
        "1/2 1/1 6/0 2/0 2/0 5/1 7/0 10/0 12/0 5/2",
        "1/2 1/1 6/0 2/0 2/0 5/1 7/0 11/0 11/0 5/2",
        "1/2 1/1 6/0 2/0 2/0 8/1 7/0 11/0 11/0 8/2",
        "1/2 1/1 6/0 2/0 2/0 8/1 7/0 11/0 12/0 8/2",
        "1/2 1/1 6/0 2/0 2/0 9/1 6/0 11/0 11/0 9/2",
        "1/2 1/1 6/0 2/0 2/0 9/1 5/0 11/0 11/0 9/2",
        "1/2 1/1 5/0 2/0 2/0 9/1 7/0 11/0 12/0 9/2",
    }},
    {{
        "1/2 1/1 2/0 2/0 2/0 5/0 6/0 10/0 11/0 5/0",
        "1/2 1/1 2/0 2/0 2/0 5/0 6/0 10/0 12/0 5/0",
        "1/2 1/1 4/0 2/0 2/0 5/0 7/0 10/0 11/0 5/0",
        "1/2 1/1 4/0 2/0 2/0 5/0 7/0 10/0 12/0 5/0",
        "1/2 1/1 4/0 2/0 2/0 5/0 7/0 11/0 11/0 5/0",
        "1/2 1/1 4/0 2/0 2/0 5/0 7/0 11/0 12/0 5/0",
        "3/2 3/1 4/0 2/0 2/0 5/0 8/0 11/0 11/0 5/0",
        "3/2 3/1 4/0 2/0 2/0 5/0 8/0 11/0 12/0 5/0",
        "3/2 3/1 6/0 2/0 2/0 7/0 8/0 11/0 11/0 7/0",
        "3/2 3/1 6/0 2/0 2/0 7/0 8/0 11/0 12/0 7/0",
    }},
    {{
        "2/0 2/0 2/0 5/0 5/0 3/1 6/0 10/0 11/0 3/2",
        "2/0 2/0 2/0 5/0 5/0 3/1 6/0 10/0 12/0 3/2",
        "2/0 2/0 4/0 5/0 5/0 3/1 7/0 10/0 11/0 3/2",
        "2/0 2/0 4/0 5/0 5/0 3/1 7/0 10/0 12/0 3/2",
        "2/0 2/0 4/0 5/0 5/0 3/1 6/0 11/0 11/0 3/2",
        "2/0 2/0 4/0 5/0 5/0 9/1 6/0 11/0 12/0 9/2",
        "2/0 2/0 4/0 5/0 5/0 9/1 7/0 11/0 11/0 9/2",
        "2/0 2/0 4/0 5/0 5/0 9/1 7/0 11/0 12/0 9/2",
        "2/0 2/0 6/0 5/0 5/0 9/1 8/0 11/0 11/0 9/2",
        "2/0 2/0 6/0 5/0 5/0 9/1 8/0 11/0 12/0 9/2",
    }},
    {{
        "1/2 1/1 5/0 2/0 2/0 6/0 6/0 8/1 10/0 8/2",
        "1/2 1/1 5/0 2/0 2/0 6/0 6/0 8/1 11/0 8/2",
        "1/2 1/1 5/0 2/0 2/0 6/0 6/0 9/1 10/0 9/2",
        "1/2 1/1 5/0 2/0 2/0 6/0 6/0 9/1 11/0 9/2",
        "1/2 1/1 6/0 2/0 2/0 5/0 5/0 11/1 10/0 11/2",
        "1/2 1/1 6/0 2/0 2/0 5/0 5/0 11/1 11/0 11/2",
        "1/2 1/1 5/0 2/0 2/0 5/0 5/0 11/1 12/0 11/2",
        "1/2 1/1 5/0 2/0 2/0 5/0 5/0 11/1 12/0 11/2",
        "1/2 1/1 7/0 2/0 2/0 5/0 5/0 11/1 12/0 11/2",
        "1/2 1/1 7/0 2/0 2/0 5/0 5/0 11/1 12/0 11/2",
    }},
    {{
        "1/2 1/1 2/0 2/0 2/0 8/1 6/0 6/0 10/0 8/2",
        "1/2 1/1 2/0 2/0 2/0 8/1 6/0 6/0 11/0 8/2",
        "1/2 1/1 2/0 2/0 2/0 9/1 6/0 6/0 10/0 9/2",
        "1/2 1/1 2/0 2/0 2/0 9/1 6/0 6/0 11/0 9/2",
        "1/2 1/1 4/0 2/0 2/0 11/1 6/0 5/0 10/0 11/2",
        "1/2 1/1 4/0 2/0 2/0 11/1 6/0 5/0 11/0 11/2",
        "1/2 1/1 4/0 2/0 2/0 11/1 6/0 7/0 11/0 11/2",
        "1/2 1/1 4/0 2/0 2/0 11/1 6/0 7/0 12/0 11/2",
        "1/2 1/1 6/0 2/0 2/0 11/1 5/0 7/0 11/0 11/2",
        "1/2 1/1 6/0 2/0 2/0 11/1 5/0 7/0 12/0 11/2",
    }},
    {{
        "1/2 1/1 4/0 2/0 2/0 5/1 6/0 6/0 10/0 5/2",
        "1/2 1/1 4/0 2/0 2/0 5/1 6/0 6/0 11/0 5/2",
        "1/2 1/1 4/0 2/0 2/0 8/1 6/0 6/0 10/0 8/2",
        "1/2 1/1 4/0 2/0 2/0 8/1 6/0 6/0 11/0 8/2",
        "1/2 1/1 6/0 2/0 2/0 8/1 5/0 5/0 10/0 8/2",
        "1/2 1/1 6/0 2/0 2/0 8/1 5/0 5/0 11/0 8/2",
        "1/2 1/1 6/0 2/0 2/0 9/1 5/0 7/0 11/0 9/2",
        "1/2 1/1 6/0 2/0 2/0 9/1 5/0 7/0 12/0 9/2",
        "1/2 1/1 7/0 2/0 2/0 9/1 5/0 7/0 11/0 9/2",
        "1/2 1/1 7/0 2/0 2/0 9/1 5/0 7/0 12/0 9/2",
    }},
}};
// clang-format on

// Tackling, passing, shooting, heading and dribbling of the specialist of each Position 1 to 12:
// each scores best of all twelve at a place of his own Position, by more than the score's rounding.
constexpr std::array<std::array<uint8_t, 5>, kPlacePositions> kSpecialists = {{
    {0, 0, 0, 0, 0}, // the goalkeeper keeps goal, nothing else
    {42, 0, 0, 0, 0},
    {38, 0, 0, 17, 0},
    {0, 100, 0, 0, 0},
    {29, 24, 0, 27, 0},
    {14, 63, 2, 0, 39},
    {42, 42, 0, 0, 0},
    {0, 69, 0, 0, 0},
    {5, 63, 10, 0, 0},
    {6, 64, 3, 0, 67},
    {0, 18, 6, 9, 0},
    {0, 0, 6, 19, 0},
    {0, 0, 9, 0, 0},
}};

// Replaces the profile tables so that a player's stats are exactly those of the specialist for his
// Position. The general SelectionTest players score alike within a group, so they could not show a
// place asking for the wrong Position of the right group.
class FormationPlacesTest : public SelectionTest {
protected:
    // Thirteen Positions from 0 to 12 take the rows 230 to 242 of the ability table.
    static constexpr int kAbilityRow = 230; // + Position
    static constexpr int kPhysicalRow = 249;
    static constexpr int kPersonalityRow = 249;

    void SetUp() override {
        SelectionTest::SetUp();
        UseSpecialistTables();
    }
    static void UseSpecialistTables() {
        // One flat age curve for every stat, so that each stat is its profile value.
        AgeCurveTable[0] = {0, 0, 0};
        // Wipes the curves that Prepare has just levelled. UseSpecialistTables must therefore come
        // after every Prepare, as SetUp and the loop over the formations have it.
        StatCurveTable.fill(0);
        for (int position = 0; position < kPlacePositions; ++position) {
            auto& row = AbilityProfileTable[static_cast<size_t>(kAbilityRow + position)];
            row = {};
            row[kStatKeeping] = position == 0 ? 100 : 0;
            const auto& s = kSpecialists[static_cast<size_t>(position)];
            row[kStatTackling] = s[0];
            row[kStatPassing] = s[1];
            row[kStatShooting] = s[2];
            row[kStatHeading] = s[3];
            row[kStatDribble] = s[4];
        }
        PhysicalProfileTable[kPhysicalRow].fill(100);
        PersonalityProfileTable[kPersonalityRow].fill(100);
    }
    // AddPlayer comes first because it fills in the usual stats; the profile rows set afterwards
    // take their place.
    static int16_t AddSpecialist(int32_t position, int32_t side) {
        int16_t p = AddPlayer({position, side, 60});
        SetPlayerAbilityStats(p, kAbilityRow + position);
        SetPlayerPhysicalStats(p, kPhysicalRow);
        Write(PlayerPermRecords[static_cast<size_t>(p)], kPermPersonalityStats, kPersonalityRow);
        return p;
    }
};

// Per formation and variant the squad holds a player of exactly the Position and side of each place,
// then the goalkeeper, then a two-footed specialist of every outfield Position. Each place goes to
// its own player; a table that asked for another Position would give the place to that Position's
// specialist, and one that asked for another side to the two-footed specialist of the place's own.
TEST_F(FormationPlacesTest, EachPlaceOfEveryFormationWantsItsPositionAndSide) {
    std::array<int16_t, kPlacePositions> specialists{};
    for (int position = 0; position < kPlacePositions; ++position)
        specialists[static_cast<size_t>(position)] = AddSpecialist(position, 3);
    // Checks the made-up stats before relying on them: with all thirteen specialists side by side,
    // each place must go to the one of its own Position. If this fails, the failures further down
    // say nothing about the formation table.
    BuildSquadList(kClub);
    for (int16_t position = 0; position < kPlacePositions; ++position)
        EXPECT_EQ(PickPlayerForSlot(position, 3, kClub, 0, 0, 0, 0),
                  specialists[static_cast<size_t>(position)])
            << "the specialists' stats: Position " << position;

    for (int formation = 0; formation < kFormations; ++formation) {
        for (int variant = 0; variant < kFormationVariants; ++variant) {
            const char* row = kFormationRows[static_cast<size_t>(formation)][static_cast<size_t>(variant)];
            SCOPED_TRACE(std::to_string(formation) + "." + std::to_string(variant) + ": " + row);
            Prepare();
            UseSpecialistTables();
            std::istringstream in(row);
            std::vector<std::pair<int32_t, int32_t>> places;
            // Reads "1/2" as Position 1, skips the slash and takes side 2. The loop ends when no
            // further number can be read, and the count below catches a row that is short or
            // malformed.
            for (int32_t position, side; in >> position && in.ignore(1) && in >> side;)
                places.emplace_back(position, side);
            ASSERT_EQ(places.size(), static_cast<size_t>(kOutfieldSlots));
            // These must be added before the two-footed specialists. On a place such as 1/2 the
            // right-footer and the two-footed man of Position 1 score alike, and a tie goes to the
            // first in the list.
            for (auto [position, side] : places) AddSpecialist(position, side);
            int16_t keeper = AddSpecialist(0, 3);
            for (int position = 1; position < kPlacePositions; ++position) AddSpecialist(position, 3);
            SetFormation(formation, variant);
            BuildSquadList(kClub);
            SelectClubTeam(kClub, 0, kSelectForSquad, 0);
            auto shirts = Shirts(kClub);
            ASSERT_EQ(shirts.size(), 11u);
            EXPECT_EQ(shirts[1], keeper);
            for (int slot = 0; slot < kOutfieldSlots; ++slot) {
                int16_t p = shirts[slot + 2];
                // Compares Position and side and not the player, because a row may hold the same
                // place twice, such as 2/0 2/0, and either man may then wear either shirt.
                EXPECT_EQ(std::make_pair(GetPlayerPosition(p), GetPlayerSide(p)),
                          places[static_cast<size_t>(slot)])
                    << "shirt " << slot + 2;
            }
        }
    }
}

TEST_F(SelectionTest, AFormationOutsideTheTablesIsADataError) {
    AddPlayers({{0, 3, 40}, {6, 3, 40}});
    BuildSquadList(kClub);
    // The tables hold formations 0 to 5, so 6 is the first one past the end; variant 2 is a valid
    // one, which leaves the formation as the sole cause.
    SetFormation(6, 2);
    EXPECT_DATA_ERROR(SelectClubTeam(kClub, 0, kSelectForMatch, 0),
                      "SelectClubTeam(): formation 6, variant 2 of manager " + std::to_string(SquadManager) +
                          " is outside the formation tables");
    SetFormation(2, 2);
    // 200 / 20 gives variant 10, one past the last. The formation was put back to a valid 2 just
    // before, so this time the variant alone is at fault.
    PersonalityProfileTable[static_cast<size_t>(GetPlayerPersonalityStats(SquadManager))][6] = 200;
    EXPECT_DATA_ERROR(CompleteClubTeam(kClub, 0, kSelectForMatch, 0),
                      "CompleteClubTeam(): formation 2, variant 10 of manager " +
                          std::to_string(SquadManager) + " is outside the formation tables");
}

// A squad of nineteen for formation 0, variant 0. The tests name players by their index in squad_:
// 0 and 1 are goalkeepers, 2 and 3 the right and left full back, 16 to 18 forwards. Adding,
// removing or reordering an entry changes what those tests mean.
class SquadSelectionTest : public SelectionTest {
protected:
    void SetUp() override {
        SelectionTest::SetUp();
        squad_ = AddPlayers({{0, 3, 45},
                             {0, 3, 35},
                             {1, 2, 40},
                             {1, 1, 40},
                             {2, 3, 40},
                             {2, 3, 35},
                             {3, 3, 30},
                             {4, 3, 35},
                             {5, 1, 40},
                             {5, 2, 40},
                             {6, 3, 40},
                             {6, 3, 38},
                             {7, 3, 33},
                             {8, 3, 30},
                             {9, 3, 30},
                             {10, 3, 45},
                             {11, 3, 44},
                             {11, 3, 30},
                             {12, 3, 40}});
        SetFormation(0, 0);
        BuildSquadList(kClub);
    }
    std::vector<int16_t> squad_;
};

TEST_F(SquadSelectionTest, AWholeTeamAndItsSubstitutes) {
    for (int16_t substitutes : {0, 3, 5, 9}) {
        // No shirts are taken off between the rounds, so a selection has to start afresh from a
        // squad still wearing those of the last one.
        SelectClubTeam(kClub, substitutes, kSelectForSquad, 0);
        auto shirts = Shirts(kClub);
        // There are five substitutes' places at most: asking for nine names five, and the highest
        // shirt is 16.
        const size_t named = static_cast<size_t>(std::min<int16_t>(substitutes, 5));
        EXPECT_EQ(shirts.size(), 11 + named) << substitutes;
        // The map is sorted by shirt, so its last key is the highest number. Together with the
        // size this shows that the numbers run from 1 without a gap.
        EXPECT_EQ(shirts.rbegin()->first, 11 + static_cast<int32_t>(named)) << substitutes;
        EXPECT_EQ(shirts[1], squad_[0]);
        std::set<int16_t> distinct;
        for (auto [shirt, p] : shirts) distinct.insert(p);
        EXPECT_EQ(distinct.size(), shirts.size());
        if (named == 5) {
            EXPECT_EQ(shirts[16], squad_[1]); // the last substitute is the goalkeeper's
        }
        // The answer is 0 when every shirt from 1 up to the number asked for is worn and -1 when
        // one is missing, so one shirt more than was given must fail.
        EXPECT_EQ(AllShirtsAssigned(kClub, static_cast<int16_t>(11 + named)), 0);
        EXPECT_EQ(AllShirtsAssigned(kClub, static_cast<int16_t>(12 + named)), -1);
    }
}

// A friendly's eleven, with nobody capped, is the one any match would have: its two goalkeepers listed
// first, one in goal and the other on no outfield place.
TEST_F(SquadSelectionTest, AFriendlyNamesTheElevenAMatchWould) {
    SelectClubTeam(kClub, 5, kSelectForSquad, 0);
    const auto match = Shirts(kClub);
    // Follows straight on the match selection with the same squad. Nobody has caps, so the
    // friendly's deduction is nil and any difference would come from the mode or the code.
    SelectClubTeam(kClub, 5, kSelectForFriendly, 117);
    const auto friendly = Shirts(kClub);
    EXPECT_EQ(friendly, match);
    ASSERT_EQ(friendly.size(), 16u);
    EXPECT_EQ(friendly.at(1), squad_[0]);
    for (int32_t shirt = 2; shirt <= 11; ++shirt)
        EXPECT_NE(GetPlayerPosition(friendly.at(shirt)), 0) << "shirt " << shirt;
}

TEST_F(SquadSelectionTest, AllShirtsAssignedOnlyByTheClubsPlayers) {
    SelectClubTeam(kClub, 3, kSelectForSquad, 0);
    // Three substitutes bring the shirts up to 14. For -1 and 0 there is no shirt to look for, so
    // nothing can be missing.
    for (int16_t n : {-1, 0, 1, 14}) EXPECT_EQ(AllShirtsAssigned(kClub, n), 0) << n;
    for (int16_t n : {15, 32, 33, 100}) EXPECT_EQ(AllShirtsAssigned(kClub, n), -1) << n;
    EXPECT_EQ(AllShirtsAssigned(kClub + 1, 1), -1) << "another club's list";
    // Shirt 15 on a player of another club in the list is none of the club's.
    const int16_t stranger = AddPlayer({6, 3, 40}, kClub + 1);
    SetPlayerShirt(stranger, 15);
    // Puts the stranger into the first free entry by hand, since building the list for kClub is
    // not meant to bring in another club's player.
    auto at = std::find(SquadList.begin(), SquadList.end(), int16_t{-1});
    ASSERT_NE(at, SquadList.end());
    *at = stranger;
    EXPECT_EQ(AllShirtsAssigned(kClub, 15), -1);
    // Nothing but his club changes, and with it the answer for the same shirt 15.
    SetPlayerClub(stranger, kClub);
    EXPECT_EQ(AllShirtsAssigned(kClub, 15), 0);
}

TEST_F(SquadSelectionTest, TheCaptainComesFromTheEleven) {
    // The captain is chosen by experience times leadership. With 1 for everybody else and 63 for
    // the forward on the bench, he would win by far if the substitutes were considered.
    for (int16_t p : squad_) SetPlayerExp(p, 1);
    SetPlayerExp(squad_[18], 63); // he sits on the bench
    SetPlayerCaptain(squad_[18], 1);
    // With no leadership his product would be 0, and his being passed over would prove nothing.
    ASSERT_GT(GetPlayerPersonalityStat(squad_[18], kStatLeadership), 0);
    SelectClubTeam(kClub, 5, kSelectForSquad, 0);
    // The best forward but two comes off the bench.
    EXPECT_EQ(GetPlayerShirt(squad_[18]), 14);
    int16_t captain = FindClubCaptain(kClub);
    ASSERT_GE(captain, 0);
    // The old captain's flag was set before the selection, so this also shows that it was taken
    // from him.
    EXPECT_GE(GetPlayerShirt(captain), 1);
    EXPECT_LE(GetPlayerShirt(captain), 11);
    // The match-day choice over a full team sheet may name a substitute.
    PickClubCaptain();
    EXPECT_EQ(FindClubCaptain(kClub), squad_[18]);
}

TEST_F(SquadSelectionTest, ChoosingTheCaptain) {
    // Experience times leadership; the first of equals; players without a shirt keep their flag.
    for (int16_t p : squad_) SetPlayerShirt(p, 0);
    const int16_t a = squad_[3], b = squad_[7], c = squad_[9], out = squad_[12];
    SetPlayerShirt(a, 2);
    SetPlayerShirt(b, 3);
    // Shirt 15 makes him a substitute, who counts in this choice, and his flag from before has to
    // go when another is chosen.
    SetPlayerShirt(c, 15);
    SetPlayerCaptain(out, 1);
    SetPlayerCaptain(c, 1);
    const int32_t lead = GetPlayerPersonalityStat(a, kStatLeadership);
    ASSERT_GT(lead, 0);
    for (int16_t p : {a, b, c}) SetPlayerExp(p, 20);
    PickClubCaptain();
    // All three stand at 20 times the same leadership, so the first in the list wins.
    EXPECT_EQ(FindClubCaptain(kClub), a);
    EXPECT_EQ(GetPlayerCaptain(c), 0);
    EXPECT_EQ(GetPlayerCaptain(out), 1);
    // One point is enough: 21 times the leadership beats 20 times, although b stands later in the
    // list.
    SetPlayerExp(b, 21);
    PickClubCaptain();
    EXPECT_EQ(GetPlayerCaptain(b), 1);
    EXPECT_EQ(GetPlayerCaptain(a), 0);
}

// While on loan his club is the borrower, 60; the loan entry names kClub, which he comes from. A
// selection by kClub must neither use him nor take off the shirt 9 he wears for the borrowers.
TEST_F(SquadSelectionTest, ALentPlayerKeepsTheShirtOfTheClubThatBorrowedHim) {
    AddClub(60, {.nation = 3});
    int16_t lent = AddPlayer({10, 3, 60}, 60);
    SetPlayerLoanFlag(lent, 1);
    SetLoanPlayer(0, lent);
    SetLoanClub(0, kClub);
    SetPlayerShirt(lent, 9);
    BuildSquadList(kClub);
    SelectClubTeam(kClub, 5, kSelectForMatch, 0);
    EXPECT_EQ(GetPlayerShirt(lent), 9);
    for (auto [shirt, p] : Shirts(kClub)) EXPECT_NE(p, lent);
    // His borrowers pick him.
    SquadManager = FindClubManager(60);
    BuildSquadList(60);
    SelectClubTeam(60, 0, kSelectForMatch, 0);
    // He is the sole player of club 60, so one shirt is all that can be given; the places left
    // empty are no error.
    EXPECT_EQ(Shirts(60).size(), 1u);
    EXPECT_NE(GetPlayerShirt(lent), 0);
}

// Whole lists are compared, so the order counts as well. A match with code 117 serves no bans,
// which means that a friendly does not use up a suspension. Selecting for a friendly or just for
// the squad leaves morale alone too.
TEST_F(SquadSelectionTest, WhatRunsAfterTheShirtsAreGiven) {
    SetDayProcessHook(RecordCall);
    struct {
        int16_t mode, code;
        std::vector<std::string> calls;
    } cases[] = {
        {kSelectForMatch,
         0,
         {"ReleaseUnpickedReserves(0)", "ServeSuspensions(0)", "SelectionMoraleEvents(0)"}},
        {kSelectForMatch,
         21,
         {"ReleaseUnpickedReserves(0)", "ServeSuspensions(0)", "SelectionMoraleEvents(0)"}},
        {kSelectForMatch, 117, {"ReleaseUnpickedReserves(0)", "SelectionMoraleEvents(0)"}},
        {kSelectForFriendly, 117, {"ReleaseUnpickedReserves(0)"}},
        {kSelectForSquad, 0, {"ReleaseUnpickedReserves(0)"}},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        SelectClubTeam(kClub, 5, c.mode, c.code);
        EXPECT_EQ(g_calls, c.calls) << c.mode << " " << c.code;
        g_calls.clear();
        // Completing a team must set off the same calls as selecting one, whichever of the two a
        // caller uses.
        CompleteClubTeam(kClub, 5, c.mode, c.code);
        EXPECT_EQ(g_calls, c.calls) << c.mode << " " << c.code;
    }
}

TEST_F(SquadSelectionTest, PlayersOfAClubOutsideThePlayedLeaguesBorrowTheirFigures) {
    SetDayProcessHook(RecordCall);
    SetClubDivision(kClub, 5);
    SelectClubTeam(kClub, 2, kSelectForMatch, 0);
    std::vector<std::string> borrowed;
    for (const std::string& call : g_calls)
        if (call.rfind("BorrowPlayerStatistics(", 0) == 0) borrowed.push_back(call);
    // Eleven and two substitutes make 13 calls, one for each man with a shirt, beginning with the
    // goalkeeper in shirt 1.
    EXPECT_EQ(borrowed.size(), 13u);
    EXPECT_EQ(borrowed[0], "BorrowPlayerStatistics(" + std::to_string(Shirts(kClub)[1]) + ")");
    g_calls.clear();
    // The club is still outside the played leagues here, but naming a squad is no match and
    // borrows nothing.
    SelectClubTeam(kClub, 2, kSelectForSquad, 0);
    EXPECT_EQ(g_calls, std::vector<std::string>{"ReleaseUnpickedReserves(0)"});
    // Back in a played division, the same match selection must not replace the players' own
    // figures.
    SetClubDivision(kClub, 0);
    g_calls.clear();
    SelectClubTeam(kClub, 2, kSelectForMatch, 0);
    for (const std::string& call : g_calls)
        EXPECT_EQ(call.rfind("BorrowPlayerStatistics(", 0), std::string::npos);
}

TEST_F(SquadSelectionTest, AComputerClubTakesItsStartersOffTheLoanList) {
    // Everybody is put on the list, so whoever is off it afterwards was taken off by the
    // selection.
    for (int16_t p : squad_) SetPlayerLoanList(p, 1);
    SelectClubTeam(kClub, 5, kSelectForMatch, 0);
    // Shirts 2 to 11 come off the loan list; the goalkeeper and the substitutes from 12 up stay on
    // it.
    for (auto [shirt, p] : Shirts(kClub))
        EXPECT_EQ(GetPlayerLoanList(p), shirt == 1 || shirt >= 12 ? 1 : 0) << shirt;
    for (int16_t p : squad_) SetPlayerLoanList(p, 1);
    // Under a human manager the loan list is his own business: the same selection must leave it
    // untouched.
    SetClubControl(kClub, 1);
    SelectClubTeam(kClub, 5, kSelectForMatch, 0);
    for (int16_t p : squad_) EXPECT_EQ(GetPlayerLoanList(p), 1);
}

// CompleteClubTeam respects what is already handed out, even where it is odd, and picks only for
// the numbers nobody wears. It differs in this from SelectClubTeam, which gives out the whole team
// anew.
TEST_F(SquadSelectionTest, CompletingATeamKeepsItsShirtsAndFillsTheGaps) {
    for (int16_t p : squad_) SetPlayerShirt(p, 0);
    SetPlayerShirt(squad_[17], 1); // an outfield player in goal stays there
    // The earlier of the two in the list, so the one who keeps shirt 7.
    SetPlayerShirt(squad_[4], 7);
    SetPlayerShirt(squad_[6], 7); // the later of two holders loses the shirt
    SetPlayerShirt(squad_[13], 14);
    for (int16_t p : squad_) SetPlayerCaptain(p, 0);
    SetPlayerCaptain(squad_[13], 1);
    CompleteClubTeam(kClub, 4, kSelectForMatch, 0);
    auto shirts = Shirts(kClub);
    // Eleven and four substitutes. Shirt 14 was worn already and counts as one of the four, so
    // just 12, 13 and 15 are filled on the bench.
    EXPECT_EQ(shirts.size(), 15u);
    EXPECT_EQ(shirts[1], squad_[17]);
    EXPECT_EQ(shirts[7], squad_[4]);
    EXPECT_EQ(shirts[14], squad_[13]);
    // He may still be given some other free number, so the test asks no more than that it is not
    // 7.
    EXPECT_EQ(GetPlayerShirt(squad_[6]) == 7, false);
    EXPECT_EQ(FindClubCaptain(kClub), squad_[13]); // no captain is chosen here
    // The right back's place of 4-4-2 goes to the right-footed full back.
    EXPECT_EQ(shirts[2], squad_[2]);
    EXPECT_EQ(shirts[3], squad_[3]);
}

} // namespace
