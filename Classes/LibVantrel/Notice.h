#pragma once

namespace Vantrel {

/// A short line of text shown for a few seconds at the bottom of the screen, above everything
/// (dialogs included), then faded out; it takes no touches. For things the player should know
/// but need not answer, such as a link that could not be opened. Main thread only.
class Notice {
public:
    Notice() = delete;

    static constexpr float SHOWN_FOR = 2.5f;  ///< seconds before it fades
    static constexpr float FADE_DURATION = 0.5f;
    static constexpr int Z_ORDER = 1000000000;  ///< above the dialogs' overlay
    static constexpr int TAG = 7301;

    /// Shows `text` over the running scene, replacing a notice still shown. Nothing without a
    /// running scene or text.
    static void show(const char* text);
    /// From now on, "link-failed" is shown whenever the host reports a link it could not open.
    static void showFailedLinks();
};

}  // namespace Vantrel
