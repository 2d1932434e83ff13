#pragma once
namespace platform {
// An invalid memory access calls this (to give the desktop back) and then
// ends the process.
void InstallFaultHandler(void (*onFault)());
} // namespace platform
