// Tree records (the body of a .ki file and of each tree in a canvas file).
#include "FuzzSupport.h"
#include "engine/MTree.h"
#include "engine/TreeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    const MemoryInput input(data, size);
    if (input.stream() != nullptr) {
        MTree tree;
        ReadKiRecord(tree, nullptr, input.stream());
    }
    return 0;
}
