#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Little-endian binary values, the building blocks of the clock protocol and of the clock
// backup file. Texts are a 16-bit byte count followed by UTF-8; blobs a 32-bit byte count
// followed by the bytes.
class TEscritorBinario {
public:
    explicit TEscritorBinario(QByteArray& ADestino) : FDestino(ADestino) {}

    void U8(quint8 AValor) { FDestino.append(static_cast<char>(AValor)); }
    void U16(quint16 AValor);
    void U32(quint32 AValor);
    void I32(qint32 AValor) { U32(static_cast<quint32>(AValor)); }
    void I64(qint64 AValor);
    void Texto(const QString& ATexto);
    void TextoUtf8(const QByteArray& AUtf8);  // at most 65535 bytes; longer is cut by the caller
    void Blob(const QByteArray& ADatos);
    void Bytes(const char* ADatos, qsizetype ATamano) { FDestino.append(ADatos, ATamano); }

private:
    QByteArray& FDestino;
};

// Reads what TEscritorBinario wrote, checking every length against what is left and against
// the caller's bound. The first failure marks the reader as failed; later reads then hand
// back zeros and empty values, so a caller checks Ok() once at the end.
class TLectorBinario {
public:
    TLectorBinario(const char* ADatos, qsizetype ATamano) : FDatos(ADatos), FTamano(ATamano) {}
    explicit TLectorBinario(const QByteArray& ADatos)
        : TLectorBinario(ADatos.constData(), ADatos.size())
    {
    }

    quint8 U8();
    quint16 U16();
    quint32 U32();
    qint32 I32() { return static_cast<qint32>(U32()); }
    qint64 I64();
    QString Texto(int AMaxCaracteres);
    QByteArray Blob(qint64 AMaxBytes);
    const char* Bytes(qsizetype ATamano);  // a view of the next bytes, or null

    // Marks the reader failed (for checks of values the caller makes).
    void Fallar() { FOk = false; }
    bool Ok() const { return FOk; }
    bool AlFinal() const { return FPosicion == FTamano; }
    // Ok and nothing left over.
    bool Completo() const { return FOk && AlFinal(); }
    qsizetype Posicion() const { return FPosicion; }
    qsizetype Restante() const { return FTamano - FPosicion; }

private:
    bool Disponible(qsizetype ATamano);

    const char* FDatos;
    qsizetype FTamano;
    qsizetype FPosicion = 0;
    bool FOk = true;
};
