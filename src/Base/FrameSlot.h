#pragma once

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>

// A frame copied into fixed storage, so that a real-time thread can hand
// it on through a ring without allocating. A board frame is at most its
// two header bytes, the length byte and 255 more.
struct FrameSlot
{
    static constexpr int kMaxBytes = 258;

    // False when the frame does not fit (no board frame is that long).
    bool assign(const QByteArray &frame)
    {
        if (frame.size() > kMaxBytes)
            return false;
        size = static_cast<int>(frame.size());
        std::memcpy(bytes.data(), frame.constData(), static_cast<size_t>(size));
        return true;
    }
    const char *data() const { return bytes.data(); }
    // Allocates: for the normal-priority side only.
    QByteArray toByteArray() const { return QByteArray(bytes.data(), size); }

    int size = 0;
    std::array<char, kMaxBytes> bytes{};
};
