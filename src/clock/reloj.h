#pragma once

#include "clock/listaestado.h"
#include "common/fechahora.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

class TDeviceSDK;
class TRelojes;
class TDayLight;
// The clock's parts for users, attendance and the operation log. Each lives in its own file
// (clock/personal.h, clock/asistencia.h, clock/log.h) and is built by TReloj's constructor as
// `std::make_unique<TPart>(*this)`, so each one provides `explicit TPart(TReloj& AOwner)`.
class TPersonal;
class TAsistencia;
class TLog;

// The kind of data LimpiarDatos erases; the ordinal is the data flag the clock receives.
enum TLimpiarDatos {
    ldInvalido = 0,     // no valid choice: nothing is sent to the clock
    ldHuellas = 1,      // fingerprints
    ldNinguno = 2,      // none
    ldOperaciones = 3,  // operation records
    ldUsuarios = 4,     // users
};

// One time clock: its address, the device SDK through which every exchange goes, its machine
// number, the code of the last device failure and the status log in which every device
// operation writes what it achieved or why it failed. Device refusals never throw: the
// operation returns false and leaves a line in DeviceStatus.
//
// Windows create their own clock, set IP and Puerto, Conectar, run operations, Desconectar
// and free it. Every operation except Conectar expects a connected clock; without one the
// SDK refuses and the refusal is recorded like any other.
class TReloj {
public:
    // Called after each change of the status log, with the log itself.
    using TOnDeviceStatusChange = std::function<void(const TListaEstado& ASender)>;

    // AOwner is neither stored nor used: creating a clock does not register it.
    explicit TReloj(TRelojes* AOwner = nullptr);
    // Frees the parts and the SDK; it does not disconnect (callers do that first).
    ~TReloj();
    TReloj(const TReloj&) = delete;
    TReloj& operator=(const TReloj&) = delete;

    // --- Properties ---------------------------------------------------------------------
    const QString& Descripcion() const { return FDescripcion; }
    void SetDescripcion(const QString& AValor) { FDescripcion = AValor; }
    const QString& IP() const { return FIP; }
    void SetIP(const QString& AValor) { FIP = AValor; }
    int Puerto() const { return FPuerto; }
    void SetPuerto(int AValor) { FPuerto = AValor; }
    TFechaHora FechaHora() const { return FFechaHora; }
    void SetFechaHora(TFechaHora AValor) { FFechaHora = AValor; }
    const TOnDeviceStatusChange& OnDeviceStatusChange() const { return FOnDeviceStatusChange; }
    void SetOnDeviceStatusChange(TOnDeviceStatusChange AValor)
    {
        FOnDeviceStatusChange = std::move(AValor);
    }

    bool Conectado() const { return FConectado; }
    int DevID() const { return FDevID; }
    int ErrorCode() const { return FErrorCode; }
    const TListaEstado& DeviceStatus() const { return FDeviceStatus; }
    // The 35 parameter lines "label=value"; line i - 1 holds parameter i.
    const QStringList& DeviceInfo() const { return FDeviceInfo; }
    TDayLight& DayLight() const { return *FDayLight; }
    TPersonal& Personal() const { return *FPersonal; }
    TLog& Log() const { return *FLog; }
    TAsistencia& Asistencia() const { return *FAsistencia; }

    // Change flags of the device parameters: character i - 1 is '1' when parameter i was
    // changed and not yet written, NUL otherwise. Empty after construction; InitModified
    // fills it. Positions beyond its end count as not changed.
    QString Modified;

    // --- Connection ---------------------------------------------------------------------
    // Opens the connection; on success DevID becomes the clock's own machine number. A
    // failure writes nothing to the status log and leaves ErrorCode as it was.
    bool Conectar();
    // Closes the connection, also when none is open.
    void Desconectar();
    // Records why Conectar failed, which Conectar itself leaves unsaid: ErrorCode gets the
    // device's code and the status log the line "! Conectar ErrorNo.=%d: %s". For work that
    // must tell the operator why a clock could not be reached.
    void RegistrarFalloConexion();
    // The clock's machine number (parameter 2, read through the current DevID), or 1 when
    // it cannot be read. Not stored.
    int GetDevID();
    void Beep(int ADelayMS);

    // --- Status log and error texts -----------------------------------------------------
    void AddDeviceStatus(const QString& AMsg);
    // Formats AMsg printf-like (%s, %d) with AArgs first.
    void AddDeviceStatus(const QString& AMsg, const QVariantList& AArgs);
    // The Spanish text of a device error code; empty for a code we do not know.
    static QString ErrorMsg(int AErrorCode);
    QString ErrorMsg() const { return ErrorMsg(FErrorCode); }
    // Tells the operator about the last recorded device failure in an error box. None of the
    // forms asks the SDK for a fresh code.
    void MostrarError();
    void MostrarError(const QString& AMsg);
    void MostrarError(const QString& AMsg, const QVariantList& AArgs);

    // --- Device parameters, status, date and time ---------------------------------------
    // Reads parameters 1 to 34; a refused one keeps its value and the next one is read.
    void LoadDeviceInfo();
    // Writes every flagged parameter, stopping at the first refusal; a flagged value that is
    // not a whole number raises EConvertError.
    void SaveDeviceInfo();
    void InitModified();
    // Parameter values by parameter number (1..35), for the editor of the clock window.
    QString DeviceInfoValor(int AParametro) const;
    void SetDeviceInfoValor(int AParametro, const QString& AValor);
    // Flag of one parameter (1..35); grows Modified when it is shorter.
    bool EsModificado(int AParametro) const;
    void SetModificado(int AParametro, bool AModificado = true);

    static QString BTimeEncode(int MinuteSecond);
    static int BTimeDecode(const QString& TimeStr);
    static QString BNetSpeedEncode(int speed);
    static int BNetSpeedDecode(const QString& speed);

    // Empties DeviceStatus and fills it with the status report.
    void ReadDeviceStatus();
    // The clock's serial number, which tells it from every other clock whatever its
    // address or description. A refusal leaves a status line.
    bool LeerNumeroSerie(QString& ASerie);
    int TotalUsuarios();
    int TotalRegistros();
    // The punches on the clock, or nothing when it refused to say (a status line says why).
    std::optional<int> ContarRegistros();
    // Asks the clock to apply its data changes.
    void ActualizarInformacion();

    // Reads the clock's date and time into FechaHora. A date the clock hands back that is no
    // valid date-time raises EConvertError.
    bool FechaHoraLeer();
    // Sets the clock's date and time to the whole second at or below AFechaHora.
    bool FechaHoraCambiar(TFechaHora AFechaHora);
    bool FechaHoraCambiar() { return FechaHoraCambiar(FFechaHora); }
    // Sets the clock to the computer's date and time; FechaHora is not updated.
    bool FechaHoraCambiarPC();

    bool LoadDayLight();
    bool SaveDayLight();
    bool SaveDayLight(const TDayLight& ADayLight);
    bool SaveDayLight(int ASoporte, const QString& AInicio, const QString& AFin);

    // --- Maintenance --------------------------------------------------------------------
    bool Respaldar(const QString& AArchivo);
    bool Restaurar(const QString& AArchivo);
    bool LimpiarDatos(TLimpiarDatos ACualDatos);
    bool SubirArchivo(const QString& AArchivo);
    bool TomarImagen();

private:
    // What the clock's parts reach: the SDK, the error line and the bare error code.
    friend class TDayLight;
    friend class TPersonal;
    friend class TAsistencia;
    friend class TLog;

    TDeviceSDK& SDK() const { return *FSDK; }
    // Records a failed device call: fetches the SDK's last code into ErrorCode and appends
    // "! %s ErrorNo.=%d: %s" with AText, the code and its text.
    void RegistrarError(const QString& AText);
    // Fetches the SDK's last code into ErrorCode without writing a line, and returns it.
    int LeerErrorCode();

    void NotificarDeviceStatus();
    // Appends "DeviceTime=dd-mm-yyyy hh:mm:ss" with FechaHora.
    void AgregarDeviceTime();
    void LeerEstado(int AStatus);
    std::optional<int> LeerTotal(int AStatus, const QString& ATextoError);

    std::unique_ptr<TDeviceSDK> FSDK;
    int FDevID = 1;
    QString FIP;
    int FPuerto = 0;
    QString FDescripcion;
    TListaEstado FDeviceStatus;
    bool FConectado = false;
    int FErrorCode = 0;
    TFechaHora FFechaHora = FechaHoraNula;
    QStringList FDeviceInfo;
    std::unique_ptr<TDayLight> FDayLight;
    TOnDeviceStatusChange FOnDeviceStatusChange;
    std::unique_ptr<TPersonal> FPersonal;
    std::unique_ptr<TLog> FLog;
    std::unique_ptr<TAsistencia> FAsistencia;
};
