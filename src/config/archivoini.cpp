/*
 * Reads and edits INI text one line at a time. Each read loads the whole file and finds the key
 * with Buscar. Each write loads the file, replaces or inserts one line and saves every line
 * through GuardarLineas. Only the path is kept between calls, so every call sees the file as it
 * stands on disk. On a write, lines that are neither sections nor keys, such as comments and
 * blanks, are carried over unchanged.
 */
#include "config/archivoini.h"

#include "common/archivotexto.h"
#include "common/errores.h"

#include <QFileInfo>
#include <QStringList>

namespace {
QStringList LeerArchivo(const QString& ruta)
{
    // A missing file reads as having no lines.
    if (!QFileInfo::exists(ruta))
        return {};
    try {
        return CargarLineas(ruta);
    } catch (const EError&) {
        return {};  // an unreadable file reads as an empty one: every key takes its default
    }
}

// A write rewrites the whole file from what was read, so a file that exists but cannot be
// read (locked by another program, no permission) must stop the write: taking it as empty
// would replace every other setting with the one section being written.
QStringList LeerArchivoParaEscribir(const QString& ruta)
{
    if (!QFileInfo::exists(ruta))
        return {};
    try {
        return CargarLineas(ruta);
    } catch (const EError& e) {
        throw EIniFileException(
            QStringLiteral("No se puede leer la configuración \"%1\"; no se escribe en ella para no perder "
                           "sus demás valores. %2")
                .arg(ruta, e.Message()));
    }
}

bool EsSeccion(const QString& linea, QString* nombre = nullptr)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const qsizetype cierre = t.indexOf(QLatin1Char(']'));
    if (cierre < 0)
        return false;
    if (nombre)
        *nombre = t.mid(1, cierre - 1).trimmed();
    return true;
}

// Splits "clave=valor"; false for lines that hold no key.
bool EsClave(const QString& linea, QString& clave, QString& valor)
{
    const QString t = linea.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    // A line with no '=', or with '=' as its first character, holds no key.
    if (igual <= 0)
        return false;
    clave = t.left(igual).trimmed();
    valor = t.mid(igual + 1).trimmed();
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
        valor = valor.mid(1, valor.size() - 2);
    return true;
}

bool Igual(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the line that holds the key inside the section, of the line after the section's
// last key line (where a new key goes), or -1 for both when the section is missing.
struct TPosicion {
    qsizetype clave = -1;
    qsizetype finSeccion = -1;
};

// Only the first section whose name matches is searched: the next section header stops the scan,
// so a repeated section further down is never seen. Within that section the first matching key
// wins. finSeccion moves only past non-blank lines. For example, with [rest], IP=a, a blank line
// and then [sync], finSeccion is 2, so a new key goes before the blank line.
TPosicion Buscar(const QStringList& lineas, const QString& seccion, const QString& clave)
{
    TPosicion pos;
    bool dentro = false;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        QString nombre, k, v;
        if (EsSeccion(lineas.at(i), &nombre)) {
            if (dentro)
                break;
            dentro = Igual(nombre, seccion);
            if (dentro)
                pos.finSeccion = i + 1;
            continue;
        }
        if (!dentro)
            continue;
        if (!lineas.at(i).trimmed().isEmpty())
            pos.finSeccion = i + 1;
        if (EsClave(lineas.at(i), k, v) && Igual(k, clave) && pos.clave < 0)
            pos.clave = i;
    }
    return pos;
}
}  // namespace

// The sign is taken before the base prefix, so "-$10" is -16. A sign after the prefix ("0x-5"), or
// a second sign ("--5"), is refused.
bool TArchivoIni::ConvertirEntero(const QString& texto, int& valor)
{
    QString t = texto.trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    } else if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    }
    if (t.isEmpty() || t.front() == QLatin1Char('+') || t.front() == QLatin1Char('-'))
        return false;
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok, base);
    const qlonglong conSigno = negativo ? -n : n;
    // A decimal value must fit in int. A hexadecimal value may reach UINT_MAX, and only its bit
    // pattern is kept. "-0xFFFFFFFF" gives -4294967295, which is below INT_MIN, so it is refused.
    if (!ok || conSigno < INT_MIN || conSigno > (base == 16 ? qlonglong(UINT_MAX) : INT_MAX))
        return false;
    // Going through quint32 turns hexadecimal values above INT_MAX into negative ints: 0xFFFFFFFF
    // becomes -1.
    valor = static_cast<int>(static_cast<quint32>(conSigno));
    return true;
}

QString TArchivoIni::LeerTexto(const QString& seccion, const QString& clave, const QString& defecto) const
{
    const QStringList lineas = LeerArchivo(FRuta);
    const TPosicion pos = Buscar(lineas, seccion, clave);
    QString k, v;
    if (pos.clave >= 0 && EsClave(lineas.at(pos.clave), k, v))
        return v;
    return defecto;
}

int TArchivoIni::LeerEntero(const QString& seccion, const QString& clave, int defecto) const
{
    int valor = defecto;
    // A missing key reads as empty text, and ConvertirEntero refuses empty text, so the default is
    // returned. The same happens for text that is not a number.
    if (!ConvertirEntero(LeerTexto(seccion, clave, QString()), valor))
        return defecto;
    return valor;
}

bool TArchivoIni::LeerBooleano(const QString& seccion, const QString& clave, bool defecto) const
{
    // "2" reads as true. "yes" is not a number, so it falls back to the default.
    return LeerEntero(seccion, clave, defecto ? 1 : 0) != 0;
}

void TArchivoIni::EscribirTexto(const QString& seccion, const QString& clave, const QString& valor)
{
    QStringList lineas = LeerArchivoParaEscribir(FRuta);
    const TPosicion pos = Buscar(lineas, seccion, clave);
    // The line uses the caller's spelling of the key, so an existing key written with different
    // case takes the new case.
    const QString linea = clave + QLatin1Char('=') + valor;
    if (pos.clave >= 0) {
        lineas[pos.clave] = linea;
    } else if (pos.finSeccion >= 0) {
        lineas.insert(pos.finSeccion, linea);
    } else {
        // A new section goes at the end of the file, separated by one blank line unless the file
        // is empty or already ends in a blank line.
        if (!lineas.isEmpty() && !lineas.last().trimmed().isEmpty())
            lineas << QString();
        lineas << QLatin1Char('[') + seccion + QLatin1Char(']') << linea;
    }
    try {
        GuardarLineas(FRuta, lineas);
    } catch (const EError&) {
        // The text of the original failure is dropped; the message names only the file.
        throw EIniFileException(QStringLiteral("No se puede escribir en %1").arg(FRuta));
    }
}

void TArchivoIni::EscribirEntero(const QString& seccion, const QString& clave, int valor)
{
    EscribirTexto(seccion, clave, QString::number(valor));
}

void TArchivoIni::EscribirBooleano(const QString& seccion, const QString& clave, bool valor)
{
    EscribirTexto(seccion, clave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}
