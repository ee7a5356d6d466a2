/*
 * Simulates the clock behind the SDK calls, working on one TEstadoReloj. Each SDK-named operation
 * first returns any fault injected under its name, then checks its input, changes the state, and
 * passes the change to the attached store when there is one. Most of them then append a record to
 * the operation log, stamped with the time the clock shows. A hash from enrolment text to position
 * in Usuarios has to match that vector, so it is rebuilt or extended after every change to it. The
 * batch loaders (AgregarUsuarios, AgregarMarcaciones, AgregarOperaciones) check the whole batch
 * before changing anything, and they write no log record.
 */
#include "clock/sdk/motorreloj.h"

#include "clock/sdk/almacenreloj.h"
#include "clock/sdk/codigosreloj.h"
#include "clock/sdk/horareloj.h"
#include "clock/sdk/respaldoreloj.h"

#include <algorithm>
#include <cmath>

namespace {
// What the operation log records (the manipulation code of each record).
namespace Manipulacion {
constexpr int CambioParametro = 5;
constexpr int GuardarUsuario = 6;
constexpr int BorrarUsuario = 7;
constexpr int EnrolarHuella = 8;
constexpr int BorrarHuella = 9;
constexpr int CambioHora = 10;
constexpr int BorrarMarcaciones = 11;
constexpr int BorrarDatos = 12;
constexpr int QuitarAdministradores = 13;
constexpr int RecibirArchivo = 14;
constexpr int BorrarFoto = 15;
constexpr int Restauracion = 16;
constexpr int CambioVerano = 17;
}  // namespace Manipulacion

// These names are the keys InyectarFalla accepts, and each one is the text that exactly one
// operation below passes to Falla.
const QStringList& OperacionesConocidas()
{
    static const QStringList nombres = {
        QStringLiteral("Connect"), QStringLiteral("GetDeviceInfo"),
        QStringLiteral("SetDeviceInfo"), QStringLiteral("GetDeviceStatus"),
        QStringLiteral("GetFirmwareVersion"), QStringLiteral("GetSerialNumber"),
        QStringLiteral("GetProductCode"), QStringLiteral("GetDeviceTime"),
        QStringLiteral("SetDeviceTime"), QStringLiteral("GetDaylight"),
        QStringLiteral("SetDaylight"), QStringLiteral("RefreshData"),
        QStringLiteral("EnableDevice"), QStringLiteral("ClearData"),
        QStringLiteral("ClearAttendanceLog"), QStringLiteral("ClearOperationLog"),
        QStringLiteral("ClearAdministrators"), QStringLiteral("ReadAttendanceLog"),
        QStringLiteral("ReadOperationLog"), QStringLiteral("ReadAllUsers"),
        QStringLiteral("GetUserInfo"), QStringLiteral("SetUserInfo"),
        QStringLiteral("DeleteUser"), QStringLiteral("DeleteFingerTemplate"),
        QStringLiteral("StartEnrollment"), QStringLiteral("SendFile"),
        QStringLiteral("DeleteUserPhoto"), QStringLiteral("BackupData"),
        QStringLiteral("RestoreData"), QStringLiteral("CaptureImage"),
        QStringLiteral("Beep"), QStringLiteral("StartIdentify"),
        QStringLiteral("CancelOperation")};
    return nombres;
}

bool EnRango(int AValor, int AMin, int AMax)
{
    return AValor >= AMin && AValor <= AMax;
}

// The values each parameter takes; the clock refuses anything else.
bool EsValorParametroValido(int AInfo, int AValor)
{
    // Parameters without a case accept 0..65535. Parameter 29 takes only the listed values, so 2
    // or 3 are refused.
    switch (AInfo) {
    case ParametroDevID: return EnRango(AValor, 1, 254);
    case 3: case 10: case 17: return EnRango(AValor, 0, 2);
    case 9: return EnRango(AValor, 0, 6);
    case 11: case 12: case 13: case 14: case 15: case 16: return EnRango(AValor, 0, 1);
    case 29: return AValor == 0 || AValor == 1 || AValor == 4 || AValor == 5 || AValor == 8;
    default: return EnRango(AValor, 0, 0xFFFF);
    }
}

// A user's data replaced: the templates stay, as they are enrolled at the clock and never
// travel with the data.
void ReemplazarDatos(TUsuarioReloj& AActual, const TUsuarioReloj& ANuevo)
{
    // The templates are saved before the assignment and put back after it, because the assignment
    // overwrites every field.
    const quint16 dedos = AActual.Dedos;
    const bool cara = AActual.Cara;
    AActual = ANuevo;
    AActual.Dedos = dedos;
    AActual.Cara = cara;
}

bool EsFoto(const QString& ANombre)
{
    return ANombre.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive);
}

TMomentoReloj MomentoDe(const QDateTime& AValor)
{
    const QDate d = AValor.date();
    const QTime t = AValor.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// Only called with a moment that has already passed EsValido, so the date and time built here are
// valid.
QDateTime QtDe(const TMomentoReloj& AMomento)
{
    return QDateTime(QDate(AMomento.Anio, AMomento.Mes, AMomento.Dia),
                     QTime(AMomento.Hora, AMomento.Minuto, AMomento.Segundo), Qt::UTC);
}
}  // namespace

TMotorReloj::TMotorReloj(TEstadoReloj AEstado) : FEstado(std::move(AEstado))
{
    // The index is built from the given state, because every lookup by enrolment goes through it.
    ReindexarUsuarios();
}

bool TMotorReloj::EsOperacionConocida(const QString& AOperacion)
{
    return OperacionesConocidas().contains(AOperacion);
}

void TMotorReloj::InyectarFalla(const QString& AOperacion, int ACodigo)
{
    // A code of 0 removes the fault, since callers treat a zero result as success and would
    // otherwise never fail.
    if (ACodigo == 0)
        FFallas.remove(AOperacion);
    else
        FFallas.insert(AOperacion, ACodigo);
}

int TMotorReloj::Falla(const char* AOperacion) const
{
    // Skips building a key on every call when no faults are injected.
    if (FFallas.isEmpty())
        return CodigoReloj::Ok;
    return FFallas.value(QLatin1String(AOperacion), CodigoReloj::Ok);
}

int TMotorReloj::AbrirSesion()
{
    // Only one session at a time. A second AbrirSesion gets Ocupado before any injected Connect
    // fault is looked at.
    if (FSesionAbierta)
        return CodigoReloj::Ocupado;
    if (int c = Falla("Connect"))
        return c;
    FSesionAbierta = true;
    return CodigoReloj::Ok;
}

void TMotorReloj::CerrarSesion()
{
    FSesionAbierta = false;
    // A client that vanished while it had the keyboard locked must not leave the clock
    // unusable at the door.
    FHabilitado = true;
}

TMomentoReloj TMotorReloj::AhoraDispositivo() const
{
    // Computer standard time plus the stored offset gives the clock's standard time, and the
    // clock's own rule then adds its hour.
    return MomentoDe(HoraMostrada(HoraEstandarEquipo().addSecs(FEstado.DesfaseSegundos), FEstado.Verano));
}

void TMotorReloj::ReindexarUsuarios()
{
    // Positions shift after an erase or a restore, so the whole hash is rebuilt from the vector
    // and not patched.
    FIndiceUsuarios.clear();
    FIndiceUsuarios.reserve(static_cast<qsizetype>(FEstado.Usuarios.size()));
    for (size_t i = 0; i < FEstado.Usuarios.size(); ++i)
        FIndiceUsuarios.insert(FEstado.Usuarios[i].Enrolamiento, static_cast<int>(i));
}

int TMotorReloj::IndiceUsuario(const QString& AEnrolamiento) const
{
    return FIndiceUsuarios.value(AEnrolamiento, -1);
}

// The fingerprint operations name users by number: "7" finds the user "7", and else the
// first one whose enrolment reads as 7 ("007").
int TMotorReloj::IndiceUsuarioNumero(int AUsuario) const
{
    // The exact text is tried first through the hash. Only if that fails is every enrolment
    // scanned, in order, for a numeric match.
    const int exacto = IndiceUsuario(QString::number(AUsuario));
    if (exacto >= 0)
        return exacto;
    for (size_t i = 0; i < FEstado.Usuarios.size(); ++i) {
        bool ok = false;
        // toInt sets ok before it is read, because the && evaluates its left side first. Text such
        // as "7a" gives ok false and never matches.
        if (FEstado.Usuarios[i].Enrolamiento.toInt(&ok) == AUsuario && ok)
            return static_cast<int>(i);
    }
    return -1;
}

void TMotorReloj::GuardarUsuario(int AIndice)
{
    if (FAlmacen)
        FAlmacen->UsuarioGuardado(FEstado.Usuarios[static_cast<size_t>(AIndice)]);
}

void TMotorReloj::BorrarUsuario(int AIndice)
{
    // The enrolment is copied before the erase, because the element it lives in is destroyed. It
    // is still needed for the photo and for the store.
    const QString enrolamiento = FEstado.Usuarios[static_cast<size_t>(AIndice)].Enrolamiento;
    FEstado.Usuarios.erase(FEstado.Usuarios.begin() + AIndice);
    ReindexarUsuarios();
    BorrarFotoDe(enrolamiento);
    if (FAlmacen)
        FAlmacen->UsuarioBorrado(enrolamiento);
}

// The photo of a user is named after its enrolment and goes with it.
void TMotorReloj::BorrarFotoDe(const QString& AEnrolamiento)
{
    const QString nombre = AEnrolamiento + QStringLiteral(".jpg");
    // erase returns how many entries it removed, so the store is told only when a photo actually
    // existed.
    if (FEstado.Archivos.erase(nombre) && FAlmacen)
        FAlmacen->ArchivoBorrado(nombre);
}

void TMotorReloj::Registrar(int AManipulacion, int AParams1, int AParams2, int AParams3,
                            int AParams4)
{
    // The call that asked for the record still reports Ok. Only the record itself is lost.
    if (FEstado.Operaciones.size() >= static_cast<size_t>(LimiteReloj::CapacidadOperaciones))
        return;  // a full log stops recording, as the clock's own memory would
    TOperacionReloj op;
    // The terminal number is read from parameter 2, so it follows any SetDeviceInfo that changed
    // it.
    op.Terminal = FEstado.Parametros[ParametroDevID];
    op.Enrolamiento = 0;  // done through the software, not by an administrator at the clock
    op.Manipulacion = AManipulacion;
    op.Params1 = AParams1;
    op.Params2 = AParams2;
    op.Params3 = AParams3;
    op.Params4 = AParams4;
    op.Momento = AhoraDispositivo();
    FEstado.Operaciones.push_back(op);
    if (FAlmacen)
        FAlmacen->OperacionAgregada(op);
}

int TMotorReloj::GetDeviceInfo(int AInfo, int& AValor) const
{
    if (int c = Falla("GetDeviceInfo"))
        return c;
    // The range is checked before the array is indexed, so index 0 and anything above 34 are never
    // read.
    if (!EnRango(AInfo, PrimerParametro, UltimoParametro))
        return CodigoReloj::NoExiste;
    AValor = FEstado.Parametros[static_cast<size_t>(AInfo)];
    return CodigoReloj::Ok;
}

int TMotorReloj::SetDeviceInfo(int AInfo, int AValor)
{
    if (int c = Falla("SetDeviceInfo"))
        return c;
    if (!EnRango(AInfo, PrimerParametro, UltimoParametro))
        return CodigoReloj::NoExiste;
    if (!EsValorParametroValido(AInfo, AValor))
        return CodigoReloj::ParametroDatos;
    FEstado.Parametros[static_cast<size_t>(AInfo)] = AValor;
    if (FAlmacen)
        FAlmacen->ParametroGuardado(AInfo, AValor);
    // The parameter number and its new value go into Params1 and Params2.
    Registrar(Manipulacion::CambioParametro, AInfo, AValor);
    return CodigoReloj::Ok;
}

int TMotorReloj::Contador(int AStatus) const
{
    const auto& usuarios = FEstado.Usuarios;
    auto contar = [&](auto condicion) {
        return static_cast<int>(std::count_if(usuarios.begin(), usuarios.end(), condicion));
    };
    auto huellas = [&] {
        int total = 0;
        for (const auto& u : usuarios)
            total += u.Huellas();
        return total;
    };
    switch (AStatus) {
    // Status 1 counts every non-zero privilege, not just 3. Unknown codes give -1, which
    // GetDeviceStatus turns into NoExiste.
    case 1: return contar([](const TUsuarioReloj& u) { return u.Privilegio != 0; });
    case 2: return static_cast<int>(usuarios.size());
    case 3: return huellas();
    case 4: return contar([](const TUsuarioReloj& u) { return !u.Password.isEmpty(); });
    case 5: return static_cast<int>(FEstado.Operaciones.size());
    case 6: return static_cast<int>(FEstado.Marcaciones.size());
    case 7: return LimiteReloj::CapacidadHuellas;
    case 8: return LimiteReloj::CapacidadUsuarios;
    case 9: return LimiteReloj::CapacidadMarcaciones;
    // Free space is clamped at 0, so a state loaded with more fingerprints than the capacity
    // reports 0 and never a negative.
    case 10: return std::max(0, LimiteReloj::CapacidadHuellas - huellas());
    case 11: return std::max(0, LimiteReloj::CapacidadUsuarios - static_cast<int>(usuarios.size()));
    case 12:
        return std::max(0, LimiteReloj::CapacidadMarcaciones
                               - static_cast<int>(FEstado.Marcaciones.size()));
    case 21: return contar([](const TUsuarioReloj& u) { return u.Cara; });
    case 22: return LimiteReloj::CapacidadCaras;
    default: return -1;
    }
}

int TMotorReloj::GetDeviceStatus(int AStatus, int& AValor) const
{
    if (int c = Falla("GetDeviceStatus"))
        return c;
    const int valor = Contador(AStatus);
    if (valor < 0)
        return CodigoReloj::NoExiste;
    AValor = valor;
    return CodigoReloj::Ok;
}

int TMotorReloj::GetFirmwareVersion(QString& ATexto) const
{
    if (int c = Falla("GetFirmwareVersion"))
        return c;
    ATexto = FEstado.Firmware;
    return CodigoReloj::Ok;
}

int TMotorReloj::GetSerialNumber(QString& ATexto) const
{
    if (int c = Falla("GetSerialNumber"))
        return c;
    ATexto = FEstado.NumeroSerie;
    return CodigoReloj::Ok;
}

int TMotorReloj::GetProductCode(QString& ATexto) const
{
    if (int c = Falla("GetProductCode"))
        return c;
    ATexto = FEstado.CodigoProducto;
    return CodigoReloj::Ok;
}

int TMotorReloj::GetDeviceTime(TMomentoReloj& AMomento) const
{
    if (int c = Falla("GetDeviceTime"))
        return c;
    AMomento = AhoraDispositivo();
    return CodigoReloj::Ok;
}

int TMotorReloj::SetDeviceTime(const TMomentoReloj& AMomento)
{
    if (int c = Falla("SetDeviceTime"))
        return c;
    if (!AMomento.EsValido())
        return CodigoReloj::ParametroDatos;
    // The offset is the gap from the computer's standard time to the standard time at which the
    // clock shows AMomento. For example, showing 10:00 under an active rule means standard 09:00;
    // if the computer's standard time is 08:59:00, the offset is 60.
    FEstado.DesfaseSegundos = HoraEstandarEquipo().secsTo(HoraEstandar(QtDe(AMomento), FEstado.Verano));
    if (FAlmacen)
        FAlmacen->DesfaseGuardado(FEstado.DesfaseSegundos);
    Registrar(Manipulacion::CambioHora);
    return CodigoReloj::Ok;
}

int TMotorReloj::GetDaylight(THorarioVerano& AVerano) const
{
    if (int c = Falla("GetDaylight"))
        return c;
    AVerano = FEstado.Verano;
    return CodigoReloj::Ok;
}

int TMotorReloj::SetDaylight(const THorarioVerano& AVerano)
{
    if (int c = Falla("SetDaylight"))
        return c;
    if (!EnRango(AVerano.Soporte, 0, 1) || !EsFechaVeranoValida(AVerano.Inicio)
        || !EsFechaVeranoValida(AVerano.Fin))
        return CodigoReloj::ParametroDatos;
    FEstado.Verano = AVerano;
    if (FAlmacen)
        FAlmacen->VeranoGuardado(AVerano);
    // Only Soporte is logged; the rule dates are not.
    Registrar(Manipulacion::CambioVerano, AVerano.Soporte);
    return CodigoReloj::Ok;
}

int TMotorReloj::RefreshData()
{
    // No data is produced here, so the result is only the injected fault, or Ok.
    return Falla("RefreshData");
}

int TMotorReloj::EnableDevice(bool AHabilitado)
{
    if (int c = Falla("EnableDevice"))
        return c;
    // CerrarSesion turns this back on, so a disable lasts only as long as the session.
    FHabilitado = AHabilitado;
    return CodigoReloj::Ok;
}

int TMotorReloj::ClearData(int AFlag)
{
    if (int c = Falla("ClearData"))
        return c;
    // Flag 1 clears fingerprints but keeps face templates. Flag 2 changes nothing but is still
    // logged, and any other flag is refused.
    switch (AFlag) {
    case 1:  // fingerprints
        for (size_t i = 0; i < FEstado.Usuarios.size(); ++i) {
            if (FEstado.Usuarios[i].Dedos != 0) {
                FEstado.Usuarios[i].Dedos = 0;
                GuardarUsuario(static_cast<int>(i));
            }
        }
        break;
    case 2:  // nothing
        break;
    case 3:  // operation records
        FEstado.Operaciones.clear();
        if (FAlmacen)
            FAlmacen->OperacionesReemplazadas(FEstado.Operaciones);
        break;
    case 4:  // users, with their fingerprints, cards and photos
        for (const auto& u : FEstado.Usuarios)
            BorrarFotoDe(u.Enrolamiento);
        FEstado.Usuarios.clear();
        ReindexarUsuarios();
        if (FAlmacen)
            FAlmacen->UsuariosReemplazados(FEstado.Usuarios);
        break;
    default:
        return CodigoReloj::NoExiste;
    }
    // Flag 3 has just emptied the operation log, and no record is added to it. ClearOperationLog
    // below behaves the same way.
    if (AFlag != 3)
        Registrar(Manipulacion::BorrarDatos, AFlag);
    return CodigoReloj::Ok;
}

int TMotorReloj::ClearAttendanceLog()
{
    if (int c = Falla("ClearAttendanceLog"))
        return c;
    FEstado.Marcaciones.clear();
    // With up to 2,000,000 punches, clear alone would keep the vector's memory reserved;
    // shrink_to_fit lets it go.
    FEstado.Marcaciones.shrink_to_fit();
    if (FAlmacen)
        FAlmacen->MarcacionesBorradas();
    Registrar(Manipulacion::BorrarMarcaciones);
    return CodigoReloj::Ok;
}

int TMotorReloj::ClearOperationLog()
{
    if (int c = Falla("ClearOperationLog"))
        return c;
    FEstado.Operaciones.clear();
    if (FAlmacen)
        FAlmacen->OperacionesReemplazadas(FEstado.Operaciones);
    return CodigoReloj::Ok;
}

int TMotorReloj::ClearAdministrators()
{
    if (int c = Falla("ClearAdministrators"))
        return c;
    for (size_t i = 0; i < FEstado.Usuarios.size(); ++i) {
        if (FEstado.Usuarios[i].Privilegio != 0) {
            FEstado.Usuarios[i].Privilegio = 0;
            GuardarUsuario(static_cast<int>(i));
        }
    }
    Registrar(Manipulacion::QuitarAdministradores);
    return CodigoReloj::Ok;
}

int TMotorReloj::ReadAttendanceLog() const
{
    return Falla("ReadAttendanceLog");
}

int TMotorReloj::ReadOperationLog() const
{
    return Falla("ReadOperationLog");
}

int TMotorReloj::ReadAllUsers() const
{
    return Falla("ReadAllUsers");
}

int TMotorReloj::GetUserInfo(const QString& AEnrolamiento, TUsuarioReloj& AUsuario) const
{
    if (int c = Falla("GetUserInfo"))
        return c;
    const int i = IndiceUsuario(AEnrolamiento);
    if (i < 0)
        return CodigoReloj::NoExiste;
    AUsuario = FEstado.Usuarios[static_cast<size_t>(i)];
    return CodigoReloj::Ok;
}

int TMotorReloj::ValidarUsuario(const TUsuarioReloj& AUsuario)
{
    // An enrolment that is too long gets LongitudDatos; any other invalid enrolment gets
    // ParametroDatos.
    if (!EsEnrolamientoValido(AUsuario.Enrolamiento))
        return AUsuario.Enrolamiento.size() > LimiteReloj::Enrolamiento
                   ? CodigoReloj::LongitudDatos
                   : CodigoReloj::ParametroDatos;
    if (AUsuario.Nombre.size() > LimiteReloj::Nombre
        || AUsuario.Password.size() > LimiteReloj::Password
        || AUsuario.Tarjeta.size() > LimiteReloj::Tarjeta)
        return CodigoReloj::LongitudDatos;
    // Only bits 0..9 may be set, so any value of 1024 or more is refused.
    if (AUsuario.Dedos >= (1u << LimiteReloj::Dedos))
        return CodigoReloj::ParametroDatos;
    return CodigoReloj::Ok;
}

int TMotorReloj::SetUserInfo(const TUsuarioReloj& AUsuario, bool AConTarjeta)
{
    if (int c = Falla("SetUserInfo"))
        return c;
    if (int c = ValidarUsuario(AUsuario))
        return c;
    // An unknown enrolment is appended at the end and added to the hash without a rebuild, because
    // no other position moves.
    int i = IndiceUsuario(AUsuario.Enrolamiento);
    if (i < 0) {
        if (FEstado.Usuarios.size() >= static_cast<size_t>(LimiteReloj::CapacidadUsuarios))
            return CodigoReloj::EspacioInsuficiente;
        FEstado.Usuarios.push_back(AUsuario);
        i = static_cast<int>(FEstado.Usuarios.size() - 1);
        FIndiceUsuarios.insert(AUsuario.Enrolamiento, i);
    } else {
        TUsuarioReloj& actual = FEstado.Usuarios[static_cast<size_t>(i)];
        const QString tarjeta = actual.Tarjeta;
        ReemplazarDatos(actual, AUsuario);
        // The stored card survives unless the caller says the card travels with this update.
        if (!AConTarjeta)
            actual.Tarjeta = tarjeta;
    }
    GuardarUsuario(i);
    bool numerico = false;
    // A non-numeric enrolment is logged as user 0.
    const int numero = AUsuario.Enrolamiento.toInt(&numerico);
    Registrar(Manipulacion::GuardarUsuario, numerico ? numero : 0);
    return CodigoReloj::Ok;
}

int TMotorReloj::DeleteUser(const QString& AEnrolamiento, int ABackupNumber)
{
    if (int c = Falla("DeleteUser"))
        return c;
    const int i = IndiceUsuario(AEnrolamiento);
    if (i < 0)
        return CodigoReloj::NoExiste;
    // 0..9 remove one finger, 10 clears the password, 11 clears every finger, and 12 deletes the
    // whole user, photo included. An unknown user is reported before a bad number.
    if (!EnRango(ABackupNumber, 0, 12))
        return CodigoReloj::ParametroDatos;
    TUsuarioReloj& u = FEstado.Usuarios[static_cast<size_t>(i)];
    bool numerico = false;
    // The number is taken from the argument before any erase, because after BorrarUsuario the
    // reference u no longer points at this user.
    const int numero = AEnrolamiento.toInt(&numerico);
    if (ABackupNumber <= 9) {
        const quint16 bit = static_cast<quint16>(1u << ABackupNumber);
        if ((u.Dedos & bit) == 0)
            return CodigoReloj::NoExiste;
        u.Dedos &= static_cast<quint16>(~bit);
        GuardarUsuario(i);
    } else if (ABackupNumber == 10) {
        u.Password.clear();
        GuardarUsuario(i);
    } else if (ABackupNumber == 11) {
        u.Dedos = 0;
        GuardarUsuario(i);
    } else {
        BorrarUsuario(i);
    }
    Registrar(Manipulacion::BorrarUsuario, numerico ? numero : 0, ABackupNumber);
    return CodigoReloj::Ok;
}

int TMotorReloj::DeleteFingerTemplate(int AUsuario, int ADedo)
{
    if (int c = Falla("DeleteFingerTemplate"))
        return c;
    const int i = IndiceUsuarioNumero(AUsuario);
    // A finger outside 0..9 gives NoExiste here, while StartEnrollment gives ParametroDatos for
    // the same input.
    if (i < 0 || !EnRango(ADedo, 0, LimiteReloj::Dedos - 1))
        return CodigoReloj::NoExiste;
    TUsuarioReloj& u = FEstado.Usuarios[static_cast<size_t>(i)];
    const quint16 bit = static_cast<quint16>(1u << ADedo);
    if ((u.Dedos & bit) == 0)
        return CodigoReloj::NoExiste;
    u.Dedos &= static_cast<quint16>(~bit);
    GuardarUsuario(i);
    Registrar(Manipulacion::BorrarHuella, AUsuario, ADedo);
    return CodigoReloj::Ok;
}

// The simulated finger is placed at once: the template is there as soon as enrolment starts.
int TMotorReloj::StartEnrollment(int AUsuario, int ADedo)
{
    if (int c = Falla("StartEnrollment"))
        return c;
    const int i = IndiceUsuarioNumero(AUsuario);
    if (i < 0)
        return CodigoReloj::NoExiste;
    if (!EnRango(ADedo, 0, LimiteReloj::Dedos - 1))
        return CodigoReloj::ParametroDatos;
    TUsuarioReloj& u = FEstado.Usuarios[static_cast<size_t>(i)];
    const quint16 bit = static_cast<quint16>(1u << ADedo);
    // Re-enrolling a finger that is already there needs no free slot. Only a new template checks
    // status 10.
    if ((u.Dedos & bit) == 0 && Contador(10) == 0)
        return CodigoReloj::EspacioInsuficiente;
    u.Dedos |= bit;
    GuardarUsuario(i);
    Registrar(Manipulacion::EnrolarHuella, AUsuario, ADedo);
    return CodigoReloj::Ok;
}

int TMotorReloj::SendFile(const QString& ANombre, const QByteArray& AContenido)
{
    if (int c = Falla("SendFile"))
        return c;
    if (!EsNombreArchivoValido(ANombre))
        return CodigoReloj::ParametroDatos;
    if (AContenido.size() > LimiteReloj::Archivo)
        return CodigoReloj::LongitudDatos;
    FEstado.Archivos[ANombre] = AContenido;
    if (FAlmacen)
        FAlmacen->ArchivoGuardado(ANombre, AContenido);
    Registrar(Manipulacion::RecibirArchivo, static_cast<int>(AContenido.size()));
    return CodigoReloj::Ok;
}

int TMotorReloj::DeleteUserPhoto(const QString& ANombre)
{
    if (int c = Falla("DeleteUserPhoto"))
        return c;
    // "ALL" removes every name ending in .jpg, in any case, and succeeds even when none exist. The
    // store is told before erase, because it->first is gone afterwards.
    if (ANombre == QLatin1String("ALL")) {
        int borradas = 0;
        for (auto it = FEstado.Archivos.begin(); it != FEstado.Archivos.end();) {
            if (EsFoto(it->first)) {
                if (FAlmacen)
                    FAlmacen->ArchivoBorrado(it->first);
                it = FEstado.Archivos.erase(it);
                ++borradas;
            } else {
                ++it;
            }
        }
        Registrar(Manipulacion::BorrarFoto, borradas);
        return CodigoReloj::Ok;
    }
    // A name that does not end in .jpg is reported as missing even when such a file is stored.
    if (!EsFoto(ANombre) || FEstado.Archivos.erase(ANombre) == 0)
        return CodigoReloj::NoExiste;
    if (FAlmacen)
        FAlmacen->ArchivoBorrado(ANombre);
    Registrar(Manipulacion::BorrarFoto, 1);
    return CodigoReloj::Ok;
}

int TMotorReloj::BackupData(QByteArray& AContenido) const
{
    if (int c = Falla("BackupData"))
        return c;
    AContenido = CodificarRespaldo(FEstado);
    return CodigoReloj::Ok;
}

int TMotorReloj::RestoreData(const QByteArray& AContenido)
{
    if (int c = Falla("RestoreData"))
        return c;
    // The backup is decoded into a separate state, so a corrupt or refused backup leaves the
    // current one untouched.
    TEstadoReloj nuevo;
    if (int c = DecodificarRespaldo(AContenido, nuevo))
        return c;
    FEstado = std::move(nuevo);
    // The restored users may differ completely, so the hash is rebuilt before any lookup. The
    // restore record is then added to the restored log.
    ReindexarUsuarios();
    if (FAlmacen)
        FAlmacen->EstadoReemplazado(FEstado);
    Registrar(Manipulacion::Restauracion);
    return CodigoReloj::Ok;
}

// A synthetic fingerprint: concentric ridges on a light background, one byte per pixel.
int TMotorReloj::CaptureImage(int& AAncho, int& AAlto, QByteArray& AImagen) const
{
    if (int c = Falla("CaptureImage"))
        return c;
    constexpr int ancho = 256;
    constexpr int alto = 288;
    AImagen.resize(ancho * alto);
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            // Dividing dy by 1.25 stretches the rings vertically into ellipses to fit the 256 ×
            // 288 frame.
            const double dx = (x - ancho / 2) / 1.0;
            const double dy = (y - alto / 2) / 1.25;
            const double r = std::sqrt(dx * dx + dy * dy);
            // Inside radius 110, a pixel is a dark ridge when r mod 7 is below 3, which gives 3
            // dark and 4 light in every 7 pixels. The centre pixel (128, 144) has r 0 and is dark,
            // and everything beyond 110 stays light.
            const bool surco = r < 110 && std::fmod(r, 7.0) < 3.0;
            AImagen[y * ancho + x] = static_cast<char>(surco ? 60 : 215);
        }
    }
    AAncho = ancho;
    AAlto = alto;
    return CodigoReloj::Ok;
}

int TMotorReloj::Beep(int AMilisegundos)
{
    if (int c = Falla("Beep"))
        return c;
    // A beep of any non-negative length succeeds at once, and nothing is logged.
    return AMilisegundos < 0 ? CodigoReloj::ParametroDatos : CodigoReloj::Ok;
}

int TMotorReloj::StartIdentify()
{
    return Falla("StartIdentify");
}

int TMotorReloj::CancelOperation()
{
    return Falla("CancelOperation");
}

int TMotorReloj::ValidarMarcacion(const TMarcacion& AMarcacion)
{
    // Verify and InOut are only checked against 0..255 and not against the known codes, and any
    // non-negative work code is accepted.
    if (!EsEnrolamientoValido(AMarcacion.Codigo) || !AMarcacion.Momento().EsValido()
        || !EnRango(AMarcacion.Verify, 0, 255) || !EnRango(AMarcacion.InOut, 0, 255)
        || AMarcacion.WorkCode < 0)
        return CodigoReloj::ParametroDatos;
    return CodigoReloj::Ok;
}

int TMotorReloj::AgregarUsuarios(const std::vector<TUsuarioReloj>& AUsuarios)
{
    for (const auto& u : AUsuarios) {
        if (int c = ValidarUsuario(u))
            return c;
    }
    // Every user is validated before anything changes, so one bad entry rejects the whole batch.
    // The hash counts each new enrolment once, so a duplicate inside the batch is not counted
    // twice against the capacity.
    QHash<QString, int> nuevos;
    for (const auto& u : AUsuarios) {
        if (IndiceUsuario(u.Enrolamiento) < 0)
            nuevos.insert(u.Enrolamiento, 0);
    }
    if (FEstado.Usuarios.size() + static_cast<size_t>(nuevos.size())
        > static_cast<size_t>(LimiteReloj::CapacidadUsuarios))
        return CodigoReloj::EspacioInsuficiente;
    for (const auto& u : AUsuarios) {
        const int i = IndiceUsuario(u.Enrolamiento);
        if (i >= 0) {
            ReemplazarDatos(FEstado.Usuarios[static_cast<size_t>(i)], u);
            GuardarUsuario(i);
        } else {
            // A later duplicate in the same batch finds this entry through the hash and replaces
            // its data.
            FEstado.Usuarios.push_back(u);
            FIndiceUsuarios.insert(u.Enrolamiento, static_cast<int>(FEstado.Usuarios.size() - 1));
            GuardarUsuario(static_cast<int>(FEstado.Usuarios.size() - 1));
        }
    }
    return CodigoReloj::Ok;
}

int TMotorReloj::AgregarMarcaciones(std::vector<TMarcacion> AMarcaciones)
{
    for (const auto& m : AMarcaciones) {
        if (int c = ValidarMarcacion(m))
            return c;
    }
    // The whole batch must fit. Unlike the log, punches are never partly stored.
    if (FEstado.Marcaciones.size() + AMarcaciones.size()
        > static_cast<size_t>(LimiteReloj::CapacidadMarcaciones))
        return CodigoReloj::EspacioInsuficiente;
    // The position of the first new punch is kept, so the store is handed only the appended tail.
    const size_t desde = FEstado.Marcaciones.size();
    FEstado.Marcaciones.insert(FEstado.Marcaciones.end(),
                               std::make_move_iterator(AMarcaciones.begin()),
                               std::make_move_iterator(AMarcaciones.end()));
    if (FAlmacen)
        FAlmacen->MarcacionesAgregadas(FEstado.Marcaciones, desde);
    return CodigoReloj::Ok;
}

int TMotorReloj::AgregarOperaciones(const std::vector<TOperacionReloj>& AOperaciones)
{
    // Only the moments are checked; the other fields of each record are taken as given.
    for (const auto& op : AOperaciones) {
        if (!op.Momento.EsValido())
            return CodigoReloj::ParametroDatos;
    }
    // Unlike Registrar, which drops records silently when the log is full, an overflowing batch is
    // refused and nothing is added.
    if (FEstado.Operaciones.size() + AOperaciones.size()
        > static_cast<size_t>(LimiteReloj::CapacidadOperaciones))
        return CodigoReloj::EspacioInsuficiente;
    for (const auto& op : AOperaciones) {
        FEstado.Operaciones.push_back(op);
        if (FAlmacen)
            FAlmacen->OperacionAgregada(op);
    }
    return CodigoReloj::Ok;
}
