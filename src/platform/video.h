// Clip playback: the intro film in the smallest 8-bit mode that holds it, paced on the tick
// counter, cut short by Escape.
#pragma once

#include <cstdint>

struct FilmClip {
    const char* filmName;
    float ticksPerFrame;
    uint16_t minWidth; // the needed screen size; written back when the clip starts
    uint16_t minHeight;
    const int16_t* soundBank; // the key of the bank to play, read when the clip starts; null: none
    int16_t sample;           // within that bank
};

constexpr int FILM_CLIP_COUNT = 1;
extern FilmClip FilmClips[FILM_CLIP_COUNT];

// The index of the 8-bit mode with the smallest area at least width x height (the first of equal
// areas), or -1.
int16_t ChooseFilmMode(int width, int height);
void VidPlayClip(int clip);
void PlayIntro();
