/*
 * Saves the shared file utilities' search paths and resolution order before replacing them, and
 * restores both on destruction. Nested scopes must end in reverse order, or an inner scope's paths
 * come back last.
 */
#include "SearchPathScope.h"

#include "engine/platform/FileUtils.h"

namespace testsupport {

SearchPathScope::SearchPathScope(const std::vector<std::string>& paths,
                                 const std::vector<std::string>& resolutionOrder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    savedPaths_ = files->getSearchPaths();
    savedOrder_ = files->getSearchResolutionsOrder();
    files->setSearchPaths(paths);
    files->setSearchResolutionsOrder(resolutionOrder);
}

SearchPathScope::~SearchPathScope() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths(savedPaths_);
    files->setSearchResolutionsOrder(savedOrder_);
}

}  // namespace testsupport
