// Key name tables: one row per key, the KeyCode spelling and the control-path spelling.
#include "engine/input/key_code.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Translates between KeyCode values and their two spellings through one constant table. Going from
// key to name is a direct index by the enum's numeric value, so row order matters. Going from name
// to key scans the rows, comparing both spellings without regard to case, and then tries a few
// short arrow aliases. Values past the table and unknown names both end at None.
struct KeyNames {
  KeyCode key;
  std::string_view codeName;
  std::string_view controlName;
};

// Row i must describe the KeyCode whose value is i, because the name lookups index without
// comparing the key field. For example, Alpha1 has the value 28 (None is 0, A to Z are 1 to 26,
// Alpha0 is 27), so its row is at index 28. A new key goes at the same place in the enum and here.
constexpr std::array kKeys = {
    KeyNames{KeyCode::None, "None", "none"},
    KeyNames{KeyCode::A, "A", "a"},
    KeyNames{KeyCode::B, "B", "b"},
    KeyNames{KeyCode::C, "C", "c"},
    KeyNames{KeyCode::D, "D", "d"},
    KeyNames{KeyCode::E, "E", "e"},
    KeyNames{KeyCode::F, "F", "f"},
    KeyNames{KeyCode::G, "G", "g"},
    KeyNames{KeyCode::H, "H", "h"},
    KeyNames{KeyCode::I, "I", "i"},
    KeyNames{KeyCode::J, "J", "j"},
    KeyNames{KeyCode::K, "K", "k"},
    KeyNames{KeyCode::L, "L", "l"},
    KeyNames{KeyCode::M, "M", "m"},
    KeyNames{KeyCode::N, "N", "n"},
    KeyNames{KeyCode::O, "O", "o"},
    KeyNames{KeyCode::P, "P", "p"},
    KeyNames{KeyCode::Q, "Q", "q"},
    KeyNames{KeyCode::R, "R", "r"},
    KeyNames{KeyCode::S, "S", "s"},
    KeyNames{KeyCode::T, "T", "t"},
    KeyNames{KeyCode::U, "U", "u"},
    KeyNames{KeyCode::V, "V", "v"},
    KeyNames{KeyCode::W, "W", "w"},
    KeyNames{KeyCode::X, "X", "x"},
    KeyNames{KeyCode::Y, "Y", "y"},
    KeyNames{KeyCode::Z, "Z", "z"},
    KeyNames{KeyCode::Alpha0, "Alpha0", "0"},
    KeyNames{KeyCode::Alpha1, "Alpha1", "1"},
    KeyNames{KeyCode::Alpha2, "Alpha2", "2"},
    KeyNames{KeyCode::Alpha3, "Alpha3", "3"},
    KeyNames{KeyCode::Alpha4, "Alpha4", "4"},
    KeyNames{KeyCode::Alpha5, "Alpha5", "5"},
    KeyNames{KeyCode::Alpha6, "Alpha6", "6"},
    KeyNames{KeyCode::Alpha7, "Alpha7", "7"},
    KeyNames{KeyCode::Alpha8, "Alpha8", "8"},
    KeyNames{KeyCode::Alpha9, "Alpha9", "9"},
    KeyNames{KeyCode::Space, "Space", "space"},
    KeyNames{KeyCode::Return, "Return", "enter"},
    KeyNames{KeyCode::Escape, "Escape", "escape"},
    KeyNames{KeyCode::Tab, "Tab", "tab"},
    KeyNames{KeyCode::Backspace, "Backspace", "backspace"},
    KeyNames{KeyCode::Delete, "Delete", "delete"},
    KeyNames{KeyCode::UpArrow, "UpArrow", "upArrow"},
    KeyNames{KeyCode::DownArrow, "DownArrow", "downArrow"},
    KeyNames{KeyCode::LeftArrow, "LeftArrow", "leftArrow"},
    KeyNames{KeyCode::RightArrow, "RightArrow", "rightArrow"},
    KeyNames{KeyCode::LeftShift, "LeftShift", "leftShift"},
    KeyNames{KeyCode::RightShift, "RightShift", "rightShift"},
    KeyNames{KeyCode::LeftControl, "LeftControl", "leftCtrl"},
    KeyNames{KeyCode::RightControl, "RightControl", "rightCtrl"},
    KeyNames{KeyCode::LeftAlt, "LeftAlt", "leftAlt"},
    KeyNames{KeyCode::RightAlt, "RightAlt", "rightAlt"},
    KeyNames{KeyCode::F1, "F1", "f1"},
    KeyNames{KeyCode::F2, "F2", "f2"},
    KeyNames{KeyCode::F3, "F3", "f3"},
    KeyNames{KeyCode::F4, "F4", "f4"},
    KeyNames{KeyCode::F5, "F5", "f5"},
    KeyNames{KeyCode::F6, "F6", "f6"},
    KeyNames{KeyCode::F7, "F7", "f7"},
    KeyNames{KeyCode::F8, "F8", "f8"},
    KeyNames{KeyCode::F9, "F9", "f9"},
    KeyNames{KeyCode::F10, "F10", "f10"},
    KeyNames{KeyCode::F11, "F11", "f11"},
    KeyNames{KeyCode::F12, "F12", "f12"},
};
// Adding a key to the enum without a row, or the reverse, stops the build here. Only the count is
// compared, so the order has to be kept by hand.
static_assert(kKeys.size() == static_cast<size_t>(KeyCode::Count), "one row per key, in order");

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values other than EOF, and plain char may be signed, hence
    // the casts to unsigned char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  // The enum's underlying type is unsigned, so one upper bound check is enough. KeyCode::Count
  // itself falls outside and gives "None".
  auto i = static_cast<size_t>(key);
  return i < kKeys.size() ? kKeys[i].codeName : kKeys[0].codeName;
}

std::string_view KeyControlName(KeyCode key) {
  auto i = static_cast<size_t>(key);
  return i < kKeys.size() ? kKeys[i].controlName : kKeys[0].controlName;
}

// Both spellings share one scan, so "Return" and "enter" give the same key and "1" finds Alpha1.
// An empty name matches no row and gives None, which callers cannot tell from the name "none".
KeyCode KeyCodeFromName(std::string_view name) {
  for (const KeyNames& k : kKeys) {
    if (EqualsIgnoreCase(name, k.codeName) || EqualsIgnoreCase(name, k.controlName)) return k.key;
  }
  // Common aliases that designers type.
  if (EqualsIgnoreCase(name, "up")) return KeyCode::UpArrow;
  if (EqualsIgnoreCase(name, "down")) return KeyCode::DownArrow;
  if (EqualsIgnoreCase(name, "left")) return KeyCode::LeftArrow;
  if (EqualsIgnoreCase(name, "right")) return KeyCode::RightArrow;
  return KeyCode::None;
}

}  // namespace engine
