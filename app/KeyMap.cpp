/*
 * Scans the key map from the top and returns the action of the first row whose name matches,
 * whatever its case.
 */
#include "app/KeyMap.h"

#include <algorithm>
#include <cctype>

namespace rimblade {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower needs a value in unsigned char's range, so a negative char must be cast
               // first.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

KeyAction KeyActionOf(std::string_view keyName) {
    for (const KeyBinding& binding : kKeyMap) {
        if (SameName(binding.key, keyName)) {
            return binding.action;
        }
    }
    return KeyAction::Game;
}

}  // namespace rimblade
