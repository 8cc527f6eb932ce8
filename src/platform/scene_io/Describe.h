/*
 * Turns JSON values into typed C++ fields. A type lists its fields and operations once in a static
 * describe function, and Describer stores each as a type-erased closure in a TypeInfo. Reading a
 * field runs its closure, which calls readField; that picks a FieldReader by the field's static
 * type, and containers come back through readField for their elements. Readers report bad input
 * with ReadContext::fail, which throws, so the code after a check can rely on it. References are
 * only queued here, with ReadContext::defer.
 */
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/core/Object.h"
#include "platform/input/Key.h"
#include "platform/scene_io/Describable.h"
#include "platform/scene_io/ReadContext.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace lamplight {

using Json = nlohmann::json;

// One described field: how to fill it from scene data.
struct FieldInfo {
  std::string name;
  // self must be the address of the exact type that was described: the closure casts it straight
  // back to T*, with no check and no adjustment for a base class.
  std::function<void(void* self, const Json& value, ReadContext& context)> read;
};

// One button-callable operation: no argument, or one int.
struct OperationInfo {
  std::string name;
  bool takesInt = false;
  // argument is ignored when takesInt is false.
  std::function<void(Component& self, int argument)> call;
};

// What a component type (or a nested record) tells the loader, the buttons and the
// tooling about itself; written once, in the type's static describe function.
struct TypeInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // recordInfo leaves this empty, and the loader refuses a component entry whose type has none.
  std::function<std::unique_ptr<Component>()> create;  // components only
  std::function<void*(Component&)> self;                // components only
  uint8_t hooks = 0;

  const FieldInfo* field(std::string_view fieldName) const;
  const OperationInfo* operation(std::string_view operationName) const;
};

// Components have describe functions too; leaving them out keeps the record reader from filling
// one as if it were a nested value.
template <class T>
concept DescribedRecord = !std::derived_from<T, Component> && requires(Describer<T>& d) { T::describe(d); };

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T e) { enumNames(e); };

template <DescribedRecord R>
const TypeInfo& recordInfo();

// Readers of each kind of field value; specialised by kind.
template <class T>
struct FieldReader;

template <class T>
void readField(const Json& value, T& out, ReadContext& context) {
  FieldReader<T>::read(value, out, context);
}

std::string jsonKind(const Json& value);

template <>
struct FieldReader<bool> {
  static void read(const Json& v, bool& out, ReadContext& c) {
    if (!v.is_boolean()) c.fail("expected true or false, got " + jsonKind(v));
    out = v.get<bool>();
  }
};

// is_number_integer is also true for unsigned values, so both branches are reachable. Each reads
// the stored number at its full 64 bits before the range check; reading all as int64_t would turn
// values above its maximum negative. For a uint8_t field 255 passes, while 256 and -1 fail, and
// 3.0 is refused because the library stores it as a float.
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct FieldReader<T> {
  static void read(const Json& v, T& out, ReadContext& c) {
    if (!v.is_number_integer()) c.fail("expected an integer, got " + jsonKind(v));
    if (v.is_number_unsigned()) {
      const auto value = v.get<uint64_t>();
      if (!std::in_range<T>(value)) c.fail("integer out of range: " + v.dump());
      out = static_cast<T>(value);
    } else {
      const auto value = v.get<int64_t>();
      if (!std::in_range<T>(value)) c.fail("integer out of range: " + v.dump());
      out = static_cast<T>(value);
    }
  }
};

template <class T>
  requires std::is_floating_point_v<T>
struct FieldReader<T> {
  static void read(const Json& v, T& out, ReadContext& c) {
    if (!v.is_number()) c.fail("expected a number, got " + jsonKind(v));
    // Checked after the conversion: 1e39 is a finite double but becomes infinity in a float field.
    // Integers are accepted here as well, since is_number covers them.
    const T value = v.get<T>();
    if (!std::isfinite(value)) c.fail("number out of range: " + v.dump());
    out = value;
  }
};

template <>
struct FieldReader<std::string> {
  static void read(const Json& v, std::string& out, ReadContext& c) {
    if (!v.is_string()) c.fail("expected a string, got " + jsonKind(v));
    out = v.get<std::string>();
  }
};

template <int N>
void readNumbers(const Json& v, float* out, ReadContext& c) {
  if (!v.is_array() || v.size() != N) c.fail("expected an array of " + std::to_string(N) + " numbers, got " + jsonKind(v));
  for (int i = 0; i < N; ++i) {
    // Keeps the index on the JSON path for this pass only, so a bad second number of a position is
    // reported under "position/1".
    auto scope = c.at(static_cast<size_t>(i));
    readField(v[i], out[i], c);
  }
}

template <int N>
struct FieldReader<glm::vec<N, float, glm::defaultp>> {
  static void read(const Json& v, glm::vec<N, float, glm::defaultp>& out, ReadContext& c) {
    readNumbers<N>(v, &out[0], c);
  }
};

// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldReader<glm::quat> {
  static void read(const Json& v, glm::quat& out, ReadContext& c);
};

// "#rrggbb", "#rrggbbaa", or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct FieldReader<Color> {
  static void read(const Json& v, Color& out, ReadContext& c);
};

// An array of layer names, or the mask's bits as an integer.
template <>
struct FieldReader<LayerMask> {
  static void read(const Json& v, LayerMask& out, ReadContext& c);
};

template <>
struct FieldReader<Key> {
  static void read(const Json& v, Key& out, ReadContext& c);
};

template <>
struct FieldReader<TemplateName> {
  static void read(const Json& v, TemplateName& out, ReadContext& c);
};

// A name is tried first, and a string that matches none fails with the list of known names. Enums
// without enumNames take integers only.
template <class E>
  requires std::is_enum_v<E>
struct FieldReader<E> {
  static void read(const Json& v, E& out, ReadContext& c) {
    if constexpr (NamedEnum<E>) {
      if (v.is_string()) {
        for (auto& entry : enumNames(E{}))
          if (entry.name == v.get<std::string>()) return void(out = entry.value);
        std::string known;
        for (auto& entry : enumNames(E{})) known += (known.empty() ? "" : ", ") + std::string(entry.name);
        c.fail("unknown value \"" + v.get<std::string>() + "\" (one of: " + known + ")");
      }
    }
    if (!v.is_number_integer()) c.fail("expected an enumeration name or integer, got " + jsonKind(v));
    // Going through the underlying type applies the integer range check before the cast: with
    // uint8_t, 256 is refused instead of wrapping to 0.
    std::underlying_type_t<E> number{};
    readField(v, number, c);
    if constexpr (NamedEnum<E>) {
      // Tables are indexed by these: a number must be one of the named values.
      bool named = false;
      for (auto& entry : enumNames(E{})) named = named || entry.value == static_cast<E>(number);
      if (!named) c.fail("no value numbered " + v.dump());
    }
    out = static_cast<E>(number);
  }
};

// References are object paths ("Canvas/Panel/Button"), bound after every object of
// the file exists; null leaves the reference empty.
template <class T>
  requires(std::same_as<T, Object> || std::same_as<T, Transform> || std::derived_from<T, Component>)
struct FieldReader<Ref<T>> {
  static void read(const Json& v, Ref<T>& out, ReadContext& c) {
    if (v.is_null()) return void(out.reset());
    if (!v.is_string()) c.fail("expected an object path or null, got " + jsonKind(v));
    // The lambda keeps the field's address, so whatever holds the field must not move or be freed
    // before binding. A misfit is returned as text, not thrown, because the context has left this
    // value by then; the loader adds the JSON path saved by defer.
    c.defer(v.get<std::string>(), [&out](Object* target) -> std::string {
      if (!target) return "";
      if constexpr (std::same_as<T, Object>) out = Ref<Object>(target);
      else if constexpr (std::same_as<T, Transform>) out = Ref<Transform>(target->transform());
      else {
        T* component = target->getComponent<T>();
        if (!component) return "object \"" + target->path() + "\" has no component of the referenced type";
        out = Ref<T>(component);
      }
      return "";
    });
  }
};

template <class T>
struct FieldReader<std::vector<T>> {
  static void read(const Json& v, std::vector<T>& out, ReadContext& c) {
    if (!v.is_array()) c.fail("expected an array, got " + jsonKind(v));
    // Sized once before filling: deferred references point into the elements.
    out.clear();
    // After clear, resize makes fresh elements, so a list read over an earlier one replaces it and
    // shows none of its old values.
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      auto scope = c.at(i);
      readField(v[i], out[i], c);
    }
  }
};

// The size must match exactly, and elements are read over the existing ones without a reset.
template <class T, size_t N>
struct FieldReader<std::array<T, N>> {
  static void read(const Json& v, std::array<T, N>& out, ReadContext& c) {
    if (!v.is_array() || v.size() != N) c.fail("expected an array of " + std::to_string(N) + ", got " + jsonKind(v));
    for (size_t i = 0; i < N; ++i) {
      auto scope = c.at(i);
      readField(v[i], out[i], c);
    }
  }
};

// Fills described fields of `self` from a JSON object; unknown keys are errors.
void readFields(const TypeInfo& info, void* self, const Json& value, ReadContext& context,
                std::initializer_list<std::string_view> reservedKeys = {});

template <DescribedRecord R>
struct FieldReader<R> {
  static void read(const Json& v, R& out, ReadContext& c) { readFields(recordInfo<R>(), &out, v, c); }
};

// Collects a type's fields and operations. Base classes describe themselves through
// a template taking any Describer<Derived>.
template <class T>
class Describer {
 public:
  explicit Describer(TypeInfo& info) : info_(info) {}

  // The member may belong to a base class C, but self is always cast to T first. M chooses the
  // FieldReader at compile time, and a type without one fails to build, because the primary
  // template has no body.
  template <class C, class M>
    requires std::derived_from<T, C> || std::same_as<T, C>
  Describer& field(std::string_view name, M C::*member) {
    info_.fields.push_back({std::string(name), [member](void* self, const Json& value, ReadContext& context) {
                              readField(value, static_cast<T*>(self)->*member, context);
                            }});
    return *this;
  }

  // The overload follows from the method's signature: this one records takesInt as false and drops
  // the int. The cast is unchecked, so call must be given a component that really is a T.
  template <class C>
    requires std::derived_from<T, C>
  Describer& operation(std::string_view name, void (C::*op)()) {
    info_.operations.push_back({std::string(name), false, [op](Component& self, int) { (static_cast<T&>(self).*op)(); }});
    return *this;
  }

  template <class C>
    requires std::derived_from<T, C>
  Describer& operation(std::string_view name, void (C::*op)(int)) {
    info_.operations.push_back(
        {std::string(name), true, [op](Component& self, int argument) { (static_cast<T&>(self).*op)(argument); }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Built on the first call and kept for the program's life, so the reference stays valid. Field
// closures call recordInfo only when they run, so a record holding a vector of itself does not
// re-enter this initialiser.
template <DescribedRecord R>
const TypeInfo& recordInfo() {
  static const TypeInfo info = [] {
    TypeInfo made;
    Describer<R> describer(made);
    R::describe(describer);
    return made;
  }();
  return info;
}

}  // namespace lamplight
