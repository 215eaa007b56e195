#include <string>

#include "host/hostcontrol.h"
#include "platform/startup.h"

int main(int argc, char** argv) {
    HostReportEndings();
    HostLoadScriptFromEnvironment();
    std::string commandLine = HostJoinCommandLine(argc, argv);
    int result = HostScriptFinish(WinMain(HostInstance(), nullptr, commandLine.data(), SW_SHOWDEFAULT));
    HostMarkExiting();
    return result;
}
