// The joystick half of WinMM over SDL's joysticks.
#include <algorithm>
#include <array>
#include <cstring>

#include "host/hostcontrol.h"
#include "host/internal.h"
#include "host/mmsystem.h"

namespace {

// Joystick ids 0 to 15 are indexes into one table that the queries share. A lookup starts SDL's
// joysticks on first use, brings the table up to date and then reads the slot, so a joystick
// plugged in or pulled out shows at the next lookup.
constexpr UINT kSlots = 16;

struct JoystickState {
    // Set before the one attempt to start SDL's joysticks, so a failed start is not repeated and
    // every later lookup finds nothing.
    bool tried = false;
    bool up = false;
    std::array<SDL_Joystick*, kSlots> slots = {};
};

JoystickState g_joy;

bool JoysticksUp() {
    if (!g_joy.tried) {
        g_joy.tried = true;
        // The game reads its joysticks whatever has the focus, as the system lets it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        g_joy.up = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    return g_joy.up;
}

bool InSlots(SDL_JoystickID id) {
    return std::any_of(g_joy.slots.begin(), g_joy.slots.end(),
                       [id](SDL_Joystick* j) { return j != nullptr && SDL_JoystickInstanceID(j) == id; });
}

// Empties the slots of joysticks that went and gives new ones the first free slots.
void RefreshSlots() {
    // The update comes first so that the attachment test below is current. Slots are emptied
    // before new joysticks are placed, so a newcomer can take a place freed in the same pass. The
    // others never move: when slot 0 goes, the joystick in slot 1 keeps id 1.
    SDL_JoystickUpdate();
    for (SDL_Joystick*& j : g_joy.slots) {
        if (j != nullptr && !SDL_JoystickGetAttached(j)) {
            SDL_JoystickClose(j);
            j = nullptr;
        }
    }
    const int count = SDL_NumJoysticks();
    for (int d = 0; d < count; ++d) {
        // Device indexes shift as joysticks come and go, so a joystick is known by its instance
        // id; without this test each refresh would open it into another slot.
        if (InSlots(SDL_JoystickGetDeviceInstanceID(d))) continue;
        auto free = std::find(g_joy.slots.begin(), g_joy.slots.end(), nullptr);
        if (free == g_joy.slots.end()) break;
        *free = SDL_JoystickOpen(d);
    }
}

SDL_Joystick* Slot(UINT id) {
    if (id >= kSlots || !JoysticksUp()) return nullptr;
    RefreshSlots();
    return g_joy.slots[id];
}

DWORD Axis(SDL_Joystick* j, int axis) {
    // An axis the joystick lacks reads as centred. SDL's -32768 to 32767 is moved up to 0 to
    // 65535, so a resting 0 also gives 32768.
    if (axis >= SDL_JoystickNumAxes(j)) return 32768;
    return DWORD(int32_t(SDL_JoystickGetAxis(j, axis)) + 32768);
}

} // namespace

UINT joyGetNumDevs() {
    return kSlots;
}

MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA* caps, UINT size) {
    if (caps == nullptr || size < sizeof(JOYCAPSA)) return MMSYSERR_INVALPARAM;
    SDL_Joystick* j = Slot(id);
    if (j == nullptr) return JOYERR_PARMS;
    *caps = JOYCAPSA{};
    caps->wMid = SDL_JoystickGetVendor(j);
    caps->wPid = SDL_JoystickGetProduct(j);
    const char* name = SDL_JoystickName(j);
    std::strncpy(caps->szPname, name != nullptr ? name : "", MAXPNAMELEN - 1);
    caps->wXmax = caps->wYmax = caps->wZmax = 65535;
    caps->wNumButtons = UINT(std::clamp(SDL_JoystickNumButtons(j), 0, 32));
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    return JOYERR_NOERROR;
}

MMRESULT joyGetPosEx(UINT id, JOYINFOEX* info) {
    if (info == nullptr || info->dwSize < sizeof(JOYINFOEX)) return MMSYSERR_INVALPARAM;
    // Slot returns null for a bad id and for an empty slot alike; testing the id here keeps the
    // two errors apart.
    if (id >= kSlots) return JOYERR_PARMS;
    SDL_Joystick* j = Slot(id);
    if (j == nullptr) return JOYERR_UNPLUGGED;
    const DWORD flags = info->dwFlags;
    if (flags & JOY_RETURNX) info->dwXpos = Axis(j, 0);
    if (flags & JOY_RETURNY) info->dwYpos = Axis(j, 1);
    if (flags & JOY_RETURNBUTTONS) {
        DWORD buttons = 0;
        const int n = std::min(SDL_JoystickNumButtons(j), 32);
        for (int b = 0; b < n; ++b)
            if (SDL_JoystickGetButton(j, b)) buttons |= DWORD(1) << b;
        info->dwButtons = buttons;
    }
    return JOYERR_NOERROR;
}

int HostPlugJoystick(int buttons) {
    if (!JoysticksUp()) return -1;
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 0);
    if (device < 0) return -1;
    // This open is separate from the slot's own and keeps the handle findable until
    // HostUnplugJoystick closes it.
    SDL_Joystick* j = SDL_JoystickOpen(device);
    return j != nullptr ? int(SDL_JoystickInstanceID(j)) : -1;
}

void HostMoveJoystick(int handle, int x, int y, uint32_t buttons) {
    SDL_Joystick* j = handle >= 0 ? SDL_JoystickFromInstanceID(SDL_JoystickID(handle)) : nullptr;
    if (j == nullptr) return;
    SDL_JoystickSetVirtualAxis(j, 0, Sint16(std::clamp(x, -32768, 32767)));
    SDL_JoystickSetVirtualAxis(j, 1, Sint16(std::clamp(y, -32768, 32767)));
    const int n = std::min(SDL_JoystickNumButtons(j), 32);
    for (int b = 0; b < n; ++b) SDL_JoystickSetVirtualButton(j, b, (buttons >> b) & 1 ? 1 : 0);
}

void HostUnplugJoystick(int handle) {
    SDL_Joystick* j = handle >= 0 ? SDL_JoystickFromInstanceID(SDL_JoystickID(handle)) : nullptr;
    if (j == nullptr) return;
    for (int d = 0; d < SDL_NumJoysticks(); ++d) {
        // Detaching takes a device index, so the handle's current one is searched for.
        if (SDL_JoystickGetDeviceInstanceID(d) == SDL_JoystickID(handle)) {
            SDL_JoystickDetachVirtual(d);
            break;
        }
    }
    SDL_JoystickClose(j);
}
