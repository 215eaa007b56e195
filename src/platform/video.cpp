/*
 * Plays a film clip with optional sound: loads the sample, opens the film, picks and sets a mode,
 * then draws frame after frame against TickCount. It needs the timer, graphics, memory and sound
 * services running, and restores the graphic mode afterwards.
 */
#include "platform/video.h"

#include <algorithm>
#include <cstdio>

#include "platform/animplay.h"
#include "platform/debug.h"
#include "platform/gfx.h"
#include "platform/keyboard.h"
#include "platform/memory.h"
#include "platform/poll.h"
#include "platform/sounddrv.h"
#include "platform/timerint.h"

// 6.25 ticks of 10 ms are 62.5 ms a frame, or 16 frames a second.
FilmClip FilmClips[FILM_CLIP_COUNT] = {
    {"intro\\stad.fil", 6.25f, 400, 300, &IntroSoundBank, 0},
};

namespace {

constexpr const char kModule[] = "video";

} // namespace

int16_t ChooseFilmMode(int width, int height) {
    int16_t best = -1;
    uint32_t bestArea = 0;
    for (int i = 0; i < GraphicModeCount; ++i) {
        const GraphicMode& m = GraphicModes[i];
        // For 400 x 300, a 512 x 384 mode would beat 640 x 480, having the smaller area.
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
    const bool sound = clip.soundBank != nullptr;
    const int16_t bank = sound ? *clip.soundBank : -1;
    if (sound) {
        SndSetActiveChannels(1);
        SndLoad(bank, clip.sample);
    }

    FilmHandle* film = OpenFilm(clip.filmName);
    if (film == nullptr) {
        // Nothing to size a mode by and nothing to show: the run goes on without the clip.
        std::printf("Warning: VidPlayClip(): '%s' is not a film\n", clip.filmName);
        if (sound) {
            SndUnload(bank, clip.sample);
            SndClearActiveChannels();
        }
        return;
    }
    uint8_t* frame = nullptr;
    AllocMem(&frame, uint32_t(film->width) * uint32_t(film->height), MemType::ManualFree);

    // Only ever raised: a 320-wide film leaves 400 in place.
    clip.minWidth = uint16_t(std::max<int>(clip.minWidth, film->width));
    clip.minHeight = uint16_t(std::max<int>(clip.minHeight, film->height));
    const int16_t mode = ChooseFilmMode(clip.minWidth, clip.minHeight);
    if (mode < 0) ABORT(kModule, "VidPlayClip(): no suitable mode for the intro");
    SetGraphicMode(mode, 0);
    if (sound) SndPlay(bank, clip.sample, -1, 100, 0);

    // Kept as a fraction so rounding does not add up: from 1000 the waits end at 1006, 1012, 1018
    // and 1025. Read after the mode switch, so its delay costs no frames.
    double t = double(TickCount.load());
    if (sound) SndUpdateAll();
    const int32_t x = (GfxScreenWidth() - film->width) / 2;
    const int32_t y = (GfxScreenHeight() - film->height) / 2;
    while (ReadFilmFrame(film, frame) != -1) {
        // A non-null palette is one not yet applied; clearing it avoids setting it again for each
        // frame.
        if (film->palette != nullptr) {
            SetPalette(film->palette);
            film->palette = nullptr;
        }
        DrawGraphic(x, y, film->width, film->height, frame);
        t += clip.ticksPerFrame;
        WaitUntilTick(int32_t(t));
        if (KeyHit(KEY_ESCAPE)) break;
        Poll();
    }

    if (sound) {
        // Stopped before its sample is unloaded.
        SndStop(-1);
        SndUnload(bank, clip.sample);
    }
    CloseFilm(film);
    FreeMem(&frame);
    ClearScreen();
    RestoreGraphicMode();
    if (sound) SndClearActiveChannels();
}

void PlayIntro() {
    VidPlayClip(0);
}
