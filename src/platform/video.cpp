#include "platform/video.h"

#include <algorithm>
#include <cstdio>

#include "host/windows.h"
#include "platform/animplay.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/memory.h"
#include "platform/poll.h"
#include "platform/timerint.h"
#include "platform/winlib.h"

FilmClip FilmClips[FILM_CLIP_COUNT] = {
    {"intro\\stad.fil", 6.25f, 400, 300, true, 0},
};

ClipSoundHooks ClipSound = {};

namespace {

constexpr const char kModule[] = "video";
constexpr int kEscapeScanCode = 1;

// Escape seen since the last look. The keyboard layer's KeyHit takes this over once it exists.
bool g_escapeHit = false;

LRESULT EscapeWatch(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_KEYDOWN && ((l >> KF_SCAN_SHIFT) & 0xFF) == kEscapeScanCode &&
        (l & KF_EXTENDED_BIT) == 0)
        g_escapeHit = true;
    return WinPassMessageOn(window, message, w, l);
}

bool EscapeHit() {
    bool hit = g_escapeHit;
    g_escapeHit = false;
    return hit;
}

void SoundStep(void (*hook)(const FilmClip&), const FilmClip& clip) {
    if (clip.hasSound && hook != nullptr) hook(clip);
}

} // namespace

int16_t ChooseFilmMode(int width, int height) {
    int16_t best = -1;
    uint32_t bestArea = 0;
    for (int i = 0; i < GraphicModeCount; ++i) {
        const GraphicMode& m = GraphicModes[i];
        if (m.kind != GFX_KIND_8BIT || m.width < width || m.height < height) continue;
        const uint32_t area = uint32_t(m.width) * m.height;
        if (best < 0 || area < bestArea) {
            best = int16_t(i);
            bestArea = area;
        }
    }
    return best;
}

void VidPlayClip(int number) {
    if (number != 0) ABORT(kModule, "VidPlayClip(): bad clip number");
    FilmClip& clip = FilmClips[number];
    SoundStep(ClipSound.load, clip);

    FilmHandle* film = OpenFilm(clip.filmName);
    if (film == nullptr) {
        // Nothing to size a mode by and nothing to show: the run goes on without the clip.
        std::printf("Warning: VidPlayClip(): '%s' is not a film\n", clip.filmName);
        SoundStep(ClipSound.release, clip);
        return;
    }
    uint8_t* frame = nullptr;
    AllocMem(&frame, uint32_t(film->width) * uint32_t(film->height), MemType::ManualFree);

    clip.minWidth = uint16_t(std::max<int>(clip.minWidth, film->width));
    clip.minHeight = uint16_t(std::max<int>(clip.minHeight, film->height));
    const int16_t mode = ChooseFilmMode(clip.minWidth, clip.minHeight);
    if (mode < 0) ABORT(kModule, "VidPlayClip(): no suitable mode for the intro");
    SetGraphicMode(mode, 0);
    SoundStep(ClipSound.play, clip);

    const int16_t watch = int16_t(WinAddWindowProc(EscapeWatch));
    g_escapeHit = false;
    double t = double(TickCount.load());
    const int32_t x = (GfxScreenWidth() - film->width) / 2;
    const int32_t y = (GfxScreenHeight() - film->height) / 2;
    while (ReadFilmFrame(film, frame) != -1) {
        if (film->palette != nullptr) {
            SetPalette(film->palette);
            film->palette = nullptr;
        }
        DrawGraphic(x, y, film->width, film->height, frame);
        t += clip.ticksPerFrame;
        WaitUntilTick(int32_t(t));
        if (EscapeHit()) break;
        Poll();
    }
    WinRemoveWindowProc(uint16_t(watch));

    SoundStep(ClipSound.stop, clip);
    CloseFilm(film);
    FreeMem(&frame);
    ClearScreen();
    RestoreGraphicMode();
    SoundStep(ClipSound.release, clip);
}

void PlayIntro() {
    VidPlayClip(0);
}
