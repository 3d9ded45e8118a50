/*
 * Reads and writes a canvas's renewal, garden and zoom settings as tagged 8-byte records in the
 * fixed byte array. Every getter parses the whole array through Read. Every setter parses it,
 * changes one setting and rewrites every record through Write, so the bytes never hold two records
 * with the same tag. Read accepts only known tags, each seen once with its value in range,
 * followed by zeros; anything else reads as all off, and the bytes stay untouched until a setter
 * runs.
 */
#include "canvas/RenewalField.h"

#include <algorithm>

namespace {

using Tag = std::array<std::uint8_t, 4>;
constexpr Tag kRenewalTag = {'R', 'N', 'W', 'L'};
constexpr Tag kGardenTag = {'G', 'R', 'D', 'N'};
constexpr Tag kZoomTag = {'Z', 'O', 'O', 'M'};
// A 4-byte tag plus a 4-byte value; in 100 bytes that makes 12 whole records at offsets 0..88, and
// the 4 bytes left over must be zero.
constexpr std::size_t kRecordBytes = 8;

// Little-endian with the lowest byte first, so bytes 28 00 00 00 (hex) give 40; a top bit that is
// set turns negative, and every range check then rejects it.
std::int32_t ValueAt(const std::array<std::uint8_t, RenewalField::kBytes>& bytes, std::size_t at)
{
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        raw |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return static_cast<std::int32_t>(raw);
}

}  // namespace

RenewalField::Settings RenewalField::Read() const
{
    Settings settings;
    Settings none;
    bool seenRenewal = false;
    bool seenGarden = false;
    bool seenZoom = false;
    std::size_t at = 0;
    for (; at + kRecordBytes <= kBytes; at += kRecordBytes) {
        Tag tag;
        std::copy(bytes.begin() + at, bytes.begin() + at + 4, tag.begin());
        const std::int32_t value = ValueAt(bytes, at + 4);
        // The loop stops at the first all-zero tag; its value bytes and everything after it must
        // then be zero as well.
        if (tag == Tag{}) {
            break;
        }
        // A duplicate tag or a value out of range rejects the whole field: for example RNWL 0,
        // GRDN 2 or ZOOM 1, which Write never produces.
        if (tag == kRenewalTag && !seenRenewal && value >= 1 && value <= kLongestHalfLife) {
            seenRenewal = true;
            settings.halfLife = value;
        } else if (tag == kGardenTag && !seenGarden && value == 1) {
            seenGarden = true;
            settings.tended = true;
        } else if (tag == kZoomTag && !seenZoom && value >= 2 && value <= kLargestZoom) {
            seenZoom = true;
            settings.zoom = value;
        } else {
            return none;
        }
    }
    const bool zerosAfter =
        std::all_of(bytes.begin() + at, bytes.end(), [](std::uint8_t b) { return b == 0; });
    return zerosAfter ? settings : none;
}

void RenewalField::Write(const Settings& settings)
{
    // Zeroing first clears any older, longer content; at most three records (24 bytes) follow.
    bytes.fill(0);
    std::size_t at = 0;
    const auto record = [&](const Tag& tag, std::int32_t value) {
        std::copy(tag.begin(), tag.end(), bytes.begin() + at);
        for (std::size_t i = 0; i < 4; ++i) {
            bytes[at + 4 + i] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        }
        at += kRecordBytes;
    };
    // An off setting (half-life 0, zoom 1) writes no record, and Read gives the same default back.
    if (settings.halfLife > 0) {
        record(kRenewalTag, settings.halfLife);
    }
    if (settings.tended) {
        record(kGardenTag, 1);
    }
    if (settings.zoom > 1) {
        record(kZoomTag, settings.zoom);
    }
}

std::int32_t RenewalField::HalfLife() const
{
    return Read().halfLife;
}

void RenewalField::SetHalfLife(std::int32_t days)
{
    // When the bytes hold anything foreign, Read returns all off, so the new bytes carry only this
    // one setting.
    Settings settings = Read();
    // Values from 0 to 365: 500 is stored as 365, and -3 as 0, which drops the record.
    settings.halfLife = std::clamp(days, 0, kLongestHalfLife);
    Write(settings);
}

bool RenewalField::Tended() const
{
    return Read().tended;
}

void RenewalField::SetTended(bool tended)
{
    Settings settings = Read();
    settings.tended = tended;
    Write(settings);
}

std::int32_t RenewalField::Zoom() const
{
    return Read().zoom;
}

void RenewalField::SetZoom(std::int32_t zoom)
{
    Settings settings = Read();
    // From 1 to 8; a zoom of 1 writes no ZOOM record.
    settings.zoom = std::clamp(zoom, 1, kLargestZoom);
    Write(settings);
}
