#pragma once
// The fixture of the end-to-end tests of the tool: each test has its own temporary folder, runs
// the tool there expecting success, and reads back the canvases it wrote.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasFile.h"
#include "canvas/MCanvas.h"
#include "cli/CliRun.h"
#include "imaging/FileHandle.h"

class CliFixture : public TestPlatform {
protected:
    // Runs the tool in the temporary folder and expects success.
    CliRun Run(const std::vector<std::string>& args)
    {
        CliRun run = RunCli(args, tempDir);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        return run;
    }

    // The canvas file `name` of the temporary folder, read as the program reads it.
    std::unique_ptr<MCanvas> LoadCanvas(const std::string& name)
    {
        auto canvas = std::make_unique<MCanvas>();
        FileHandle file = OpenStream(TempPath(name), "rb");
        EXPECT_TRUE(file);
        EXPECT_EQ(file ? Load_QOB(nullptr, *canvas, file.get()) : -1, 0);
        return canvas;
    }
};
