// Transfers, loans and the game-wide log of transfers.
#pragma once

#include <array>
#include <cstdint>

// A ring of records, each: u16 seller, u16 buyer (team numbers, or the codes 254 and 255), u16 player,
// i32 fee, u16 day of month, u16 month, u16 year. All fields -1: an empty record.
constexpr int kTransferLogRecords = 10000;
constexpr int kTransferLogRecordSize = 16;
using TransferLogRecord = std::array<uint8_t, kTransferLogRecordSize>;
static_assert(sizeof(TransferLogRecord) == 16);
extern std::array<TransferLogRecord, kTransferLogRecords> TransferLog;
// The record the next transfer goes into; 10000 or more wraps to 0 before the write.
extern uint16_t TransferLogNext;
