/*
 * Encodes and decodes little-endian integers, length-prefixed UTF-8 texts and length-prefixed
 * blobs. The writer appends to a byte array the caller owns. The reader walks a raw buffer, and
 * every read goes through Bytes, which asks Disponible whether the bytes are there; one refusal
 * latches the failed state.
 */
#include "clock/sdk/binario.h"

#include <QtEndian>

void TEscritorBinario::U16(quint16 AValor)
{
    char b[2];
    qToLittleEndian(AValor, b);
    FDestino.append(b, 2);
}

void TEscritorBinario::U32(quint32 AValor)
{
    char b[4];
    qToLittleEndian(AValor, b);
    FDestino.append(b, 4);
}

void TEscritorBinario::I64(qint64 AValor)
{
    char b[8];
    qToLittleEndian(AValor, b);
    FDestino.append(b, 8);
}

void TEscritorBinario::TextoUtf8(const QByteArray& AUtf8)
{
    // The byte count is capped at 65535 so that it fits the 16-bit prefix; any bytes past the cap
    // are not written, and the prefix always matches what follows.
    const qsizetype n = qMin<qsizetype>(AUtf8.size(), 0xFFFF);
    U16(static_cast<quint16>(n));
    FDestino.append(AUtf8.constData(), n);
}

void TEscritorBinario::Texto(const QString& ATexto)
{
    TextoUtf8(ATexto.toUtf8());
}

void TEscritorBinario::Blob(const QByteArray& ADatos)
{
    U32(static_cast<quint32>(ADatos.size()));
    FDestino.append(ADatos);
}

bool TLectorBinario::Disponible(qsizetype ATamano)
{
    // Comparing against FTamano - FPosicion avoids adding to FPosicion, which could overflow. Once
    // FOk is false, every later request is refused, even when bytes remain.
    if (!FOk || ATamano < 0 || ATamano > FTamano - FPosicion) {
        FOk = false;
        return false;
    }
    return true;
}

const char* TLectorBinario::Bytes(qsizetype ATamano)
{
    if (!Disponible(ATamano))
        return nullptr;
    const char* p = FDatos + FPosicion;
    FPosicion += ATamano;
    return p;
}

quint8 TLectorBinario::U8()
{
    const char* p = Bytes(1);
    return p ? static_cast<quint8>(*p) : 0;
}

quint16 TLectorBinario::U16()
{
    const char* p = Bytes(2);
    return p ? qFromLittleEndian<quint16>(p) : 0;
}

quint32 TLectorBinario::U32()
{
    const char* p = Bytes(4);
    return p ? qFromLittleEndian<quint32>(p) : 0;
}

qint64 TLectorBinario::I64()
{
    const char* p = Bytes(8);
    return p ? qFromLittleEndian<qint64>(p) : 0;
}

QString TLectorBinario::Texto(int AMaxCaracteres)
{
    const quint16 n = U16();
    // UTF-8 needs at most four bytes per character of ours (a surrogate pair counts two).
    if (n > static_cast<qint64>(AMaxCaracteres) * 4) {
        Fallar();
        return {};
    }
    const char* p = Bytes(n);
    if (!p)
        return {};
    QString texto = QString::fromUtf8(p, n);
    // QString::size counts UTF-16 units, so a character outside the basic plane counts two here.
    // The bytes have already been consumed when this check fails.
    if (texto.size() > AMaxCaracteres) {
        Fallar();
        return {};
    }
    return texto;
}

QByteArray TLectorBinario::Blob(qint64 AMaxBytes)
{
    const quint32 n = U32();
    // The prefix is checked against the caller's bound before the bytes are requested, so a huge
    // prefix fails without any attempt to read or allocate that much.
    if (n > AMaxBytes) {
        Fallar();
        return {};
    }
    const char* p = Bytes(n);
    return p ? QByteArray(p, n) : QByteArray();
}
