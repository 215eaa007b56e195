// A nation's player and team files written into a pak set of a temporary installation folder, as
// the new game reads them, and a small playable world of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/daywalker.h"
#include "support/tempdir.h"

struct PlayerFileRow {
    int16_t initial = 1;
    int16_t surname = 1;
    int16_t quality = 50;
    int16_t kind = 5;
    int16_t skin = 0;
    int16_t hairColour = 0;
    int16_t hairStyle = 0;
    int16_t nationality = 0;
    int16_t birthYear = 74; // minus 1900: aged 24 in 1998, age field 8
    int16_t level = 0;
    int16_t side = 0;
    int16_t team = 255;
    int16_t fileId = 0;
    int16_t fullOrExtra = 0;
};

struct TeamFileRow {
    int16_t team = 255;
    int16_t nation = 32;
    int16_t x = 0;
    int16_t y = 0;
    int16_t division = 6;
    int16_t rep = 10;
    int16_t tactic = 0;
    uint32_t capacity = 10000;
};

// The file images: the player file is 280,000 bytes, the rows then the end mark (when it fits and
// is wanted); the team file 250 records, blank (team 255, nation 32) past the rows given.
std::vector<uint8_t> PlayerFileBytes(const std::vector<PlayerFileRow>& rows, bool endMark = true);
std::vector<uint8_t> TeamFileBytes(const std::vector<TeamFileRow>& rows);

// A whole nation: its league clubs from the first of its team table, each with a manager and 18
// players (2 goalkeepers, 6 defenders, 6 midfielders, 4 forwards); blank club numbers as empty
// records of the nation; the other clubs foreign. Records 0 to 4 are managers without a club, then
// the squads, 20 free agents and 10 extra players.
struct FixtureNation {
    std::vector<TeamFileRow> teams;
    std::vector<PlayerFileRow> players;
};
FixtureNation MakeFixtureNation(int nation);
// The TeamNumber of club c of the nation's team table.
int16_t FixtureTeam(int nation, int club);

// A clean database, the headless window and an arena; the pak set with the files is put up by
// InstallFiles (again for each call).
class NewGameTest : public SeasonTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Each entry: the name as the game asks for it and the bytes.
    void InstallFiles(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);
    // Both files of the nation, and it becomes the played nation.
    void InstallNation(int nation, const std::vector<TeamFileRow>& teams,
                       const std::vector<PlayerFileRow>& players);
    // Both fixture nations' files at once.
    void InstallFixtureNations();
    TempDir install;
};
