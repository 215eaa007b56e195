// The commentary file: made from the readable source data/commentary.txt and held to the rules the
// shown match relies on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The names a code's callers fill: bit 0 "<1>", bit 1 "<2>".
constexpr uint8_t kNameOne = 1, kNameTwo = 2;
struct CommentaryCodeRule {
    char code[5];
    uint8_t names; // filled by every caller of the code
};
constexpr int kCommentaryCodeCount = 157;
extern const std::array<CommentaryCodeRule, kCommentaryCodeCount> kCommentaryCodes;

// Limits of the file and of a sentence.
constexpr uint32_t kCommentaryFileMax = 32767;
constexpr int kSentenceMax = 60;

// The source's code lines, in order, each ended by a line feed, then "9999". Lines starting with "#" and
// blank lines are left out. False, with "line N: why", for a line that is no code and sentence, or a
// carriage return.
bool MakeCommentaryFile(const std::string& source, std::vector<uint8_t>& file, std::string* error);

// What the file's bytes break of the rules on bytes: its size, carriage returns and zero bytes, the last
// line feed.
std::vector<std::string> CommentaryByteFaults(const std::vector<uint8_t>& file);

// What the loaded block (CommentaryBuffer, CommentarySize) breaks of the rules on lines and runs; then
// every code picked through PickCommentary must give a sentence of its run. lines gets the count of the
// block's lines.
std::vector<std::string> CommentaryLineFaults(int* lines);
