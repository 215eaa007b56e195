#include "predict/looseball.h"

#include "predict/duels.h"

int RaceForLooseBall() {
    return kNoContest;
}
