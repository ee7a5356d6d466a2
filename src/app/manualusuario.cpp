/*
 * Finds the HTML user guide relative to the program folder and opens it through the seam, telling
 * the operator its path when it is missing or cannot be opened.
 */
#include "app/manualusuario.h"

#include "common/mensajes.h"
#include "common/seam.h"

#include <QDir>
#include <QFileInfo>

QString RutaManualUsuario(const QString& ACarpetaPrograma)
{
    // cleanPath folds the "..": "/opt/quil/bin" gives
    // "/opt/quil/share/doc/quil/manual/index.html".
    return QDir::cleanPath(QDir(ACarpetaPrograma).filePath(QStringLiteral("../share/doc/quil/manual/index.html")));
}

void AbrirManualUsuario(const QString& ACarpetaPrograma)
{
    const QString ruta = RutaManualUsuario(ACarpetaPrograma);
    // The file is checked before opening, so a missing guide and a missing browser get separate
    // messages.
    if (!QFileInfo(ruta).isFile())
        MensajeError(QStringLiteral("No se encontró el manual de usuario en %1. Vuelva a instalar el "
                                    "programa para recuperarlo.").arg(QDir::toNativeSeparators(ruta)));
    else if (!Seam().AbrirDocumento(ruta))
        MensajeError(QStringLiteral("No se pudo abrir el manual de usuario %1: no hay un navegador que "
                                    "abra páginas HTML.").arg(QDir::toNativeSeparators(ruta)));
}
