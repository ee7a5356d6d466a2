/*
 * Reads an executable's four version numbers and a few version texts. On Windows they come from
 * the version resource through the system's version functions. Elsewhere they come from a
 * ".note.quil.version" section in a 64-bit little-endian ELF file. Setting the file name runs
 * Actualizar, which fills FFileVersion and FCadenas, and Version then formats the numbers after
 * FPrefijo. Every failure to read raises EOSError carrying a code and a text. On Windows these
 * come from the system; elsewhere they are the fixed pairs 2 and 1813.
 */
#include "config/quilfileversion.h"

#include "common/errores.h"
#include "common/formato.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <string>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {
[[noreturn]] void ErrorSinVersion(int codigo, const QString& texto)
{
    throw EOSError(Formatear(QStringLiteral("System Error.  Code: %d.\r\n%s"), {codigo, texto}));
}

#ifndef Q_OS_WIN
// What the note holds after its header: four 16-bit numbers, then "Key=Value" texts each
// ended by a NUL.
struct TNotaVersion {
    TFileVersion numeros;
    QMap<QString, QString> cadenas;
};

// Reads one little-endian value only when it lies fully inside the data, whatever the host's byte
// order. On false, valor is left untouched.
template <typename T>
bool Leer(const QByteArray& datos, qint64 offset, T& valor)
{
    if (offset < 0 || offset + qint64(sizeof(T)) > datos.size())
        return false;
    valor = qFromLittleEndian<T>(datos.constData() + offset);
    return true;
}

bool LeerBloque(QFile& archivo, qint64 offset, qint64 tamano, QByteArray& datos)
{
    // An offset taken from an unsigned field that turns negative when cast is refused here. Any
    // block over 64 MiB is also refused, so a bad size in the file cannot make the read claim a
    // huge buffer.
    if (offset < 0 || tamano < 0 || tamano > (64 << 20) || offset + tamano > archivo.size())
        return false;
    if (!archivo.seek(offset))
        return false;
    datos = archivo.read(tamano);
    return datos.size() == tamano;
}

// Finds the section named ".note.quil.version" in a 64-bit little-endian ELF file and
// returns its contents. Every offset and size is checked against the file.
bool SeccionNota(QFile& archivo, QByteArray& contenido)
{
    QByteArray cabecera;
    if (!LeerBloque(archivo, 0, 64, cabecera) || !cabecera.startsWith("\x7F" "ELF")
        || cabecera.at(4) != 2 || cabecera.at(5) != 1)
        return false;
    quint64 shoff = 0;
    quint16 shentsize = 0, shnum = 0, shstrndx = 0;
    // These are the standard ELF64 header fields: the section table offset, the entry size, the
    // entry count and the index of the section-name table. Entries shorter than 64 bytes are
    // refused so that every field read below fits inside one entry. shnum 0 fails too, since
    // shstrndx can never be below it.
    if (!Leer(cabecera, 0x28, shoff) || !Leer(cabecera, 0x3A, shentsize) || !Leer(cabecera, 0x3C, shnum)
        || !Leer(cabecera, 0x3E, shstrndx) || shentsize < 64 || shstrndx >= shnum)
        return false;
    QByteArray secciones;
    if (!LeerBloque(archivo, qint64(shoff), qint64(shentsize) * shnum, secciones))
        return false;
    auto campo = [&](int indice, int offset, auto& valor) {
        return Leer(secciones, qint64(indice) * shentsize + offset, valor);
    };
    quint64 nombresOffset = 0, nombresTamano = 0;
    QByteArray nombres;
    if (!campo(shstrndx, 0x18, nombresOffset) || !campo(shstrndx, 0x20, nombresTamano)
        || !LeerBloque(archivo, qint64(nombresOffset), qint64(nombresTamano), nombres))
        return false;
    for (int i = 0; i < shnum; ++i) {
        quint32 nombre = 0;
        quint64 offset = 0, tamano = 0;
        // Each entry is read for its name offset (0), file offset (0x18) and size (0x20).
        if (!campo(i, 0, nombre) || !campo(i, 0x18, offset) || !campo(i, 0x20, tamano))
            return false;
        // A name offset past the name table is skipped rather than read.
        if (nombre >= quint32(nombres.size()))
            continue;
        if (qstrcmp(nombres.constData() + nombre, ".note.quil.version") == 0)
            return LeerBloque(archivo, qint64(offset), qint64(tamano), contenido);
    }
    return false;
}

bool InterpretarNota(const QByteArray& nota, TNotaVersion& salida)
{
    quint32 namesz = 0, descsz = 0;
    if (!Leer(nota, 0, namesz) || !Leer(nota, 4, descsz) || namesz > 64)
        return false;
    // The note header is 12 bytes (name size, descriptor size, type), followed by the name padded
    // to a multiple of 4. With namesz 5 the name takes 8 bytes, so the descriptor starts at 20.
    const qint64 desc = 12 + ((qint64(namesz) + 3) & ~qint64(3));
    // The descriptor must hold at least the four 16-bit numbers. Once this check passes, the four
    // reads below cannot fail.
    if (descsz < 8 || desc + descsz > nota.size())
        return false;
    Leer(nota, desc, salida.numeros.Major);
    Leer(nota, desc + 2, salida.numeros.Minor);
    Leer(nota, desc + 4, salida.numeros.Release);
    Leer(nota, desc + 6, salida.numeros.Build);
    const QByteArray textos = nota.mid(desc + 8, descsz - 8);
    // Empty pieces, such as the one after the final NUL, and pieces with no key before '=' are
    // skipped. A repeated key keeps its last value.
    for (const QByteArray& par : textos.split('\0')) {
        const qsizetype igual = par.indexOf('=');
        if (igual > 0)
            salida.cadenas.insert(QString::fromUtf8(par.left(igual)), QString::fromUtf8(par.mid(igual + 1)));
    }
    return true;
}
#endif
}  // namespace

TQuilFileVersion::TQuilFileVersion(const QString& fileName)
{
    SetFileName(fileName);
}

void TQuilFileVersion::SetFileName(const QString& valor)
{
    FFileName = valor;
    Actualizar();
}

QString TQuilFileVersion::Version() const
{
    // With an empty prefix and the numbers 1, 2, 3 and 4, the result is 1.2.3.4.
    return Formatear(QStringLiteral("%s%d.%d.%d.%d"),
                     {FPrefijo, FFileVersion.Major, FFileVersion.Minor, FFileVersion.Release, FFileVersion.Build});
}

QString TQuilFileVersion::EjecutableActual()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists (--version answered without a display).
#if defined(Q_OS_WIN)
    std::wstring ruta(MAX_PATH, L'\0');
    for (;;) {
        // A result equal to the buffer size means the path was cut off. The buffer then doubles,
        // from 260 to 520 and so on, and the call is repeated.
        const DWORD largo = GetModuleFileNameW(nullptr, ruta.data(), DWORD(ruta.size()));
        if (largo == 0)
            return QString();
        if (largo < ruta.size())
            return QDir::fromNativeSeparators(QString::fromWCharArray(ruta.data(), int(largo)));
        ruta.resize(ruta.size() * 2);
    }
#elif defined(Q_OS_LINUX)
    // On Linux the link /proc/self/exe points to the running executable. Other platforms get an
    // empty path.
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
#else
    return QString();
#endif
}

#ifdef Q_OS_WIN
namespace {
// The code and the text of one failure of the system, as the system words it.
[[noreturn]] void ErrorDelSistema()
{
    // The code is taken first, before the calls below can change the last error.
    const DWORD codigo = GetLastError();
    wchar_t* texto = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    // FormatMessageW allocates the text, and LocalFree releases it. trimmed drops the line break
    // the system puts at the end.
    const QString mensaje = texto ? QString::fromWCharArray(texto).trimmed() : QString();
    LocalFree(texto);
    ErrorSinVersion(int(codigo), mensaje);
}

// The string table of the first language and code page that the resource lists.
QString PrimeraTraduccion(const QByteArray& ABuffer)
{
    struct TTraduccion {
        WORD Idioma;
        WORD CodigoPagina;
    };
    TTraduccion* traducciones = nullptr;
    UINT largo = 0;
    if (!VerQueryValueW(ABuffer.constData(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&traducciones),
                        &largo) ||
        largo < sizeof(TTraduccion))
        return QString();
    // Each number becomes four hexadecimal digits, and together they name the string block.
    // Language 0x0409 with code page 0x04B0 gives 040904b0.
    return QStringLiteral("%1%2").arg(traducciones->Idioma, 4, 16, QLatin1Char('0')).arg(traducciones->CodigoPagina, 4, 16,
                                                                                       QLatin1Char('0'));
}
}  // namespace

void TQuilFileVersion::Actualizar()
{
    const std::wstring ruta = QDir::toNativeSeparators(FFileName).toStdWString();
    DWORD handle = 0;
    const DWORD tamano = GetFileVersionInfoSizeW(ruta.c_str(), &handle);
    // A size of 0 means the file has no version resource or could not be read.
    if (tamano == 0)
        ErrorDelSistema();
    QByteArray buffer(int(tamano), Qt::Uninitialized);
    if (!GetFileVersionInfoW(ruta.c_str(), 0, tamano, buffer.data()))
        ErrorDelSistema();
    VS_FIXEDFILEINFO* fijo = nullptr;
    UINT largo = 0;
    // When the fixed part is missing, the numbers are not set here.
    if (VerQueryValueW(buffer.constData(), L"\\", reinterpret_cast<void**>(&fijo), &largo) && fijo) {
        FFileVersion.Major = HIWORD(fijo->dwFileVersionMS);
        FFileVersion.Minor = LOWORD(fijo->dwFileVersionMS);
        FFileVersion.Release = HIWORD(fijo->dwFileVersionLS);
        FFileVersion.Build = LOWORD(fijo->dwFileVersionLS);
    }
    // The texts are cleared before the lookup, so a resource that lists no translation leaves
    // FCadenas empty. Each of the five keys is added only when the resource holds it.
    FCadenas.clear();
    const QString traduccion = PrimeraTraduccion(buffer);
    if (traduccion.isEmpty())
        return;
    for (const char* clave : {"CompanyName", "FileDescription", "FileVersion", "ProductName", "ProductVersion"}) {
        const std::wstring sub = QStringLiteral("\\StringFileInfo\\%1\\%2").arg(traduccion, QLatin1String(clave)).toStdWString();
        wchar_t* valor = nullptr;
        if (VerQueryValueW(buffer.constData(), sub.c_str(), reinterpret_cast<void**>(&valor), &largo) && valor)
            FCadenas.insert(QLatin1String(clave), QString::fromWCharArray(valor));
    }
}
#else
void TQuilFileVersion::Actualizar()
{
    QFile archivo(FFileName);
    if (!archivo.open(QIODevice::ReadOnly))
        ErrorSinVersion(2, QStringLiteral("The system cannot find the file specified"));
    QByteArray nota;
    TNotaVersion leida;
    if (!SeccionNota(archivo, nota) || !InterpretarNota(nota, leida))
        ErrorSinVersion(1813, QStringLiteral("The specified resource type cannot be found in the image file"));
    // Both fields are replaced only after the whole note has been read, so a failure leaves the
    // earlier values as they were.
    FFileVersion = leida.numeros;
    FCadenas = leida.cadenas;
}
#endif
