// The mixing controls and the jingle desk on the playlist's bar: automix, Break, the
// crossfader and the fade buttons with what they switch on the main window (segue column,
// seconds box, crossfader window), and the pre-listen player giving way to automix.
// UI thread only.
#pragma once

#include "audio/qvcxaudio.h"

class TForm1;

namespace zv {

class MixWiring {
  public:
    // Creates `form.Jingles` and `form.Mix` on the bar; the decks must exist.
    static void Build(TForm1& form, const TQVCXAudio::EngineFactory& engines);
};

}  // namespace zv
