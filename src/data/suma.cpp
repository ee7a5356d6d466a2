#include "data/suma.h"

#include <QtEndian>
#include <bit>

namespace {

constexpr quint64 P1 = 0x9E3779B185EBCA87ull;
constexpr quint64 P2 = 0xC2B2AE3D27D4EB4Full;
constexpr quint64 P3 = 0x165667B19E3779F9ull;
constexpr quint64 P4 = 0x85EBCA77C2B2AE63ull;
constexpr quint64 P5 = 0x27D4EB2F165667C5ull;

inline quint64 Ronda(quint64 acumulado, quint64 entrada)
{
    acumulado += entrada * P2;
    return std::rotl(acumulado, 31) * P1;
}

inline quint64 Mezclar(quint64 h, quint64 v)
{
    h ^= Ronda(0, v);
    return h * P1 + P4;
}

inline quint64 Leer64(const uchar* p) { return qFromLittleEndian<quint64>(p); }
inline quint64 Leer32(const uchar* p) { return qFromLittleEndian<quint32>(p); }

}  // namespace

quint64 SumaXxh64(QByteArrayView datos)
{
    const auto* p = reinterpret_cast<const uchar*>(datos.data());
    const auto largo = static_cast<quint64>(datos.size());
    const uchar* const fin = p + largo;
    quint64 h;
    if (largo >= 32) {
        quint64 v1 = P1 + P2, v2 = P2, v3 = 0, v4 = 0 - P1;
        const uchar* const limite = fin - 32;
        do {
            v1 = Ronda(v1, Leer64(p));
            v2 = Ronda(v2, Leer64(p + 8));
            v3 = Ronda(v3, Leer64(p + 16));
            v4 = Ronda(v4, Leer64(p + 24));
            p += 32;
        } while (p <= limite);
        h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
        h = Mezclar(Mezclar(Mezclar(Mezclar(h, v1), v2), v3), v4);
    } else {
        h = P5;
    }
    h += largo;
    for (; p + 8 <= fin; p += 8)
        h = std::rotl(h ^ Ronda(0, Leer64(p)), 27) * P1 + P4;
    if (p + 4 <= fin) {
        h = std::rotl(h ^ (Leer32(p) * P1), 23) * P2 + P3;
        p += 4;
    }
    for (; p < fin; ++p)
        h = std::rotl(h ^ (*p * P5), 11) * P1;
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}
