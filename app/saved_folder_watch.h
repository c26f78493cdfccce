#pragma once
// Tells whether the files of a folder changed since the last look: an entry made, removed, replaced
// (a save renames a new file over the old one) or rewritten. The web page writes its saved folder
// through to the browser's storage when this says so, after every frame.
#include <filesystem>
#include <string>

class SavedFolderWatch {
public:
    explicit SavedFolderWatch(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // True when the folder differs from the last call (the first call compares with an empty folder).
    bool changed();

private:
    std::string look() const;

    std::filesystem::path folder_;
    std::string last_;
};
