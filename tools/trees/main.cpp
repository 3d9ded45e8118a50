// sylvoseer_trees DATA_FOLDER
// Writes the sample trees into DATA_FOLDER/trees, one tree file per plant of the part library in
// DATA_FOLDER/imga. The trees use fixed values only and the part pictures as they are, so running
// it again writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "SampleTrees.h"
#include "backends/headless/HeadlessPlatform.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    // The project's readers and writers report a failure in a message box; here it goes to
    // standard error.
    HeadlessPlatform platform;
    platform.Install();
    const std::string data = std::filesystem::absolute(argv[1]).string();
    return WriteSampleTrees(data, data + "/trees") == 0 ? 0 : 1;
}
