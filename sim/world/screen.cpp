#include "world/screen.h"

#include <charconv>
#include <cstring>

#include "world/float_text.h"

namespace sim {

namespace {
struct KnownTexture {
    const char* dictionary;
    const char* texture;
    int width, height;
};

// The textures the menu draws; sizes of our choosing, small enough for the footer.
constexpr KnownTexture KnownTextures[] = {
    {"CommonMenu", "arrowright", 32, 32},
    {"CommonMenu", "shop_arrows_upANDdown", 64, 32},
};

bool knownDictionary(std::string_view name) {
    for (const KnownTexture& t : KnownTextures)
        if (name == t.dictionary) return true;
    return false;
}

// Appends the component as its label shows it.
void appendPart(const TextComponent& part, NumberTexts& numbers, std::string& out) {
    if (part.kind == TextComponent::Integer) {
        char buffer[16];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, part.integer).ptr;
        out.append(buffer, end);
    } else if (part.kind == TextComponent::Text) {
        out.append(part.text);
    } else {
        out.append(numbers.fixed(part.real, part.decimals));
    }
}
}  // namespace

bool dictionaryLoaded(Screen& screen, std::string_view name, std::uint32_t frame) {
    auto found = screen.textureDictionaries.find(name);
    if (found == screen.textureDictionaries.end()) return false;
    TextureDictionary& d = found->second;
    if (!d.loaded && d.requested && knownDictionary(name) && frame >= d.loadsAtFrame) d.loaded = true;
    return d.loaded;
}

std::vector<const DrawnText*> DrawList::textsReading(const std::string& text) const {
    std::vector<const DrawnText*> found;
    for (const DrawnText& t : texts)
        if (t.text == text) found.push_back(&t);
    return found;
}

std::string_view gameTextLabel(std::string_view entry) {
    static constexpr std::string_view Labels[] = {"STRING", "NUMBER", "CM_ITEM_COUNT"};
    for (std::string_view label : Labels)
        if (entry == label) return label;
    return {};
}

std::string_view NumberTexts::fixed(float value, int decimals) {
    decimals = decimals < 0 ? 0 : decimals > 9 ? 9 : decimals;
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // The top four bits of a multiplicative hash of the value pick one of
    // 16 entries, its decimals another (one value's counts of decimals never
    // share an entry).
    Entry& e = entries_[((bits * 0x9E3779B1u) >> 28) ^ static_cast<std::uint32_t>(decimals)];
    if (e.bits != bits || e.decimals != decimals) {
        // Fixed notation as printf's "%.*f" writes it (std::to_chars promises
        // the same digits), without printf's work buffers. The longest, the
        // largest float with nine decimals, is 49 characters.
        const char* end = writeFixed(e.text, e.text + sizeof e.text, static_cast<double>(value), decimals);
        e.bits = bits;
        e.decimals = decimals;
        e.length = static_cast<std::uint8_t>(end - e.text);
    }
    return {e.text, e.length};
}

void resolveTextEntry(std::string_view label, std::span<const TextComponent> components, NumberTexts& numbers,
                      std::string& out) {
    out.clear();
    auto part = [&](std::size_t n) {
        if (n < components.size()) appendPart(components[n], numbers, out);
    };
    // "STRING" and "NUMBER" show their first component.
    part(0);
    if (label == "CM_ITEM_COUNT") {
        out.append(" / ");
        part(1);
    }
}

bool textureSize(std::string_view dictionary, std::string_view texture, int& width, int& height) {
    for (const KnownTexture& t : KnownTextures) {
        if (dictionary == t.dictionary && texture == t.texture) {
            width = t.width;
            height = t.height;
            return true;
        }
    }
    return false;
}

const Subtitle* Screen::subtitleOnScreen(std::uint64_t now) const {
    if (subtitles.empty()) return nullptr;
    const Subtitle& last = subtitles.back();
    return now < last.shownAt + last.durationMs ? &last : nullptr;
}

std::vector<const Notification*> Screen::notificationsOnScreen(std::uint64_t now) const {
    std::vector<const Notification*> shown;
    for (const Notification& n : notifications)
        if (now < n.postedAt + NotificationShowMs) shown.push_back(&n);
    return shown;
}

// The draw list, the style and any unfinished text command are the frame's own.
void Screen::beginFrame() {
    frame.clear();
    style = TextStyle{};
    command.reset();
}

}  // namespace sim
