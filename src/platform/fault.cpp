/*
 * Runs one registered callback on an invalid memory access, then ends the process with 128 plus
 * the signal number.
 */
#include "platform/fault.h"

#include <csignal>
#include <unistd.h>

namespace platform {

namespace {
void (*handler)() = nullptr;

extern "C" void OnSignal(int sig) {
    static volatile std::sig_atomic_t inside = 0;
    if (!inside) {
        // Set first, so a nested entry skips the handler.
        inside = 1;
        if (handler) handler();
    }
    _exit(128 + sig);
}
} // namespace

void InstallFaultHandler(void (*onFault)()) {
    handler = onFault;
    std::signal(SIGSEGV, OnSignal);
#ifdef SIGBUS
    std::signal(SIGBUS, OnSignal);
#endif
}

} // namespace platform
