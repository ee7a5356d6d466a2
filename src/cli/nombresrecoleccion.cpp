#include "cli/nombresrecoleccion.h"

QString NombreArchivoSeguro(const QString& ADescripcion)
{
    QString nombre = ADescripcion;
    for (QChar& c : nombre) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // Windows drops dots and blanks at the end of a name.
    while (nombre.endsWith(QLatin1Char('.')) || nombre.endsWith(QLatin1Char(' ')))
        nombre.chop(1);
    return nombre.isEmpty() ? QStringLiteral("_") : nombre;
}

QString RutaEstadoRecoleccion(const QString& ACarpetaEstado)
{
    return ACarpetaEstado + QStringLiteral("estado.sqlite3");
}

QString TNombresRecoleccion::BaseDe(const QString& ADescripcion, const QDateTime& AMomento)
{
    QString descripcion = NombreArchivoSeguro(ADescripcion);
    // Two dots in a row would read as a way out of the records folder, which the attendance
    // file's name may not hold.
    while (descripcion.contains(QStringLiteral("..")))
        descripcion.replace(QStringLiteral(".."), QStringLiteral("._"));
    return descripcion + QStringLiteral(" al ") + AMomento.toString(QStringLiteral("yyyy MM dd HH mm ss"));
}

TNombresRecoleccion TNombresRecoleccion::De(const QString& ABase)
{
    return {ABase, ABase + QStringLiteral(".fds"), ABase + QStringLiteral(" - marcaciones no válidas.csv")};
}
