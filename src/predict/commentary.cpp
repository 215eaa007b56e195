#include "predict/commentary.h"

#include "database/texts.h"

uint8_t* CommentaryBuffer = nullptr;
const char* CurrentCommentary = nullptr;
int16_t CommentaryRingIndex = 0;

// Stand-ins until the commentary is built: no file, no sentence, nothing shown.
void LoadCommentary(uint8_t**) {}

const char* PickCommentary(const char*, const uint8_t*) {
    return GetText(-1);
}

void ShowCommentary(const char*, const char*, const char*, int16_t) {}

int16_t StartRecording() {
    return 0;
}

void ClearCommentaryLine() {}
