// The engine log: plain lines to stderr and to a log file in the writable
// folder. Tests capture it with LogCapture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

// Writes one line to every sink (stderr unless muted, the log file, captures).
void LogLine(std::string_view line);

template <typename... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  LogLine(fmt::format(format, std::forward<Args>(args)...));
}

// A line meant for the person running the program (a lost setting, a file put
// aside): it goes to every sink like any line, and to stderr even while
// echoing is muted.
void NoticeLine(std::string_view line);

template <typename... Args>
void Notice(fmt::format_string<Args...> format, Args&&... args) {
  NoticeLine(fmt::format(format, std::forward<Args>(args)...));
}

// Appends every later line to this file (created if needed); an empty path closes it.
void SetLogFile(const std::filesystem::path& path);

// Appends to <writable folder>/engine.log, the log file of a normal run (the
// program calls it at start-up, once the writable folder is known). Returns the path.
std::filesystem::path UseDefaultLogFile();

// Stops (or resumes) echoing lines to stderr; the file and captures still get them.
void SetLogToStderr(bool enabled);
// Stops (or resumes) the notices' own way to stderr while echoing is muted, for
// programs such as the fuzz targets that read a great many bad files.
void SetNoticesToStderr(bool enabled);

// Collects every line logged while it lives; captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  void Clear() { lines_.clear(); }

 private:
  friend void LogLine(std::string_view line);
  std::vector<std::string> lines_;
};

}  // namespace engine
