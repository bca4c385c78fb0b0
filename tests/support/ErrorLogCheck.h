#pragma once

#include <string>

namespace testsupport {

/// Declares that the running test provokes an error-level log line on purpose. The engine
/// answers misuse with an error line and goes on, so the test programs fail every test that
/// logs an error line it did not declare, and every test that declares one that never comes.
///
/// `pattern` is matched against each error line: a plain text matches a line that contains it;
/// a `*` in it stands for any run of characters ("Texture * is larger than*"). One declaration
/// covers every line it matches. Call it in the test (or its fixture's SetUp) before or after
/// the line comes; it holds until the test ends. Main thread only.
void expectErrorLog(const std::string& pattern);

/// Whether `line` matches an `expectErrorLog` pattern (see there).
bool errorLogPatternMatches(const std::string& pattern, const std::string& line);

/// Installs the check: the engine's log goes through the test programs' own sink from now on,
/// and a listener of the test framework judges each test's error lines when it ends. Call
/// once from main, after `testing::InitGoogleTest`.
void installErrorLogCheck();

/// Error-level lines logged outside of any test (static set-up, a test environment, a thread
/// still running after its test) since the check was installed. The shared main fails the
/// program when there are any.
int errorLinesOutsideTests();

}  // namespace testsupport
