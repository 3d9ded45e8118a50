/*
 * Finds the ".ki" files in the program folder's "trees" directory and reads each one into an
 * MTree, returning only those that read without error, in the sorted order of their paths.
 */
#include "canvas/SampleTrees.h"

#include <algorithm>
#include <filesystem>

#include "engine/MTree.h"
#include "engine/TreeFile.h"
#include "imaging/FileHandle.h"

std::vector<std::string> SampleTreeFiles(const std::string& programFolder)
{
    std::vector<std::string> files;
    // With the error_code overload, a missing "trees" folder gives an empty list instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(programFolder.empty() ? "." : programFolder) / "trees", error)) {
        if (entry.path().extension() == ".ki") {
            files.push_back(entry.path().string());
        }
    }
    // Sorting removes any dependence on the order the directory lists its entries in.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<MTree> ReadSampleTrees(CommandTarget* window, const std::string& programFolder)
{
    std::vector<MTree> samples;
    for (const std::string& path : SampleTreeFiles(programFolder)) {
        MTree sample;
        const FileHandle file = OpenFileToRead(path);
        // A file that fails to open, or whose record read returns anything but 0, is skipped and
        // the rest are still read.
        if (file && ReadKiRecord(sample, window, file.get()) == 0) {
            samples.push_back(std::move(sample));
        }
    }
    return samples;
}
