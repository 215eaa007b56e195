// News messages: a one-line text built from a template of its kind and shown to the human managers
// it concerns.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr int kNewsKinds = 150;
constexpr int kNewsMaxVariants = 4;
constexpr size_t kNewsBufferSize = 1024;
constexpr int kHumanManagers = 4;

// NewsTemplate codes: "$" + slot digit + type (t team of a club, p person, g text, m money, n number);
// "$$" is a "$". Each kind's variants end with a null.
using NewsTemplateList = std::array<const char*, kNewsMaxVariants + 1>;
extern const std::array<NewsTemplateList, kNewsKinds> NewsTemplates;

// The parameter slots; -1 is unset.
struct NewsParamsRecord {
    std::array<int16_t, 2> club;
    std::array<int16_t, 2> person;
    std::array<int16_t, 2> text;
    int32_t money;
    std::array<int32_t, 2> number;
};
extern NewsParamsRecord NewsParams;

// Per human manager: 0 news of his own club, 1 of his club's division, anything else none of the
// filtered news. Saved with the game.
extern std::array<uint16_t, kHumanManagers> NewsFilter;

// Clears every slot, then keeps each argument that is not -1 (a club of 255 stays unset).
void SetNewsParams(int16_t team0, int16_t team1, int16_t person0, int16_t person1, int32_t money,
                   int16_t text0, int16_t text1, int32_t number0, int32_t number1);
// A random variant of the kind, expanded; null when a club slot holds a no-club code (250 or more).
const char* ComposeNews(int16_t kind);
// The template with its codes filled in from the slots, cut to the message buffer; null as above.
const char* ExpandNews(const char* newsTemplate);
// Mode 0 every human manager, 1 each by his filter, 2 the managers of the clubs named, 3 the managers
// of clubs in a named club's division. Shown once when anybody is concerned.
void PostNews(const char* text, int16_t mode, int16_t club1, int16_t club2);
