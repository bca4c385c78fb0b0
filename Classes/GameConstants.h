#pragma once

// The fixed names that the game's source files share: data files, blade textures, leader-board
// and achievement identifiers, analytics words and custom events. The toolkit's own names
// (data files, events, platform word, Java classes) come with it.

#include "LibVantrel/ToolkitConstants.h"

/// Identifier of this game; the other-games catalogue leaves out the entry with this key.
inline constexpr const char* GAME_KEY = "grubbit";

inline constexpr const char* FOODS_XML_FILE = "kravix-foods.xml";
inline constexpr const char* LEVELS_XML_FILE = "levels.xml";
inline constexpr const char* MESSAGES_XML_FILE = Vantrel::MESSAGES_XML_FILE;
inline constexpr const char* URLS_XML_FILE = Vantrel::URLS_XML_FILE;
inline constexpr const char* THEME_XML_FILE = Vantrel::THEME_XML_FILE;
inline constexpr const char* OTHER_GAMES_XML_FILE = Vantrel::OTHER_GAMES_XML_FILE;

inline constexpr const char* BLADE_TEXTURE = "lamina.png";
inline constexpr const char* CLEAVER_BLADE_TEXTURE = "lamina2.png";
// The immunity blade deliberately shares the cleaver's picture.
inline constexpr const char* IMMUNITY_BLADE_TEXTURE = "lamina2.png";

inline constexpr const char* LEADERBOARD_ID = "highscores";

inline constexpr const char* ACHIEVEMENT_100_POINTS = "100_points";
inline constexpr const char* ACHIEVEMENT_250_POINTS = "250_points";
inline constexpr const char* ACHIEVEMENT_500_POINTS = "500_points";
inline constexpr const char* ACHIEVEMENT_1000_POINTS = "1000_points";
/// The score achievements in the order in which they are earned.
inline constexpr const char* SCORE_ACHIEVEMENTS[] = {ACHIEVEMENT_100_POINTS, ACHIEVEMENT_250_POINTS,
                                                     ACHIEVEMENT_500_POINTS, ACHIEVEMENT_1000_POINTS};

// Three medals reported from the best score; all three carry the same identifier.
inline constexpr const char* ACHIEVEMENT_MEDAL_1 = "bronze_medal";
inline constexpr const char* ACHIEVEMENT_MEDAL_2 = "bronze_medal";
inline constexpr const char* ACHIEVEMENT_MEDAL_3 = "bronze_medal";

inline constexpr const char* ACHIEVEMENT_BLENDER_10_TIMES = "blender_10times";
inline constexpr const char* ACHIEVEMENT_REFRIGERATOR_10_TIMES = "refrigerator_10times";
inline constexpr const char* ACHIEVEMENT_CLEAVER_10_TIMES = "cleaver_10times";
inline constexpr const char* ACHIEVEMENT_IMMUNITY_10_TIMES = "immunity_10times";
inline constexpr const char* ACHIEVEMENT_LIFE_10_TIMES = "life_10times";
inline constexpr const char* ACHIEVEMENT_BOMB_10_TIMES = "bomb_10times";
inline constexpr const char* ACHIEVEMENT_BONUS_LEVEL = "bonus_level";
inline constexpr const char* ACHIEVEMENT_HALF = "half";

inline constexpr const char* ANALYTICS_CATEGORY = "UI";
inline constexpr const char* ANALYTICS_VALUE = "dispatch";
inline constexpr const char* ANALYTICS_TITLE_SCENE = "Title Scene";
inline constexpr const char* ANALYTICS_KRAVIX_SCENE = "Kravix Scene";
inline constexpr const char* ANALYTICS_RATE_ME_DIALOG = "Rate Me Dialog";

inline constexpr const char* PLATFORM_NAME = Vantrel::PLATFORM_NAME;

inline constexpr const char* DIALOG_WAS_CLOSED_EVENT = Vantrel::DIALOG_WAS_CLOSED_EVENT;
inline constexpr const char* LANGUAGE_WAS_CHOSEN_EVENT = Vantrel::LANGUAGE_WAS_CHOSEN_EVENT;
inline constexpr const char* LEVEL_WAS_CHOSEN_EVENT = "Level_was_chosen";

inline constexpr const char* MAIN_ACTIVITY_CLASS_PATH = Vantrel::MAIN_ACTIVITY_CLASS_PATH;
