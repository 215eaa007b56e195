// The screen engine on the fixture's display: what each item type draws and makes clickable, the
// drawing passes and their static picture, the results of handlers, the pointer, tooltips and
// animations, the fatal faults of screen data, and the pull-down bar with its pop-up lists.
#include "menus/exmenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "host/hostcontrol.h"
#include "menus/drawtrace.h"
#include "menus/machine.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "mq/view/fontgame.h"
#include "mq/view/igtbmenu.h"
#include "mq/view/menutrace.h"
#include "mq/view/pcmisc.h"
#include "platform/timerint.h"
#include "support/drawtrace.h"
#include "support/fatal.h"
#include "support/menus.h"
#include "support/tempdir.h"

namespace {

// ---- What the tests' sets point at ----

int16_t g_iconVar = 5;
// The first number is the time a frame stays, in ticks, then come the icon numbers, and 0 ends the
// list. So icons 10, 11 and 12 show for 5 ticks each, 15 ticks for one run through, and a pass
// that draws the item starts with icon 10.
const int16_t kFrames[] = {5, 10, 11, 12, 0};
// After the leading number come groups of three, x, y and icon, ended by a group of zeros: icon 10
// at (200, 100), then icon 11 at (210, 100). The places are on the screen itself, so the
// coordinates of the item that names the sprite do not show in what is drawn.
const int16_t kSprite[] = {3, 200, 100, 10, 210, 100, 11, 0, 0, 0};
// The item types ending in Var are given the address of a variable. For frames, sprites, strings
// and row templates that variable is itself a pointer, so the sets pass &g_framesVar and not
// g_framesVar.
const int16_t* g_framesVar = kFrames;
const int16_t* g_spriteVar = kSprite;
int16_t g_fontVar = 1;
int16_t g_textIdVar = 248; // "No"
const char* g_stringVar = "by pointer";
int8_t g_s8 = -7;
uint8_t g_u8 = 200;
// This and the 65535 of g_u16 lie at the ends of their types and are shown as blank: the expected
// drawing calls hold no text for either, while -7, 200 and 123456 are written out.
int16_t g_i16 = -32768;
uint16_t g_u16 = 65535;
int32_t g_i32 = 123456;
// The line, box, filled box and area items that take a rectangle from a variable share this one,
// so their draws and hotspots land at (400, 300) with a size of 30x12. Changing it changes several
// expected lines at once, also the hotspot reached through g_rectPointer.
MenuRect g_rect = {400, 300, 30, 12};
const MenuRect* g_rectPointer = &g_rect;
int16_t g_colourVar = 0x07E0;
int16_t g_textColourVar = 5;
int16_t g_formatVar = 0;
int16_t g_styleVar = 0;
// The fields are the number of entries, how many are visible, and the first one shown. On a bar of
// 100 pixels this gives a thumb of 4 x 100 / 10 = 40 pixels that starts 2 x 100 / 10 = 20 pixels
// along.
MenuScrollRecord g_scroll = {10, 4, 2};
// Read through the row templates, where row n takes element n: row 0 shows icon 12 and row 1 icon
// 13. The arrays need at least as many elements as the longest list that uses them has rows, which
// is two here.
const std::array<int16_t, 3> kRowIcons = {12, 13, 14};
const std::array<int16_t, 3> kRowTexts = {249, 248, 249};

// The log shared by the callbacks below. The tests compare it whole and in order, so a new entry
// in a callback changes the expected lists. The fixture empties it before a test, but a test that
// runs several sets has to empty it itself.
std::vector<std::string> g_calls;

// Draws nothing and only logs its arguments, so that a test can see what the engine hands to a
// special item. The row is -1 for an item outside a list, as the expected calls show.
void Special(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row) {
    char text[64];
    std::snprintf(text, sizeof text, "special %d,%d %dx%d row %d", x, y, w, h, row);
    g_calls.push_back(text);
}

void Frame(int16_t x, int16_t y, int16_t w, int16_t h, int16_t frame) {
    char text[64];
    std::snprintf(text, sizeof text, "frame %d at %d,%d %dx%d", frame, x, y, w, h);
    g_calls.push_back(text);
}

// Four ticks to a frame, twenty frames, then the function to call. The engine calls it with the
// item's place and size and the frame number, first while the pass draws and later as the ticks go
// by.
const MenuAnimationRecord kCallback = {4, 20, Frame};

// The engine runs the init handler at the start of a redraw too, not just on entry, so the number
// of "init" entries in the log equals the number of passes a set made.
void Init() {
    MarkPassStart();
    g_calls.push_back("init");
}

// Hangs on the end item and is run when the set is left, which makes "leave" the last entry of the
// log in the tests that look for it.
void Leave() {
    g_calls.push_back("leave");
}

// Logs where the engine says the click fell: which list of the screen, which row of it, and which
// item of the row template, counted from 0. Staying in the set lets one script make several clicks
// and read them back in order.
int16_t Click(MenuHotspot* h) {
    char text[64];
    std::snprintf(text, sizeof text, "click list %d row %d index %d", h->list, h->row, h->index);
    g_calls.push_back(text);
    return kMenuStay;
}

int16_t Exit(MenuHotspot*) {
    return kMenuLeave;
}

// Leaves at the first tick: a set of one drawing pass.
void LeaveNow(int16_t, int16_t, int16_t, int16_t, int16_t) {
    // An animation callback returns nothing, so it cannot leave the way a click handler does, by
    // its result. It sets the loop's result directly instead.
    SetMenuLoopResult(kMenuLeave);
}
// One frame of one tick, so the callback comes round at the first tick and a set that holds it
// needs no input to end.
const MenuAnimationRecord kLeaveNow = {1, 1, LeaveNow};
constexpr MenuItem kLeaveNowItem = {kItemCallbackAnimation, 0, 0, 1, 1, &kLeaveNow, nullptr};

constexpr MenuItem kInitItem = {kItemInit, 0, 0, 0, 0, MenuHandler(Init), nullptr};
// The smallest set there can be, an init item and an end item. It is static because callers
// receive a plain pointer, which has to stay valid after the function returns.
const MenuItem* StandInLikeSet() {
    static const MenuItem set[] = {kInitItem, {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    return set;
}
constexpr MenuItem kEndItem = {kItemEnd, 0, 0, 0, 0, MenuHandler(Leave), nullptr};

// A set of these items between the test's init item and its end item.
std::vector<MenuItem> Set(std::initializer_list<MenuItem> items, bool leaveNow = true) {
    // The engine reads a set as an array that runs up to its end item, so the order here matters:
    // init first, end last. The caller has to keep the returned vector alive while RunSet uses its
    // data.
    std::vector<MenuItem> set = {kInitItem};
    set.insert(set.end(), items);
    // Sets that are only drawn take the default and end by themselves. A test that clicks or moves
    // the pointer passes false, and then its own items must offer a way out, mostly kExitItem, or
    // the script could never reach its later steps.
    if (leaveNow) set.push_back(kLeaveNowItem);
    set.push_back(kWatchdogItem);
    set.push_back(kEndItem);
    return set;
}

// A list with nothing but its end. As a bar it gives no titles, and as a pop-up list it still
// marks the clickable item before it as having a pop-up.
const PullDownEntry kNoEntries[] = {{kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr}};
// Width and height set the size of the boxes that follow, and a text entry draws one box and moves
// on by its size. From (400, 100) the boxes land at y 100 and y 120, with "one" centred in the
// first at x 400 + (60 - 30) / 2 = 415.
const ColumnTextEntry kBoxes[] = {{ColumnTextKind::Width, 60, nullptr},
                                  {ColumnTextKind::Height, 20, nullptr},
                                  {ColumnTextKind::Text, 0, "one"},
                                  {ColumnTextKind::TextId, 249, nullptr},
                                  {ColumnTextKind::End, 0, nullptr}};

// A row template: the coordinates are relative to the row, and the engine repeats the items for
// each row. The number item counts up from its value, so the rows read 1, 2 and so on. It has no
// handler but still takes index 0, which is why the icon's hotspot has index 1 and the area's
// index 2.
const MenuItem kRows[] = {
    {kItemNumber, 0, 0, kAlignLeftTop, 0, 1, nullptr},
    {kItemIconVar, 40, 0, kAlignLeftTop, 2, kRowIcons.data(), MenuClickHandler(Click)},
    {kItemAreaTextVar, 60, 0, 20, 10, kRowTexts.data(), MenuClickHandler(Click)},
    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr},
};
const MenuItem* g_rowsVar = kRows;

// One line per drawing call: what, where, and with what.
std::string Describe(const DrawTraceEntry& e) {
    // Indexed by the value of DrawKind, so the names must stand in the order of that enum, and a
    // kind added there needs its name here in the same place.
    static const char* const kinds[] = {"background", "filled", "shaded", "box",      "line", "pixel",
                                        "button",     "text",   "icon",   "iconpart", "area"};
    char text[160];
    std::snprintf(text, sizeof text, "%s %d,%d %dx%d", kinds[int(e.kind)], e.x, e.y, e.w, e.h);
    // The first half is copied out before the switch writes the second half into the same buffer.
    std::string out = text;
    switch (e.kind) {
        case DrawKind::Text:
            std::snprintf(text, sizeof text, " '%s' font %d colour %d", e.text.c_str(), e.font, e.textColour);
            break;
        case DrawKind::Icon:
        case DrawKind::Background: std::snprintf(text, sizeof text, " #%d", e.number); break;
        case DrawKind::ShadedBox:
            std::snprintf(text, sizeof text, " %d%% 0x%04X", e.number, e.drawColour);
            break;
        default: std::snprintf(text, sizeof text, " 0x%04X", e.drawColour); break;
    }
    return out + text;
}

std::vector<std::string> Describe(const std::vector<DrawTraceEntry>& draws) {
    std::vector<std::string> out;
    for (const DrawTraceEntry& e : draws) out.push_back(Describe(e));
    return out;
}

// Puts a hotspot into one line so that a failed comparison shows all its fields at once. The
// tooltip is written as kind:value, for example 2:249 for the text with id 249 and 1:12 for icon
// 12.
std::string Describe(const MenuHotspot& h) {
    char text[160];
    std::snprintf(text, sizeof text, "%d,%d %dx%d list %d row %d index %d anim %d tip %d:%d style %d%s", h.x,
                  h.y, h.width, h.height, h.list, h.row, h.index, h.animation, h.tooltipKind, int(h.value),
                  h.style, h.popUp ? " popup" : "");
    return text;
}

class EngineTest : public MenuEngineTest {
protected:
    void SetUp() override {
        MenuEngineTest::SetUp();
        g_calls.clear();
        // Scrolling writes to this record, and the default list count below is changed by another
        // init handler in this program. Both are set back here, so that a test does not depend on
        // which tests ran before it.
        g_scroll = {10, 4, 2};
        SetDefaultListCount(0);
    }
    // Uses at() so that asking for a pass that was not made throws and fails the test, where plain
    // indexing would read past the vector.
    std::vector<std::string> Hotspots(size_t pass) const {
        std::vector<std::string> out;
        for (const MenuHotspot& h : passes.at(pass).hotspots) out.push_back(Describe(h));
        return out;
    }
};

// ---- Every item type ----

TEST_F(EngineTest, EveryItemTypeDrawsAndMakesItsHotspotAsItsTypeSays) {
    // The items act in order, and those that set a font, a colour or a number format hold for the
    // items after them. Font 2 is replaced by the variable's font 1 before the first text, so the
    // texts are in font 1. The first lines and boxes come before colour 0x1234 and are drawn in 0.
    // Moving an item therefore changes the expected lines of its successors.
    const std::vector<MenuItem> set = Set({
        {kItemBackground, 0, 0, 0, 0, 1, nullptr},
        {kItemOnceOnDemandIcon, 10, 30, kAlignLeftTop, 0, kFrames, MenuClickHandler(Click)},
        {kItemOnceOnDemandIconVar, 20, 30, kAlignLeftTop, 0, &g_framesVar, nullptr},
        {kItemIcon, 100, 50, kAlignCentre, 0, 12, MenuClickHandler(Click)},
        {kItemIconVar, 110, 50, kAlignLeftTop, 0, &g_iconVar, nullptr},
        {kItemLoopIcon, 30, 30, kAlignLeftTop, 0, kFrames, nullptr},
        {kItemLoopIconVar, 40, 30, kAlignLeftTop, 0, &g_framesVar, nullptr},
        {kItemSprite, 50, 30, kAlignLeftTop, 0, kSprite, nullptr},
        {kItemSpriteVar, 60, 30, kAlignLeftTop, 0, &g_spriteVar, nullptr},
        {kItemSignalIcon, 70, 30, kAlignLeftTop, 0, kFrames, MenuClickHandler(Click)},
        {kItemSignalIconVar, 80, 30, kAlignLeftTop, 0, &g_framesVar, nullptr},
        {kItemFont, 0, 0, 0, 0, 2, nullptr},
        {kItemFontVar, 0, 0, 0, 0, &g_fontVar, nullptr},
        {kItemTextId, 320, 240, kAlignCentre, 0, 249, MenuClickHandler(Click)},
        {kItemTextIdVar, 320, 260, kAlignLeftTop, 0, &g_textIdVar, nullptr},
        {kItemString, 604, 34, 15, 0, "abc", MenuClickHandler(Click)},
        {kItemStringVar, 10, 60, kAlignLeftTop, 0, &g_stringVar, nullptr},
        {kItemNumber, 10, 80, kAlignLeftTop, 0, 42, MenuClickHandler(Click)},
        {kItemS8, 10, 100, kAlignLeftTop, 0, &g_s8, nullptr},
        {kItemU8, 60, 100, kAlignLeftTop, 0, &g_u8, nullptr},
        {kItemI16, 110, 100, kAlignLeftTop, 0, &g_i16, nullptr},
        {kItemU16, 160, 100, kAlignLeftTop, 0, &g_u16, nullptr},
        {kItemI32, 210, 100, 7, 0, &g_i32, nullptr},
        {kItemLine, 10, 120, 30, 5, 0, nullptr},
        {kItemLineVar, 0, 0, 0, 0, &g_rect, nullptr},
        {kItemBox, 10, 130, 30, 5, 0, nullptr},
        {kItemBoxVar, 0, 0, 0, 0, &g_rect, nullptr},
        {kItemDrawColour, 0, 0, 0, 0, 0x1234, nullptr},
        {kItemFilledBox, 10, 140, 30, 5, 0, MenuClickHandler(Click)},
        {kItemDrawColourVar, 0, 0, 0, 0, &g_colourVar, nullptr},
        {kItemFilledBoxVar, 0, 0, 0, 0, &g_rect, nullptr},
        {kItemArea, 50, 60, 20, 10, 249, MenuClickHandler(Click)},
        {kItemAreaVar, 0, 0, 1, 0, &g_rect, MenuClickHandler(Click)},
        {kItemStatic, 0, 0, 0, 0, 0, nullptr},
        {kItemTextColour, 0, 0, 0, 0, 3, nullptr},
        {kItemNumberFormat, 0, 0, 0, 0, 1, nullptr},
        {kItemList, 300, 300, 2, 20, kRows, nullptr},
        {kItemTextColourVar, 0, 0, 0, 0, &g_textColourVar, nullptr},
        {kItemNumberFormatVar, 0, 0, 0, 0, &g_formatVar, nullptr},
        {kItemListVar, 300, 360, 1, 20, &g_rowsVar, nullptr},
        {kItemSpecial, 10, 150, 40, 20, MenuSpecialFunction(Special), MenuClickHandler(Click)},
        {kItemSpecial, -1, -1, 7, 8, MenuSpecialFunction(Special), nullptr},
        {kItemOnceIcon, 90, 30, kAlignLeftTop, 0, kFrames, nullptr},
        {kItemOnceIconVar, 100, 30, kAlignLeftTop, 0, &g_framesVar, nullptr},
        {kItemAttribute0, 0, 0, 0, 0, 9, nullptr},
        {kItemAttribute0Var, 0, 0, 0, 0, &g_iconVar, nullptr},
        {kItemColumns, 20, 400, 2, 100, kRows, nullptr},
        {kItemColumnsVar, 20, 440, 1, 100, &g_rowsVar, nullptr},
        {kItemEnterLeave, 500, 10, 30, 20, 248, MenuClickHandler(Click)},
        {kItemHorizontalScroll, 10, 200, 100, 8, &g_scroll, MenuClickHandler(Click)},
        {kItemVerticalScroll, 130, 200, 8, 100, &g_scroll, MenuClickHandler(Click)},
        {kItemCallbackAnimation, 20, 10, 52, 52, &kCallback, nullptr},
        {kItemAreaTextVar, 150, 200, 10, 10, &g_textIdVar, MenuClickHandler(Click)},
        {kItemAreaRectPointer, 0, 0, 0, 0, &g_rectPointer, MenuClickHandler(Click)},
        {kItemListCounter, 0, 0, 0, 0, 7, nullptr},
        {kItemWrapAlign, 0, 0, 0, 0, kAlignLeftTop, nullptr},
        {kItemWrappedText, 200, 150, 100, 40, "one two three", nullptr},
        {kItemWrappedTextVar, 200, 200, 100, 40, &g_stringVar, nullptr},
        {kItemHoverIcon, 110, 30, kAlignLeftTop, 0, kFrames, MenuClickHandler(Click)},
        {kItemHoverIconVar, 120, 30, kAlignLeftTop, 0, &g_framesVar, nullptr},
        {kItemButtonStyle, 0, 0, 0, 0, 0, nullptr},
        {kItemButtonStyleVar, 0, 0, 0, 0, &g_styleVar, nullptr},
        {78, 0, 0, 0, 0, &g_iconVar, nullptr},
        {87, 0, 0, 0, 0, 1, nullptr},
        {kItemBar, 0, 0, 0, 0, kNoEntries, nullptr},
        {kItemInert, 1, 2, 3, 4, 0, nullptr},
        {kItemColumnText, 400, 100, 0, 0, kBoxes, MenuClickHandler(Click)},
        {kItemButton, 500, 400, 80, 30, 249, MenuClickHandler(Click)},
        {kItemPopUp, 0, 0, 0, 0, kNoEntries, nullptr},
        {kItemButtonString, 500, 440, 0, 0, "auto", MenuClickHandler(Click)},
        {kItemButtonVar, 500, 360, 60, 20, &g_textIdVar, nullptr},
    });
    RunSet(set.data(), "");
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_TRUE(passes[0].entry);
    // In this display's font 1 a character is 10 wide and 16 high. "Yes" centred on (320, 240)
    // thus starts at (320 - 15, 240 - 8) = (305, 232), and the six digits of 123456 aligned right
    // at x 210 start at 150. The price texts are split after \xA3 because a hex escape takes in
    // all hex digits that follow, so the 1 or 2 would become part of the character.
    const std::vector<std::string> drawn = {
        "background 0,0 640x480 #1",
        "icon 10,30 3x2 #10", // the first frame of each animated icon
        "icon 20,30 3x2 #10",
        "icon 99,49 3x2 #12", // centred on its point
        "icon 110,50 6x6 #5",
        "icon 30,30 3x2 #10",
        "icon 40,30 3x2 #10",
        "icon 70,30 3x2 #10", // the sprites draw nothing themselves
        "icon 80,30 3x2 #10",
        "text 305,232 30x16 'Yes' font 1 colour 0",
        "text 320,260 20x16 'No' font 1 colour 0",
        "text 574,18 30x16 'abc' font 1 colour 0", // right and bottom at (604, 34)
        "text 10,60 100x16 'by pointer' font 1 colour 0",
        "text 10,80 20x16 '42' font 1 colour 0",
        "text 10,100 20x16 '-7' font 1 colour 0",
        "text 60,100 30x16 '200' font 1 colour 0", // the blank i16 and u16 draw nothing
        "text 150,100 60x16 '123456' font 1 colour 0",
        "line 10,120 30x5 0x0000",
        "line 400,300 30x12 0x0000",
        "box 10,130 30x5 0x0000",
        "box 400,300 30x12 0x0000",
        "filled 10,140 30x5 0x1234",
        "filled 400,300 30x12 0x07E0",
        // After the static marker: two rows, then one, of numbers and icons in text colour 3, as
        // prices (number format 1), then plainly (the format variable holds 0) in text colour 5.
        "text 300,300 20x16 '\xA3"
        "1' font 1 colour 3",
        "icon 340,300 3x2 #12",
        "text 300,320 20x16 '\xA3"
        "2' font 1 colour 3",
        "icon 340,320 3x2 #13",
        "text 300,360 10x16 '1' font 1 colour 5",
        "icon 340,360 3x2 #12",
        "icon 90,30 3x2 #10",
        "icon 100,30 3x2 #10",
        "text 20,400 10x16 '1' font 1 colour 5",
        "icon 60,400 3x2 #12",
        "text 120,400 10x16 '2' font 1 colour 5",
        "icon 160,400 3x2 #13",
        "text 20,440 10x16 '1' font 1 colour 5",
        "icon 60,440 3x2 #12",
        // The thumbs: 4 of 10 entries from the third, along bars of 100.
        "button 30,200 40x8 0x632C",
        "button 130,220 8x40 0x632C",
        "text 200,150 70x16 'one two' font 1 colour 5",
        "text 200,166 50x16 'three' font 1 colour 5",
        "text 200,200 100x16 'by pointer' font 1 colour 5",
        "icon 110,30 3x2 #10",
        "icon 120,30 3x2 #10",
        "button 400,100 60x20 0x4A6F",
        "text 415,102 30x16 'one' font 1 colour 5",
        "button 400,120 60x20 0x4A6F",
        "text 415,122 30x16 'Yes' font 1 colour 5",
        "button 500,400 80x30 0x0000",
        "text 525,407 30x16 'Yes' font 1 colour 5",
        "button 500,440 44x20 0x0000",
        "text 502,442 40x16 'auto' font 1 colour 5",
        "button 500,360 60x20 0x0000",
        "text 520,362 20x16 'No' font 1 colour 5",
    };
    EXPECT_EQ(Describe(passes[0].draws), drawn);
    // An item has a hotspot here if it has a click handler, and they stand in the order of the
    // items. 255 means no list, no row or no animation. Animated items are numbered through the
    // whole set, with or without a handler: the signal icon is number 6 after two on-demand icons,
    // two loops and two sprites, and the hover icon number 11. Lists and columns share one
    // counter, so the columns are lists 2 and 3.
    const std::vector<std::string> hotspots = {
        "10,30 3x2 list 255 row 255 index 0 anim 0 tip 1:10 style 0",
        "99,49 3x2 list 255 row 255 index 0 anim 255 tip 1:12 style 0",
        "70,30 3x2 list 255 row 255 index 0 anim 6 tip 1:10 style 0",
        "305,232 30x16 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
        "574,18 30x16 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
        "10,80 20x16 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
        "10,140 30x5 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
        "50,60 20x10 list 255 row 255 index 0 anim 255 tip 2:249 style 0",
        "400,300 30x12 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
        // The rows of the first list (counter 0), then of the second (1).
        "340,300 3x2 list 0 row 0 index 1 anim 255 tip 1:12 style 0",
        "360,300 20x10 list 0 row 0 index 2 anim 255 tip 2:249 style 0",
        "340,320 3x2 list 0 row 1 index 1 anim 255 tip 1:13 style 0",
        "360,320 20x10 list 0 row 1 index 2 anim 255 tip 2:248 style 0",
        "340,360 3x2 list 1 row 0 index 1 anim 255 tip 1:12 style 0",
        "360,360 20x10 list 1 row 0 index 2 anim 255 tip 2:249 style 0",
        "10,150 40x20 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
        "60,400 3x2 list 2 row 0 index 1 anim 255 tip 1:12 style 0",
        "80,400 20x10 list 2 row 0 index 2 anim 255 tip 2:249 style 0",
        "160,400 3x2 list 2 row 1 index 1 anim 255 tip 1:13 style 0",
        "180,400 20x10 list 2 row 1 index 2 anim 255 tip 2:248 style 0",
        "60,440 3x2 list 3 row 0 index 1 anim 255 tip 1:12 style 0",
        "80,440 20x10 list 3 row 0 index 2 anim 255 tip 2:249 style 0",
        "500,10 30x20 list 255 row 255 index 0 anim 255 tip 2:248 style 1",
        "10,200 100x8 list 255 row 255 index 0 anim 255 tip 0:0 style 3",
        "130,200 8x100 list 255 row 255 index 0 anim 255 tip 0:0 style 2",
        "150,200 10x10 list 255 row 255 index 0 anim 255 tip 2:248 style 0",
        "400,300 30x12 list 255 row 255 index 0 anim 255 tip 1:0 style 0",
        "110,30 3x2 list 255 row 255 index 0 anim 11 tip 1:10 style 0",
        // The column text boxes: a row each.
        "400,100 60x20 list 255 row 0 index 0 anim 255 tip 0:0 style 0",
        "400,120 60x20 list 255 row 1 index 0 anim 255 tip 0:0 style 0",
        "500,400 80x30 list 255 row 255 index 0 anim 255 tip 0:0 style 0 popup",
        "500,440 44x20 list 255 row 255 index 0 anim 255 tip 0:0 style 0",
    };
    EXPECT_EQ(Hotspots(0), hotspots);
    // The init handler, the two specials (the every-pass one with its width and height), the
    // callback's first frame as the pass draws it and its next at the first tick, then the leave.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"init", "special 10,150 40x20 row -1", "special -1,-1 7x8 row -1",
                                        "frame 0 at 20,10 52x52", "frame 1 at 20,10 52x52", "leave"}));
    // The set does hold a bar item, but its entry list goes straight to the end mark, so no title
    // is laid out.
    EXPECT_EQ(PullDownTitles().size(), 0u);
}

// ---- Passes and the static picture ----

int16_t g_number = 1;
// The place of a clickable area that its own click moves, which lets a test see whether a redraw
// reads the variable again for the hotspots as well as for the drawing.
MenuRect g_area = {100, 100, 40, 40};
int16_t g_result = 0;
std::vector<uint32_t> g_clickTicks;

// Answers with whatever g_result holds, so the same handler serves for a redraw, a stay or a
// leave. A test sets g_result first and, where it counts clicks, empties g_clickTicks. The tick it
// records is when the handler ran, which can be later than the press.
int16_t ChangeAndRedraw(MenuHotspot*) {
    g_number = 2;
    g_area = {200, 200, 20, 20};
    g_clickTicks.push_back(TickCount);
    return g_result;
}

// A corner area from (600, 440), 30 pixels each way. The scripts end with a click at (610, 450),
// which hits it and leaves the set. Other items of a set must keep clear of that point, because
// the earlier of two overlapping items gets the click.
constexpr MenuItem kExitItem = {kItemArea, 600, 440, 30, 30, -1, MenuClickHandler(Exit)};
// A set takes no click until ten ticks without a button have passed since it came (after its wipe).
#define SETTLE "wait 100\n"

TEST_F(EngineTest, ARedrawShowsTheFixedPictureAndTheNewValuesAndMovesTheHotspots) {
    g_number = 1;
    g_area = {100, 100, 40, 40};
    g_result = kMenuRedraw;
    const std::vector<MenuItem> set = Set(
        {
            {kItemBackground, 0, 0, 0, 0, 1, nullptr},
            {kItemI16, 10, 10, kAlignLeftTop, 0, &g_number, nullptr},
            {kItemAreaVar, 0, 0, 1, 0, &g_area, MenuClickHandler(ChangeAndRedraw)},
            {kItemStatic, 0, 0, 0, 0, 0, nullptr},
            {kItemI16, 10, 40, kAlignLeftTop, 0, &g_number, nullptr},
            kExitItem,
        },
        false);
    // The first click falls in the area at its old place and its handler changes both variables.
    // The wait then gives the loop time to redraw and to see the button up, without which the
    // leaving click would not count.
    RunSet(set.data(), SETTLE "click 110 110\nwait 30\nclick 610 450\n");
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(Texts(passes[0].draws), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(passes[0].draws.front().kind, DrawKind::Background);
    // The fixed picture is put back, not drawn again: only the item after the marker shows the 2.
    EXPECT_FALSE(passes[1].entry);
    EXPECT_EQ(passes[1].mode, 0);
    EXPECT_EQ(Texts(passes[1].draws), (std::vector<std::string>{"2"}));
    for (const DrawTraceEntry& e : passes[1].draws) EXPECT_NE(e.kind, DrawKind::Background);
    // The area stands before the static marker, so nothing of it is drawn again, yet its hotspot
    // follows the variable to (200, 200). Hotspots are thus made anew for the whole set in a
    // redraw.
    EXPECT_EQ(Hotspots(1).front(), "200,200 20x20 list 255 row 255 index 0 anim 255 tip 0:0 style 0");
}

// What one handler result must lead to. The mode and the entry flag are compared only where the
// result causes a further pass; in the other rows they are just filled in.
struct ResultCase {
    int16_t result;
    size_t passes; // after the entry pass
    int16_t mode;
    bool entry;
};

TEST_F(EngineTest, EachHandlerResultStaysRedrawsEntersAfreshOrLeaves) {
    // The plain 5 shows what a number without a name here leads to: no further pass, and the set
    // goes on until the exit area is clicked. The results that redraw or enter afresh add exactly
    // one pass to the one made on entry.
    const ResultCase cases[] = {
        {kMenuStay, 0, 0, false},       {kMenuStaySkip, 0, 0, false},   {kMenuRedraw, 1, 0, false},
        {kMenuRedrawOver, 1, 2, false}, {kMenuEnterAfresh, 1, 0, true}, {5, 0, 0, false},
        {kMenuLeave, 0, 0, false},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.result);
        // The loop runs one set per case within a single test, and SetUp does not run between
        // them. Without these two lines the counts of one case would carry over into the next.
        passes.clear();
        g_calls.clear();
        g_result = c.result;
        const std::vector<MenuItem> set =
            Set({{kItemArea, 100, 100, 40, 40, -1, MenuClickHandler(ChangeAndRedraw)}, kExitItem}, false);
        // A set left by the first click is not clicked again: the second click lands nowhere.
        RunSet(set.data(), c.result == kMenuLeave ? SETTLE "click 110 110\n"
                                                  : SETTLE "click 110 110\nwait 30\nclick 610 450\n");
        ASSERT_EQ(passes.size(), 1 + c.passes) << c.result;
        if (c.passes > 0) {
            EXPECT_EQ(passes[1].mode, c.mode) << c.result;
            EXPECT_EQ(passes[1].entry, c.entry) << c.result;
        }
        // Entering afresh runs the init handler's one-time work again.
        EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "init"), 1 + long(c.passes)) << c.result;
        EXPECT_EQ(g_calls.back(), "leave") << c.result;
    }
}

TEST_F(EngineTest, AHandlerAnsweringOneSkipsThatTicksBarStepAndZeroDoesNot) {
    // An area that calls its handler as the pointer enters it, with no button: the bar step of the
    // same tick lets go of the click at once.
    for (int16_t result : {kMenuStay, kMenuStaySkip}) {
        g_result = result;
        g_clickTicks.clear();
        bool consumedAfter = false, sampled = false;
        onPump = [&] {
            // Samples once, at the first pump after the handler has run. A later sample would say
            // nothing, because by then the bar step of a following tick could have let go of the
            // click in both cases.
            if (!g_clickTicks.empty() && !sampled) {
                sampled = true;
                consumedAfter = MenuClickConsumed();
            }
        };
        const std::vector<MenuItem> set = Set(
            {{kItemEnterLeave, 100, 100, 40, 40, -1, MenuClickHandler(ChangeAndRedraw)}, kExitItem}, false);
        // The pointer is first put outside the area, so that the move to (110, 110) really enters
        // it. The move back to (300, 300) calls the handler a second time for leaving, hence the
        // two recorded ticks.
        RunSet(set.data(),
               SETTLE "move 300 300\nwait 5\nmove 110 110\nwait 30\nmove 300 300\nwait 30\nclick 610 450\n");
        // The callback holds references to local variables of this test, so it is dropped before
        // they go out of scope. The other tests that set onPump clear it after their run for the
        // same reason.
        onPump = nullptr;
        ASSERT_EQ(g_clickTicks.size(), 2u) << result; // entered, then left
        EXPECT_EQ(consumedAfter, result == kMenuStaySkip) << result;
    }
}

TEST_F(EngineTest, AButtonHeldWhenTheScreenComesClicksNothingUntilLetGo) {
    g_result = kMenuStay;
    g_clickTicks.clear();
    const std::vector<MenuItem> set =
        Set({{kItemArea, 0, 0, 640, 400, -1, MenuClickHandler(ChangeAndRedraw)}, kExitItem}, false);
    // The button goes down before the set starts, so the loop never sees it being pressed. The
    // script holds it over the area well past the settling time, lets go and then clicks once, and
    // that one click is the only one counted. The leaving click lies below the area, which ends at
    // y 400.
    HostSetMouseButton(VK_LBUTTON, true);
    RunSet(set.data(), "move 100 100\nwait 150\nrelease\nwait 30\nclick 100 100\nwait 30\nclick 610 450\n");
    EXPECT_EQ(g_clickTicks.size(), 1u);
}

TEST_F(EngineTest, APressAnimationPlaysOutBeforeTheHandlerRuns) {
    g_result = kMenuStay;
    g_clickTicks.clear();
    uint32_t pressed = 0;
    // Notes the first tick at which the button is seen down, with 0 standing for not yet. The
    // handler's own tick less this one is the time the press animation took.
    onPump = [&] {
        if (pressed == 0 && GetPointerButtons() != 0) pressed = TickCount;
    };
    // Three frames of 5 ticks each: the icon plays through before its action.
    const std::vector<MenuItem> set =
        Set({{kItemSignalIcon, 100, 100, kAlignLeftTop, 0, kFrames, MenuClickHandler(ChangeAndRedraw)},
             kExitItem},
            false);
    RunSet(set.data(), SETTLE "click 101 100\nwait 40\nclick 610 450\n");
    onPump = nullptr;
    ASSERT_EQ(g_clickTicks.size(), 1u);
    // Three frames of 5 ticks make 15. The bounds of 14 and 20 leave room for the press being seen
    // a tick later than it was made and for the loop's own steps around the animation.
    EXPECT_GE(g_clickTicks[0] - pressed, 14u);
    EXPECT_LE(g_clickTicks[0] - pressed, 20u);
    // Without an animation the handler runs at the next tick.
    g_clickTicks.clear();
    pressed = 0;
    onPump = [&] {
        if (pressed == 0 && GetPointerButtons() != 0) pressed = TickCount;
    };
    // The same place and handler with an icon that has no frames. The short bound here shows that
    // the long delay above came from the animation and not from the click handling.
    const std::vector<MenuItem> plain = Set(
        {{kItemIcon, 100, 100, kAlignLeftTop, 0, 12, MenuClickHandler(ChangeAndRedraw)}, kExitItem}, false);
    RunSet(plain.data(), SETTLE "click 101 100\nwait 30\nclick 610 450\n");
    onPump = nullptr;
    ASSERT_EQ(g_clickTicks.size(), 1u);
    EXPECT_LE(g_clickTicks[0] - pressed, 2u);
}

// Besides logging, this serves as a harmless handler in the tooltip and pop-up tests: an item
// needs some handler to get a hotspot, and without a hotspot there is neither a tooltip nor a list
// to open.
int16_t First(MenuHotspot*) {
    g_calls.push_back("first");
    return kMenuStay;
}

int16_t Second(MenuHotspot*) {
    g_calls.push_back("second");
    return kMenuStay;
}

TEST_F(EngineTest, OfTwoOverlappingHotspotsTheEarlierItemWins) {
    const std::vector<MenuItem> set = Set({{kItemArea, 100, 100, 40, 40, -1, MenuClickHandler(First)},
                                           {kItemArea, 120, 120, 40, 40, -1, MenuClickHandler(Second)},
                                           kExitItem},
                                          false);
    // The areas cover 100 to 139 and 120 to 159 in both directions. (130, 130) lies in both and
    // goes to the first item, while (150, 150) lies in the second alone, which shows that the
    // second item is clickable at all.
    RunSet(set.data(), SETTLE "click 130 130\nwait 30\nclick 150 150\nwait 30\nclick 610 450\n");
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "first", "second", "leave"}));
}

TEST_F(EngineTest, ARowTemplateGivesAHotspotPerRowAndTheClickedRow) {
    static const MenuItem rows[] = {{kItemArea, 0, 0, 100, 18, -1, MenuClickHandler(Click)},
                                    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    const std::vector<MenuItem> set = Set(
        {{kItemList, 50, 50, 5, 20, rows, nullptr}, {kItemList, 300, 50, 2, 20, rows, nullptr}, kExitItem},
        false);
    // Rows are 20 apart from y 50, so row 3 covers y 110 to 127 and the click at 115 hits it. In
    // the second list row 1 starts at y 70, and the click at 75 falls there. The template's area
    // is 18 high, which leaves two pixels between rows that belong to none.
    RunSet(set.data(), SETTLE "click 60 115\nwait 30\nclick 310 75\nwait 30\nclick 610 450\n");
    EXPECT_EQ(passes[0].hotspots.size(), 5u + 2u + 1u);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"init", "click list 0 row 3 index 0",
                                                 "click list 1 row 1 index 0", "leave"}));
}

// The row count the next pass should use. The click handler changes it, and the init handler
// passes it on to the engine.
int16_t g_rowsWanted = 5;

// Because the init handler runs again for a redraw, the new count is in place before the list is
// drawn and its hotspots are made.
void ShorterInit() {
    MarkPassStart();
    SetDefaultListCount(g_rowsWanted);
}

int16_t Shorten(MenuHotspot*) {
    g_rowsWanted = 2;
    return kMenuRedraw;
}

TEST_F(EngineTest, AListThatBecameShorterHasFewerClickableRows) {
    g_rowsWanted = 5;
    static const MenuItem rows[] = {{kItemNumber, 0, 0, kAlignLeftTop, 0, 1, MenuClickHandler(Shorten)},
                                    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    // The list item gives 0 as its number of rows, which makes it take the default count that the
    // init handler sets. It stands after the static marker so that a redraw draws it again, as the
    // shorter list could not show otherwise.
    const MenuItem set[] = {{kItemInit, 0, 0, 0, 0, MenuHandler(ShorterInit), nullptr},
                            {kItemStatic, 0, 0, 0, 0, 0, nullptr},
                            {kItemList, 50, 50, 0, 20, rows, nullptr},
                            kExitItem,
                            kWatchdogItem,
                            {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    RunSet(set, SETTLE "click 52 52\nwait 30\nclick 610 450\n");
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(Texts(passes[0].draws), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // Five rows and the exit area make 6 hotspots; after the click two rows and the exit area
    // leave 3. Rows from the earlier pass must not stay clickable.
    EXPECT_EQ(passes[0].hotspots.size(), 6u);
    EXPECT_EQ(Texts(passes[1].draws), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(passes[1].hotspots.size(), 3u);
}

TEST_F(EngineTest, RowTemplatesReadTheirRowsVariablesAndASetNeedsNoInitHandler) {
    static const std::array<int16_t, 4> icons = {20, 21, 22, 23};
    static const MenuItem rows[] = {{kItemIconVar, 0, 0, kAlignLeftTop, 2, icons.data(), nullptr},
                                    {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    // Built by hand because Set would put in the test's own init handler, and this set is to have
    // none. The rows step through the array one number at a time, giving icons 20 to 23.
    const MenuItem set[] = {{kItemInit, 0, 0, 0, 0, MenuHandler(nullptr), nullptr},
                            {kItemList, 50, 50, 4, 10, rows, nullptr},
                            kLeaveNowItem,
                            {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    RunSet(set, "");
    ASSERT_EQ(passes.size(), 1u);
    std::vector<int> drawn;
    for (const DrawTraceEntry& e : passes[0].draws)
        if (e.kind == DrawKind::Icon) drawn.push_back(e.number);
    EXPECT_EQ(drawn, (std::vector<int>{20, 21, 22, 23}));
}

// ---- Tooltips ----

TEST_F(EngineTest, ATooltipComesAfterTwentyStillTicksAndAMoveRestartsTheCount) {
    const std::vector<MenuItem> set =
        Set({{kItemArea, 100, 100, 60, 60, 249, MenuClickHandler(First)}, kExitItem}, false);
    uint32_t shownAt = 0, movedAt = 0;
    // A tooltip keeps the part of the screen it covers, so the first tick with section 0 saved is
    // taken as the tick at which it appeared. The pointer's x of 111 marks the second move, since
    // the first stops at 110.
    onPump = [&] {
        if (movedAt == 0 && PointerX == 111) movedAt = TickCount;
        if (shownAt == 0 && ScreenSectionSaved(0)) shownAt = TickCount;
    };
    RunSet(set.data(), SETTLE "move 110 110\nwait 10\nmove 111 110\nwait 40\nclick 610 450\n");
    onPump = nullptr;
    const std::vector<std::string> texts = Texts(TickDraws());
    ASSERT_EQ(std::count(texts.begin(), texts.end(), "Yes"), 1);
    // Shown 20 ticks after the one-pixel move, not 20 after the first rest.
    ASSERT_GT(movedAt, 0u);
    EXPECT_GE(shownAt - movedAt, 20u);
    EXPECT_LE(shownAt - movedAt, 24u);
    // Held in a variable of its own, as the iterators below must all belong to one vector that
    // stays alive. The box is drawn directly before its text, so it is the entry in front of the
    // one found.
    std::vector<DrawTraceEntry> draws = TickDraws();
    const auto tip =
        std::find_if(draws.begin(), draws.end(), [](const DrawTraceEntry& e) { return e.text == "Yes"; });
    ASSERT_NE(tip, draws.end());
    // The box: the text's size grown by half its height, at the pointer's x, 36 below it.
    const auto box = tip - 1;
    EXPECT_EQ(box->kind, DrawKind::Button);
    EXPECT_EQ(box->x, 111);
    EXPECT_EQ(box->y, 146);
    EXPECT_EQ(box->w, 30 + 8);
    // The text "Yes" is 30x16, and half its height is 8, which is added to both sizes. The box's y
    // follows from the pointer: 110 + 36 = 146.
    EXPECT_EQ(box->h, 16 + 8);
}

TEST_F(EngineTest, ATooltipNearTheBottomGoesAboveThePointer) {
    const std::vector<MenuItem> set =
        Set({{kItemArea, 100, 440, 60, 30, 249, MenuClickHandler(First)}, kExitItem}, false);
    RunSet(set.data(), SETTLE "move 110 450\nwait 30\nclick 610 450\n");
    std::vector<DrawTraceEntry> draws = TickDraws();
    const auto tip =
        std::find_if(draws.begin(), draws.end(), [](const DrawTraceEntry& e) { return e.text == "Yes"; });
    ASSERT_NE(tip, draws.end());
    // Below the pointer the box would start at 450 + 36 = 486, past the screen's 480 lines. It
    // goes above instead, its lower edge 4 pixels over the pointer: 450 - 4 - 24 = 422.
    EXPECT_EQ((tip - 1)->y, 450 - 4 - 24);
}

// ---- Animations ----

TEST_F(EngineTest, ACallbackAnimationTurnsEveryFourTicksAndRestsWhileTheBarIsShown) {
    const PullDownEntry bar[] = {{kPullTitleText, kPullEnabled, -1, -1, -1, -1, "Menu", nullptr, nullptr},
                                 {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr}};
    std::vector<std::pair<uint32_t, int>> frames;
    // An animation record takes a plain function pointer, so its lambda cannot capture anything.
    // It reaches the local vector through this static pointer, which is set again whenever the
    // test runs.
    static std::vector<std::pair<uint32_t, int>>* s_frames;
    s_frames = &frames;
    static const MenuAnimationRecord record = {4, 20, [](int16_t, int16_t, int16_t, int16_t, int16_t f) {
                                                   s_frames->push_back({TickCount, f});
                                               }};
    const std::vector<MenuItem> set = Set({{kItemBar, 0, 0, 0, 0, bar, nullptr},
                                           {kItemCallbackAnimation, 20, 10, 52, 52, &record, nullptr},
                                           kExitItem},
                                          false);
    // The pointer rests in the middle while frames come, goes to the top edge so that the bar
    // shows, and returns. The frames before and after the stay at the top make up the steady part,
    // and the stay itself makes the one long gap.
    RunSet(set.data(),
           SETTLE "move 300 300\nwait 100\nmove 300 1\nwait 40\nmove 300 300\nwait 20\nclick 610 450\n");
    ASSERT_GT(frames.size(), 30u);
    // The frames run 0 .. 19 and start again, four ticks apart, from the first tick on.
    int steady = 0;
    // Starts at the third frame: the first is drawn by the pass and not by a tick, so the distance
    // to the one after it says nothing about the four-tick rhythm. The remainder by 20 lets frame
    // 0 follow frame 19.
    for (size_t i = 2; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].second, (frames[i - 1].second + 1) % 20) << i;
        if (frames[i].first - frames[i - 1].first == 4) ++steady;
    }
    EXPECT_GT(steady, 25);
    // While the bar was shown (40 ticks) no frame came.
    uint32_t longest = 0;
    for (size_t i = 1; i < frames.size(); ++i)
        longest = std::max(longest, frames[i].first - frames[i - 1].first);
    EXPECT_GE(longest, 40u);
}

std::vector<std::string> g_frames;

void FrameA(int16_t, int16_t, int16_t, int16_t, int16_t f) {
    g_frames.push_back("a" + std::to_string(f));
}

void FrameB(int16_t, int16_t, int16_t, int16_t, int16_t f) {
    g_frames.push_back("b" + std::to_string(f));
}

// Leaves a marker among the frames, so that the test can tell what the ticks called before the
// redraw from what the pass called after it.
int16_t Redraw(MenuHotspot*) {
    g_frames.push_back("redraw");
    return kMenuRedraw;
}

TEST_F(EngineTest, ACallbackAnimationKeepsItsOwnFrameOnLaterPasses) {
    // The second animation is slower: on a redraw each item draws its own animation's frame, not
    // the first animation's.
    static const MenuAnimationRecord a = {2, 20, FrameA}, b = {50, 20, FrameB};
    g_frames.clear();
    const std::vector<MenuItem> set = Set({{kItemStatic, 0, 0, 0, 0, 0, nullptr},
                                           {kItemCallbackAnimation, 10, 10, 5, 5, &a, nullptr},
                                           {kItemCallbackAnimation, 30, 10, 5, 5, &b, nullptr},
                                           {kItemArea, 100, 100, 40, 40, -1, MenuClickHandler(Redraw)},
                                           kExitItem},
                                          false);
    RunSet(set.data(), SETTLE "click 110 110\nwait 30\nclick 610 450\n");
    const auto redraw = std::find(g_frames.begin(), g_frames.end(), "redraw");
    ASSERT_NE(redraw, g_frames.end());
    // The marker and at least two frames must follow, because the next checks read the two entries
    // after it without looking for the end again.
    ASSERT_GE(g_frames.end() - redraw, 3);
    // The last frames each stepped to before the redraw, drawn again by the pass.
    std::string lastA, lastB;
    // Each assignment overwrites the one before, so the two strings end up with the last frame of
    // either animation ahead of the marker. Before it the log holds nothing but entries that start
    // with a or b.
    for (auto i = g_frames.begin(); i != redraw; ++i) (i->front() == 'a' ? lastA : lastB) = *i;
    EXPECT_EQ(*(redraw + 1), lastA);
    EXPECT_EQ(*(redraw + 2), lastB);
    // Guards the test itself: with equal frame numbers the two checks above would also pass if
    // both items drew the first animation's frame. The letter is cut off so that only the numbers
    // are compared.
    EXPECT_NE(lastA.substr(1), lastB.substr(1));
}

TEST_F(EngineTest, ARowStripeShadesEvenRowsHalfAndOddRowsAQuarter) {
    std::vector<DrawTraceEntry> stripes;
    SetDrawTraceHook([&](const DrawTraceEntry& e) {
        if (e.kind == DrawKind::ShadedBox) stripes.push_back(e);
    });
    // Called directly and without a set, as the function needs no more than a place, a size and
    // the row number that a list would hand over.
    for (int16_t row : {0, 1, 2}) DrawRowStripe(10, 20, 100, 16, row);
    ASSERT_EQ(stripes.size(), 3u);
    EXPECT_EQ(stripes[0].number, 50);
    EXPECT_EQ(stripes[1].number, 25);
    EXPECT_EQ(stripes[2].number, 50);
    // The stripes must leave the draw colour at 0, since items drawn after them use whatever
    // colour is current.
    EXPECT_EQ(DrawColour, 0);
}

// The trace file holds every icon a pass draws: one that would leave the screen is written refused,
// and one over a text of the pass drawn before it names that text; a text drawn after it, over it, is
// no fault of the icon.
TEST_F(EngineTest, TheDrawTraceFileWritesIconsRefusedOffTheScreenOrOverAText) {
    TempDir dir;
    const std::string path = dir / "trace.txt";
    ASSERT_TRUE(StartDrawTraceFile(path.c_str()));
    // The places below are worked out from the icon's real size so that the test holds the exact
    // edge: 641 - w puts the last column one pixel past the screen and is refused, while 640 - w
    // ends flush with it and is not. 481 - h does the same for the lower edge.
    int16_t w = 0, h = 0;
    GetIconSize(5, &w, &h); // "reddisc": its top left pixel alone is transparent
    const std::vector<MenuItem> set = Set({
        {kItemFont, 0, 0, 0, 0, 1, nullptr},
        {kItemString, 100, 50, kAlignLeftTop, 0, "Wide", nullptr},
        {kItemString, 100, 200, kAlignLeftTop, 0, "Late", nullptr},
        {kItemIcon, 102, 52, kAlignLeftTop, 0, 5, nullptr},
        {kItemIcon, int16_t(641 - w), 300, kAlignLeftTop, 0, 5, nullptr},
        {kItemIcon, int16_t(640 - w), 320, kAlignLeftTop, 0, 5, nullptr},
        {kItemIcon, 300, int16_t(481 - h), kAlignLeftTop, 0, 5, nullptr},
    });
    RunSet(set.data(), "");
    // The file is closed before it is read back, so that the reader finds the last pass complete.
    StopDrawTraceFile();
    std::string error;
    const std::vector<TracePass> read = ReadDrawTrace(path, &error);
    ASSERT_EQ(error, "");
    ASSERT_FALSE(read.empty());
    const TracePass& pass = read[0];
    ASSERT_EQ(pass.texts.size(), 2u);
    ASSERT_EQ(pass.icons.size(), 4u);
    // The number is a position in the pass's list of texts: 0 is "Wide", which the icon at (102,
    // 52) lies on. The transparent corner pixel does not prevent this, as the rest of the icon
    // covers the text.
    EXPECT_EQ(pass.icons[0].covers, std::vector<size_t>{0});
    EXPECT_FALSE(pass.icons[0].refused);
    EXPECT_TRUE(pass.icons[1].refused);
    EXPECT_FALSE(pass.icons[2].refused);
    EXPECT_TRUE(pass.icons[3].refused);
    const std::vector<std::string> faults = IconFaults({pass});
    // One fault for the icon on the text and two for the icons past the right and lower edges. The
    // icon flush with the edge adds none, and neither does the text "Late", which has no icon near
    // it.
    ASSERT_EQ(faults.size(), 3u);
    const std::string icon = "screen " + std::to_string(pass.screen) + ": icon 5 at (";
    const std::string size = std::to_string(w) + " x " + std::to_string(h);
    EXPECT_EQ(faults[0].rfind(icon + "102, 52) " + size + " covers \"Wide\" at (", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1], icon + std::to_string(641 - w) + ", 300) " + size + " leaves the screen");
    EXPECT_EQ(faults[2], icon + "300, " + std::to_string(481 - h) + ") " + size + " leaves the screen");
}

// A row stripe is the area its texts keep to: the trace writes it, and a later pass that does not draw
// the fixed picture again restates it, so a text of that pass that leaves it (or the screen) is found.
TEST_F(EngineTest, TheDrawTraceFileWritesTheRowStripesAsTheAreasOfTheirTexts) {
    TempDir dir;
    const std::string path = dir / "trace.txt";
    ASSERT_TRUE(StartDrawTraceFile(path.c_str()));
    g_result = kMenuRedraw;
    g_clickTicks.clear();
    // The stripe stands before the static marker and is therefore drawn in the entry pass alone,
    // while the texts after the marker are drawn in both. This is what makes the trace repeat the
    // area for the second pass.
    const std::vector<MenuItem> set = Set(
        {
            {kItemSpecial, 100, 100, 60, 20, MenuSpecialFunction(DrawRowStripe), nullptr},
            {kItemArea, 300, 300, 20, 20, -1, MenuClickHandler(ChangeAndRedraw)},
            {kItemStatic, 0, 0, 0, 0, 0, nullptr},
            {kItemFont, 0, 0, 0, 0, 1, nullptr},
            {kItemString, 104, 102, kAlignLeftTop, 0, "In", nullptr},
            {kItemString, 104, 122, kAlignLeftTop, 0, "Below it", nullptr},
            {kItemString, 120, 102, kAlignLeftTop, 0, "Running past its end", nullptr},
            {kItemString, 620, 200, kAlignLeftTop, 0, "Edge", nullptr},
            kExitItem,
        },
        false);
    RunSet(set.data(), SETTLE "click 310 310\nwait 20\nclick 610 450\n");
    StopDrawTraceFile();
    std::string error;
    const std::vector<TracePass> read = ReadDrawTrace(path, &error);
    ASSERT_EQ(error, "");
    ASSERT_GE(read.size(), 2u);
    // Checks the entry pass and the redraw alike: the area must be the same in both, although only
    // the first one drew the stripe.
    for (const TracePass& pass : read) {
        ASSERT_EQ(pass.areas.size(), 1u);
        EXPECT_EQ(pass.areas[0].x, 100);
        EXPECT_EQ(pass.areas[0].y, 100);
        EXPECT_EQ(pass.areas[0].w, 60);
        EXPECT_EQ(pass.areas[0].h, 20);
    }
    // Looks at the redraw. The stripe covers x 100 to 159 and y 100 to 119. "In" fits inside, and
    // "Below it" starts at y 122, under the stripe, so it is not held to it. The long text runs
    // past x 159, and "Edge" from x 620 runs past the screen's 640 columns.
    const std::vector<std::string> faults = TextPlaceFaults({read[1]});
    ASSERT_EQ(faults.size(), 2u);
    const std::string screen = "screen " + std::to_string(read[1].screen) + ": ";
    EXPECT_EQ(faults[0].rfind(screen + "\"Running past its end\" at (", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find(" leaves its area (100, 100) 60 x 20"), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1].rfind(screen + "\"Edge\" at (", 0), 0u) << faults[1];
    EXPECT_NE(faults[1].find(" leaves the screen"), std::string::npos) << faults[1];
}

// The in-game menus' passes go to the same file in the screens' lines, under their own numbers: the
// frame's text cut to the page, the menu's texts, then its icons, one refused for leaving the page and
// one over the menu's text (a frame text under an icon is hidden, no fault).
TEST_F(EngineTest, TheDrawTraceFileWritesTheInGameMenusPassesInTheScreensLines) {
    TempDir dir;
    const std::string path = dir / "trace.txt";
    ASSERT_TRUE(StartDrawTraceFile(path.c_str()));
    // A view a page wide and high with its guard band, and a font whose glyph "A" is a 2 x 3 bar at
    // (1, 0) of its 4 x 3 cell and moves the pen 3; its other codes draw nothing.
    Buffer view{};
    // The page lies inside the guard band on every side, so a place on the page has kGuardBand
    // added to it in the view. The texts below are given in view coordinates, the icons and the
    // values read back in page coordinates.
    view.width = kMenuPageWidth + 2 * kGuardBand;
    view.height = kMenuPageHeight + 2 * kGuardBand;
    // The view and the font are global and are about to point at local data. The old values are
    // kept here and put back before the first check that could end the test early, so that later
    // tests never meet a dangling pointer.
    Buffer* const oldView = ViewBitmap;
    ViewBitmap = &view;
    // 'B' is the code after 'A', so tables of that length have 'A' as their last entry. The glyph
    // data holds 12 bytes for each code, one per pixel of the 4 x 3 cell, and zeros draw nothing.
    std::vector<uint8_t> glyphs(size_t(4 * 3) * 'B', 0), widths('B', 0);
    for (int r = 0; r < 3; ++r)
        glyphs[size_t(4 * 3) * 'A' + size_t(4 * r) + 1] = glyphs[size_t(4 * 3) * 'A' + size_t(4 * r) + 2] = 7;
    widths['A'] = 3;
    MatchFontItem& font = MatchFontTable[1];
    const MatchFontItem old = font;
    font.glyphs = glyphs.data();
    font.widths = widths.data();
    font.cellWidth = 4;
    font.cellHeight = 3;
    font.frames = 'B';
    font.widthCount = 'B';
    const std::vector<uint8_t> solid(4, 1);
    SetMenuTraceScreen(kTraceReplaySave);
    TraceMenuFrameStarts();
    // The pen starts 5 pixels left of the page and moves 3 for each glyph. The bars cover x -4 to
    // -3, -1 to 0, and 2 to 3. The first is off the page, the second keeps its one pixel at x 0,
    // and the third is whole, which is what the checks on the first text look for.
    TraceMenuText(&view, kGuardBand - 5, kGuardBand + 10, "AAA", font); // its first glyph off the page
    TraceMenuFrameEnds();
    // Drawn between the end of the frame and the end of the static part. It still lands in the
    // same traced pass, as the second of its three texts.
    TraceMenuText(&view, kGuardBand + 100, kGuardBand + 50, "AA", font); // a static item's
    TraceMenuStaticEnds();
    TraceMenuPassStarts();
    // The bar of this glyph covers x 201 to 202 and y 60 to 62, and the icon at (201, 60) further
    // down lies on it.
    TraceMenuText(&view, kGuardBand + 200, kGuardBand + 60, "A", font);
    TraceMenuIcon(3, -1, 10, 2, 2, solid.data());  // over the frame's text only, and off the page
    TraceMenuIcon(4, 201, 60, 2, 2, solid.data()); // over the pass's text
    TraceMenuPassEnds();
    StopDrawTraceFile();
    // Put back after the trace is stopped and before the results are read, since the checks below
    // can return from the test at once.
    font = old;
    ViewBitmap = oldView;
    std::string error;
    const std::vector<TracePass> read = ReadDrawTrace(path, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(read.size(), 1u);
    const TracePass& pass = read[0];
    EXPECT_EQ(pass.screen, kTraceReplaySave);
    ASSERT_EQ(pass.texts.size(), 3u);
    EXPECT_EQ(pass.texts[0].text, "AAA");
    ASSERT_EQ(pass.texts[0].glyphs.size(), 2u) << "the glyph off the page left out";
    EXPECT_EQ(pass.texts[0].glyphs[0].x, 0) << "and the one half on cut to it";
    EXPECT_EQ(pass.texts[0].glyphs[0].w, 1);
    EXPECT_EQ(pass.texts[0].glyphs[1].x, 2);
    EXPECT_EQ(pass.texts[1].glyphs.size(), 2u);
    // The pen of the second glyph stands at 100 + 3, and the bar begins one pixel into its cell,
    // hence 104.
    EXPECT_EQ(pass.texts[1].glyphs[1].x, 104);
    EXPECT_EQ(pass.texts[1].glyphs[1].y, 50);
    EXPECT_EQ(pass.texts[1].glyphs[1].h, 3);
    ASSERT_EQ(pass.icons.size(), 2u);
    EXPECT_TRUE(pass.icons[0].refused);
    EXPECT_TRUE(pass.icons[0].covers.empty());
    EXPECT_FALSE(pass.icons[1].refused);
    // Text 2 is the one drawn within the pass. The first icon also lies over a text, the frame's,
    // but its list of covered texts stays empty because the frame's texts are not counted.
    EXPECT_EQ(pass.icons[1].covers, std::vector<size_t>{2});
}

// ---- Faults in screen data ----

int16_t AnswerThree(PullDownCall*) {
    return 3;
}

TEST_F(EngineTest, FaultsInAScreensDataAreFatalWithTheirMessages) {
    // A background is a valid item of a set but not of a row template. The list below uses this
    // table as its template, and the message names the item type, 11.
    static const MenuItem forbidden[] = {{kItemBackground, 0, 0, 0, 0, 0, nullptr},
                                         {kItemEnd, 0, 0, 0, 0, nullptr, nullptr}};
    // Holds 51 text boxes, more than the engine has room for. The size entries at the front are
    // valid, so the fault that is found is the number of boxes.
    static const ColumnTextEntry tooMany[] = {
        {ColumnTextKind::Width, 10, nullptr}, {ColumnTextKind::Height, 5, nullptr},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::Text, 0, "x"},
        {ColumnTextKind::Text, 0, "x"},       {ColumnTextKind::End, 0, nullptr}};
    static const ColumnTextEntry badWay[] = {{ColumnTextKind::Direction, 3, nullptr},
                                             {ColumnTextKind::End, 0, nullptr}};
    static const ColumnTextEntry badKind[] = {{ColumnTextKind(9), 0, nullptr},
                                              {ColumnTextKind::End, 0, nullptr}};
    // The messages are regular expressions, so brackets and full stops that belong to the text are
    // escaped. The shorter M_SPECIAL message ends in a line break to keep it from matching the
    // longer one, which goes on with "item".
    const struct {
        MenuItem item;
        const char* message;
    } cases[] = {
        {{99, 0, 0, 0, 0, 0, nullptr}, "GetVarsFromMI\\(\\): invalid data type encountered \\[99\\]"},
        {{kItemReserved35, 0, 0, 0, 0, 0, nullptr},
         "CoordsCode\\(\\): error, an unsupported case has been encountered \\[35\\]"},
        {{kItemList, 0, 0, 1, 0, forbidden, nullptr}, "ActOnType\\(\\): invalid table item: \\[11\\]"},
        {{kItemTextId, 10, 10, 0, 0, 249, nullptr}, "ActOnType\\(\\): invalid align type"},
        {{kItemFont, 0, 0, 0, 0, 1, MenuClickHandler(Click)}, "ActOnType\\(\\): invalid hotspot item"},
        {{kItemSpecial, -1, -1, 5, 5, MenuSpecialFunction(nullptr), nullptr},
         "ShowAnItem\\(\\): invalid M_SPECIAL item"},
        {{kItemSpecial, 5, 5, 5, 5, MenuSpecialFunction(nullptr), nullptr},
         "ShowAnItem\\(\\): invalid M_SPECIAL\n"},
        {{kItemColumnText, 0, 0, 0, 0, tooMany, nullptr},
         "Uh Oh!  Ran out of room at point 1\\. \\{ DoColumnTextBoxes\\(\\) \\}"},
        {{kItemColumnText, 0, 0, 0, 0, badWay, nullptr}, "Uh Oh!  Which way do I go \\{ MoveCTDir\\(\\) \\}"},
        {{kItemColumnText, 0, 0, 0, 0, badKind, nullptr}, "DoColumnTextBoxes\\(\\): invalid item\\."},
        {{kItemPopUp, 0, 0, 0, 0, kNoEntries, nullptr}, "a pop-up list without a clickable area"},
        {{kItemI16, 0, 0, kAlignLeftTop, 0, nullptr, nullptr}, "item type 22 has no variable"},
    };
    for (const auto& c : cases) {
        // Each faulty item stands directly after the init item. That matters for the pop-up list,
        // which attaches to the clickable item before it: here there is none, and this is the
        // fault the case is about.
        const std::vector<MenuItem> set = Set({c.item});
        EXPECT_FATAL(RunSet(set.data(), ""), c.message) << c.message;
    }
}

TEST_F(EngineTest, WithoutTheEngineASetCannotRunAndSaysSo) {
    // Takes away the tables the fixture made, to see what the entry points do without them. They
    // are made again at the end, so the fixture finds them as it left them.
    FreeMenuTables();
    EXPECT_FATAL(RunMenuSet(), "Error: RunMenuSet\\(\\): the menu engine is not initialised");
    EXPECT_FATAL(PushMenuSet(StandInLikeSet()),
                 "Error: PushMenuSet\\(\\): the menu engine is not initialised");
    int16_t counter = 0;
    // Drawing a single item answers with a result code where running or pushing a set is fatal, so
    // a caller of ShowAnItem has to look at what it returns.
    EXPECT_EQ(ShowAnItem(&kExitItem, &counter, 0, 0, 0, -1, 0), kMenuEngineDown);
    InitMenuTables();
}

// ---- The pull-down bar and pop-up lists ----

int16_t g_entryTitle = 0, g_entryRow = 0;
int g_entryCalls = 0;
int16_t g_openedFrom = -1;

// Answers with g_result, the variable the menu click handlers also use, but here it is read as a
// pull-down result. A test has to set it to one of the kPull values before a row can be clicked.
int16_t Entry(PullDownCall* call) {
    g_entryTitle = call->title;
    g_entryRow = call->row;
    ++g_entryCalls;
    return g_result;
}

// Records the row as Entry does but always asks for the column to stay open, whatever g_result
// holds, and does not count its calls.
int16_t Keep(PullDownCall* call) {
    g_entryTitle = call->title;
    g_entryRow = call->row;
    return kPullKeepOpen;
}

// Runs when a pop-up list opens. The index is the position of the clickable area it belongs to
// among the hotspots of the screen, counted from 0.
void Opened(PullDownOpenCall* call) {
    g_openedFrom = call->index;
}

// A title starts a column, and the entries up to the next title are its rows. Rows are counted
// from 0 and a separator counts too, so "Keep" is row 2 and "Grey" row 3. Titles are counted from
// 1, which makes "File" title 1. "Grey" is grey because its flags lack kPullEnabled.
const PullDownEntry kBar[] = {
    {kPullTitleText, kPullEnabled, -1, -1, -1, -1, "File", nullptr, nullptr},
    {kPullText, kPullEnabled, -1, -1, -1, -1, "Open", Entry, nullptr},
    {kPullSeparator, 0, -1, -1, -1, -1, 0, nullptr, nullptr},
    {kPullText, kPullEnabled, -1, -1, -1, -1, "Keep", Keep, nullptr},
    {kPullText, 0, -1, -1, -1, -1, "Grey", Entry, nullptr},
    {kPullText, kPullEnabled | kPullTicked, -1, -1, -1, -1, "Tick", Entry, nullptr},
    {kPullTitleText, kPullEnabled, -1, -1, -1, -1, "Help", nullptr, nullptr},
    {kPullTextId, kPullEnabled, -1, -1, -1, -1, 249, Entry, nullptr},
    {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr},
};

// A pop-up list may do without a title: the first entry is then row 0 and carries the callback for
// opening. The widest row, "Second", decides the width, 60 pixels of text and 32 more.
const PullDownEntry kList[] = {
    {kPullText, kPullEnabled, -1, -1, -1, -1, "First", Entry, Opened},
    {kPullText, kPullEnabled, -1, -1, -1, -1, "Second", Entry, nullptr},
    {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr},
};

struct BarSample {
    int16_t y;
    bool shown;
    int16_t open;
};

TEST_F(EngineTest, TheBarLaysOutItsTitlesFromTheLeftWithTheirColumns) {
    std::vector<PullDownLayout> titles;
    int16_t step = 0;
    // The layout is copied while the set is running, because the checks come after the set has
    // been left.
    onPump = [&] {
        titles.assign(PullDownTitles().begin(), PullDownTitles().end());
        step = PullDownStep();
    };
    const std::vector<MenuItem> set = Set({{kItemBar, 0, 0, 0, 0, kBar, nullptr}});
    RunSet(set.data(), "");
    onPump = nullptr;
    // Rows are a line and a quarter of font 1 high; titles follow each other three rows and their
    // text apart; a column is its widest row and two lines wide.
    EXPECT_EQ(step, 20);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0].x, 32);
    EXPECT_EQ(titles[0].width, 40 + 32);
    EXPECT_EQ(titles[0].height, 5 * 20);
    EXPECT_EQ(titles[0].visibleRows, 5);
    EXPECT_EQ(titles[1].x, 32 + 60 + 40);
    EXPECT_EQ(titles[1].width, 30 + 32);
}

TEST_F(EngineTest, TheBarComesAtTheTopEdgeAndStaysWhileItsColumnHasThePointer) {
    std::vector<BarSample> samples;
    onPump = [&] { samples.push_back({PointerY, PullDownBarShown(), PullDownOpenTitle()}); };
    const std::vector<MenuItem> set = Set({{kItemBar, 0, 0, 0, 0, kBar, nullptr}, kExitItem}, false);
    // The pointer goes to the top edge, drops just below the bar, returns, moves onto the first
    // title, then down into its column, and at last sideways out of it at the same height.
    RunSet(set.data(), SETTLE "move 300 2\nwait 10\nmove 300 22\nwait 10\nmove 300 2\nwait 5\nmove 40 8\n"
                              "wait 10\nmove 40 100\nwait 10\nmove 300 100\nwait 10\nclick 610 450\n");
    onPump = nullptr;
    // Finds the first sample with this pointer height from a given place on and goes 8 samples
    // further, so that the bar has had time to react.
    auto at = [&](int16_t y, size_t from) {
        for (size_t i = from; i < samples.size(); ++i)
            if (samples[i].y == y) return i + 8; // well after the pointer came there
        return samples.size() - 1;
    };
    // Each search starts where the one before ended. That is needed because the heights 2 and 100
    // occur twice in the script; the first 100 is the one inside the column, the second lies
    // beside it.
    const size_t top = at(2, 0), below = at(22, top), again = at(2, below), title = at(8, again),
                 inColumn = at(100, title);
    EXPECT_TRUE(samples[top].shown);
    EXPECT_FALSE(samples[below].shown);
    EXPECT_TRUE(samples[again].shown);
    EXPECT_EQ(samples[title].open, 1);
    // 100 is within the column's 100 pixels and 53 more: the bar stays with its column open.
    EXPECT_TRUE(samples[inColumn].shown);
    EXPECT_EQ(samples[inColumn].open, 1);
    EXPECT_FALSE(samples.back().shown);
}

TEST_F(EngineTest, AClickedRowRunsItsEntryAndAnAnswerOfEightKeepsTheColumnOpen) {
    g_result = kPullStay;
    g_entryTitle = g_entryRow = -1;
    std::vector<BarSample> samples;
    bool openAfterKeep = false;
    bool sampled = false;
    onPump = [&] {
        // Looks once, at the first pump after the handler recorded row 2. Later the script moves
        // the pointer away and the column closes, so a later look would not show what the answer
        // did.
        if (g_entryRow == 2 && !sampled) {
            sampled = true;
            openAfterKeep = PullDownBarShown() && PullDownOpenTitle() == 1;
        }
    };
    const std::vector<MenuItem> set = Set({{kItemBar, 0, 0, 0, 0, kBar, nullptr}, kExitItem}, false);
    // Rows from y 21, 20 apart: the third row (index 2 counts the separator) is "Keep".
    RunSet(set.data(), SETTLE "move 40 2\nwait 5\nmove 40 8\nwait 5\nclick 40 70\nwait 20\nmove 40 100\n"
                              "move 300 300\nwait 20\nclick 610 450\n");
    onPump = nullptr;
    EXPECT_EQ(g_entryTitle, 1);
    EXPECT_EQ(g_entryRow, 2);
    EXPECT_TRUE(openAfterKeep);
}

// A grey row's handler runs, so that it can say why it refuses.
TEST_F(EngineTest, AGreyRowRunsItsHandlerTheTitleStripNothingAndATickedRowWearsItsTick) {
    g_result = kPullStay;
    g_entryTitle = g_entryRow = -1;
    g_entryCalls = 0;
    const std::vector<MenuItem> set = Set({{kItemBar, 0, 0, 0, 0, kBar, nullptr}, kExitItem}, false);
    // The first click is on the title strip and must call nothing. The second, at y 90, falls in
    // the fourth row, which covers y 81 to 100, so the single call counted must be the grey row's.
    RunSet(set.data(), SETTLE "move 40 2\nwait 5\nclick 40 8\nwait 20\nclick 40 90\nwait 20\nmove 40 200\n"
                              "move 300 300\nwait 20\nclick 610 450\n");
    EXPECT_EQ(g_entryCalls, 1);
    EXPECT_EQ(g_entryTitle, 1);
    EXPECT_EQ(g_entryRow, 3);
    const std::vector<DrawTraceEntry> draws = TickDraws();
    // The grey row in text colour 9; the ticked one with four white strokes before its text.
    bool grey = false;
    int strokes = 0;
    for (const DrawTraceEntry& e : draws) {
        // Taken from the last time "Grey" was drawn. The strokes are counted over all drawings of
        // the column, and as it may be drawn more than once the check asks for at least four.
        if (e.kind == DrawKind::Text && e.text == "Grey") grey = e.textColour == 9;
        if (e.kind == DrawKind::Line && e.drawColour == 0xFFFF) ++strokes;
    }
    EXPECT_TRUE(grey);
    EXPECT_GE(strokes, 4);
}

TEST_F(EngineTest, AnEntryAnsweringThreeIsFatal) {
    static const PullDownEntry bar[] = {
        {kPullTitleText, kPullEnabled, -1, -1, -1, -1, "File", nullptr, nullptr},
        {kPullText, kPullEnabled, -1, -1, -1, -1, "Bad", AnswerThree, nullptr},
        {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr},
    };
    const std::vector<MenuItem> set = Set({{kItemBar, 0, 0, 0, 0, bar, nullptr}, kExitItem}, false);
    // The only row covers y 21 to 40, so the click at y 30 runs the handler that answers 3. The
    // script needs no way out of the set, as the run ends with the fatal message.
    EXPECT_FATAL(RunSet(set.data(), SETTLE "move 40 2\nwait 5\nmove 40 8\nwait 5\nclick 40 30\nwait 20\n"),
                 "Error: unknown return value 3 from menu function");
}

TEST_F(EngineTest, APopUpListOpensAtThePointerInsideTheScreenAndHandsOverItsRow) {
    g_result = kPullRedraw;
    // A pointer x and the x the list must then open at. At 5 it opens at the pointer. At 630 its
    // 60 + 32 = 92 pixels would leave the screen, so it is moved left until it ends at 636, which
    // gives 544.
    for (const auto& c : {std::pair<int16_t, int16_t>{5, 5}, {630, 636 - 60 - 32}}) {
        g_openedFrom = -1;
        g_entryTitle = g_entryRow = -1;
        PullDownLayout seen{};
        onPump = [&] {
            if (PopUpLayout() != nullptr) seen = *PopUpLayout();
        };
        // The list belongs to the item directly before it, the wide area and not the small one.
        // That area is the second hotspot, so the opening callback reports index 1.
        const std::vector<MenuItem> set = Set({{kItemArea, 300, 300, 10, 10, -1, MenuClickHandler(First)},
                                               {kItemArea, 0, 200, 640, 20, -1, MenuClickHandler(First)},
                                               {kItemPopUp, 0, 0, 0, 0, kList, nullptr},
                                               kExitItem},
                                              false);
        const std::string click = "click " + std::to_string(c.first) + " 210\nwait 20\n";
        // The second row lies one step below the list's top (the pointer's y less 8).
        const std::string row = "click " + std::to_string(c.first) + " 225\nwait 20\n";
        // The list's top is 210 - 8 = 202 and its second row begins at 222, so the click at 225
        // picks row 1. The entry answers kPullRedraw, which closes the list and leaves the exit
        // area free for the last click.
        RunSet(set.data(), SETTLE + click + row + "move 300 400\nwait 20\nclick 610 450\n");
        onPump = nullptr;
        EXPECT_EQ(seen.x, c.second) << c.first;
        EXPECT_EQ(seen.y, 202) << c.first;
        EXPECT_EQ(g_openedFrom, 1) << c.first;
        EXPECT_EQ(g_entryTitle, kPopUpTitle) << c.first;
        EXPECT_EQ(g_entryRow, 1) << c.first;
    }
}

// A list led by a title: its rows are the entries after the title, as a bar column's are, the
// title's open callback runs, and row 1 is the second entry after it; the title itself is not drawn.
TEST_F(EngineTest, APopUpListLedByATitleShowsTheEntriesAfterIt) {
    static const PullDownEntry titled[] = {
        {kPullTitleText, kPullEnabled, -1, -1, -1, -1, "Heading", nullptr, Opened},
        {kPullText, kPullEnabled, -1, -1, -1, -1, "First", Entry, nullptr},
        {kPullText, kPullEnabled, -1, -1, -1, -1, "Second", Entry, nullptr},
        {kPullEnd, 0, -1, -1, -1, -1, 0, nullptr, nullptr},
    };
    g_result = kPullRedraw;
    g_openedFrom = -1;
    g_entryTitle = g_entryRow = -1;
    PullDownLayout seen{};
    std::vector<std::string> shown;
    onPump = [&] {
        // The layout starts out with no rows, so this is true only at the first pump with the list
        // open. The texts are taken at that moment, when the list has just been drawn.
        if (PopUpLayout() != nullptr && seen.visibleRows == 0) {
            seen = *PopUpLayout();
            shown = Texts(TickDraws());
        }
    };
    const std::vector<MenuItem> set = Set({{kItemArea, 0, 200, 640, 20, -1, MenuClickHandler(First)},
                                           {kItemPopUp, 0, 0, 0, 0, titled, nullptr},
                                           kExitItem},
                                          false);
    RunSet(set.data(), SETTLE "click 100 210\nwait 20\nclick 100 225\nwait 20\nmove 300 400\nwait 20\n"
                              "click 610 450\n");
    onPump = nullptr;
    EXPECT_EQ(seen.visibleRows, 2);
    // The wide area is the first hotspot of this set, so the index is 0, where the set of the test
    // before this one had another area ahead of it and reported 1.
    EXPECT_EQ(g_openedFrom, 0);
    EXPECT_EQ(g_entryTitle, kPopUpTitle);
    EXPECT_EQ(g_entryRow, 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "First"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Second"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Heading"), shown.end());
}

// A press counts only once the button has been seen up: after a click the loop needs it up on two of
// its passes (the bar's step lets go of the click, then the tracker of its wait for the release), after
// a pop-up entry on ten. A pass takes two of the script's ticks (the wait for the tick and the poll after
// it), and a script's "click" lets go as soon as the press has been read: a click straight after another
// is lost, one after "wait 2" is not; after an entry "wait 20" is needed.
TEST_F(EngineTest, APressCountsOnlyAfterTheButtonWasSeenUpLongEnough) {
    const std::vector<MenuItem> two =
        Set({{kItemArea, 100, 100, 40, 40, -1, MenuClickHandler(ChangeAndRedraw)},
             {kItemArea, 200, 100, 40, 40, -1, MenuClickHandler(ChangeAndRedraw)},
             kExitItem},
            false);
    for (int16_t result : {kMenuStay, kMenuRedraw}) {
        g_result = result;
        // Three clicks go to two areas in turn. With no gap or a gap of 1 the second is lost and
        // the third counts again, which gives 2. With a gap of 2 all three count. The result of
        // the handler makes no difference, so both a stay and a redraw are tried.
        for (const auto& [gap, seen] : {std::pair{"", 2u}, {"wait 1\n", 2u}, {"wait 2\n", 3u}}) {
            g_clickTicks.clear();
            RunSet(two.data(), std::string(SETTLE "click 110 110\n") + gap + "click 210 110\n" + gap +
                                   "click 110 110\nwait 40\nclick 610 450\n");
            EXPECT_EQ(g_clickTicks.size(), seen) << result << " " << gap;
        }
    }
    g_result = kPullRedraw;
    const std::vector<MenuItem> list =
        Set({{kItemArea, 300, 300, 10, 10, -1, MenuClickHandler(ChangeAndRedraw)},
             {kItemArea, 0, 200, 640, 20, -1, MenuClickHandler(First)},
             {kItemPopUp, 0, 0, 0, 0, kList, nullptr},
             kExitItem},
            false);
    // Holds the limit from both sides: after a click on a pop-up entry a wait of 19 loses the next
    // click and a wait of 20 does not. The row is checked as well, to be sure that the entry
    // itself ran in both cases.
    for (const auto& [gap, seen] : {std::pair{19, 0u}, {20, 1u}}) {
        g_clickTicks.clear();
        g_entryRow = -1;
        RunSet(list.data(), SETTLE "click 100 210\nwait 20\nclick 100 225\nwait " + std::to_string(gap) +
                                "\nclick 305 305\nwait 40\nclick 610 450\n");
        EXPECT_EQ(g_entryRow, 1) << gap;
        EXPECT_EQ(g_clickTicks.size(), seen) << gap;
    }
}

// ---- Scroll thumbs and moving sprites ----

int16_t g_scrolled = 0;

// Asks for a redraw so that the thumb, which stands after the static marker, is drawn at its new
// place.
int16_t Scrolled(MenuHotspot*) {
    ++g_scrolled;
    return kMenuRedraw;
}

TEST_F(EngineTest, AScrollBarPagesBesideItsThumbAndTheThumbFollowsADrag) {
    // With 5 of 20 entries visible on a bar of 200 pixels the thumb is 5 x 200 / 20 = 50 pixels
    // long. A page is one entry less than is visible, so that one stays in sight.
    g_scroll = {20, 5, 0};
    g_scrolled = 0;
    const std::vector<MenuItem> set =
        Set({{kItemStatic, 0, 0, 0, 0, 0, nullptr},
             {kItemVerticalScroll, 100, 100, 10, 200, &g_scroll, MenuClickHandler(Scrolled)},
             kExitItem},
            false);
    // The thumb covers 100 .. 149: a press below it turns a page of 4, which brings the thumb to
    // 140 .. 189; then a drag of 40 pixels moves the first entry on by 40 x 20 / 200.
    RunSet(set.data(), SETTLE "click 105 250\nwait 20\nmove 105 160\npress\nmove 105 200\nwait 5\nrelease\n"
                              "wait 20\nclick 610 450\n");
    // The page brings the first entry to 4 and the drag adds 40 x 20 / 200 = 4 more. The press at
    // y 160 falls inside the moved thumb, otherwise it would turn another page instead of starting
    // a drag.
    EXPECT_EQ(g_scroll.first, 8);
    // At least one call comes from the page and one from the drag. How many the drag makes is left
    // open.
    EXPECT_GE(g_scrolled, 2);
}

TEST_F(EngineTest, AMovingSpriteGoesFromFrameToFrame) {
    const std::vector<MenuItem> set = Set({{kItemStatic, 0, 0, 0, 0, 0, nullptr},
                                           {kItemSprite, 50, 30, kAlignLeftTop, 0, kSprite, nullptr},
                                           kExitItem},
                                          false);
    RunSet(set.data(), SETTLE "click 610 450\n");
    // The sprite is the only item with an icon in this set, so every icon drawn by a tick is one
    // of its steps. The first step already goes to the second place, (210, 100), and after the
    // last place it starts over at (200, 100).
    std::vector<std::pair<int, int>> places;
    for (const DrawTraceEntry& e : TickDraws())
        if (e.kind == DrawKind::Icon) places.push_back({e.x, e.y});
    ASSERT_GE(places.size(), 4u);
    EXPECT_EQ(places[0], (std::pair<int, int>{210, 100}));
    EXPECT_EQ(places[1], (std::pair<int, int>{200, 100}));
    EXPECT_EQ(places[2], (std::pair<int, int>{210, 100}));
}

} // namespace
