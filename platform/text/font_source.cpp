// fontconfig, loaded once with the system's rules and fonts plus the program's alias rule.
#include "platform/text/font_source.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/text/font_errors.h"
#include "platform/text/realized_font_cache.h"
#include "platform/text/vertical_name.h"

namespace text {
namespace {

// The window font's name stands for IPAPGothic, made to its metrics, then for other Japanese
// proportional sans faces, then for whatever sans face the machine has.
constexpr char kAliasRule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="strong">
    <family>ＭＳ Ｐゴシック</family>
    <prefer>
      <family>IPAPGothic</family>
      <family>IPAexGothic</family>
      <family>Noto Sans CJK JP</family>
      <family>VL PGothic</family>
      <family>TakaoPGothic</family>
    </prefer>
    <default>
      <family>sans-serif</family>
    </default>
  </alias>
</fontconfig>
)";

// The configuration in use is also fontconfig's current one (see Config), which holds a reference
// of its own.
struct ConfigDeleter {
  void operator()(FcConfig* config) const {
    FcConfigSetCurrent(nullptr);
    FcConfigDestroy(config);
  }
};
using ConfigPointer = std::unique_ptr<FcConfig, ConfigDeleter>;

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPointer = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSetPointer = std::unique_ptr<FcFontSet, FontSetDeleter>;

struct CharSetDeleter {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};

FontSource currentSource = FontSource::System;
ConfigPointer loadedConfig;
FontSource loadedSource = FontSource::System;

bool NamesACacheDirectory(FcConfig* config) {
  FcStrList* directories = FcConfigGetCacheDirs(config);
  if (directories == nullptr) return false;
  const bool named = FcStrListNext(directories) != nullptr;
  FcStrListDone(directories);
  return named;
}

// The system's rules and fonts. fontconfig's own start-up also parses every rule file it ships,
// only for the descriptions a settings tool shows: 10 ms in all where the system's rules take 4.
ConfigPointer LoadSystemConfig() {
  ConfigPointer config(FcConfigCreate());
  if (config && FcConfigParseAndLoad(config.get(), nullptr, FcTrue) &&
      NamesACacheDirectory(config.get())) {
    return config;
  }
  // Its own start-up knows the fallbacks for a missing configuration or cache directory.
  return ConfigPointer(FcInitLoadConfig());
}

ConfigPointer LoadConfig(FontSource source) {
  // An empty configuration knows no directories and so no fonts.
  ConfigPointer config =
      source == FontSource::System ? LoadSystemConfig() : ConfigPointer(FcConfigCreate());
  if (!config) return config;
  FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(kAliasRule),
                                 FcTrue);
  FcConfigBuildFonts(config.get());
  return config;
}

FcConfig* Config() {
  if (!loadedConfig || loadedSource != currentSource) {
    loadedConfig = LoadConfig(currentSource);
    loadedSource = currentSource;
    // fontconfig 2.17 fills in a pattern's defaults from the current configuration: unless this
    // one is current, it loads the system's a second time and keeps it, caches and all.
    if (loadedConfig) FcConfigSetCurrent(loadedConfig.get());
  }
  return loadedConfig.get();
}

PatternPointer PatternFor(const LogFont& description) {
  PatternPointer pattern(FcPatternCreate());
  const std::string family(FaceNameWithoutVertical(description.FaceName));
  if (!family.empty()) {
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(description.Weight));
  FcPatternAddInteger(pattern.get(), FC_SLANT,
                      description.Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  if (description.Pitch == TFontPitch::fpFixed)
    FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
  if (description.Charset == TFontCharset::ShiftJis) {
    FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  }
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

FontSetPointer SortedFonts(FcConfig* config, FcPattern* pattern, FcResult& result) {
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return FontSetPointer(FcFontSort(config, pattern, FcTrue, nullptr, &result));
}

std::optional<FaceFile> FileOf(const FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FaceFile{reinterpret_cast<const char*>(file), index};
}

FaceSearch SearchFaces(const LogFont& description) {
  FaceSearch search;
  FcConfig* config = Config();
  if (config == nullptr) {
    search.Problem = "fontconfig could not load its configuration";
    return search;
  }
  PatternPointer pattern = PatternFor(description);
  FcResult result = FcResultNoMatch;
  const FontSetPointer fonts = SortedFonts(config, pattern.get(), result);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    if (std::optional<FaceFile> file = FileOf(fonts->fonts[i])) search.Candidates.push_back(*file);
  }
  if (search.Candidates.empty()) search.Problem = "fontconfig: " + FontconfigResultText(result);
  return search;
}

bool HasCharacter(const FcPattern* font, char32_t character) {
  FcCharSet* characters = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
         FcCharSetHasChar(characters, character);
}

// The description's own order of faces, with the character asked for: fontconfig ranks the
// faces that have it first, and among them keeps the family order of the alias rule.
std::optional<FaceFile> SearchFaceForCharacter(const LogFont& description, char32_t character) {
  FcConfig* config = Config();
  if (config == nullptr) return std::nullopt;
  PatternPointer pattern = PatternFor(description);
  std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
  FcCharSetAddChar(wanted.get(), character);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcResult result = FcResultNoMatch;
  const FontSetPointer fonts = SortedFonts(config, pattern.get(), result);
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    if (HasCharacter(fonts->fonts[i], character)) return FileOf(fonts->fonts[i]);
  }
  return std::nullopt;
}

// What the search reads of a description: the name without any "@", weight, slant, fixed pitch
// and the Japanese character set.
using SearchKey = std::tuple<std::string, int32_t, bool, bool, bool>;

SearchKey KeyOf(const LogFont& description) {
  return {std::string(FaceNameWithoutVertical(description.FaceName)), description.Weight,
          description.Italic, description.Pitch == TFontPitch::fpFixed,
          description.Charset == TFontCharset::ShiftJis};
}

// Fonts that differ only in height or turn find the same faces; a search sorts every font.
std::map<SearchKey, FaceSearch>& Searches() {
  static std::map<SearchKey, FaceSearch> searches;
  return searches;
}

std::map<std::pair<SearchKey, char32_t>, std::optional<FaceFile>>& CharacterSearches() {
  static std::map<std::pair<SearchKey, char32_t>, std::optional<FaceFile>> searches;
  return searches;
}

}  // namespace

void SetFontSource(FontSource source) {
  currentSource = source;
  Searches().clear();
  CharacterSearches().clear();
  ForgetRealizedFonts();
}

void ReleaseFontConfiguration() { loadedConfig.reset(); }

FaceSearch FindFaces(const LogFont& description) {
  auto& searches = Searches();
  SearchKey key = KeyOf(description);
  auto found = searches.find(key);
  if (found == searches.end()) {
    found = searches.emplace(std::move(key), SearchFaces(description)).first;
  }
  return found->second;
}

std::optional<FaceFile> FindFaceForCharacter(const LogFont& description, char32_t character) {
  auto& searches = CharacterSearches();
  std::pair key{KeyOf(description), character};
  auto found = searches.find(key);
  if (found == searches.end()) {
    // A game's texts are found before the configuration is let go; a character missing from them
    // is rare enough to load it again for, but not to keep it for.
    const bool released = !loadedConfig;
    found = searches.emplace(std::move(key), SearchFaceForCharacter(description, character)).first;
    if (released) ReleaseFontConfiguration();
  }
  return found->second;
}

}  // namespace text
