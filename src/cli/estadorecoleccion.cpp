/*
 * Keeps the collection state in SQLite through TBaseSQLite: clocks by serial, files with type,
 * phase and punch count, and punch keys per clock with their file and a sortable moment. Each
 * public step opens a TTransaccion and commits only at its end. Files go from Pendiente (0) to
 * Guardado (1) to Enviado (2) through AnotarPendientes, Confirmar and MarcarEnviado; Descartar,
 * Olvidar and Podar remove rows.
 */
#include "cli/estadorecoleccion.h"

#include "clock/registroasistencia.h"
#include "common/errores.h"
#include "common/textocomas.h"

#include <charconv>
#include <iterator>
#include <string>

namespace {
// The form of the store this program writes; a newer one is left alone.
constexpr int versionEsquema = 1;

// IF NOT EXISTS lets Crear run this script on every open, creating only what is missing. The
// (reloj, clave) primary key keeps each key once per clock, and the index on archivo serves the
// updates and deletes by file.
const char* const esquema = R"sql(
CREATE TABLE IF NOT EXISTS relojes (
  id INTEGER PRIMARY KEY, serie TEXT NOT NULL UNIQUE, descripcion TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS archivos (
  id INTEGER PRIMARY KEY,
  reloj INTEGER NOT NULL REFERENCES relojes (id),
  nombre TEXT NOT NULL UNIQUE,
  tipo INTEGER NOT NULL,
  fase INTEGER NOT NULL,
  marcaciones INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS marcaciones (
  reloj INTEGER NOT NULL REFERENCES relojes (id),
  clave TEXT NOT NULL,
  archivo INTEGER REFERENCES archivos (id),
  momento INTEGER,
  PRIMARY KEY (reloj, clave)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS marcaciones_archivo ON marcaciones (archivo);
)sql";

// Shared start of the file queries; callers append their WHERE clause, and LeerArchivos reads the
// six columns in this order.
const char* const columnasArchivo =
    "SELECT a.id, r.serie, a.nombre, a.tipo, a.fase, a.marcaciones FROM archivos a JOIN relojes r ON r.id = a.reloj ";
}  // namespace

QString TEstadoRecoleccion::Clave(const TMarcacion& AMarcacion)
{
    // Built by hand rather than as a list of texts: a second collection of a full clock
    // makes a key for every punch on it, and this is most of its time.
    const int numeros[] = {AMarcacion.Verify, AMarcacion.InOut,   AMarcacion.Year,
                           AMarcacion.Mes,    AMarcacion.Dia,     AMarcacion.Hora,
                           AMarcacion.Minutos, AMarcacion.Segundos, AMarcacion.WorkCode};
    // Nine numbers, each with its comma: 16 bytes each is more than a comma, a sign and the ten
    // digits of an int need.
    char texto[16 * std::size(numeros)];
    char* fin = texto;
    for (const int n : numeros) {
        *fin++ = ',';
        fin = std::to_chars(fin, texto + sizeof texto, n).ptr;
    }
    // The code, as written by EscribirTextoComas, is followed by the nine numbers, each after a
    // comma, so LeerTextoComas can split the key back into ten values.
    return EscribirTextoComas({AMarcacion.Codigo}) + QLatin1String(texto, fin - texto);
}

std::optional<qint64> TEstadoRecoleccion::Momento(const TMarcacion& m)
{
    QDate fecha;
    QTime hora;
    try {
        // FechaHoraMarcacion raises EConvertError when the parts form no valid date-time; that
        // becomes nullopt, stored as a NULL moment.
        FechaHoraMarcacion(m, fecha, hora);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // Each part after the year takes two decimal places, so the number reads yyyyMMddhhmmss and
    // compares as the date-time; it has fourteen digits, which needs qint64.
    return ((((qint64(fecha.year()) * 100 + fecha.month()) * 100 + fecha.day()) * 100 + hora.hour()) * 100
            + hora.minute())
               * 100
           + hora.second();
}

TEstadoRecoleccion::TEstadoRecoleccion(const QString& ARuta) : FBase(ARuta, QStringLiteral("estado de recolección"))
{
    // A step noted here comes before the file it announces: it must reach the disk first.
    FBase.Ejecutar("PRAGMA synchronous=FULL");
    // The first collection of a full clock adds a million keys in random order: with the
    // default cache each one costs reads and writes of the file.
    FBase.Ejecutar("PRAGMA cache_size=-65536");
    // Clocks collected at the same time take turns to write here; a full clock's first
    // collection holds the store for a while, and the others wait rather than fail.
    FBase.Ejecutar("PRAGMA busy_timeout=120000");
    Crear();
}

void TEstadoRecoleccion::Crear()
{
    TTransaccion transaccion(FBase);
    TSentencia version(FBase, "PRAGMA user_version");
    // user_version is 0 in a new file; a store stamped with a higher schema number is refused
    // before anything is changed.
    const qint64 actual = version.Paso() ? version.Entero(0) : 0;
    if (actual > versionEsquema)
        throw ESQLiteError("estado de recolección: lo escribió una versión más nueva del programa");
    FBase.Ejecutar(esquema);
    // Stamped in the same transaction as the tables, so a first run killed here leaves neither.
    FBase.Ejecutar("PRAGMA user_version = 1");
    transaccion.Confirmar();
}

QHash<QString, qint64> TEstadoRecoleccion::Recogidas(const QString& ASerie)
{
    QHash<QString, qint64> recogidas;
    // coalesce turns the NULL file of a punch whose accepted file was forgotten into 0. An unknown
    // serial matches no clock and gives an empty hash.
    TSentencia s(FBase, "SELECT clave, coalesce(archivo, 0) FROM marcaciones "
                        "WHERE reloj = (SELECT id FROM relojes WHERE serie = ?1)");
    s.Enlazar(1, ASerie);
    while (s.Paso())
        recogidas.insert(s.Texto(0), s.Entero(1));
    return recogidas;
}

std::vector<TEstadoRecoleccion::TArchivo> TEstadoRecoleccion::LeerArchivos(TSentencia& s)
{
    std::vector<TArchivo> archivos;
    while (s.Paso())
        archivos.push_back(TArchivo{s.Entero(0), s.Texto(1), s.Texto(2), static_cast<TTipo>(s.Entero(3)),
                                    static_cast<TFase>(s.Entero(4)), static_cast<int>(s.Entero(5))});
    return archivos;
}

std::vector<TEstadoRecoleccion::TArchivo> TEstadoRecoleccion::Archivos(const QString& ASerie)
{
    // Ordering by id gives insertion order, the oldest-first order Archivos promises.
    TSentencia s(FBase, (std::string(columnasArchivo) + "WHERE r.serie = ?1 ORDER BY a.id").c_str());
    s.Enlazar(1, ASerie);
    return LeerArchivos(s);
}

std::optional<TEstadoRecoleccion::TArchivo> TEstadoRecoleccion::BuscarArchivo(const QString& ANombre)
{
    // nombre is UNIQUE, so at most one row comes back.
    TSentencia s(FBase, (std::string(columnasArchivo) + "WHERE a.nombre = ?1").c_str());
    s.Enlazar(1, ANombre);
    std::vector<TArchivo> archivos = LeerArchivos(s);
    if (archivos.empty())
        return std::nullopt;
    return archivos.front();
}

std::optional<qint64> TEstadoRecoleccion::IdReloj(const QString& ASerie)
{
    TSentencia s(FBase, "SELECT id FROM relojes WHERE serie = ?1");
    s.Enlazar(1, ASerie);
    if (!s.Paso())
        return std::nullopt;
    return s.Entero(0);
}

qint64 TEstadoRecoleccion::GuardarReloj(const QString& ASerie, const QString& ADescripcion)
{
    TSentencia s(FBase, "INSERT INTO relojes (serie, descripcion) VALUES (?1, ?2) "
                        "ON CONFLICT (serie) DO UPDATE SET descripcion = excluded.descripcion");
    s.Enlazar(1, ASerie).Enlazar(2, ADescripcion).Ejecutar();
    // The upsert replaces the description of a known serial instead of failing; the id is then
    // read back by serial, and the row is there either way.
    return *IdReloj(ASerie);
}

qint64 TEstadoRecoleccion::InsertarArchivo(qint64 AReloj, const TArchivoNuevo& AArchivo, TFase AFase)
{
    TSentencia s(FBase, "INSERT INTO archivos (reloj, nombre, tipo, fase, marcaciones) VALUES (?1, ?2, ?3, ?4, ?5)");
    s.Enlazar(1, AReloj)
        .Enlazar(2, AArchivo.Nombre)
        .Enlazar(3, static_cast<int>(AArchivo.Tipo))
        .Enlazar(4, static_cast<int>(AFase))
        .Enlazar(5, static_cast<qint64>(AArchivo.Marcaciones.size()))
        .Ejecutar();
    return FBase.UltimoId();
}

void TEstadoRecoleccion::InsertarMarcaciones(qint64 AReloj, qint64 AId, const TArchivoNuevo& AArchivo)
{
    // A key already known stays with its first file: that is where the punch was kept.
    TSentencia s(FBase, "INSERT OR IGNORE INTO marcaciones (reloj, clave, archivo, momento) VALUES (?1, ?2, ?3, ?4)");
    // The clock and file ids are bound once; only the key and moment change for each punch.
    s.Enlazar(1, AReloj).Enlazar(3, AId);
    for (const TMarcacion& m : AArchivo.Marcaciones) {
        s.Enlazar(2, Clave(m));
        // A punch with no valid date-time gets a NULL moment, which Podar treats apart from dated
        // ones.
        if (const std::optional<qint64> momento = Momento(m))
            s.Enlazar(4, *momento);
        else
            s.EnlazarNulo(4);
        s.Ejecutar();
    }
}

std::vector<qint64> TEstadoRecoleccion::AnotarPendientes(const QString& ASerie, const QString& ADescripcion,
                                                         const std::vector<TArchivoNuevo>& AArchivos)
{
    TTransaccion transaccion(FBase);
    const qint64 reloj = GuardarReloj(ASerie, ADescripcion);
    std::vector<qint64> ids;
    for (const TArchivoNuevo& archivo : AArchivos) {
        // The ids come back in the order of AArchivos, for Confirmar or Descartar.
        ids.push_back(InsertarArchivo(reloj, archivo, TFase::Pendiente));
        InsertarMarcaciones(reloj, ids.back(), archivo);
    }
    transaccion.Confirmar();
    return ids;
}

void TEstadoRecoleccion::CambiarFase(const std::vector<qint64>& AArchivos, TFase AFase)
{
    TTransaccion transaccion(FBase);
    TSentencia s(FBase, "UPDATE archivos SET fase = ?2 WHERE id = ?1");
    s.Enlazar(2, static_cast<int>(AFase));
    for (const qint64 id : AArchivos)
        s.Enlazar(1, id).Ejecutar();
    transaccion.Confirmar();
}

void TEstadoRecoleccion::Confirmar(const std::vector<qint64>& AArchivos)
{
    CambiarFase(AArchivos, TFase::Guardado);
}

void TEstadoRecoleccion::MarcarEnviado(qint64 AArchivo)
{
    CambiarFase({AArchivo}, TFase::Enviado);
}

void TEstadoRecoleccion::Descartar(const std::vector<qint64>& AArchivos)
{
    TTransaccion transaccion(FBase);
    TSentencia marcaciones(FBase, "DELETE FROM marcaciones WHERE archivo = ?1");
    TSentencia archivos(FBase, "DELETE FROM archivos WHERE id = ?1");
    for (const qint64 id : AArchivos) {
        // The keys are deleted before the file row, since marcaciones.archivo references
        // archivos.id.
        marcaciones.Enlazar(1, id).Ejecutar();
        archivos.Enlazar(1, id).Ejecutar();
    }
    transaccion.Confirmar();
}

void TEstadoRecoleccion::Olvidar(qint64 AArchivo)
{
    TTransaccion transaccion(FBase);
    TSentencia marcaciones(FBase, "UPDATE marcaciones SET archivo = NULL WHERE archivo = ?1 AND "
                                  "(SELECT fase FROM archivos WHERE id = ?1) = 2");
    marcaciones.Enlazar(1, AArchivo).Ejecutar();
    TSentencia resto(FBase, "DELETE FROM marcaciones WHERE archivo = ?1");
    resto.Enlazar(1, AArchivo).Ejecutar();
    TSentencia archivo(FBase, "DELETE FROM archivos WHERE id = ?1");
    archivo.Enlazar(1, AArchivo).Ejecutar();
    transaccion.Confirmar();
}

void TEstadoRecoleccion::Importar(const QString& ASerie, const QString& ADescripcion,
                                  const std::vector<TArchivoNuevo>& AArchivos, const QSet<QString>& AEnviados)
{
    TTransaccion transaccion(FBase);
    const qint64 reloj = GuardarReloj(ASerie, ADescripcion);
    for (const TArchivoNuevo& archivo : AArchivos) {
        // A file already known by name is skipped, so a repeated import changes nothing; keys
        // already known keep their first file through INSERT OR IGNORE.
        if (BuscarArchivo(archivo.Nombre))
            continue;
        // Imported files were already written, so they start as Guardado, or as Enviado when the
        // earlier state says the server accepted them.
        const TFase fase = AEnviados.contains(archivo.Nombre) ? TFase::Enviado : TFase::Guardado;
        InsertarMarcaciones(reloj, InsertarArchivo(reloj, archivo, fase), archivo);
    }
    transaccion.Confirmar();
}

void TEstadoRecoleccion::Podar(const QString& ASerie, std::optional<qint64> AMomentoMinimo,
                              const QSet<QString>& AClavesNoValidas)
{
    TTransaccion transaccion(FBase);
    const std::optional<qint64> reloj = IdReloj(ASerie);
    // An unknown serial has nothing to prune; it returns before any change.
    if (!reloj)
        return;
    if (AMomentoMinimo) {
        // A NULL moment never compares below the minimum, so undated keys survive this delete and
        // are handled next.
        TSentencia viejas(FBase, "DELETE FROM marcaciones WHERE reloj = ?1 AND momento < ?2");
        viejas.Enlazar(1, *reloj).Enlazar(2, *AMomentoMinimo).Ejecutar();
    }
    QStringList noValidas;
    {
        // The undated keys are read into a list first and deleted afterwards, not while this
        // select is still stepping.
        TSentencia s(FBase, "SELECT clave FROM marcaciones WHERE reloj = ?1 AND momento IS NULL");
        s.Enlazar(1, *reloj);
        while (s.Paso())
            noValidas << s.Texto(0);
    }
    TSentencia borrar(FBase, "DELETE FROM marcaciones WHERE reloj = ?1 AND clave = ?2");
    borrar.Enlazar(1, *reloj);
    for (const QString& clave : noValidas) {
        // Undated keys still on the clock, as listed in AClavesNoValidas, are kept; every other
        // undated key is deleted.
        if (!AClavesNoValidas.contains(clave))
            borrar.Enlazar(2, clave).Ejecutar();
    }
    // A file not yet accepted by the server is kept: a later run with --subir sends it.
    TSentencia vacios(FBase, "DELETE FROM archivos WHERE reloj = ?1 AND (fase = 2 OR (tipo = 1 AND fase = 1)) "
                             "AND NOT EXISTS (SELECT 1 FROM marcaciones WHERE archivo = archivos.id)");
    vacios.Enlazar(1, *reloj).Ejecutar();
    transaccion.Confirmar();
}
