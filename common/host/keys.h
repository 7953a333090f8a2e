// The keys as every host gives them and the programs read them: a key with a character gives
// that character, printable ASCII or one of the control characters named here; a key without
// one gives 0 and then its PC keyboard scan code. Part of the host interface, beside host.h.
#pragma once

#include <cstdint>

// Control characters.
inline constexpr int BackspaceKey = 8;
inline constexpr int TabKey = 9;
inline constexpr int EnterKey = 13;
inline constexpr int EscapeKey = 27;
inline constexpr int SpaceKey = 32;

// Ctrl with a letter gives the letter's control character, Ctrl+A 1 to Ctrl+Z 26.
constexpr int CtrlKey(char lowerCaseLetter) { return lowerCaseLetter - 'a' + 1; }

// The character of a key typed with Ctrl and without Alt: a letter's control character, and
// 0 for any other key. A control character carries no shift; the desktops' redo chord
// Ctrl+Shift+Z is the same command as Ctrl+Y and arrives as its character.
constexpr int CtrlLetter(int letter, bool shift) {
  const int lower = letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
  if (lower < 'a' || lower > 'z') return 0;
  if (shift && lower == 'z') return CtrlKey('y');
  return CtrlKey(static_cast<char>(lower));
}

// 7-bit printable ASCII: what a host passes on as typed, and what a file name is made of.
constexpr bool IsPrintableKey(int character) { return character >= 32 && character < 127; }

// The scan codes of the keys without a character.
inline constexpr std::uint8_t ScanF1 = 59;  // F1 to F10: 59 to 68
inline constexpr std::uint8_t ScanHome = 71;
inline constexpr std::uint8_t ScanUp = 72;
inline constexpr std::uint8_t ScanPageUp = 73;
inline constexpr std::uint8_t ScanLeft = 75;
inline constexpr std::uint8_t ScanRight = 77;
inline constexpr std::uint8_t ScanEnd = 79;
inline constexpr std::uint8_t ScanDown = 80;
inline constexpr std::uint8_t ScanPageDown = 81;
inline constexpr std::uint8_t ScanInsert = 82;
inline constexpr std::uint8_t ScanDelete = 83;
inline constexpr std::uint8_t ScanF12 = 134;
// F1 to F10.
constexpr std::uint8_t ScanFunctionKey(int n) { return static_cast<std::uint8_t>(ScanF1 + n - 1); }
