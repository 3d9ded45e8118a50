// Part image records, as tree files embed them.
#include "FuzzSupport.h"
#include "parts/MPartImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    const MemoryInput input(data, size);
    if (input.stream() != nullptr) {
        MPartImage part;
        part.ReadPartRecord(input.stream());
    }
    return 0;
}
