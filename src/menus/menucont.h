// The front end's entry.
#pragma once

// Runs the whole management game and returns 0 when the user leaves the front end.
int FrontEndMain();
