/*
 * Sends each line straight to stderr, an open log file and the live captures, each of which can be
 * absent. One set of sinks, built on first use, is shared by every function here. The switches,
 * the file setter and the captures' lifetimes change that set, and LogLine reads it afresh for
 * each line.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/core/paths.h"

namespace engine {
namespace {

struct LogSinks {
  bool toStderr = true;
  bool noticesToStderr = true;
  std::ofstream file;
  // Not owned: a capture adds itself when constructed and takes itself out when destroyed.
  std::vector<LogCapture*> captures;
};

LogSinks& Sinks() {
  static LogSinks sinks;
  return sinks;
}

void WriteToStderr(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace

void LogLine(std::string_view line) {
  LogSinks& sinks = Sinks();
  if (sinks.toStderr) WriteToStderr(line);
  if (sinks.file.is_open()) {
    sinks.file << line << '\n';
    // Flushed per line, so a later crash of the program does not lose lines still in the stream's
    // buffer.
    sinks.file.flush();
  }
  for (LogCapture* capture : sinks.captures) {
    capture->lines_.emplace_back(line);
  }
}

void NoticeLine(std::string_view line) {
  // Muted echoing skips stderr in LogLine, so the line is written there first.
  if (!Sinks().toStderr && Sinks().noticesToStderr) WriteToStderr(line);
  LogLine(line);
}

void SetLogFile(const std::filesystem::path& path) {
  LogSinks& sinks = Sinks();
  if (sinks.file.is_open()) sinks.file.close();
  if (path.empty()) return;
  // With an error code a failed creation does not throw; if the open then fails too, LogLine skips
  // the file.
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  sinks.file.open(path, std::ios::app | std::ios::binary);
}

std::filesystem::path UseDefaultLogFile() {
  const auto path = WritableFolder() / "engine.log";
  SetLogFile(path);
  return path;
}

void SetLogToStderr(bool enabled) {
  Sinks().toStderr = enabled;
}

void SetNoticesToStderr(bool enabled) {
  Sinks().noticesToStderr = enabled;
}

LogCapture::LogCapture() {
  Sinks().captures.push_back(this);
}

LogCapture::~LogCapture() {
  auto& captures = Sinks().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace engine
