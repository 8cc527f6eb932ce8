/*
 * Turns JSON values into the typed fields of described objects. Starting from an object,
 * readFields looks up every key in a TypeInfo and hands the value to that field's read function;
 * the FieldReader specialisations here cover rotations, colours, layer masks, keys and template
 * names. They build on readField for plain values and report bad input through the ReadContext.
 * Its fail must not return, since the code after it goes on as if the value were good.
 */
#include "platform/scene_io/Describe.h"

#include "platform/core/Transform.h"

#include <algorithm>

namespace lamplight {

// A linear search whose result points into fields, so it holds only while that list is left alone.
// Null means there is no such field.
const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view operationName) const {
  for (auto& op : operations)
    if (op.name == operationName) return &op;
  return nullptr;
}

// Words for error messages, with the article included so they fit after "got".
std::string jsonKind(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Rotations are written as three Euler angles in degrees, not as the four quaternion components.
void FieldReader<glm::quat>::read(const Json& v, glm::quat& out, ReadContext& c) {
  glm::vec3 degrees;
  readNumbers<3>(v, &degrees[0], c);
  out = quatFromEuler(degrees);
}

namespace {

int hexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Takes # with 6 or 8 hex digits; with 6 the alpha stays 1. In "#ff8800" the pair 88 is 8 * 16 + 8
// = 136, and 136 / 255 is about 0.53. On failure out is left untouched.
bool parseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = hexDigit(text[1 + i * 2]), low = hexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return false;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

void FieldReader<Color>::read(const Json& v, Color& out, ReadContext& c) {
  if (v.is_string()) {
    if (!parseHexColor(v.get<std::string>(), out)) c.fail("expected a colour like \"#ff8800\" or \"#ff880080\"");
    return;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) c.fail("expected a colour: \"#rrggbb\" or [r, g, b(, a)]");
  // Array channels are used as given, not divided by 255; a missing fourth one leaves alpha at 1.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    auto scope = c.at(i);
    readField(v[i], channels[i], c);
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
}

void FieldReader<LayerMask>::read(const Json& v, LayerMask& out, ReadContext& c) {
  // An integer is taken as the raw bits: 5 selects layers 0 and 2.
  if (v.is_number_integer()) {
    uint32_t bits = 0;
    readField(v, bits, c);
    out.bits = bits;
    return;
  }
  if (!v.is_array()) c.fail("expected an array of layer names, got " + jsonKind(v));
  // Cleared first because the loop only adds bits; an empty array therefore selects no layer. A
  // name for layer 6 adds 1 << 6 = 64.
  out.bits = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    auto scope = c.at(i);
    std::string name;
    readField(v[i], name, c);
    auto layer = Layers::byName(name);
    if (!layer) c.fail("unknown layer \"" + name + "\"");
    out.bits |= 1u << *layer;
  }
}

void FieldReader<Key>::read(const Json& v, Key& out, ReadContext& c) {
  std::string name;
  readField(v, name, c);
  auto key = keyFromName(name);
  if (!key) c.fail("unknown key \"" + name + "\"");
  out = *key;
}

void FieldReader<TemplateName>::read(const Json& v, TemplateName& out, ReadContext& c) {
  readField(v, out.name, c);
  if (!c.templateExists(out.name)) c.fail("no template named \"" + out.name + "\"");
}

// The object behind self has to be of the type that info describes, as nothing checks the pointer.
// Fields not mentioned in the JSON keep their values, while a key that matches no field fails,
// which catches misspellings. Reserved keys are skipped and left to the caller.
void readFields(const TypeInfo& info, void* self, const Json& value, ReadContext& context,
                std::initializer_list<std::string_view> reservedKeys) {
  if (!value.is_object()) context.fail("expected an object, got " + jsonKind(value));
  for (auto& [key, fieldValue] : value.items()) {
    if (std::find(reservedKeys.begin(), reservedKeys.end(), key) != reservedKeys.end()) continue;
    auto scope = context.at(key);
    const FieldInfo* field = info.field(key);
    if (!field) context.fail("unknown field \"" + key + "\" of " + (info.name.empty() ? "record" : info.name));
    field->read(self, fieldValue, context);
  }
}

}  // namespace lamplight
