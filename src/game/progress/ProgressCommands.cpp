/*
 * Turns --set texts into calls on the Preferences singleton and prints its values. One table ties
 * each key to a getter and a setter, and key lookup, the key list in the error text and the
 * printing all walk it, so a new row reaches all three. Setting runs in two passes: parse checks a
 * text and resolves its row, and the setters are called in the given order only once all the texts
 * have passed. The consent value has no row, so it is printed from the store but cannot be set
 * here.
 */
#include "game/progress/ProgressCommands.h"

#include "game/progress/Preferences.h"
#include "platform/store/Store.h"

#include <array>
#include <charconv>
#include <ostream>
#include <variant>
#include <vector>

namespace lamplight {
namespace {

struct Property {
  std::string_view key;
  int (Preferences::*get)() const;
  void (Preferences::*set)(int);
};

// Load order, the order in which the values are printed.
constexpr std::array<Property, 14> kProperties = {{
    {"seekerlevel", &Preferences::SeekerLevel, &Preferences::setSeekerLevel},
    {"seekerlevelUnlock", &Preferences::SeekerLevelUnlock, &Preferences::setSeekerLevelUnlock},
    {"hiderlevel", &Preferences::HiderLevel, &Preferences::setHiderLevel},
    {"hiderlevelUnlock", &Preferences::HiderLevelUnlock, &Preferences::setHiderLevelUnlock},
    {"coins", &Preferences::Coins, &Preferences::setCoins},
    {"rateUs", &Preferences::RateUs, &Preferences::setRateUs},
    {"control", &Preferences::Control, &Preferences::setControl},
    {"gamestate", &Preferences::GameState, &Preferences::setGameState},
    {"character1", &Preferences::Character1, &Preferences::setCharacter1},
    {"character2", &Preferences::Character2, &Preferences::setCharacter2},
    {"character3", &Preferences::Character3, &Preferences::setCharacter3},
    {"currentplayer", &Preferences::CurrentPlayer, &Preferences::setCurrentPlayer},
    {"quality", &Preferences::Quality, &Preferences::setQuality},
    {"tutorial", &Preferences::Tutorial, &Preferences::setTutorial},
}};

constexpr std::string_view kConsentKey = "GDPRPolicy";

// Compares the whole key with its case, so "Coins" finds nothing. The pointer stays valid for the
// whole run, since it points into the constant table.
const Property* findProperty(std::string_view key) {
  for (const Property& property : kProperties) {
    if (property.key == key) return &property;
  }
  return nullptr;
}

std::string knownKeys() {
  std::string keys;
  for (const Property& property : kProperties) keys += (keys.empty() ? "" : ", ") + std::string(property.key);
  return keys;
}

// Holds a view of the caller's string, not a copy, so it must not outlive the assignments given to
// applyProgressSettings.
struct Assignment {
  std::string_view text;
  const Property* property;
  int value;
};

// The assignment, or the one-line error saying what is wrong with it.
std::variant<Assignment, std::string> parse(std::string_view text) {
  std::string context = "--set " + std::string(text) + ": ";
  // Splits at the first equals sign: "coins=5=6" gives the key "coins" and the number "5=6", which
  // then fails as not an integer.
  auto equals = text.find('=');
  if (equals == std::string_view::npos) return context + "expected KEY=VALUE";
  std::string_view key = text.substr(0, equals);
  std::string_view number = text.substr(equals + 1);
  const Property* property = findProperty(key);
  if (!property) return context + "unknown key \"" + std::string(key) + "\" (keys: " + knownKeys() + ")";
  int value = 0;
  // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" fail while "-5" passes; an
  // empty number fails too.
  auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (failure == std::errc::result_out_of_range) return context + "the value is outside the 32-bit integer range";
  // The check of end catches trailing characters: for "12x" the parse succeeds with 12 but stops
  // at the x.
  if (failure != std::errc() || end != number.data() + number.size()) return context + "the value is not an integer";
  return Assignment{text, property, value};
}

}  // namespace

std::optional<std::string> applyProgressSettings(std::span<const std::string> assignments) {
  std::vector<Assignment> parsed;
  for (const std::string& text : assignments) {
    auto result = parse(text);
    if (auto* error = std::get_if<std::string>(&result)) return *error;
    // Repeated keys are all kept: "coins=1" followed by "coins=2" calls the setter twice, the
    // second time with 2.
    parsed.push_back(std::get<Assignment>(result));
  }
  Preferences& record = Preferences::Instance();
  for (const Assignment& assignment : parsed) {
    (record.*assignment.property->set)(assignment.value);
    // Stops at the first save that fails. The assignments before it have already gone through
    // their setters and are not rolled back.
    if (!record.saved()) return "--set " + std::string(assignment.text) + ": the saved progress could not be written";
  }
  return std::nullopt;
}

void printProgress(std::ostream& out, const Store& store) {
  const Preferences& record = Preferences::Instance();
  for (const Property& property : kProperties) out << property.key << '=' << (record.*property.get)() << '\n';
  if (store.has(kConsentKey)) out << kConsentKey << '=' << store.get(kConsentKey, 0) << '\n';
}

}  // namespace lamplight
