// Where the sound system's warnings go (no sound card, a card that stopped taking sound): one
// hook, called on the user-interface thread; a warning raised before a hook is set waits for it.
#pragma once

#include <functional>
#include <string>

namespace zv::audio {

void SetAudioWarningHook(std::function<void(const std::string&)> hook);

}  // namespace zv::audio
