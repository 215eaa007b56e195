// The commentary: the file made from data/commentary.txt, in the built sets, and the check that fails
// the build when the file breaks a rule the watched match relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "commentary/commentaryfile.h"
#include "formats/gamesets.h"
#include "formats/pakwrite.h"
#include "predict/commentary.h"
#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

// Reads the commentary through the game's own pak reader and closes the sets again before
// returning, so each test starts from closed sets. The string is built from the byte range, so its
// length does not depend on a zero byte.
std::string BuiltFile() {
    OpenGamePakSets(TB_GAME_DIR);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ReadGamePakFile(kCommentaryFileName, bytes));
    CloseGamePakSets();
    return {bytes.begin(), bytes.end()};
}

// Packs the given text as the only file of a language set in a throwaway game folder and runs the
// tool's check on it. Standard error is joined to the output so that callers can search the
// messages. The folder lives until the command has ended, and goes when this returns.
GameRun Check(const std::string& file) {
    TempDir dir;
    const std::string game = dir / "game";
    MakeGameFolder(game);
    std::filesystem::remove(game + "/pakfiles/hdlang.pkl");
    std::string error;
    EXPECT_TRUE(WritePakSet(game + "/pakfiles/hdlang",
                            {{kCommentaryFileName, std::vector<uint8_t>(file.begin(), file.end())}},
                            PAK_STORE_BEST, &error))
        << error;
    return RunCommand(std::string(TB_COMMENTARY_TOOL) + " check " + game + " 2>&1");
}

// Counts line feeds, so a last line without one would not be counted.
size_t Lines(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(CommentaryTool, TheBuiltSetHoldsTheTextsSentencesAndPassesTheCheck) {
    const std::string built = BuiltFile();
    TempDir dir;
    const GameRun make =
        RunCommand(std::string(TB_COMMENTARY_TOOL) + " make " + TB_DATA_DIR + " " + dir.path() + " 2>&1");
    ASSERT_EQ(make.exitCode, 0) << make.output;
    std::ifstream in(dir / "menus/Comm_eng.dat", std::ios::binary);
    // The freshly made file must equal the packed one byte for byte, which fails when the built
    // set is older than the text it came from.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), built);
    EXPECT_EQ(built.substr(built.size() - 5), "9999\n");

    const GameRun run = RunCommand(std::string(TB_COMMENTARY_TOOL) + " check " + TB_GAME_DIR + " 2>&1");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The whole output is compared, so an extra message fails the test even when the exit code is
    // 0.
    EXPECT_EQ(run.output, "commentary: 157 codes, " + std::to_string(Lines(built)) + " lines, " +
                              std::to_string(built.size()) + " bytes\n");
    EXPECT_EQ(RunCommand(std::string(TB_COMMENTARY_TOOL) + " 2>&1").exitCode, 2);

    // Every code has two to four variants.
    for (const CommentaryCodeRule& rule : kCommentaryCodes) {
        // The line feed in front of the code keeps the search to line starts, so digits elsewhere
        // cannot count. The file's first line has no line feed before it and is added separately
        // below.
        size_t n = 0;
        for (size_t at = built.find(std::string("\n") + rule.code); at != std::string::npos;
             at = built.find(std::string("\n") + rule.code, at + 1))
            ++n;
        if (built.compare(0, 4, rule.code) == 0) ++n;
        EXPECT_GE(n, 2u) << rule.code;
        EXPECT_LE(n, 4u) << rule.code;
    }
}

// The three texts fail for different reasons: a line without a code, a code the match does not
// know, and a carriage return before the line feed. Each must end in 1 and name the file and a
// line.
TEST(CommentaryTool, MakeRefusesALineThatIsNoCodeAndSentence) {
    TempDir dir;
    for (const char* bad : {"# fine\n0001Fine.\nHello\n", "0302Unknown.\n", "0001Crlf\r\n"}) {
        dir.Write("bad/commentary.txt", bad);
        const GameRun run = RunCommand(std::string(TB_COMMENTARY_TOOL) + " make " + (dir / "bad") + " " +
                                       dir.path() + " 2>&1");
        EXPECT_EQ(run.exitCode, 1) << bad;
        EXPECT_NE(run.output.find("bad/commentary.txt: line "), std::string::npos) << run.output;
    }
}

TEST(CommentaryTool, EveryRuleBrokenFailsTheCheck) {
    const std::string built = BuiltFile();
    // The first line of the code's run replaced by the code and the sentence.
    const auto with = [&built](const char* code, const std::string& sentence) {
        // The + 1 steps over the line feed that was matched. The code must be in the file: a
        // failed search gives npos, npos + 1 is 0, and the first line would be replaced instead.
        const size_t at = built.compare(0, 4, code) == 0 ? 0 : built.find(std::string("\n") + code) + 1;
        std::string t = built;
        // Only the text up to the line feed is replaced, so the line count stays the same and the
        // code's other variants remain. The broken sentence is then the only fault.
        t.replace(at, t.find('\n', at) - at, code + sentence);
        return t;
    };
    const auto without = [&built](const char* code) {
        std::string t;
        for (size_t at = 0; at < built.size();) {
            // The file must end in a line feed. Without one the search fails, end becomes 0 and
            // the loop starts over from the top forever.
            const size_t end = built.find('\n', at) + 1;
            if (built.compare(at, 4, code) != 0) t += built.substr(at, end - at);
            at = end;
        }
        return t;
    };
    const auto before9999 = [&built](const std::string& lines) {
        // The last five bytes are the end line, four digits and a line feed; the new lines go in
        // before it so that it stays last.
        return built.substr(0, built.size() - 5) + lines + "9999\n";
    };
    // Every code's five long lines: sound on their own, too many bytes together.
    std::string large;
    // Each line is 4 + 55 + 1 = 60 bytes, under the limits of 60 characters a sentence and 20
    // lines a code. For 157 codes that makes 157 * 5 * 60 = 47,100 bytes, and 47,105 with the end
    // line.
    for (const CommentaryCodeRule& rule : kCommentaryCodes)
        for (int i = 0; i < 5; ++i) large += rule.code + std::string(55, 'w') + "\n";
    large += "9999\n";

    struct Case {
        std::string what;
        std::string file;
        std::string message;
    };
    // Each file is the built one with a single change, except the large one, and its message need
    // only be part of the output. The tab is character 9 because that count takes in the code:
    // four digits, then "Full". The lengths of 61 and 0 leave the code out. The zero byte's
    // sentence is given its length of 10, since a plain literal would end after "Full".
    std::vector<Case> cases = {
        {"a code left out", without("0144"), "code 0144 has no line"},
        {"a second run", before9999("0001Again.\n"), "code 0001: more than one run of lines"},
        // The file's last run, of two, made 21.
        {"21 lines", before9999([] {
             std::string s;
             for (int i = 0; i < 19; ++i) s += "0291Through.\n";
             return s;
         }()),
         "code 0291: 21 lines, more than 20"},
        {"a name twice", with("0170", "<1> and <1>!"), "code 0170: \"<1>\" more than once"},
        {"a name nobody fills", with("0006", "<1> at half time."), "code 0006: \"<1>\" is not filled"},
        {"a digit", with("0007", "Ninety minutes, 90."), "code 0007: a digit in the sentence"},
        {"61 characters", with("0007", std::string(61, 'x')), "code 0007: a sentence of 61 characters"},
        {"an empty sentence", with("0007", ""), "code 0007: a sentence of 0 characters"},
        {"a tab", with("0007", "Full\ttime."), "code 0007: character 9 is not printable"},
        {"a carriage return", with("0007", "Full time.\r"), "a carriage return"},
        {"a zero byte", with("0007", std::string("Full\0time.", 10)), "a zero byte"},
        {"no last line feed", built.substr(0, built.size() - 1), "the last line has no line feed"},
        {"no 9999", built.substr(0, built.size() - 5), "no \"9999\" line at the end"},
        {"9999 before the end", built + "0001Late.\n", "\"9999\" before the last line"},
        {"a line of no code", before9999("Hello.\n"), "\"Hello.\" is no line of a code of the match"},
        {"an unknown code", before9999("0302Hello.\n"), "\"0302Hello.\" is no line of a code"},
        {"more than 32,767 bytes", large, "bytes, more than 32767"},
    };
    // The message says "not filled by every caller", unlike the plain "not filled" of code 0006,
    // so these codes are tested apart from the table above.
    for (const char* code : {"0023", "0024", "0027", "0028", "0144", "0151", "0152"})
        cases.push_back({std::string("<2> in ") + code, with(code, "<2> again."),
                         std::string("code ") + code + ": \"<2>\" is not filled by every caller"});
    for (const Case& c : cases) {
        const GameRun run = Check(c.file);
        EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output;
        // The summary line belongs to a file that passed, so a failed check must not print it as
        // well.
        EXPECT_EQ(run.output.find("157 codes"), std::string::npos) << c.what;
    }
    // The large file breaks nothing else.
    const GameRun run = Check(large);
    // Equality instead of a search: a second message, about line lengths or counts for instance,
    // would fail here.
    EXPECT_EQ(run.output,
              "commentary: the file is " + std::to_string(large.size()) + " bytes, more than 32767\n");

    // Without the file the game's own pak system names it.
    TempDir dir;
    const std::string game = dir / "game";
    MakeGameFolder(game);
    // Check would pack a file into the folder, so the tool is run directly here. A missing file
    // ends in 1 like a broken rule, not in 2 as a call without arguments does.
    const GameRun missing = RunCommand(std::string(TB_COMMENTARY_TOOL) + " check " + game + " 2>&1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("file 'MENUS\\COMM_ENG.DAT' not found"), std::string::npos)
        << missing.output;
}

} // namespace
