// BMP files, read by path as the program opens them.
#include "FuzzSupport.h"
#include "imaging/BmpFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    MImage image;
    LoadBmp(image, WriteScratchFile("input.bmp", data, size));
    return 0;
}
