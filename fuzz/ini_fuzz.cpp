// Any bytes as TB07.INI: read to its settings, or refused by a fatal error that says why; a file that
// is read holds only blank lines, comments and the settings the game knows, each with a value it can
// have.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "fatal.h"
#include "platform/startup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (UseFuzzFolderAsDrives(), true);
    (void)ready;
    PutFuzzFile("TB07.INI", std::span<const uint8_t>(data, size));
    DebugLevel = 0;
    DisableHiColour = 0;
    DisableSound = 0;
    const bool read = ReadOrRefuse([] { LoadINIFile(); });
    // A file with a line the game does not know is never read.
    if (read) {
        bool known = true;
        for (size_t at = 0; at < size && known;) {
            size_t end = at;
            while (end < size && data[end] != '\n') ++end;
            const std::string_view line(reinterpret_cast<const char*>(data) + at, end - at);
            known = line.empty() || line == "\r" || line[0] == '#' || line.starts_with("DebugLevel=") ||
                    line.starts_with("DisableHiColour=") || line.starts_with("DisableSound=") ||
                    line.starts_with("Text Language=") || line.starts_with("Installation Type=");
            at = end + 1;
        }
        if (!known) std::abort();
        // And every setting read holds a value it can have.
        if (DebugLevel < 0 || (DisableHiColour != 0 && DisableHiColour != 1) ||
            (DisableSound != 0 && DisableSound != 1))
            std::abort();
    }
    DebugLevel = 0;
    return 0;
}
