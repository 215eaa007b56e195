#include "season/awards.h"

std::array<MonthAward, 5> MonthAwardWinners{};

// Each body is filled in with the rest of its module.

void AwardManagerOfMonth(int16_t /*division*/) {}
void ReportPromisingYoungster(int16_t /*division*/) {}
void AwardManagerOfYear(int16_t /*division*/) {}
void AwardPlayerOfYear(int16_t /*division*/) {}
void AwardYoungPlayerOfYear(int16_t /*division*/) {}
void AwardGoldenBoot(int16_t /*division*/) {}
