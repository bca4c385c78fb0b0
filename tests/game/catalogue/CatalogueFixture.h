#pragma once

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/FileUtils.h"

/// Points the file utilities at a temporary resource root holding the data files a test writes,
/// and restores the previous search paths afterwards.
class CatalogueTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        savedPaths_ = files->getSearchPaths();
        savedOrder_ = files->getSearchResolutionsOrder();
        files->setSearchPaths({resources_.path().string()});
        files->setSearchResolutionsOrder({"ttf", "audio", "hd", "hd/icons"});
    }
    void TearDown() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(savedPaths_);
        files->setSearchResolutionsOrder(savedOrder_);
        EngineTest::TearDown();
    }
    void writeDataFile(const std::string& name, const std::string& content) { resources_.write(name, content); }

    testsupport::TempDir resources_;
    testsupport::LogCapture log_;

private:
    std::vector<std::string> savedPaths_;
    std::vector<std::string> savedOrder_;
};
