#pragma once

#include <string>

namespace engine {

/// Replaces the file at `path` with `content` so that, whatever happens (crash, kill, power
/// loss after the call returns true), the file holds either its previous content or the new
/// one, never a mix: the content goes to "<path>.tmp" in the same directory, is synced to disk,
/// renamed over `path`, and the directory is synced. Returns false and fills `error` (may be
/// null) when any step fails; the previous file is then untouched. Any thread, but not two
/// writers of the same path at once.
bool writeFileAtomically(const std::string& path, const std::string& content, std::string* error);

}  // namespace engine
