// The draw trace of the in-game menus: what each drawing pass of a set of the match's menus drew on
// its 640 x 480 page, in page coordinates, for the front end's draw trace to write beside its own
// screens' passes. A pass holds first what shows through the menus from the frozen frame behind
// them (its texts, cut to the page), then the texts of the menu's static items, then the texts and
// icons of the pass itself, in the order drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/blit.h"

struct MatchFontItem;

struct MenuTraceBox {
    int x, y, w, h;
};
// A text that shows something: the box of the pixels each glyph covers (glyphs that show nothing
// have none). Behind: a text of the frozen frame, showing through the page.
struct MenuTraceText {
    int font;
    std::vector<MenuTraceBox> glyphs;
    std::string text;
    bool behind;
};
// An icon as drawn: refused when it leaves the page (it is drawn cut); covers the menu's own texts of
// the pass drawn before it that a pixel of it hides (the frame's texts behind the page it may hide).
struct MenuTraceIcon {
    int icon;
    MenuTraceBox box;
    bool refused;
    std::vector<size_t> covers;
};
struct MenuTracePass {
    int screen;
    std::vector<MenuTraceText> texts;
    std::vector<MenuTraceIcon> icons;
};

// The numbers the in-game menus' passes go by, clear of the front end's screens.
constexpr int kTraceTeamChanges = 1001;
constexpr int kTraceTeamSheet = 1002;
constexpr int kTracePauseMenu = 1003;
constexpr int kTraceReplaySave = 1010;

// From now on (until called with nullptr) each drawing pass of the in-game menus goes to the hook.
void SetMenuTraceHook(std::function<void(const MenuTracePass&)> hook);
// The menu whose passes follow: each menu names itself before its map is drawn.
void SetMenuTraceScreen(int screen);

// Called by the in-match environment as it draws: the frame behind a menu starts and ends its static
// items' drawing, then its static items end; a drawing pass starts and ends.
void TraceMenuFrameStarts();
void TraceMenuFrameEnds();
void TraceMenuStaticEnds();
void TraceMenuPassStarts();
void TraceMenuPassEnds();
// A text drawn into the bitmap at (x, y) in the font: traced when it is the view's and a menu is being
// drawn, the glyphs' boxes from the font's pixels.
void TraceMenuText(const Buffer* bitmap, int32_t x, int32_t y, const char* text, const MatchFontItem& font);
// A menu icon drawn at (x, y) on the page from w x h pixels (colour 0 transparent).
void TraceMenuIcon(int icon, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t* pixels);
