#include "ErrorLogCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string_view>
#include <vector>

#include "TestLogSink.h"

namespace testsupport {
namespace {

struct Declaration {
    std::string pattern;
    int seen = 0;
};

// Error lines can come from any thread (a background save), declarations only from the test.
struct CheckState {
    std::mutex mutex;
    bool inTest = false;
    std::vector<Declaration> declarations;
    std::vector<std::string> undeclared;
    int outsideTests = 0;
};

// Never destroyed, like the sink that feeds it.
CheckState& state() {
    static auto* const checkState = new CheckState;
    return *checkState;
}

void takeErrorLine(engine::LogLevel, const std::string& line) {
    CheckState& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.inTest) {
        ++s.outsideTests;
        std::fprintf(stderr, "error-level log line outside of any test: %s\n", line.c_str());
        return;
    }
    bool declared = false;
    for (Declaration& declaration : s.declarations) {
        if (errorLogPatternMatches(declaration.pattern, line)) {
            ++declaration.seen;
            declared = true;
        }
    }
    if (!declared) s.undeclared.push_back(line);
}

/// Judges each test's error lines when it ends: its fixture has been torn down by then, so
/// lines its TearDown or destructor logged count too. The failures go to the test itself.
class ErrorLogListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        installTestLogSink();
        CheckState& s = state();
        std::lock_guard lock(s.mutex);
        s.inTest = true;
        s.declarations.clear();
        s.undeclared.clear();
    }

    void OnTestEnd(const ::testing::TestInfo& test) override {
        std::vector<Declaration> declarations;
        std::vector<std::string> undeclared;
        {
            CheckState& s = state();
            std::lock_guard lock(s.mutex);
            s.inTest = false;
            declarations.swap(s.declarations);
            undeclared.swap(s.undeclared);
        }
        for (const std::string& line : undeclared) {
            ADD_FAILURE() << "error-level log line the test did not declare:\n  " << line
                          << "\nFix the misuse it reports, or, when the test provokes it on purpose, "
                             "declare it with testsupport::expectErrorLog(\"...\").";
        }
        if (test.result() != nullptr && test.result()->Skipped()) return;
        for (const Declaration& declaration : declarations) {
            if (declaration.seen > 0) continue;
            ADD_FAILURE() << "expectErrorLog(\"" << declaration.pattern
                          << "\") was declared, but no error-level log line matched it.";
        }
    }
};

}  // namespace

bool errorLogPatternMatches(const std::string& pattern, const std::string& line) {
    // Each piece between the stars must appear in the line, in order.
    std::string_view rest(line);
    std::string_view pieces(pattern);
    while (true) {
        const std::size_t star = pieces.find('*');
        const std::string_view piece = pieces.substr(0, star);
        const std::size_t at = rest.find(piece);
        if (at == std::string_view::npos) return false;
        rest.remove_prefix(at + piece.size());
        if (star == std::string_view::npos) return true;
        pieces.remove_prefix(star + 1);
    }
}

void expectErrorLog(const std::string& pattern) {
    CheckState& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.inTest) {
        lock.unlock();
        ADD_FAILURE() << "expectErrorLog(\"" << pattern << "\") outside of a test";
        return;
    }
    for (const Declaration& declaration : s.declarations) {
        if (declaration.pattern == pattern) return;
    }
    s.declarations.push_back({pattern, 0});
    // A line logged before its declaration counts, as long as it came in this test.
    Declaration& added = s.declarations.back();
    std::erase_if(s.undeclared, [&added](const std::string& line) {
        if (!errorLogPatternMatches(added.pattern, line)) return false;
        ++added.seen;
        return true;
    });
}

void installErrorLogCheck() {
    setErrorLineListener(takeErrorLine);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ErrorLogListener);
}

int errorLinesOutsideTests() {
    CheckState& s = state();
    std::lock_guard lock(s.mutex);
    return s.outsideTests;
}

}  // namespace testsupport
