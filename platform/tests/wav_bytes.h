// Little-endian fields for building WAV files in tests.
#pragma once

#include <QByteArray>

#include <cstdint>

inline QByteArray U16(std::uint32_t v)
{
    QByteArray b;
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    return b;
}

inline QByteArray U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(v >> 16); }
