/*
 * Writes a table's definitions, nulls and values into one binary stream and reads it back,
 * checking every part of it. The stream holds a marker, a version and zero flags, then the field
 * count and definitions, then the row count, then each column's null map and values. It ends with
 * an end marker and a 64-bit checksum of everything before the checksum. Writing goes through
 * TEscritor, which buffers output, hands pieces to a destination and sums them. Reading checks the
 * header and the tail first, then walks the rest with a TLector bounded to stop before the tail,
 * so missing or leftover bytes are errors; columns being replaced can lend their blocks.
 */
#include "data/formatodataset.h"

#include "common/errores.h"
#include "data/suma.h"
#include "data/valor.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

constexpr char Magia[8] = {'Q', 'U', 'I', 'L', 'D', 'S', '\r', '\n'};
// Precedes the checksum at the very end; ComprobarCola looks for it twelve bytes before the end of
// the input.
constexpr char MarcaFin[4] = {'E', 'N', 'D', '!'};
constexpr quint16 Version = 1;
// Bits of a definition's single flags byte; LeerDefinicion rejects any other bit.
constexpr quint8 BitAutoIncremento = 1;
constexpr quint8 BitSoloLectura = 2;
constexpr quint8 BitLlave = 4;
// The largest qint32, so a row count that passes the check can be cast to int.
constexpr qint64 FilasMaximas = 2147483647;
constexpr bool HostLittleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;

[[noreturn]] void Danado(const QString& detalle)
{
    throw EReadError(QStringLiteral("Los datos están dañados o incompletos: %1").arg(detalle));
}

// ---------------------------------------------------------------- writing

// Builds the stream in a buffer handed on to the destination (and summed) whenever it
// holds a megabyte or more, at the end of a value or of a block of numbers.
class TEscritor {
public:
    // Keeps a reference to the destination, so the function passed in must live as long as the
    // writer.
    explicit TEscritor(const std::function<void(QByteArrayView)>& destino) : FDestino(destino)
    {
        // Room for twice the threshold, since the buffer is handed on only after a value or block
        // has pushed it past the threshold.
        Bytes.reserve(2 * Umbral);
    }

    QByteArray Bytes;

    void Entregar()
    {
        if (Bytes.size() >= Umbral)
            EntregarTodo();
    }
    void EntregarTodo()
    {
        // Bytes are summed just before they are handed on, so the checksum covers exactly what the
        // destination received, in order.
        FSuma.Agregar(Bytes);
        FDestino(Bytes);
        Bytes.resize(0);
    }
    // The checksum of everything handed on so far.
    quint64 Suma() const { return FSuma.Valor(); }

    template <typename T>
    void Numero(T valor)
    {
        const T le = qToLittleEndian(valor);
        Bytes.append(reinterpret_cast<const char*>(&le), sizeof(T));
    }
    void Doble(double valor)
    {
        // The double's 64 bits are copied unchanged, so reading them back gives the same value bit
        // for bit.
        quint64 bits;
        std::memcpy(&bits, &valor, sizeof bits);
        Numero<quint64>(bits);
    }
    // The 16-bit count is of UTF-8 bytes, not characters: "añó" takes 5 bytes, not 3.
    void Texto16(const QString& texto)
    {
        const QByteArray utf8 = texto.toUtf8();
        Numero<quint16>(static_cast<quint16>(utf8.size()));
        Bytes.append(utf8);
    }
    void Bloque32(const QByteArray& bytes)
    {
        Numero<quint32>(static_cast<quint32>(bytes.size()));
        Bytes.append(bytes);
    }
    // A block of fixed-width numbers as they are in memory on a little-endian machine.
    template <typename T>
    void Numeros(const std::vector<T>& valores)
    {
        // On a big-endian host each value is converted one by one instead.
        if constexpr (HostLittleEndian) {
            Bytes.append(reinterpret_cast<const char*>(valores.data()), static_cast<qsizetype>(valores.size() * sizeof(T)));
        } else {
            for (const T& v : valores) {
                if constexpr (std::is_same_v<T, double>)
                    Doble(v);
                else
                    Numero<T>(v);
            }
        }
    }

private:
    static constexpr qsizetype Umbral = 1 << 20;
    const std::function<void(QByteArrayView)>& FDestino;
    TSumaXxh64 FSuma;
};

// A rough size used only to reserve the output buffer: 64 bytes for the header, and per column a
// null marker, a full null map and a per-type guess at the values. For 1000 integer rows, each
// column adds 1 + 125 + 4000 bytes.
qsizetype TamanioEstimado(const TDatosTabla& datos)
{
    qsizetype total = 64;
    for (const TColumna& c : datos.Columnas) {
        total += 1 + (datos.Filas + 7) / 8;
        switch (c.Tipo()) {
        case TTipoCampo::Integer: total += qsizetype(datos.Filas) * 4; break;
        case TTipoCampo::Boolean: total += datos.Filas; break;
        case TTipoCampo::String:
        case TTipoCampo::Blob: total += qsizetype(datos.Filas) * 16; break;
        default: total += qsizetype(datos.Filas) * 8; break;
        }
    }
    return total;
}

// Name, type byte, flags byte, 32-bit size and label, in the order LeerDefinicion reads them back.
void EscribirDefinicion(TEscritor& e, const TDefinicionCampo& d)
{
    e.Texto16(d.Nombre);
    e.Numero<quint8>(static_cast<quint8>(d.Tipo));
    e.Numero<quint8>((d.AutoIncremento ? BitAutoIncremento : 0) | (d.SoloLectura ? BitSoloLectura : 0)
                     | (d.Llave ? BitLlave : 0));
    e.Numero<quint32>(static_cast<quint32>(d.Tamanio));
    e.Texto16(d.Etiqueta);
}

void EscribirNulos(TEscritor& e, const TColumna& c, int filas)
{
    // A single 0 byte when the column has no nulls. Otherwise a 1 byte, then a bitmap with row f
    // in bit f%8 of byte f/8: nulls at rows 0 and 9 of 10 rows give the bytes 0x01 and 0x02.
    if (!c.TieneNulos()) {
        e.Numero<quint8>(0);
        return;
    }
    e.Numero<quint8>(1);
    QByteArray mapa((filas + 7) / 8, '\0');
    for (int f = 0; f < filas; ++f)
        if (c.EsNulo(f))
            mapa[f >> 3] = static_cast<char>(mapa[f >> 3] | (1 << (f & 7)));
    e.Bytes.append(mapa);
}

// Widens [minimo, maximo] to hold every value; four lanes, so that the comparisons of
// neighbouring values do not wait on one another.
template <typename T>
void RangoDe(const std::vector<T>& valores, T& minimo, T& maximo)
{
    T mn[4] = {minimo, minimo, minimo, minimo};
    T mx[4] = {maximo, maximo, maximo, maximo};
    const size_t n = valores.size();
    const T* v = valores.data();
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            mn[k] = v[i + k] < mn[k] ? v[i + k] : mn[k];
            mx[k] = v[i + k] > mx[k] ? v[i + k] : mx[k];
        }
    }
    // The fewer than four leftover values go into lane 0.
    for (; i < n; ++i) {
        mn[0] = std::min(mn[0], v[i]);
        mx[0] = std::max(mx[0], v[i]);
    }
    minimo = std::min({mn[0], mn[1], mn[2], mn[3]});
    maximo = std::max({mx[0], mx[1], mx[2], mx[3]});
}

// Integers go as offsets from the column's smallest value in the fewest bytes that hold
// the largest offset: attendance columns (months, days, minutes...) take one byte a row.
template <typename T>
void EscribirEnteros(TEscritor& e, const TAlmacen<T>& almacen)
{
    T minimo = 0, maximo = 0;
    // The range is seeded from the first value, not from 0, which would stretch a column of 2000
    // to 2030 to take in 0. An empty column keeps 0 and 0 and is written with width 1.
    if (almacen.Bloques() > 0 && !almacen.Bloque(0).empty())
        minimo = maximo = almacen.Bloque(0).front();
    for (int b = 0; b < almacen.Bloques(); ++b)
        RangoDe(almacen.Bloque(b), minimo, maximo);
    // Converting both ends to quint64 before subtracting gives the true distance even with
    // negatives: from -5 to 300 the range is 305, so the width is 2 bytes.
    const quint64 rango = quint64(maximo) - quint64(minimo);
    const quint8 ancho = rango <= 0xFF ? 1 : rango <= 0xFFFF ? 2 : rango <= 0xFFFFFFFFull ? 4 : 8;
    e.Numero<quint8>(ancho);
    e.Numero<T>(minimo);
    for (int b = 0; b < almacen.Bloques(); ++b) {
        const std::vector<T>& bloque = almacen.Bloque(b);
        const qsizetype inicio = e.Bytes.size();
        // Each block is written straight into the enlarged buffer at the chosen width instead of
        // being appended value by value.
        e.Bytes.resize(inicio + qsizetype(bloque.size()) * ancho);
        auto* destino = reinterpret_cast<uchar*>(e.Bytes.data() + inicio);
        const size_t n = bloque.size();
        const T* v = bloque.data();
        switch (ancho) {
        case 1: for (size_t i = 0; i < n; ++i) destino[i] = uchar(quint64(v[i]) - quint64(minimo)); break;
        case 2: for (size_t i = 0; i < n; ++i) qToLittleEndian<quint16>(quint16(quint64(v[i]) - quint64(minimo)), destino + 2 * i); break;
        case 4: for (size_t i = 0; i < n; ++i) qToLittleEndian<quint32>(quint32(quint64(v[i]) - quint64(minimo)), destino + 4 * i); break;
        default: for (size_t i = 0; i < n; ++i) qToLittleEndian<quint64>(quint64(v[i]) - quint64(minimo), destino + 8 * i); break;
        }
        e.Entregar();
    }
}

void EscribirValores(TEscritor& e, const TColumna& c)
{
    // Integers use offset packing. Strings and blobs go one length-prefixed value at a time with a
    // flush check after each. Floats, dates and booleans go as raw blocks.
    if (c.Tipo() == TTipoCampo::Integer)
        return EscribirEnteros(e, c.Almacen<qint32>());
    if (c.Tipo() == TTipoCampo::LargeInt)
        return EscribirEnteros(e, c.Almacen<qint64>());
    ConAlmacen(c, [&](const auto& almacen) {
        using T = std::decay_t<decltype(almacen[0])>;
        for (int b = 0; b < almacen.Bloques(); ++b) {
            const auto& bloque = almacen.Bloque(b);
            if constexpr (std::is_same_v<T, QString>) {
                for (const QString& s : bloque) {
                    e.Bloque32(s.toUtf8());
                    e.Entregar();
                }
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                for (const QByteArray& bytes : bloque) {
                    e.Bloque32(bytes);
                    e.Entregar();
                }
            } else {
                e.Numeros(bloque);
                e.Entregar();
            }
        }
    });
}

// ---------------------------------------------------------------- reading

class TLector {
public:
    // Reads forward through a fixed span; every read goes through Tomar, which fails instead of
    // running past the end.
    TLector(const char* datos, qsizetype tamanio) : FDatos(datos), FResto(tamanio) {}

    qsizetype Resto() const { return FResto; }
    // Rejects a negative count or one larger than what remains, naming what was being read, then
    // moves past the n bytes it returns.
    const char* Tomar(qsizetype n, const QString& que)
    {
        if (n < 0 || n > FResto)
            Danado(QStringLiteral("terminan a mitad de %1").arg(que));
        const char* p = FDatos;
        FDatos += n;
        FResto -= n;
        return p;
    }
    template <typename T>
    T Numero(const QString& que)
    {
        return qFromLittleEndian<T>(Tomar(sizeof(T), que));
    }
    double Doble(const QString& que)
    {
        const quint64 bits = Numero<quint64>(que);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    QString Utf8(qsizetype n, const QString& que)
    {
        const char* p = Tomar(n, que);
        // The decoder is reset for every value so one text cannot affect the next; invalid UTF-8
        // is reported as damage.
        FDecodificador.resetState();
        QString texto = FDecodificador.decode(QByteArrayView(p, n));
        if (FDecodificador.hasError())
            Danado(QStringLiteral("%1 no es UTF-8 válido").arg(que));
        return texto;
    }

private:
    const char* FDatos;
    qsizetype FResto;
    QStringDecoder FDecodificador{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

void LeerCabecera(TLector& l)
{
    // The length check comes first, so a short or unrelated input is called not a dataset instead
    // of damaged.
    if (l.Resto() < qsizetype(sizeof Magia) || std::memcmp(l.Tomar(sizeof Magia, QString()), Magia, sizeof Magia) != 0)
        throw EReadError(QStringLiteral("No es un conjunto de datos: no empieza con la marca de conjunto de datos"));
    const quint16 version = l.Numero<quint16>(QStringLiteral("la cabecera"));
    if (version != Version)
        throw EReadError(QStringLiteral("Versión de datos %1 no admitida (este programa lee la versión %2)").arg(version).arg(Version));
    // The 16-bit flags word must be zero; no flag is defined yet.
    if (l.Numero<quint16>(QStringLiteral("la cabecera")) != 0)
        Danado(QStringLiteral("la cabecera tiene indicadores desconocidos"));
}

TDefinicionCampo LeerDefinicion(TLector& l, int indice)
{
    const QString que = QStringLiteral("la definición del campo %1").arg(indice + 1);
    TDefinicionCampo d;
    const quint16 largoNombre = l.Numero<quint16>(que);
    // A name must be 1 to LongitudMaximaNombre bytes of UTF-8; the limit counts bytes, not
    // characters.
    if (largoNombre == 0 || largoNombre > LongitudMaximaNombre)
        Danado(QStringLiteral("el campo %1 tiene un nombre de %2 bytes").arg(indice + 1).arg(largoNombre));
    d.Nombre = l.Utf8(largoNombre, que);
    const quint8 tipo = l.Numero<quint8>(que);
    // Only codes between Integer's and Blob's are accepted before the cast.
    if (tipo < quint8(TTipoCampo::Integer) || tipo > quint8(TTipoCampo::Blob))
        Danado(QStringLiteral("el campo '%1' tiene el tipo desconocido %2").arg(d.Nombre).arg(tipo));
    d.Tipo = static_cast<TTipoCampo>(tipo);
    const quint8 banderas = l.Numero<quint8>(que);
    if (banderas & ~(BitAutoIncremento | BitSoloLectura | BitLlave))
        Danado(QStringLiteral("el campo '%1' tiene indicadores desconocidos").arg(d.Nombre));
    d.AutoIncremento = banderas & BitAutoIncremento;
    d.SoloLectura = banderas & BitSoloLectura;
    d.Llave = banderas & BitLlave;
    const quint32 tamanio = l.Numero<quint32>(que);
    // A size is allowed only on String fields and never above TamanioMaximoTexto; 0 means no
    // length limit, as LeerVariables shows.
    if (tamanio > TamanioMaximoTexto || (tamanio != 0 && d.Tipo != TTipoCampo::String))
        Danado(QStringLiteral("el campo '%1' tiene el tamaño %2").arg(d.Nombre).arg(tamanio));
    d.Tamanio = static_cast<int>(tamanio);
    const quint16 largoEtiqueta = l.Numero<quint16>(que);
    if (largoEtiqueta > LongitudMaximaEtiqueta)
        Danado(QStringLiteral("el campo '%1' tiene una etiqueta de %2 bytes").arg(d.Nombre).arg(largoEtiqueta));
    d.Etiqueta = l.Utf8(largoEtiqueta, que);
    return d;
}

TDefinicionesCampos LeerDefiniciones(TLector& l)
{
    const quint32 campos = l.Numero<quint32>(QStringLiteral("la cabecera"));
    // The count is checked before any definition is read: zero fields or more than CamposMaximos
    // is damage.
    if (campos == 0 || campos > CamposMaximos)
        Danado(QStringLiteral("declaran %1 campos").arg(campos));
    TDefinicionesCampos definiciones;
    for (quint32 i = 0; i < campos; ++i)
        definiciones << LeerDefinicion(l, static_cast<int>(i));
    try {
        // Any EError from ValidarDefiniciones is raised again through Danado, keeping its message.
        ValidarDefiniciones(definiciones);
    } catch (const EError& e) {
        Danado(e.Message());
    }
    return definiciones;
}

// The fewest bytes any row can take, not counting null maps: one byte each for an integer offset
// or a boolean, a four-byte length for a string or blob, eight for a float or date. Integer,
// String and Float fields make 13, so 1000 rows need at least 13000 bytes left.
qint64 BytesMinimosPorFila(const TDefinicionesCampos& definiciones)
{
    qint64 total = 0;
    for (const TDefinicionCampo& d : definiciones) {
        switch (d.Tipo) {
        case TTipoCampo::Boolean:
        case TTipoCampo::Integer:
        case TTipoCampo::LargeInt: total += 1; break;
        case TTipoCampo::String:
        case TTipoCampo::Blob: total += 4; break;
        default: total += 8; break;
        }
    }
    return total;
}

void LeerNulos(TLector& l, TColumna& c, int filas, const QString& campo)
{
    const quint8 marca = l.Numero<quint8>(QStringLiteral("la columna del campo '%1'").arg(campo));
    if (marca == 0)
        return;
    // Only 0 (no nulls) and 1 (a bitmap follows) are valid markers.
    if (marca != 1)
        Danado(QStringLiteral("la columna del campo '%1' tiene la marca de nulos %2").arg(campo).arg(marca));
    const qsizetype bytes = (qsizetype(filas) + 7) / 8;
    const auto* mapa = reinterpret_cast<const quint8*>(l.Tomar(bytes, QStringLiteral("los nulos del campo '%1'").arg(campo)));
    // Padding bits past the last row must be clear: with 10 rows, the top six bits of the second
    // byte must be 0.
    if (filas % 8 != 0 && (mapa[bytes - 1] >> (filas % 8)) != 0)
        Danado(QStringLiteral("los nulos del campo '%1' marcan filas que no existen").arg(campo));
    // Bytes are packed little-endian into 64-bit words, so row f lands in bit f%64 of word f/64;
    // byte 9, for example, fills bits 8 to 15 of word 1.
    std::vector<quint64> palabras((size_t(filas) + 63) / 64, 0);
    for (qsizetype i = 0; i < bytes; ++i)
        palabras[size_t(i) >> 3] |= quint64(mapa[i]) << ((i & 7) * 8);
    c.AsignarNulos(std::move(palabras));
}

// The blocks of the column a load replaces, when it kept values of the same type: full blocks
// come out first, so that each is cut to size without clearing or reallocating.
template <typename T>
std::vector<std::vector<T>> BloquesUsados(TColumna* anterior)
{
    // A previous column of another type gives no store, and nothing is reused.
    TAlmacen<T>* almacen = anterior ? anterior->AlmacenDe<T>() : nullptr;
    if (!almacen)
        return {};
    std::vector<std::vector<T>> bloques = almacen->SoltarBloques();
    std::reverse(bloques.begin(), bloques.end());
    return bloques;
}

template <typename T>
void LeerNumeros(TLector& l, TAlmacen<T>& almacen, int filas, const TDefinicionCampo& d, TColumna* anterior)
{
    const QString que = QStringLiteral("los valores del campo '%1'").arg(d.Nombre);
    // All the column's bytes are claimed at once, so a short stream fails before any block is
    // filled.
    const char* p = l.Tomar(qsizetype(filas) * qsizetype(sizeof(T)), que);
    std::vector<std::vector<T>> usados = BloquesUsados<T>(anterior);
    for (int inicio = 0; inicio < filas; inicio += FilasPorBloque) {
        const int n = std::min(FilasPorBloque, filas - inicio);
        std::vector<T>& bloque = almacen.AgregarBloque(n, usados);
        if constexpr (HostLittleEndian) {
            std::memcpy(bloque.data(), p, size_t(n) * sizeof(T));
        } else {
            for (int i = 0; i < n; ++i)
                bloque[i] = qFromLittleEndian<T>(p + size_t(i) * sizeof(T));
        }
        p += size_t(n) * sizeof(T);
        // Booleans are stored one byte each and must be exactly 0 or 1.
        if constexpr (std::is_same_v<T, quint8>) {
            for (quint8 b : bloque)
                if (b > 1)
                    Danado(QStringLiteral("el campo '%1' guarda un lógico que no es 0 ni 1").arg(d.Nombre));
        }
    }
}

template <typename T>
void LeerEnteros(TLector& l, TAlmacen<T>& almacen, int filas, const TDefinicionCampo& d, TColumna* anterior)
{
    const QString que = QStringLiteral("los valores del campo '%1'").arg(d.Nombre);
    const quint8 ancho = l.Numero<quint8>(que);
    // Widths 1, 2 and 4 are valid for both integer types, and width 8 only for the 64-bit one.
    if (ancho != 1 && ancho != 2 && ancho != 4 && (ancho != 8 || sizeof(T) != 8))
        Danado(QStringLiteral("el campo '%1' tiene valores de %2 bytes").arg(d.Nombre).arg(ancho));
    // The base is read at the type's width and widened with its sign, matching the writer's
    // quint64 conversion: a base of -5 and an offset of 305 give 300.
    const quint64 base = quint64(l.Numero<T>(que));
    const auto* p = reinterpret_cast<const uchar*>(l.Tomar(qsizetype(filas) * ancho, que));
    std::vector<std::vector<T>> usados = BloquesUsados<T>(anterior);
    for (int inicio = 0; inicio < filas; inicio += FilasPorBloque) {
        const int n = std::min(FilasPorBloque, filas - inicio);
        T* destino = almacen.AgregarBloque(n, usados).data();
        const uchar* origen = p + qsizetype(inicio) * ancho;
        // The sum wraps like the subtraction that wrote it, so every offset gives a value of
        // the type: a crafted offset can only give another number, never a fault.
        switch (ancho) {
        case 1: for (int i = 0; i < n; ++i) destino[i] = T(base + origen[i]); break;
        case 2: for (int i = 0; i < n; ++i) destino[i] = T(base + qFromLittleEndian<quint16>(origen + 2 * i)); break;
        case 4: for (int i = 0; i < n; ++i) destino[i] = T(base + qFromLittleEndian<quint32>(origen + 4 * i)); break;
        default: for (int i = 0; i < n; ++i) destino[i] = T(base + qFromLittleEndian<quint64>(origen + 8 * i)); break;
        }
    }
}

void ValidarFechas(const TAlmacen<double>& almacen, const TDefinicionCampo& d)
{
    // Checked a block at a time, without an exception frame per value.
    for (int b = 0; b < almacen.Bloques(); ++b) {
        // Out-of-range values are noted across the whole block and raised once, after the block is
        // scanned.
        bool fuera = false;
        for (double v : almacen.Bloque(b))
            fuera |= !FechaHoraEnRango(v);
        if (fuera)
            Danado(QStringLiteral("el campo '%1' guarda una fecha y hora fuera de rango").arg(d.Nombre));
    }
}

template <typename T>
void LeerVariables(TLector& l, TAlmacen<T>& almacen, int filas, const TDefinicionCampo& d)
{
    const QString que = QStringLiteral("los valores del campo '%1'").arg(d.Nombre);
    // No room is made beforehand: Agregar fills the last block, and blocks made empty in
    // advance would put the first rows after them.
    for (int f = 0; f < filas; ++f) {
        // The 32-bit length is compared with what is left before any text or byte array is built
        // from it.
        const quint32 largo = l.Numero<quint32>(que);
        if (qint64(largo) > l.Resto())
            Danado(QStringLiteral("terminan a mitad de %1").arg(que));
        if constexpr (std::is_same_v<T, QString>) {
            QString texto = l.Utf8(largo, que);
            // The limit counts QString units, and a Tamanio of 0 means no limit.
            if (d.Tamanio > 0 && texto.size() > d.Tamanio)
                Danado(QStringLiteral("el campo '%1' guarda un texto más largo que su tamaño %2").arg(d.Nombre).arg(d.Tamanio));
            almacen.Agregar(std::move(texto));
        } else {
            const char* p = l.Tomar(largo, que);
            almacen.Agregar(QByteArray(p, largo));
        }
    }
}

void LeerColumna(TLector& l, TColumna& c, int filas, const TDefinicionCampo& d, TColumna* anterior)
{
    // Each column is its null marker, and map if any, followed by its values. Booleans are read as
    // quint8, and dates as doubles checked for range after the column is read.
    LeerNulos(l, c, filas, d.Nombre);
    switch (d.Tipo) {
    case TTipoCampo::Integer: LeerEnteros(l, c.Almacen<qint32>(), filas, d, anterior); break;
    case TTipoCampo::LargeInt: LeerEnteros(l, c.Almacen<qint64>(), filas, d, anterior); break;
    case TTipoCampo::Float: LeerNumeros(l, c.Almacen<double>(), filas, d, anterior); break;
    case TTipoCampo::DateTime:
        LeerNumeros(l, c.Almacen<double>(), filas, d, anterior);
        ValidarFechas(c.Almacen<double>(), d);
        break;
    case TTipoCampo::Boolean: LeerNumeros(l, c.Almacen<quint8>(), filas, d, anterior); break;
    case TTipoCampo::String: LeerVariables(l, c.Almacen<QString>(), filas, d); break;
    case TTipoCampo::Blob: LeerVariables(l, c.Almacen<QByteArray>(), filas, d); break;
    }
}

void ComprobarCola(QByteArrayView bytes)
{
    // The tail is the end marker plus the 8-byte checksum, 12 bytes. The shortest input accepted
    // is 28 bytes: 8 marker bytes, 8 for version, flags and field count, then the tail.
    constexpr qsizetype cola = sizeof MarcaFin + 8;
    if (bytes.size() < qsizetype(sizeof Magia) + 8 + cola)
        Danado(QStringLiteral("son demasiado cortos"));
    const char* fin = bytes.data() + bytes.size() - cola;
    if (std::memcmp(fin, MarcaFin, sizeof MarcaFin) != 0)
        Danado(QStringLiteral("falta la marca de fin (los datos se cortaron o les sobran bytes)"));
    const quint64 esperado = qFromLittleEndian<quint64>(fin + sizeof MarcaFin);
    // The sum covers every byte before the checksum, end marker included, which is what the writer
    // summed.
    if (SumaXxh64(bytes.first(bytes.size() - 8)) != esperado)
        Danado(QStringLiteral("la suma de comprobación no corresponde al contenido"));
}

}  // namespace

QByteArray EscribirDataset(const TDatosTabla& datos)
{
    QByteArray bytes;
    bytes.reserve(TamanioEstimado(datos));
    // The streaming writer's pieces are gathered into one array reserved up front from
    // TamanioEstimado.
    EscribirDataset(datos, [&bytes](QByteArrayView pieza) { bytes.append(pieza); });
    return bytes;
}

void EscribirDataset(const TDatosTabla& datos, const std::function<void(QByteArrayView)>& destino)
{
    TEscritor e(destino);
    e.Bytes.append(Magia, sizeof Magia);
    e.Numero<quint16>(Version);
    e.Numero<quint16>(0);
    e.Numero<quint32>(static_cast<quint32>(datos.Definiciones.size()));
    for (const TDefinicionCampo& d : datos.Definiciones)
        EscribirDefinicion(e, d);
    e.Numero<quint32>(static_cast<quint32>(datos.Filas));
    for (const TColumna& c : datos.Columnas) {
        EscribirNulos(e, c, datos.Filas);
        EscribirValores(e, c);
    }
    e.Bytes.append(MarcaFin, sizeof MarcaFin);
    // The end marker is flushed with the rest so it is summed; the checksum that follows is sent
    // on its own and is not part of the sum.
    e.EntregarTodo();
    e.Numero<quint64>(e.Suma());
    destino(e.Bytes);
}

TDatosTabla LeerDataset(QByteArrayView bytes, std::vector<TColumna> reemplazadas)
{
    TLector cabecera(bytes.data(), bytes.size());
    // The header is checked before the tail so an input that is not a dataset is reported as such
    // rather than as damage. LeerCabecera then runs again on the reader that stops before the
    // tail.
    LeerCabecera(cabecera);
    ComprobarCola(bytes);
    TLector l(bytes.data(), bytes.size() - qsizetype(sizeof MarcaFin) - 8);
    LeerCabecera(l);
    TDatosTabla datos;
    datos.Estructurar(LeerDefiniciones(l));
    const quint32 filas = l.Numero<quint32>(QStringLiteral("la cuenta de filas"));
    // The row count is checked before any column is allocated: more than FilasMaximas, or more
    // rows than even the smallest encoding could fit in the bytes left, is damage.
    if (filas > FilasMaximas || qint64(filas) * BytesMinimosPorFila(datos.Definiciones) > l.Resto())
        Danado(QStringLiteral("declaran %1 filas, más de las que caben en su tamaño").arg(filas));
    for (int i = 0; i < datos.Definiciones.size(); ++i)
        LeerColumna(l, datos.Columnas[i], static_cast<int>(filas), datos.Definiciones[i],
                    size_t(i) < reemplazadas.size() ? &reemplazadas[size_t(i)] : nullptr);
    // Set only after every column has been read without error.
    datos.Filas = static_cast<int>(filas);
    // Every byte up to the end marker must be consumed.
    if (l.Resto() != 0)
        Danado(QStringLiteral("sobran %1 bytes después de la última columna").arg(l.Resto()));
    return datos;
}

TDefinicionesCampos LeerEstructuraDataset(QByteArrayView bytes)
{
    // Reads only the header and definitions and checks no tail or checksum, so the start of a
    // stream is enough.
    TLector l(bytes.data(), bytes.size());
    LeerCabecera(l);
    return LeerDefiniciones(l);
}
