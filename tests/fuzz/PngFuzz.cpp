// PNG streams, read with their mask as the canvas file and the part library read them.
#include "FuzzSupport.h"
#include "imaging/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    const MemoryInput input(data, size);
    if (input.stream() != nullptr) {
        MImage image;
        MBytes mask;
        ReadPngStream(input.stream(), image, mask, PngMask::With);
    }
    return 0;
}
