#pragma once

namespace Vantrel {

/// The languages of the device-language query. A plain integer: any value outside the list
/// behaves as English. The game offers every language except Dutch, Norwegian and Polish.
enum Language : int {
    English = 0,
    Chinese = 1,
    French = 2,
    Italian = 3,
    German = 4,
    Spanish = 5,
    Dutch = 6,
    Russian = 7,
    Korean = 8,
    Japanese = 9,
    Hungarian = 10,
    Portuguese = 11,
    Arabic = 12,
    Norwegian = 13,
    Polish = 14,
};

/// How many values `Language` has (they run from 0 without gaps; a new language goes last).
inline constexpr int kLanguageCount = Polish + 1;

}  // namespace Vantrel
