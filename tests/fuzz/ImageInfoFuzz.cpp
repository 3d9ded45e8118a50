// Image-info files of the part library.
#include "FuzzSupport.h"
#include "parts/PartLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    std::string pictureName;
    MPartImage part;
    // The reader takes a path, so the input is written to the scratch folder first, even when it
    // is empty.
    ReadImageInfo(nullptr, WriteScratchFile("info.txt", data, size), pictureName, part);
    return 0;
}
