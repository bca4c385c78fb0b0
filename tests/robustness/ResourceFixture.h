#pragma once

#include "EngineFixture.h"
#include "LibVantrel/DataFileError.h"
#include "SearchPathScope.h"
#include "engine/platform/FileUtils.h"

/// A test whose resources and writable directory are temporary: the search paths point at
/// `resources_` (with the game's resolution order) and the settings store at `data_`; both are
/// restored afterwards, so no test sees the shipped files or the user's settings.
class ResourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setWritablePath(data_.path().string());
        // A fault an earlier test of this program reported is said again here.
        Vantrel::DataFileError::forgetReported();
    }

    testsupport::TempDir resources_;
    testsupport::TempDir data_;
    testsupport::SearchPathScope searchPaths_{{resources_.path().string()},
                                              testsupport::SearchPathScope::gameResolutionOrder()};
    testsupport::LogCapture log_;
};
