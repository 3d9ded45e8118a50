#pragma once
// Our own settings of a canvas, kept in the 100 bytes the canvas file reserves after the
// background colour: how many days old paint lasts (the renewal), whether the canvas is a tended
// garden, and the zoom its wallpaper shows it at. The bytes are a row
// of 8-byte records, each a 4-byte tag and a little-endian 32-bit value ("RNWL" days, "GRDN" 1,
// "ZOOM" factor), then zeros. Any other content (all zeros in files from elsewhere) means none of
// them and is kept exactly as read, so such a file is written back byte for byte. A plain value
// held by the canvas.
#include <array>
#include <cstdint>

class RenewalField {
public:
    static constexpr std::size_t kBytes = 100;
    static constexpr std::int32_t kLongestHalfLife = 365;  // days
    static constexpr std::int32_t kLargestZoom = 8;

    // The half-life in days (1..kLongestHalfLife), or 0 when the bytes hold no renewal setting.
    std::int32_t HalfLife() const;
    // 0 (or less) turns renewal off; a half-life above the longest is kept at the longest.
    void SetHalfLife(std::int32_t days);

    // Whether the canvas is a tended garden (GardenCare.h): its seedlings keep their plant's own
    // colours and its climbers start on the ground or on another plant.
    bool Tended() const;
    void SetTended(bool tended);

    // How many wallpaper pixels wide and high one canvas pixel is shown (1..kLargestZoom).
    std::int32_t Zoom() const;
    // Values below 1 mean 1, above the largest the largest.
    void SetZoom(std::int32_t zoom);

    // The bytes as the canvas file holds them. A setter writes all settings anew in the order
    // renewal, garden, zoom, leaving out those that are off (bytes from elsewhere are replaced).
    std::array<std::uint8_t, kBytes> bytes{};

private:
    struct Settings {
        std::int32_t halfLife = 0;
        bool tended = false;
        std::int32_t zoom = 1;
    };
    // The settings the bytes hold; all off when they hold anything else.
    Settings Read() const;
    void Write(const Settings& settings);
};
