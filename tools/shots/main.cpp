// shots OUTDIR [GAMEDIR [256]]   TGA pictures of the menu graphics as the game draws them, in 16 bits
// or in 256 colours: a sheet per font (all 256 glyphs) and per icon file, each background, and a
// message box, a question box, the busy pointer with its progress bar and a screen under the standard
// header with the bar open, taken through the input script; then, on a new game's match of its first
// two clubs, the post-match table on each tab, the graphs of the four graph tabs and the shoot-out takers
// screen with five chosen.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "database/gamedate.h"
#include "database/handover.h"
#include "database/screendata.h"
#include "database/tactics.h"
#include "database/texts.h"
#include "headless/environment.h"
#include "headless/frontend.h"
#include "headless/matchbuilder.h"
#include "host/hostcontrol.h"
#include "menugfx/menugfx.h"
#include "menus/exmenu.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "menus/screens/mainmenu.h"
#include "menus/screens/postmatch.h"
#include "menus/screens/shootouttakers.h"
#include "platform/bytes.h"
#include "platform/colconv.h"
#include "platform/gfx.h"
#include "platform/poll.h"
#include "platform/startup.h"
#include "predict/predict.h"
#include "query/nation.h"
#include "season/seasondrivers.h"
#include "toolusage.h"

namespace {

constexpr uint16_t kSheet = 0x18E7; // dark grey
constexpr uint16_t kChecker = 0x3186;

uint32_t BackBufferRgb(int x, int y) {
    const uint8_t* p =
        MenuBackBuffer + (size_t(y) * size_t(MenuScreenWidth()) + size_t(x)) * size_t(MenuBytesPerPixel);
    if (MenuPaletteMode) {
        const uint8_t* entry = GfxPalette() + 3 * size_t(p[0]);
        return (uint32_t(entry[0] << 2) << 16) | (uint32_t(entry[1] << 2) << 8) | uint32_t(entry[2] << 2);
    }
    return ColConvertPixel(ColConvertRead(p, MenuScreenFormat), MenuScreenFormat, ColFormatARGB32) & 0xFFFFFF;
}

// Copies a rectangle of the back buffer into the sheet.
void Take(HostFrame& sheet, int x, int y, int w, int h, int toX, int toY) {
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < w; ++k)
            sheet.pixels[size_t(toY + r) * size_t(sheet.width) + size_t(toX + k)] =
                BackBufferRgb(x + k, y + r);
}

HostFrame NewSheet(int w, int h) {
    HostFrame f;
    f.width = w;
    f.height = h;
    f.pixels.assign(size_t(w) * size_t(h), 0x303030);
    return f;
}

bool Save(const HostFrame& frame, const std::string& path) {
    if (HostWriteFrameTga(frame, path)) return true;
    std::fprintf(stderr, "shots: %s could not be written\n", path.c_str());
    return false;
}

bool FontSheet(int16_t font, const std::string& out) {
    SetFont(font);
    LoadFont(font);
    const MenuFont& f = MenuFontTable[size_t(font)];
    const int cw = f.cellWidth + 2, ch = f.cellHeight + 2;
    HostFrame sheet = NewSheet(16 * cw, 16 * ch);
    for (int c = 0; c < 256; ++c) {
        SetDrawAttribute(2, kSheet);
        DoFilledBox(0, 0, int16_t(cw), int16_t(ch));
        SetDrawAttribute(1, 0);
        DoChar(1, 1, uint8_t(c), kAlignLeftTop);
        Take(sheet, 0, 0, cw, ch, (c % 16) * cw, (c / 16) * ch);
    }
    return Save(sheet, out + "/font-" + f.name + ".tga");
}

bool IconSheet(int entry, int16_t first, const std::string& out) {
    const IconFile& file = IconFileTable[size_t(entry)];
    int16_t w = 0, h = 0;
    GetIconSize(first, &w, &h);
    const int columns = std::max(1, std::min(int(file.frames), 1200 / (w + 4)));
    const int rows = (file.frames + columns - 1) / columns;
    HostFrame sheet = NewSheet(columns * (w + 4), rows * (h + 4));
    for (int f = 0; f < file.frames; ++f) {
        // A checked ground shows what is transparent.
        for (int y = 0; y < h; y += 4)
            for (int x = 0; x < w; x += 4) {
                SetDrawAttribute(2, ((x + y) / 4) % 2 ? kChecker : kSheet);
                DoFilledBox(int16_t(x), int16_t(y), int16_t(std::min(4, w - x)), int16_t(std::min(4, h - y)));
            }
        DoIcon(0, 0, int16_t(first + f), kAlignLeftTop);
        Take(sheet, 0, 0, w, h, (f % columns) * (w + 4) + 2, (f / columns) * (h + 4) + 2);
    }
    return Save(sheet, out + "/icons-" + file.name + ".tga");
}

bool Scripted(const std::string& script, const std::string& name, const std::string& out, void (*run)()) {
    std::string error;
    if (!HostLoadScript(script, name, &error)) {
        std::fprintf(stderr, "shots: %s\n", error.c_str());
        return false;
    }
    HostSetScriptShotFolder(out);
    HostSetPumpHook(nullptr);
    InstallFrontEnd();
    AttachInputScript();
    run();
    // The last click's release is read after the box has gone.
    for (int i = 0; i < 100 && !HostScriptDone(); ++i) Poll();
    const bool done = HostScriptDone();
    if (!done)
        std::fprintf(stderr, "shots: the %s script stopped at line %d\n", name.c_str(), HostScriptLine());
    HostResetScript();
    HostSetPumpHook([] { HostFireTimer(1); });
    return done;
}

// A screen under the standard header: the date, the ball in the home colours of club 0 and the bar
// with its Club Menus column open.
void HeaderInit() {
    ClubOnShow = 0;
    SeasonCalendar.Weekday = 0;
    SeasonCalendar.DayOfMonth = 11;
    SeasonCalendar.Month = 6;
    SeasonCalendar.Year = 1998;
    SetScreenHeader(3);
}

int16_t HeaderExit(MenuHotspot*) {
    return kMenuLeave;
}

const MenuItem kHeaderScreen[] = {
    {kItemInit, 0, 0, 0, 0, MenuHandler(HeaderInit), nullptr},
    {kItemBackground, 0, 0, 0, 0, 0, nullptr},
    {kItemList, 0, 0, 1, 0, StandardHeader, nullptr},
    {kItemStatic, 0, 0, 0, 0, 0, nullptr},
    {kItemFont, 0, 0, 0, 0, 2, nullptr},
    {kItemTextColour, 0, 0, 0, 0, 0, nullptr},
    {kItemString, 320, 240, kAlignCentre, 0, "Not available yet", nullptr},
    {kItemArea, 570, 436, 40, 40, -1, MenuClickHandler(HeaderExit)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};

// A click on a control and time for the redraw (and a new screen's wipe); then its shot.
std::string Click(int x, int y, int wait = 120) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "move " + at + "\nwait 5\nclick " + at + "\nwait " + std::to_string(wait) + "\n";
}
std::string ClickThenShot(int x, int y, const std::string& shot, int wait = 120) {
    return Click(x, y, wait) + "shot " + shot + "\n";
}

// The match of the new game's first two clubs as the engine leaves it: its record, then the screens
// that follow a shown match, the manager's side being the home side.
bool MatchShots(const std::string& out) {
    PlayBuiltMatch(0, 1, {.extraTime = 1, .penalties = 1});
    GetTeamInfo(GetEnterGameInfo(), 0)[kTeamHumanManaged] = 1;
    PostMatchFlags = static_cast<uint8_t>(kTabOther << 3);
    // The table opens on Other; each tab in turn; Show Graphs of the four graph tabs; Done.
    std::string table = "wait 120\nshot postmatch-other\n";
    const char* tabs[] = {"keeping", "defence", "possession", "attacking"};
    for (int k = 0; k < 4; ++k)
        table += ClickThenShot(70 + 110 * k, 431, std::string("postmatch-") + tabs[k]);
    for (int k = 1; k < 5; ++k) {
        table += Click(70 + 110 * k, 431);
        table += ClickThenShot(230, 461, std::string("graphs-") + (k < 4 ? tabs[k] : "other"), 300);
        table += Click(230, 461, 300);
    }
    table += "move 590 456\nwait 5\nclick 590 456\n";
    bool ok = Scripted(table, "postmatch", out, [] {
        InitMenuTables();
        RunPostMatchLoop();
        FreeMenuTables();
    });
    // The takers screen before the first kicks: the match's eleven, none chosen; five chosen, the second
    // and fifth exchanged; Take Penalties.
    TextMatchLive = 1;
    SetMatchFlag(MF::SuddenDeath, 0);
    for (int slot = 0; slot < PlayersPerSide; ++slot) {
        SimPlayer(0, slot).Set(PP::ShootOutState, 0);
        SimPlayer(0, slot).Set(PP::ShootOutOrder, 0);
    }
    std::string takers = "wait 120\nshot takers\n";
    for (int row : {9, 3, 8, 7, 5}) {
        const std::string at = "140 " + std::to_string(160 + 22 * row);
        takers += "move " + at + "\nwait 5\nclick " + at + "\nwait 12\n";
    }
    takers += "click 228 226\nwait 12\nclick 228 270\nwait 30\nshot takers-chosen\nclick 590 456\n";
    ok = Scripted(takers, "takers", out,
                  [] {
                      InitMenuTables();
                      RunShootOutTakersScreen(0);
                      FreeMenuTables();
                  }) &&
         ok;
    TextMatchLive = 0;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char kUsage[] = "usage: shots OUTDIR [GAMEDIR [256]]\n";
    CheckToolOptions("shots", kUsage, argc, argv);
    const bool palettised = argc == 4 && std::string(argv[3]) == "256";
    if (argc < 2 || argc > 4 || (argc == 4 && !palettised)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    HostSetMessageBoxHandler([](const char*, const char*, UINT) { return IDOK; });
    const std::string out = argv[1];
    MakeToolFolder("shots", out);
    // The match's clubs come from a new game, made before the display so that no busy pointer turns.
    HostResetMessageQueue();
    HeadlessStartUp(argc > 2 ? argv[2] : TB_GAME_FOLDER);
    TBX_SetNation(0);
    LoadSurnameTable();
    HeadlessNewGame(0, 1);
    BringUpMenuDisplay(palettised);
    bool ok = true;
    for (int16_t font = 0; font < kMenuFonts; ++font) ok = FontSheet(font, out) && ok;
    int16_t icon = kFirstIcon;
    for (int entry = 1; entry < kIconFiles; ++entry) {
        ok = IconSheet(entry, icon, out) && ok;
        icon = int16_t(icon + IconFileTable[size_t(entry)].frames);
    }
    for (int16_t n = 0; n < kBackgroundCount; ++n) {
        DoBackground(n);
        HostFrame sheet = NewSheet(MenuScreenWidth(), MenuScreenHeight());
        Take(sheet, 0, 0, MenuScreenWidth(), MenuScreenHeight(), 0, 0);
        ok = Save(sheet, out + "/background-" + std::to_string(n) + "-" + BackgroundTable[size_t(n)].name +
                             ".tga") &&
             ok;
    }
    ok = Scripted("wait 60\nmove 300 300\nwait 4\nshot messagebox\nclick 300 300\n", "messagebox", out,
                  [] {
                      DoBackground(0);
                      SaveMenuBackground();
                      UpdateMenuScreen();
                      DoMessageBox("Brackwell United have accepted your offer of \xA3"
                                   "1.25M for their striker. He will sign on "
                                   "Monday if his wages are agreed.",
                                   0);
                  }) &&
         ok;
    ok = Scripted("wait 60\nmove 330 300\nwait 4\nshot questionbox\nclick 320 300\n", "questionbox", out,
                  [] {
                      static QuestionButton quit[] = {{320, 240, 80, 30, 249, 10, 0, 0},
                                                      {320, 300, 80, 30, 248, 10, 0, 0},
                                                      {0, 0, 0, 0, -1, 0, 0, 0}};
                      DoBackground(16);
                      SaveMenuBackground();
                      UpdateMenuScreen();
                      SetFont(2);
                      SetDrawAttribute(1, 0);
                      DoQuestionBox("Are you sure you want to quit?", 0, quit);
                  }) &&
         ok;
    ok = Scripted("wait 60\nmove 400 300\nwait 30\nshot busy\n", "busy", out,
                  [] {
                      DoBackground(0);
                      SaveMenuBackground();
                      UpdateMenuScreen();
                      ProgressSteps = {19, 7};
                      SetBusyPointer(1);
                      for (int t = 0; t < 200 && !HostScriptDone(); ++t) Poll();
                      SetBusyPointer(0);
                      ProgressSteps = {kNoProgress, kNoProgress};
                  }) &&
         ok;
    ok = Scripted("wait 100\nmove 140 2\nmove 140 8\nwait 20\nshot header\nmove 320 300\nwait 30\n"
                  "click 590 456\n",
                  "header", out,
                  [] {
                      InitMenuTables();
                      PushMenuSet(kHeaderScreen);
                      RunMenuSet();
                      FreeMenuTables();
                  }) &&
         ok;
    ok = MatchShots(out) && ok;
    StopMenuDisplay();
    return ok ? 0 : 1;
}
