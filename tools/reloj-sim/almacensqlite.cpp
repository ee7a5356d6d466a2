#include "almacensqlite.h"

#include <sqlite3.h>

namespace {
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
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", m.Anio, m.Mes, m.Dia,
                  m.Hora, m.Minuto, m.Segundo);
    return QByteArray(texto);
}

// Reads what TextoMomento wrote; the store is ours, a damaged value gives an invalid moment.
TMomentoReloj MomentoTexto(const char* t)
{
    TMomentoReloj m{0, 0, 0, 0, 0, 0};
    if (t)
        std::sscanf(t, "%d-%d-%d %d:%d:%d", &m.Anio, &m.Mes, &m.Dia, &m.Hora, &m.Minuto, &m.Segundo);
    return m;
}

QString Texto(sqlite3_stmt* s, int columna)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, columna));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(s, columna)) : QString();
}
}  // namespace

// One prepared statement, finalized on every path.
class TAlmacenSqlite::TSentencia {
public:
    TSentencia(TAlmacenSqlite& AAlmacen, const char* ASql) : FAlmacen(AAlmacen)
    {
        if (sqlite3_prepare_v2(AAlmacen.FDb, ASql, -1, &FSentencia, nullptr) != SQLITE_OK)
            AAlmacen.Error(QStringLiteral("preparing a statement"));
    }
    ~TSentencia() { sqlite3_finalize(FSentencia); }
    TSentencia(const TSentencia&) = delete;
    TSentencia& operator=(const TSentencia&) = delete;

    TSentencia& Int(int AIndice, qint64 AValor)
    {
        sqlite3_bind_int64(FSentencia, AIndice, AValor);
        return *this;
    }
    TSentencia& Texto(int AIndice, const QByteArray& AUtf8)
    {
        sqlite3_bind_text(FSentencia, AIndice, AUtf8.constData(), static_cast<int>(AUtf8.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    TSentencia& Texto(int AIndice, const QString& ATexto) { return Texto(AIndice, ATexto.toUtf8()); }
    TSentencia& Blob(int AIndice, const QByteArray& ADatos)
    {
        sqlite3_bind_blob(FSentencia, AIndice, ADatos.constData(), static_cast<int>(ADatos.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    // Runs a statement that returns no rows, ready to be bound and run again.
    void Ejecutar()
    {
        if (sqlite3_step(FSentencia) != SQLITE_DONE)
            FAlmacen.Error(QStringLiteral("writing"));
        sqlite3_reset(FSentencia);
    }
    // The next row of a query.
    bool Fila()
    {
        const int r = sqlite3_step(FSentencia);
        if (r == SQLITE_ROW)
            return true;
        if (r != SQLITE_DONE)
            FAlmacen.Error(QStringLiteral("reading"));
        return false;
    }
    sqlite3_stmt* operator*() const { return FSentencia; }

private:
    TAlmacenSqlite& FAlmacen;
    sqlite3_stmt* FSentencia = nullptr;
};

TAlmacenSqlite::TAlmacenSqlite(const QString& ARuta)
{
    if (sqlite3_open_v2(ARuta.toUtf8().constData(), &FDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString mensaje = QStringLiteral("cannot open %1: %2")
                                    .arg(ARuta, QString::fromUtf8(sqlite3_errmsg(FDb)));
        sqlite3_close(FDb);
        FDb = nullptr;
        throw EAlmacenReloj(mensaje.toStdString());
    }
    sqlite3_busy_timeout(FDb, 5000);
    // A write-ahead log without a sync on every commit: a crash of the emulator loses
    // nothing it acknowledged, and a request costs no disk flush.
    Ejecutar("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    Ejecutar(esquema);
    TSentencia s(*this, "SELECT count(*) FROM parametros");
    FNuevo = s.Fila() && sqlite3_column_int(*s, 0) == 0;
}

TAlmacenSqlite::~TAlmacenSqlite()
{
    sqlite3_close(FDb);
}

void TAlmacenSqlite::Error(const QString& AQue)
{
    throw EAlmacenReloj(QStringLiteral("clock store: error %1: %2")
                            .arg(AQue, QString::fromUtf8(sqlite3_errmsg(FDb)))
                            .toStdString());
}

void TAlmacenSqlite::Ejecutar(const char* ASql)
{
    char* mensaje = nullptr;
    if (sqlite3_exec(FDb, ASql, nullptr, nullptr, &mensaje) != SQLITE_OK) {
        const QString texto = QString::fromUtf8(mensaje ? mensaje : "");
        sqlite3_free(mensaje);
        throw EAlmacenReloj(QStringLiteral("clock store: %1").arg(texto).toStdString());
    }
}

void TAlmacenSqlite::IniciarLote()
{
    if (FProfundidad++ == 0)
        Ejecutar("BEGIN IMMEDIATE");
}

void TAlmacenSqlite::TerminarLote()
{
    if (FProfundidad > 0 && --FProfundidad == 0)
        Ejecutar("COMMIT");
}

void TAlmacenSqlite::DeshacerLote()
{
    if (FProfundidad > 0) {
        FProfundidad = 0;
        sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

TEstadoReloj TAlmacenSqlite::Cargar(int ADevID)
{
    if (FNuevo) {
        TEstadoReloj nuevo = TEstadoReloj::Nuevo(ADevID);
        EstadoReemplazado(nuevo);
        FNuevo = false;
        return nuevo;
    }
    TEstadoReloj e = TEstadoReloj::Nuevo(ADevID);
    {
        TSentencia s(*this, "SELECT numero, valor FROM parametros");
        while (s.Fila()) {
            const int n = sqlite3_column_int(*s, 0);
            if (n >= PrimerParametro && n <= UltimoParametro)
                e.Parametros[static_cast<size_t>(n)] = sqlite3_column_int(*s, 1);
        }
    }
    {
        TSentencia s(*this, "SELECT clave, valor FROM ajustes");
        while (s.Fila()) {
            const QString clave = Texto(*s, 0);
            const QString valor = Texto(*s, 1);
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
        TSentencia s(*this, "SELECT enrolamiento, nombre, password, privilegio, habilitado, "
                            "tarjeta, dedos, cara FROM usuarios ORDER BY orden");
        while (s.Fila()) {
            TUsuarioReloj u;
            u.Enrolamiento = Texto(*s, 0);
            u.Nombre = Texto(*s, 1);
            u.Password = Texto(*s, 2);
            u.Privilegio = sqlite3_column_int(*s, 3);
            u.Habilitado = sqlite3_column_int(*s, 4) != 0;
            u.Tarjeta = Texto(*s, 5);
            u.Dedos = static_cast<quint16>(sqlite3_column_int(*s, 6));
            u.Cara = sqlite3_column_int(*s, 7) != 0;
            e.Usuarios.push_back(std::move(u));
        }
    }
    {
        TSentencia cuenta(*this, "SELECT count(*) FROM marcaciones");
        if (cuenta.Fila())
            e.Marcaciones.reserve(static_cast<size_t>(sqlite3_column_int64(*cuenta, 0)));
        // Punches of one user share their enrolment text, as the engine's own do.
        QHash<QString, QString> enrolamientos;
        TSentencia s(*this, "SELECT enrolamiento, verificacion, entrada_salida, momento, "
                            "codigo_trabajo FROM marcaciones ORDER BY id");
        while (s.Fila()) {
            TMarcacion m;
            const QString enrolamiento = Texto(*s, 0);
            auto it = enrolamientos.constFind(enrolamiento);
            if (it == enrolamientos.constEnd())
                it = enrolamientos.insert(enrolamiento, enrolamiento);
            m.Codigo = *it;
            m.Verify = sqlite3_column_int(*s, 1);
            m.InOut = sqlite3_column_int(*s, 2);
            m.PonerMomento(MomentoTexto(reinterpret_cast<const char*>(sqlite3_column_text(*s, 3))));
            m.WorkCode = sqlite3_column_int(*s, 4);
            e.Marcaciones.push_back(std::move(m));
        }
    }
    {
        TSentencia s(*this, "SELECT terminal, enrolamiento, params4, params1, params2, "
                            "manipulacion, params3, momento FROM operaciones ORDER BY id");
        while (s.Fila()) {
            TOperacionReloj op;
            op.Terminal = sqlite3_column_int(*s, 0);
            op.Enrolamiento = sqlite3_column_int(*s, 1);
            op.Params4 = sqlite3_column_int(*s, 2);
            op.Params1 = sqlite3_column_int(*s, 3);
            op.Params2 = sqlite3_column_int(*s, 4);
            op.Manipulacion = sqlite3_column_int(*s, 5);
            op.Params3 = sqlite3_column_int(*s, 6);
            op.Momento = MomentoTexto(reinterpret_cast<const char*>(sqlite3_column_text(*s, 7)));
            e.Operaciones.push_back(op);
        }
    }
    {
        TSentencia s(*this, "SELECT nombre, contenido FROM archivos");
        while (s.Fila()) {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(*s, 1));
            e.Archivos[Texto(*s, 0)] = QByteArray(p ? p : "", sqlite3_column_bytes(*s, 1));
        }
    }
    return e;
}

void TAlmacenSqlite::GuardarAjuste(const char* AClave, const QString& AValor)
{
    TSentencia s(*this, "INSERT INTO ajustes (clave, valor) VALUES (?1, ?2) "
                        "ON CONFLICT (clave) DO UPDATE SET valor = excluded.valor");
    s.Texto(1, QByteArray(AClave)).Texto(2, AValor).Ejecutar();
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
    TSentencia s(*this, "INSERT INTO parametros (numero, valor) VALUES (?1, ?2) "
                        "ON CONFLICT (numero) DO UPDATE SET valor = excluded.valor");
    s.Int(1, ANumero).Int(2, AValor).Ejecutar();
}

void TAlmacenSqlite::DesfaseGuardado(qint64 ASegundos)
{
    GuardarAjuste("desfase", QString::number(ASegundos));
}

void TAlmacenSqlite::VeranoGuardado(const THorarioVerano& AVerano)
{
    IniciarLote();
    GuardarAjuste("verano_soporte", QString::number(AVerano.Soporte));
    GuardarAjuste("verano_inicio", AVerano.Inicio);
    GuardarAjuste("verano_fin", AVerano.Fin);
    TerminarLote();
}

void TAlmacenSqlite::InsertarUsuario(const TUsuarioReloj& u)
{
    // A replaced user keeps its place in the enumeration.
    TSentencia s(*this,
                 "INSERT INTO usuarios (enrolamiento, orden, nombre, password, privilegio, "
                 "habilitado, tarjeta, dedos, cara) VALUES (?1, (SELECT coalesce(max(orden), 0) "
                 "+ 1 FROM usuarios), ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (enrolamiento) DO "
                 "UPDATE SET nombre = excluded.nombre, password = excluded.password, privilegio "
                 "= excluded.privilegio, habilitado = excluded.habilitado, tarjeta = "
                 "excluded.tarjeta, dedos = excluded.dedos, cara = excluded.cara");
    s.Texto(1, u.Enrolamiento)
        .Texto(2, u.Nombre)
        .Texto(3, u.Password)
        .Int(4, u.Privilegio)
        .Int(5, u.Habilitado ? 1 : 0)
        .Texto(6, u.Tarjeta)
        .Int(7, u.Dedos)
        .Int(8, u.Cara ? 1 : 0)
        .Ejecutar();
}

void TAlmacenSqlite::UsuarioGuardado(const TUsuarioReloj& AUsuario)
{
    InsertarUsuario(AUsuario);
}

void TAlmacenSqlite::UsuarioBorrado(const QString& AEnrolamiento)
{
    TSentencia s(*this, "DELETE FROM usuarios WHERE enrolamiento = ?1");
    s.Texto(1, AEnrolamiento).Ejecutar();
}

void TAlmacenSqlite::UsuariosReemplazados(const std::vector<TUsuarioReloj>& AUsuarios)
{
    IniciarLote();
    Ejecutar("DELETE FROM usuarios");
    for (const auto& u : AUsuarios)
        InsertarUsuario(u);
    TerminarLote();
}

void TAlmacenSqlite::InsertarMarcaciones(const std::vector<TMarcacion>& AMarcaciones, size_t ADesde)
{
    TSentencia s(*this, "INSERT INTO marcaciones (enrolamiento, verificacion, entrada_salida, "
                        "momento, codigo_trabajo) VALUES (?1, ?2, ?3, ?4, ?5)");
    for (size_t i = ADesde; i < AMarcaciones.size(); ++i) {
        const TMarcacion& m = AMarcaciones[i];
        s.Texto(1, m.Codigo)
            .Int(2, m.Verify)
            .Int(3, m.InOut)
            .Texto(4, TextoMomento(m.Momento()))
            .Int(5, m.WorkCode)
            .Ejecutar();
    }
}

void TAlmacenSqlite::MarcacionesAgregadas(const std::vector<TMarcacion>& ATodas, size_t ADesde)
{
    IniciarLote();
    InsertarMarcaciones(ATodas, ADesde);
    TerminarLote();
}

void TAlmacenSqlite::MarcacionesBorradas()
{
    Ejecutar("DELETE FROM marcaciones");
}

void TAlmacenSqlite::InsertarOperacion(const TOperacionReloj& op)
{
    TSentencia s(*this, "INSERT INTO operaciones (terminal, enrolamiento, params4, params1, "
                        "params2, manipulacion, params3, momento) VALUES (?1, ?2, ?3, ?4, ?5, "
                        "?6, ?7, ?8)");
    s.Int(1, op.Terminal)
        .Int(2, op.Enrolamiento)
        .Int(3, op.Params4)
        .Int(4, op.Params1)
        .Int(5, op.Params2)
        .Int(6, op.Manipulacion)
        .Int(7, op.Params3)
        .Texto(8, TextoMomento(op.Momento))
        .Ejecutar();
}

void TAlmacenSqlite::OperacionAgregada(const TOperacionReloj& AOperacion)
{
    InsertarOperacion(AOperacion);
}

void TAlmacenSqlite::OperacionesReemplazadas(const std::vector<TOperacionReloj>& ATodas)
{
    IniciarLote();
    Ejecutar("DELETE FROM operaciones");
    for (const auto& op : ATodas)
        InsertarOperacion(op);
    TerminarLote();
}

void TAlmacenSqlite::InsertarArchivo(const QString& ANombre, const QByteArray& AContenido)
{
    TSentencia s(*this, "INSERT INTO archivos (nombre, contenido) VALUES (?1, ?2) "
                        "ON CONFLICT (nombre) DO UPDATE SET contenido = excluded.contenido");
    s.Texto(1, ANombre).Blob(2, AContenido).Ejecutar();
}

void TAlmacenSqlite::ArchivoGuardado(const QString& ANombre, const QByteArray& AContenido)
{
    InsertarArchivo(ANombre, AContenido);
}

void TAlmacenSqlite::ArchivoBorrado(const QString& ANombre)
{
    TSentencia s(*this, "DELETE FROM archivos WHERE nombre = ?1");
    s.Texto(1, ANombre).Ejecutar();
}

void TAlmacenSqlite::EstadoReemplazado(const TEstadoReloj& AEstado)
{
    IniciarLote();
    GuardarAjustes(AEstado);
    UsuariosReemplazados(AEstado.Usuarios);
    MarcacionesBorradas();
    InsertarMarcaciones(AEstado.Marcaciones, 0);
    OperacionesReemplazadas(AEstado.Operaciones);
    Ejecutar("DELETE FROM archivos");
    for (const auto& [nombre, contenido] : AEstado.Archivos)
        InsertarArchivo(nombre, contenido);
    TerminarLote();
}
