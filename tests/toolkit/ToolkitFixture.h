#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"

/// A fresh director, a private writable directory (so no test ever touches the player's real
/// settings), the search paths pointed at the toolkit's fixtures, no resolution
/// sub-directories, English everywhere and a fixed random seed.
class ToolkitTest : public testsupport::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Searches tests/fixtures/toolkit/<folder>/ only.
    static void useFixtureFolder(const std::string& folder);
    /// Searches only `directory` (for files a test writes itself).
    static void useSearchPath(const std::string& directory);
    /// Stores `code` under the settings key "language" (empty: removes the choice).
    static void setStoredLanguage(const std::string& code);
    /// Pretends the device is set to `language`.
    static void setDeviceLanguage(int language);

    testsupport::TempDir writable;

private:
    std::vector<std::string> savedSearchPaths_;
    std::vector<std::string> savedResolutionsOrder_;
    std::string savedWritablePath_;
};
