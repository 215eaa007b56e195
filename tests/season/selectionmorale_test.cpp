// How players take their place in a picked team, and the borrowed figures of players abroad.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/gamedate.h"
#include "database/player.h"
#include "platform/random.h"
#include "season/leaguetable.h"
#include "season/selectionmorale.h"
#include "season/squadlist.h"
#include "season/textmess.h"
#include "support/database.h"
#include "support/fixturetable.h"
#include "support/messageboxes.h"

namespace {

constexpr int16_t kClub = 4; // fifth of ten: standing percentile 50
constexpr int32_t kRep = 30;

// Counts boxes whose text equals one of the kind's templates, filled in with the given player and
// number. It sets the shared news parameters anew, so whatever the code under test left there is
// lost. Empty template places are skipped.
int CountNews(const MessageBoxCapture& boxes, int16_t kind, int16_t player, int32_t number = -1) {
    SetNewsParams(kClub, -1, player, -1, -1, -1, -1, number, -1);
    int n = 0;
    for (const std::string& text : boxes.Texts())
        for (const char* variant : NewsTemplates[static_cast<size_t>(kind)])
            if (variant != nullptr && text == ExpandNews(variant)) ++n;
    return n;
}

class SelectionMoraleTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Only the first division gets a table, with clubs 0 to 9 in order of their numbers; the
        // other rows hold no club. The standing of kClub comes from its place here.
        for (auto& row : TableOrder) row.fill(kNoTableClub);
        for (int16_t c = 0; c < 10; ++c) {
            AddClub(c, {.rep = kRep});
            TableOrder[0][static_cast<size_t>(c)] = static_cast<uint8_t>(c);
        }
        SetClubControl(kClub, 1);
        // SquadList and SquadCount are globals that outlive a test, so they must be emptied before
        // Squad appends to them.
        SquadList.fill(-1);
        SquadCount = 0;
    }
    // A squad player of the club with his shirt, ability curve and Loyalty.
    static int16_t Squad(int32_t shirt, int32_t curve, uint8_t loyalty = 100, int32_t morale = 50) {
        const int16_t p =
            AddFullPlayer({.club = kClub, .morale = morale, .abilityCurve = curve, .shirt = shirt});
        // Each player gets a personality number of his own, p + 1, so one player's Loyalty cannot
        // change another's. Loyalty is the third of the seven values.
        GivePersonality(p, p + 1, {0, 0, loyalty, 0, 0, 0, 0});
        SquadList[static_cast<size_t>(SquadCount++)] = p;
        return p;
    }
};

// Shirt 0 is left out, 1 to 11 is the first team and 12 upwards a substitute. Rises are in whole
// numbers plus a point: 5 percent of 50 is 2, giving 53. Curve 25 is percentile 10, so the young
// first-teamer gets (25 - 10) / 2 = 7 percent, which is 3, giving 54. Curves 165 and 65 come to 66
// and 26, just on the side of their limits where nothing happens.
TEST_F(SelectionMoraleTest, EachPlaceHasItsReaction) {
    struct Case {
        const char* what;
        int32_t shirt, curve;
        uint8_t loyalty;
        int32_t apps;
        std::vector<int> draws;
        int32_t wantMorale;
    };
    // Morale 50 and standing 50: left out matters above 66, weakness at 25 (a first-teamer) and 25 (a
    // substitute). The curve's largest value, 249, is an ability percentile of 99.
    const Case cases[] = {
        {"left out, Loyalty 200: 1 percent and a point", 0, 249, 200, 0, {0, 5}, 49},
        {"left out, Loyalty 0: (a - t) / 2 percent", 0, 249, 0, 0, {0, 5}, 50 - 24 - 1},
        {"left out, the chance missed", 0, 249, 0, 0, {1}, 50},
        {"left out but not good enough to mind", 0, 165, 0, 0, {}, 50},
        {"a weak young first-teamer: (h - a) / 2 percent", 1, 25, 100, 5, {1}, 50 + 3 + 1},
        {"a weak first-teamer with 20 games: 5 percent", 1, 25, 100, 20, {}, 53},
        {"a weak debutant: 5 percent", 11, 25, 100, 0, {}, 53},
        {"a strong first-teamer: 5 percent", 2, 200, 100, 5, {}, 53},
        {"a weak substitute: 5 percent", 12, 60, 100, 0, {}, 53},
        {"a substitute above half the standing: nothing", 16, 65, 100, 0, {}, 50},
    };
    for (const Case& c : cases) {
        const int16_t p = Squad(c.shirt, c.curve, c.loyalty);
        SetPlayerCareerApps(p, c.apps);
        // The draws are scripted so that chance is fixed. For a player left out, a first draw of 0
        // lets him react and 1 lets it pass.
        ScriptGameRandom(c.draws);
        SelectionMoraleEvents(kClub);
        // Nothing left over proves that the code reached each listed draw, so a reaction that
        // skips its chance fails here even if the morale happens to fit.
        EXPECT_EQ(ScriptedDrawsLeft(), 0) << c.what;
        // Drops any draws a failed case left behind, which would otherwise upset the next one.
        ScriptGameRandom({});
        EXPECT_EQ(GetPlayerMorale(p), c.wantMorale) << c.what;
        // Without emptying the list, players of earlier cases would react again and use up the
        // next case's draws.
        SquadList.fill(-1);
        SquadCount = 0;
    }
}

// A fit player with curve 200 in the first team would rise from 50 to 53, as in the table of
// reactions, so a morale of 50 shows that his one changed field held him back.
TEST_F(SelectionMoraleTest, PlayersWhoCannotPlayForTheClubAreLeftAlone) {
    const int16_t injured = Squad(1, 200);
    SetPlayerInjFlag(injured, 1);
    const int16_t away = Squad(1, 200);
    SetPlayerIntDuty(away, 1);
    const int16_t lent = Squad(1, 200);
    // Changed after Squad has listed him, so he is still in SquadList and only his club tells him
    // apart.
    SetPlayerClub(lent, 2);
    const int16_t manager = Squad(1, 200);
    SetPlayerManager(manager, 1);
    const int16_t playingManager = Squad(1, 200);
    SetPlayerTarrowby(playingManager, 1);
    SelectionMoraleEvents(kClub);
    for (int16_t p : {injured, away, lent, manager, playingManager}) {
        EXPECT_EQ(GetPlayerMorale(p), 50) << p;
    }

    // Nor does a club outside the played leagues.
    const int16_t picked = Squad(1, 200);
    // The club keeps its place in the first division's table, so the division number is the only
    // thing changed for it.
    SetClubDivision(kClub, 5);
    SelectionMoraleEvents(kClub);
    EXPECT_EQ(GetPlayerMorale(picked), 50);
}

TEST_F(SelectionMoraleTest, TheDebutNewsRepeatsAtEachSelectionOfAMatchDay) {
    SeasonCalendar.SeasonNumber = 1;
    SeasonCalendar.DayNo = 40;
    LayFixtures({{40, kCompLeague, kClub, 5, 15, 15}});
    const int16_t p = Squad(1, 200);
    MessageBoxCapture boxes;
    SelectionMoraleEvents(kClub);
    // The second call on the same day must send the news again: nothing remembers that it was
    // sent.
    SelectionMoraleEvents(kClub);
    EXPECT_EQ(CountNews(boxes, 98, p, 26), 2);

    // The capture keeps its texts for the whole test, so the count of 2 at the end means that
    // neither the call in season 0 nor the one before a friendly added any.
    SeasonCalendar.SeasonNumber = 0;
    SelectionMoraleEvents(kClub);
    SeasonCalendar.SeasonNumber = 1;
    LayFixtures({{40, kCompFriendly, kClub, 5, 15, 15}});
    SelectionMoraleEvents(kClub);
    EXPECT_EQ(CountNews(boxes, 98, p, 26), 2) << "not in the first season, nor before a friendly";
}

// Age, ability stats and ability curve make the kind; the club does not, as the model is at 20 and
// the borrower at 21.
TEST_F(SelectionMoraleTest, APlayerAbroadBorrowsTheFiguresOfTheFirstOfHisKind) {
    const int16_t model = AddFullPlayer({.club = 20, .age = 6, .abilityStats = 7, .abilityCurve = 90});
    SetPlayerApps(model, 12);
    SetPlayerGoals(model, 3);
    SetPlayerCareerApps(model, 140);
    SetPlayerCareerGoals(model, 31);
    SetPlayerCaps(model, 4);
    SetPlayerIntGoals(model, 1);
    SetPlayerDisp(model, 9);
    // Differs from the model by one point of curve and has none of its figures, so it must not be
    // taken for the same kind.
    AddFullPlayer({.club = 20, .age = 6, .abilityStats = 7, .abilityCurve = 91});
    const int16_t alike = AddFullPlayer({.club = 21, .age = 6, .abilityStats = 7, .abilityCurve = 90});
    BorrowPlayerStatistics(alike);
    EXPECT_EQ(GetPlayerApps(alike), 12);
    EXPECT_EQ(GetPlayerGoals(alike), 3);
    EXPECT_EQ(GetPlayerCareerApps(alike), 140);
    EXPECT_EQ(GetPlayerCareerGoals(alike), 31);
    EXPECT_EQ(GetPlayerCaps(alike), 4);
    EXPECT_EQ(GetPlayerIntGoals(alike), 1);
    EXPECT_EQ(GetPlayerDispoints(alike), 9);
    // Training is not borrowed but worked out from the age figure: 6 * 312 = 1872. The model's own
    // is set in the same way below.
    EXPECT_EQ(GetPlayerTraining(alike), 6 * 312);

    // The other player of this kind still holds 12, so a search that passed over the model itself
    // would bring that back in place of 5.
    SetPlayerApps(model, 5);
    BorrowPlayerStatistics(model);
    EXPECT_EQ(GetPlayerApps(model), 5) << "the first of his kind keeps his own";
    EXPECT_EQ(GetPlayerCareerApps(model), 140);
    EXPECT_EQ(GetPlayerTraining(model), 6 * 312);

    // He matches the model in all three figures, so only his being an extra player sets him apart.
    // There is no figure to compare; the test is that the call returns.
    const int16_t extra = AddExtraPlayer({.club = 21, .age = 6, .abilityStats = 7, .abilityCurve = 90});
    BorrowPlayerStatistics(extra); // keeps no statistics: nothing to do
}

} // namespace
