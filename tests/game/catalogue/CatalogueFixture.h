#pragma once

#include <string>

#include "EngineFixture.h"
#include "LibVantrel/DataFileError.h"
#include "SearchPathScope.h"

/// Points the file utilities at a temporary resource root holding the data files a test writes.
class CatalogueTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fault an earlier test of this program reported is said again here.
        Vantrel::DataFileError::forgetReported();
    }
    void writeDataFile(const std::string& name, const std::string& content) { resources_.write(name, content); }

    testsupport::TempDir resources_;
    testsupport::SearchPathScope searchPaths_{{resources_.path().string()},
                                              testsupport::SearchPathScope::gameResolutionOrder()};
    testsupport::LogCapture log_;
};
