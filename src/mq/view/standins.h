// The part of the match view that is still to come, standing in so that the view's replay bar runs
// whole: it keeps the name its own module will give it.
#pragma once

// The replay save menu: nothing to save into yet, so leaving for it only ends the replay.
void ReplaySaveMenu();
