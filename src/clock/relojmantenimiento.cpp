// TReloj: maintenance of the clock as a whole: whole-clock backup and restore, erasing one
// kind of data, sending a file and capturing a sensor image.
#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"

#include <QByteArray>

namespace {
constexpr int bufferImagen = 524288;  // room for the largest sensor image
constexpr int anchoImagen = 80;
const QString archivoImagen = QStringLiteral("D:\\fp.bmp");
}  // namespace

bool TReloj::Respaldar(const QString& AArchivo)
{
    // Backup and restore pass only the file to the SDK, not FDevID.
    const bool ok = FSDK->BackupData(AArchivo);
    if (ok)
        AddDeviceStatus(QStringLiteral("Backup Data al archivo: \"%s\" OK."), {AArchivo});
    else
        RegistrarError(QStringLiteral("CancelOperation Backup"));
    return ok;
}

bool TReloj::Restaurar(const QString& AArchivo)
{
    const bool ok = FSDK->RestoreData(AArchivo);
    if (ok)
        AddDeviceStatus(QStringLiteral("Restore Data from File: \"%s\" OK."), {AArchivo});
    else
        RegistrarError(QStringLiteral("RestoreData Error"));
    return ok;
}

bool TReloj::LimpiarDatos(TLimpiarDatos ACualDatos)
{
    // The invalid kind is refused before the SDK is called, so no request reaches the clock.
    if (ACualDatos == ldInvalido) {
        RegistrarError(QStringLiteral("Limpiar datos invalido"));
        return false;
    }
    // The enumerator's numeric value is what the SDK receives as the kind of data.
    const bool ok = FSDK->ClearData(FDevID, static_cast<int>(ACualDatos));
    if (ok) {
        // The refresh follows only a successful clear, as it does after a successful SendFile.
        FSDK->RefreshData(FDevID);
        AddDeviceStatus(QStringLiteral("Limpiar datos"));
    } else {
        RegistrarError(QStringLiteral("Limpiar datos"));
    }
    return ok;
}

bool TReloj::SubirArchivo(const QString& AArchivo)
{
    const bool ok = FSDK->SendFile(FDevID, AArchivo);
    if (ok)
        FSDK->RefreshData(FDevID);
    else
        RegistrarError(QStringLiteral("Send File"));
    return ok;
}

bool TReloj::TomarImagen()
{
    QByteArray imagen;
    // reserve sets only capacity; the array handed to CaptureImage is still empty.
    imagen.reserve(bufferImagen);
    int ancho = anchoImagen;
    int alto = 0;
    // The image always goes to the fixed archivoImagen path. Neither ancho nor alto is read after
    // the call.
    const bool ok = FSDK->CaptureImage(true, ancho, alto, imagen, archivoImagen);
    if (ok)
        FDeviceStatus.Agregar(QStringLiteral("Captured an image."));
    else
        RegistrarError(QStringLiteral("Capture image fail."));
    return ok;
}
