#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace lamplight {

// The saved-progress file: 32-bit integers by key in progress.db in the data
// directory. Reads are served from memory; changes reach the file at flush, each
// flush being one transaction, so a save cut short by a crash leaves the previous
// save whole.
//
// Opening never fails. A file that is not a store is renamed to
// "progress.db.corrupt-<UTC time>" (nothing is deleted), a warning names it, and the
// store starts empty. A file that may be read but not written (a read-only folder
// or file) is read, logged once as an error, and never touched: every flush returns
// false. A file that cannot be used at all (a directory that cannot be made, a
// lock held by another copy of the game) is logged once as an error and left
// alone; the store then works from memory and every flush returns false. A full
// disk at launch, with no room for the log's shared index, is no reason to drop the
// player's progress: the file is opened for this run alone, read, and saved into once
// there is room.
//
// A file that goes away during a run (its folder removed, the file replaced, by a
// directory say) is logged once; the store plays on from memory, and each flush
// makes a new file at the path where it can (the folder made again, nothing else
// standing there) and writes every value into it.
class Store {
 public:
  // Creates the directory if it is missing.
  explicit Store(const std::filesystem::path& dataDirectory);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  int get(std::string_view key, int defaultValue) const;
  bool has(std::string_view key) const;
  void set(std::string_view key, int value);
  void deleteAll();

  // Commits every set and deleteAll since the last successful flush. Returns false
  // when the commit did not reach the file; the changes stay pending, the values stay
  // in memory, and the next flush tries again. An error is logged once per run of
  // failures, not once per flush.
  bool flush();

  const std::filesystem::path& file() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace lamplight
