// match --nation N --seed S --home CLUB --away CLUB [--count K] [--watched] [--engine quiet|3d]
// [--minutes M] [--highlights] [--render STEP FILE.tga [--view N] [--size WxH]] [--game DIR]: a new game
// with no human manager (with --watched the home club is human manager 1's and each match is the watched
// one, on a headless menu display), then K league matches of the two clubs at the home club's ground,
// prepared and launched by the match day's own code, or with --engine 3d played by the 3D match headless
// (with --render under the full view, one frame written; with --highlights in highlights-only play, the
// analysis screen's picture); prints the match (or with --count a summary of the run) and the hash of
// the last match's result.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "database/club.h"
#include "database/fixturetable.h"
#include "database/humanclub.h"
#include "database/teamnumbers.h"
#include "database/texts.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "headless/utf8.h"
#include "highlights.h"
#include "host/hostcontrol.h"
#include "menus/matchlaunch.h"
#include "platform/timerint.h"
#include "predict/predict.h"
#include "predict/watchedmatch.h"
#include "render.h"
#include "report.h"
#include "season/matchprep.h"
#include "season/matchsides.h"
#include "season/screenhooks.h"
#include "toolusage.h"

namespace {

constexpr const char kUsage[] =
    "usage: match --nation N --seed S --home CLUB --away CLUB [--count K] [--watched]\n"
    "             [--engine quiet|3d] [--minutes M] [--highlights]\n"
    "             [--render STEP FILE.tga [--view N] [--size WxH]]\n"
    "             [--game DIR]\n"
    "  Creates a new game of nation N (0 or 1) with no human manager, the random generator seeded\n"
    "  with S (0 to 4294967295), and plays K league matches (1 to 100000, by default 1) of the home\n"
    "  club against the away club, two different club numbers (0 to 249) with a team in the nation's\n"
    "  table. Each match is prepared as the match day prepares a league fixture at the home club's\n"
    "  ground on the new game's first day: the attendance and the gate money, both teams picked, every\n"
    "  player's skills adjusted for the day (fatigue, fitness, morale, form, the home crowd's weight\n"
    "  on the away side, nerves, a local derby, the club's level and staff, a grudge against a former\n"
    "  club) and six skills stretched; it is played by the quiet match simulator as the match day\n"
    "  plays a match of two computer clubs. Its result is stored nowhere (the fixtures, the tables and\n"
    "  the players' fatigue, injuries and bans stay as they were), so every match is of the same day;\n"
    "  the random generator runs on from match to match.\n"
    "  One match prints the score, the goals and the cards in minute order and the hash of its\n"
    "  result; with --count the run prints the per-match means and the hash of the last result.\n"
    "  --watched    the home club is human manager 1's, and each match is played by the watched\n"
    "               match on the match screen of a headless menu display, the timer driven by hand\n"
    "               (each wait passes at once); one match prints before its hash line\n"
    "               'Clock: <ticks> ticks, <steps> steps'. Each message box shown on the way (news\n"
    "               of the human club's selection) prints 'Message box: <text>' and is clicked away.\n"
    "               A human manager runs a club of the nation's divisions only: a home club of\n"
    "               another nation, or of none of its divisions, is refused (exit code 2).\n"
    "  --engine E   quiet (the default) plays each match by the quiet match simulator as above; 3d\n"
    "               plays the same prepared record by the 3D match, headless: nothing is drawn or\n"
    "               heard, the motion-capture clips are read from the game folder's pak sets, and its\n"
    "               cards are read from the result's booking list and the players' discipline (a\n"
    "               player sent off for a second booking shows both cards at its minute). Not with\n"
    "               --watched.\n"
    "  --minutes M  with --engine 3d: each half lasts M minutes of simulated play (1 to 10, by\n"
    "               default 5, as the match day writes it); the clock shows 45 minutes a half.\n"
    "  --highlights with --engine 3d: the match is followed in highlights-only play under the full\n"
    "               3D view on a headless display (the timer moves a tick at every pump): the\n"
    "               analysis screen at speed x5 and the replays of its goals, cards and injuries.\n"
    "               Its result is the same as headless. Not with --count.\n"
    "  --render STEP FILE.tga\n"
    "               with --engine 3d and one match: the match is played under the full view (the\n"
    "               dummy video driver, the timer driven by hand); the frame drawn after STEP\n"
    "               simulation steps (1 to 1000000) is written to FILE.tga (24-bit, the view's size)\n"
    "               and 'render <16 hex digits>' (the FNV-1a 64 of its RGB bytes) printed before the\n"
    "               match's lines; the rest of the match plays undrawn, so its result is the headless\n"
    "               match's. Exit code 1 when the match ends first. With --highlights: the first analysis\n"
    "               screen drawn at or after step STEP goes to FILE.tga (640x480) and\n"
    "               'Render: step <S> <16 hex digits>' is printed before the hash line.\n"
    "  --view N     with --render: the camera, 5 overhead, 6 raised side, 7 touchline, 8 corner\n"
    "               (the default, as the match starts).\n"
    "  --size WxH   with --render: the 8-bit display mode, one of 320x200, 320x240, 400x300, 512x384,\n"
    "               640x400, 640x480, 800x600, 1024x768, 1280x1024 and 2048x1024 (default 640x480).\n"
    "  --game DIR   the game folder (its pakfiles/ and disc/); by default the folder game/ beside\n"
    "               the folder that holds this program (build/game/ for build/tools/match).\n"
    "  Exit code 0 on success, 2 for bad arguments, 1 for an error of the game or its data.\n";

constexpr int kMaxNation = 1;
constexpr int kMaxMinutes = 10;
constexpr int kMatchDayMinutes = 5;
constexpr long long kMaxCount = 100000;
constexpr long long kMaxRenderStep = 1000000;
constexpr uint16_t kNoTeam = 255;

struct Arguments {
    int nation = -1;
    long long seed = -1;
    int home = -1;
    int away = -1;
    long long count = -1;
    bool watched = false;
    MatchEngine engine = MatchEngine::Quiet;
    bool engineGiven = false;
    int minutes = -1;
    RenderRequest render;
    bool viewGiven = false, sizeGiven = false;
    std::string game;
    HighlightOptions shown;
};

[[noreturn]] void BadArguments(const std::string& why) {
    std::fprintf(stderr, "match: %s\n%s", why.c_str(), kUsage);
    std::exit(2);
}

// A whole decimal number within lo .. hi, else the arguments are bad.
long long Number(const char* text, long long lo, long long hi, const char* what) {
    long long value = 0;
    if (!ToolNumber(text, lo, hi, value)) BadArguments(std::string("bad ") + what + " '" + text + "'");
    return value;
}

// The 8-bit modes the display offers, from 320x200 to 2048x1024: a size between them that no mode has
// would only fail once the match is set up.
bool OfferedMode(int w, int h) {
    for (const HostDisplayMode& m : HostDisplayModes())
        if (m.bits == 8 && m.width == w && m.height == h) return true;
    return false;
}

std::string OfferedModes() {
    std::string list;
    for (const HostDisplayMode& m : HostDisplayModes())
        if (m.bits == 8)
            list += (list.empty() ? "" : ", ") + std::to_string(m.width) + "x" + std::to_string(m.height);
    return list;
}

Arguments Parse(int argc, char** argv) {
    Arguments a;
    AnswerToolHelp(kUsage, argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--watched") {
            if (a.watched) BadArguments("repeated option '--watched'");
            a.watched = true;
            continue;
        }
        std::string error;
        if (ParseHighlightOption(option, &a.shown, &error)) {
            if (!error.empty()) BadArguments(error);
            continue;
        }
        const bool known = option == "--nation" || option == "--seed" || option == "--home" ||
                           option == "--away" || option == "--count" || option == "--game" ||
                           option == "--engine" || option == "--minutes" || option == "--render" ||
                           option == "--view" || option == "--size";
        if (!known) BadArguments("unknown option '" + option + "'");
        if (i + 1 >= argc) BadArguments("'" + option + "' needs a value");
        const char* value = argv[++i];
        const auto once = [&option](bool given) {
            if (given) BadArguments("repeated option '" + option + "'");
        };
        if (option == "--nation") {
            once(a.nation >= 0);
            a.nation = static_cast<int>(Number(value, 0, kMaxNation, "nation"));
        } else if (option == "--seed") {
            once(a.seed >= 0);
            a.seed = Number(value, 0, 0xFFFFFFFFLL, "seed");
        } else if (option == "--home") {
            once(a.home >= 0);
            a.home = static_cast<int>(Number(value, 0, kClubNumbers - 1, "club"));
        } else if (option == "--away") {
            once(a.away >= 0);
            a.away = static_cast<int>(Number(value, 0, kClubNumbers - 1, "club"));
        } else if (option == "--count") {
            once(a.count >= 0);
            a.count = Number(value, 1, kMaxCount, "count");
        } else if (option == "--engine") {
            once(a.engineGiven);
            a.engineGiven = true;
            const std::string engine = value;
            if (engine != "quiet" && engine != "3d") BadArguments("bad engine '" + engine + "'");
            a.engine = engine == "3d" ? MatchEngine::ThreeD : MatchEngine::Quiet;
        } else if (option == "--minutes") {
            once(a.minutes >= 0);
            a.minutes = static_cast<int>(Number(value, 1, kMaxMinutes, "minutes"));
        } else if (option == "--render") {
            once(a.render.step >= 0);
            a.render.step = Number(value, 1, kMaxRenderStep, "step");
            if (i + 1 >= argc || argv[i + 1][0] == '\0') BadArguments("'--render' needs a step and a file");
            a.render.file = argv[++i];
        } else if (option == "--view") {
            once(a.viewGiven);
            a.viewGiven = true;
            a.render.view = static_cast<int>(Number(value, 5, 8, "view"));
        } else if (option == "--size") {
            once(a.sizeGiven);
            a.sizeGiven = true;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(value, "%dx%d%c", &w, &h, &tail) != 2 || !OfferedMode(w, h))
                BadArguments(std::string("bad size '") + value + "' (" + OfferedModes() + ")");
            a.render.width = w;
            a.render.height = h;
        } else {
            once(!a.game.empty());
            if (value[0] == '\0') BadArguments("'--game' needs a folder");
            a.game = value;
        }
    }
    if (a.nation < 0 || a.seed < 0 || a.home < 0 || a.away < 0)
        BadArguments("--nation, --seed, --home and --away are needed");
    if (a.home == a.away) BadArguments("a club cannot play itself");
    if (a.engine == MatchEngine::ThreeD && a.watched) BadArguments("--watched is the quiet engine's");
    if (a.minutes >= 0 && a.engine != MatchEngine::ThreeD) BadArguments("--minutes is for --engine 3d");
    if (a.shown.highlights && a.engine != MatchEngine::ThreeD)
        BadArguments("--highlights is for --engine 3d");
    if (a.shown.highlights && a.count >= 0) BadArguments("--highlights plays one match");
    if (a.render.step >= 0 && (a.engine != MatchEngine::ThreeD || a.count >= 0))
        BadArguments("--render is for one match with --engine 3d");
    if ((a.viewGiven || a.sizeGiven) && a.render.step < 0) BadArguments("--view and --size are for --render");
    if ((a.viewGiven || a.sizeGiven) && a.shown.highlights)
        BadArguments("--view and --size are not for --highlights");
    if (a.shown.highlights && a.render.step >= 0) {
        a.shown.renderStep = a.render.step;
        a.shown.renderFile = a.render.file;
    }
    if (a.minutes < 0) a.minutes = kMatchDayMinutes;
    for (int club : {a.home, a.away})
        if (TeamTable[static_cast<size_t>(a.nation)][static_cast<size_t>(club)] == kNoTeam)
            BadArguments("club " + std::to_string(club) + " has no team in nation " +
                         std::to_string(a.nation));
    if (a.game.empty()) {
        a.game = DefaultGameFolder();
    } else if (!std::filesystem::is_directory(a.game)) {
        BadArguments("no game folder '" + a.game + "'");
    }
    return a;
}

// A club of the table may field nobody in a new game (the clubs outside the leagues).
bool FieldsATeam(int side) {
    for (int slot = 0; slot < kStarters; ++slot)
        if (MatchLineUp[static_cast<size_t>(side)][static_cast<size_t>(slot)] >= 0) return true;
    return false;
}

// The headless human at the watched match's display. Every box the day's business or the match shows
// (news of his selection, say) comes through the season's message-box entry and has one button; he
// reads the box (it is printed) and clicks it away at once, since the display has no one to give the
// click it would wait for.
void AnswerMessageBox(const char* text, int16_t) {
    PrintUtf8Line(std::string("Message box: ") + text);
}

void InstallHeadlessHuman() {
    ScreenHooks hooks = GetScreenHooks();
    hooks.messageBox = AnswerMessageBox;
    SetScreenHooks(hooks);
}

} // namespace

int main(int argc, char** argv) {
    const Arguments a = Parse(argc, argv);
    HeadlessStartUp(a.game);
    // The new game before the display: on the hand-driven clock its busy pointer would be redrawn and
    // presented at every other poll of the new game's sorts.
    HeadlessNewGame(static_cast<int8_t>(a.nation), static_cast<uint32_t>(a.seed));
    // A human manager of a club outside the leagues is nobody's: his match would be played quietly.
    if (a.watched && !IsLeagueClub(static_cast<int16_t>(a.home))) {
        HeadlessShutDown();
        BadArguments("--watched: club " + std::to_string(a.home) + " plays in none of nation " +
                     std::to_string(a.nation) + "'s divisions, so no human manager can run it");
    }
    if (a.watched) {
        HeadlessTakeCharge(1, static_cast<int16_t>(a.home));
        BringUpMenuDisplay(false);
        InstallScreenHooks();
        InstallHeadlessHuman();
    }
    if (a.shown.highlights) BringUpHeadlessDisplay();
    HeadlessStartOfPlay();
    // As the Office does before the match day: the day's matches are human manager 1's.
    CurrentManager = 1;
    // The players' names, which the front end reads once the nation is chosen.
    LoadSurnameTable();
    const auto home = static_cast<int16_t>(a.home);
    const auto away = static_cast<int16_t>(a.away);
    const long long count = a.count < 0 ? 1 : a.count;
    MatchSummary summary;
    uint32_t ticks = 0;
    std::string render;
    for (long long k = 0; k < count; ++k) {
        PrepareLeagueMatch(home, away);
        for (int side = 0; side < 2; ++side) {
            if (FieldsATeam(side)) continue;
            if (a.shown.highlights) TakeDownHeadlessDisplay();
            if (a.watched)
                StopMenuDisplay();
            else
                HeadlessShutDown();
            BadArguments("club " + std::to_string(side == 0 ? home : away) +
                         " fields no team in the new game");
        }
        const uint32_t start = TickCount;
        if (a.shown.highlights) {
            render = PlayHighlightsMatch(home, away, static_cast<int16_t>(a.minutes), a.shown);
        } else if (a.engine == MatchEngine::ThreeD && a.render.step >= 0) {
            std::string error;
            if (!Play3DLeagueMatchRendered(home, away, static_cast<int16_t>(a.minutes), a.render, &error)) {
                std::fprintf(stderr, "match: %s\n", error.c_str());
                HeadlessShutDown();
                return 1;
            }
        } else if (a.engine == MatchEngine::ThreeD) {
            Play3DLeagueMatch(home, away, static_cast<int16_t>(a.minutes));
        } else {
            LaunchMatch(home, away, kCompLeague, 0);
        }
        ticks = TickCount - start;
        summary.Add(a.engine);
    }
    if (a.count < 0)
        for (const std::string& line : MatchLines(home, away, a.engine)) PrintUtf8Line(line);
    else
        PrintUtf8Line(summary.Line());
    if (a.watched && a.count < 0)
        PrintUtf8Line("Clock: " + std::to_string(ticks) + " ticks, " + std::to_string(WatchedStepsPlayed) +
                      " steps");
    if (a.shown.renderStep >= 0 && render.empty()) {
        std::fprintf(stderr, "match: the match ended before step %lld\n", a.shown.renderStep);
        return 1;
    }
    if (a.shown.highlights) PrintUtf8Line(HighlightsLine());
    if (!render.empty()) PrintUtf8Line(render);
    PrintUtf8Line(HashLine());
    std::fflush(stdout);
    if (a.shown.highlights) TakeDownHeadlessDisplay();
    if (a.watched)
        StopMenuDisplay();
    else
        HeadlessShutDown();
    return 0;
}
