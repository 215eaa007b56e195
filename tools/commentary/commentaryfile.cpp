/*
 * Turns the commentary source text into the file the match reads, and checks such a file.
 * MakeCommentaryFile drops comments and blank lines, keeps the lines that start with a known code
 * and appends the "9999" end line. CommentaryByteFaults looks at the raw bytes, whereas
 * CommentaryLineFaults works on the global CommentaryBuffer, which must be loaded first. The code
 * table steers both directions: it decides which codes are accepted, which must be present and
 * which names a sentence may use. The two checks collect their faults in a list, while making the
 * file stops at the first bad line.
 */
#include "commentary/commentaryfile.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "predict/commentary.h"
#include "predict/predict.h"

// Who fills what: the names each code's callers pass, the fewest of any caller where they differ.
const std::array<CommentaryCodeRule, kCommentaryCodeCount> kCommentaryCodes = {{
    {"0001", kNameOne},
    {"0002", kNameOne},
    {"0003", kNameOne},
    {"0004", kNameOne},
    {"0005", kNameOne},
    {"0006", 0},
    {"0007", 0},
    {"0008", 0},
    {"0010", kNameOne | kNameTwo},
    {"0011", kNameOne | kNameTwo},
    {"0012", kNameOne | kNameTwo},
    {"0013", kNameOne},
    {"0014", kNameOne | kNameTwo},
    {"0015", kNameOne | kNameTwo},
    {"0016", kNameOne | kNameTwo},
    {"0017", kNameOne | kNameTwo},
    {"0020", kNameOne | kNameTwo},
    {"0021", kNameOne | kNameTwo},
    {"0022", kNameOne | kNameTwo},
    {"0023", kNameOne},
    {"0024", kNameOne},
    {"0025", 0},
    {"0026", 0},
    {"0027", kNameOne},
    {"0028", kNameOne},
    {"0044", kNameOne | kNameTwo},
    {"0045", kNameOne | kNameTwo},
    {"0046", kNameOne | kNameTwo},
    {"0047", kNameOne | kNameTwo},
    {"0048", kNameOne | kNameTwo},
    {"0052", kNameOne | kNameTwo},
    {"0053", kNameOne | kNameTwo},
    {"0054", kNameOne | kNameTwo},
    {"0060", kNameOne},
    {"0062", kNameOne | kNameTwo},
    {"0063", kNameOne},
    {"0064", kNameOne | kNameTwo},
    {"0065", kNameOne},
    {"0066", kNameOne},
    {"0067", kNameOne | kNameTwo},
    {"0068", kNameOne},
    {"0069", kNameOne},
    {"0070", kNameOne},
    {"0071", kNameOne | kNameTwo},
    {"0080", 0},
    {"0081", kNameOne | kNameTwo},
    {"0082", kNameOne | kNameTwo},
    {"0083", kNameOne | kNameTwo},
    {"0084", kNameOne | kNameTwo},
    {"0085", kNameOne},
    {"0086", kNameOne | kNameTwo},
    {"0087", kNameOne},
    {"0088", kNameOne},
    {"0089", 0},
    {"0090", 0},
    {"0091", kNameOne | kNameTwo},
    {"0092", kNameOne | kNameTwo},
    {"0100", kNameOne},
    {"0101", kNameOne},
    {"0102", kNameOne},
    {"0103", kNameOne},
    {"0104", kNameOne},
    {"0105", kNameOne},
    {"0106", kNameOne},
    {"0107", 0},
    {"0108", 0},
    {"0109", 0},
    {"0110", 0},
    {"0112", kNameOne},
    {"0113", kNameOne},
    {"0114", kNameOne},
    {"0115", 0},
    {"0116", 0},
    {"0117", 0},
    {"0118", 0},
    {"0119", kNameOne},
    {"0120", kNameOne},
    {"0121", kNameOne},
    {"0123", kNameOne | kNameTwo},
    {"0124", kNameOne | kNameTwo},
    {"0125", kNameOne | kNameTwo},
    {"0126", kNameOne | kNameTwo},
    {"0127", kNameOne | kNameTwo},
    {"0128", kNameOne | kNameTwo},
    {"0129", 0},
    {"0140", kNameOne},
    {"0141", kNameOne},
    {"0142", kNameOne},
    {"0143", kNameOne | kNameTwo},
    {"0144", kNameOne},
    {"0151", kNameOne},
    {"0152", kNameOne},
    {"0153", kNameOne | kNameTwo},
    {"0154", kNameOne | kNameTwo},
    {"0155", kNameOne},
    {"0156", kNameOne},
    {"0158", kNameOne},
    {"0170", kNameOne | kNameTwo},
    {"0171", kNameOne | kNameTwo},
    {"0172", kNameOne},
    {"0173", kNameOne},
    {"0174", kNameOne},
    {"0175", kNameOne | kNameTwo},
    {"0176", kNameOne | kNameTwo},
    {"0177", 0},
    {"0180", kNameOne | kNameTwo},
    {"0181", kNameOne | kNameTwo},
    {"0182", kNameOne | kNameTwo},
    {"0183", kNameOne | kNameTwo},
    {"0184", kNameOne | kNameTwo},
    {"0185", kNameOne | kNameTwo},
    {"0186", kNameOne | kNameTwo},
    {"0187", kNameOne | kNameTwo},
    {"0200", kNameOne},
    {"0201", kNameOne},
    {"0203", kNameOne},
    {"0204", kNameOne},
    {"0205", kNameOne},
    {"0206", kNameOne},
    {"0207", kNameOne},
    {"0208", kNameOne},
    {"0209", kNameOne | kNameTwo},
    {"0210", kNameOne},
    {"0220", kNameOne | kNameTwo},
    {"0221", kNameOne},
    {"0222", kNameOne},
    {"0223", kNameOne},
    {"0224", kNameOne | kNameTwo},
    {"0230", kNameOne},
    {"0231", kNameOne | kNameTwo},
    {"0232", 0},
    {"0233", kNameOne},
    {"0234", 0},
    {"0235", kNameOne | kNameTwo},
    {"0236", kNameOne | kNameTwo},
    {"0240", kNameOne | kNameTwo},
    {"0241", kNameOne},
    {"0242", kNameOne | kNameTwo},
    {"0243", kNameOne | kNameTwo},
    {"0260", kNameOne},
    {"0270", 0},
    {"0271", kNameOne | kNameTwo},
    {"0272", kNameOne | kNameTwo},
    {"0273", kNameOne | kNameTwo},
    {"0274", kNameOne | kNameTwo},
    {"0275", kNameOne | kNameTwo},
    {"0276", kNameOne | kNameTwo},
    {"0277", kNameOne | kNameTwo},
    {"0278", 0},
    {"0279", 0},
    {"0280", kNameOne | kNameTwo},
    {"0281", kNameOne},
    {"0290", kNameOne},
    {"0291", kNameOne | kNameTwo},
    {"0292", 0},
    {"0300", 0},
    {"0301", kNameOne | kNameTwo},
}};

namespace {

// Expects a number counted from 1, so callers with an index pass i + 1.
std::string Line(size_t n) {
    return "line " + std::to_string(n) + ": ";
}

// Looks at four characters and stops at the first that is no digit. The terminator of a shorter
// string is such a character, so nothing is read past it.
bool IsCodeText(const char* text) {
    for (int i = 0; i < 4; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Returns null for a code outside the table. "9999" is not in the table, so callers that accept
// the end line have to test for it before they come here.
const CommentaryCodeRule* FindRule(const std::string& code) {
    for (const CommentaryCodeRule& rule : kCommentaryCodes)
        if (code == rule.code) return &rule;
    return nullptr;
}

// Counts occurrences by searching on from one character after each hit: "<1> and <1>" gives 2.
size_t Count(const std::string& text, const char* what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// What the sentence of the code breaks: its length, its characters, its placeholders.
std::vector<std::string> SentenceFaults(const CommentaryCodeRule& rule, const std::string& sentence) {
    // The checks are independent of each other, so one sentence can return several faults.
    std::vector<std::string> faults;
    const std::string code = rule.code;
    if (sentence.empty() || sentence.size() > size_t(kSentenceMax))
        faults.push_back("code " + code + ": a sentence of " + std::to_string(sentence.size()) +
                         " characters, not 1 to " + std::to_string(kSentenceMax));
    // The unsigned type keeps characters from 0x80 upwards positive. Accepted are 0x20..0x7E and
    // 0xA0..0xFF, the printable ranges of Latin-1. Only the first bad character is reported.
    for (unsigned char c : sentence)
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            faults.push_back("code " + code + ": character " + std::to_string(c) + " is not printable");
            break;
        }
    // The placeholders contain digits themselves, so they are cut from a copy before the search
    // for digits. "<1> scores" passes, while "<1> scores 2" is refused.
    std::string bare = sentence;
    // Each erase shortens the text, so searching again from the start comes to an end. It also
    // catches a placeholder that only forms when the pieces around an erased one join.
    for (const char* placeholder : {"<1>", "<2>"})
        for (size_t at = bare.find(placeholder); at != std::string::npos; at = bare.find(placeholder))
            bare.erase(at, 3);
    if (bare.find_first_of("0123456789") != std::string::npos)
        faults.push_back("code " + code + ": a digit in the sentence \"" + sentence + "\"");
    const struct {
        const char* placeholder;
        uint8_t bit;
    } kPlaceholders[] = {{"<1>", kNameOne}, {"<2>", kNameTwo}};
    for (const auto& p : kPlaceholders) {
        const size_t n = Count(sentence, p.placeholder);
        if (n > 1) faults.push_back("code " + code + ": \"" + p.placeholder + "\" more than once");
        // Code 0001, for example, has kNameOne alone, so "<2>" in its sentence is a fault. The
        // reverse is allowed: a sentence may leave out a name that its callers pass.
        if (n > 0 && (rule.names & p.bit) == 0)
            faults.push_back("code " + code + ": \"" + p.placeholder + "\" is not filled by every caller");
    }
    return faults;
}

} // namespace

// On failure the error names the first bad line, and the file holds the lines taken before it, so
// the caller must not use it. The error pointer must not be null. Sentence length, placeholders
// and the order of the codes are not checked here; CommentaryLineFaults does that on the loaded
// result.
bool MakeCommentaryFile(const std::string& source, std::vector<uint8_t>& file, std::string* error) {
    file.clear();
    size_t number = 0;
    for (size_t at = 0; at < source.size();) {
        size_t end = source.find('\n', at);
        // A last line without a line feed is taken too. Then at ends up one past the size, which
        // the loop condition allows for.
        if (end == std::string::npos) end = source.size();
        const std::string line = source.substr(at, end - at);
        at = end + 1;
        // Comments and blank lines are counted as well, so the number in a message matches the
        // line in the source text.
        ++number;
        // Tested before comments are skipped, so a carriage return is refused there too, and a
        // blank line with a Windows line ending is not taken for a sentence.
        if (line.find('\r') != std::string::npos) {
            *error = Line(number) + "a carriage return";
            return false;
        }
        if (line.empty() || line[0] == '#') continue;
        // Five characters are four digits and at least one of the sentence, so "0001" alone is
        // refused. A "9999" line in the source is refused as well, having no rule.
        if (line.size() < 5 || !IsCodeText(line.c_str()) || FindRule(line.substr(0, 4)) == nullptr) {
            *error = Line(number) + "expected a code of the match and its sentence";
            return false;
        }
        file.insert(file.end(), line.begin(), line.end());
        file.push_back('\n');
    }
    // The end line is written here and nowhere else, even when the source holds no sentences at
    // all.
    for (char c : std::string("9999\n")) file.push_back(uint8_t(c));
    return true;
}

// Judges the file as it lies on disk, with line feeds. CommentaryLineFaults sees the lines only
// after loading, when they are separated by zero bytes.
std::vector<std::string> CommentaryByteFaults(const std::vector<uint8_t>& file) {
    std::vector<std::string> faults;
    if (file.size() > kCommentaryFileMax)
        faults.push_back("the file is " + std::to_string(file.size()) + " bytes, more than " +
                         std::to_string(kCommentaryFileMax));
    if (std::find(file.begin(), file.end(), uint8_t('\r')) != file.end())
        faults.push_back("a carriage return: lines end with a line feed alone");
    if (std::find(file.begin(), file.end(), uint8_t(0)) != file.end()) faults.push_back("a zero byte");
    // The test for an empty file has to come first, as back() needs at least one byte.
    if (file.empty() || file.back() != '\n') faults.push_back("the last line has no line feed");
    return faults;
}

// Gives the number of lines found, the end line included, through the pointer, which must not be
// null. Without a loaded buffer the size counts as 0, and the result lists the missing end line
// and every code of the table as lacking a line.
std::vector<std::string> CommentaryLineFaults(int* lines) {
    std::vector<std::string> faults;
    const char* text = reinterpret_cast<const char*>(CommentaryBuffer);
    const uint32_t size = CommentaryBuffer != nullptr ? CommentarySize : 0;
    std::vector<std::string> all;
    for (uint32_t at = 0; at < size;) {
        // Bounded by what is left of the buffer, so a last line without a terminator is not read
        // beyond the end.
        const size_t length = strnlen(text + at, size - at);
        all.emplace_back(text + at, length);
        at += uint32_t(length) + 1;
    }
    *lines = int(all.size());
    // The runs of each code: their sentences, and whether a later run was found.
    std::map<std::string, std::vector<std::string>> runs;
    // A set, so a code that comes back several times is reported once.
    std::set<std::string> split;
    std::string previous;
    bool ended = false;
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string& line = all[i];
        if (line == "9999") {
            if (i + 1 != all.size()) faults.push_back(Line(i + 1) + "\"9999\" before the last line");
            ended = true;
            // Forgetting the previous code makes a line after the end line start a new run, even
            // if it has the same code as the one before.
            previous.clear();
            continue;
        }
        // Taking four characters from position 0 is allowed on a shorter line too; the length test
        // below then rejects it.
        const std::string code = line.substr(0, 4);
        const CommentaryCodeRule* rule =
            line.size() >= 4 && IsCodeText(line.c_str()) ? FindRule(code) : nullptr;
        if (rule == nullptr) {
            faults.push_back(Line(i + 1) + "\"" + line + "\" is no line of a code of the match");
            // A bad line also breaks a run: 0001, a bad line, 0001 counts as two runs of 0001.
            previous.clear();
            continue;
        }
        // A code that differs from the line before but already has sentences has come back: in
        // 0001, 0002, 0001 the third line marks 0001 as split.
        if (code != previous && runs.count(code)) split.insert(code);
        runs[code].push_back(line.substr(4));
        previous = code;
        for (const std::string& f : SentenceFaults(*rule, line.substr(4))) faults.push_back(Line(i + 1) + f);
    }
    if (!ended) faults.push_back("no \"9999\" line at the end");
    for (const std::string& code : split) faults.push_back("code " + code + ": more than one run of lines");
    // The flag is raised for the picks below and set to 0 afterwards, whatever it held before.
    // Nothing in between may return early, or it would stay raised.
    SetMatchFlag(MF::Shown, 1);
    // Walks the table and not the runs, so that a code without a line is noticed.
    for (const CommentaryCodeRule& rule : kCommentaryCodes) {
        const auto run = runs.find(rule.code);
        if (run == runs.end()) {
            faults.push_back("code " + std::string(rule.code) + " has no line");
            continue;
        }
        const std::vector<std::string>& sentences = run->second;
        if (sentences.size() > size_t(kCommentaryVariantsMax))
            faults.push_back("code " + std::string(rule.code) + ": " + std::to_string(sentences.size()) +
                             " lines, more than " + std::to_string(kCommentaryVariantsMax));
        // The game's own pick must give a sentence of the run, every time.
        for (size_t k = 0; k < 4 * sentences.size(); ++k) {
            // The pick can differ from call to call, so it is repeated four times per sentence: a
            // run of 3 is tried 12 times. That makes a bad pick likely to show, but does not prove
            // that each sentence gets its turn.
            const std::string picked = PickCommentary(rule.code, CommentaryBuffer);
            if (picked.empty() || std::find(sentences.begin(), sentences.end(), picked) == sentences.end()) {
                faults.push_back("code " + std::string(rule.code) + ": the match picks \"" + picked +
                                 "\", no sentence of its run");
                // One wrong pick is enough; more would repeat the same fault for this code.
                break;
            }
        }
    }
    SetMatchFlag(MF::Shown, 0);
    return faults;
}
