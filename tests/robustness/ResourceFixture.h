#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/FileUtils.h"
#include "platform/SettingsStore.h"

/// A test whose resources and writable directory are temporary: the search paths point at
/// `resources_` (with the game's resolution order) and the settings store at `data_`; both are
/// restored afterwards, so no test sees the shipped files or the user's settings.
class ResourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedPaths_ = files->getSearchPaths();
        savedOrder_ = files->getSearchResolutionsOrder();
        files->setSearchPaths({resources_.path().string()});
        files->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
        files->setWritablePath(data_.path().string());
        engine::SettingsStore::destroyInstance();
    }
    void TearDown() override {
        engine::SettingsStore::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(savedPaths_);
        files->setSearchResolutionsOrder(savedOrder_);
        EngineTest::TearDown();
    }

    testsupport::TempDir resources_;
    testsupport::TempDir data_;
    testsupport::LogCapture log_;

private:
    std::vector<std::string> savedPaths_;
    std::vector<std::string> savedOrder_;
};
