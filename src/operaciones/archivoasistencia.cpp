#include "operaciones/archivoasistencia.h"

#include "common/formato.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Longest file name the usual file systems take, in bytes of the encoded name.
constexpr int maxBytesNombre = 255;

// Characters no file name can hold on one of the platforms the files travel between.
bool CaracterProhibido(QChar ACaracter)
{
    return ACaracter.unicode() < 0x20 || QStringLiteral("<>:\"|?*").contains(ACaracter);
}

// Names Windows keeps for its devices, whatever the extension: "CON.fds" is the console, and
// what is written there is lost.
bool NombreDeDispositivo(const QString& ADescripcion)
{
    static const QRegularExpression dispositivo(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])\\s*$"),
                                                QRegularExpression::CaseInsensitiveOption);
    return dispositivo.match(ADescripcion).hasMatch();
}
}  // namespace

QString DescripcionArchivoPorDefecto(const QDateTime& AMomento)
{
    return Formatear(QStringLiteral("Registros al %s"), {AMomento.toString(QStringLiteral("yyyy MM dd HH mm"))});
}

QString ProblemaDescripcionArchivo(const QString& ADescripcion)
{
    if (ADescripcion.contains(QLatin1Char('/')) || ADescripcion.contains(QLatin1Char('\\'))
        || ADescripcion.contains(QStringLiteral("..")))
        return QStringLiteral("La descripcion \"%1\" no puede contener separadores de carpeta (/ o \\) ni \"..\": "
                              "el archivo se guarda en la carpeta de registros.")
            .arg(ADescripcion);
    for (const QChar caracter : ADescripcion)
        if (CaracterProhibido(caracter))
            return QStringLiteral("La descripcion \"%1\" contiene caracteres que un nombre de archivo no admite "
                                  "(< > : \" | ? * o caracteres de control).")
                .arg(ADescripcion);
    if (NombreDeDispositivo(ADescripcion))
        return QStringLiteral("La descripcion \"%1\" es el nombre de un dispositivo de Windows, no puede nombrar un "
                              "archivo.")
            .arg(ADescripcion);
    if (QFile::encodeName(ADescripcion + QStringLiteral(".fds")).size() > maxBytesNombre)
        return QStringLiteral("La descripcion es demasiado larga para un nombre de archivo.");
    return QString();
}

QString RutaArchivoAsistencia(const QString& ACarpetaRegistros, const QString& ADescripcion)
{
    return Formatear(QStringLiteral("%s%s.fds"), {ACarpetaRegistros, ADescripcion});
}
