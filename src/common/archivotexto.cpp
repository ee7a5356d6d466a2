#include "common/archivotexto.h"

#include "common/errores.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace {
// Windows-1252 positions 0x80..0x9F; 0 marks the five unassigned ones.
constexpr char16_t cp1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char CaracterCp1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (cp1252Alto[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    return '?';  // what the platform's own conversion writes for a character it lacks
}

bool SoloAscii(const QByteArray& bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

[[noreturn]] void ErrorCrear(const QString& ruta, const QString& causa)
{
    throw EFCreateError(QStringLiteral("No se puede crear el archivo \"%1\". %2").arg(ruta, causa));
}
}  // namespace

QByteArray CodificarAnsi(const QString& texto)
{
#ifdef Q_OS_WIN
    QStringEncoder codificador(QStringConverter::System);
    return codificador.encode(texto);
#else
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (QChar c : texto)
        bytes.append(CaracterCp1252(c.unicode()));
    return bytes;
#endif
}

QString DecodificarAnsi(const QByteArray& bytes)
{
#ifdef Q_OS_WIN
    QStringDecoder decodificador(QStringConverter::System);
    return decodificador.decode(bytes);
#else
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F && cp1252Alto[b - 0x80] != 0)
            c = cp1252Alto[b - 0x80];
        destino[i] = QChar(c);
    }
    return texto;
#endif
}

QString DecodificarTexto(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decodificador(QStringConverter::Utf16LE);
        return decodificador.decode(bytes.mid(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decodificador(QStringConverter::Utf16BE);
        return decodificador.decode(bytes.mid(2));
    }
    // Editors on Linux save UTF-8 without a mark. Text in the ANSI code page with accents is
    // practically never valid UTF-8, so bytes that decode cleanly and hold non-ASCII
    // characters are taken as UTF-8; plain ASCII reads the same either way.
    if (!SoloAscii(bytes)) {
        QStringDecoder decodificador(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QString texto = decodificador(bytes);
        if (!decodificador.hasError())
            return texto;
    }
    return DecodificarAnsi(bytes);
}

QStringList DividirLineas(const QString& texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lineas << texto.mid(inicio, i - inicio);
        if (c == QLatin1Char('\r') && i + 1 < n && texto.at(i + 1) == QLatin1Char('\n'))
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas << texto.mid(inicio);
    return lineas;
}

void GuardarArchivoAtomico(const QString& ruta, const QByteArray& contenido)
{
    GuardarArchivoAtomico(ruta, [&contenido](const TEscribirPieza& escribir) { escribir(contenido); });
}

namespace {
// The commit waits until every byte is on the disk. Asking the system to start writing each
// large piece out as soon as it is handed over lets the disk work while the rest is being
// made, so that wait covers only the last piece. Only a request: if refused, the commit
// still writes everything.
void EmpezarVolcado(QSaveFile& archivo, qsizetype bytesPieza)
{
#ifdef Q_OS_LINUX
    constexpr qsizetype PiezaGrande = qsizetype(1) << 20;
    if (bytesPieza < PiezaGrande || !archivo.flush())
        return;
    ::sync_file_range(archivo.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(archivo);
    Q_UNUSED(bytesPieza);
#endif
}
}  // namespace

void GuardarArchivoAtomico(const QString& ruta, const std::function<void(const TEscribirPieza&)>& producir)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        ErrorCrear(ruta, archivo.errorString());
    producir([&](QByteArrayView pieza) {
        if (archivo.write(pieza.data(), pieza.size()) != pieza.size())
            ErrorCrear(ruta, archivo.errorString());
        EmpezarVolcado(archivo, pieza.size());
    });
    if (!archivo.commit())
        ErrorCrear(ruta, archivo.errorString());
}

QByteArray BytesDeLineas(const QStringList& lineas)
{
    QString texto;
    qsizetype total = 0;
    for (const QString& l : lineas)
        total += l.size() + 2;
    texto.reserve(total);
    for (const QString& l : lineas) {
        texto += l;
        texto += QLatin1String("\r\n");
    }
    return CodificarAnsi(texto);
}

void GuardarLineas(const QString& ruta, const QStringList& lineas)
{
    GuardarArchivoAtomico(ruta, BytesDeLineas(lineas));
}

QStringList CargarLineas(const QString& ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(ruta, archivo.errorString()));
    return DividirLineas(DecodificarTexto(archivo.readAll()));
}
