// The settings file, read from the scratch folder as from the program folder (a file it refuses
// is replaced by the defaults there).
#include <filesystem>
#include <system_error>

#include "FuzzSupport.h"
#include "settings/MInitInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ResetFuzzPlatform();
    WriteScratchFile("sylvoseer.ini", data, size);
    // Loading makes the program folder current; the fuzzer's own paths are relative to ours.
    std::error_code ignored;
    const std::filesystem::path ours = std::filesystem::current_path(ignored);
    MInitInfo info;
    info.Load(nullptr, "sylvoseer.ini", ScratchFolder());
    std::filesystem::current_path(ours, ignored);
    return 0;
}
