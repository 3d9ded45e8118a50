// Huffman-coded blocks of tree files: the first byte chooses a plane block or an image block.
#include "FuzzSupport.h"
#include "imaging/CompressedBlocks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    if (size < 1) {
        return 0;
    }
    const MemoryInput input(data + 1, size - 1);
    if (input.stream() == nullptr) {
        return 0;
    }
    if ((data[0] & 1) == 0) {
        MBytes bytes;
        ReadPlaneBlock(bytes, input.stream());
    } else {
        MImage image;
        ReadImageBlock(image, input.stream());
    }
    return 0;
}
