// What actually makes sound. AudioSystem owns the bookkeeping (categories,
// volumes, the music slot, which voices are alive); a backend only starts and
// stops voices it is told about. Every volume it receives is already the
// effective one (play volume x item volume x category volume). A backend that
// makes sound reads the item's file under AssetsRoot() (engine/core/paths.h);
// `loop` asks it to repeat the file until the voice is stopped.
#pragma once

#include <cstdint>

#include "engine/audio/audio_item.h"

namespace engine {

// One playing copy of an item. Ids start at 1 so that 0 can mean "nothing played".
using VoiceId = std::uint32_t;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual void Start(VoiceId voice, const AudioItem& item, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
