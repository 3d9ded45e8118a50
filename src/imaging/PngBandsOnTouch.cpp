#include "imaging/PngBandsOnTouch.h"

#include "imaging/ChangedRows.h"
#include "imaging/PngBandStream.h"

PngBandsOnTouch::PngBandsOnTouch(PngBandCache& cache, MImage& image, MBytes& mask)
    : cache_(cache), image_(image), mask_(mask)
{
}

void PngBandsOnTouch::Touch(std::int32_t row)
{
    // A cache of another size holds no band of this picture (the picture was read whole).
    if (!cache_.Fits(image_.width, image_.height) || row < 0 || row >= image_.height) {
        return;
    }
    const std::int32_t k = row / PngBandCache::kBandRows;
    PngBand& band = cache_.bands[static_cast<std::size_t>(k)];
    if (band.decoded) {
        return;
    }
    // The band record vouched for this checksum; rows that decode to another are damage.
    const std::uint32_t recorded = band.adler;
    if (!decoder_.Decode(band, FirstRowOfBand(k), RowsOfBand(k, image_.height), image_, mask_) ||
        band.adler != recorded) {
        band.decoded = false;
        failed_ = true;
    }
}

void PngBandsOnTouch::ProveBandsBeside(const ChangedRows& changed)
{
    if (!cache_.Fits(image_.width, image_.height) || changed.Height() != image_.height) {
        return;
    }
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(cache_.bands.size()) && !failed_; ++k) {
        const std::int32_t first = FirstRowOfBand(k);
        if (!cache_.bands[static_cast<std::size_t>(k)].decoded &&
            !changed.AnyIn(first, first + RowsOfBand(k, image_.height)) &&
            KeptBandMeetsEncodedOne(cache_, changed, k)) {
            Touch(first);
        }
    }
}
