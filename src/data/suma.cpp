/*
 * Computes the checksum declared in suma.h, either over one buffer or over pieces fed to
 * TSumaXxh64. Agregar runs whole 32-byte stripes through four lanes and holds the bytes left over.
 * Valor then merges the lanes, adds the total length, and lets Terminar fold in the held bytes and
 * mix the result.
 */
#include "data/suma.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cstring>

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

// Reading little-endian gives the same sums on machines of any byte order.
inline quint64 Leer64(const uchar* p) { return qFromLittleEndian<quint64>(p); }
inline quint64 Leer32(const uchar* p) { return qFromLittleEndian<quint32>(p); }

// The last bytes (fewer than 32) and the final mix, over the running state.
quint64 Terminar(quint64 h, const uchar* p, const uchar* fin)
{
    // The tail is consumed in 8-byte words, then at most one 4-byte word, then single bytes: 13
    // bytes give one of each.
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

// Whole stripes of 32 bytes into the four lanes; returns where it stopped.
const uchar* Franjas(quint64 (&v)[4], const uchar* p, const uchar* fin)
{
    for (; fin - p >= 32; p += 32) {
        v[0] = Ronda(v[0], Leer64(p));
        v[1] = Ronda(v[1], Leer64(p + 8));
        v[2] = Ronda(v[2], Leer64(p + 16));
        v[3] = Ronda(v[3], Leer64(p + 24));
    }
    return p;
}

}  // namespace

quint64 SumaXxh64(QByteArrayView datos)
{
    TSumaXxh64 suma;
    suma.Agregar(datos);
    return suma.Valor();
}

void TSumaXxh64::Agregar(QByteArrayView datos)
{
    const auto* p = reinterpret_cast<const uchar*>(datos.data());
    const uchar* const fin = p + datos.size();
    FLargo += static_cast<quint64>(datos.size());
    if (FEnResto > 0) {
        // For example, after a first call with 40 bytes, 8 are held; a second call with 30 takes
        // 24 to complete a stripe, and the 6 left over are held again.
        const int tomar = static_cast<int>(std::min<qsizetype>(32 - FEnResto, fin - p));
        if (tomar > 0)
            std::memcpy(FResto + FEnResto, p, size_t(tomar));
        FEnResto += tomar;
        p += tomar;
        if (FEnResto < 32)
            return;
        Franjas(FV, FResto, FResto + 32);
        FEnResto = 0;
    }
    p = Franjas(FV, p, fin);
    FEnResto = static_cast<int>(fin - p);
    if (FEnResto > 0)
        std::memcpy(FResto, p, size_t(FEnResto));
}

quint64 TSumaXxh64::Valor() const
{
    quint64 h;
    // With fewer than 32 bytes in all the lanes were never used, so the state starts from a fixed
    // value instead.
    if (FLargo >= 32) {
        h = std::rotl(FV[0], 1) + std::rotl(FV[1], 7) + std::rotl(FV[2], 12) + std::rotl(FV[3], 18);
        h = Mezclar(Mezclar(Mezclar(Mezclar(h, FV[0]), FV[1]), FV[2]), FV[3]);
    } else {
        h = P5;
    }
    h += FLargo;
    // Valor changes nothing, so more pieces can still be added after reading it.
    return Terminar(h, FResto, FResto + FEnResto);
}
