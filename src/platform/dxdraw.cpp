/*
 * Drives the screen through DirectDraw, full screen or in a window, with all state in one global
 * record. DDrawInit opens the device and lists its modes, DDrawSetMode builds the surfaces, and
 * DDrawRestoreMode and DDrawUninit undo these in reverse. Callers draw between DDrawBeginDraw and
 * DDrawEndDraw on the drawing surface. Full screen, the visible surface is the primary itself; in
 * a window it is a virtual screen in system memory, and ending a draw invalidates the window so
 * that the paint message copies it to the desktop through ShowScreen. Failed DirectDraw calls are
 * mostly fatal.
 */
#include "platform/dxdraw.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/debug.h"
#include "platform/winlib.h"

namespace {

constexpr const char kModule[] = "dxdraw";

// Each non-null interface pointer owns one reference. The three surface pointers may name the same
// surface: full screen and not flippable, primary, visible and drawing are all one, held by three
// references, so each is released separately.
struct DDrawState {
    IDirectDraw2* directDraw = nullptr;
    IDirectDrawSurface3* primary = nullptr;
    IDirectDrawSurface3* visible = nullptr;
    IDirectDrawSurface3* drawing = nullptr;
    IDirectDrawPalette* palette = nullptr;
    uint32_t flags = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t kind = 0;
    // The buffer handed to drawing code. Its size is set with the mode, its pixel address and
    // pitch only when the surface is locked.
    Buffer screen = {};
    // Depth of nested DDrawBeginDraw calls; the drawing surface is locked by the first and
    // unlocked when the last one ends.
    int32_t locks = 0;
    // Where DDrawWindowProc is registered with the window, or -1 when it is not.
    int16_t procSlot = -1;
};

DDrawState g_dd;
bool g_atExitRegistered = false;

// The chosen display device: NULL for the default one.
GUID* g_guidPointer = nullptr;
// Keeps a copy of the GUID, because the pointer given to an enumeration callback need not outlive
// the call.
GUID g_guidBuffer = {};
char g_wantedDevice[128] = {};

[[noreturn]] void CallFailed(int line, const char* function, const char* call, HRESULT result) {
    FatalError("Error: [file %s, line %d, func %s()]:\nDirectDraw call %s() failed: %s\n", kModule, line,
               function, call, DirectXErrorName(result));
}

// Evaluates the call once and turns any failure code into a fatal error. __LINE__ expands where
// the macro is used, so the message gives the line of the failing call and not of this definition.
#define DD_CHECK(expression, function, call)                                                                 \
    do {                                                                                                     \
        HRESULT result_ = (expression);                                                                      \
        if (FAILED(result_)) CallFailed(__LINE__, function, call, result_);                                  \
    } while (0)

// Codes are held unsigned because failing HRESULTs are negative as signed numbers;
// DirectXErrorName casts its argument the same way before comparing.
struct ErrorName {
    uint32_t code;
    const char* name;
};

// The COM codes, DirectDraw's and DirectSound's.
constexpr ErrorName kErrorNames[] = {
    {0x8000000Au, "E_PENDING"},
    {0x80004001u, "E_NOTIMPL (D*ERR_UNSUPPORTED)"},
    {0x80004002u, "E_NOINTERFACE"},
    {0x80004005u, "E_FAIL (D*ERR_GENERIC)"},
    {0x80070005u, "E_ACCESSDENIED"},
    {0x8007000Eu, "E_OUTOFMEMORY"},
    {0x80070057u, "E_INVALIDARG (D*ERR_INVALIDPARAM)"},
    {0x88760005u, "DDERR_ALREADYINITIALIZED"},
    {0x88760064u, "DDERR_INVALIDCAPS"},
    {0x88760078u, "DDERR_INVALIDMODE"},
    {0x88760082u, "DDERR_INVALIDOBJECT"},
    {0x88760091u, "DDERR_INVALIDPIXELFORMAT"},
    {0x88760096u, "DDERR_INVALIDRECT"},
    {0x887600D4u, "DDERR_NOCOOPERATIVELEVELSET"},
    {0x887600E1u, "DDERR_NOEXCLUSIVEMODE"},
    {0x887600FFu, "DDERR_NOTFOUND"},
    {0x887601AEu, "DDERR_SURFACEBUSY"},
    {0x887601C2u, "DDERR_SURFACELOST"},
    {0x887601FEu, "DDERR_UNSUPPORTEDFORMAT"},
    {0x8876021Cu, "DDERR_WASSTILLDRAWING"},
    {0x88760234u, "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {0x88760246u, "DDERR_NOTFLIPPABLE"},
    {0x88760248u, "DDERR_NOTLOCKED"},
    {0x8876024Bu, "DDERR_WRONGMODE"},
    {0x8876024Du, "DDERR_NOTPALETTIZED"},
    {0x8878000Au, "DSERR_ALLOCATED"},
    {0x8878001Eu, "DSERR_CONTROLUNAVAIL"},
    {0x88780032u, "DSERR_INVALIDCALL"},
    {0x88780046u, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064u, "DSERR_BADFORMAT"},
    {0x88780078u, "DSERR_NODRIVER"},
    {0x88780082u, "DSERR_ALREADYINITIALIZED"},
    {0x88780096u, "DSERR_BUFFERLOST"},
    {0x887800A0u, "DSERR_OTHERAPPHASPRIO"},
    {0x887800AAu, "DSERR_UNINITIALIZED"},
};

// Needs both the DirectDraw object and the window to exist already. The function name is passed on
// so that a failure is reported against the caller.
void SetCooperation(const char* function, DWORD level) {
    DD_CHECK(g_dd.directDraw->SetCooperativeLevel(WinGetWindow(), level), function,
             "DD2_SetCooperativeLevel");
}

constexpr DWORD kExclusive = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX;

// Appends each usable display mode to GraphicModes. Rejected modes also return DDENUMRET_OK, since
// any other answer would end the enumeration and lose the modes after them.
HRESULT DDrawEnumModesCallback(DDSURFACEDESC* desc, void*) {
    const DDPIXELFORMAT& pf = desc->ddpfPixelFormat;
    const int bits = int(pf.dwRGBBitCount);
    Log(100, "DDrawEnumModesCallback(): trying mode %dx%dx%d\n", int(desc->dwWidth), int(desc->dwHeight),
        bits);
    // Palettised modes get through this test only if they carry DDPF_RGB beside their palette
    // flag; the branch below then tells them apart.
    if ((pf.dwFlags & DDPF_RGB) == 0 || (desc->ddsCaps.dwCaps & DDSCAPS_MODEX) != 0) return DDENUMRET_OK;
    // Modes beyond the table's room are left out.
    if (GraphicModeCount >= MAX_GRAPHIC_MODES) return DDENUMRET_OK;
    GraphicMode mode{};
    mode.width = uint16_t(desc->dwWidth);
    mode.height = uint16_t(desc->dwHeight);
    if (pf.dwFlags & DDPF_PALETTEINDEXED8) {
        if (bits != 8) return DDENUMRET_OK;
        Log(80, "DDrawEnumModesCallback(): storing %d x %d 8 bit mode\n", int(desc->dwWidth),
            int(desc->dwHeight));
        mode.bytesPerPixel = 1;
        mode.kind = GFX_KIND_8BIT;
        mode.useStdVGA = (desc->ddsCaps.dwCaps & DDSCAPS_STANDARDVGAMODE) ? 1 : 0;
    } else {
        if (bits != 16 && bits != 24 && bits != 32) return DDENUMRET_OK;
        Log(80, "DDrawEnumModesCallback(): storing %d x %d %d bit mode\n", int(desc->dwWidth),
            int(desc->dwHeight), bits);
        // 16, 24 and 32 bits become 2, 3 and 4 bytes. A mode reported as 15 bits has been turned
        // away above, so the division leaves no remainder.
        mode.bytesPerPixel = uint16_t(bits / 8);
        mode.kind = uint8_t(bits == 16 ? GFX_KIND_16BIT : bits == 24 ? GFX_KIND_24BIT : GFX_KIND_32BIT);
        mode.useStdVGA = 0;
    }
    GraphicModes[GraphicModeCount++] = mode;
    return DDENUMRET_OK;
}

// Creates a surface and returns its version 3 interface. QueryInterface adds a reference, so
// releasing the first interface leaves exactly one, which the caller owns.
IDirectDrawSurface3* CreateSurface3(DDSURFACEDESC* desc) {
    IDirectDrawSurface* first = nullptr;
    DD_CHECK(g_dd.directDraw->CreateSurface(desc, &first, nullptr), "CreateSurface3", "DD2_CreateSurface");
    void* third = nullptr;
    DD_CHECK(first->QueryInterface(IID_IDirectDrawSurface3, &third), "CreateSurface3", "DDS_QueryInterface");
    first->Release();
    return static_cast<IDirectDrawSurface3*>(third);
}

DDPIXELFORMAT RgbFormat(DWORD bits, DWORD r, DWORD g, DWORD b) {
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    pf.dwFlags = DDPF_RGB;
    pf.dwRGBBitCount = bits;
    pf.dwRBitMask = r;
    pf.dwGBitMask = g;
    pf.dwBBitMask = b;
    return pf;
}

// Builds the primary, visible and drawing surfaces for the mode. Width, height, kind and a cleared
// flags field must already be in g_dd, and the cooperative level and display mode must be set,
// because the primary takes its format from the current display.
void CreateSurfaces(uint16_t flags) {
    const bool windowed = WinIsWindowed() != 0;
    const bool flippable = (flags & GFX_MODE_FLIPPABLE) != 0;
    const bool device3d = (flags & GFX_MODE_3D) != 0;
    Log(80, "CreateSurfaces(): creating primary surface...\n");
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    // Full screen, the back buffer hangs on the primary. In a window the primary is the shared
    // desktop, so the virtual screen gets the back buffer instead, further down.
    if (!windowed && flippable) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        desc.dwBackBufferCount = 1;
    }
    if (!windowed && device3d) desc.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE;
    g_dd.primary = CreateSurface3(&desc);

    if (!windowed) {
        Log(80, "CreateSurfaces(): fullscreen - VisibleScreen = PrimarySurface\n");
        g_dd.visible = g_dd.primary;
        // The extra reference lets visible and primary be released independently although they are
        // the same surface.
        g_dd.visible->AddRef();
    } else {
        Log(80, "CreateSurfaces(): creating visible surface (virtual screen)\n");
        DDPIXELFORMAT primaryFormat{};
        primaryFormat.dwSize = sizeof primaryFormat;
        DD_CHECK(g_dd.primary->GetPixelFormat(&primaryFormat), "CreateSurfaces", "DDS_GetPixelFormat");
        const bool primaryRgb =
            (primaryFormat.dwFlags & DDPF_RGB) != 0 && (primaryFormat.dwFlags & DDPF_PALETTEINDEXED8) == 0;
        // The virtual screen has the size of the chosen mode and lies in system memory, whatever
        // the size of the desktop.
        DDSURFACEDESC v{};
        v.dwSize = sizeof v;
        v.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        v.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        v.dwWidth = DWORD(g_dd.width);
        v.dwHeight = DWORD(g_dd.height);
        // Takes over the desktop's exact pixel format when the depths agree and records that a
        // plain blit will do. For example, a 16-bit mode on a 5-6-5 desktop also becomes 5-6-5 and
        // sets the flag, while on a 32-bit desktop it gets the 5-5-5 masks given here and
        // ShowScreen has to convert.
        auto own = [&](DWORD bits, DWORD r, DWORD g, DWORD b) {
            if (primaryRgb && primaryFormat.dwRGBBitCount == bits) {
                g_dd.flags |= DDRAW_FLAG_BLT_TO_PRIMARY;
                return primaryFormat;
            }
            return RgbFormat(bits, r, g, b);
        };
        switch (g_dd.kind) {
            case GFX_KIND_8BIT:
                // An 8-bit screen does not go through own(), so the direct blit flag stays clear
                // and ShowScreen uses GDI, even on a desktop that is itself palettised.
                v.ddpfPixelFormat = RgbFormat(8, 0, 0, 0);
                v.ddpfPixelFormat.dwFlags |= DDPF_PALETTEINDEXED8;
                break;
            case GFX_KIND_16BIT: v.ddpfPixelFormat = own(16, 0x7C00, 0x03E0, 0x001F); break;
            case GFX_KIND_24BIT: v.ddpfPixelFormat = own(24, 0xFF0000, 0x00FF00, 0x0000FF); break;
            case GFX_KIND_32BIT: v.ddpfPixelFormat = own(32, 0xFF0000, 0x00FF00, 0x0000FF); break;
            default: ABORT(kModule, "CreateSurfaces(): unknown surface format");
        }
        if (flippable) {
            v.dwFlags |= DDSD_BACKBUFFERCOUNT;
            v.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
            v.dwBackBufferCount = 1;
        }
        if (device3d) v.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE;
        g_dd.visible = CreateSurface3(&v);
    }

    if (flippable) {
        Log(80, "CreateSurfaces(): getting attached surface for DrawingSurface\n");
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        // GetAttachedSurface adds a reference to the back buffer, which is why drawing is released
        // on its own later.
        DD_CHECK(g_dd.visible->GetAttachedSurface(&caps, &g_dd.drawing), "CreateSurfaces",
                 "DDS3_GetAttachedSurface");
    } else {
        Log(80, "CreateSurfaces(): not flippable - DrawingSurface = VisibleSurface\n");
        g_dd.drawing = g_dd.visible;
        g_dd.drawing->AddRef();
    }
}

// Starts with an all-black palette; colours arrive later through DDrawSetPalette. It is attached
// to the visible surface, so CreateSurfaces must have run.
void CreateSurfacePalette() {
    Log(80, "CreateSurfacePalette(): creating...\n");
    PALETTEENTRY entries[256] = {};
    DD_CHECK(g_dd.directDraw->CreatePalette(DDPCAPS_8BIT, entries, &g_dd.palette, nullptr),
             "CreateSurfacePalette", "DD2_CreatePalette");
    // SetPalette fails on a lost surface and that would be fatal, so lost ones are brought back
    // first.
    RestoreLostSurfaces();
    DD_CHECK(g_dd.visible->SetPalette(g_dd.palette), "CreateSurfacePalette", "DDS3_SetPalette");
}

// The palette must exist; DDrawRestoreMode checks this before calling.
void DestroySurfacePalette() {
    Log(80, "DestroySurfacePalette(): destroying...\n");
    g_dd.palette->Release();
    g_dd.palette = nullptr;
}

// Drops this pointer's reference and clears it, so a second call, or one for a surface never
// created, does nothing.
void ReleaseSurface(IDirectDrawSurface3** surface) {
    if (*surface != nullptr) (*surface)->Release();
    *surface = nullptr;
}

// Restore gives a lost surface its memory back but not its picture, so the contents have to be
// drawn again. Any failure of IsLost other than a lost surface is fatal.
void RestoreOne(IDirectDrawSurface3* surface) {
    if (surface == nullptr) return;
    HRESULT lost = surface->IsLost();
    if (lost == DDERR_SURFACELOST) {
        DD_CHECK(surface->Restore(), "RestoreLostSurfaces", "DDS3_Restore");
    } else if (FAILED(lost)) {
        CallFailed(__LINE__, "RestoreLostSurfaces", "DDS3_IsLost", lost);
    }
}

// Returning TRUE moves on to the next device and FALSE ends the search. A match by name is not
// enough: the device must also open and offer DirectDraw 2 before its capabilities are read.
BOOL EnumDeviceCallback(GUID* guid, char* description, char* name, void*) {
    // The wanted device by its name or by "description (name)"; without a name any device of its own.
    if (g_wantedDevice[0] != '\0') {
        char both[300];
        std::snprintf(both, sizeof both, "%s (%s)", description, name);
        if (strcasecmp(g_wantedDevice, name) != 0 && strcasecmp(g_wantedDevice, both) != 0) return TRUE;
    } else if (guid == nullptr) {
        return TRUE;
    }
    IDirectDraw* candidate = nullptr;
    if (FAILED(DirectDrawCreate(guid, &candidate, nullptr))) return TRUE;
    void* second = nullptr;
    BOOL goOn = TRUE;
    if (!FAILED(candidate->QueryInterface(IID_IDirectDraw2, &second))) {
        IDirectDraw2* device = static_cast<IDirectDraw2*>(second);
        // Both structures need dwSize filled in before GetCaps accepts them. The 3D test looks at
        // the driver's capabilities only, not at those of the software emulation in hel.
        DDCAPS caps{}, hel{};
        caps.dwSize = hel.dwSize = sizeof(DDCAPS);
        if (FAILED(device->GetCaps(&caps, &hel))) {
            goOn = FALSE;
        } else if ((caps.dwCaps & DDCAPS_3D) != 0) {
            if (guid != nullptr) g_guidBuffer = *guid;
            goOn = FALSE;
        }
        // The device was opened only to be questioned, so both interfaces are released on the way
        // out; DDrawInit opens the chosen one again.
        device->Release();
    }
    candidate->Release();
    return goOn;
}

} // namespace

// Opens the device and fills the mode table; no mode is set yet. A second call without DDrawUninit
// in between is fatal, as it would overwrite a live object.
void DDrawInit() {
    if (g_dd.directDraw != nullptr) ABORT(kModule, "DDrawInit(): already initialised");
    // DDrawInit may run again after DDrawUninit, but the exit handler must be registered just
    // once, so this flag lives outside g_dd, which is reset below.
    if (!g_atExitRegistered) {
        if (std::atexit(AtExitDDrawUninit) != 0) ABORT(kModule, "DDrawInit(): atexit() failed");
        g_atExitRegistered = true;
    }
    g_dd = DDrawState{};
    IDirectDraw* first = nullptr;
    HRESULT created = DirectDrawCreate(g_guidPointer, &first, nullptr);
    // A chosen device that cannot be opened gives way to the default one; only when that fails too
    // is the error fatal.
    if (FAILED(created) && g_guidPointer != nullptr) created = DirectDrawCreate(nullptr, &first, nullptr);
    if (FAILED(created)) CallFailed(__LINE__, "DDrawInit", "DirectDrawCreate", created);
    void* second = nullptr;
    DD_CHECK(first->QueryInterface(IID_IDirectDraw2, &second), "DDrawInit", "DD_QueryInterface");
    first->Release();
    g_dd.directDraw = static_cast<IDirectDraw2*>(second);
    // Full screen, the modes are enumerated at the exclusive level, which then drops back to
    // normal until DDrawSetMode raises it again.
    if (!WinIsWindowed()) SetCooperation("DDrawInit", kExclusive);
    // The callback only appends, so without this a second initialisation would list the modes
    // twice.
    GraphicModeCount = 0;
    DD_CHECK(
        g_dd.directDraw->EnumDisplayModes(DDEDM_STANDARDVGAMODES, nullptr, nullptr, DDrawEnumModesCallback),
        "DDrawInit", "DD2_EnumDisplayModes");
    if (!WinIsWindowed()) SetCooperation("DDrawInit", DDSCL_NORMAL);
}

// Puts the desktop's mode back and lets go of DirectDraw. Surfaces and palette are not touched
// here, so DDrawRestoreMode comes first. Without a DirectDraw object it does nothing.
void DDrawUninit() {
    if (g_dd.directDraw == nullptr) return;
    DD_CHECK(g_dd.directDraw->RestoreDisplayMode(), "DDrawUninit", "DD2_RestoreDisplayMode");
    SetCooperation("DDrawUninit", DDSCL_NORMAL);
    g_dd.directDraw->Release();
    g_dd.directDraw = nullptr;
}

// Releases whatever is still held when the program exits. Each pointer is tested, so it works from
// any stage, including after an orderly DDrawUninit. No result is checked, which keeps the handler
// from raising a fatal error during the exit. The surfaces and palette go before the DirectDraw
// object that created them.
void AtExitDDrawUninit() {
    if (g_dd.drawing != nullptr) {
        Log(80, "AtExitDDrawUninit(): releasing DrawingSurface surface\n");
        ReleaseSurface(&g_dd.drawing);
    }
    if (g_dd.visible != nullptr) {
        Log(80, "AtExitDDrawUninit(): releasing VisibleScreen surface\n");
        ReleaseSurface(&g_dd.visible);
    }
    if (g_dd.primary != nullptr) {
        Log(80, "AtExitDDrawUninit(): releasing virtual PhysicalScreen surface\n");
        ReleaseSurface(&g_dd.primary);
    }
    if (g_dd.palette != nullptr) {
        Log(80, "AtExitDDrawUninit(): releasing palette\n");
        g_dd.palette->Release();
        g_dd.palette = nullptr;
    }
    if (g_dd.directDraw != nullptr) {
        Log(80, "AtExitDDrawUninit(): releasing direct draw\n");
        g_dd.directDraw->Release();
        g_dd.directDraw = nullptr;
    }
}

// The order matters: cooperative level, then window size or display mode, then surfaces, then
// palette. A mode set earlier has to be restored first, because CreateSurfaces overwrites the
// surface pointers without releasing them.
void DDrawSetMode(const GraphicMode& mode, uint16_t flags) {
    const char* function = "DDrawSetMode";
    Log(40, "DDrawSetMode(): Setting mode %dx%d %d bit - type %d\n", mode.width, mode.height,
        mode.bytesPerPixel * 8, mode.kind);
    if (g_dd.directDraw == nullptr) ABORT(kModule, "DDrawSetMode(): not initialised");
    g_dd.flags = 0;
    g_dd.width = mode.width;
    g_dd.height = mode.height;
    g_dd.kind = mode.kind;
    if (WinIsWindowed()) {
        Log(80, "DDrawSetMode(): windowed mode\n");
        SetCooperation(function, DDSCL_NORMAL);
        WinSetClientSize(mode.width, mode.height);
    } else {
        Log(80, "DDrawSetMode(): fullscreen mode\n");
        SetCooperation(function, kExclusive);
        // The standard VGA flag is accepted for 320x200 in 8 bits alone; any other combination is
        // fatal before the display is touched.
        if (mode.useStdVGA && !(mode.width == 320 && mode.height == 200 && mode.kind == GFX_KIND_8BIT))
            ABORT(kModule, "DDrawSetMode(): UseStdVGAFlag set, but mode is not 320x200,8bit");
        DD_CHECK(g_dd.directDraw->SetDisplayMode(mode.width, mode.height, DWORD(mode.bytesPerPixel) * 8, 0,
                                                 mode.useStdVGA ? DDSDM_STANDARDVGAMODE : 0),
                 function, "DD2_SetDisplayMode");
    }
    CreateSurfaces(flags);
    if (mode.kind == GFX_KIND_8BIT) CreateSurfacePalette();
    // Pixel address and pitch stay empty until DDrawBeginDraw locks the surface.
    g_dd.screen = Buffer{};
    g_dd.screen.width16 = int16_t(mode.width);
    g_dd.screen.height16 = int16_t(mode.height);
    g_dd.screen.width = mode.width;
    g_dd.screen.height = mode.height;
    g_dd.locks = 0;
    // Registered last, so that a paint message reaching the procedure finds the surfaces in place.
    g_dd.procSlot = int16_t(WinAddWindowProc(DDrawWindowProc));
}

// The window procedure is removed first, so no paint message can reach surfaces that are being
// released. DirectDraw itself stays open, ready for another DDrawSetMode. Fields already cleared
// are skipped.
void DDrawRestoreMode() {
    Log(40, "DDrawRestoreMode(): restoring mode\n");
    if (g_dd.procSlot >= 0) WinRemoveWindowProc(uint16_t(g_dd.procSlot));
    g_dd.procSlot = -1;
    if (g_dd.palette != nullptr) DestroySurfacePalette();
    ReleaseSurface(&g_dd.drawing);
    ReleaseSurface(&g_dd.visible);
    ReleaseSurface(&g_dd.primary);
    if (WinIsWindowed()) {
        SetCooperation("DDrawRestoreMode", DDSCL_NORMAL);
        // Has the whole client area painted again, now without the virtual screen.
        InvalidateRect(WinGetWindow(), nullptr, TRUE);
    }
}

// Gives out the screen buffer, locking the surface on the outermost call only. Each call needs a
// matching DDrawEndDraw, and the pixel address is valid only until the last of these.
void DDrawBeginDraw(Buffer** screen) {
    if (g_dd.drawing == nullptr) ABORT(kModule, "DDrawBeginDraw(): no mode set");
    RestoreLostSurfaces();
    if (g_dd.locks == 0) {
        DDSURFACEDESC desc{};
        desc.dwSize = sizeof desc;
        // DDLOCK_WAIT retries while the surface is busy instead of failing, which would be fatal
        // here.
        DD_CHECK(g_dd.drawing->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_NOSYSLOCK, nullptr),
                 "DDrawBeginDraw", "DDS3_Lock");
        g_dd.screen.pixels = static_cast<uint8_t*>(desc.lpSurface);
        // The pitch can be larger than width times bytes per pixel, so rows must be stepped by
        // bytesPerLine. Both values can change with each lock and must not be kept.
        g_dd.screen.bytesPerLine = uint32_t(desc.lPitch);
    }
    ++g_dd.locks;
    *screen = &g_dd.screen;
}

// Clears the caller's pointer so it cannot be used after the unlock, then closes one level of
// drawing.
void DDrawEndDraw(Buffer** screen, int32_t x, int32_t y, int32_t w, int32_t h) {
    *screen = nullptr;
    --g_dd.locks;
    // With two nested begins, the first end takes the count from 2 to 1 and stops here; the second
    // takes it to 0 and unlocks. Only that last call's rectangle is invalidated, so it has to
    // cover what the inner levels drew.
    if (g_dd.locks >= 1) return;
    g_dd.locks = 0;
    RestoreLostSurfaces();
    DD_CHECK(g_dd.drawing->Unlock(nullptr), "DDrawEndDraw", "DDS3_Unlock");
    // In a window the drawn pixels are only in the virtual screen; invalidating the area brings a
    // WM_PAINT, whose handler copies it to the desktop. Zero or negative sizes unlock without
    // showing anything.
    if (WinIsWindowed() && w > 0 && h > 0) {
        RECT r{x, y, x + w, y + h};
        InvalidateRect(WinGetWindow(), &r, TRUE);
    }
}

void DDrawEndDrawAll(Buffer** screen) {
    DDrawEndDraw(screen, 0, 0, g_dd.width, g_dd.height);
}

// Expects 256 red, green, blue triples with values from 0 to 63. The shift by two scales them to
// bytes, so 63 becomes 252; a larger value would lose its top bits, 64 becoming 0.
void DDrawSetPalette(const uint8_t* palette) {
    if (g_dd.palette == nullptr) ABORT(kModule, "DDrawSetPalette(): error - no palette to set!");
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
        entries[i].peRed = uint8_t(palette[3 * i] << 2);
        entries[i].peGreen = uint8_t(palette[3 * i + 1] << 2);
        entries[i].peBlue = uint8_t(palette[3 * i + 2] << 2);
        entries[i].peFlags = 0;
    }
    DD_CHECK(g_dd.palette->SetEntries(0, 0, 256, entries), "DDrawSetPalette", "DDP_SetEntries");
    RestoreLostSurfaces();
    DD_CHECK(g_dd.visible->SetPalette(g_dd.palette), "DDrawSetPalette", "DDS3_SetPalette");
}

// Translates a DirectDraw pixel format into the colour module's description. A 5-5-5 format, for
// example, gives an allMask of 0x7FFF with 16 bits and 2 bytes per pixel.
void DDrawPixelFormat2ColFmt(const DDPIXELFORMAT& format, ColourFormat* out) {
    if ((format.dwFlags & (DDPF_RGB | DDPF_ALPHA)) == 0)
        ABORT(kModule, "DDrawPixelFormat2ColFmt(): non-rgb pixel formats cannot be converted");
    *out = ColourFormat{};
    // Palettised formats have no component masks, so the result stays all zero, including its
    // bytes per pixel. Callers can get this for an 8-bit screen.
    if (format.dwFlags &
        (DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXED8))
        return;
    uint32_t all = 0;
    if (format.dwFlags & DDPF_RGB) {
        Mask2ColComponent(format.dwRBitMask, &out->red);
        Mask2ColComponent(format.dwGBitMask, &out->green);
        Mask2ColComponent(format.dwBBitMask, &out->blue);
        all |= format.dwRBitMask | format.dwGBitMask | format.dwBBitMask;
    }
    // The alpha mask is read only when a flag declares it; otherwise the alpha component stays
    // zero and out of allMask.
    if (format.dwFlags & (DDPF_ALPHAPIXELS | DDPF_ALPHA)) {
        Mask2ColComponent(format.dwRGBAlphaBitMask, &out->alpha);
        all |= format.dwRGBAlphaBitMask;
    }
    out->allMask = all;
    out->bytesPerPixel = format.dwRGBBitCount / 8;
    out->bitsPerPixel = format.dwRGBBitCount;
}

// A mode must be set, because the visible surface is used without a test.
void DDrawGetScreenColourFormat(ColourFormat* format) {
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    DD_CHECK(g_dd.visible->GetPixelFormat(&pf), "DDrawGetScreenColourFormat", "DDS3_GetPixelFormat");
    DDrawPixelFormat2ColFmt(pf, format);
}

// Converts a colour given in the ColFormatRGB24 layout to the pixel value this surface would
// store, by reading the surface's own format on each call.
uint32_t DDrawColorMatch3(IDirectDrawSurface3* surface, uint32_t colour) {
    if (surface == nullptr) FatalError("DDrawColorMatch3(): NULL surface pointer\n");
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof pf;
    DD_CHECK(surface->GetPixelFormat(&pf), "DDrawColorMatch3", "IDirectDrawSurface3_GetPixelFormat");
    ColourFormat format;
    DDrawPixelFormat2ColFmt(pf, &format);
    return ColConvertPixel(colour, ColFormatRGB24, format);
}

// Works only for a mode set with GFX_MODE_FLIPPABLE, since Flip fails on a surface without a back
// buffer. The surface pointers stay the same while the memory behind them is exchanged, so drawing
// goes on through the same pointer.
void DDrawFlipBuffers() {
    Log(80, "DDrawFlipBuffers(): flipping surfaces\n");
    DD_CHECK(g_dd.visible->Flip(nullptr, DDFLIP_WAIT), "DDrawFlipBuffers", "DDS3_Flip");
    // Flipping the virtual screen changes nothing on the desktop until the window is painted.
    if (WinIsWindowed()) InvalidateRect(WinGetWindow(), nullptr, TRUE);
}

// Brings the surface that GDI draws on to the front, so that menus and dialogs can be seen full
// screen. The result of the flip is ignored, and values of show other than 1 do nothing.
void DDrawFlipToGDI(int show) {
    if (WinIsWindowed() || g_dd.directDraw == nullptr || show != 1) return;
    g_dd.directDraw->FlipToGDISurface();
    DrawMenuBar(WinGetWindow());
    RedrawWindow(WinGetWindow(), nullptr, nullptr, RDW_FRAME);
}

// Missing surfaces are skipped, so this can be called before a mode is set. Where two pointers
// name one surface, the second check finds it already restored.
void RestoreLostSurfaces() {
    RestoreOne(g_dd.primary);
    RestoreOne(g_dd.drawing);
    RestoreOne(g_dd.visible);
}

// Copies part of the virtual screen to the window's place on the desktop. The rectangle is in
// client coordinates, and one that is empty after clipping is ignored.
void ShowScreen(const RECT& rect) {
    RestoreLostSurfaces();
    if (g_dd.visible == nullptr || g_dd.primary == nullptr) return;
    // Only the virtual screen's own area can be shown.
    RECT r{std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0), std::min<LONG>(rect.right, g_dd.width),
           std::min<LONG>(rect.bottom, g_dd.height)};
    if (r.right <= r.left || r.bottom <= r.top) return;
    int32_t ox = 0, oy = 0;
    WinClientOrigin(&ox, &oy);
    if (g_dd.flags & DDRAW_FLAG_BLT_TO_PRIMARY) {
        // The primary covers the whole desktop, so the target is shifted by the client origin:
        // with the origin at 100,50, the area 0,0 to 320,200 lands at 100,50 to 420,250.
        RECT dest{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy};
        DD_CHECK(g_dd.primary->Blt(&dest, g_dd.visible, &r, DDBLT_WAIT, nullptr), "ShowScreen", "DDS3_Blt");
        return;
    }
    // The formats may differ here, and GDI converts the colours as it copies.
    HDC visibleDC = nullptr, primaryDC = nullptr;
    DD_CHECK(g_dd.visible->GetDC(&visibleDC), "ShowScreen", "DDS3_GetDC");
    DD_CHECK(g_dd.primary->GetDC(&primaryDC), "ShowScreen", "DDS3_GetDC");
    BOOL copied = BitBlt(primaryDC, ox + r.left, oy + r.top, r.right - r.left, r.bottom - r.top, visibleDC,
                         r.left, r.top, SRCCOPY);
    DD_CHECK(g_dd.primary->ReleaseDC(primaryDC), "ShowScreen", "DDS3_ReleaseDC");
    DD_CHECK(g_dd.visible->ReleaseDC(visibleDC), "ShowScreen", "DDS3_ReleaseDC");
    // Checked only after both device contexts are released, since a surface stays locked while its
    // context is held.
    if (!copied) ABORT(kModule, "ShowScreen(): BitBlt() failed");
}

// Handles painting and background erasing and passes every other message on.
LRESULT DDrawWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT && WinIsWindowed()) {
        PAINTSTRUCT paint;
        // BeginPaint marks the area as painted; without it Windows would keep sending WM_PAINT.
        BeginPaint(window, &paint);
        ShowScreen(paint.rcPaint);
        EndPaint(window, &paint);
        return 0;
    }
    // A non-zero answer tells Windows the background is done, so the window is not cleared before
    // each copy.
    if (message == WM_ERASEBKGND) return 1;
    return WinPassMessageOn(window, message, w, l);
}

// Returns to the level that suits the current display: normal in a window, exclusive full screen.
// It does nothing before DDrawInit.
void DDrawSetCooperativeLevelStandard() {
    if (g_dd.directDraw == nullptr) return;
    SetCooperation("DDrawSetCooperativeLevelStandard", WinIsWindowed() ? DDSCL_NORMAL : kExclusive);
}

void DDrawSetCooperativeLevelNormal() {
    if (g_dd.directDraw == nullptr) return;
    SetCooperation("DDrawSetCooperativeLevelNormal", DDSCL_NORMAL);
}

// Chooses the device that the next DDrawInit opens, so it has to run before it. In a window, or
// when the default is forced, no search is made.
void DDrawGetDirectDrawGuid(const char* name, int forceDefault) {
    Log(10, "DDrawGetDirectDrawGuid: Initialising...\n");
    if (WinIsWindowed() || forceDefault != 0) {
        g_guidPointer = nullptr;
        return;
    }
    // The callback reads the wanted name from this global; names longer than 127 characters are
    // cut.
    std::snprintf(g_wantedDevice, sizeof g_wantedDevice, "%s", name != nullptr ? name : "");
    g_guidBuffer = GUID{};
    DD_CHECK(DirectDrawEnumerateA(EnumDeviceCallback, nullptr), "DDrawGetDirectDrawGuid",
             "DirectDrawEnumerate");
    g_guidPointer = &g_guidBuffer;
}

void DDrawResetDirectDrawGuid() {
    Log(10, "DDrawResetDirectDrawGuid: Reseting...\n");
    g_guidPointer = nullptr;
}

// The text is in a static buffer that the next call overwrites, so it must be used or copied
// before then. Unlisted codes come back as hexadecimal, never as null.
const char* DirectXErrorName(HRESULT code) {
    static char name[64];
    const uint32_t key = uint32_t(code);
    for (const ErrorName& e : kErrorNames) {
        if (e.code == key) {
            std::snprintf(name, sizeof name, "%s", e.name);
            return name;
        }
    }
    std::snprintf(name, sizeof name, "unknown HRESULT (0x%08X)", key);
    return name;
}

int DDrawIsInitialised() {
    return g_dd.directDraw != nullptr ? 1 : 0;
}

uint32_t DDrawFlags() {
    return g_dd.flags;
}

int32_t DDrawLockCount() {
    return g_dd.locks;
}

// A borrowed pointer: no reference is added, so the caller must not release it or keep it past
// DDrawRestoreMode. It is null when no mode is set. The two getters below work alike.
IDirectDrawSurface3* DDrawVisibleScreen() {
    return g_dd.visible;
}

IDirectDrawSurface3* DDrawDrawingSurface() {
    return g_dd.drawing;
}

IDirectDrawSurface3* DDrawPrimarySurface() {
    return g_dd.primary;
}
