/*
 * Forwards each keyboard question to the platform layer; TKey keeps no state of its own, so
 * nothing needs refreshing here.
 */
#include "input/keys.h"

#include "platform/events.h"

std::unique_ptr<TKey> Keys;

bool TKey::Pressed(uint8_t VirtualKey) const { return platform::VirtualKeyDown(VirtualKey); }
bool TKey::AnyKeyDown() const { return platform::LastScanWasMake(); }
uint8_t TKey::LastScanCode() const { return platform::LastScanCode(); }
bool TKey::ScanDown(uint8_t code) const { return platform::ScanCodeDown(code); }
