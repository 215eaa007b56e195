// The referee and the two linesmen.
#pragma once

// One step of the three officials (a stand-in until the officials are built: they stand still).
void OfficialsUpdate();
