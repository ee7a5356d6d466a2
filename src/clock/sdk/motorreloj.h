#pragma once

#include "clock/sdk/estadoreloj.h"

#include <QDateTime>
#include <QMap>
#include <QString>

class TAlmacenReloj;

// The simulated clock: its state and every device operation on it. Each operation returns
// 0 on success or the device code of its refusal, and never throws. The clock serves one
// session at a time (AbrirSesion/CerrarSesion); the operations themselves do not check the
// session, the fronts (TCP server, in-process SDK) do.
//
// The enumerations (punches, users, operation log) are read by the fronts directly from the
// state after the matching Read* operation succeeded.
class TMotorReloj {
public:
    explicit TMotorReloj(TEstadoReloj AEstado = TEstadoReloj::Nuevo());

    // The store told about every change; not owned, may be null.
    void EstablecerAlmacen(TAlmacenReloj* AAlmacen) { FAlmacen = AAlmacen; }
    const TEstadoReloj& Estado() const { return FEstado; }

    // Fault injection: the named operation ("GetDeviceInfo", "Connect", ...) is refused with
    // ACodigo from now on; 0 removes the fault.
    void InyectarFalla(const QString& AOperacion, int ACodigo);
    // The names InyectarFalla accepts: the device operations and "Connect".
    static bool EsOperacionConocida(const QString& AOperacion);
    // Fault injection: a bulk transfer of punches breaks off (the connection closes) after
    // this many records; negative for never.
    void InyectarCorte(int AMarcaciones) { FCorteMarcaciones = AMarcaciones; }
    int CorteMarcaciones() const { return FCorteMarcaciones; }

    int AbrirSesion();  // -201 while another session is open
    void CerrarSesion();
    bool SesionAbierta() const { return FSesionAbierta; }
    bool Habilitado() const { return FHabilitado; }

    // The device's own clock: standard time (the computer's plus the stored offset) moved by
    // the clock's own daylight-saving rule (see horareloj.h).
    TMomentoReloj AhoraDispositivo() const;

    int GetDeviceInfo(int AInfo, int& AValor) const;
    int SetDeviceInfo(int AInfo, int AValor);
    int GetDeviceStatus(int AStatus, int& AValor) const;
    int GetFirmwareVersion(QString& ATexto) const;
    int GetSerialNumber(QString& ATexto) const;
    int GetProductCode(QString& ATexto) const;
    int GetDeviceTime(TMomentoReloj& AMomento) const;
    int SetDeviceTime(const TMomentoReloj& AMomento);
    int GetDaylight(THorarioVerano& AVerano) const;
    int SetDaylight(const THorarioVerano& AVerano);
    int RefreshData();
    int EnableDevice(bool AHabilitado);
    int ClearData(int AFlag);
    int ClearAttendanceLog();
    int ClearOperationLog();
    int ClearAdministrators();
    int ReadAttendanceLog() const;
    int ReadOperationLog() const;
    int ReadAllUsers() const;
    int GetUserInfo(const QString& AEnrolamiento, TUsuarioReloj& AUsuario) const;
    // Creates or replaces a user; a replaced one keeps its fingerprints and face, and its card
    // too unless AConTarjeta.
    int SetUserInfo(const TUsuarioReloj& AUsuario, bool AConTarjeta = true);
    int DeleteUser(const QString& AEnrolamiento, int ABackupNumber);
    int DeleteFingerTemplate(int AUsuario, int ADedo);
    int StartEnrollment(int AUsuario, int ADedo);
    int SendFile(const QString& ANombre, const QByteArray& AContenido);
    int DeleteUserPhoto(const QString& ANombre);
    int BackupData(QByteArray& AContenido) const;
    int RestoreData(const QByteArray& AContenido);
    int CaptureImage(int& AAncho, int& AAlto, QByteArray& AImagen) const;
    int Beep(int AMilisegundos);
    int StartIdentify();
    int CancelOperation();

    // Loading outside the device protocol (emulator import and seeding, benchmarks). Each
    // refuses invalid records with a code and adds nothing then.
    int AgregarUsuarios(const std::vector<TUsuarioReloj>& AUsuarios);
    int AgregarMarcaciones(std::vector<TMarcacion> AMarcaciones);
    int AgregarOperaciones(const std::vector<TOperacionReloj>& AOperaciones);

    static int ValidarUsuario(const TUsuarioReloj& AUsuario);
    static int ValidarMarcacion(const TMarcacion& AMarcacion);

private:
    int Falla(const char* AOperacion) const;
    int IndiceUsuario(const QString& AEnrolamiento) const;
    int IndiceUsuarioNumero(int AUsuario) const;
    void ReindexarUsuarios();
    void GuardarUsuario(int AIndice);
    void BorrarUsuario(int AIndice);
    void BorrarFotoDe(const QString& AEnrolamiento);
    void Registrar(int AManipulacion, int AParams1 = 0, int AParams2 = 0, int AParams3 = 0,
                   int AParams4 = 0);
    int Contador(int AStatus) const;

    TEstadoReloj FEstado;
    QHash<QString, int> FIndiceUsuarios;
    QMap<QString, int> FFallas;
    TAlmacenReloj* FAlmacen = nullptr;
    bool FSesionAbierta = false;
    bool FHabilitado = true;
    int FCorteMarcaciones = -1;
};
