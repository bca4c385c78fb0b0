#pragma once

namespace Vantrel {

/// Sound effects and background music by short name: the file played is the name followed by
/// ".mp3". These helpers do not look at the player's sound setting; the scenes that own the
/// setting apply it to the audio engine. Main thread only.
class Sound {
public:
    Sound() = delete;

    /// Plays "<name>.mp3" at pitch 1, centred, at full gain; returns the audio engine's id of
    /// the effect (0 when nothing could be started).
    static unsigned int playEffect(const char* name, const bool& loop);
    /// Plays "<name>.mp3" as the background music.
    static void playBgMusic(const char* name, const bool& loop);
    static void stopAllEffects();
};

}  // namespace Vantrel
