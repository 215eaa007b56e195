// Every sample of the game's four sound banks, made from nothing but code at 22,050 samples a
// second: whistles, kicks, woodwork and bounces for the match, crowd beds from filtered noise that
// loop seamlessly, cheers, groans, applause, chants and horns for the crowd, and the intro's tune.
// The same bytes on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t SOUND_RATE = 22050;
// What the banks held in memory may take together, beside everything else in the arena.
constexpr uint32_t SOUND_MEMORY_BUDGET = 1024 * 1024;
// The share of full scale the match's banks are made at: the intro's tune plays alone, but a goal
// sums up to eight match sounds at once and must not clip.
constexpr double SOUND_MATCH_HEADROOM = 0.42;

struct GeneratedSound {
    std::string name;             // as the bank names it: "sound\ingame\000000.wav"
    std::vector<uint8_t> samples; // unsigned 8-bit, silence 0x80
    bool loops = false;
};

// Whether sample n of game bank b is made to loop.
bool GameSoundLoops(int bank, int sample);

// The samples of the four banks, bank by bank in sample order.
std::vector<GeneratedSound> MakeGameSounds();
