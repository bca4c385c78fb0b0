#pragma once

#include <string>
#include <vector>

namespace testsupport {

/// Points the file utilities at other search paths and resolution order for as long as it
/// lives, then puts back what was there, so one test's resource root never leaks into the next.
class SearchPathScope {
public:
    SearchPathScope(const std::vector<std::string>& paths, const std::vector<std::string>& resolutionOrder);
    ~SearchPathScope();
    SearchPathScope(const SearchPathScope&) = delete;
    SearchPathScope& operator=(const SearchPathScope&) = delete;

    /// The order the game itself uses.
    static std::vector<std::string> gameResolutionOrder() { return {"ttf", "audio", "hd", "hd/icons"}; }

private:
    std::vector<std::string> savedPaths_;
    std::vector<std::string> savedOrder_;
};

}  // namespace testsupport
