#pragma once

#include <string>
#include <vector>

/// What the game asks of the page around its canvas (platform/web/site/index.html): a message
/// where the game cannot go on, links in a new tab, the log on the browser's console. Main
/// thread only.
namespace WebPage {

/// Puts `message` over the canvas in place of the game, for faults the player cannot play past.
void showFatalError(const std::string& message);

/// Opens an http(s) URL (already checked) in a new tab with no way back to this page
/// (noopener). The browser does not say whether a tab appeared, so this answers true.
bool openInNewTab(const std::string& url);

/// Sends the engine's log to the console: errors as errors, warnings as warnings, the rest as
/// plain lines, with the same texts as the desktop's standard error.
void routeLogToConsole();

/// True once the page's second package (the levels' pictures, fetched after the title's) is
/// in the file system.
bool isGamePackageLoaded();

/// Shows or hides the page's "loading the levels" bar over a held frame.
void showWaitingForGamePackage(bool waiting);

}  // namespace WebPage
