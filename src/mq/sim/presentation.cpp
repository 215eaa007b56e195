/*
 * Keeps a copy of the view's function table and hands it out by reference, aborting when none has
 * been installed yet.
 */
#include "mq/sim/presentation.h"

#include "platform/debug.h"

namespace {

PresentationTable g_table{};
bool g_installed = false;

} // namespace

void SetPresentation(const PresentationTable& table) {
    g_table = table;
    g_installed = true;
}

const PresentationTable& Presentation() {
    if (!g_installed) ABORT("mq\\presentation", "no presentation table installed");
    return g_table;
}

bool HasPresentation() {
    return g_installed;
}
