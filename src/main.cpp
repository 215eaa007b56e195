#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/hostcontrol.h"
#include "menus/drawtrace.h"
#include "menus/screens/mainmenu.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
    HostReportEndings();
    InstallFrontEnd();
    HostLoadScriptFromEnvironment();
    // The layout tests read what each pass of the screens drew.
    if (const char* trace = std::getenv("TARROWBY_DRAW_TRACE"); trace != nullptr && *trace != '\0') {
        if (!StartDrawTraceFile(trace)) {
            std::fprintf(stderr, "TARROWBY_DRAW_TRACE: cannot write '%s'\n", trace);
            return HOST_SCRIPT_BAD;
        }
    }
    std::string commandLine = HostJoinCommandLine(argc, argv);
    int result = HostScriptFinish(WinMain(HostInstance(), nullptr, commandLine.data(), SW_SHOWDEFAULT));
    StopDrawTraceFile();
    HostMarkExiting();
    return result;
}
