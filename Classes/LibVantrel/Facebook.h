#pragma once

namespace Vantrel {

/// Social sharing. No sharing service is wired on this platform: sharing does nothing.
/// One object for the process, created on first use. Main thread only.
class Facebook {
public:
    static Facebook* getInstance();

    Facebook(const Facebook&) = delete;
    Facebook& operator=(const Facebook&) = delete;

    /// False on this platform.
    bool isFacebookSupported() const;
    /// Shares the picture at `imagePath` with three texts and a link. Does nothing here.
    void shareScreenshot(const char* text1, const char* text2, const char* text3, const char* link,
                         const char* imagePath);

private:
    Facebook() = default;
};

}  // namespace Vantrel
