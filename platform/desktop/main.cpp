// The desktop program: parses the command line and hands over to the host.
#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "CommandLine.h"
#include "DesktopHost.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures (8 MB for a 1920x1080 background) live only until their upload. With
    // glibc's sliding threshold such blocks move onto the heap after the first is freed, and
    // the heap does not shrink back past what is still in use above them: memory grew in steps
    // with every background. A fixed threshold keeps them mapped and given back when freed.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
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
