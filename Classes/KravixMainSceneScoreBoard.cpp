// Game scene: the score board and the message box (their shows are Effects/ScoreBoard and
// Effects/MessageBox) and the screenshot behind the (hidden) share button.
#include <string>

#include "Effects/MessageBox.h"
#include "Effects/ScoreBoard.h"
#include "KravixMainScene.h"
#include "LibVantrel/Facebook.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Sprite.h"

namespace {

// Hands the score board and message box to their shows and runs the screenshot in two steps:
// capture() asks for the picture, and afterCaptured() passes it on to Facebook once the result is
// known.
constexpr const char* SCREENSHOT_FILE = "CaptureScreenTest.png";
constexpr const char* SHARE_LINK = "https://wobblebee.example/games/grubbit";

}  // namespace

// setupShows() must have built scoreBoardShow first: this method and the two getters below use it
// without a null test.
void KravixMainScene::showScoreBoard() {
    releaseEffectPictures();  // before the board's own pictures come
    scoreBoardShow->show(score);
}

engine::Sprite* KravixMainScene::getScoreBoard() const { return scoreBoardShow->getBoard(); }

engine::Node* KravixMainScene::getConfetti() const { return scoreBoardShow->getConfetti(); }

void KravixMainScene::showDialog(const char* text, const char* styleKey, float delay) {
    MessageBox::show(*this, text, styleKey, delay);
}

void KravixMainScene::capture(engine::Ref* /*sender*/) {
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + SCREENSHOT_FILE;
    // Kept before the request goes out, because afterCaptured() shares this stored path and
    // ignores the file name handed to it.
    screenshotPath = path;
    // The callback holds the plain scene pointer, so the scene must still exist when it runs.
    engine::captureScreen(
        [this](bool succeeded, const std::string& outputFile) { afterCaptured(succeeded, outputFile); }, path);
}

void KravixMainScene::afterCaptured(bool succeeded, const std::string& /*outputFile*/) {
    if (!succeeded) {
        engine::log("Capture screen failed.");
        return;
    }
    Vantrel::Facebook::getInstance()->shareScreenshot(
        "Sharing Tutorial", "Build great social apps and get more installs.",
        "Allow your users to share stories on Facebook.", SHARE_LINK, screenshotPath ? screenshotPath->c_str() : "");
}
