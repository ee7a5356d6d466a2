#include "config/rutas.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& RutaDatosForzada()
{
    static QString ruta;
    return ruta;
}

QString ConSeparador(QString ruta)
{
    while (ruta.size() > 1 && (ruta.endsWith(QLatin1Char('/')) || ruta.endsWith(QLatin1Char('\\'))))
        ruta.chop(1);
    return ruta + QLatin1Char('/');
}

QString Asegurar(const QString& ruta)
{
    // Every missing level is created: a fresh account has no data home yet, and --datos may
    // name a folder several levels deep. A folder that cannot be created is not reported here:
    // the first file written into it fails with a message that names the path.
    QDir().mkpath(ruta);
    return ruta;
}

QString CarpetaAplicacionUsuario()
{
#ifdef Q_OS_WIN
    // Qt's generic data location is the local folder; the program's data roams with the user.
    return QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);  // XDG data home
#endif
}
}  // namespace

void EstablecerRutaDatos(const QString& carpeta)
{
    // One kind of separator in every path built from it (C:\datos would give C:\datos/registros).
    RutaDatosForzada() = QDir::fromNativeSeparators(carpeta);
}

QString RutaDatos()
{
    if (!RutaDatosForzada().isEmpty())
        return Asegurar(ConSeparador(RutaDatosForzada()));
    QString base = CarpetaAplicacionUsuario();
    while (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        base.chop(1);
    return Asegurar(base + QStringLiteral("/Quil/"));
}

QString RutaImagenes()
{
    return Asegurar(RutaDatos() + QStringLiteral("imagenes/"));
}

QString RutaRegistros()
{
    return Asegurar(RutaDatos() + QStringLiteral("registros/"));
}
