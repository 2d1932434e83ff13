/*
 * Attaches to the console first, then makes RunApplication's result the exit code.
 */
#include "platform/process.h"
#include "shell/application.h"

int main(int argc, char** argv) {
    platform::ConnectToConsole();
    return RunApplication(platform::ProgramArguments(argc, argv));
}
