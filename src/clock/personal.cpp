/*
 * Works on one clock's users through the owner's SDK and device number. It loads, fills, saves and
 * deletes the single user held in the F-fields. It can copy the whole user list into a memory
 * table, back it up to a text file and restore it from one. It also deletes photos, enrols a
 * finger, clears administrators and clears all users. Cards travel apart from the other user
 * fields: here GetCardNumber follows each user read, and SetCardNumber precedes each user write.
 */
#include "clock/personal.h"

#include "clock/reloj.h"
#include "clock/sdk/tdevicesdk.h"
#include "common/archivotexto.h"
#include "data/tablamemoria.h"

#include <QStringList>

namespace {
// The SDK takes enrolment numbers as their decimal text.
QString TextoEnrolamiento(int AEnrollNumber)
{
    return QString::number(AEnrollNumber);
}

// Shared by ListaEn and Respaldar for a refused read of all users.
const QString textoLeerUsuarios = QStringLiteral("Leer usuarios");
}  // namespace

TPersonal::TPersonal(TReloj& AOwner) : FOwner(AOwner) {}

void TPersonal::Limpiar()
{
    FEnrollNumber = 0;
    FPrivilegios = 0;
    FActivo = false;
    FPassword.clear();
    FNombre.clear();
    FTarjeta.clear();
}

void TPersonal::LlenarComoEmpleado(int ACodigo, const QString& ANombre, const QString& ATarjeta)
{
    FEnrollNumber = ACodigo;
    FNombre = ANombre;
    FTarjeta = ATarjeta;
    FPassword.clear();
    FPrivilegios = 0;
    FActivo = true;
}

bool TPersonal::Cargar(int AEnrollNumber)
{
    // Cleared first, so a refused read leaves no trace of the previous user.
    Limpiar();
    TDeviceSDK& sdk = FOwner.SDK();
    QString nombre;
    QString password;
    bool activo = false;
    if (!sdk.GetUserInfo(FOwner.DevID(), TextoEnrolamiento(AEnrollNumber), nombre, password,
                         FPrivilegios, activo)) {
        FOwner.RegistrarError(QStringLiteral("Error al cargo los datos del personal"));
        return false;
    }
    QString tarjeta;
    // Its result is not checked, so the card stays empty unless the SDK fills it.
    sdk.GetCardNumber(tarjeta);
    FEnrollNumber = AEnrollNumber;
    FActivo = activo;
    FPassword = password;
    FNombre = nombre;
    FTarjeta = tarjeta;
    FOwner.AddDeviceStatus(QStringLiteral("Se cargo los datos del personal %d %s"),
                           {AEnrollNumber, nombre});
    return true;
}

bool TPersonal::Guardar()
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    // Set first, as in Restaurar, so the card goes with the SetUserInfo call that follows.
    sdk.SetCardNumber(FTarjeta);
    const bool ok = sdk.SetUserInfo(dev, TextoEnrolamiento(FEnrollNumber), FNombre, FPassword,
                                    FPrivilegios, FActivo);
    // A refused save writes no error or status line. The caller only gets false.
    if (ok)
        sdk.RefreshData(dev);
    return ok;
}

bool TPersonal::Eliminar(int AEnrollNumber)
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    // Backup number 12: the user together with fingerprints, card and photo.
    const bool ok = sdk.DeleteUser(dev, TextoEnrolamiento(AEnrollNumber), 12);
    if (ok)
        sdk.RefreshData(dev);
    else
        FOwner.LeerErrorCode();
    return ok;
}

bool TPersonal::SubirFoto(const QString& AImagen)
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    if (!sdk.SendFile(dev, AImagen)) {
        FOwner.RegistrarError(QStringLiteral("Subir imagen"));
        return false;
    }
    sdk.RefreshData(dev);
    FOwner.AddDeviceStatus(QStringLiteral("Se subio la imagen %s"), {AImagen});
    return true;
}

bool TPersonal::EliminarFoto(int AEnroll)
{
    // The photo is named by enrolment number, so user 25 gives "25.jpg".
    const QString nombre = QStringLiteral("%1.jpg").arg(AEnroll);
    if (!FOwner.SDK().DeleteUserPhoto(FOwner.DevID(), nombre)) {
        FOwner.RegistrarError(QStringLiteral("Eliminar foto"));
        return false;
    }
    FOwner.AddDeviceStatus(QStringLiteral("Se elimino la foto de %d"), {AEnroll});
    return true;
}

bool TPersonal::EliminarFoto()
{
    // With no loaded user (number 0 or less) nothing is deleted and no line is written.
    if (FEnrollNumber <= 0)
        return false;
    return EliminarFoto(FEnrollNumber);
}

bool TPersonal::EliminarTodasFotos()
{
    if (!FOwner.SDK().DeleteUserPhoto(FOwner.DevID(), QStringLiteral("ALL"))) {
        FOwner.RegistrarError(QStringLiteral("Eliminar todas las fotos"));
        return false;
    }
    FOwner.AddDeviceStatus(QStringLiteral("Se eliminaron todas las fotos"));
    return true;
}

bool TPersonal::CapturarHuella(int AIDUsuario, int ADedo)
{
    TDeviceSDK& sdk = FOwner.SDK();
    // Any operation in progress is cancelled first. StartIdentify is called only when enrolment
    // started.
    sdk.CancelOperation();
    // A finger enrolled again starts from a clean template.
    sdk.DeleteFingerTemplate(FOwner.DevID(), AIDUsuario, ADedo);
    if (!sdk.StartEnrollment(AIDUsuario, ADedo)) {
        FOwner.RegistrarError(QStringLiteral("Capturar huella"));
        return false;
    }
    FOwner.AddDeviceStatus(QStringLiteral("Huella registrada"));
    sdk.StartIdentify();
    return true;
}

bool TPersonal::QuitarAdministradores()
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    if (!sdk.ClearAdministrators(dev)) {
        FOwner.RegistrarError(QStringLiteral("Quitar administradores"));
        return false;
    }
    sdk.RefreshData(dev);
    FOwner.AddDeviceStatus(QStringLiteral("Se quitaron administradores"));
    return true;
}

bool TPersonal::LimpiarPersonal()
{
    const bool ok = FOwner.LimpiarDatos(ldUsuarios);
    if (ok)
        FOwner.AddDeviceStatus(QStringLiteral("Limpiar usuarios"));
    else
        FOwner.RegistrarError(QStringLiteral("Limpiar usuarios"));
    return ok;
}

bool TPersonal::ListaEn(TTablaMemoria& ADataset)
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    const bool leido = sdk.ReadAllUsers(dev);
    if (leido) {
        // The fields are looked up once, before the loop, by the names FDataSetCampos gives.
        TCampo id = ADataset.FieldByName(FDataSetCampos.ID());
        TCampo codigo = ADataset.FieldByName(FDataSetCampos.Codigo());
        TCampo nombre = ADataset.FieldByName(FDataSetCampos.Nombre());
        TCampo tarjeta = ADataset.FieldByName(FDataSetCampos.Tarjeta());
        QString enrolamiento, nombreUsuario, password, numeroTarjeta;
        int privilegio = 0;
        bool activo = false;
        // contador numbers only the rows appended here, from 1, and goes into the ID field.
        for (int contador = 1; sdk.NextUser(dev, enrolamiento, nombreUsuario, password,
                                            privilegio, activo);
             ++contador) {
            // Cleared so that a user whose card is not handed back gets an empty card, not the
            // previous user's.
            numeroTarjeta.clear();
            sdk.GetCardNumber(numeroTarjeta);
            ADataset.Append();
            try {
                id.SetAsInteger(contador);
                codigo.SetAsString(enrolamiento);
                nombre.SetAsString(nombreUsuario);
                tarjeta.SetAsString(numeroTarjeta);
                ADataset.Post();
            } catch (...) {
                // The rows posted so far stay; the half-filled one does not.
                ADataset.Cancel();
                throw;
            }
        }
        // Leaves the table on its first row once every user is appended.
        ADataset.First();
    } else {
        FOwner.RegistrarError(textoLeerUsuarios);
    }
    // This line is written whether or not the read succeeded.
    FOwner.AddDeviceStatus(QStringLiteral("Lista de personal guardada en un Dataset"));
    return leido;
}

std::optional<int> TPersonal::Respaldar(const QString& AArchivo, const TSeguimientoUsuarios& ASeguimiento)
{
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    const QString lineaFinal = QStringLiteral("Termino el resapldo de usuarios en %s");
    if (!sdk.ReadAllUsers(dev)) {
        FOwner.RegistrarError(textoLeerUsuarios);
        FOwner.AddDeviceStatus(lineaFinal, {AArchivo});
        return std::nullopt;
    }
    QStringList lineas;
    TUsuarioRespaldo u;
    // Rows are numbered from 2, as backups have always been.
    u.Fila = 1;
    while (sdk.NextUser(dev, u.Enrolamiento, u.Nombre, u.Password, u.Privilegio, u.Activo)) {
        // A card the clock cannot hand back must not be the previous user's.
        u.Tarjeta.clear();
        sdk.GetCardNumber(u.Tarjeta);
        // Pre-incremented, so three users are written as rows 2, 3 and 4.
        ++u.Fila;
        lineas.append(EscribirLineaRespaldo(u));
        // AlAvanzar gets the count of users read so far, after each line.
        if (ASeguimiento.AlAvanzar)
            ASeguimiento.AlAvanzar(static_cast<int>(lineas.size()));
    }
    if (ASeguimiento.AntesDeEscribir)
        ASeguimiento.AntesDeEscribir(static_cast<int>(lineas.size()));
    // Lines are written in one go only after the whole list is read. If GuardarLineas raises, no
    // final line is written and nothing is returned.
    GuardarLineas(AArchivo, lineas);
    FOwner.AddDeviceStatus(lineaFinal, {AArchivo});
    // The number of users written. std::nullopt only means the clock refused the read, so an empty
    // list gives 0.
    return static_cast<int>(lineas.size());
}

TCuentaRestauracion TPersonal::Restaurar(const QString& AArchivo, const TSeguimientoUsuarios& ASeguimiento)
{
    // The whole file is read before the first user is sent.
    const QStringList lineas = CargarLineas(AArchivo);
    TDeviceSDK& sdk = FOwner.SDK();
    const int dev = FOwner.DevID();
    if (ASeguimiento.AntesDeEscribir)
        ASeguimiento.AntesDeEscribir(static_cast<int>(lineas.size()));
    TCuentaRestauracion cuenta;
    for (int i = 0; i < lineas.size(); ++i) {
        const TUsuarioRespaldo u = LeerLineaRespaldo(lineas.at(i), i + 1);
        sdk.SetCardNumber(u.Tarjeta);
        // Each user is tried on its own. A refusal is kept with the owner's error code, and the
        // loop goes on with the next line.
        if (sdk.SetUserInfo(dev, u.Enrolamiento, u.Nombre, u.Password, u.Privilegio, u.Activo)) {
            FOwner.AddDeviceStatus(QStringLiteral("Se restauro el usuario %d %d: %s"),
                                   {u.Fila, u.Enrolamiento.toInt(), u.Nombre});
            ++cuenta.Restaurados;
        } else {
            FOwner.RegistrarError(QStringLiteral("Restaurar usuario"));
            cuenta.Rechazos.append({u, FOwner.ErrorCode()});
        }
        // AlAvanzar gets the number of lines processed, refused ones included.
        if (ASeguimiento.AlAvanzar)
            ASeguimiento.AlAvanzar(i + 1);
    }
    // One refresh after every line, whether or not any user was accepted.
    sdk.RefreshData(dev);
    FOwner.AddDeviceStatus(QStringLiteral("Termino el resapldo de usuarios en %s"), {AArchivo});
    return cuenta;
}
