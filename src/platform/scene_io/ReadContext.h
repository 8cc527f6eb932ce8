#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lamplight {

class Object;

// Thrown inside the loader only; the loader's callers get a LoadResult. The message
// is kept to one line whatever the file's keys and names hold.
struct LoadError : std::runtime_error {
  explicit LoadError(const std::string& message);
};

// The loader's state while it reads one file: where in the JSON it is, and the
// object references still to be bound once every object of the file exists.
class ReadContext {
 public:
  // Binds a reference to the object found at its path (or nullptr for a null
  // reference); returns an error text, or an empty string when it fits.
  using Binder = std::function<std::string(Object* target)>;
  // Tells whether a template of that name exists in the assets.
  using TemplateCheck = std::function<bool(std::string_view name)>;

  ReadContext(std::string file, TemplateCheck templateExists)
      : file_(std::move(file)), templateExists_(std::move(templateExists)) {}

  class Scope {
   public:
    Scope(ReadContext& context, std::string part) : context_(context) { context_.path_.push_back(std::move(part)); }
    ~Scope() { context_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& context_;
  };
  Scope at(std::string_view key) { return Scope(*this, std::string(key)); }
  Scope at(size_t index) { return Scope(*this, std::to_string(index)); }

  // "file: /json/path: problem"
  [[noreturn]] void fail(const std::string& problem) const;
  std::string where() const;
  const std::string& file() const { return file_; }

  // Bound by the loader once the file's objects exist.
  void defer(std::string path, Binder bind);
  bool templateExists(std::string_view name) const { return templateExists_ && templateExists_(name); }

  struct Deferred {
    std::string path;
    std::string where;
    Binder bind;
  };
  std::vector<Deferred>& deferred() { return deferred_; }

 private:
  std::string file_;
  TemplateCheck templateExists_;
  std::vector<std::string> path_;
  std::vector<Deferred> deferred_;
};

}  // namespace lamplight
