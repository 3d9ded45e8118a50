#pragma once
// An owned run of bytes. It owns storage exactly when length != 0; copying means a new buffer
// (use CopyFrom), never sharing.
#include <cstdint>
#include <memory>

class MBytes {
public:
    MBytes() = default;
    MBytes(MBytes&&) noexcept = default;
    MBytes& operator=(MBytes&&) noexcept = default;
    MBytes(const MBytes&) = delete;
    MBytes& operator=(const MBytes&) = delete;

    void Clear() { Free(); }
    void Free();
    // New storage of n bytes with undefined contents; n <= 0 leaves the buffer empty.
    void Allocate(std::int32_t n);
    void AllocateFilled(std::int32_t n, std::uint8_t value);
    // A deep copy of `other`.
    void CopyFrom(const MBytes& other);

    std::uint8_t* begin() { return data.get(); }
    std::uint8_t* end() { return data.get() + length; }
    const std::uint8_t* begin() const { return data.get(); }
    const std::uint8_t* end() const { return data.get() + length; }

    std::unique_ptr<std::uint8_t[]> data;
    std::int32_t length = 0;
};
