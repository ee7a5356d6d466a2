/*
 * Keeps the emulated server's records in SQLite through TBaseSQLite and TSentencia. The schema is
 * created when the store is constructed, so every other method can assume the tables and the
 * single options row exist. Employees are validated and completed before an upsert keyed on
 * Codigo. Attendance uploads are written as one header plus their rows inside a single
 * transaction.
 */
#include "almacen.h"

#include "data/datostabla.h"
#include "errorespeticion.h"
#include "filassubida.h"

#include <array>
#include <stdexcept>

namespace {

// The twelve fields of an attendance row, in the order the upload table keeps them.
constexpr std::array<const char*, 12> kCamposAsistencia = {
    "DevID", "Codigo", "Verify", "InOut", "Year", "Mes",
    "Dia", "Hora", "Minutos", "Segundos", "Fecha_Hora", "WorkCode"};

} // namespace

TAlmacenServidor::TAlmacenServidor(const QString& ruta) : FBase(ruta, QStringLiteral("base de datos"))
{
    CrearEsquema();
}

void TAlmacenServidor::CrearEsquema()
{
    // Every statement is idempotent: IF NOT EXISTS keeps existing tables and data when a file is
    // reopened. INSERT OR IGNORE adds the one options row (id 1, default status 1) only once, and
    // the CHECK allows no other row.
    FBase.Ejecutar(R"sql(
        CREATE TABLE IF NOT EXISTS relojes(
            id_reloj INTEGER PRIMARY KEY AUTOINCREMENT,
            Descripcion TEXT NOT NULL,
            IP TEXT NOT NULL,
            Puerto INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS empresas(
            IDEmpresa INTEGER PRIMARY KEY AUTOINCREMENT,
            Empresa TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS empleados(
            IDEmpleado INTEGER PRIMARY KEY AUTOINCREMENT,
            IDEmpresa INTEGER NOT NULL REFERENCES empresas(IDEmpresa),
            IDStatus INTEGER NOT NULL,
            Codigo INTEGER NOT NULL UNIQUE,
            Nombre TEXT NOT NULL,
            Paterno TEXT NOT NULL,
            Materno TEXT NOT NULL,
            NombreCompleto TEXT NOT NULL,
            Tarjeta TEXT NOT NULL,
            Status TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS opciones(
            id INTEGER PRIMARY KEY CHECK (id = 1),
            IDStatusDefault INTEGER NOT NULL);
        INSERT OR IGNORE INTO opciones(id, IDStatusDefault) VALUES (1, 1);
        CREATE TABLE IF NOT EXISTS subidas(
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            Archivo TEXT NOT NULL,
            Recibido TEXT NOT NULL,
            Filas INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS asistencia_subida(
            id_subida INTEGER NOT NULL REFERENCES subidas(id),
            fila INTEGER NOT NULL,
            DevID INTEGER, Codigo INTEGER, Verify INTEGER, InOut INTEGER,
            Year INTEGER, Mes INTEGER, Dia INTEGER, Hora INTEGER, Minutos INTEGER,
            Segundos INTEGER, Fecha_Hora REAL, WorkCode INTEGER,
            PRIMARY KEY (id_subida, fila));
    )sql");
}

bool TAlmacenServidor::Vacio()
{
    // Adds the three counts in one query. Options and uploads are not counted, so a store holding
    // only uploads still reads as empty.
    TSentencia s(FBase, "SELECT (SELECT count(*) FROM relojes) + (SELECT count(*) FROM empresas)"
                        " + (SELECT count(*) FROM empleados)");
    s.Paso();
    return s.Entero(0) == 0;
}

qint64 TAlmacenServidor::AgregarReloj(const QString& descripcion, const QString& ip, int puerto)
{
    // Limits come from TTamanios. A too-long text throws before anything is written, just as an
    // empty one does.
    if (descripcion.isEmpty() || descripcion.size() > TTamanios::Descripcion)
        throw std::invalid_argument("La descripción del reloj debe tener de 1 a 50 caracteres");
    if (ip.isEmpty() || ip.size() > TTamanios::IP)
        throw std::invalid_argument("La dirección IP del reloj debe tener de 1 a 20 caracteres");
    if (puerto < 1 || puerto > 65535)
        throw std::invalid_argument("El puerto del reloj debe ser de 1 a 65535");
    TSentencia s(FBase, "INSERT INTO relojes(Descripcion, IP, Puerto) VALUES (?, ?, ?)");
    s.Enlazar(1, descripcion).Enlazar(2, ip).Enlazar(3, qint64(puerto)).Paso();
    // This is the AUTOINCREMENT id the insert just assigned on this connection.
    return FBase.UltimoId();
}

qint64 TAlmacenServidor::AgregarEmpresa(const QString& nombre)
{
    if (nombre.isEmpty() || nombre.size() > TTamanios::Empresa)
        throw std::invalid_argument("El nombre de la empresa debe tener de 1 a 100 caracteres");
    TSentencia s(FBase, "INSERT INTO empresas(Empresa) VALUES (?)");
    s.Enlazar(1, nombre).Paso();
    return FBase.UltimoId();
}

bool TAlmacenServidor::CompletarEmpleado(TDatosEmpleado& d)
{
    // The current record is read first because a zero company or status falls back to it for a
    // known employee.
    const std::optional<TDatosEmpleado> actual = InfoEmpleado(d.Codigo);
    if (d.IDEmpresa == 0 && actual) {
        d.IDEmpresa = actual->IDEmpresa;
    } else if (d.IDEmpresa == 0) {
        // min(IDEmpresa) over an empty table yields one row holding NULL, not zero rows. That is
        // why EsNulo is checked: with no company at all, a new employee cannot be completed.
        TSentencia primera(FBase, "SELECT min(IDEmpresa) FROM empresas");
        if (!primera.Paso() || primera.EsNulo(0))
            return false;
        d.IDEmpresa = primera.Entero(0);
    }
    if (d.IDStatus == 0)
        d.IDStatus = actual ? actual->IDStatus : Opciones().IDStatusDefault;
    if (d.NombreCompleto.isEmpty()) {
        // Null or empty parts are dropped before joining, so no double spaces appear. For example,
        // Nombre "Ana", Paterno "", Materno "Ruiz" gives "Ana Ruiz".
        QStringList partes{d.Nombre, d.Paterno, d.Materno};
        partes.removeAll(QString());
        d.NombreCompleto = partes.join(QLatin1Char(' '));
    }
    return true;
}

bool TAlmacenServidor::GuardarEmpleado(const TDatosEmpleado& datos)
{
    // An empty optional never equals a code, so with no refusal set every code goes on.
    if (FCodigoRechazado == datos.Codigo)
        return false;
    TDatosEmpleado d = datos;
    // The checks short-circuit: CompletarEmpleado runs only for a code of 1 or more, and the
    // length checks see the completed record, including the built NombreCompleto.
    if (d.Codigo < 1 || !CompletarEmpleado(d) || d.Nombre.size() > TTamanios::Nombre || d.Paterno.size() > TTamanios::Nombre
        || d.Materno.size() > TTamanios::Nombre || d.NombreCompleto.size() > TTamanios::NombreCompleto
        || d.Tarjeta.size() > TTamanios::Tarjeta || d.Status.size() > TTamanios::Status)
        return false;
    // A company given explicitly may not exist. The company found by completion passes this check
    // too, so a missing company yields false rather than a foreign-key error.
    TSentencia empresa(FBase, "SELECT 1 FROM empresas WHERE IDEmpresa = ?");
    if (!empresa.Enlazar(1, d.IDEmpresa).Paso())
        return false;
    // The server keeps its own IDEmpleado: a new employee is numbered here, an existing one
    // keeps the number it has.
    TSentencia s(FBase, R"sql(
        INSERT INTO empleados(IDEmpresa, IDStatus, Codigo, Nombre, Paterno, Materno,
                              NombreCompleto, Tarjeta, Status)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
        ON CONFLICT(Codigo) DO UPDATE SET
            IDEmpresa = excluded.IDEmpresa, IDStatus = excluded.IDStatus,
            Nombre = excluded.Nombre, Paterno = excluded.Paterno, Materno = excluded.Materno,
            NombreCompleto = excluded.NombreCompleto, Tarjeta = excluded.Tarjeta,
            Status = excluded.Status)sql");
    s.Enlazar(1, d.IDEmpresa).Enlazar(2, d.IDStatus).Enlazar(3, qint64(d.Codigo));
    s.Enlazar(4, d.Nombre).Enlazar(5, d.Paterno).Enlazar(6, d.Materno);
    s.Enlazar(7, d.NombreCompleto).Enlazar(8, d.Tarjeta).Enlazar(9, d.Status);
    s.Paso();
    return true;
}

bool TAlmacenServidor::ExisteEmpleado(qint32 codigo)
{
    TSentencia s(FBase, "SELECT 1 FROM empleados WHERE Codigo = ?");
    return s.Enlazar(1, qint64(codigo)).Paso();
}

namespace {
// The column order here is the index order LeerEmpleado reads, so both must change together.
const char* const columnasEmpleado = "SELECT IDEmpleado, IDEmpresa, IDStatus, Codigo, Nombre, Paterno, Materno,"
                                     " NombreCompleto, Tarjeta, Status FROM empleados";

TDatosEmpleado LeerEmpleado(TSentencia& s)
{
    TDatosEmpleado d;
    d.IDEmpleado = s.Entero(0);
    d.IDEmpresa = s.Entero(1);
    d.IDStatus = s.Entero(2);
    d.Codigo = static_cast<qint32>(s.Entero(3));
    d.Nombre = s.Texto(4);
    d.Paterno = s.Texto(5);
    d.Materno = s.Texto(6);
    d.NombreCompleto = s.Texto(7);
    d.Tarjeta = s.Texto(8);
    d.Status = s.Texto(9);
    return d;
}
} // namespace

std::optional<TDatosEmpleado> TAlmacenServidor::InfoEmpleado(qint32 codigo)
{
    // The shared column list gets a WHERE clause appended. Codigo is UNIQUE, so at most one row
    // comes back.
    TSentencia s(FBase, (std::string(columnasEmpleado) + " WHERE Codigo = ?").c_str());
    if (!s.Enlazar(1, qint64(codigo)).Paso())
        return std::nullopt;
    return LeerEmpleado(s);
}

QList<TDatosEmpleado> TAlmacenServidor::Empleados()
{
    TSentencia s(FBase, (std::string(columnasEmpleado) + " ORDER BY Codigo").c_str());
    QList<TDatosEmpleado> empleados;
    while (s.Paso())
        empleados.append(LeerEmpleado(s));
    return empleados;
}

TOpciones TAlmacenServidor::Opciones()
{
    TSentencia s(FBase, "SELECT IDStatusDefault FROM opciones WHERE id = 1");
    TOpciones o;
    // The schema always inserts row 1. If that row were missing, the defaults of TOpciones are
    // returned.
    if (s.Paso())
        o.IDStatusDefault = static_cast<qint32>(s.Entero(0));
    return o;
}

void TAlmacenServidor::SetOpciones(const TOpciones& opciones)
{
    TSentencia s(FBase, "UPDATE opciones SET IDStatusDefault = ? WHERE id = 1");
    s.Enlazar(1, qint64(opciones.IDStatusDefault)).Paso();
}

qint64 TAlmacenServidor::GuardarSubida(const QString& archivo, const TDatosTabla& datos,
                                       const QDateTime& recibido)
{
    TColumnasAsistencia columnas{};
    for (size_t i = 0; i < kCamposAsistencia.size(); ++i) {
        // Each of the twelve names is mapped to its position in the uploaded table's definitions.
        // The first missing name throws before any statement touches the file.
        columnas[i] = IndiceDeCampo(datos.Definiciones, QString::fromLatin1(kCamposAsistencia[i]));
        if (columnas[i] < 0)
            throw EPeticionInvalida(std::string("El dataset de asistencia no tiene el campo ")
                                    + kCamposAsistencia[i]);
    }
    // Every row refers to the upload inserted just before it, in the same transaction, which
    // holds the write lock: the reference cannot fail, and checking it once a row costs a
    // tenth of the upload. The switch only takes effect outside a transaction, so it is made
    // before the transaction and undone after it ends. Everything else stays checked.
    TClavesForaneasSuspendidas sinComprobarFilas(FBase);
    TTransaccion transaccion(FBase);
    TSentencia cabecera(FBase, "INSERT INTO subidas(Archivo, Recibido, Filas) VALUES (?, ?, ?)");
    // The arrival time is stored as ISO-8601 text, and Filas records the row count the table
    // declared.
    cabecera.Enlazar(1, archivo).Enlazar(2, recibido.toString(Qt::ISODate)).Enlazar(3, qint64(datos.Filas));
    cabecera.Paso();
    const qint64 id = FBase.UltimoId();
    // Rows are tied to the header by id; if anything throws before Confirmar, the header is not
    // committed either.
    InsertarFilasSubida(FBase, id, datos, columnas);
    transaccion.Confirmar();
    return id;
}

QList<TSubidaRecibida> TAlmacenServidor::Subidas()
{
    // AUTOINCREMENT ids only grow, so ordering by id lists the uploads in the order they arrived.
    TSentencia s(FBase, "SELECT id, Archivo, Recibido, Filas FROM subidas ORDER BY id");
    QList<TSubidaRecibida> lista;
    while (s.Paso())
        lista.append({s.Entero(0), s.Texto(1), s.Texto(2), s.Entero(3)});
    return lista;
}
