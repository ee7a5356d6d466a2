/*
 * Keeps a simulated clock's whole state in a SQLite file: settings as key/value rows, parameters
 * by number, users in enumeration order, punches and operations by insertion id, and named files
 * as blobs. Cargar rebuilds the state from those tables, writing a new state with a random serial
 * first on a fresh store. The other public methods each write one change as it happens.
 * IniciarLote and TerminarLote nest through a depth counter, so compound writes, and callers that
 * wrap several writes, share one transaction. DeshacerLote drops every level at once.
 */
#include "almacensqlite.h"

#include <QRandomGenerator>

namespace {
// Every table is created only if missing, so reopening an existing store keeps its rows; the whole
// text runs as one multi-statement exec.
const char* const esquema = R"sql(
CREATE TABLE IF NOT EXISTS ajustes (clave TEXT PRIMARY KEY, valor TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS parametros (numero INTEGER PRIMARY KEY, valor INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS usuarios (
  enrolamiento TEXT PRIMARY KEY, orden INTEGER NOT NULL, nombre TEXT NOT NULL,
  password TEXT NOT NULL, privilegio INTEGER NOT NULL, habilitado INTEGER NOT NULL,
  tarjeta TEXT NOT NULL, dedos INTEGER NOT NULL, cara INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS marcaciones (
  id INTEGER PRIMARY KEY, enrolamiento TEXT NOT NULL, verificacion INTEGER NOT NULL,
  entrada_salida INTEGER NOT NULL, momento TEXT NOT NULL, codigo_trabajo INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS operaciones (
  id INTEGER PRIMARY KEY, terminal INTEGER NOT NULL, enrolamiento INTEGER NOT NULL,
  params4 INTEGER NOT NULL, params1 INTEGER NOT NULL, params2 INTEGER NOT NULL,
  manipulacion INTEGER NOT NULL, params3 INTEGER NOT NULL, momento TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS archivos (nombre TEXT PRIMARY KEY, contenido BLOB NOT NULL);
)sql";

QByteArray TextoMomento(const TMomentoReloj& m)
{
    // The fixed format fills 19 characters, which fit in 32 with the terminator; snprintf cuts
    // rather than overflows if a field is wider than its padding.
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", m.Anio, m.Mes, m.Dia,
                  m.Hora, m.Minuto, m.Segundo);
    return QByteArray(texto);
}

// Reads what TextoMomento wrote; the store is ours, a damaged value gives an invalid moment.
TMomentoReloj MomentoTexto(const QByteArray& ATexto)
{
    // A field sscanf cannot read stays 0, as do all the fields after it.
    TMomentoReloj m{0, 0, 0, 0, 0, 0};
    std::sscanf(ATexto.constData(), "%d-%d-%d %d:%d:%d", &m.Anio, &m.Mes, &m.Dia, &m.Hora, &m.Minuto,
                &m.Segundo);
    return m;
}

// Each folder is a clock of its own, and a client tells clocks apart by their serial
// number: a new folder gets one at random, kept from then on.
QString SerieNueva()
{
    // A number below 10^10, padded to ten digits: 42 becomes QRT0000000042.
    return QStringLiteral("QRT%1").arg(QRandomGenerator::system()->bounded(Q_INT64_C(10000000000)), 10, 10,
                                       QLatin1Char('0'));
}
}  // namespace

TAlmacenSqlite::TAlmacenSqlite(const QString& ARuta) : FBase(ARuta, QStringLiteral("clock store"))
{
    FBase.Ejecutar(esquema);
    // An empty parameter table marks a store that has never been written, which Cargar fills on
    // its first call.
    TSentencia s(FBase, "SELECT count(*) FROM parametros");
    FNuevo = s.Paso() && s.Entero(0) == 0;
}

TAlmacenSqlite::~TAlmacenSqlite() = default;

void TAlmacenSqlite::Ejecutar(const char* ASql)
{
    FBase.Ejecutar(ASql);
}

void TAlmacenSqlite::IniciarLote()
{
    // Only the outermost call opens the transaction; IMMEDIATE takes the write lock at once. For
    // example, EstadoReemplazado at depth 1 calls VeranoGuardado, which goes to depth 2 without a
    // second BEGIN.
    if (FProfundidad++ == 0)
        Ejecutar("BEGIN IMMEDIATE");
}

void TAlmacenSqlite::TerminarLote()
{
    // A call at depth 0 does nothing, and only the call that closes the outermost level commits.
    if (FProfundidad > 0 && --FProfundidad == 0)
        Ejecutar("COMMIT");
}

void TAlmacenSqlite::DeshacerLote()
{
    if (FProfundidad > 0) {
        // Depth drops to zero whatever it was, so the TerminarLote calls of the outer levels that
        // follow find nothing open and do nothing.
        FProfundidad = 0;
        try {
            Ejecutar("ROLLBACK");
        } catch (const ESQLiteError&) {
            // Undoing what failed must not fail in turn; SQLite rolls back on close anyway.
        }
    }
}

TEstadoReloj TAlmacenSqlite::Cargar(int ADevID)
{
    // A fresh store gets the default state written whole, and FNuevo is cleared so later calls
    // read the store back instead of making a new serial.
    if (FNuevo) {
        TEstadoReloj nuevo = TEstadoReloj::Nuevo(ADevID);
        nuevo.NumeroSerie = SerieNueva();
        EstadoReemplazado(nuevo);
        FNuevo = false;
        return nuevo;
    }
    // Starting from the defaults means a parameter or setting with no row keeps its default value.
    TEstadoReloj e = TEstadoReloj::Nuevo(ADevID);
    {
        TSentencia s(FBase, "SELECT numero, valor FROM parametros");
        while (s.Paso()) {
            const int n = s.Entero(0);
            // Numbers outside the parameter range are skipped, so a stray row never indexes past
            // the array.
            if (n >= PrimerParametro && n <= UltimoParametro)
                e.Parametros[static_cast<size_t>(n)] = s.Entero(1);
        }
    }
    {
        TSentencia s(FBase, "SELECT clave, valor FROM ajustes");
        while (s.Paso()) {
            const QString clave = s.Texto(0);
            const QString valor = s.Texto(1);
            // Unknown keys are ignored; a desfase that is not a number reads as 0.
            if (clave == QLatin1String("firmware")) e.Firmware = valor;
            else if (clave == QLatin1String("serie")) e.NumeroSerie = valor;
            else if (clave == QLatin1String("producto")) e.CodigoProducto = valor;
            else if (clave == QLatin1String("desfase")) e.DesfaseSegundos = valor.toLongLong();
            else if (clave == QLatin1String("verano_soporte")) e.Verano.Soporte = valor.toInt();
            else if (clave == QLatin1String("verano_inicio")) e.Verano.Inicio = valor;
            else if (clave == QLatin1String("verano_fin")) e.Verano.Fin = valor;
        }
    }
    {
        TSentencia s(FBase, "SELECT enrolamiento, nombre, password, privilegio, habilitado, "
                            "tarjeta, dedos, cara FROM usuarios ORDER BY orden");
        while (s.Paso()) {
            TUsuarioReloj u;
            u.Enrolamiento = s.Texto(0);
            u.Nombre = s.Texto(1);
            u.Password = s.Texto(2);
            u.Privilegio = s.Entero(3);
            u.Habilitado = s.Entero(4) != 0;
            u.Tarjeta = s.Texto(5);
            u.Dedos = static_cast<quint16>(s.Entero(6));
            u.Cara = s.Entero(7) != 0;
            e.Usuarios.push_back(std::move(u));
        }
    }
    {
        TSentencia cuenta(FBase, "SELECT count(*) FROM marcaciones");
        // Sizes the vector once for every punch, since count(*) always yields a row.
        if (cuenta.Paso())
            e.Marcaciones.reserve(static_cast<size_t>(cuenta.Entero(0)));
        // Punches of one user share their enrolment text, as the engine's own do.
        QHash<QString, QString> enrolamientos;
        TSentencia s(FBase, "SELECT enrolamiento, verificacion, entrada_salida, momento, "
                            "codigo_trabajo FROM marcaciones ORDER BY id");
        while (s.Paso()) {
            TMarcacion m;
            const QString enrolamiento = s.Texto(0);
            // The first punch of an enrolment stores its string; later ones copy that stored
            // QString, which shares its data instead of holding another copy.
            auto it = enrolamientos.constFind(enrolamiento);
            if (it == enrolamientos.constEnd())
                it = enrolamientos.insert(enrolamiento, enrolamiento);
            m.Codigo = *it;
            m.Verify = s.Entero(1);
            m.InOut = s.Entero(2);
            // The moment is read as raw UTF-8 bytes because MomentoTexto parses with sscanf.
            m.PonerMomento(MomentoTexto(s.Utf8(3)));
            m.WorkCode = s.Entero(4);
            e.Marcaciones.push_back(std::move(m));
        }
    }
    {
        TSentencia s(FBase, "SELECT terminal, enrolamiento, params4, params1, params2, "
                            "manipulacion, params3, momento FROM operaciones ORDER BY id");
        while (s.Paso()) {
            TOperacionReloj op;
            op.Terminal = s.Entero(0);
            op.Enrolamiento = s.Entero(1);
            op.Params4 = s.Entero(2);
            op.Params1 = s.Entero(3);
            op.Params2 = s.Entero(4);
            op.Manipulacion = s.Entero(5);
            op.Params3 = s.Entero(6);
            op.Momento = MomentoTexto(s.Utf8(7));
            e.Operaciones.push_back(op);
        }
    }
    {
        TSentencia s(FBase, "SELECT nombre, contenido FROM archivos");
        while (s.Paso()) {
            // The name is the primary key, so each file appears once.
            e.Archivos[s.Texto(0)] = s.Blob(1);
        }
    }
    return e;
}

void TAlmacenSqlite::GuardarAjuste(const char* AClave, const QString& AValor)
{
    // An upsert: a new key is inserted, and an existing one just gets the new value.
    TSentencia s(FBase, "INSERT INTO ajustes (clave, valor) VALUES (?1, ?2) "
                        "ON CONFLICT (clave) DO UPDATE SET valor = excluded.valor");
    s.EnlazarUtf8(1, QByteArray(AClave)).Enlazar(2, AValor).Ejecutar();
}

void TAlmacenSqlite::SerieGuardada(const QString& ASerie)
{
    GuardarAjuste("serie", ASerie);
}

void TAlmacenSqlite::GuardarAjustes(const TEstadoReloj& AEstado)
{
    for (int i = PrimerParametro; i <= UltimoParametro; ++i)
        ParametroGuardado(i, AEstado.Parametros[static_cast<size_t>(i)]);
    GuardarAjuste("firmware", AEstado.Firmware);
    GuardarAjuste("serie", AEstado.NumeroSerie);
    GuardarAjuste("producto", AEstado.CodigoProducto);
    DesfaseGuardado(AEstado.DesfaseSegundos);
    VeranoGuardado(AEstado.Verano);
}

void TAlmacenSqlite::ParametroGuardado(int ANumero, int AValor)
{
    TSentencia s(FBase, "INSERT INTO parametros (numero, valor) VALUES (?1, ?2) "
                        "ON CONFLICT (numero) DO UPDATE SET valor = excluded.valor");
    s.Enlazar(1, ANumero).Enlazar(2, AValor).Ejecutar();
}

void TAlmacenSqlite::DesfaseGuardado(qint64 ASegundos)
{
    GuardarAjuste("desfase", QString::number(ASegundos));
}

void TAlmacenSqlite::VeranoGuardado(const THorarioVerano& AVerano)
{
    // The three daylight-saving keys change together, or not at all when the batch is undone.
    IniciarLote();
    GuardarAjuste("verano_soporte", QString::number(AVerano.Soporte));
    GuardarAjuste("verano_inicio", AVerano.Inicio);
    GuardarAjuste("verano_fin", AVerano.Fin);
    TerminarLote();
}

// A new user gets orden = max + 1, or 1 on an empty table: with orders 1, 2 and 3 the next new
// user gets 4. A replaced user leaves orden untouched, keeping its place.
void TAlmacenSqlite::InsertarUsuario(const TUsuarioReloj& u)
{
    // A replaced user keeps its place in the enumeration.
    TSentencia s(FBase,
                 "INSERT INTO usuarios (enrolamiento, orden, nombre, password, privilegio, "
                 "habilitado, tarjeta, dedos, cara) VALUES (?1, (SELECT coalesce(max(orden), 0) "
                 "+ 1 FROM usuarios), ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (enrolamiento) DO "
                 "UPDATE SET nombre = excluded.nombre, password = excluded.password, privilegio "
                 "= excluded.privilegio, habilitado = excluded.habilitado, tarjeta = "
                 "excluded.tarjeta, dedos = excluded.dedos, cara = excluded.cara");
    s.Enlazar(1, u.Enrolamiento)
        .Enlazar(2, u.Nombre)
        .Enlazar(3, u.Password)
        .Enlazar(4, u.Privilegio)
        .Enlazar(5, u.Habilitado ? 1 : 0)
        .Enlazar(6, u.Tarjeta)
        .Enlazar(7, u.Dedos)
        .Enlazar(8, u.Cara ? 1 : 0)
        .Ejecutar();
}

void TAlmacenSqlite::UsuarioGuardado(const TUsuarioReloj& AUsuario)
{
    InsertarUsuario(AUsuario);
}

void TAlmacenSqlite::UsuarioBorrado(const QString& AEnrolamiento)
{
    TSentencia s(FBase, "DELETE FROM usuarios WHERE enrolamiento = ?1");
    s.Enlazar(1, AEnrolamiento).Ejecutar();
}

void TAlmacenSqlite::UsuariosReemplazados(const std::vector<TUsuarioReloj>& AUsuarios)
{
    IniciarLote();
    // Everything is deleted first, so orden restarts at 1 and follows the vector's order.
    Ejecutar("DELETE FROM usuarios");
    for (const auto& u : AUsuarios)
        InsertarUsuario(u);
    TerminarLote();
}

void TAlmacenSqlite::InsertarMarcaciones(const std::vector<TMarcacion>& AMarcaciones, size_t ADesde)
{
    // One prepared statement serves every row; Ejecutar resets it keeping the values bound, and
    // all five positions are bound again for each punch.
    TSentencia s(FBase, "INSERT INTO marcaciones (enrolamiento, verificacion, entrada_salida, "
                        "momento, codigo_trabajo) VALUES (?1, ?2, ?3, ?4, ?5)");
    for (size_t i = ADesde; i < AMarcaciones.size(); ++i) {
        const TMarcacion& m = AMarcaciones[i];
        s.Enlazar(1, m.Codigo)
            .Enlazar(2, m.Verify)
            .Enlazar(3, m.InOut)
            .EnlazarUtf8(4, TextoMomento(m.Momento()))
            .Enlazar(5, m.WorkCode)
            .Ejecutar();
    }
}

void TAlmacenSqlite::MarcacionesAgregadas(const std::vector<TMarcacion>& ATodas, size_t ADesde)
{
    // ATodas is the whole list and only its tail is appended: with 10 punches and ADesde 7, the
    // rows at indexes 7, 8 and 9 are inserted.
    IniciarLote();
    InsertarMarcaciones(ATodas, ADesde);
    TerminarLote();
}

void TAlmacenSqlite::MarcacionesBorradas()
{
    // Not a batch of its own: inside EstadoReemplazado it joins that transaction, and alone it
    // commits by itself.
    Ejecutar("DELETE FROM marcaciones");
}

void TAlmacenSqlite::InsertarOperacion(const TOperacionReloj& op)
{
    TSentencia s(FBase, "INSERT INTO operaciones (terminal, enrolamiento, params4, params1, "
                        "params2, manipulacion, params3, momento) VALUES (?1, ?2, ?3, ?4, ?5, "
                        "?6, ?7, ?8)");
    s.Enlazar(1, op.Terminal)
        .Enlazar(2, op.Enrolamiento)
        .Enlazar(3, op.Params4)
        .Enlazar(4, op.Params1)
        .Enlazar(5, op.Params2)
        .Enlazar(6, op.Manipulacion)
        .Enlazar(7, op.Params3)
        .EnlazarUtf8(8, TextoMomento(op.Momento))
        .Ejecutar();
}

void TAlmacenSqlite::OperacionAgregada(const TOperacionReloj& AOperacion)
{
    InsertarOperacion(AOperacion);
}

void TAlmacenSqlite::OperacionesReemplazadas(const std::vector<TOperacionReloj>& ATodas)
{
    IniciarLote();
    // Old operations are deleted before the new ones go in, so the table ends up holding only
    // ATodas, in its order.
    Ejecutar("DELETE FROM operaciones");
    for (const auto& op : ATodas)
        InsertarOperacion(op);
    TerminarLote();
}

void TAlmacenSqlite::InsertarArchivo(const QString& ANombre, const QByteArray& AContenido)
{
    // The same name overwrites the stored content instead of adding a second row.
    TSentencia s(FBase, "INSERT INTO archivos (nombre, contenido) VALUES (?1, ?2) "
                        "ON CONFLICT (nombre) DO UPDATE SET contenido = excluded.contenido");
    s.Enlazar(1, ANombre).EnlazarBlob(2, AContenido).Ejecutar();
}

void TAlmacenSqlite::ArchivoGuardado(const QString& ANombre, const QByteArray& AContenido)
{
    InsertarArchivo(ANombre, AContenido);
}

void TAlmacenSqlite::ArchivoBorrado(const QString& ANombre)
{
    TSentencia s(FBase, "DELETE FROM archivos WHERE nombre = ?1");
    s.Enlazar(1, ANombre).Ejecutar();
}

void TAlmacenSqlite::EstadoReemplazado(const TEstadoReloj& AEstado)
{
    // One outer batch covers the whole replacement; the nested batches of the steps open no
    // transaction of their own, so the store moves from the old state to the new one in one
    // commit.
    IniciarLote();
    GuardarAjustes(AEstado);
    UsuariosReemplazados(AEstado.Usuarios);
    // The punches are cleared and reinserted from index 0, so the table holds exactly the state's
    // list.
    MarcacionesBorradas();
    InsertarMarcaciones(AEstado.Marcaciones, 0);
    OperacionesReemplazadas(AEstado.Operaciones);
    // Files are cleared first, so names missing from the new state disappear from the store.
    Ejecutar("DELETE FROM archivos");
    for (const auto& [nombre, contenido] : AEstado.Archivos)
        InsertarArchivo(nombre, contenido);
    TerminarLote();
}
