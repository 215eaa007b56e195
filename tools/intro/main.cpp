// intro OUTFILE   writes the intro film
#include <cstdio>
#include <string>

#include "intro/introgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: intro OUTFILE\n");
        return 2;
    }
    std::string error;
    if (!SaveFilm(MakeIntroFilm(MakeIntroPictures()), argv[1], &error)) {
        std::fprintf(stderr, "intro: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
