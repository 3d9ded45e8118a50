// The skin's "skin.txt".
#include <string_view>

#include "FuzzSupport.h"
#include "desktop/skin/MSkin.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    MSkin skin;
    // The text parser takes the bytes directly, with no file or stream, and an empty input is
    // parsed too.
    ParseSkinText(skin, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
