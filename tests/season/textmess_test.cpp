/*
 * Checks how news templates become text and when that text ends up in a message box. SetNewsParams
 * fills slots shared by the whole program, ExpandNews replaces the dollar codes of one template
 * from them, and ComposeNews draws one variant of a kind and expands it. The slots must therefore
 * be set before either call. PostNews then weighs its mode and clubs against the managers' filters
 * and the clubs they run, and the captured boxes show the outcome. The tests for posting build on
 * the fixture for texts and add clubs and managers to it.
 */
#include "season/textmess.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "database/club.h"
#include "database/player.h"
#include "database/teamnames.h"
#include "database/texts.h"
#include "platform/random.h"
#include "support/database.h"
#include "support/fatal.h"
#include "support/messageboxes.h"

namespace {

class NewsTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        std::vector<uint8_t> block(kSurnameTableSize, 0);
        // The block starts as zeroes, so copying the letters alone leaves zeroes behind the name.
        // Entry 0 stays blank and the two names get the numbers 1 and 2 used by the shapes below.
        std::memcpy(&block[1 * kSurnameSize], "Fenwright", 9);
        std::memcpy(&block[2 * kSurnameSize], "Oduya", 5);
        FillSurnameTable(block.data(), block.size());
        PlayerShape shape;
        shape.surname = 1;
        // Initial 4 is printed as "D." in front of the surname, while 0 prints the surname alone.
        shape.initial = 4;
        AddFullPlayer(shape); // D.Fenwright
        shape.surname = 2;
        shape.initial = 0;
        AddFullPlayer(shape); // Oduya
    }
    // Every slot set: two clubs, two players, a competition and an illness, money and two numbers.
    static void SampleParams() { SetNewsParams(0, 1, 0, 1, 2500500, 104, 361, 3, 1); }
    MessageBoxCapture boxes_{0}; // news comes in a plain box
};

// Collects the distinct codes of a template, each a dollar sign, a slot digit and a type letter:
// "$0p has recovered from $1g." gives {"$0p", "$1g"}. Three characters are taken from each dollar
// sign, so the text must be well formed.
std::set<std::string> Codes(const char* text) {
    std::set<std::string> codes;
    for (const char* at = std::strchr(text, '$'); at; at = std::strchr(at + 1, '$'))
        codes.insert(std::string(at, 3));
    return codes;
}

// A kind's variants stand at the front of its list and the first null ends them. The bound is
// tested before the entry is read, so a full list stops at kNewsMaxVariants.
int VariantCount(int kind) {
    int count = 0;
    while (count < kNewsMaxVariants && NewsTemplates[kind][count]) ++count;
    return count;
}

// Kinds told in one way only; most others have two.
const std::set<int> kOneVariant = {32, 33, 38, 40, 41, 42,  43,  44,  45,  46,  47,  56, 59,
                                   60, 61, 62, 63, 64, 65,  66,  67,  68,  69,  70,  71, 72,
                                   73, 74, 75, 76, 97, 119, 120, 121, 122, 139, 143, 146};
// Maps a kind to its number of variants where that is more than two.
const std::map<int, int> kMoreVariants = {{0, 3}, {96, 3}, {100, 3}, {127, 3}, {135, 3}, {136, 4}, {147, 3}};

// A later variant may name a slot the first leaves out where the poster fills it.
const std::map<int, std::set<std::string>> kMoreCodes = {{11, {"$1t"}}, {29, {"$0n", "$0g"}}, {30, {"$0n"}}};

TEST_F(NewsTest, EveryTemplateExpandsFully) {
    SampleParams();
    int templates = 0;
    for (int kind = 0; kind < kNewsKinds; ++kind) {
        const NewsTemplateList& variants = NewsTemplates[kind];
        const int count = VariantCount(kind);
        const auto more = kMoreVariants.find(kind);
        // A kind in neither table must have exactly two variants, so adding or dropping a wording
        // means changing the tables too.
        EXPECT_EQ(count, kOneVariant.count(kind)       ? 1
                         : more != kMoreVariants.end() ? more->second
                                                       : 2)
            << kind;
        // The list has one entry beyond the largest number of variants, and it must stay null even
        // when all the others are used.
        EXPECT_EQ(variants[kNewsMaxVariants], nullptr) << kind;
        // The first variant sets which slots a kind may use. A later one that names another slot
        // fails here unless kMoreCodes lists it, because the draw between variants must not decide
        // which slots are needed.
        std::set<std::string> allowed = Codes(variants[0]);
        if (const auto codes = kMoreCodes.find(kind); codes != kMoreCodes.end())
            allowed.insert(codes->second.begin(), codes->second.end());
        for (int v = 0; v < count; ++v) {
            ++templates;
            for (const std::string& code : Codes(variants[v]))
                EXPECT_TRUE(allowed.count(code)) << "kind " << kind << " variant " << v << " uses " << code;
            const char* text = ExpandNews(variants[v]);
            ASSERT_NE(text, nullptr);
            // A dollar sign left in the result would mean a code was not replaced.
            EXPECT_EQ(std::strchr(text, '$'), nullptr) << text;
            EXPECT_GT(std::strlen(text), 0u);
            EXPECT_LT(std::strlen(text), kNewsBufferSize);
        }
    }
    // With 150 kinds, 38 have one variant, six have three, one has four and the other 105 have
    // two: 38 + 18 + 4 + 210 = 270.
    EXPECT_EQ(templates, 270);
}

// The other words some messages come in.
TEST_F(NewsTest, TheSecondWaysOfTellingAreTheGamesOwn) {
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {10,
         {"Todays league fixture between $0t and $1t has been called off due to adverse weather "
          "conditions."}},
        {11, {"Todays gate of $0n for the match against $1t was a new club record."}},
        {28,
         {"$0p career as a tarrowby is over, his playing days are behind him but ahead stretches a promising "
          "management career."}},
        {29, {"$0n year old $0g $0p has called a halt to his football career."}},
        {30, {"$0n year old manager $0p has called a halt to his management career."}},
        {31, {"$0p has been ruled out of the team with $1g."}},
        {57, {"$0p has recovered from $1g."}},
        {58, {"$0p has recovered from $1g."}},
        {77, {"$0p is now unavailable for selection as his $0n match ban has begun."}},
        {78, {"$0p will be available for selection after completing his ban today."}},
        {85, {"$0p feels homesick, and is considering a move back home."}},
        {90,
         {"$0p now faces a $0n match suspension after accumulating $1n disciplinary points so far this "
          "season."}},
        {96,
         {"$0n year old $0g $0p has signed professional terms with $0t.",
          "$0t have secured the services of $0n year old trainee $0g $0p."}},
        {138, {"$0p is being over worked."}},
        {147,
         {"$0p has shown good form in training lately.", "$0p our $0n year old $0g has been training well."}},
        {148,
         {"$0p has been ruled out of the team with $1g picked during an incident at the training ground."}},
    };
    for (const auto& [kind, texts] : cases) {
        std::vector<std::string> later;
        // Starts at 1 because only the wordings after the first are listed above. The whole lists
        // are compared, so number and order count as well: kind 96 has three variants and needs
        // two texts here.
        for (int v = 1; v < VariantCount(kind); ++v) later.emplace_back(NewsTemplates[kind][v]);
        EXPECT_EQ(later, texts) << kind;
    }
}

TEST_F(NewsTest, CodesExpandToTheirSlots) {
    SampleParams();
    // The digit picks the slot and the letter the type of value. The single amount of 2500500
    // serves both money codes, and a doubled dollar sign yields one.
    std::string text = ExpandNews("$0t|$1t|$0p|$1p|$0g|$1g|$0m|$1m|$0n|$1n|$$");
    // The string is broken after \xA3 because a hex escape takes in every hex digit that follows,
    // and the 2 of "2.5M" would become part of it.
    std::string expected = std::string(TeamNames[0]) + "|" + TeamNames[1] +
                           "|D.Fenwright|Oduya|F.A. Cup|the flu|\xA3"
                           "2.5M|\xA3"
                           "2.5M|3|1|$";
    EXPECT_EQ(text, expected);
}

TEST_F(NewsTest, ComposeNewsUsesEveryVariant) {
    SampleParams();
    SeedGameRandom(4);
    std::set<std::string> seen;
    // The set keeps copies of the texts, so it counts different wordings. Kind 136 has four, and
    // 200 draws from a fixed seed leave ample room for each to turn up.
    for (int i = 0; i < 200; ++i) seen.insert(ComposeNews(136));
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(NewsTest, NoClubCodesInClubSlots) {
    // Club 255 is stored as -1, an empty slot, and the news is still composed.
    SetNewsParams(255, -1, 0, -1, -1, -1, -1, -1, -1);
    EXPECT_EQ(NewsParams.club[0], -1);
    EXPECT_NE(ComposeNews(29), nullptr);
    // These codes in either club slot make ComposeNews return null instead of a text, and PostNews
    // shows no box for null.
    for (int16_t code : {250, 252, 254}) {
        SetNewsParams(0, code, 0, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(ComposeNews(29), nullptr) << code;
        SetNewsParams(code, 0, 0, -1, -1, -1, -1, -1, -1);
        EXPECT_EQ(ComposeNews(29), nullptr) << code;
    }
}

TEST_F(NewsTest, OverLongExpansionIsCut) {
    SampleParams();
    std::string longTemplate;
    for (int i = 0; i < 300; ++i) longTemplate += "$0t ";
    const char* text = ExpandNews(longTemplate.c_str());
    // The text fills the buffer up to its last byte, which holds the terminator. What is lost is
    // the tail, as the next check finds the first club name still at the start.
    EXPECT_EQ(std::strlen(text), kNewsBufferSize - 1);
    EXPECT_EQ(std::string(text, 4), std::string(TeamNames[0]).substr(0, 4));
}

TEST_F(NewsTest, MalformedTemplatesAbort) {
    SampleParams();
    // The slot digit is checked before the type letter. Only 0 and 1 are slots, so "$x", "$2t" and
    // a dollar sign at the very end fail on the index, whereas "$0q" and "$1" get past it and fail
    // on the type.
    EXPECT_FATAL(ExpandNews("bad $x"), "invalid index in message string");
    EXPECT_FATAL(ExpandNews("bad $2t"), "invalid index in message string");
    EXPECT_FATAL(ExpandNews("bad $"), "invalid index in message string");
    EXPECT_FATAL(ExpandNews("bad $0q"), "unknown string type in message string");
    EXPECT_FATAL(ExpandNews("bad $1"), "unknown string type in message string");
    // Kinds run from 0 to 149, so 150 is the first number past the end.
    EXPECT_FATAL(ComposeNews(150), "no such news kind");
    EXPECT_FATAL(ComposeNews(-1), "no such news kind");
}

// Clubs 0 and 1 in division 0, 2 in division 1, 3 in division 2; manager 1 runs club 0, manager 2
// club 2, managers 3 and 4 none.
class PostNewsTest : public NewsTest {
protected:
    void SetUp() override {
        NewsTest::SetUp();
        AddClub(0, {0, 0});
        AddClub(1, {0, 0});
        AddClub(2, {0, 1});
        AddClub(3, {0, 2});
        SetClubControl(0, 1);
        SetClubControl(2, 2);
    }
};

// One call of PostNews: filter1 and filter2 belong to managers 1 and 2, and shown tells whether a
// single box is expected or none.
struct PostCase {
    int16_t mode;
    uint16_t filter1;
    uint16_t filter2;
    int16_t club1;
    int16_t club2;
    bool shown;
};

// In the row {1, 2, 1, 1, 0, false} manager 1 wants no news, and manager 2 wants that of his
// division, 1, while clubs 1 and 0 both play in division 0, so no box appears. Here -1 is an empty
// club slot, but 255 suppresses the news, unlike in SetNewsParams.
const PostCase kPostCases[] = {
    {0, 0, 0, -1, -1, true},                              // everybody
    {0, 2, 2, 3, -1, true},                               // whatever the filters
    {0, 0, 0, 252, -1, false}, {0, 0, 0, -1, 250, false}, // a no-club code suppresses it
    {2, 0, 0, 1, -1, false},                              // nobody runs club 1
    {2, 0, 0, 0, -1, true},    {2, 2, 2, 0, -1, true},    // mode 2 ignores the filters
    {2, 0, 0, 1, 3, false},    {2, 0, 0, 0, 0, true},     // the same club twice: one box
    {2, 0, 0, 0, 2, true},     {2, 0, 0, 3, 2, true},     // two managers concerned: one box
    {2, 0, 0, 0, 255, false},                             // the human club does not save it
    {3, 2, 2, 1, -1, true},    {3, 0, 0, 3, -1, false},   // division mates only
    {1, 0, 0, 0, -1, true},    {1, 0, 0, 1, -1, false},   // filter 0: his own club
    {1, 1, 0, 1, -1, true},    {1, 1, 1, 3, -1, false},   // filter 1: his division
    {1, 2, 2, 0, -1, false},   {1, 2, 2, 2, 0, false},    // filter 2: none
    {1, 2, 0, 2, -1, true},    {1, 2, 1, 1, 0, false},    {5, 0, 0, 0, -1, false}, // no such mode
};

TEST_F(PostNewsTest, ModeFilterAndClubs) {
    for (const PostCase& c : kPostCases) {
        // The capture lasts for the whole test, so boxes of the previous row must go before the
        // next is counted.
        boxes_.Clear();
        NewsFilter = {c.filter1, c.filter2, 0, 0};
        PostNews("Transfer talk", c.mode, c.club1, c.club2);
        EXPECT_EQ(boxes_.Texts().size(), c.shown ? 1u : 0u)
            << "mode " << c.mode << " filters " << c.filter1 << "," << c.filter2 << " clubs " << c.club1
            << "," << c.club2;
        for (const std::string& box : boxes_.Texts()) EXPECT_EQ(box, "Transfer talk");
    }
}

TEST_F(PostNewsTest, NullTextIsNotShown) {
    // Mode 0 shows news to everybody, so only the null text can hold this box back.
    PostNews(nullptr, 0, -1, -1);
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(PostNewsTest, ManagersWithoutAClubAreSkipped) {
    // Control 0 takes the manager off the club, which leaves none of the four with one.
    SetClubControl(0, 0);
    SetClubControl(2, 0);
    // A manager without a club would count club -1, whose division reads as 0.
    PostNews("Derby day", 3, 1, -1);
    EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(PostNewsTest, ComposedNewsReachesTheBox) {
    SetNewsParams(0, -1, 0, -1, -1, -1, -1, -1, -1);
    PostNews(ComposeNews(8), 2, 0, -1);
    // Stops the test when there is no box, since the lines below read the first one.
    ASSERT_EQ(boxes_.Texts().size(), 1u);
    // Kind 8 has two wordings and either may be drawn, so only the names that both must contain
    // are looked for.
    EXPECT_NE(boxes_.Texts()[0].find("D.Fenwright"), std::string::npos) << boxes_.Texts()[0];
    EXPECT_NE(boxes_.Texts()[0].find(TeamNames[0]), std::string::npos) << boxes_.Texts()[0];
}

} // namespace
