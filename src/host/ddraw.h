// Our stand-in for the parts of DirectDraw and GDI that the display layer uses, over SDL2.
// Surfaces are byte arrays with a pixel format and a pitch; what reaches the screen (the primary
// surface in full screen, the window's picture in a window) is shown through a streaming texture
// scaled into the window with its aspect kept.
#pragma once

#include <cstdint>

#include "host/windows.h"

using HRESULT = int32_t;
using ULONG = uint32_t;

// The 16 bytes that identify a COM interface.
struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
using REFIID = const GUID&;

// Passed to QueryInterface to get from the first version of an interface to the later one:
// DirectDrawCreate and CreateSurface hand out IDirectDraw and IDirectDrawSurface, while most of
// the methods are declared on IDirectDraw2 and IDirectDrawSurface3.
extern const GUID IID_IDirectDraw2;
extern const GUID IID_IDirectDrawSurface3;

// Tests the sign alone, so positive results count as success along with DD_OK.
inline bool FAILED(HRESULT result) {
    return result < 0;
}

// The upper half holds the failure bit and DirectDraw's facility number, the lower half the code:
// 430 is 0x1AE and gives 0x887601AE. With the top bit set the result is negative, as FAILED needs.
constexpr HRESULT MakeDDResult(uint32_t code) {
    return HRESULT(0x88760000u | code);
}

// Result codes: the COM ones and those this host can return. The objects are made only by the
// host (DirectDrawCreate, CreateSurface, CreatePalette) and freed by their last Release.
constexpr HRESULT DD_OK = 0;
constexpr HRESULT E_PENDING = HRESULT(0x8000000Au);
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_ACCESSDENIED = HRESULT(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
// This and the next three are second names for the COM codes above, so a switch cannot have a case
// for both names of a pair.
constexpr HRESULT DDERR_GENERIC = E_FAIL;
constexpr HRESULT DDERR_INVALIDPARAMS = E_INVALIDARG;
constexpr HRESULT DDERR_UNSUPPORTED = E_NOTIMPL;
constexpr HRESULT DDERR_OUTOFMEMORY = E_OUTOFMEMORY;
constexpr HRESULT DDERR_ALREADYINITIALIZED = MakeDDResult(5);
constexpr HRESULT DDERR_INVALIDCAPS = MakeDDResult(100);
constexpr HRESULT DDERR_INVALIDMODE = MakeDDResult(120);
constexpr HRESULT DDERR_INVALIDOBJECT = MakeDDResult(130);
constexpr HRESULT DDERR_INVALIDPIXELFORMAT = MakeDDResult(145);
constexpr HRESULT DDERR_INVALIDRECT = MakeDDResult(150);
constexpr HRESULT DDERR_NOEXCLUSIVEMODE = MakeDDResult(225);
constexpr HRESULT DDERR_NOTFOUND = MakeDDResult(255);
constexpr HRESULT DDERR_SURFACEBUSY = MakeDDResult(430);
// In DirectDraw this means that the surface's memory is gone: Restore gets the memory back but not
// the picture, which has to be drawn again.
constexpr HRESULT DDERR_SURFACELOST = MakeDDResult(450);
constexpr HRESULT DDERR_UNSUPPORTEDFORMAT = MakeDDResult(510);
constexpr HRESULT DDERR_WASSTILLDRAWING = MakeDDResult(540);
constexpr HRESULT DDERR_NOCOOPERATIVELEVELSET = MakeDDResult(212);
constexpr HRESULT DDERR_PRIMARYSURFACEALREADYEXISTS = MakeDDResult(564);
constexpr HRESULT DDERR_NOTFLIPPABLE = MakeDDResult(582);
constexpr HRESULT DDERR_NOTLOCKED = MakeDDResult(584);
constexpr HRESULT DDERR_WRONGMODE = MakeDDResult(587);
constexpr HRESULT DDERR_NOTPALETTIZED = MakeDDResult(589);

// What an enumeration callback returns to stop or go on. Zero stops here although DD_OK is also
// zero, so a callback that returns DD_OK ends the enumeration after its first item.
constexpr HRESULT DDENUMRET_CANCEL = 0;
constexpr HRESULT DDENUMRET_OK = 1;

// Cooperative levels.
constexpr DWORD DDSCL_FULLSCREEN = 0x0001;
constexpr DWORD DDSCL_NORMAL = 0x0008;
// DirectDraw accepts this only together with DDSCL_FULLSCREEN.
constexpr DWORD DDSCL_EXCLUSIVE = 0x0010;
constexpr DWORD DDSCL_ALLOWMODEX = 0x0040;

constexpr DWORD DDEDM_STANDARDVGAMODES = 0x0002;
// Belongs to SetDisplayMode, while the flag above belongs to EnumDisplayModes; their values
// differ, so they cannot be exchanged.
constexpr DWORD DDSDM_STANDARDVGAMODE = 0x0001;

// Pixel format flags.
constexpr DWORD DDPF_ALPHAPIXELS = 0x0001;
constexpr DWORD DDPF_ALPHA = 0x0002;
constexpr DWORD DDPF_PALETTEINDEXED4 = 0x0008;
constexpr DWORD DDPF_PALETTEINDEXED8 = 0x0020;
constexpr DWORD DDPF_RGB = 0x0040;
constexpr DWORD DDPF_PALETTEINDEXED1 = 0x0800;
constexpr DWORD DDPF_PALETTEINDEXED2 = 0x1000;

// Surface capabilities.
constexpr DWORD DDSCAPS_BACKBUFFER = 0x00000004;
constexpr DWORD DDSCAPS_COMPLEX = 0x00000008;
constexpr DWORD DDSCAPS_FLIP = 0x00000010;
constexpr DWORD DDSCAPS_FRONTBUFFER = 0x00000020;
constexpr DWORD DDSCAPS_OFFSCREENPLAIN = 0x00000040;
constexpr DWORD DDSCAPS_PRIMARYSURFACE = 0x00000200;
constexpr DWORD DDSCAPS_SYSTEMMEMORY = 0x00000800;
constexpr DWORD DDSCAPS_3DDEVICE = 0x00002000;
constexpr DWORD DDSCAPS_MODEX = 0x00200000;
constexpr DWORD DDSCAPS_STANDARDVGAMODE = 0x00400000;

// Which fields of a surface description hold.
constexpr DWORD DDSD_CAPS = 0x00000001;
// These bits go into DDSURFACEDESC::dwFlags, and a field whose bit is clear is not to be relied
// on. A description with caps, height and width carries 1 + 2 + 4 = 7.
constexpr DWORD DDSD_HEIGHT = 0x00000002;
constexpr DWORD DDSD_WIDTH = 0x00000004;
constexpr DWORD DDSD_PITCH = 0x00000008;
constexpr DWORD DDSD_BACKBUFFERCOUNT = 0x00000020;
constexpr DWORD DDSD_LPSURFACE = 0x00000800;
constexpr DWORD DDSD_PIXELFORMAT = 0x00001000;

constexpr DWORD DDLOCK_WAIT = 0x00000001;
constexpr DWORD DDLOCK_NOSYSLOCK = 0x00000800;
// Has the same value as DDLOCK_WAIT but goes to Flip; Blt has its own wait bit far higher up, so
// each wait flag fits only its own call.
constexpr DWORD DDFLIP_WAIT = 0x00000001;
constexpr DWORD DDBLT_WAIT = 0x01000000;

constexpr DWORD DDPCAPS_8BIT = 0x00000004;
constexpr DWORD DDPCAPS_ALLOW256 = 0x00000040;

constexpr DWORD DDCAPS_3D = 0x00000001;

// For RGB formats the masks say which bits of a pixel hold each colour: 16-bit 5-6-5 has 0xF800
// for red, 0x07E0 for green and 0x001F for blue. Code that writes pixels should go by the masks,
// since 5-5-5 has the same bit count.
struct DDPIXELFORMAT {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    DWORD dwRGBBitCount;
    DWORD dwRBitMask;
    DWORD dwGBitMask;
    DWORD dwBBitMask;
    DWORD dwRGBAlphaBitMask;
};

struct DDSCAPS {
    DWORD dwCaps;
};

// Has fewer fields than the DDSURFACEDESC of Windows, so its size and offsets are its own. Height
// comes before width, which matters when it is filled by position.
struct DDSURFACEDESC {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    // Bytes from one row to the next, which can be more than the width takes. With a pitch of 1280
    // and 2 bytes a pixel, the pixel at x 3, y 2 is at 2 x 1280 + 3 x 2 = 2566.
    LONG lPitch;
    DWORD dwBackBufferCount;
    void* lpSurface;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
};

struct DDCAPS {
    DWORD dwSize;
    DWORD dwCaps;
};

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Declared but not defined here, so pointers to it can be passed along but not looked into.
struct DDBLTFX;
struct IUnknown;
// A struct of its own for each handle makes HDC and HRGN different pointer types, so the compiler
// refuses one in place of the other.
struct HDC__;
using HDC = HDC__*;
struct HRGN__;
using HRGN = HRGN__*;

// No method in these classes is virtual, so a call goes by the declared type of the pointer, and
// the objects lack the method table that real COM objects have.
class IDirectDrawPalette {
public:
    ULONG AddRef();
    ULONG Release();
    // Sets count entries from start on, so entries must point to at least count of them.
    HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries);
    HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, PALETTEENTRY* entries);
};

class IDirectDrawSurface {
public:
    HRESULT QueryInterface(REFIID iid, void** out);
    ULONG AddRef();
    ULONG Release();
};

// A surface of this type converts to IDirectDrawSurface without a cast; the other direction goes
// through QueryInterface.
class IDirectDrawSurface3 : public IDirectDrawSurface {
public:
    HRESULT GetAttachedSurface(const DDSCAPS* caps, IDirectDrawSurface3** out);
    // In DirectDraw the pointer and pitch given back in desc hold only until the matching Unlock.
    HRESULT Lock(const RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
    HRESULT Unlock(void* rect);
    HRESULT IsLost();
    HRESULT Restore();
    HRESULT GetPixelFormat(DDPIXELFORMAT* format);
    HRESULT SetPalette(IDirectDrawPalette* palette);
    HRESULT Flip(IDirectDrawSurface3* target, DWORD flags);
    HRESULT Blt(const RECT* dest, IDirectDrawSurface3* source, const RECT* sourceRect, DWORD flags,
                DDBLTFX* fx);
    // Pairs with ReleaseDC, which takes the same device context back.
    HRESULT GetDC(HDC* dc);
    HRESULT ReleaseDC(HDC dc);
};

using LPDDENUMMODESCALLBACK = HRESULT (*)(DDSURFACEDESC* desc, void* context);
using LPDDENUMCALLBACKA = BOOL (*)(GUID* guid, char* description, char* name, void* context);

class IDirectDraw {
public:
    HRESULT QueryInterface(REFIID iid, void** out);
    ULONG AddRef();
    ULONG Release();
};

class IDirectDraw2 : public IDirectDraw {
public:
    // DirectDraw wants this called before surfaces are created; DDERR_NOCOOPERATIVELEVELSET is its
    // code for a call that comes too early.
    HRESULT SetCooperativeLevel(HWND window, DWORD flags);
    HRESULT EnumDisplayModes(DWORD flags, DDSURFACEDESC* match, void* context,
                             LPDDENUMMODESCALLBACK callback);
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bits, DWORD refresh, DWORD flags);
    HRESULT RestoreDisplayMode();
    HRESULT FlipToGDISurface();
    HRESULT GetCaps(DDCAPS* driverCaps, DDCAPS* helCaps);
    HRESULT CreatePalette(DWORD flags, const PALETTEENTRY* entries, IDirectDrawPalette** out,
                          IUnknown* outer);
    HRESULT CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** out, IUnknown* outer);
};

HRESULT DirectDrawCreate(GUID* guid, IDirectDraw** out, IUnknown* outer);
HRESULT DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, void* context);

// GDI: the copy between device contexts of surfaces, and window painting.

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr UINT RDW_INVALIDATE = 0x0001;
constexpr UINT RDW_FRAME = 0x0400;

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

// Copies w x h pixels, converting from the source's format (through its palette when it has one)
// into the destination's. Zero on failure.
BOOL BitBlt(HDC dest, int x, int y, int w, int h, HDC source, int sx, int sy, DWORD rop);
// Each BeginPaint needs an EndPaint with the same window and PAINTSTRUCT.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
BOOL InvalidateRgn(HWND window, HRGN region, BOOL erase);
BOOL DrawMenuBar(HWND window);
BOOL RedrawWindow(HWND window, const RECT* rect, HRGN region, UINT flags);
