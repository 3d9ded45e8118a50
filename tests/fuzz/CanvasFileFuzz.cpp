// Whole canvas files (.qob): schedule, tree records, background and the embedded PNG.
#include "FuzzSupport.h"
#include "canvas/CanvasFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    const MemoryInput input(data, size);
    if (input.stream() != nullptr) {
        MCanvas canvas;
        Load_QOB(nullptr, canvas, input.stream());
    }
    return 0;
}
