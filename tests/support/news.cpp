/*
 * Recognises news by expanding each template of its kind with the expected slots and comparing
 * whole texts.
 */
#include "support/news.h"

#include "season/textmess.h"

bool IsNews(const std::string& text, int16_t kind, const NewsSlots& s) {
    SetNewsParams(s.club0, s.club1, s.person0, s.person1, s.money, s.text0, s.text1, s.number0, s.number1);
    for (const char* variant : NewsTemplates[static_cast<size_t>(kind)]) {
        // A kind may fill fewer places than its row has; the null ones are passed over.
        if (variant == nullptr) continue;
        const char* expanded = ExpandNews(variant);
        if (expanded != nullptr && text == expanded) return true;
    }
    return false;
}

int CountNews(const std::vector<std::string>& texts, int16_t kind, const NewsSlots& slots) {
    int count = 0;
    for (const std::string& text : texts) count += IsNews(text, kind, slots) ? 1 : 0;
    return count;
}
