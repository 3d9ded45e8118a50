#pragma once
// The rows of a canvas picture read with its bands kept undecoded (BandRows::Keep), decoded band
// by band the first time a row of the band is about to be read or drawn on, so that work that
// touches a few rows of a large picture pays for those rows only. Bands never touched keep their
// compressed bytes for the next write. The cache, picture and mask belong to the caller and must
// outlive this; one thread uses it.
#include <cstdint>

#include "imaging/PngBandCodec.h"

class ChangedRows;
class PngBandCache;

class PngBandsOnTouch {
public:
    PngBandsOnTouch(PngBandCache& cache, MImage& image, MBytes& mask);

    // Decodes the band holding screen row `row` into the picture unless it is there already. A
    // band whose data is damaged, or whose rows are not those the band record vouched for, is
    // left out and remembered.
    void Touch(std::int32_t row);
    // Decodes every band a write would copy undecoded next to a band it encodes again
    // (KeptBandMeetsEncodedOne), proving that it stands alone there; to be called once the rows
    // are drawn, before the write. A band that does not is remembered as Failed.
    void ProveBandsBeside(const ChangedRows& changed);
    // True once a touched band could not be decoded: the picture is then not to be written, and
    // the stream is to be read again whole, as every other reader reads it.
    bool Failed() const { return failed_; }

private:
    PngBandCache& cache_;
    MImage& image_;
    MBytes& mask_;
    PngBandDecoder decoder_;
    bool failed_ = false;
};
