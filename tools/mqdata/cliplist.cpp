/*
 * Turns a clip list into checked frame counts, and those counts into finished clip files held in
 * memory. LoadClipList reads a file whole and leaves the checking to ParseClipList; MakeGameClips
 * then takes the counts by position, the index being the clip number. After a false return the
 * counts may be stale or partly filled, so they are usable only on success.
 */
#include "mqdata/cliplist.h"

#include <fstream>
#include <sstream>

#include "formats/clipwrite.h"
#include "mq/view/mocap.h"
#include "mqdata/clipmotion.h"

bool ParseClipList(const std::string& text, std::vector<uint32_t>& counts, std::string* error) {
    counts.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    const auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        long number = 0, count = 0;
        std::string name, extra;
        if (!(fields >> number)) {
            // Blank and comment-only lines are skipped; '\r' counts as blank because LoadClipList
            // reads in binary, which keeps CRLF endings.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            return fail("not \"number name count\"");
        }
        if (!(fields >> name >> count) || (fields >> extra)) return fail("not \"number name count\"");
        // Must come before the name check, which indexes MocapClipNames by counts.size().
        if (counts.size() >= static_cast<size_t>(kMocapClips)) return fail("more than 159 clips");
        // The size so far is the next number due: after clips 0 to 2 only 3 passes, so gaps,
        // repeats and swaps all fail.
        if (number != static_cast<long>(counts.size()))
            return fail("clip " + std::to_string(number) + " where " + std::to_string(counts.size()) +
                        " comes");
        if (name != MocapClipNames[counts.size()])
            return fail("clip " + std::to_string(number) + " is " + MocapClipNames[counts.size()] + ", not " +
                        name);
        // Tested while still signed, so a negative count is refused before the cast could make it
        // huge.
        if (count < 1 || count > static_cast<long>(kMaxClipFrames))
            return fail("frame count " + std::to_string(count) + " outside 1.." +
                        std::to_string(kMaxClipFrames));
        counts.push_back(static_cast<uint32_t>(count));
    }
    if (counts.size() != static_cast<size_t>(kMocapClips)) {
        *error = std::to_string(counts.size()) + " clips, not 159";
        return false;
    }
    return true;
}

bool LoadClipList(const std::string& path, std::vector<uint32_t>& counts, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseClipList(text.str(), counts, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}

std::vector<MadeClip> MakeGameClips(const std::vector<uint32_t>& counts) {
    std::vector<MadeClip> clips;
    // A short vector gives only its first clips; counts past the last clip are ignored.
    for (size_t n = 0; n < counts.size() && n < static_cast<size_t>(kMocapClips); ++n)
        clips.push_back({MocapClipPath(static_cast<int16_t>(n)),
                         MakeMocapClip(MakeClipFrames(static_cast<int>(n), counts[n]))});
    return clips;
}
