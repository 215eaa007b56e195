// The match tool's highlights-only play: the 3D match under the full presentation with only the
// analysis screen and the highlights' replays drawn, on a headless display whose timer moves a tick at
// every pump; and a picture of the analysis screen at a chosen simulation step.
#pragma once

#include <cstdint>
#include <string>

struct HighlightOptions {
    bool highlights = false;
    long long renderStep = -1; // -1: no picture
    std::string renderFile;
};

// True when the option is "--highlights"; a repeated one sets *error. The picture's step and file come
// from the tool's own --render.
bool ParseHighlightOption(const std::string& option, HighlightOptions* o, std::string* error);

// The prepared record played in highlights-only play. With a render step, the first analysis screen
// drawn at or after that simulation step goes to the file as a 24-bit TGA; the line
// "Render: step <S> <16 hex>" (the FNV-1a 64 of its RGB bytes) is returned, or "" when the match ended
// before the step.
std::string PlayHighlightsMatch(int16_t home, int16_t away, int16_t minutes, const HighlightOptions& o);
// "Highlights: <R> replays, <D> analysis screens drawn" of the last match played so.
std::string HighlightsLine();
