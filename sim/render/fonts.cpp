// Game font ids to installed faces, through fontconfig. The families come
// from the Debian font packages that scripts/setup.sh installs
// (fonts-liberation2, fonts-urw-base35, fonts-dejavu-*, fonts-freefont-ttf);
// each list ends with a family another common package provides, and a
// generic family stands behind all of them.
#include "render/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

namespace sim::render {

namespace {

struct FontLook {
    int id;
    std::array<const char*, 4> families;  // in order of preference; nullptr ends the list early
    const char* generic;                  // fontconfig's stand-in when none is installed
    int weight;                           // FC_WEIGHT_*
    int slant;                            // FC_SLANT_*
    bool capitals;
    double fallbackWidthScale;            // used only when the generic family stands in
};

// What each id looks like in the game, and the installed faces nearest to it.
constexpr FontLook FontLooks[] = {
    // 0: the plain sans of most texts.
    {0, {"Liberation Sans", "Nimbus Sans", "FreeSans", "DejaVu Sans"}, "sans-serif", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN,
     false, 1.0},
    // 1: a script-like italic.
    {1, {"Z003", "URW Chancery L", "FreeSerif", "DejaVu Serif"}, "serif", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC, false,
     1.0},
    // 2: a monospace that has capitals only.
    {2, {"Liberation Mono", "Nimbus Mono PS", "DejaVu Sans Mono", "FreeMono"}, "monospace", FC_WEIGHT_REGULAR,
     FC_SLANT_ROMAN, true, 1.0},
    // 4: a condensed sans, the menu's row font.
    {4, {"Nimbus Sans Narrow", "Liberation Sans Narrow", "DejaVu Sans Condensed", nullptr}, "sans-serif",
     FC_WEIGHT_REGULAR, FC_SLANT_ROMAN, false, 0.82},
    // 7: a heavy, tight display face, the menu's title font.
    {7, {"DejaVu Sans Condensed", "Nimbus Sans Narrow", "FreeSans", "Liberation Sans"}, "sans-serif", FC_WEIGHT_BOLD,
     FC_SLANT_ROMAN, false, 0.85},
    // 14: a sans of wider build, the typed-text entry's font.
    {14, {"DejaVu Sans", "FreeSans", "Liberation Sans", "Nimbus Sans"}, "sans-serif", FC_WEIGHT_REGULAR,
     FC_SLANT_ROMAN, false, 1.0},
};
static_assert(std::size(FontLooks) == 6, "one look per font id the menu can show by name or uses itself");

// The best installed match for a family, or nullptr when fontconfig would
// have to substitute another family for it.
FcPattern* matchFamily(const char* family, int weight, int slant, bool mustBeThatFamily) {
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted, FC_WEIGHT, weight);
    FcPatternAddInteger(wanted, FC_SLANT, slant);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    if (found == nullptr || !mustBeThatFamily) return found;
    FcChar8* name = nullptr;
    for (int n = 0; FcPatternGetString(found, FC_FAMILY, n, &name) == FcResultMatch; ++n)
        if (strcasecmp(reinterpret_cast<const char*>(name), family) == 0) return found;
    FcPatternDestroy(found);
    return nullptr;
}

std::string firstFamily(FcPattern* pattern) {
    FcChar8* name = nullptr;
    return FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch ? reinterpret_cast<const char*>(name)
                                                                             : std::string();
}

int intProperty(FcPattern* pattern, const char* property, int otherwise) {
    int value = otherwise;
    FcPatternGetInteger(pattern, property, 0, &value);
    return value;
}

// The face for the pattern; Cairo keeps its own reference to the pattern.
cairo_font_face_t* faceFor(FcPattern* pattern) {
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    return face;
}

GameFont resolve(const FontLook& look) {
    GameFont font;
    font.capitals = look.capitals;
    const char* family = nullptr;
    FcPattern* regular = nullptr;
    for (const char* candidate : look.families) {
        if (candidate == nullptr) break;
        regular = matchFamily(candidate, look.weight, look.slant, true);
        if (regular != nullptr) {
            family = candidate;
            font.installedChoice = true;
            break;
        }
    }
    if (regular == nullptr) {
        family = look.generic;
        regular = matchFamily(family, look.weight, look.slant, false);
        font.widthScale = look.fallbackWidthScale;
    }
    font.family = firstFamily(regular);
    font.monospace = intProperty(regular, FC_SPACING, FC_PROPORTIONAL) == FC_MONO;
    font.italic = intProperty(regular, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    font.weight = intProperty(regular, FC_WEIGHT, FC_WEIGHT_REGULAR);
    // The bold of ~h~: the family's bold, or its black when the face is bold already.
    const int boldWeight = look.weight >= FC_WEIGHT_BOLD ? FC_WEIGHT_BLACK : FC_WEIGHT_BOLD;
    FcPattern* bold = matchFamily(family, boldWeight, look.slant, font.installedChoice);
    font.regular = faceFor(regular);
    font.bold = bold != nullptr ? faceFor(bold) : cairo_font_face_reference(font.regular);
    return font;
}

using FontTable = std::map<int, GameFont>;
FontTable* fontTable = nullptr;

// At exit: the faces, then Cairo's and fontconfig's caches behind them, so
// that a leak checker finds nothing of them left.
void releaseFonts() {
    for (auto& [id, font] : *fontTable) {
        cairo_font_face_destroy(font.regular);
        cairo_font_face_destroy(font.bold);
    }
    delete fontTable;
    fontTable = nullptr;
    cairo_debug_reset_static_data();
    FcFini();
}

}  // namespace

const GameFont& gameFont(int id) {
    // Resolved on first use and kept for the process, like the game's own font table.
    if (fontTable == nullptr) {
        fontTable = new FontTable;
        for (const FontLook& look : FontLooks) fontTable->emplace(look.id, resolve(look));
        std::atexit(releaseFonts);
    }
    const auto found = fontTable->find(id);
    return found != fontTable->end() ? found->second : fontTable->at(0);
}

}  // namespace sim::render
