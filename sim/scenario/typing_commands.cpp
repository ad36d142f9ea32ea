// Scenario events for the typed-text entry: typing a whole text as the user
// would, one key tap after another.
#include <cstdint>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "scenario/modules.h"
#include "scenario/scenario.h"

namespace sim {

namespace {
constexpr std::uint32_t VkSpace = 32;

// The key that types `ch` in the entry: digits and letters are their own
// virtual-key codes (lower case types the same key as upper case), the
// space is VK_SPACE. False for anything the entry has no key for.
bool keyForCharacter(char ch, std::uint32_t& code) {
    if (letterOrDigitKey(ch, code)) return true;
    if (ch == ' ') {
        code = VkSpace;
        return true;
    }
    return false;
}
}  // namespace

void registerTypingCommands(Registry& r) {
    r.command("type",
              "type TEXT: tap each character's key in turn (down, a frame, up, a frame); digits, letters, spaces",
              [](Host& h, const std::vector<std::string>& w) {
                  if (w.size() < 2) return std::string("usage: type TEXT (quote it to keep spaces)");
                  // Unquoted words are typed with one space between them, as they stand on the line.
                  std::string text = w[1];
                  for (std::size_t n = 2; n < w.size(); ++n) text += " " + w[n];
                  std::vector<std::uint32_t> codes;
                  for (char ch : text) {
                      std::uint32_t code;
                      if (!keyForCharacter(ch, code)) return "type: no key types '" + std::string(1, ch) + "'";
                      codes.push_back(code);
                  }
                  for (std::uint32_t code : codes) {
                      h.keyDown(code);
                      h.runFrame();
                      h.keyUp(code);
                      h.runFrame();
                      if (h.failed()) break;
                  }
                  return std::string();
              });
}

}  // namespace sim
