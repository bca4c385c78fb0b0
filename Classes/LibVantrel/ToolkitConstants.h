#pragma once

// Names shared by the toolkit and the game: data files, custom events, the platform word and
// the Java classes that the bridges call.

#ifndef GRUBBIT_MAIN_ACTIVITY_CLASS_PATH
// Normally given by the build (CMake cache variable of the same name).
#define GRUBBIT_MAIN_ACTIVITY_CLASS_PATH "com/vantrel/grubbit/GrubbitActivity"
#endif

namespace Vantrel {

inline constexpr const char* MESSAGES_XML_FILE = "messages.xml";
inline constexpr const char* URLS_XML_FILE = "urls.xml";
inline constexpr const char* THEME_XML_FILE = "theme.xml";
inline constexpr const char* OTHER_GAMES_XML_FILE = "other-games.xml";

inline constexpr const char* DIALOG_WAS_CLOSED_EVENT = "Dialog_was_closed";
inline constexpr const char* LANGUAGE_WAS_CHOSEN_EVENT = "Language_was_chosen";

/// Suffix of every key of the URL file on this platform.
inline constexpr const char* PLATFORM_NAME = "android";

/// The app's main activity (slash form); its static methods show and hide the ads.
inline constexpr const char* MAIN_ACTIVITY_CLASS_PATH = GRUBBIT_MAIN_ACTIVITY_CLASS_PATH;
/// The app's class whose static method shows a web page.
inline constexpr const char* URL_OPENER_CLASS_PATH = "com/vantrel/UrlOpener";

}  // namespace Vantrel
