// The log of completed transfers that the screens list.
#pragma once

#include <array>
#include <cstdint>

constexpr int kTransferLogRecords = 10000;
constexpr int kTransferLogRecordSize = 16;
using TransferLogRecord = std::array<uint8_t, kTransferLogRecordSize>;
static_assert(sizeof(TransferLogRecord) == 16);

// Saved with the game, with the index of the next record to write.
extern std::array<TransferLogRecord, kTransferLogRecords> TransferLog;
extern int16_t TransferLogNext;
