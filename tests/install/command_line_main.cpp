#include "app/CommandLine.h"

// The program's main() up to where it builds its windows, so the command line can be tried as
// a process (streams, exit code, no display) on its own. Exits with 100 where the program
// would go on to start.
int main(int argc, char *argv[])
{
    if (const auto exitCode
        = kestrova::HandleCommandLine(kestrova::CommandLineArguments(argc, argv)))
        return *exitCode;
    return 100;
}
