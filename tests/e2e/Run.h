#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace lamplight::test {

struct RunResult {
  int status = -1;
  std::string out;  // standard output and error together
};

// Runs a shell command line, its output and errors read together.
inline RunResult runCommand(const std::string& command) {
  RunResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.out.append(buffer.data(), n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

// Runs the real program with arguments (already quoted for the shell), after a
// `launcher` such as "xvfb-run -a" when one is given.
inline RunResult runLamplight(const std::string& arguments, const std::string& launcher = "") {
  return runCommand((launcher.empty() ? "" : launcher + " ") + std::string(LAMPLIGHT_BINARY) + " " + arguments +
                    " 2>&1");
}

inline std::string sqlite(const std::filesystem::path& db, const std::string& sql) {
  const std::string command = "sqlite3 '" + db.string() + "' \"" + sql + "\"";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  size_t n;
  while (pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  if (pipe) pclose(pipe);
  return out;
}

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() / ("lamplight-e2e-" + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }
  std::string arg() const { return "'" + path_.string() + "'"; }

 private:
  std::filesystem::path path_;
};

// An input script in `dir`, as the --script argument (quoted) that plays it.
inline std::string writeScript(const TempDir& dir, const std::string& text) {
  const auto path = dir.path() / "input.txt";
  std::ofstream(path) << text;
  return "'" + path.string() + "'";
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

}  // namespace lamplight::test
