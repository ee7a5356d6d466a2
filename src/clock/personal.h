#pragma once

#include "clock/respaldousuarios.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TReloj;
class TTablaMemoria;

// Lets whoever runs a backup or restore of many users follow it and stop it where that is
// safe. Either may raise to stop the work at that point.
struct TSeguimientoUsuarios {
    // Before the file (backup) or the clock (restore) is written, with how many users go:
    // stopping later would leave a half-written clock, so this is the last safe moment.
    std::function<void(int ATotal)> AntesDeEscribir;
    // After each user read from the clock (backup) or written to it (restore), with how
    // many so far.
    std::function<void(int AHechos)> AlAvanzar;
};

// A user of a restore that the clock refused, and the device's reason.
struct TRechazoRestauracion {
    TUsuarioRespaldo Usuario;
    int ErrorCode = 0;
};

// What a restore did: how many users the clock took and which it refused, in file order.
struct TCuentaRestauracion {
    int Restaurados = 0;
    QList<TRechazoRestauracion> Rechazos;
};

// The names of the four table fields that TPersonal::ListaEn fills.
class TDataSetCamposPersonal {
public:
    const QString& Codigo() const { return FCodigo; }
    void SetCodigo(const QString& AValor) { FCodigo = AValor; }
    const QString& Tarjeta() const { return FTarjeta; }
    void SetTarjeta(const QString& AValor) { FTarjeta = AValor; }
    const QString& Nombre() const { return FNombre; }
    void SetNombre(const QString& AValor) { FNombre = AValor; }
    const QString& ID() const { return FID; }
    void SetID(const QString& AValor) { FID = AValor; }

private:
    QString FCodigo = QStringLiteral("Codigo");
    QString FTarjeta = QStringLiteral("Tarjeta");
    QString FNombre = QStringLiteral("Nombre");
    QString FID = QStringLiteral("ID");
};

// The users stored on one clock. Holds one clock user record (the last one loaded by
// Cargar or filled in by a window for Guardar) and works on the clock through its owner:
// it never opens or closes the connection, and reports in the owner's status log.
// Device refusals return false; file and conversion problems raise.
class TPersonal {
public:
    explicit TPersonal(TReloj& AOwner);
    TPersonal(const TPersonal&) = delete;
    TPersonal& operator=(const TPersonal&) = delete;

    // --- The clock user record ---
    int EnrollNumber() const { return FEnrollNumber; }
    void SetEnrollNumber(int AValor) { FEnrollNumber = AValor; }
    const QString& Nombre() const { return FNombre; }
    void SetNombre(const QString& AValor) { FNombre = AValor; }
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& AValor) { FPassword = AValor; }
    int Privilegios() const { return FPrivilegios; }
    void SetPrivilegios(int AValor) { FPrivilegios = AValor; }
    bool Activo() const { return FActivo; }
    void SetActivo(bool AValor) { FActivo = AValor; }
    const QString& Tarjeta() const { return FTarjeta; }
    void SetTarjeta(const QString& AValor) { FTarjeta = AValor; }
    // The record as this client writes every employee: an enabled ordinary user without a
    // password, whatever the record held before.
    void LlenarComoEmpleado(int ACodigo, const QString& ANombre, const QString& ATarjeta);
    TDataSetCamposPersonal& DataSetCampos() { return FDataSetCampos; }
    const TDataSetCamposPersonal& DataSetCampos() const { return FDataSetCampos; }

    // --- One user ---
    // Reads a user into the record; a user the clock does not have leaves the record
    // empty (EnrollNumber 0) and writes the error line.
    bool Cargar(int AEnrollNumber);
    bool Cargar() { return Cargar(FEnrollNumber); }
    // Creates or replaces the user of the record on the clock. No status line.
    bool Guardar();
    // Deletes the user with all its data; a refusal leaves the device's code in the
    // owner's ErrorCode (no status line).
    bool Eliminar(int AEnrollNumber);

    // --- Photos ---
    // Sends a JPEG file; the clock files it under the file's name ("15.jpg").
    bool SubirFoto(const QString& AImagen);
    // Deletes the photo "<AEnroll>.jpg".
    bool EliminarFoto(int AEnroll);
    // The photo of the record's user; false without asking the clock when the record has
    // no enrolment number (0 or negative).
    bool EliminarFoto();
    bool EliminarTodasFotos();

    // --- The clock as a whole ---
    // Starts enrolment of one finger on the clock (it finishes there).
    bool CapturarHuella(int AIDUsuario, int ADedo);
    bool QuitarAdministradores();
    // Deletes every user on the clock.
    bool LimpiarPersonal();

    // Appends every user of the clock to an open table (fields named by DataSetCampos: ID
    // the position from 1, Codigo, Nombre, Tarjeta) and moves it to its first row; the
    // table is not emptied first. Returns whether the clock could be read: a refusal
    // writes its error line (ErrorCode says why) before the closing line, which is
    // written in every case. An enrolment text the table cannot convert raises.
    bool ListaEn(TTablaMemoria& ADataset);

    // Writes the users backup file (replacing it atomically) and gives how many users it
    // holds. nullopt, and no file, when the clock cannot be read; the closing line is
    // written in both cases. Raises EFCreateError when the file cannot be written; what
    // ASeguimiento raises ends the work before the file is touched.
    std::optional<int> Respaldar(const QString& AArchivo, const TSeguimientoUsuarios& ASeguimiento);
    bool Respaldar(const QString& AArchivo) { return Respaldar(AArchivo, {}).has_value(); }
    // Writes every user of a backup file to the clock, line by line; users on the clock
    // that are not in the file stay. A line the clock refuses writes its error line and
    // the next one goes on. A file that cannot be read raises EFOpenError, a damaged line
    // EStringListError or EConvertError: the users before it stay written.
    TCuentaRestauracion Restaurar(const QString& AArchivo, const TSeguimientoUsuarios& ASeguimiento);
    // The same; true once the whole file was worked through.
    bool Restaurar(const QString& AArchivo)
    {
        Restaurar(AArchivo, {});
        return true;
    }

private:
    void Limpiar();

    TReloj& FOwner;
    int FEnrollNumber = 0;
    int FPrivilegios = 0;
    bool FActivo = false;
    QString FPassword;
    QString FNombre;
    QString FTarjeta;
    TDataSetCamposPersonal FDataSetCampos;
};
