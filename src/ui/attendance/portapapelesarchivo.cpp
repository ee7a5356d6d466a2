/*
 * Offers a file to the desktop's paste as a copied file, and copies a file to a destination path.
 * The copy is written in 1 MiB blocks through QSaveFile, so the destination appears only once it
 * is fully written.
 */
#include "ui/attendance/portapapelesarchivo.h"

#include "common/errores.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QSaveFile>
#include <QUrl>

void CopiarArchivoAlPortapapeles(const QString& ARuta)
{
    const QUrl url = QUrl::fromLocalFile(ARuta);
    auto* datos = new QMimeData;
    datos->setUrls({url});
    // Besides the URL list, GNOME's copied-files format ("copy" on one line, then the URL) makes a
    // paste in a file manager copy the file rather than insert its path.
    datos->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + url.toEncoded());
    // The clipboard takes ownership of the mime data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(datos);
}

void CopiarArchivoACarpeta(const QString& ARuta, const QString& ADestino)
{
    QFile origen(ARuta);
    if (!origen.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("No se puede abrir el archivo %1: %2").arg(ARuta, origen.errorString()));
    QSaveFile destino(ADestino);
    if (!destino.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("No se puede crear el archivo %1: %2").arg(ADestino, destino.errorString()));
    constexpr qint64 bloque = 1 << 20;
    while (!origen.atEnd()) {
        const QByteArray datos = origen.read(bloque);
        // An empty read alone is not a failure; the copy stops only when an empty read comes with
        // an error set.
        if (datos.isEmpty() && origen.error() != QFileDevice::NoError)
            throw EFOpenError(QStringLiteral("No se puede leer el archivo %1: %2").arg(ARuta, origen.errorString()));
        if (destino.write(datos) != datos.size())
            throw EFCreateError(QStringLiteral("No se puede escribir el archivo %1: %2").arg(ADestino, destino.errorString()));
    }
    // Until commit succeeds nothing replaces the destination: if anything throws earlier,
    // QSaveFile discards the partial copy and any existing file stays as it was.
    if (!destino.commit())
        throw EFCreateError(QStringLiteral("No se puede escribir el archivo %1: %2").arg(ADestino, destino.errorString()));
}
