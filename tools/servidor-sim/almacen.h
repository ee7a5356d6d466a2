#pragma once

#include "comun/sqlite.h"
#include "server/ugral.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

struct TDatosTabla;

// One upload of attendance as the server received it.
struct TSubidaRecibida {
    qint64 Id = 0;
    QString Archivo;
    QString Recibido; // ISO date and time (UTC) of arrival
    qint64 Filas = 0;
};

// Text sizes of the server's records, as its lists declare them: the store refuses longer
// texts, which the lists could not carry.
namespace TTamanios {
inline constexpr int Descripcion = 50;
inline constexpr int IP = 20;
inline constexpr int Empresa = 100;
inline constexpr int Nombre = 50; // also Paterno and Materno
inline constexpr int NombreCompleto = 150;
inline constexpr int Tarjeta = 50;
inline constexpr int Status = 30;
} // namespace TTamanios

// The emulated server's data, in one SQLite file: clocks, companies, employees, options and
// the attendance uploads with every row they carried. The schema is created on first use.
class TAlmacenServidor {
public:
    explicit TAlmacenServidor(const QString& ruta);

    TBaseSQLite& Base() { return FBase; }

    // True while the store holds no clock, company or employee (seeding fills only such).
    bool Vacio();

    // Raise std::invalid_argument for an empty or too long text or a port outside 1..65535.
    qint64 AgregarReloj(const QString& descripcion, const QString& ip, int puerto);
    qint64 AgregarEmpresa(const QString& nombre);

    // Inserts or updates the employee with that Codigo. False, and nothing stored, when the
    // record cannot be an employee here: a code below 1, a company that does not exist, a
    // text longer than its field, or the code the store was told to refuse.
    // A clock knows neither company nor status nor surnames, so the client sends 0 and
    // empty texts for them: company 0 keeps the employee's company (a new one joins the
    // first company), status 0 keeps its status (a new one takes the default of the
    // options), and an empty NombreCompleto is made of Nombre, Paterno and Materno.
    bool GuardarEmpleado(const TDatosEmpleado& datos);
    // Makes GuardarEmpleado answer false for this code, so refusals can be tried.
    void RechazarEmpleado(std::optional<qint32> codigo) { FCodigoRechazado = codigo; }
    bool ExisteEmpleado(qint32 codigo);
    std::optional<TDatosEmpleado> InfoEmpleado(qint32 codigo);
    // Every employee, by code.
    QList<TDatosEmpleado> Empleados();

    TOpciones Opciones();
    void SetOpciones(const TOpciones& opciones);

    // Stores an upload and every row of the uploaded table, in the order it came, all or
    // nothing. The table must carry the twelve attendance fields (EPeticionInvalida naming
    // the first missing one otherwise). Returns the upload's number.
    qint64 GuardarSubida(const QString& archivo, const TDatosTabla& datos, const QDateTime& recibido);
    QList<TSubidaRecibida> Subidas();

private:
    void CrearEsquema();
    // Fills company, status and full name as GuardarEmpleado describes; false when a new
    // employee has no company to join.
    bool CompletarEmpleado(TDatosEmpleado& datos);

    TBaseSQLite FBase;
    std::optional<qint32> FCodigoRechazado;
};
