#pragma once

#include "comun/sqlite.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

struct TMarcacion;

// What the unattended collection remembers between runs, for every clock by its serial
// number (the clock's own identity, whatever its address or the description it is given):
// every punch already kept in a file, by its key, which file holds it, and whether the
// server accepted each file. One SQLite file in the state folder serves every clock; each
// collection opens a connection of its own, so collections of several clocks may run on
// threads of their own.
//
// Every step is one transaction, so that a run killed at any point leaves either the state
// before the step or the state after it. A file about to be written is noted as pending
// with its punches first; once written it is confirmed. A run that finds a pending file of
// a killed run confirms it when the file is there (files are written whole or not at all)
// and discards it, with its punches, when it is not: nothing is lost and nothing repeated.
//
// A punch's key is what makes it the same punch for the collection: its code, verify mode,
// in/out state, date-time parts and work code (the machine number is left out: it may be
// changed on the clock). A punch seen again after the clock was erased by someone else and
// filled again, or after its time was set back, is still known.
//
// Failures raise ESQLiteError.
class TEstadoRecoleccion {
public:
    enum class TTipo { Asistencia = 0, NoValidas = 1 };  // an attendance file, or a side file
    enum class TFase { Pendiente = 0, Guardado = 1, Enviado = 2 };

    struct TArchivo {
        qint64 Id = 0;
        QString Serie;        // the clock's
        QString Nombre;       // the file's name inside the records folder
        TTipo Tipo = TTipo::Asistencia;
        TFase Fase = TFase::Pendiente;
        int Marcaciones = 0;  // the punches it holds
    };

    // A file about to be written, with the punches it will hold.
    struct TArchivoNuevo {
        QString Nombre;
        TTipo Tipo = TTipo::Asistencia;
        std::vector<TMarcacion> Marcaciones;
    };

    // The key of a punch as the clock hands it back: the comma text of its code, verify
    // mode, in/out state, year, month, day, hour, minutes, seconds and work code.
    static QString Clave(const TMarcacion& AMarcacion);

    // Opens the store, creating it when missing.
    explicit TEstadoRecoleccion(const QString& ARuta);

    // Every punch collected from the clock, by key, with the id of the file that holds it
    // (0 for one whose file was forgotten after the server had accepted it).
    QHash<QString, qint64> Recogidas(const QString& ASerie);
    // The clock's files, oldest first.
    std::vector<TArchivo> Archivos(const QString& ASerie);
    std::optional<TArchivo> BuscarArchivo(const QString& ANombre);

    // The files a step is about to write, as pending, with their punches; the ids in the
    // same order. ADescripcion is remembered for messages.
    std::vector<qint64> AnotarPendientes(const QString& ASerie, const QString& ADescripcion,
                                         const std::vector<TArchivoNuevo>& AArchivos);
    // The pending files were written: their punches count as collected.
    void Confirmar(const std::vector<qint64>& AArchivos);
    // The pending files were not written: they and their punches are forgotten.
    void Descartar(const std::vector<qint64>& AArchivos);
    void MarcarEnviado(qint64 AArchivo);
    // The operator gives up a file that no longer exists. The punches of one the server
    // accepted stay known (sending them again would repeat them); those of any other are
    // forgotten, so that what the clock still holds of them is collected again.
    void Olvidar(qint64 AArchivo);
    // Files that came from an earlier version of the state, all at once; what is already
    // known is left as it is, so that taking the same files twice changes nothing.
    void Importar(const QString& ASerie, const QString& ADescripcion, const std::vector<TArchivoNuevo>& AArchivos,
                  const QSet<QString>& AEnviados);
    // After the clock was erased: drops the punches dated before AMomentoMinimo (the oldest
    // the clock held when it was erased; none: nothing is dropped by date) and those without
    // a valid date that were not on it (AClavesNoValidas), and the files left without
    // punches that need nothing more.
    void Podar(const QString& ASerie, std::optional<qint64> AMomentoMinimo, const QSet<QString>& AClavesNoValidas);

    // A punch's date-time as a number that sorts as the date-time (yyyyMMddhhmmss); none
    // when its parts form no valid date-time.
    static std::optional<qint64> Momento(const TMarcacion& AMarcacion);

private:
    void Crear();
    std::vector<TArchivo> LeerArchivos(TSentencia& ASentencia);
    std::optional<qint64> IdReloj(const QString& ASerie);
    // The clock's id, adding it when it is new.
    qint64 GuardarReloj(const QString& ASerie, const QString& ADescripcion);
    qint64 InsertarArchivo(qint64 AReloj, const TArchivoNuevo& AArchivo, TFase AFase);
    void InsertarMarcaciones(qint64 AReloj, qint64 AId, const TArchivoNuevo& AArchivo);
    void CambiarFase(const std::vector<qint64>& AArchivos, TFase AFase);

    TBaseSQLite FBase;
};
