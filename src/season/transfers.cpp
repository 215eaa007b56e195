#include "season/transfers.h"

std::array<TransferLogRecord, kTransferLogRecords> TransferLog{};
uint16_t TransferLogNext = 0;
