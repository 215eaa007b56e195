// Clip playback: the intro film in the smallest 8-bit mode that holds it, paced on the tick
// counter, cut short by Escape.
#pragma once

#include <cstdint>

struct FilmClip {
    const char* filmName;
    float ticksPerFrame;
    uint16_t minWidth; // the needed screen size; written back when the clip starts
    uint16_t minHeight;
    bool hasSound;
    int16_t sample; // within the clip's sound bank
};

constexpr int FILM_CLIP_COUNT = 1;
extern FilmClip FilmClips[FILM_CLIP_COUNT];

// The clip's music. The sound driver fills these in; while a hook is empty the clip plays silent.
struct ClipSoundHooks {
    void (*load)(const FilmClip& clip);    // one streamed channel, the clip's sample loaded
    void (*play)(const FilmClip& clip);    // started on the first idle channel, its buffers filled once
    void (*stop)(const FilmClip& clip);    // every channel stopped, the sample unloaded
    void (*release)(const FilmClip& clip); // the streamed channels given back
};
extern ClipSoundHooks ClipSound;

// The index of the 8-bit mode with the smallest area at least width x height (the first of equal
// areas), or -1.
int16_t ChooseFilmMode(int width, int height);
void VidPlayClip(int clip);
void PlayIntro();
