#include "world/screen.h"

#include <cstdio>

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

bool knownDictionary(const std::string& name) {
    for (const KnownTexture& t : KnownTextures)
        if (name == t.dictionary) return true;
    return false;
}

std::string formatNumber(const TextComponent& part) {
    if (part.kind == TextComponent::Integer) return std::to_string(part.integer);
    if (part.kind == TextComponent::Text) return part.text;
    const int decimals = part.decimals < 0 ? 0 : part.decimals > 9 ? 9 : part.decimals;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(part.real));
    return buffer;
}
}  // namespace

bool dictionaryLoaded(Screen& screen, const std::string& name, std::uint32_t frame) {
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

bool resolveTextEntry(const std::string& entry, const std::vector<TextComponent>& components, std::string& out) {
    auto part = [&](std::size_t n) { return n < components.size() ? formatNumber(components[n]) : std::string(); };
    if (entry == "STRING") {
        out = part(0);
    } else if (entry == "NUMBER") {
        out = part(0);
    } else if (entry == "CM_ITEM_COUNT") {
        out = part(0) + " / " + part(1);
    } else {
        return false;
    }
    return true;
}

bool textureSize(const std::string& dictionary, const std::string& texture, int& width, int& height) {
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
void Screen::beginFrame(Host&) {
    frame.clear();
    style = TextStyle{};
    command = TextCommand{};
}

void Screen::advance(Host&, std::uint32_t) {}

}  // namespace sim
