#pragma once

#include "EngineFixture.h"
#include "SearchPathScope.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

/// A test whose resources and writable directory are temporary: the search paths point at
/// `resources_` (with the game's resolution order) and the settings store at `data_`; both are
/// restored afterwards, so no test sees the shipped files or the user's settings.
class ResourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(data_.path().string());
        engine::SettingsStore::destroyInstance();
    }
    void TearDown() override {
        engine::SettingsStore::destroyInstance();
        EngineTest::TearDown();
    }

    testsupport::TempDir resources_;
    testsupport::TempDir data_;
    testsupport::SearchPathScope searchPaths_{{resources_.path().string()},
                                              testsupport::SearchPathScope::gameResolutionOrder()};
    testsupport::LogCapture log_;
};
