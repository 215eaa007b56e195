// The sides' marking and the return of players caught offside.
#pragma once

// Each step, in this order (stand-ins until marking and the offside return are built).
void MarkingUpdate();
void OffsideReturn();
