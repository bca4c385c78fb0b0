// The desktop program: parses the command line and hands over to the host.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopHost.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<DesktopOptions> options = CommandLine::parse(args, &error);
    if (!options) {
        std::fprintf(stderr, "grubbit: %s\n", error.c_str());
        return 2;
    }
    if (options->showHelp) {
        std::fputs(CommandLine::usage("grubbit").c_str(), stdout);
        return 0;
    }
    if (options->showVersion) {
        std::printf("grubbit %s\n", GRUBBIT_VERSION);
        return 0;
    }
    DesktopHost host(*options);
    return host.run();
}
