/*
 * Allocates, fills and deep-copies MBytes storage, each path freeing the old buffer through
 * Allocate first.
 */
#include "imaging/MBytes.h"

#include <algorithm>

void MBytes::Free()
{
    data.reset();
    length = 0;
}

void MBytes::Allocate(std::int32_t n)
{
    Free();
    if (n > 0) {
        data = std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(n));
        length = n;
    }
}

void MBytes::AllocateFilled(std::int32_t n, std::uint8_t value)
{
    Allocate(n);
    std::fill(begin(), end(), value);
}

void MBytes::CopyFrom(const MBytes& other)
{
    // Without this, Allocate would free the source before the copy reads it.
    if (&other == this) {
        return;
    }
    Allocate(other.length);
    std::copy(other.begin(), other.end(), begin());
}
