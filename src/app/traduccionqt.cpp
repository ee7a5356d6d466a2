/*
 * Installs Qt's Spanish base translation from the first folder that holds it.
 */
#include "app/traduccionqt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void InstalarTraduccionQt(QCoreApplication& AAplicacion)
{
    // Owned by the application, so an installed translator lives as long as it.
    auto* traduccion = new QTranslator(&AAplicacion);
    const QStringList carpetas{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                               QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    for (const QString& carpeta : carpetas) {
        if (traduccion->load(QStringLiteral("qtbase_es"), carpeta)) {
            AAplicacion.installTranslator(traduccion);
            return;
        }
    }
    // Neither folder had the file: nothing was installed.
    delete traduccion;
}
