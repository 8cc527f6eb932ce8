/*
 * Parses asset text and turns the JSON library's failures into LoadErrors that carry a byte
 * position. A flat scan measures the nesting first, and only text that passes it reaches the
 * library's parser. Errors that come without a position cost a second parse just to find it.
 */
#include "platform/scene_io/JsonText.h"

#include "platform/scene_io/ReadContext.h"

#include <optional>

namespace lamplight {
namespace {

// The byte just past the bracket that opens one level too many, if any. Brackets
// inside strings do not count.
std::optional<size_t> tooDeep(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string.
      if (ch == '\\') ++i;
      else if (ch == '"') inString = false;
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      // With the limit at 128, the 129th bracket open at once is the one reported; i + 1 counts
      // its byte from 1.
      if (++depth > kMaxJsonNesting) return i + 1;
    } else if (ch == ']' || ch == '}') {
      // Surplus closing brackets may take this below zero; the parser reports them afterwards.
      --depth;
    }
  }
  return std::nullopt;
}

// Finds where the parser stopped; the library's range errors carry no position.
class ErrorPosition : public nlohmann::json_sax<Json> {
 public:
  size_t byte = 0;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  // Called for range errors too; returning false ends the parse at the first error.
  bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
    byte = position;
    return false;
  }
};

}  // namespace

Json parseJsonText(std::string_view text, const std::string& label) {
  if (auto byte = tooDeep(text))
    throw LoadError(label + ": byte " + std::to_string(*byte) + ": nested deeper than " +
                    std::to_string(kMaxJsonNesting) + " levels");
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw LoadError(label + ": byte " + std::to_string(e.byte) + ": " + e.what());
  } catch (const Json::exception& e) {
    ErrorPosition position;
    Json::sax_parse(text, &position);
    throw LoadError(label + ": byte " + std::to_string(position.byte) + ": " + e.what());
  }
}

}  // namespace lamplight
