// JPEG streams.
#include "FuzzSupport.h"
#include "imaging/JpegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    const MemoryInput input(data, size);
    // An empty input gives no stream, so the reader is only called on at least one byte.
    if (input.stream() != nullptr) {
        MImage image;
        ReadJpegStream(input.stream(), image);
    }
    return 0;
}
