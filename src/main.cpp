#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/files.h"
#include "host/hostcontrol.h"
#include "menus/drawtrace.h"
#include "menus/screens/mainmenu.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
    HostReportEndings();
    InstallFrontEnd();
    HostLoadScriptFromEnvironment();
    // Before anything reads a drive, so that a bad setting stops the game having touched nothing.
    if (std::string error; !HostPrepareUserData(error)) {
        std::fprintf(stderr, "tarrowby: %s\n", error.c_str());
        HostMarkExiting();
        return 1;
    }
    // Before the slots' directory is read: a second copy would write its directory over the first's saves.
    if (std::string error; !HostLockSaveFolder(error)) {
        std::fprintf(stderr, "tarrowby: %s\n", error.c_str());
        if (!HostIsHeadless()) MessageBox(nullptr, error.c_str(), APP_NAME, MB_OK | MB_ICONSTOP);
        HostMarkExiting();
        return 1;
    }
    // The layout tests read what each pass of the screens drew.
    if (const char* trace = std::getenv("TARROWBY_DRAW_TRACE"); trace != nullptr && *trace != '\0') {
        if (!StartDrawTraceFile(trace)) {
            std::fprintf(stderr, "TARROWBY_DRAW_TRACE: cannot write '%s'\n", trace);
            return HOST_SCRIPT_BAD;
        }
    }
    // A script may look for the icons a pass drew.
    if (HostScriptLoaded()) KeepLastPassIcons(true);
    std::string commandLine = HostJoinCommandLine(argc, argv);
    int result = HostScriptFinish(WinMain(HostInstance(), nullptr, commandLine.data(), SW_SHOWDEFAULT));
    StopDrawTraceFile();
    HostMarkExiting();
    return result;
}
