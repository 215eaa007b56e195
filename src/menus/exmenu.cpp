/*
 * Runs the menu screens from arrays of items: a set is pushed on a stack, drawn in a pass, then
 * ticked until a result asks for another pass or leaves the set. A pass walks the items through
 * ShowAnItem, which draws them and rebuilds the hotspot table, and on an entry pass the animation
 * table too. The ticks in between step the animations, turn the pointer into a hotspot number, run
 * that hotspot's handler and serve the pull-down bar and the pop-up lists. The stack, tables and
 * input are shared in g, the bar and the open list in g_bar. InitMenuTables must come first, then
 * PushMenuSet, then RunMenuSet, which returns when the stack is empty.
 */
#include "menus/exmenu.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "database/numbers.h"
#include "database/texts.h"
#include "menus/machine.h"
#include "menus/menucont.h"
#include "menus/menupc.h"
#include "menus/messagebox.h"
#include "platform/debug.h"
#include "platform/memory.h"
#include "platform/timerint.h"

namespace {

constexpr int16_t kScreenW = 640;
constexpr int16_t kScreenH = 480;
constexpr int16_t kBarHeight = 21;
// The bar comes down when the pointer is above y 3 and goes up again when it is below y 21; in the
// gap between, the bar stays as it is, so small movements do not make it flicker.
constexpr int16_t kBarShowY = 3;
// How far below t.y + t.height the pointer may stray before an open column closes. The panel
// itself starts 19 below t.y, so an uncut column leaves 34 pixels of slack under its lower edge.
constexpr int16_t kColumnSlack = 53;
// The pointer may leave an open pop-up list by this much above or below before the list closes; to
// the sides there is no slack.
constexpr int16_t kPopUpBand = 32;
constexpr uint16_t kPanelColour = 0x4A6F;
constexpr uint16_t kHighlightColour = 0x6333;
constexpr uint16_t kSeparatorColour = 0x3189;
constexpr uint16_t kThumbColour = 0x632C;
constexpr uint16_t kDraggedThumbColour = 0x9A69;
constexpr int16_t kTooltipSection = 0;
// Shared by a bar column and a pop-up list, so the two must not be open together: the bar does not
// come down while a list is open, and Tick opens no list while the bar is shown.
constexpr int16_t kColumnSection = 1;
constexpr int16_t kBarSection = 2;
constexpr int16_t kHighlightSection = 3;
constexpr int16_t kTooltipDelay = 20;
constexpr int16_t kReleaseCount = 10;
constexpr int kMaxColumnBoxes = 50;

// An arena table that grows as entries are added and goes back to one empty entry after a set.
template <typename T> struct Table {
    T* data = nullptr;
    int16_t count = 0;
    int16_t capacity = 0;

    // Starts with room for one entry, not none, because Append grows by doubling and would stay at
    // zero.
    void Init() {
        AllocMem(&data, sizeof(T), MemType::ManualNoMove);
        std::memset(static_cast<void*>(data), 0, sizeof(T));
        count = 0;
        capacity = 1;
    }
    void Free() {
        if (data != nullptr) FreeMem(&data);
        count = capacity = 0;
    }
    // Hands out a zeroed entry, doubling the room when it is full. Growing passes the block
    // through ResizeMemory, which may move it, so a reference or pointer taken before an Append
    // must not be used after it; keep the index instead.
    T& Append() {
        if (count == INT16_MAX) FatalError("Error: the menu engine's tables are full\n");
        if (count == capacity) {
            // Doubling 16384 would give 32768, one more than the count's type holds, so the last
            // growth stops at 32767.
            const int16_t grown = int16_t(std::min<int>(INT16_MAX, capacity * 2));
            ResizeMemory(&data, uint32_t(sizeof(T)) * uint32_t(grown));
            std::memset(static_cast<void*>(data + capacity), 0, sizeof(T) * size_t(grown - capacity));
            capacity = grown;
        }
        T& entry = data[count++];
        // Passes empty a table by setting count to 0, which leaves the old entries in memory;
        // without this a reused hotspot would keep its former pop-up list, style or scroll record.
        std::memset(static_cast<void*>(&entry), 0, sizeof(T));
        return entry;
    }
    // Keeps a block of one entry, so that the next set can append without Init being called again.
    void Shrink() {
        ResizeMemory(&data, sizeof(T));
        std::memset(static_cast<void*>(data), 0, sizeof(T));
        capacity = 1;
        count = 0;
    }
};

// What the runner keeps between passes and ticks. Hotspot numbers in it are 1-based so that 0 can
// mean none; the table index is the number less one.
struct Engine {
    bool up = false;
    Table<MenuStackEntry> stack;
    // Index in the stack of the set being run, -1 when there is none. EventLoop ends once it falls
    // below 0.
    int16_t depth = -1;
    Table<MenuHotspot> hotspots;
    Table<MenuAnimation> animations;
    // Not 0 when the next pass, or the one being drawn, is an entry pass. PushMenuSet sets it, as
    // do leaving a set and kMenuEnterAfresh; DrawMenuPass clears it at its end. A handler that
    // pushes a set ends the ticks through it, whatever the handler returns.
    int16_t entry = 0;
    bool drawing = false;
    bool waiting = false;
    // The pass.
    bool staticSeen = false;
    uint16_t wrapAlign = kAlignCentre;
    // Input.
    int16_t px = 0, py = 0;
    int32_t buttons = 0;
    int16_t lastPx = -1, lastPy = -1;
    // While set, a press on a hotspot does not count. It is set by each pass and each press, and
    // cleared when the pointer is over a hotspot with both buttons up, so a button held through a
    // redraw does not click what now lies under it.
    bool waitRelease = true;
    int16_t under = 0;   // 1-based, 0 none
    // A positive number stays from tick to tick while the hotspot's press animation plays, since
    // Tick asks TrackPointer for a new one only when this is 0 or less.
    int16_t pending = 0; // positive: activated; negative: resting
    // A click has been acted on. Until it is cleared neither hotspots nor menu rows take another,
    // so one press cannot do two things.
    bool clickConsumed = false;
    // Ticks with no button down still to go before clickConsumed is cleared. PullDownTick counts
    // it down; a chosen menu row puts it back to its full count.
    int16_t releaseCount = kReleaseCount;
    int16_t tooltipDelay = kTooltipDelay;
    int16_t tooltipShown = 0; // 1-based hotspot, 0 none
    uint32_t lastTick = 0;
    // Ticks between the last two turns of the loop. Animations and the tooltip delay count by it,
    // so a slow turn makes up for the time it took.
    int32_t elapsed = 0;
    // Lets an animation callback end the ticks: Tick clears it just before stepping the animations
    // and reads it just after. A value set later in the tick is cleared unread by the next.
    int16_t loopResult = 0;
    int16_t dragging = 0; // 1-based scroll thumb
    int16_t dragStart = 0;
    // The first row when the thumb was pressed. DragScroll works from this and the whole distance
    // moved, so rounding does not add up from tick to tick.
    int16_t dragFirst = 0;
    std::function<void(const MenuPassReport&)> passHook;
};

// The bar's entries and layout, and the one column or list that may be open. Titles are numbered
// from 1 with 0 for none, rows from 0 with -1 for none.
struct Bar {
    const PullDownEntry* list = nullptr;
    bool shown = false;
    int16_t open = 0;
    int16_t highlighted = -1;
    const PullDownEntry* chosen = nullptr;
    int16_t chosenRow = -1;
    std::array<PullDownLayout, kBarTitles> titles{};
    int16_t titleCount = 0;
    int16_t lineHeight = 0;
    // Height of a row. It is kept at 1 or more because ColumnTick and VisibleRows divide by it.
    int16_t step = 1;
    // Where DrawPullDownEntry puts the next row. It moves down as rows are drawn, so it has to be
    // set before a column is drawn and again before a single row is redrawn.
    int16_t rowTop = 0;
    int16_t firstRowTop = 0;
    // Not null while a pop-up list is open. popLayout outlives it, which is how a handler's
    // kPullKeepOpen can bring the list back in the same place.
    const PullDownEntry* popUp = nullptr;
    PullDownLayout popLayout{};
};

Engine g;
Bar g_bar;

// ---- Drawing state kept across the engine's own drawing ----

struct DrawState {
    // The initialisers read the settings in force when the object is made and the destructor puts
    // them back, so one at the top of a block covers its early ends too. Without it the engine's
    // panels would change the font and colours that later items count on.
    int16_t font = CurrentFont, text = TextColour;
    uint16_t colour = DrawColour;
    int32_t style = ButtonStyle;
    ~DrawState() {
        SetFont(font);
        SetDrawAttribute(1, text);
        SetDrawAttribute(2, colour);
        SetDrawAttribute(4, style);
    }
};

// Leaves the style and colour changed, so the callers hold a DrawState around it.
void PanelButton(int16_t x, int16_t y, int16_t w, int16_t h) {
    SetDrawAttribute(4, 0);
    SetDrawAttribute(2, kPanelColour);
    DoButton(x, y, w, h);
}

// ---- Item values and geometry ----

bool ForbiddenInTemplate(uint16_t type) {
    switch (type) {
        case kItemBackground:
        case kItemBackgroundVar:
        case kItemList:
        case kItemReserved35:
        case kItemInit:
        case kItemStatic:
        case kItemColumns:
        case kItemWrappedText:
        case kItemWrappedTextVar: return true;
        default: return false;
    }
}

// Types whose c must not be 0. For icons, texts and numbers c is the alignment; for 31, 63 to 67,
// 71 and 72 ReadGeometry takes it as the width, so there the check refuses an area without width.
bool NeedsAlignment(uint16_t t) {
    return (t >= 1 && t <= 10) || (t >= 15 && t <= 24) || t == 31 || t == 32 || t == 37 || t == 38 ||
           (t >= 63 && t <= 67) || t == 71 || t == 72 || t == 74 || t == 75;
}

// ShowAnItem stops with a fatal error when an item outside these types has a click handler, bar
// the init item. Types 7 and 8 are left out: a sprite moves from frame to frame, while a hotspot
// stays where the pass put it.
bool Clickable(uint16_t t) {
    return (t >= 1 && t <= 6) || t == 9 || t == 10 || (t >= 15 && t <= 24) || t == 29 || t == 30 || t == 31 ||
           t == 32 || t == 36 || t == 37 || t == 38 || t == 63 || t == 64 || t == 65 || t == 67 || t == 68 ||
           t == 74 || t == 75 || (t >= kItemColumnText && t <= kItemButtonVar);
}

// Of the animated icon types, 74 and 75 are the ones that reach the default.
AnimationKind KindOf(uint16_t t) {
    switch (t) {
        case 1:
        case 2: return AnimationKind::OnceOnDemand;
        case 5:
        case 6: return AnimationKind::Loop;
        case 7:
        case 8: return AnimationKind::Sprite;
        case 9:
        case 10: return AnimationKind::Signal;
        case 37:
        case 38: return AnimationKind::Once;
        default: return AnimationKind::Hover;
    }
}

bool AnimatedIcon(uint16_t t) {
    return (t >= 1 && t <= 2) || (t >= 5 && t <= 10) || t == 37 || t == 38 || t == 74 || t == 75;
}

// The variable of an item: inside a row template, row r's is d bytes on per row.
const uint8_t* Var(const MenuItem* item, int16_t row, bool strided = true) {
    // With d 6, row 2 reads 12 bytes past the base, so d is normally the size of the record the
    // rows come from. An item outside a template has row -1 and reads the base itself.
    const uint8_t* base = static_cast<const uint8_t*>(item->p.var);
    if (base == nullptr) FatalError("GetVarsFromMI(): item type %u has no variable\n", unsigned(item->type));
    return strided && row >= 0 ? base + ptrdiff_t(item->d) * row : base;
}

int16_t ReadI16(const uint8_t* p) {
    int16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Copies the bytes instead of casting the pointer, because a stride of d bytes need not leave the
// value aligned for its type.
template <typename T> T ReadAs(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The value of an item, whichever type it has; ReadValue fills just the fields that type uses. A
// blank number is neither measured nor drawn.
struct ItemValue {
    int32_t number = 0;
    bool blank = false;
    const char* text = nullptr;
    const int16_t* frames = nullptr;
    const MenuItem* rows = nullptr;
    MenuRect rect{};
};

// Constant types take their value from the item, the others follow the item's variable, so a pass
// shows what the variable holds at that moment. ReadGeometry has a switch over the same types, and
// both stop on one they do not know, so a new type has to be added to both.
ItemValue ReadValue(const MenuItem* item, int16_t row) {
    ItemValue v;
    const uint16_t t = item->type;
    switch (t) {
        case 1:
        case 5:
        case 7:
        case 9:
        case 37:
        case 74: v.frames = item->p.frames; break;
        case 2:
        case 6:
        case 8:
        case 10:
        case 38:
        case 75: v.frames = ReadAs<const int16_t*>(Var(item, row)); break;
        case 3:
        case 11:
        case 13:
        case 15:
        case 31:
        case 48:
        case 50:
        case 52:
        case 57:
        case 63:
        case 70:
        case 73:
        case 76:
        case kItemButton: v.number = item->p.value; break;
        case 4:
        case 12:
        case 14:
        case 16:
        case 49:
        case 51:
        case 53:
        case 58:
        case 77:
        case kItemButtonVar: v.number = ReadI16(Var(item, row)); break;
        case 17:
        case 71:
        case kItemButtonString: v.text = item->p.text; break;
        case 18:
        case 72: v.text = ReadAs<const char*>(Var(item, row)); break;
        // A constant in a template counts up with the rows: a value of 1 shows 1, 2, 3 in rows 0,
        // 1 and 2.
        case 19: v.number = item->p.value + (row >= 0 ? row : 0); break;
        case 20:
            v.number = ReadAs<int8_t>(Var(item, row));
            // One value of each variable type stands for an empty field: -128 here, 255 for the
            // unsigned byte, and so on below. That value can therefore not be shown as a number.
            v.blank = v.number == -128;
            break;
        case 21:
            v.number = ReadAs<uint8_t>(Var(item, row));
            v.blank = v.number == 255;
            break;
        case 22:
            v.number = ReadI16(Var(item, row));
            v.blank = v.number == kItemI16Blank;
            break;
        case 23:
            v.number = ReadAs<uint16_t>(Var(item, row));
            v.blank = v.number == 65535;
            break;
        case 24:
            v.number = ReadAs<int32_t>(Var(item, row));
            v.blank = v.number == INT32_MIN;
            break;
        case 26:
        case 28:
        case 30:
        case 32: v.rect = ReadAs<MenuRect>(Var(item, row)); break;
        // Here the variable holds a pointer to the rectangle; for 26, 28, 30 and 32 it is the
        // rectangle itself.
        case 68: {
            const MenuRect* rect = ReadAs<const MenuRect*>(Var(item, row));
            if (rect == nullptr) FatalError("GetVarsFromMI(): item type 68 has no rectangle\n");
            v.rect = *rect;
            break;
        }
        // This type's d is its height, so it cannot be the stride as well. The rows are taken as
        // consecutive 16-bit values: row 3 reads 6 bytes on.
        case 67: v.number = ReadI16(Var(item, row, false) + (row >= 0 ? 2 * ptrdiff_t(row) : 0)); break;
        case 33:
        case 61: v.rows = item->p.items; break;
        // A list's d is its step, so the template's variable is not strided.
        case 34:
        case 62: v.rows = ReadAs<const MenuItem*>(Var(item, row, false)); break;
        case 25:
        case 27:
        case 29:
        case 35:
        case 36:
        case 54:
        case 55:
        case 56:
        case 64:
        case 65:
        case 66:
        case kItemBar:
        case kItemPopUp:
        case kItemInert:
        case kItemColumnText: break;
        default:
            if (t >= kItemFirstInertAttribute && t <= kItemLastInertAttribute) {
                // These types come in pairs: the odd number holds a constant, the even one reads a
                // variable.
                v.number = (t % 2 != 0) ? item->p.value : ReadI16(Var(item, row));
                break;
            }
            FatalError("GetVarsFromMI(): invalid data type encountered [%u]", unsigned(t));
    }
    return v;
}

// A frame list starts with its period. For most kinds the icons follow, ended by 0; a sprite has
// x, y and icon for each frame, ended by an icon of 0, so its first icon is at index 3 and not 1.
int16_t FirstIcon(uint16_t type, const int16_t* frames) {
    if (frames == nullptr) FatalError("GetVarsFromMI(): item type %u has no frame list\n", unsigned(type));
    return KindOf(type) == AnimationKind::Sprite ? frames[3] : frames[1];
}

// Place and size of an item before alignment: x and y are the point that align refers to. Whoever
// needs the top left corner has to pass them through AlignCoords.
struct Geometry {
    int16_t x, y, w, h;
    uint16_t align;
};

Geometry ReadGeometry(const MenuItem* item, const ItemValue& v, int16_t x, int16_t y) {
    Geometry g{x, y, 0, 0, uint16_t(item->c)};
    const uint16_t t = item->type;
    switch (t) {
        case 3:
        case 4: GetIconSizeInUnits(int16_t(v.number), &g.w, &g.h); break;
        case 1:
        case 2:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 37:
        case 38:
        case 74:
        case 75: GetIconSizeInUnits(FirstIcon(t, v.frames), &g.w, &g.h); break;
        case 15:
        case 16:
        case kItemButton:
        case kItemButtonVar: GetTextIdSize(int16_t(v.number), &g.w, &g.h); break;
        case 17:
        case 18:
        case kItemButtonString: GetTextSize(v.text ? v.text : "", &g.w, &g.h); break;
        case 19:
        case 20:
        case 21:
        case 22:
        case 23:
        case 24:
            // A blank number keeps size 0, so a hotspot on it can never be hit.
            if (!v.blank) {
                // GetNumberTextSize takes no number: it measures the text this call leaves behind,
                // so the two must stay together.
                Number2Str(v.number);
                GetNumberTextSize(&g.w, &g.h);
            }
            break;
        case 25:
        case 27:
        case 29:
        case 31:
        case 36:
        case 63:
        case 64:
        case 65:
        case 66:
        case 67:
        case 71:
        case 72:
        case kItemInert:
            g.w = item->c;
            g.h = item->d;
            g.align = kAlignLeftTop;
            break;
        case 26:
        case 28:
        case 30:
        case 32:
        case 68:
            // x less the item's a is the offset of the list row alone. With a 10 and a row offset
            // of 40, x is 50, and a rectangle at 100 is placed at 140.
            g = {int16_t(v.rect.x + x - item->a), int16_t(v.rect.y + y - item->b), v.rect.w, v.rect.h,
                 kAlignLeftTop};
            break;
        case 11:
        case 12:
        case 13:
        case 14:
        case 33:
        case 34:
        case 48:
        case 49:
        case 50:
        case 51:
        case 52:
        case 53:
        case 54:
        case 55:
        case 56:
        case 57:
        case 58:
        case 61:
        case 62:
        case 70:
        case 73:
        case 76:
        case 77:
        case kItemBar:
        case kItemPopUp:
        case kItemColumnText: break;
        default:
            if (t >= kItemFirstInertAttribute && t <= kItemLastInertAttribute) break;
            FatalError("CoordsCode(): error, an unsupported case has been encountered [%u]", unsigned(t));
    }
    // Buttons stand at their corner; one without a size takes its label's.
    if (t >= kItemButton && t <= kItemButtonVar) {
        // The label's size is saved first because the next line overwrites g. A label of 60 by 12
        // on a button without a size gives 64 by 16.
        const int16_t labelW = g.w, labelH = g.h;
        g = {x, y, item->c, item->d, kAlignLeftTop};
        if (g.w < 1) g.w = int16_t(labelW + 4);
        if (g.h < 1) g.h = int16_t(labelH + 4);
    }
    return g;
}

// ---- Animations ----

int16_t FindAnimation(const MenuItem* item, int16_t row, int16_t list) {
    // A template's item stands for many icons, so item, row and list number together name one
    // animation. Later passes find the record made on the entry pass and so go on from the frame
    // it had reached.
    for (int16_t i = 0; i < g.animations.count; ++i) {
        const MenuAnimation& a = g.animations.data[i];
        if (a.item == item && a.row == row && a.list == list) return i;
    }
    return -1;
}

int16_t FrameIcon(const MenuAnimation& a) {
    // In a sprite, frame 2 has its icon at index 1 + 3 * 2 + 2 = 9; in the other lists frame 2 is
    // at index 3.
    if (a.kind == AnimationKind::Sprite) return a.frames[1 + 3 * a.frame + 2];
    return a.frames[1 + a.frame];
}

int16_t RegisterAnimation(const MenuItem* item, const ItemValue& v, const Geometry& geo, int16_t row,
                          int16_t list) {
    MenuAnimation& a = g.animations.Append();
    a.item = item;
    a.row = row;
    a.list = list;
    if (item->type == kItemCallbackAnimation) {
        if (item->p.animation == nullptr || item->p.animation->callback == nullptr)
            FatalError("GetVarsFromMI(): item type 66 has no animation record\n");
        a.kind = AnimationKind::Callback;
        a.x = item->a;
        a.y = item->b;
        a.width = item->c;
        a.height = item->d;
        a.record = item->p.animation;
        a.period = a.countdown = a.record->period;
        a.frame = 0;
        a.state = 2;
        a.align = kAlignLeftTop;
    } else {
        a.kind = KindOf(item->type);
        a.x = geo.x;
        a.y = geo.y;
        a.width = geo.w;
        a.height = geo.h;
        a.frames = v.frames;
        a.period = v.frames[0];
        // Comes due at the first step that counts a tick, not after a whole period.
        a.countdown = 1;
        a.frame = 0;
        // State 2 runs forwards. The two kinds that play once start at rest in state 0, where
        // StepAllAnimations passes them by.
        a.state = (a.kind == AnimationKind::Once || a.kind == AnimationKind::OnceOnDemand) ? 0 : 2;
        a.align = geo.align;
    }
    return int16_t(g.animations.count - 1);
}

// The right and lower edges are outside, as in HotspotAt, so a width of 0 holds nothing.
bool PointerInside(int16_t x, int16_t y, int16_t w, int16_t h, uint16_t align) {
    AlignCoords(&x, &y, w, h, align);
    return g.px >= x && g.px < x + w && g.py >= y && g.py < y + h;
}

// ---- Scroll thumbs ----

// The thumb's place along the bar: its start and length.
void ThumbSpan(const MenuScrollRecord& s, int16_t length, int16_t* start, int16_t* size) {
    // When everything fits, or there is nothing to show, the thumb fills the bar. Otherwise, for a
    // bar of 200 with total 100, visible 20 and first 10, it starts at 20 and is 40 long. A very
    // long list still gets a thumb of one pixel.
    if (s.total <= 0 || s.visible >= s.total) {
        *start = 0;
        *size = length;
        return;
    }
    *start = int16_t(int32_t(s.first) * length / s.total);
    *size = int16_t(std::max<int32_t>(1, int32_t(s.visible) * length / s.total));
}

void DrawScrollThumb(bool vertical, const Geometry& geo, const MenuScrollRecord* s, bool dragged) {
    if (s == nullptr) FatalError("GetVarsFromMI(): a scroll thumb has no scroll record\n");
    DrawState keep;
    SetDrawAttribute(2, dragged ? kDraggedThumbColour : kThumbColour);
    const int16_t length = vertical ? geo.h : geo.w;
    int16_t start = 0, size = 0;
    ThumbSpan(*s, length, &start, &size);
    if (vertical)
        DoButton(geo.x, int16_t(geo.y + start), geo.w, size);
    else
        DoButton(int16_t(geo.x + start), geo.y, size, geo.h);
}

int16_t ClampFirst(const MenuScrollRecord& s, int32_t first) {
    // With total 50 and visible 20 the first row lies between 0 and 30. When fewer rows exist than
    // fit, the upper limit is held at 0, since clamp needs its limits in order.
    return int16_t(std::clamp<int32_t>(first, 0, std::max(0, s.total - s.visible)));
}

// A press on a scroll bar: a drag starts on the thumb, a page is turned beside it.
int16_t PressScroll(int16_t n) {
    MenuHotspot& h = g.hotspots.data[n - 1];
    MenuScrollRecord& s = *h.scroll;
    if (s.total <= s.visible) return 0;
    // ShowAnItem gives vertical scroll bars style 2 and horizontal ones style 3.
    const bool vertical = h.style == 2;
    const int16_t length = vertical ? h.height : h.width;
    const int16_t along = vertical ? int16_t(g.py - h.y) : int16_t(g.px - h.x);
    int16_t start = 0, size = 0;
    ThumbSpan(s, length, &start, &size);
    if (along >= start && along < start + size) {
        g.dragging = n;
        g.dragStart = vertical ? g.py : g.px;
        g.dragFirst = s.first;
        return 0;
    }
    // A page is one row less than what is visible, so one row stays in sight: with 10 visible,
    // first goes from 20 to 29 or 11. The hotspot's number is returned when first changed, which
    // makes Tick run its handler; at the end of the list nothing changes and 0 comes back.
    const int16_t page = int16_t(std::max(1, s.visible - 1));
    const int16_t first = ClampFirst(s, along < start ? s.first - page : s.first + page);
    if (first == s.first) return 0;
    s.first = first;
    return n;
}

int16_t DragScroll() {
    MenuHotspot& h = g.hotspots.data[g.dragging - 1];
    const int16_t n = g.dragging;
    // Letting go also returns the number, even if the last look moved nothing, and ends the drag.
    if ((g.buttons & 3) == 0) {
        g.dragging = 0;
        return n;
    }
    MenuScrollRecord& s = *h.scroll;
    const bool vertical = h.style == 2;
    const int16_t length = std::max<int16_t>(1, vertical ? h.height : h.width);
    const int32_t moved = (vertical ? g.py : g.px) - g.dragStart;
    // With total 100 on a bar of 200, a pointer 30 pixels further on moves the list 15 rows from
    // where the drag began. The length is held at 1 or more above because it divides here.
    const int16_t first = ClampFirst(s, g.dragFirst + moved * s.total / length);
    if (first == s.first) return 0;
    s.first = first;
    return n;
}

// ---- Column text boxes ----

void MoveColumnBox(int16_t direction, int16_t w, int16_t h, int16_t* x, int16_t* y) {
    // The direction codes are 1 up, 2 down, 4 left and 8 right. The box just drawn gives the step,
    // so boxes of different sizes still touch.
    switch (direction) {
        case 1: *y = int16_t(*y - h); break;
        case 2: *y = int16_t(*y + h); break;
        case 4: *x = int16_t(*x - w); break;
        case 8: *x = int16_t(*x + w); break;
        default: FatalError("Uh Oh!  Which way do I go { MoveCTDir() }");
    }
}

void DoColumnTextBoxes(const MenuItem* item, int16_t x0, int16_t y0, int16_t* listCounter, int16_t row,
                       int16_t index) {
    // Width, height, direction and break entries draw nothing; they set how the boxes after them
    // are made. Each text entry then draws one box and moves the pen on, so the order of the
    // entries decides the layout.
    const ColumnTextEntry* e = item->p.columns;
    if (e == nullptr) FatalError("DoColumnTextBoxes(): invalid item.");
    DrawState keep;
    int16_t fixedW = 0, fixedH = 0, direction = 2, boxes = 0;
    int16_t x = x0, y = y0, lineStart = direction == 2 || direction == 1 ? y0 : x0, widest = 0;
    bool breakNext = false;
    for (; e->kind != ColumnTextKind::End; ++e) {
        switch (e->kind) {
            case ColumnTextKind::Width: fixedW = e->value; continue;
            case ColumnTextKind::Height: fixedH = e->value; continue;
            case ColumnTextKind::Direction:
                if (e->value != 1 && e->value != 2 && e->value != 4 && e->value != 8)
                    FatalError("Uh Oh!  Which way do I go { MoveCTDir() }");
                direction = e->value;
                // A new direction begins a new line here: this is the coordinate the flow goes
                // back to when it wraps.
                lineStart = direction <= 2 ? y : x;
                continue;
            case ColumnTextKind::Break: breakNext = true; continue;
            case ColumnTextKind::TextId:
            case ColumnTextKind::Text: break;
            default: FatalError("DoColumnTextBoxes(): invalid item.");
        }
        const char* text = e->kind == ColumnTextKind::TextId ? GetText(e->value) : (e->text ? e->text : "");
        int16_t tw = 0, th = 0;
        GetTextSize(text, &tw, &th);
        // Without a fixed size a box is its text plus 32 each way; the text is centred, which
        // leaves 16 on each side.
        const int16_t w = fixedW > 0 ? fixedW : int16_t(tw + 32), h = fixedH > 0 ? fixedH : int16_t(th + 32);
        const bool vertical = direction <= 2;
        // A box past the screen's edge in the flow's direction starts the next column (or row).
        const bool past = direction == 1   ? y < 0
                          : direction == 2 ? y + h > kScreenH
                          : direction == 4 ? x < 0
                                           : x + w > kScreenW;
        // Flowing down from y 460, a box 40 high would end at 500, past 480, so it starts the next
        // column, beside the widest box of this one. The first box stays where the item puts it
        // even if it does not fit.
        if ((past || breakNext) && boxes > 0) {
            if (vertical) {
                x = int16_t(x + widest);
                y = lineStart;
            } else {
                y = int16_t(y + widest);
                x = lineStart;
            }
            widest = 0;
        }
        breakNext = false;
        if (++boxes > kMaxColumnBoxes)
            FatalError("Uh Oh!  Ran out of room at point 1. { DoColumnTextBoxes() }");
        SetDrawAttribute(2, kPanelColour);
        DoButton(x, y, w, h);
        DoTextAddr(int16_t(x + w / 2), int16_t(y + h / 2), text, kAlignCentre);
        if (item->q.click != nullptr) {
            // The boxes share the item's handler, so the row field holds the number of the box,
            // from 0, and not the row of a list. That is how the handler can tell which one was
            // clicked.
            MenuHotspot& hs = g.hotspots.Append();
            hs = {x,
                  y,
                  w,
                  h,
                  item->q.click,
                  uint8_t(row >= 0 ? *listCounter : kHotspotTopLevel),
                  uint8_t(boxes - 1),
                  uint8_t(index),
                  kNoAnimation,
                  0,
                  0,
                  nullptr,
                  0,
                  0,
                  nullptr};
        }
        widest = std::max(widest, vertical ? w : h);
        MoveColumnBox(direction, w, h, &x, &y);
    }
}

// ---- The bar's layout ----

const char* EntryText(const PullDownEntry& e) {
    // The variable kinds are read at each call, so a row shows the text of the moment when its
    // column is opened. Measuring comes through here too, so a text that grows after the layout
    // was made does not widen its column.
    switch (e.kind) {
        case kPullTextId:
        case kPullTitleTextId: return GetText(int16_t(e.text.value));
        case kPullText:
        case kPullTitleText: return e.text.text ? e.text.text : "";
        case kPullTextVar:
        case kPullTitleTextVar: {
            const char* const* var = static_cast<const char* const*>(e.text.var);
            return var && *var ? *var : "";
        }
        case kPullTextIdVar:
        case kPullTitleTextIdVar: {
            const int16_t* var = static_cast<const int16_t*>(e.text.var);
            return GetText(var ? *var : -1);
        }
        default: return "";
    }
}

// Kinds are told apart by ranges, here and in the two tests below, so the order of their constants
// matters. A title also ends the rows of the column before it.
bool IsTitle(uint16_t kind) {
    return kind >= kPullTitleTextId && kind <= kPullTitleTextIdVar;
}

bool IsRow(uint16_t kind) {
    return kind >= kPullSeparator && kind <= kPullTextIdVar;
}

bool IsTextRow(uint16_t kind) {
    return kind >= kPullTextId && kind <= kPullTextIdVar;
}

void MeasureLines() {
    // Row height comes from font 1, whatever font a style entry chooses for the texts. A line
    // height of 12 gives a step of 15.
    DrawState keep;
    SetFont(1);
    GetCharSize('!', nullptr, &g_bar.lineHeight);
    g_bar.step = int16_t(std::max(1, g_bar.lineHeight + g_bar.lineHeight / 4));
}

// The rows of a column from its first entry: their count and the widest text in the font.
void MeasureRows(const PullDownEntry* first, int16_t font, int16_t* rows, int16_t* widest) {
    DrawState keep;
    SetFont(font);
    *rows = 0;
    *widest = 0;
    for (const PullDownEntry* e = first; e->kind != kPullEnd && !IsTitle(e->kind); ++e) {
        // A separator takes up a row but adds no width; style entries take up none. RowEntry
        // counts by the same test, and has to, or a click would reach another row than the one
        // drawn.
        if (!IsRow(e->kind)) continue;
        ++*rows;
        if (IsTextRow(e->kind)) *widest = std::max(*widest, GetTextSize(EntryText(*e), nullptr, nullptr));
    }
}

int16_t VisibleRows(int16_t rows) {
    // With a step of 15, 32 rows fill 480 exactly and all stay visible; 40 rows would need 600 and
    // are cut to 480 / 15 - 1 = 31.
    return rows * g_bar.step > kScreenH ? int16_t(kScreenH / g_bar.step - 1) : rows;
}

// Walks the list once, giving each title its column's layout. It runs whenever a pass meets the
// bar item, so the sizes follow the texts of that pass.
void LayOutBar(const PullDownEntry* list) {
    if (list == nullptr) FatalError("GetVarsFromMI(): a pull-down bar without entries\n");
    g_bar.list = list;
    g_bar.titles.fill({});
    g_bar.titleCount = 0;
    MeasureLines();
    int16_t font = 1, colour = 0;
    int32_t running = 32;
    for (const PullDownEntry* e = list; e->kind != kPullEnd && g_bar.titleCount < kBarTitles; ++e) {
        // A style holds for the titles after it, so it must stand before the first title it is
        // meant for. -1 in a field leaves that setting as it was.
        if (e->kind == kPullStyle) {
            if (e->text.value != -1) font = int16_t(e->text.value);
            if (e->x != -1) colour = e->x;
            continue;
        }
        if (!IsTitle(e->kind)) continue;
        PullDownLayout& t = g_bar.titles[size_t(g_bar.titleCount)];
        t.title = int16_t(++g_bar.titleCount);
        t.entry = e;
        t.font = font;
        t.textColour = colour;
        int16_t rows = 0, widest = 0;
        MeasureRows(e + 1, font, &rows, &widest);
        {
            DrawState keep;
            SetFont(font);
            t.textWidth = GetTextSize(EntryText(*e), nullptr, nullptr);
        }
        int32_t x = e->x != -1 ? e->x : running, y = e->y != -1 ? e->y : 0;
        int32_t w = e->width != -1 ? e->width : widest + 2 * g_bar.lineHeight;
        int32_t h = e->height != -1 ? e->height : rows * g_bar.step;
        // Moves a column that would leave the screen back inside it: x 500 and width 200 end at
        // 700, so x becomes 438 and the column ends at 638. One too wide even for that is given
        // the whole width. The height is treated alike below.
        if (x + w > kScreenW) x -= x + w - 638;
        if (x < 0) {
            x = 0;
            w = 639;
        }
        if (y + h > kScreenH) y -= y + h - 478;
        if (y < 0) {
            y = 0;
            h = 479;
        }
        t.x = int16_t(x);
        t.y = int16_t(y);
        t.width = int16_t(w);
        t.height = int16_t(h);
        t.visibleRows = VisibleRows(rows);
        // The next title without an x of its own starts three steps after this one's text: at step
        // 15 and a text of 50, 32 becomes 127. The count also goes on past titles that do set
        // their own x.
        running += 3 * g_bar.step + t.textWidth;
    }
}

// The row-th row of a column whose rows follow first.
const PullDownEntry* RowEntry(const PullDownEntry* first, int16_t row) {
    if (row < 0) return nullptr;
    int16_t n = 0;
    for (const PullDownEntry* e = first; e->kind != kPullEnd && !IsTitle(e->kind); ++e) {
        if (!IsRow(e->kind)) continue;
        if (n++ == row) return e;
    }
    return nullptr;
}

// A bar column's rows follow its title; a pop-up list's start at its first entry, or after it when
// that is a title naming the list, as a column's rows follow theirs.
const PullDownEntry* FirstRow(const PullDownLayout& l, bool popUp) {
    return popUp && !IsTitle(l.entry->kind) ? l.entry : l.entry + 1;
}

void DrawRows(const PullDownLayout& l, bool popUp) {
    DrawState keep;
    for (const PullDownEntry* e = FirstRow(l, popUp); e->kind != kPullEnd && !IsTitle(e->kind); ++e)
        DrawPullDownEntry(e, popUp ? kPopUpTitle : l.title, &l);
}

void ShowBar() {
    // The pixels are saved before the panel is drawn over them; the other way round HideBar would
    // put the bar itself back.
    PreserveScreenSection(kBarSection, 0, 0, kScreenW, kBarHeight);
    DrawState keep;
    PanelButton(0, 0, kScreenW, kBarHeight);
    for (int16_t i = 0; i < g_bar.titleCount; ++i) {
        const PullDownLayout& t = g_bar.titles[size_t(i)];
        SetFont(t.font);
        SetDrawAttribute(1, t.textColour);
        DoTextAddr(int16_t(t.x + 4), int16_t(t.y + 4), EntryText(*t.entry), kAlignLeftTop);
    }
    g_bar.shown = true;
}

void HideBar() {
    RestoreScreenSection(kBarSection);
    g_bar.shown = false;
}

void ForgetHighlight() {
    // Resets the saved strip without drawing it back: the callers either restore the whole column
    // right after or have just drawn it afresh.
    ResetScreenSection(kHighlightSection);
    g_bar.highlighted = -1;
    g_bar.chosen = nullptr;
    g_bar.chosenRow = -1;
}

int16_t ColumnOffset(const PullDownLayout& l) {
    // Half of the height the rows leave free, plus 1: a column 100 high with 6 rows of 15 gives 50
    // - 45 + 1 = 6.
    return int16_t(l.height / 2 - l.visibleRows * g_bar.step / 2 + 1);
}

void OpenColumn(int16_t title) {
    const PullDownLayout& t = g_bar.titles[size_t(title - 1)];
    // A column taller than the room under the bar is cut at the screen's bottom.
    const int16_t top = int16_t(t.y + 19);
    const int16_t height = int16_t(std::min<int32_t>(t.height, kScreenH - top));
    PreserveScreenSection(kColumnSection, t.x, top, t.width, height);
    {
        DrawState keep;
        PanelButton(t.x, top, t.width, height);
    }
    g_bar.firstRowTop = int16_t(t.y + 21 + ColumnOffset(t));
    g_bar.rowTop = g_bar.firstRowTop;
    DrawRows(t, false);
    g_bar.open = title;
    ForgetHighlight();
}

void CloseColumn() {
    // The highlight goes before the column's pixels are restored, since it lies on top of them.
    ForgetHighlight();
    RestoreScreenSection(kColumnSection);
    g_bar.open = 0;
}

void CloseList() {
    ForgetHighlight();
    RestoreScreenSection(kColumnSection);
    g_bar.popUp = nullptr;
}

void DrawList() {
    const PullDownLayout& l = g_bar.popLayout;
    PreserveScreenSection(kColumnSection, l.x, l.y, l.width, l.height);
    {
        DrawState keep;
        PanelButton(l.x, l.y, l.width, l.height);
    }
    g_bar.firstRowTop = int16_t(l.y + 2 * ColumnOffset(l));
    g_bar.rowTop = g_bar.firstRowTop;
    DrawRows(l, true);
    ForgetHighlight();
}

bool InsideColumn(const PullDownLayout& t) {
    // There is no upper limit for y: on the bar itself PullDownTick asks TitleUnderPointer first,
    // so a title wins over the column, and the empty bar above an open column keeps it open.
    return g.px >= t.x && g.px <= t.x + t.width && g.py <= t.y + t.height + kColumnSlack;
}

int16_t TitleUnderPointer() {
    if (g.py >= kBarHeight) return 0;
    for (int16_t i = 0; i < g_bar.titleCount; ++i) {
        const PullDownLayout& t = g_bar.titles[size_t(i)];
        if (t.x < g.px && g.px < t.x + t.textWidth) return t.title;
    }
    return 0;
}

int16_t ActOnEntryResult(int16_t result, int16_t title) {
    switch (result) {
        case kPullStay:
        case kPullStayToo: return kMenuStaySkip;
        case kPullRedraw:
        case kPullRedrawToo: return kMenuRedraw;
        case kPullLeave: return kMenuLeave;
        // The column or list was closed before the handler ran, so it is drawn again here and
        // shows the ticks and texts the handler may have changed.
        case kPullKeepOpen:
            if (title == kPopUpTitle) {
                g_bar.popUp = g_bar.popLayout.entry;
                DrawList();
            } else {
                ShowBar();
                OpenColumn(title);
            }
            return kMenuStaySkip;
        default: FatalError("Error: unknown return value %d from menu function\n", result);
    }
}

// A column of the bar or the open list: the row under the pointer, its highlight, and a click.
int16_t ColumnTick(const PullDownLayout& l, bool popUp) {
    // Above the first row (on the bar's titles) no row is under the pointer.
    const int16_t top = popUp ? l.y : kBarHeight;
    // With the bar's 21 pixels and a step of 15, a pointer at y 70 is on row 49 / 15 = 3.
    int16_t row = g.py >= top ? int16_t((g.py - top) / g_bar.step) : -1;
    if (row >= l.visibleRows) row = -1;
    const PullDownEntry* e = RowEntry(FirstRow(l, popUp), row);
    const bool enabled = e != nullptr && IsTextRow(e->kind) && (e->flags & kPullEnabled) != 0;
    // Redraws only when the pointer changes row. The old strip has to be put back before the new
    // one is saved, as both use the same section.
    if (row != g_bar.highlighted) {
        if (ScreenSectionSaved(kHighlightSection)) RestoreScreenSection(kHighlightSection);
        g_bar.highlighted = row;
        if (enabled) {
            const int16_t stripTop =
                int16_t(popUp ? l.y + row * g_bar.step : g_bar.firstRowTop + row * g_bar.step);
            PreserveScreenSection(kHighlightSection, int16_t(l.x + 2), stripTop, int16_t(l.width - 4),
                                  g_bar.lineHeight);
            DrawState keep;
            SetDrawAttribute(2, kHighlightColour);
            DoFilledBox(int16_t(l.x + 2), stripTop, int16_t(l.width - 4), g_bar.lineHeight);
            // Draws the row once more on top of the highlight box, which has just covered its
            // text.
            g_bar.rowTop = stripTop;
            DrawPullDownEntry(e, popUp ? kPopUpTitle : l.title, &l);
        }
    }
    // A row drawn as not enabled still runs its handler when clicked: the handler says why it refuses.
    g_bar.chosen = e != nullptr && IsTextRow(e->kind) && e->handler != nullptr ? e : nullptr;
    g_bar.chosenRow = row;
    if ((g.buttons & 3) == 0 || g_bar.chosen == nullptr || g.clickConsumed) return kMenuStay;
    // Closing clears g_bar.chosen, so the entry is copied first. The menu is closed before the
    // handler runs, so that pixels saved under it are not put back over what the handler draws.
    const PullDownEntry* chosen = g_bar.chosen;
    const int16_t title = popUp ? kPopUpTitle : l.title;
    if (popUp) {
        CloseList();
    } else {
        CloseColumn();
        HideBar();
    }
    PullDownCall call{title, row, 0, chosen};
    const int16_t result = chosen->handler(&call);
    g.clickConsumed = true;
    g.releaseCount = kReleaseCount;
    return ActOnEntryResult(result, title);
}

void OpenPopUp(int16_t index) {
    MenuHotspot& h = g.hotspots.data[index];
    const PullDownEntry* list = h.popUp;
    // Called before anything is measured, so the list can still adapt its texts and flags to the
    // hotspot it was opened from.
    if (list->open != nullptr) {
        PullDownOpenCall call{index, 0, &h, 0};
        list->open(&call);
    }
    MeasureLines();
    int16_t font = 1, colour = 0;
    // Unlike the bar, a list has one style for all its rows: the last value set in it counts, even
    // for rows that stand before it.
    for (const PullDownEntry* e = list; e->kind != kPullEnd; ++e)
        if (e->kind == kPullStyle) {
            if (e->text.value != -1) font = int16_t(e->text.value);
            if (e->x != -1) colour = e->x;
        }
    PullDownLayout& l = g_bar.popLayout;
    l = {kPopUpTitle, list, 0, 0, 0, 0, 0, font, colour, 0};
    int16_t rows = 0, widest = 0;
    MeasureRows(FirstRow(l, true), font, &rows, &widest);
    l.visibleRows = VisibleRows(rows);
    // Opens 8 pixels up and left of the pointer, so that the pointer starts inside and PopUpTick
    // does not close the list at once.
    int32_t x = g.px > 8 ? g.px - 8 : g.px, y = g.py > 8 ? g.py - 8 : g.py;
    const int32_t w = std::min<int32_t>(widest + 2 * g_bar.lineHeight, kScreenW),
                  hgt = std::min<int32_t>(rows * g_bar.step, kScreenH);
    // At x 600 a list 100 wide would end at 700, so x becomes 536 and the list ends at 636. The
    // limits below then keep the corner on the screen.
    if (x + w + 2 > kScreenW) x -= x + w - 636;
    if (y + hgt + 2 > kScreenH) y -= y + hgt - 476;
    l.x = int16_t(std::max<int32_t>(0, x));
    l.y = int16_t(std::max<int32_t>(0, y));
    l.width = int16_t(w);
    l.height = int16_t(std::min<int32_t>(hgt, kScreenH - l.y));
    g_bar.popUp = list;
    DrawList();
}

int16_t PopUpTick() {
    const PullDownLayout& l = g_bar.popLayout;
    if (g.px < l.x || g.px > l.x + l.width || g.py < l.y - kPopUpBand || g.py > l.y + l.height + kPopUpBand) {
        CloseList();
        return kMenuStay;
    }
    return ColumnTick(l, true);
}

// ---- Tooltips and the pointer ----

const char* TooltipText(const MenuHotspot& h) {
    if (h.tooltipKind == 1)
        return h.value >= kFirstIcon && h.value <= kLastIcon ? GetIconText(int16_t(h.value)) : "";
    if (h.tooltipKind == 2) return GetText(int16_t(h.value));
    return "";
}

int16_t HotspotAt(int16_t x, int16_t y) {
    // Where hotspots overlap, the one added first wins, which is the item that comes earlier in
    // the set.
    for (int16_t i = 0; i < g.hotspots.count; ++i) {
        const MenuHotspot& h = g.hotspots.data[i];
        if (x >= h.x && x < h.x + h.width && y >= h.y && y < h.y + h.height) return int16_t(i + 1);
    }
    return 0;
}

// Returns what becomes g.pending: a positive number to activate a hotspot, a negative one while
// the pointer rests on it, and 0 for nothing. While the bar or a list is open, or a click is still
// being held back, hotspots get no attention.
int16_t TrackPointer() {
    // A thumb being dragged follows the pointer until the buttons are let go.
    if (g.dragging > 0) return DragScroll();
    if (g_bar.shown || g_bar.popUp != nullptr || g.clickConsumed) return 0;
    const int16_t n = HotspotAt(g.px, g.py);
    const bool moved = g.px != g.lastPx || g.py != g.lastPy;
    g.lastPx = g.px;
    g.lastPy = g.py;
    if (moved) g.tooltipDelay = kTooltipDelay;
    if (n != g.under) RemoveTooltip();
    const int16_t before = g.under;
    // Style 1 hotspots run their handler for the pointer itself, without a press: enterState is 2
    // when it leaves and 1 when it comes in from outside the hotspots.
    if (before != 0 && before != n && before <= g.hotspots.count && g.hotspots.data[before - 1].style == 1) {
        g.hotspots.data[before - 1].enterState = 2;
        g.under = n;
        return before;
    }
    if (n != 0 && before == 0 && g.hotspots.data[n - 1].style == 1) {
        MenuHotspot& h = g.hotspots.data[n - 1];
        h.enterState = 1;
        ShowTooltip(n, TooltipText(h));
        g.under = n;
        return n;
    }
    g.under = n;
    if (n == 0) return 0;
    if (g.waitRelease) {
        if ((g.buttons & 3) == 0) g.waitRelease = false;
        return int16_t(-n);
    }
    const MenuHotspot& h = g.hotspots.data[n - 1];
    if ((g.buttons & 3) != 0) {
        g.waitRelease = true;
        if (h.style == 2 || h.style == 3) return PressScroll(n);
        return n;
    }
    // The delay counts ticks, however many a pass of the loop took.
    if (h.style != 1 && g.tooltipShown != n && g.tooltipDelay > 0) {
        // Counts at least 1, so the delay still runs down when two looks fall within the same
        // tick. Moving the pointer starts it again.
        g.tooltipDelay = int16_t(std::max<int32_t>(0, g.tooltipDelay - std::max<int32_t>(1, g.elapsed)));
        if (g.tooltipDelay == 0) ShowTooltip(n, TooltipText(h));
    }
    return int16_t(-n);
}

// A click waits for the hotspot's press animation; the looping kinds never end, so they do not hold it.
bool AnimationLetsClickThrough(uint8_t n) {
    if (n == kNoAnimation || n >= g.animations.count) return true;
    const AnimationKind kind = g.animations.data[n].kind;
    if (kind != AnimationKind::Signal && kind != AnimationKind::Once && kind != AnimationKind::OnceOnDemand)
        return true;
    // 0 means the animation has finished. Until then the pending number stays positive, and each
    // further tick comes back here for the next frame.
    return StepAnimation(n) == 0;
}

// ---- The loop ----

void RequireEngine(const char* caller) {
    if (!g.up) FatalError("Error: %s(): the menu engine is not initialised\n", caller);
}

void Pass(int16_t r) {
    DrawMenuPass(r);
}

} // namespace

// Draws the current set once and rebuilds what depends on the picture. r is the result that ended
// the ticks: kMenuRedrawOver leaves the background as it stands, kMenuEnterAfresh makes this an
// entry pass, and the others redraw over the restored background.
void DrawMenuPass(int16_t r) {
    RequireEngine("DrawMenuPass");
    if (g.depth < 0) FatalError("Error: DrawMenuPass(): no set has been pushed\n");
    // The tooltip's saved pixels would not match the picture drawn now.
    RemoveTooltip();
    g.under = 0;
    g.waitRelease = true;
    const int16_t mode = r == kMenuRedrawOver ? 2 : 0;
    if (r == kMenuEnterAfresh) g.entry = 1;
    g.drawing = true;
    // The hotspots are made again by the walk below, so a hotspot's number or address from the
    // last pass says nothing certain after this.
    g.hotspots.count = 0;
    // Animations are made afresh on an entry pass.
    if (g.entry) g.animations.count = 0;
    g.staticSeen = false;
    int16_t listCounter = 0;
    MenuStackEntry& top = g.stack.data[g.depth];
    const MenuItem* item = top.set;
    for (; item->type != kItemEnd; ++item) ShowAnItem(item, &listCounter, 0, 0, 0, -1, mode);
    // Looked up again instead of using top: a handler called during the walk may have pushed a set
    // and so moved the stack.
    MenuStackEntry& entry = g.stack.data[g.depth];
    entry.hotspots = g.hotspots.count;
    entry.state = 3;
    // The walk stopped on the end item, which carries the set's leave and escape handlers.
    entry.leave = item->p.handler;
    entry.escape = item->q.escape;
    // Before the screen is updated, so frames that are due, and sprites, appear together with the
    // rest of the pass.
    StepAllAnimations();
    UpdateMenuScreen();
    // Runs while drawing and entry are still set, so the report can tell an entry pass. The span
    // points into the live table and is good for the length of the call only.
    if (g.passHook)
        g.passHook({entry.set, ScreenRunning(),
                    std::span<const MenuHotspot>(g.hotspots.data, size_t(g.hotspots.count)), mode,
                    g.entry != 0});
    g.drawing = false;
    g.entry = 0;
}

namespace {

void Tick(int16_t* r) {
    g.elapsed = int32_t(TickCount - g.lastTick);
    g.lastTick = TickCount;
    UpdatePointer();
    WaitTick();
    HidePointer();
    g.loopResult = 0;
    StepAllAnimations();
    if (g.loopResult != 0) *r = g.loopResult;
    // While a text is being typed, hotspots and menu keys are not looked at. A result other than 1
    // goes through the input's callback, if it has one, which then decides what the tick returns.
    if (TextInputActive) {
        *r = EditTextInput();
        if (*r != 1 && CurrentTextInputCallback() != nullptr) *r = CurrentTextInputCallback()(*r);
    } else {
        ReadMenuKey();
        if (QuickExitRequested() == 1) QuickTermination();
        if (g.pending <= 0) g.pending = TrackPointer();
        if (g.pending > g.hotspots.count) g.pending = 0;
        if (g.pending > 0) {
            const int16_t index = int16_t(g.pending - 1);
            const bool through = AnimationLetsClickThrough(g.hotspots.data[index].animation);
            if (through && !g_bar.shown && g_bar.popUp == nullptr && !g.clickConsumed) {
                // Set before the list opens or the handler runs. PullDownTick follows in this same
                // tick with the button still down, and without this it would choose a row of the
                // list that the click has just opened.
                g.clickConsumed = true;
                RemoveTooltip();
                MenuHotspot& h = g.hotspots.data[index];
                g.pending = 0;
                if (h.popUp != nullptr)
                    OpenPopUp(index);
                else if (h.handler != nullptr)
                    *r = h.handler(&h);
            }
        }
    }
    if (*r == 0) *r = PullDownTick();
    PollTypedKey();
    // Read at the end, so a tick works with the pointer as the one before it left it; ResetForSet
    // makes the first reading.
    ReadPointer(&g.px, &g.py, &g.buttons);
    // Only results that end the ticks are kept: any other (1, or one no handler should give) stays.
    if (*r != kMenuRedraw && *r != kMenuRedrawOver && *r != kMenuEnterAfresh && *r != kMenuLeave) *r = 0;
}

int16_t EventLoop() {
    int16_t r = 0;
    for (;;) {
        Pass(r);
        g.pending = -1;
        r = 0;
        g.waiting = true;
        while (g.entry == 0 && r != 2 && r != 3 && r != 4 && r != 6) Tick(&r);
        g.waiting = false;
        // Not done when a handler pushed a set in the same tick: entry is then set, and the new
        // set is drawn instead of one being left.
        if (g.entry == 0 && r == kMenuLeave) {
            const MenuHandler leave = g.stack.data[g.depth].leave;
            // Before the leave handler, because that may push the set to go to next, and
            // PushMenuSet sets the depth itself. If it pushes nothing, the set below is entered
            // again, or the loop ends when there is none.
            --g.depth;
            if (leave != nullptr) leave();
            g.entry = 1;
            if (g.depth < 0) return r;
        }
    }
}

void ResetForSet() {
    ResetScreenSection(kTooltipSection);
    g.tooltipShown = 0;
    g.hotspots.count = 0;
    g.animations.count = 0;
    g_bar.popUp = nullptr;
    g_bar.list = nullptr;
    g_bar.shown = false;
    g_bar.open = 0;
    g_bar.titleCount = 0;
    g_bar.highlighted = -1;
    g_bar.chosen = nullptr;
    g.clickConsumed = false;
    g.releaseCount = kReleaseCount;
    g.dragging = 0;
    // The time spent before the set started does not count, or its first tick would jump the
    // animations ahead.
    g.lastTick = TickCount;
    g.elapsed = 0;
    g.lastPx = g.lastPy = -1;
    // The first tick judges the buttons by what they are now, not by the last screen's last look.
    ReadPointer(&g.px, &g.py, &g.buttons);
}

void CleanUpAfterSet() {
    // Forgets the saved parts of the screen, so that nothing of this set's picture is put back
    // over the next one.
    for (int16_t s : {kColumnSection, kBarSection, kHighlightSection, kTooltipSection}) ResetScreenSection(s);
    g_bar = Bar{};
    g.tooltipShown = 0;
    g.hotspots.Shrink();
    g.animations.Shrink();
}

} // namespace

// ---- The runner ----

void InitMenuTables() {
    if (g.up) return;
    g.stack.Init();
    g.hotspots.Init();
    g.animations.Init();
    g.depth = -1;
    g.entry = 0;
    g.waiting = false;
    g_bar = Bar{};
    g.up = true;
}

void FreeMenuTables() {
    g.hotspots.Free();
    g.animations.Free();
    g.stack.Free();
    g.depth = -1;
    g.waiting = false;
    g_bar = Bar{};
    g.up = false;
}

bool MenuEngineUp() {
    return g.up;
}

// Puts a set on top without drawing it; the loop draws it on its next turn, or RunMenuSet starts
// it. The set is kept by pointer, so its items must live for as long as it is on the stack.
int16_t PushMenuSet(const MenuItem* set) {
    RequireEngine("PushMenuSet");
    if (set == nullptr || set->type != kItemInit)
        FatalError("Error: PushMenuSet(): a set begins with its init item\n");
    MenuStackEntry& e = g.stack.Append();
    g.depth = int16_t(g.stack.count - 1);
    e.set = set;
    g.under = 0;
    g.entry = 1;
    g.tooltipDelay = kTooltipDelay;
    TextInputActive = 0;
    return 1;
}

// Does not return until the last set has been left. Sets pushed by handlers in the meantime run in
// this same loop, so handlers need only push.
int16_t RunMenuSet() {
    // Without the engine the set could never run, and its caller would wait for it for ever.
    RequireEngine("RunMenuSet");
    if (g.depth < 0) FatalError("Error: RunMenuSet(): no set has been pushed\n");
    ResetForSet();
    EventLoop();
    g.stack.count = 0;
    CleanUpAfterSet();
    return 0;
}

int16_t IsMenuSetEntry() {
    return g.entry;
}

void SetMenuLoopResult(int16_t result) {
    g.loopResult = result;
}

int16_t MenuStackDepth() {
    return g.depth;
}

const MenuItem* CurrentMenuSet() {
    return g.depth >= 0 ? g.stack.data[g.depth].set : nullptr;
}

bool MenuSetWaiting() {
    return g.waiting;
}

bool MenuPassDrawing() {
    return g.drawing;
}

// ---- Items ----

int16_t ShowAnItem(const MenuItem* item, int16_t* listCounter, int16_t dx, int16_t dy, int16_t index,
                   int16_t row, int16_t mode) {
    // Works in a fixed order: value, geometry, animation, drawing, hotspot. row is -1 for an item
    // of the set itself; in a template it picks the record, while dx and dy move the item to its
    // row's place and index gives its position in the template.
    if (!g.up) return kMenuEngineDown;
    const uint16_t t = item->type;
    if (row != -1 && ForbiddenInTemplate(t)) FatalError("ActOnType(): invalid table item: [%u]", unsigned(t));
    const int16_t x = int16_t(item->a + dx), y = int16_t(item->b + dy);
    const ItemValue v = ReadValue(item, row);
    const Geometry geo = ReadGeometry(item, v, x, y);
    if (NeedsAlignment(t) && item->c == 0) FatalError("ActOnType(): invalid align type");

    int16_t animation = -1;
    const int16_t list = row >= 0 ? *listCounter : -1;
    if (t == kItemCallbackAnimation || AnimatedIcon(t)) {
        // Records are made on an entry pass only; other passes look theirs up and may find none.
        animation = g.entry ? RegisterAnimation(item, v, geo, row, list) : FindAnimation(item, row, list);
    }
    if (t == kItemStatic) {
        // What the entry pass has drawn so far is kept as the fixed picture. Later passes put it
        // back at this point and draw what follows on top; in mode 2 it is not restored, so the
        // old drawing stays underneath.
        if (g.entry)
            SaveMenuBackground();
        else if (mode == 0)
            RestoreBackgroundRect(0, 0, kScreenW, kScreenH, kAlignLeftTop);
        g.staticSeen = true;
    }
    // Runs on each pass, not just the first; a handler that should act once can ask
    // IsMenuSetEntry.
    if (t == kItemInit && item->p.handler != nullptr) item->p.handler();

    // Settings, lists and buttons are handled on each pass, even before the static marker: items
    // after it rely on the font and colours set there. The others wait for the test after this
    // switch.
    bool everyPass = true;
    switch (t) {
        case 13:
        case 14: SetFont(int16_t(v.number)); break;
        case 48:
        case 49: SetDrawAttribute(1, v.number); break;
        case 50:
        case 51: SetDrawAttribute(2, v.number); break;
        case 52:
        case 53: SetDrawAttribute(3, v.number); break;
        case 57:
        case 58: SetDrawAttribute(0, v.number); break;
        case 76:
        case 77: SetDrawAttribute(4, v.number); break;
        case kItemListCounter: *listCounter = int16_t(v.number); break;
        case kItemWrapAlign: g.wrapAlign = uint16_t(v.number); break;
        case kItemBar: LayOutBar(item->p.entries); break;
        case kItemPopUp:
            if (g.hotspots.count == 0) FatalError("ActOnType(): a pop-up list without a clickable area");
            // The list belongs to the last hotspot made, so its item must follow the clickable one
            // directly.
            g.hotspots.data[g.hotspots.count - 1].popUp = item->p.entries;
            break;
        case kItemInert: break;
        case kItemColumnText: DoColumnTextBoxes(item, x, y, listCounter, row, index); break;
        case kItemButton:
        case kItemButtonString:
        case kItemButtonVar: {
            // No DrawState here: style 1 and colour 0 stay in force for the items after the
            // button.
            SetDrawAttribute(4, 1);
            SetDrawAttribute(2, 0);
            DoButton(geo.x, geo.y, geo.w, geo.h);
            const int16_t cx = int16_t(geo.x + geo.w / 2), cy = int16_t(geo.y + geo.h / 2);
            if (t == kItemButtonString)
                DoTextAddr(cx, cy, v.text ? v.text : "", kAlignCentre);
            else
                DoTextId(cx, cy, int16_t(v.number), kAlignCentre);
            break;
        }
        case kItemList:
        case kItemListVar:
        case kItemColumns:
        case kItemColumnsVar: {
            if (v.rows == nullptr) FatalError("GetVarsFromMI(): a sub-list without its row template\n");
            const bool vertical = t == kItemList || t == kItemListVar;
            const int16_t count = item->c != 0 ? item->c : DefaultListCount;
            for (int16_t r = 0; r < count; ++r) {
                // Row 3 of a list with step 20 is moved by 60, down for a list and to the right
                // for columns.
                const int16_t ox = int16_t(vertical ? x : x + r * item->d);
                const int16_t oy = int16_t(vertical ? y + r * item->d : y);
                int16_t k = 0;
                for (const MenuItem* sub = v.rows; sub->type != kItemEnd; ++sub, ++k)
                    ShowAnItem(sub, listCounter, ox, oy, k, r, mode);
            }
            // Raised after the rows, so the whole list shares one number in its hotspots and
            // animations. Counting starts at 0, or where a kItemListCounter item puts it.
            ++*listCounter;
            break;
        }
        case kItemSpecial:
            // A special item at -1, -1 has no place on the screen: it runs on each pass with its
            // raw c and d. One with a place follows the rule for fixed items below.
            if (item->a == -1 && item->b == -1) {
                if (item->p.special == nullptr) FatalError("ShowAnItem(): invalid M_SPECIAL item");
                item->p.special(-1, -1, item->c, item->d, row);
            } else {
                everyPass = false;
            }
            break;
        default:
            if (t >= kItemFirstInertAttribute && t <= kItemLastInertAttribute) {
                // Two types share one attribute, the constant and the variable form: the first
                // pair sets attribute 5, the next pair 6.
                SetDrawAttribute(int16_t(5 + (t - kItemFirstInertAttribute) / 2), v.number);
                break;
            }
            everyPass = false;
    }

    // Before the static marker an item is drawn on the entry pass only; the fixed picture keeps it.
    if (!everyPass && (g.staticSeen || g.entry)) {
        switch (t) {
            case 3:
            case 4: DoIcon(x, y, int16_t(v.number), geo.align); break;
            case 1:
            case 2:
            case 5:
            case 6:
            case 9:
            case 10:
            case 37:
            case 38:
            case 74:
            case 75:
                // An icon without a record shows its first frame. Types 7 and 8 have no case here,
                // since StepAnimation draws the sprites.
                DoIcon(x, y,
                       animation >= 0 ? FrameIcon(g.animations.data[animation]) : FirstIcon(t, v.frames),
                       geo.align);
                break;
            case 11:
            case 12: DoBackground(int16_t(v.number)); break;
            case 15:
            case 16: DoTextId(x, y, int16_t(v.number), geo.align); break;
            case 17:
            case 18: DoTextAddr(x, y, v.text ? v.text : "", geo.align); break;
            case 19:
            case 20:
            case 21:
            case 22:
            case 23:
            case 24:
                if (!v.blank) DoTextNo(x, y, v.number, geo.align);
                break;
            case 25:
            case 26: DoLine(geo.x, geo.y, geo.w, geo.h); break;
            case 27:
            case 28: DoBox(geo.x, geo.y, geo.w, geo.h); break;
            case 29:
            case 30: DoFilledBox(geo.x, geo.y, geo.w, geo.h); break;
            case kItemSpecial:
                if (item->p.special == nullptr) FatalError("ShowAnItem(): invalid M_SPECIAL");
                if (x >= 0 && y >= 0) item->p.special(x, y, geo.w, geo.h, row);
                break;
            case kItemHorizontalScroll:
            case kItemVerticalScroll: {
                const bool dragged = g.dragging > 0 && g.dragging <= g.hotspots.count &&
                                     g.hotspots.data[g.dragging - 1].scroll == item->p.scroll;
                DrawScrollThumb(t == kItemVerticalScroll, geo, item->p.scroll, dragged);
                break;
            }
            case kItemCallbackAnimation:
                if (animation >= 0) {
                    const MenuAnimation& a = g.animations.data[animation];
                    a.record->callback(a.x, a.y, a.width, a.height, a.frame);
                }
                break;
            case kItemWrappedText:
            case kItemWrappedTextVar:
                DoWrappedTextAddr(x, y, v.text ? v.text : "", g.wrapAlign, item->c, item->d);
                break;
            default: break;
        }
    }

    if (animation >= 0 && animation >= g.animations.count)
        FatalError("Error, AnimNum is greater than NumAnimates @ ActOnType()");

    // Column texts have made a hotspot for each of their boxes already.
    if (item->q.click != nullptr && t != kItemInit && t != kItemColumnText) {
        if (!Clickable(t)) FatalError("ActOnType(): invalid hotspot item");
        int16_t hx = geo.x, hy = geo.y;
        // A hotspot holds its top left corner, whatever the item's alignment, so HotspotAt can
        // compare it directly.
        AlignCoords(&hx, &hy, geo.w, geo.h, geo.align);
        MenuHotspot& h = g.hotspots.Append();
        h.x = hx;
        h.y = hy;
        h.width = geo.w;
        h.height = geo.h;
        h.handler = item->q.click;
        h.list = row >= 0 ? uint8_t(*listCounter) : kHotspotTopLevel;
        h.row = row >= 0 ? uint8_t(row) : kHotspotTopLevel;
        h.index = uint8_t(index);
        h.animation = animation >= 0 ? uint8_t(animation) : kNoAnimation;
        switch (t) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
            case 6:
            case 9:
            case 10:
            case 37:
            case 38:
            case 74:
            case 75:
                h.tooltipKind = 1;
                // An animated icon is named by its first frame, so its tooltip does not change
                // while it plays.
                h.value = (t == 3 || t == 4) ? v.number : FirstIcon(t, v.frames);
                break;
            case 31:
            case 67:
                h.tooltipKind = 2;
                h.value = v.number;
                break;
            case 63:
                h.tooltipKind = 2;
                h.value = v.number;
                h.style = 1;
                break;
            case 65:
                h.style = 2;
                h.scroll = item->p.scroll;
                break;
            case 64:
                h.style = 3;
                h.scroll = item->p.scroll;
                break;
            case 68: h.tooltipKind = 1; break;
            default: break;
        }
    }
    return 0;
}

// Returns 0 when there is nothing to wait for, because the animation has ended or does not exist,
// and 1 while it is waiting or playing. A click held by AnimationLetsClickThrough goes ahead on 0.
int16_t StepAnimation(int16_t n) {
    if (n < 0 || n >= g.animations.count) return 0;
    // Everything stands still while the bar or a list is open: a frame drawn now could land on the
    // menu, and would be lost when the pixels saved under it are put back.
    if (g_bar.shown || g_bar.open != 0 || g_bar.popUp != nullptr) return 1;
    MenuAnimation& a = g.animations.data[n];
    a.countdown = int16_t(a.countdown - g.elapsed);
    if (a.countdown > 0) return 1;
    // The countdown is left run out, so the icon moves at once when the pointer comes onto it.
    if (a.kind == AnimationKind::Hover && !PointerInside(a.x, a.y, a.width, a.height, a.align)) return 1;
    a.countdown = a.period;
    if (a.state == 2) {
        ++a.frame;
        if (a.kind == AnimationKind::Callback) {
            if (a.frame >= a.record->frames) a.frame = 0;
        } else if (a.kind == AnimationKind::Sprite) {
            if (a.frames[1 + 3 * a.frame + 2] == 0) a.frame = 0;
            // Clears the sprite with its old place and size; the new place is read just after.
            RestoreBackgroundRect(a.x, a.y, a.width, a.height, a.align);
            a.x = a.frames[1 + 3 * a.frame];
            a.y = a.frames[1 + 3 * a.frame + 1];
        } else if (a.frames[1 + a.frame] == 0) {
            // For icons 10 and 11 followed by 0, frame 2 is the end, so the animation stops on
            // frame 1 and keeps showing icon 11.
            if (a.kind == AnimationKind::Once || a.kind == AnimationKind::OnceOnDemand) {
                a.state = 1;
                a.frame = int16_t(a.frame - 1);
                return 0;
            }
            a.frame = 0;
            // A signal reports its end each time round, which lets the waiting click through.
            if (a.kind == AnimationKind::Signal) return 0;
        }
    } else {
        // In the other states the frames run backwards and end at rest on frame 0.
        if (--a.frame < 0) {
            a.state = 0;
            a.frame = 0;
            return 0;
        }
    }
    if (a.kind == AnimationKind::Callback) {
        a.record->callback(a.x, a.y, a.width, a.height, a.frame);
        return 1;
    }
    // Icons in one list may differ in size, so the old one's area is cleared before the new one is
    // drawn. The new size is stored afterwards for the next clearing and for the hover test.
    if (a.kind != AnimationKind::Sprite) RestoreBackgroundRect(a.x, a.y, a.width, a.height, a.align);
    const int16_t icon = FrameIcon(a);
    DoIcon(a.x, a.y, icon, a.align);
    GetIconSizeInUnits(icon, &a.width, &a.height);
    return 1;
}

void StepAllAnimations() {
    for (int16_t i = 0; i < g.animations.count; ++i) {
        const MenuAnimation& a = g.animations.data[i];
        // The signal kind is left out: it moves only while a click on its hotspot waits for it.
        const bool running =
            a.kind == AnimationKind::Loop || a.kind == AnimationKind::Hover ||
            a.kind == AnimationKind::Sprite || a.kind == AnimationKind::Callback ||
            ((a.kind == AnimationKind::Once || a.kind == AnimationKind::OnceOnDemand) && a.state == 2);
        if (running) StepAnimation(i);
    }
}

void ShowTooltip(int16_t hotspot, const char* text) {
    if (text == nullptr || *text == '\0' || !MenuDisplayUp()) return;
    // There is one saved section for tooltips, so the old one must be put back before the new
    // one's pixels are saved.
    RemoveTooltip();
    int16_t w = 0, h = 0;
    GetTextSize(text, &w, &h);
    // The margins follow the text's height: one 12 high gets 6 more each way.
    w = int16_t(w + h / 2);
    h = int16_t(h + h / 2);
    int32_t x = g.px, y = g.py + 36;
    // A tooltip that does not fit below the pointer goes above it: at y 450 and height 18 it would
    // end at 504, so it starts at 428.
    if (y + h > kScreenH) y = g.py - 4 - h;
    x = std::clamp<int32_t>(x, 0, std::max(0, kScreenW - w));
    y = std::clamp<int32_t>(y, 0, std::max(0, kScreenH - h));
    PreserveScreenSection(kTooltipSection, int16_t(x), int16_t(y), w, h);
    DrawState keep;
    PanelButton(int16_t(x), int16_t(y), w, h);
    DoTextAddr(int16_t(x + w / 2), int16_t(y + h / 2), text, kAlignCentre);
    g.tooltipShown = hotspot;
}

void RemoveTooltip() {
    // Does nothing when no tooltip is up, so callers need not ask first.
    if (g.tooltipShown == 0) return;
    if (ScreenSectionSaved(kTooltipSection)) RestoreScreenSection(kTooltipSection);
    g.tooltipShown = 0;
}

void DrawRowStripe(int16_t x, int16_t y, int16_t w, int16_t h, int16_t row) {
    SetDrawAttribute(2, 0);
    DoShadedBox(x, y, w, h, int16_t(row % 2 != 0 ? 25 : 50));
    // The row's columns lie on its stripe.
    MarkTextArea(x, y, w, h);
}

std::span<const MenuHotspot> MenuHotspots() {
    // A view of the live table, good until the next pass or the end of the set.
    return {g.hotspots.data, size_t(g.hotspots.count)};
}

std::span<const MenuAnimation> MenuAnimations() {
    return {g.animations.data, size_t(g.animations.count)};
}

// ---- The pull-down bar ----

int16_t PullDownTick() {
    if (g.buttons == 0) {
        if (g.releaseCount > 0) --g.releaseCount;
        if (g.releaseCount == 0) g.clickConsumed = false;
    }
    if (g_bar.list != nullptr) {
        if (g.py < kBarShowY && !g_bar.shown && g_bar.popUp == nullptr)
            ShowBar();
        else if (g.py > kBarHeight && g_bar.shown && g_bar.open == 0)
            HideBar();
    }
    if (g_bar.popUp != nullptr) return PopUpTick();
    if (!g_bar.shown) return kMenuStay;
    // A title under the pointer wins over the open column, so moving along the bar changes
    // columns. Off the titles, the open column stays while the pointer is within its bounds.
    int16_t under = TitleUnderPointer();
    if (under == 0 && g_bar.open != 0 && InsideColumn(g_bar.titles[size_t(g_bar.open - 1)]))
        under = g_bar.open;
    if (under != g_bar.open) {
        // Close first, then open: both columns use the same saved section, and the new one must
        // save the screen without the old one on it.
        if (g_bar.open != 0) CloseColumn();
        if (under != 0) OpenColumn(under);
    }
    if (g_bar.open == 0) return kMenuStay;
    return ColumnTick(g_bar.titles[size_t(g_bar.open - 1)], false);
}

// Draws at g_bar.rowTop and moves it on by a step, so drawing a column is calling this for its
// entries in order. It leaves font and colours changed; DrawRows and ColumnTick keep them safe
// around it.
void DrawPullDownEntry(const PullDownEntry* entry, int16_t, const PullDownLayout* layout) {
    const PullDownLayout& l = *layout;
    if (entry->kind == kPullSeparator) {
        SetDrawAttribute(2, kSeparatorColour);
        DoFilledBox(int16_t(l.x + 3), int16_t(g_bar.rowTop + g_bar.step / 3), int16_t(l.width - 6), 3);
    } else if (IsTextRow(entry->kind)) {
        SetFont(l.font);
        SetDrawAttribute(1, (entry->flags & kPullEnabled) ? l.textColour : 9);
        DoTextAddr(int16_t(l.x + g_bar.lineHeight - 2), g_bar.rowTop, EntryText(*entry), kAlignLeftTop);
        if (entry->flags & kPullTicked) {
            const int16_t x = l.x, top = g_bar.rowTop;
            SetDrawAttribute(2, 0xFFFF);
            // The tick mark is two strokes, each drawn twice one pixel apart to make it thicker: a
            // short one down and a long one up.
            DoLine(int16_t(x + 4), int16_t(top + 5), 1, 4);
            DoLine(int16_t(x + 5), int16_t(top + 5), 1, 4);
            DoLine(int16_t(x + 6), int16_t(top + 9), 4, -9);
            DoLine(int16_t(x + 7), int16_t(top + 9), 4, -9);
        }
    }
    if (entry->kind <= kPullTextIdVar) g_bar.rowTop = int16_t(g_bar.rowTop + g_bar.step);
}

bool PullDownBarShown() {
    return g_bar.shown;
}

int16_t PullDownOpenTitle() {
    return g_bar.open;
}

bool PopUpListOpen() {
    return g_bar.popUp != nullptr;
}

std::span<const PullDownLayout> PullDownTitles() {
    return {g_bar.titles.data(), size_t(g_bar.titleCount)};
}

const PullDownLayout* PopUpLayout() {
    // Points to the engine's own layout, which the next list to open overwrites.
    return g_bar.popUp != nullptr ? &g_bar.popLayout : nullptr;
}

int16_t PullDownStep() {
    return g_bar.step;
}

void SetMenuPassHook(std::function<void(const MenuPassReport&)> hook) {
    // Replaces the hook set before; an empty function turns it off, as DrawMenuPass tests it
    // before the call.
    g.passHook = std::move(hook);
}

bool MenuClickConsumed() {
    return g.clickConsumed;
}
