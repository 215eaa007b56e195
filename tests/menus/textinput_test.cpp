// The one-line text field in a running screen, typed into through the input script: its length,
// the allowed characters, Enter and Escape, Backspace, its right edge and its refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "support/fatal.h"
#include "support/host.h"
#include "support/menus.h"

namespace {

struct Field {
    std::string initial;
    int16_t width = 300;
    const char* allowed = nullptr;
    bool replace = false; // the text is an old value the first typed character replaces
};

Field g_field;
char g_initial[400];
char g_destination[400];
int16_t g_ended = -1;

void OpenField() {
    MarkPassStart();
    if (IsMenuSetEntry())
        InitTextInput(100, 100, g_field.width, kAlignLeftTop, g_initial, g_destination, g_field.allowed,
                      [](int16_t result) -> int16_t {
                          g_ended = result;
                          return kMenuLeave;
                      });
    if (IsMenuSetEntry() && g_field.replace) ReplaceTextInputOnType();
}

const MenuItem kFieldSet[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(OpenField), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    kWatchdogItem,
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

constexpr const char kEnter[] = "key 28\n";
constexpr const char kEscape[] = "key 1\n";
constexpr const char kBackspace[] = "key 14\n";

class TextInputTest : public MenuEngineTest {
protected:
    // Types into a field opened with the initial text and returns the bells rung.
    int Edit(const Field& field, const std::string& keys, const char* destination = nullptr) {
        g_field = field;
        std::memset(g_initial, 0, sizeof g_initial);
        std::memset(g_destination, 0, sizeof g_destination);
        std::memcpy(g_initial, field.initial.data(), field.initial.size());
        const std::string start = destination ? destination : field.initial;
        std::memcpy(g_destination, start.data(), start.size());
        g_ended = -1;
        const std::string out = CaptureOutput([&] { RunSet(kFieldSet, "wait 100\n" + keys); });
        return int(std::count(out.begin(), out.end(), '\a'));
    }
    static std::string Typed(const std::string& text) { return "type \"" + text + "\"\n"; }
};

TEST_F(TextInputTest, AFieldTakesAsManyCharactersAsItsTextHadAndEnterPadsTheResult) {
    EXPECT_EQ(Edit({"abc       "}, Typed("defghijkl") + kEnter), 2);
    EXPECT_EQ(g_ended, 2);
    EXPECT_STREQ(g_destination, "abcdefghij");
    EXPECT_EQ(Edit({"abc   "}, Typed("de") + kEnter), 0);
    EXPECT_STREQ(g_destination, "abcde ");
    // The field ends showing its text where the caller placed it.
    EXPECT_EQ(Texts(TickDraws()).back(), "abcde ");
}

TEST_F(TextInputTest, AnEmptyFieldTakesNothing) {
    EXPECT_EQ(Edit({""}, Typed("x") + kEnter), 1);
    EXPECT_STREQ(g_destination, "");
}

TEST_F(TextInputTest, EscapePutsBackTheInitialTextWithItsSpaces) {
    EXPECT_EQ(Edit({"ab  "}, Typed("cd") + kEscape, "ZZZZZZ"), 0);
    EXPECT_EQ(g_ended, 0);
    EXPECT_STREQ(g_destination, "ab  ZZ");
}

TEST_F(TextInputTest, AllowedCapitalsTakeTheirSmallLettersAndRefuseOthers) {
    EXPECT_EQ(Edit({"    ", 300, "ABC"}, Typed("bd") + kEnter), 1);
    EXPECT_STREQ(g_destination, "B   ");
}

TEST_F(TextInputTest, ACharacterReachingTheRightEdgeIsRefused) {
    // 10-pixel characters and cursor in a field of 50: the fourth would end at the edge.
    EXPECT_EQ(Edit({"          ", 50}, Typed("abcd") + kEnter), 1);
    EXPECT_STREQ(g_destination, "abc       ");
}

TEST_F(TextInputTest, BackspaceTakesTheLastCharacterAndRingsInAnEmptyField) {
    EXPECT_EQ(Edit({"     "}, Typed("ab") + kBackspace + kBackspace + kBackspace + Typed("c") + kEnter), 1);
    EXPECT_STREQ(g_destination, "c    ");
}

// An old value offered for keeping: a typed text takes its place whole, with the old one's length;
// Backspace edits it instead, Enter alone keeps it and Escape puts it back.
TEST_F(TextInputTest, AnOfferedValueIsReplacedByTheFirstCharacterTyped) {
    const struct {
        const char* name;
        std::string keys;
        int bells;
        const char* result;
    } cases[] = {
        {"typed", Typed("Ledge") + kEnter, 0, "Ledge       "},
        {"typed past its length", Typed("abcdefghijklmn") + kEnter, 2, "abcdefghijkl"},
        {"edited", std::string(kBackspace) + Typed("C") + kEnter, 0, "Kings scr C "},
        {"kept", kEnter, 0, "Kings scr B "},
        {"put back", Typed("Other") + kEscape, 0, "Kings scr B "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Field field{"Kings scr B "};
        field.replace = true;
        EXPECT_EQ(Edit(field, c.keys), c.bells);
        EXPECT_STREQ(g_destination, c.result);
    }
    // Nothing shown is nothing to replace: an empty field still takes nothing.
    Field empty{""};
    empty.replace = true;
    EXPECT_EQ(Edit(empty, Typed("x") + kEnter), 1);
}

TEST_F(TextInputTest, AnInitialTextLongerThanTheBufferIsCutAt255) {
    const std::string longText(300, 'q');
    EXPECT_EQ(Edit({longText}, kEnter), 0);
    EXPECT_EQ(TextInputMaximum(), 255);
    EXPECT_EQ(std::string(TextInputBuffer()), std::string(255, 'q'));
    EXPECT_EQ(std::string(g_destination), longText);
}

TEST_F(TextInputTest, AFieldWithoutAnAlignmentIsFatal) {
    char text[] = "abc";
    EXPECT_FATAL(InitTextInput(10, 10, 100, 0, text, text, nullptr, nullptr),
                 "InitTextInput\\(\\): bad Align value\n\\(File: menus\\\\exmenu  Line: 5136\\)");
}

TEST(TrimTrailingSpaces, CutsOnlyTheSpacesAtTheEnd) {
    const struct {
        const char* text;
        const char* trimmed;
    } cases[] = {{"  ", ""}, {"ab  ", "ab"}, {" a b ", " a b"}, {"", ""}, {"ab", "ab"}};
    for (const auto& c : cases) {
        char buffer[16];
        std::strcpy(buffer, c.text);
        TrimTrailingSpaces(buffer);
        EXPECT_STREQ(buffer, c.trimmed) << "'" << c.text << "'";
    }
}

} // namespace
