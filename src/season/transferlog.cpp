/*
 * Defines the transfer log, zero-filled, with writing starting at record 0.
 */
#include "season/transferlog.h"

std::array<TransferLogRecord, kTransferLogRecords> TransferLog{};
int16_t TransferLogNext = 0;
