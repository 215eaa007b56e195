// The human managers' short list of players they are interested in, shared by the search screens, the
// bid and contract screens and the Short List screen.
#pragma once

int IsOnShortList(int player);
int RemoveFromShortList(int player);
int ShortList_Add_Player(int player);
