#include "menus/menucont.h"

int FrontEndMain() {
    // The menu engine is not here yet: the front end ends at once.
    return 0;
}
