#pragma once
// The canvas picture (colour and mask) as an RGBA PNG stream cut into bands of rows: every band
// is deflated on its own and ends on a byte boundary, each in its own IDAT chunk, and the bands
// join into one ordinary zlib stream whose checksum is combined from theirs. A band record chunk
// before the image data (which other readers skip) gives each band's checksum and vouches for the
// chunks it was written with. Any PNG reader reads the stream as usual. A writer that was handed
// the bands last read or written, and the rows changed since, encodes only the bands holding
// changed rows and copies the others' bytes; a reader reads such a stream band by band into the
// picture, without a whole copy, and keeps the bands. A reader may also keep the bands without
// decoding them, for a caller that decodes only the bands it touches (PngBandsOnTouch), but only
// where the band record vouches for them: a band is copied undecoded only when it is proven to
// stand alone. The caller owns the cache and must mark every row it changes between a read and a
// write.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "imaging/PngBandCodec.h"

class ChangedRows;

class PngBandCache {
public:
    static constexpr std::int32_t kBandRows = 16;

    void Clear();
    // True when the cache holds the bands of a picture of this size.
    bool Fits(std::int32_t width, std::int32_t height) const;

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<PngBand> bands;     // top band first
    std::uint32_t streamAdler = 1;  // the Adler-32 of all the bands' rows
};

// How ReadCanvasPngStream treats a stream in the band layout: decodes every band, or, when its band
// record vouches for its chunks, keeps every band undecoded in the cache, leaving the picture and
// mask of the right size with rows that hold nothing yet (the stream's checksum is then checked
// against the recorded band checksums, and each band against its own when it is decoded). A
// stream without a record that vouches for it is decoded whatever is asked.
enum class BandRows { Decode, Keep };

// Writes `image` with `mask` as alpha (width * height bytes) at the file's position. With a cache
// of the picture's size and the rows changed since it was filled, only the bands holding changed
// rows are encoded; without either, all are. The cache then holds the bands written (it is
// cleared on failure). Both encode on every core. 0, or -1 when the picture does not fit its
// size, a band to encode was never decoded, a band never decoded would be copied where
// KeptBandMeetsEncodedOne names it, zlib failed or the file reported an error.
int WriteBandedPngStream(std::FILE* file, const MImage& image, const MBytes& mask,
                         PngBandCache* cache, const ChangedRows* changed);

// Reads a PNG stream for the canvas: one in the band layout is read band by band (and its bands
// kept when a cache is given; with `rows` Keep, a cache and a band record that vouches for them
// they are only kept); any other, or one whose bands do not decode alone, is read by
// ReadPngStream with the mask (the cache is then cleared), so that the picture is always the one
// ReadPngStream reads. Returns a PngResult; the file ends up just after the stream on success.
int ReadCanvasPngStream(std::FILE* file, MImage& image, MBytes& mask, PngBandCache* cache,
                        BandRows rows = BandRows::Decode);

// True when band k of the cache, which holds no changed row, would be copied by a write next to a
// band encoded again: right before one, or within the deflate window (32 KiB of rows) after one.
// Copied there, its bytes decode to its own rows only when they stand alone (they refer back into
// no other band and end at a block boundary), which is proven only by decoding the band alone: a
// band never decoded that this names is not copied undecoded.
bool KeptBandMeetsEncodedOne(const PngBandCache& cache, const ChangedRows& changed, std::int32_t k);

// The first row of band `band` and its number of rows in a picture of `height` rows.
std::int32_t FirstRowOfBand(std::int32_t band);
std::int32_t RowsOfBand(std::int32_t band, std::int32_t height);
