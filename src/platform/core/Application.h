#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lamplight {

// What the game may ask of the device: open an address, quit, whether it is in
// front of the player, and whether it runs inside the development editor (never, in
// the shipped program).
class Application {
 public:
  using Opener = std::function<bool(const std::string& url)>;

  Application();

  // Only http, https and market addresses are opened, through the system's URL
  // handler and never a shell; anything else is refused with a log line.
  bool openURL(std::string_view url);
  static bool isOpenableURL(std::string_view url);
  // Tests replace the system handler to see what would be opened.
  void setOpener(Opener opener) { opener_ = std::move(opener); }

  void quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  // Whether the game is in front of the player. The window losing focus or being
  // minimised, and a phone's background events, send it back; each move there is
  // counted, so whoever looks only once a frame still learns it happened (a phone
  // runs no frames while the game is away). Moves to where it already is are ignored.
  void enterBackground();
  void enterForeground();
  bool inForeground() const { return inForeground_; }
  uint64_t backgroundCount() const { return backgroundCount_; }

  bool isEditor() const { return isEditor_; }
  void setEditor(bool editor) { isEditor_ = editor; }

 private:
  Opener opener_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool isEditor_ = false;
  bool inForeground_ = true;
  uint64_t backgroundCount_ = 0;
};

}  // namespace lamplight
