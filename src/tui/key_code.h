// Key values: 0 for no key, the CP437 code of an ordinary key (1 to 255), or the
// PC keyboard's scan code times 256 for an extended key.
#pragma once

#include <cstdint>

namespace corvandel::tui {

using KeyCode = std::int16_t;

namespace keys {
constexpr KeyCode kNone = 0;
constexpr KeyCode kBackspace = 8;
constexpr KeyCode kTab = 9;
constexpr KeyCode kEnter = 13;
constexpr KeyCode kEsc = 27;
constexpr KeyCode kF1 = 0x3B00;  // F1 to F10: 0x3B00 to 0x4400
constexpr KeyCode kF10 = 0x4400;
constexpr KeyCode kF11 = static_cast<KeyCode>(0x8500);
constexpr KeyCode kF12 = static_cast<KeyCode>(0x8600);
constexpr KeyCode kShiftTab = 0x0F00;
constexpr KeyCode kHome = 0x4700;
constexpr KeyCode kUp = 0x4800;
constexpr KeyCode kPgUp = 0x4900;
constexpr KeyCode kLeft = 0x4B00;
constexpr KeyCode kRight = 0x4D00;
constexpr KeyCode kEnd = 0x4F00;
constexpr KeyCode kDown = 0x5000;
constexpr KeyCode kPgDn = 0x5100;
constexpr KeyCode kInsert = 0x5200;
constexpr KeyCode kDelete = 0x5300;
}  // namespace keys

}  // namespace corvandel::tui
