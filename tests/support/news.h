// News a test expects: a kind with the slots it should carry, against the texts the game showed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The slots of SetNewsParams; -1 unset.
struct NewsSlots {
    int16_t club0 = -1;
    int16_t club1 = -1;
    int16_t person0 = -1;
    int16_t person1 = -1;
    int32_t money = -1;
    int16_t text0 = -1;
    int16_t text1 = -1;
    int32_t number0 = -1;
    int32_t number1 = -1;
};

// Whether the text is one of the kind's variants filled from the slots (which are left set).
bool IsNews(const std::string& text, int16_t kind, const NewsSlots& slots);
// How many of the texts are news of the kind with the slots.
int CountNews(const std::vector<std::string>& texts, int16_t kind, const NewsSlots& slots);
