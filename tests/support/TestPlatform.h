#pragma once
// A fixture that installs a fresh scripted platform and a fresh temporary folder for each test,
// and resets the random generator to its start state. The current directory, which the code
// under test may move, is put back after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backends/scripted/ScriptedPlatform.h"

class TestPlatform : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside this test's temporary folder.
    std::string TempPath(const std::string& name) const;

    ScriptedPlatform platform;
    std::filesystem::path tempDir;

private:
    std::filesystem::path startFolder_;
};

// Whole contents of a file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
