// The engine's small set of exception types. Parse and cast failures are thrown
// where they happen and caught at the frame boundary, so a bad cell never stops
// the game; the loop logs them.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Base of every error the engine or the game raises on purpose.
class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text that does not read as the number, boolean or enumeration asked for.
class ParseError : public EngineError {
 public:
  using EngineError::EngineError;
};

// A value of the wrong kind (a missing component, an object of another type).
class CastError : public EngineError {
 public:
  using EngineError::EngineError;
};

// A resource or template that is not there, or a table that does not load.
class ResourceError : public EngineError {
 public:
  using EngineError::EngineError;
};

// A file that cannot be read or written.
class IoError : public EngineError {
 public:
  using EngineError::EngineError;
};

}  // namespace engine
