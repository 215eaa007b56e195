/*
 * Drives menus from a queue of scripted pointer states and records what they draw. Each sync
 * callback takes one state from the queue, and an empty queue throws MenuScriptEnded, which Run
 * catches. Drawing callbacks fill the current pass, which becomes the last pass when drawing ends,
 * and the text queries read that one. The state is shared by the whole file, so Install comes
 * first, then the steps, then Run.
 */
#include "mq/menuscript.h"

#include <deque>

#include "mq/view/tbmenusys.h"
#include "platform/tbmenu.h"

namespace {

struct Step {
    uint16_t x, y;
    uint32_t buttons;
};
std::deque<Step> g_steps;
Step g_last{320, 240, 0};
std::vector<DrawnItem> g_pass, g_lastPass;
int g_colour = 0;
int g_sets = 0;
std::string g_title;
int16_t g_environment = 1;

MenuEnvironment Recording() {
    MenuEnvironment e{};
    e.startSetOfMenus = [] { ++g_sets; };
    e.setStaticTitle = [](const char* t) { g_title = t ? t : ""; };
    // A colour set in one pass does not carry into the next: each starts from colour 0.
    e.startDrawing = [] {
        g_pass.clear();
        g_colour = 0;
    };
    e.endDrawing = [] { g_lastPass = g_pass; };
    e.drawTextNo = [](int16_t x, int16_t y, uint8_t a, int32_t n) {
        g_pass.push_back({'n', x, y, a, 0, g_colour, std::to_string(n)});
    };
    e.drawTextAddr = [](int16_t x, int16_t y, uint8_t a, const char* t) {
        g_pass.push_back({'t', x, y, a, 0, g_colour, t ? t : ""});
    };
    e.drawGraphic = [](int16_t x, int16_t y, uint8_t a, int16_t g) {
        g_pass.push_back({'g', x, y, a, g, 0, ""});
    };
    e.drawLine = [](int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t c) {
        g_pass.push_back({'l', x1, y1, x2, y2, c, ""});
    };
    e.drawButton = [](int16_t x, int16_t y, int16_t w, int16_t h, int16_t t) {
        g_pass.push_back({'b', x, y, w, h, t, ""});
    };
    e.setFontColour = [](int16_t c) { g_colour = c; };
    e.sync = [](MenuPointerRecord& p) {
        // Throwing is what gets out of a menu that would otherwise keep asking for input.
        if (g_steps.empty()) throw MenuScriptEnded();
        g_last = g_steps.front();
        g_steps.pop_front();
        p = {g_last.x, g_last.y, g_last.buttons};
    };
    return e;
}

} // namespace

namespace MenuScript {

// Steps queued before this call are dropped, so a script is written after it.
void Install(int16_t environment) {
    g_environment = environment;
    g_steps.clear();
    g_pass.clear();
    g_lastPass.clear();
    g_sets = 0;
    g_title.clear();
    ResetMenuLayer();
    ResetMenuMaps();
    SetMenuEnvironment(environment, Recording());
    TB_Init(environment);
}

// The last pass, title and set count stay readable afterwards; only the steps are cleared.
void Uninstall() {
    ResetMenuMaps();
    ResetMenuLayer();
    SetMenuEnvironment(g_environment, {});
    g_steps.clear();
}

void Move(int x, int y) {
    g_steps.push_back({uint16_t(x), uint16_t(y), 0});
}

// The leading move and final release frame the press: held = 2 queues four steps, up, down, down,
// up. With held = 0 no button goes down.
void Click(int x, int y, uint32_t buttons, int held) {
    Move(x, y);
    for (int k = 0; k < held; ++k) g_steps.push_back({uint16_t(x), uint16_t(y), buttons});
    g_steps.push_back({uint16_t(x), uint16_t(y), 0});
}

void Drag(int x0, int y0, int x1, int y1, uint32_t buttons) {
    Move(x0, y0);
    g_steps.push_back({uint16_t(x0), uint16_t(y0), buttons});
    g_steps.push_back({uint16_t(x1), uint16_t(y1), buttons});
    g_steps.push_back({uint16_t(x1), uint16_t(y1), 0});
}

// True means the statement returned by itself, false that the steps ran out first. The recordings
// survive either way.
bool Run(void (*statement)()) {
    try {
        statement();
    } catch (const MenuScriptEnded&) {
        // The layer is left in the menu that asked: start afresh.
        ResetMenuMaps();
        ResetMenuLayer();
        TB_Init(g_environment);
        return false;
    }
    return true;
}

// Above zero after Run returned true, the statement finished without using the whole script.
size_t Pending() {
    return g_steps.size();
}

const std::vector<DrawnItem>& LastPass() {
    return g_lastPass;
}

std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const DrawnItem& d : g_lastPass)
        if ((d.kind == 't' || d.kind == 'n') && !d.text.empty()) texts.push_back(d.text);
    return texts;
}

bool Drew(const std::string& text) {
    return ColourOf(text) >= 0;
}

// The first exact match in drawing order wins. Drew takes -1 as not drawn, so it relies on colours
// being non-negative.
int ColourOf(const std::string& text) {
    for (const DrawnItem& d : g_lastPass)
        if ((d.kind == 't' || d.kind == 'n') && d.text == text) return d.c;
    return -1;
}

int SetsOfMenus() {
    return g_sets;
}

std::string Title() {
    return g_title;
}

} // namespace MenuScript
