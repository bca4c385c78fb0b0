#pragma once

#include <string>
#include <vector>

/// What must be in the resource root before the game can start: the directory itself and the
/// data files the game cannot do without. A single missing picture or sound is not checked
/// here; the game goes on without it and its log names it.
class ResourceCheck {
public:
    /// The data files read from the resource root.
    static const std::vector<std::string>& requiredFiles();
    /// What is missing or unreadable under `root`, each named by its full path; empty when all
    /// is there.
    static std::vector<std::string> missing(const std::string& root);
};
