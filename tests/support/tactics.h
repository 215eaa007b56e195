// The standard tactics for tests: the file the data build makes from data/tactics.txt, and a pak set
// that holds it for tests that play matches without a game folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support/tempdir.h"

// "tactics\tactics.dat" as the data build makes it.
const std::vector<uint8_t>& StandardTacticsFile();

// While it lives the game reads the standard tactics as it does from a game folder: when no pak set
// is open it opens one that holds only them, or the given bytes in their place (on a drive T: of its
// own, in a small arena of its own when there is none), and takes them down again; pak sets that are
// open are left as they are.
class StandardTacticsScope {
public:
    StandardTacticsScope();
    explicit StandardTacticsScope(const std::vector<uint8_t>& file);
    ~StandardTacticsScope();
    StandardTacticsScope(const StandardTacticsScope&) = delete;
    StandardTacticsScope& operator=(const StandardTacticsScope&) = delete;

private:
    void Open(const std::string& folder);
    std::optional<TempDir> own_;
    bool openedSets_ = false;
    bool madeArena_ = false;
};
