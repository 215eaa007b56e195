// The in-game menus' logic without a display: a recording environment 1 that keeps what the last
// drawing pass drew and answers TB_Sync from a script of pointer steps. A menu that asks for more
// steps than the script holds throws MenuScriptEnded.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

struct DrawnItem {
    char kind; // 't' text, 'n' number, 'g' graphic, 'b' button, 'l' line, 'c' font colour
    int x, y;
    int a, b, c; // alignment or width/height/colour
    std::string text;
};

struct MenuScriptEnded : std::runtime_error {
    MenuScriptEnded() : std::runtime_error("the menu asked for more pointer steps than the script holds") {}
};

namespace MenuScript {

// Installs the recording environment as the environment (1 by default) and initialises the layer in it.
void Install(int16_t environment = 1);
void Uninstall();
void Move(int x, int y);
// Press and release there with the buttons, held down over that many reads of the pointer.
void Click(int x, int y, uint32_t buttons = 1, int held = 1);
// Press at one point and release at another (a drag).
void Drag(int x0, int y0, int x1, int y1, uint32_t buttons = 1);
// Runs the statement; false when it ran out of script.
bool Run(void (*statement)());
// Steps still to come.
size_t Pending();

// What the last finished drawing pass drew, with the font colour in force in `c` of texts.
const std::vector<DrawnItem>& LastPass();
// The texts of the last pass, and whether one was drawn (with its colour when asked).
std::vector<std::string> Texts();
bool Drew(const std::string& text);
int ColourOf(const std::string& text); // -1 when not drawn
int SetsOfMenus();                     // TB_StartSetOfMenus calls since Install
std::string Title();                   // the last static title

} // namespace MenuScript
