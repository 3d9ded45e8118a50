/*
 * Gives each test the installed scripted platform, random seed 1 and an empty folder under the
 * system temporary directory. The folder is named from the process id, suite and test, so parallel
 * processes and earlier runs do not share it.
 */
#include "support/TestPlatform.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "imaging/Random.h"

void TestPlatform::SetUp()
{
    platform.Install();
    SeedRandom(1);
    startFolder_ = std::filesystem::current_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("sylvoseer-test-") + std::to_string(::getpid()) + "-" +
                       info->test_suite_name() + "-" + info->name();
    // Parameterised test names contain '/', which would otherwise make nested folders.
    std::replace(name.begin(), name.end(), '/', '_');
    tempDir = std::filesystem::temp_directory_path() / name;
    // A folder left from an earlier run of the same name is cleared first.
    std::filesystem::remove_all(tempDir);
    std::filesystem::create_directories(tempDir);
}

void TestPlatform::TearDown()
{
    std::error_code ignored;
    // The starting directory is put back before the folder is removed, since tests change into
    // folders inside it. Errors are ignored so that TearDown always finishes.
    std::filesystem::current_path(startFolder_, ignored);
    std::filesystem::remove_all(tempDir, ignored);
}

std::string TestPlatform::TempPath(const std::string& name) const
{
    return (tempDir / name).string();
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
