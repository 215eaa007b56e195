// The pak tool, run as a developer runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/gamerun.h"
#include "support/tempdir.h"

namespace {

// Runs the pak tool as a separate process through the shell and judges it by its exit code, its
// output and the files it leaves. Each test builds a set from the folder src into the folder out,
// then lists it or extracts from it and compares the bytes with the source. The exit codes keep
// one scheme: 0 for work done, 1 for work that failed, 2 for arguments that are refused. Arguments
// reach the shell as they stand, so callers put paths and backslashed names in single quotes.
GameRun Pak(const std::string& args) {
    return RunCommand("'" TB_PAK_TOOL "' " + args);
}

// Gives 3,000 bytes, 100 lines of 30, repeating after seven lines so that there is something to
// compress. The CR LF ends would show a tool that changed line ends.
std::string Text() {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "Line " + std::to_string(i % 7) + " of the season's news.\r\n";
    return text;
}

// GoogleTest makes a new fixture object for each test, so no set or source file carries over from
// one test to the next.
class PakToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        src.Write("Text/News.txt", Text());
        src.Write("sounds/crowd.wav", "RIFF" + std::string(400, 'a'));
        src.Write("intro/stad.fil", "FILM" + std::string(300, 'b'));
        src.Write("empty.dat", "");
    }
    // The base has no extension: the tool adds .pki and .pkd to it.
    std::string Set() const { return out / "set"; }
    TempDir src, out;
};

TEST_F(PakToolTest, BuildListAndExtract) {
    GameRun build = Pak("build '" + Set() + "' '" + src.path() + "'");
    ASSERT_EQ(build.exitCode, 0) << build.output;
    EXPECT_TRUE(out.Exists("set.pki"));
    EXPECT_TRUE(out.Exists("set.pkd"));
    GameRun list = Pak("list '" + Set() + "'");
    ASSERT_EQ(list.exitCode, 0) << list.output;
    char line[256];
    // Rows come in the order of the upper-cased names with backslashes, whatever the spelling on
    // disk. A stored file shows its size twice: "RIFF" and 400 letters give 404 and 404.
    std::snprintf(line, sizeof line, "%-48s %10u %10u %s\n", "EMPTY.DAT", 0u, 0u, "stored");
    std::string want = line;
    std::snprintf(line, sizeof line, "%-48s %10u %10u %s\n", "INTRO\\STAD.FIL", 304u, 304u, "stored");
    want += line;
    std::snprintf(line, sizeof line, "%-48s %10u %10u %s\n", "SOUNDS\\CROWD.WAV", 404u, 404u, "stored");
    want += line;
    // Only the first three rows are compared exactly; the text's row follows them, and its
    // compressed size is left open.
    EXPECT_EQ(list.output.substr(0, want.size()), want);
    EXPECT_NE(list.output.find("TEXT\\NEWS.TXT"), std::string::npos);
    EXPECT_NE(list.output.find("compressed\n"), std::string::npos) << list.output;

    // Lookup ignores case. Each file is shorter than the one before (3,000, 404, 304 and 0 bytes),
    // so an old tail left in x would show.
    for (const char* name : {"text\\news.txt", "SOUNDS\\CROWD.WAV", "intro\\stad.fil", "empty.dat"}) {
        GameRun extract = Pak("extract '" + Set() + "' '" + name + "' '" + (out / "x") + "'");
        ASSERT_EQ(extract.exitCode, 0) << name << extract.output;
        std::string file = name;
        // Turns a set name into a disk path: SOUNDS\CROWD.WAV becomes sounds/crowd.wav.
        for (char& c : file) c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
        // Text/News.txt alone has capitals on disk, so its lower-cased path would miss it where
        // file names are case-sensitive.
        std::string source = file == "text/news.txt" ? src.Read("Text/News.txt") : src.Read(file);
        EXPECT_EQ(out.Read("x"), source) << name;
    }
}

TEST_F(PakToolTest, ChosenMethodOrNone) {
    for (int method = 0; method < 4; ++method) {
        TempDir text;
        text.Write("a.txt", Text());
        ASSERT_EQ(
            Pak("build '" + (out / "m") + "' '" + text.path() + "' --compress " + std::to_string(method))
                .exitCode,
            0);
        std::string data = out.Read("m.pkd");
        // Stops the test before the header bytes are read from data that is too short.
        ASSERT_GE(data.size(), 16u);
        // The set holds one file, so its block starts the data file: the mark first, then the
        // method in byte 4.
        EXPECT_EQ(data.substr(0, 4), "CMP0");
        EXPECT_EQ(data[4], char(method));
        GameRun extract = Pak("extract '" + (out / "m") + "' A.TXT '" + (out / "x") + "'");
        EXPECT_EQ(extract.exitCode, 0) << extract.output;
        EXPECT_EQ(out.Read("x"), Text());
    }
    // The text is compressed by default, so a list without that word shows that the option took
    // effect.
    ASSERT_EQ(Pak("build '" + Set() + "' '" + src.path() + "' --compress none").exitCode, 0);
    GameRun list = Pak("list '" + Set() + "'");
    EXPECT_EQ(list.output.find("compressed"), std::string::npos) << list.output;
}

TEST_F(PakToolTest, SeveralFoldersMakeOneSet) {
    TempDir more;
    more.Write("extra/made.dat", "generated");
    ASSERT_EQ(
        Pak("build '" + Set() + "' '" + src.path() + "' '" + more.path() + "' --compress none").exitCode, 0);
    GameRun extract = Pak("extract '" + Set() + "' 'EXTRA\\MADE.DAT' '" + (out / "x") + "'");
    EXPECT_EQ(extract.exitCode, 0) << extract.output;
    EXPECT_EQ(out.Read("x"), "generated");
    GameRun list = Pak("list '" + Set() + "'");
    EXPECT_NE(list.output.find("TEXT\\NEWS.TXT"), std::string::npos) << list.output;
    // One name in two of the folders is refused like one name twice in a folder.
    more.Write("text/NEWS.txt", "again");
    GameRun twice = Pak("build '" + Set() + "' '" + src.path() + "' '" + more.path() + "'");
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.output.find("pak: two files named TEXT\\NEWS.TXT"), std::string::npos) << twice.output;
    // A base without a source folder, and a word left over after the options, are both refused as
    // arguments.
    EXPECT_EQ(Pak("build '" + Set() + "' --compress none").exitCode, 2);
    EXPECT_EQ(Pak("build '" + Set() + "' '" + src.path() + "' --compress none extra").exitCode, 2);
}

TEST_F(PakToolTest, Faults) {
    EXPECT_EQ(Pak("").exitCode, 2);
    EXPECT_EQ(Pak("build only-one").exitCode, 2);
    // Methods run from 0 to 3, so 9 is a bad argument.
    EXPECT_EQ(Pak("build a b --compress 9").exitCode, 2);
    GameRun missing = Pak("build '" + Set() + "' '" + (src / "none") + "'");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("pak: cannot read"), std::string::npos);
    src.Write("TEXT/news.TXT", "twice");
    GameRun twice = Pak("build '" + Set() + "' '" + src.path() + "'");
    EXPECT_EQ(twice.exitCode, 1);
    EXPECT_NE(twice.output.find("pak: two files named TEXT\\NEWS.TXT"), std::string::npos) << twice.output;
    GameRun noSet = Pak("list '" + (out / "nothing") + "'");
    EXPECT_EQ(noSet.exitCode, 1);
    EXPECT_NE(noSet.output.find(
                  "Error: PakFileAdd(): no index or list file found\nWhile reading pak set 'nothing'\n"),
              std::string::npos);
    src.Write("TEXT/news.TXT", "");
    // The clash has to go, or the build below would fail and leave no set in which to look for
    // NOPE.
    std::remove((src / "TEXT/news.TXT").c_str());
    ASSERT_EQ(Pak("build '" + Set() + "' '" + src.path() + "'").exitCode, 0);
    GameRun notThere = Pak("extract '" + Set() + "' NOPE '" + (out / "x") + "'");
    EXPECT_EQ(notThere.exitCode, 1);
    EXPECT_NE(notThere.output.find("Error: PakOpenFile(): file 'NOPE' not found"), std::string::npos);
}

// A set's base without a name of its own is refused before anything is written: it would make the
// hidden files ".pki" and ".pkd".
TEST_F(PakToolTest, ABaseWithoutANameIsRefused) {
    out.Write("in/here", "");
    for (const std::string& base :
         {std::string(""), out.path() + "/", out.path() + "/.", std::string("..")}) {
        SCOPED_TRACE(base);
        // Running inside out/in keeps whatever a relative base might make within the temporary
        // folder.
        GameRun run = RunCommand("cd '" + (out / "in") + "' && '" TB_PAK_TOOL "' build '" + base + "' '" +
                                 src.path() + "'");
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("pak: OUT_BASE '" + base + "' names no set"), std::string::npos)
            << run.output;
        // Where a wrongly accepted base would put its files: the empty one in/.pki, the one ending
        // in a slash .pki, the one ending in "/." ..pki.
        for (const char* made : {"in/.pki", "in/.pkd", ".pki", ".pkd", "..pki", "..pkd"})
            EXPECT_FALSE(out.Exists(made)) << made;
    }
}

} // namespace
