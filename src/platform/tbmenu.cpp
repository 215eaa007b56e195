/*
 * Guards the order of the menu calls and forwards them to the bodies installed for the current
 * environment. Nearly every TB_ call goes through the same three steps: Enter checks and changes
 * the state, Bodies finds the environment's table and Run calls the entry if there is one. The
 * states nest: init, set of menus, menu, then either static items or drawing, each closed before
 * the one around it. The pointer record stands apart: TB_Sync's body fills it and the getters read
 * it in any state.
 */
#include "platform/tbmenu.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/debug.h"

namespace {

constexpr const char* kModule = "tbmenu";

// Null entries at the start, so calls made before an owner installs its bodies do nothing.
std::array<MenuEnvironment, kMenuEnvironments> g_environments{};
uint32_t g_state = kMenuStateNone;
// Lies outside the table on purpose, so Bodies would abort rather than use a stale row.
int16_t g_environment = -1;
MenuPointerRecord g_pointer{};

// Aborts unless the layer is in the state; then takes the new one (before the body runs, as the
// environment test comes after it).
void Enter(uint32_t required, uint32_t next, const char* message, int line) {
    if (g_state != required) Abort(kModule, line, message);
    // The body therefore sees the new state if it asks. Calls that pass the same state twice are
    // only checked and can be repeated freely.
    g_state = next;
}

// The bodies of the current environment; an environment outside the table aborts with the call's
// name.
const MenuEnvironment& Bodies(const char* call, int line) {
    if (g_environment < 0 || g_environment >= kMenuEnvironments) {
        const std::string message = std::string(call) + "(): unknown environment";
        Abort(kModule, line, message.c_str());
    }
    return g_environments[static_cast<size_t>(g_environment)];
}

// Takes its arguments by value, which suits the drawing calls but not a body that must write back
// to its caller.
template <typename F, typename... A> void Run(F body, A... args) {
    if (body) body(args...);
}

} // namespace

void SetMenuEnvironment(int16_t environment, const MenuEnvironment& calls) {
    if (environment < 0 || environment >= kMenuEnvironments)
        FatalError("Error: SetMenuEnvironment(): no environment %d\n", environment);
    // Copies the whole table. Bodies are looked up at every call, so a replacement takes effect
    // from the next one.
    g_environments[static_cast<size_t>(environment)] = calls;
}

uint32_t MenuState() {
    return g_state;
}

int16_t CurrentMenuEnvironment() {
    // Tests the state because TB_Uninit leaves the old number in g_environment.
    return g_state == kMenuStateNone ? int16_t(-1) : g_environment;
}

// Only resets the variables; no uninit body is called, whatever state the layer was in.
void ResetMenuLayer() {
    g_state = kMenuStateNone;
    g_environment = -1;
    g_pointer = {};
}

void TB_Init(int16_t environment) {
    Enter(kMenuStateNone, kMenuStateReady, "TB_Init(): already initialised", __LINE__);
    // Stored after the state check and before Bodies, which reads it and aborts on a number
    // outside the table.
    g_environment = environment;
    Run(Bodies("TB_Init", __LINE__).init);
}

void TB_Uninit() {
    Enter(kMenuStateReady, kMenuStateNone, "TB_Uninit(): not initialised, or other error", __LINE__);
    // Bodies still needs the stored number here, although the state is already none; a body asking
    // CurrentMenuEnvironment gets -1.
    Run(Bodies("TB_Uninit", __LINE__).uninit);
}

void TB_StartSetOfMenus() {
    Enter(kMenuStateReady, kMenuStateSet, "TB_StartSetOfMenus(): not initialised, or other error", __LINE__);
    Run(Bodies("TB_StartSetOfMenus", __LINE__).startSetOfMenus);
}

void TB_EndSetOfMenus() {
    // Refused while a menu is still open, since the state is then not the set's.
    Enter(kMenuStateSet, kMenuStateReady, "TB_EndSetOfMenus(): not started, or other error", __LINE__);
    Run(Bodies("TB_EndSetOfMenus", __LINE__).endSetOfMenus);
}

void TB_StartMenu() {
    Enter(kMenuStateSet, kMenuStateMenu, "TB_StartMenu(): not starting set of menus, or other error",
          __LINE__);
    Run(Bodies("TB_StartMenu", __LINE__).startMenu);
}

void TB_EndMenu() {
    // Static items and drawing must both have been ended, as each has a state of its own.
    Enter(kMenuStateMenu, kMenuStateSet, "TB_EndMenu(): menu not started, or other error", __LINE__);
    Run(Bodies("TB_EndMenu", __LINE__).endMenu);
}

void TB_StartStaticItems() {
    // Starts from the menu state, so static items cannot be opened while drawing, nor the other
    // way round.
    Enter(kMenuStateMenu, kMenuStateStatic, "TB_StartStaticItems(): menu not started, or other error",
          __LINE__);
    Run(Bodies("TB_StartStaticItems", __LINE__).startStaticItems);
}

void TB_EndStaticItems() {
    Enter(kMenuStateStatic, kMenuStateMenu, "TB_EndStaticItems(): static items not started, or other error",
          __LINE__);
    Run(Bodies("TB_EndStaticItems", __LINE__).endStaticItems);
}

void TB_SetStaticTitle(const char* title) {
    Enter(kMenuStateStatic, kMenuStateStatic, "TB_SetStaticTitle(): not in static items", __LINE__);
    Run(Bodies("TB_SetStaticTitle", __LINE__).setStaticTitle, title);
}

void TB_StartDrawing() {
    Enter(kMenuStateMenu, kMenuStateDrawing, "TB_StartDrawing(): menu not started, or other error", __LINE__);
    Run(Bodies("TB_StartDrawing", __LINE__).startDrawing);
}

void TB_EndDrawing() {
    Enter(kMenuStateDrawing, kMenuStateMenu, "TB_EndDrawing(): menu not drawing", __LINE__);
    Run(Bodies("TB_EndDrawing", __LINE__).endDrawing);
}

void TB_DrawTextNo(int16_t x, int16_t y, uint8_t alignment, int32_t number) {
    // Like the other drawing calls, keeps the state, so any number may follow between
    // TB_StartDrawing and TB_EndDrawing. The arguments are not checked here; alignment 0x45, for
    // instance, means centred across and at the top.
    Enter(kMenuStateDrawing, kMenuStateDrawing, "TB_DrawTextNo(): drawing not started", __LINE__);
    Run(Bodies("TB_DrawTextNo", __LINE__).drawTextNo, x, y, alignment, number);
}

void TB_DrawTextAddr(int16_t x, int16_t y, uint8_t alignment, const char* text) {
    Enter(kMenuStateDrawing, kMenuStateDrawing, "TB_DrawTextAddr(): drawing not started", __LINE__);
    Run(Bodies("TB_DrawTextAddr", __LINE__).drawTextAddr, x, y, alignment, text);
}

void TB_DrawGraphic(int16_t x, int16_t y, uint8_t alignment, int16_t graphic) {
    Enter(kMenuStateDrawing, kMenuStateDrawing, "TB_DrawGraphic(): drawing not started", __LINE__);
    Run(Bodies("TB_DrawGraphic", __LINE__).drawGraphic, x, y, alignment, graphic);
}

void TB_DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    Enter(kMenuStateDrawing, kMenuStateDrawing, "TB_DrawLine(): drawing not started", __LINE__);
    Run(Bodies("TB_DrawLine", __LINE__).drawLine, x1, y1, x2, y2, colour);
}

void TB_DrawButton(int16_t x, int16_t y, int16_t w, int16_t h, int16_t type) {
    Enter(kMenuStateDrawing, kMenuStateDrawing, "TB_DrawButton(): drawing not started", __LINE__);
    Run(Bodies("TB_DrawButton", __LINE__).drawButton, x, y, w, h, type);
}

void TB_SetFontColour(int16_t colour) {
    Enter(kMenuStateDrawing, kMenuStateDrawing, "TB_SetFontColour(): drawing not started", __LINE__);
    Run(Bodies("TB_SetFontColour", __LINE__).setFontColour, colour);
}

void TB_Sync() {
    Enter(kMenuStateMenu, kMenuStateMenu, "TB_Sync(): not in a menu, or other error", __LINE__);
    // Called directly instead of through Run, which would hand the body a copy of the record and
    // lose what it read. Without a body the old record stays.
    if (const auto sync = Bodies("TB_Sync", __LINE__).sync) sync(g_pointer);
}

void TB_GetMousePos(uint16_t* x, uint16_t* y) {
    *x = g_pointer.x;
    *y = g_pointer.y;
}

uint32_t TB_GetMouseButtons() {
    // Zero until a sync has filled the record, and again after ResetMenuLayer.
    return g_pointer.buttons;
}
