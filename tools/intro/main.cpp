// intro OUTFILE   writes the intro film
#include <cstdio>
#include <string>

#include "intro/introgen.h"
#include "toolusage.h"

// Draws the whole film in memory before saving. Returns 2 for a wrong argument count and 1 when
// saving fails, with the reason on stderr.
int main(int argc, char** argv) {
    constexpr const char kUsage[] = "usage: intro OUTFILE\n";
    CheckToolOptions("intro", kUsage, argc, argv);
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string error;
    if (!SaveFilm(MakeIntroFilm(MakeIntroPictures()), argv[1], &error)) {
        std::fprintf(stderr, "intro: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
