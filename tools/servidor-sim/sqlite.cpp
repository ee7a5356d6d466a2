#include "sqlite.h"

#include <sqlite3.h>

namespace {

std::string Mensaje(sqlite3* db, const std::string& contexto)
{
    return contexto + ": " + (db ? sqlite3_errmsg(db) : "sin memoria");
}

} // namespace

TBaseSQLite::TBaseSQLite(const QString& ruta)
{
    const QByteArray archivo = ruta.toUtf8();
    // No connection mutex: the server lets one request at a time touch the store, so
    // SQLite's own lock on every call (a tenth of an upload's time) only costs.
    if (sqlite3_open_v2(archivo.constData(), &FDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        // The message is read before closing, because SQLite may return a handle even when opening
        // fails, and that handle carries the error text.
        const std::string mensaje = Mensaje(FDb, "No se pudo abrir la base " + archivo.toStdString());
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ESQLiteError(mensaje);
    }
    // Another process (the "uploads" command) may read while the emulator writes.
    sqlite3_busy_timeout(FDb, 5000);
    // Write-ahead logging lets the other process read while this connection writes.
    Ejecutar("PRAGMA journal_mode=WAL");
    // As the clock emulator does: a commit does not wait for the disk (only a power cut could
    // lose the last ones), so one employee update per call costs no fsync.
    Ejecutar("PRAGMA synchronous=NORMAL");
    Ejecutar("PRAGMA foreign_keys=ON");
}

TBaseSQLite::~TBaseSQLite()
{
    sqlite3_close(FDb);
}

void TBaseSQLite::Ejecutar(const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(FDb, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec allocates the error text, so it is copied into the message and then freed
        // before throwing.
        const std::string mensaje = std::string(sql) + ": " + (error ? error : "error");
        sqlite3_free(error);
        throw ESQLiteError(mensaje);
    }
}

qint64 TBaseSQLite::UltimoId() const
{
    // This is the rowid of the latest INSERT on this connection, whichever statement made it.
    return sqlite3_last_insert_rowid(FDb);
}

TSentencia::TSentencia(TBaseSQLite& base, const char* sql) : FBase(base)
{
    // A length of -1 makes SQLite read the SQL up to its terminating NUL.
    if (sqlite3_prepare_v2(base.Handle(), sql, -1, &FStmt, nullptr) != SQLITE_OK)
        throw ESQLiteError(Mensaje(base.Handle(), sql));
}

TSentencia::~TSentencia()
{
    sqlite3_finalize(FStmt);
}

void TSentencia::Fallo(const char* donde) const
{
    throw ESQLiteError(Mensaje(FBase.Handle(), std::string(donde) + " " + sqlite3_sql(FStmt)));
}

TSentencia& TSentencia::Enlazar(int posicion, qint64 valor)
{
    if (sqlite3_bind_int64(FStmt, posicion, valor) != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::Enlazar(int posicion, double valor)
{
    if (sqlite3_bind_double(FStmt, posicion, valor) != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::Enlazar(int posicion, const QString& valor)
{
    const QByteArray utf8 = valor.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because utf8 is destroyed when this method
    // returns.
    if (sqlite3_bind_text(FStmt, posicion, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::EnlazarNulo(int posicion)
{
    if (sqlite3_bind_null(FStmt, posicion) != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::EnlazarVariante(int posicion, const QVariant& valor)
{
    // An invalid or null QVariant is bound as SQL NULL before its type is examined.
    if (!valor.isValid() || valor.isNull())
        return EnlazarNulo(posicion);
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Enlazar(posicion, valor.toDouble());
    case QMetaType::QString:
        return Enlazar(posicion, valor.toString());
    default:
        // Every type other than floating point and string goes through toLongLong and is bound as
        // a 64-bit integer.
        return Enlazar(posicion, static_cast<qint64>(valor.toLongLong()));
    }
}

TSentencia& TSentencia::EnlazarValor(int posicion, const TValor& valor)
{
    struct TVisitante {
        TSentencia& S;
        int Posicion;
        TSentencia& operator()(std::monostate) const { return S.EnlazarNulo(Posicion); }
        TSentencia& operator()(qint32 v) const { return S.Enlazar(Posicion, qint64(v)); }
        TSentencia& operator()(qint64 v) const { return S.Enlazar(Posicion, v); }
        TSentencia& operator()(double v) const { return S.Enlazar(Posicion, v); }
        TSentencia& operator()(bool v) const { return S.Enlazar(Posicion, qint64(v ? 1 : 0)); }
        TSentencia& operator()(const QString& v) const { return S.Enlazar(Posicion, v); }
        TSentencia& operator()(const QByteArray& v) const { return S.EnlazarVariante(Posicion, QVariant(v)); }
    };
    return std::visit(TVisitante{*this, posicion}, valor);
}

bool TSentencia::Paso()
{
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Fallo is [[noreturn]] and always throws, so no value needs to be returned here; busy and
    // constraint errors end up here.
    Fallo("step");
}

void TSentencia::Reiniciar()
{
    // Reset alone keeps the old values; clearing the bindings afterwards makes any position not
    // bound again NULL.
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

void TSentencia::Rearmar()
{
    sqlite3_reset(FStmt);
}

qint64 TSentencia::Entero(int columna) const
{
    return sqlite3_column_int64(FStmt, columna);
}

double TSentencia::Real(int columna) const
{
    return sqlite3_column_double(FStmt, columna);
}

QString TSentencia::Texto(int columna) const
{
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, columna));
    // The byte count is taken after sqlite3_column_text so that it measures the UTF-8 text. A NULL
    // column gives a null QString.
    return texto ? QString::fromUtf8(texto, sqlite3_column_bytes(FStmt, columna)) : QString();
}

bool TSentencia::EsNulo(int columna) const
{
    return sqlite3_column_type(FStmt, columna) == SQLITE_NULL;
}

TTransaccion::TTransaccion(TBaseSQLite& base) : FBase(base)
{
    // IMMEDIATE takes the write lock at BEGIN, so a competing writer is waited on by the busy
    // timeout here rather than failing at the first write.
    FBase.Ejecutar("BEGIN IMMEDIATE");
}

TTransaccion::~TTransaccion()
{
    if (!FConfirmada) {
        try {
            FBase.Ejecutar("ROLLBACK");
        } catch (const ESQLiteError&) {
            // Nothing more can be done from a destructor; SQLite rolls back on close anyway.
        }
    }
}

void TTransaccion::Confirmar()
{
    FBase.Ejecutar("COMMIT");
    // The flag is set only after COMMIT succeeds, so a failed commit still leads to a ROLLBACK in
    // the destructor.
    FConfirmada = true;
}

TClavesForaneasSuspendidas::TClavesForaneasSuspendidas(TBaseSQLite& base) : FBase(base)
{
    // foreign_keys=ON is set for every connection in TBaseSQLite's constructor, and this class
    // switches it off only while it lives.
    FBase.Ejecutar("PRAGMA foreign_keys=OFF");
}

TClavesForaneasSuspendidas::~TClavesForaneasSuspendidas()
{
    try {
        FBase.Ejecutar("PRAGMA foreign_keys=ON");
    } catch (const ESQLiteError&) {
        // A pragma that only sets a flag of the connection does not fail once it has worked.
    }
}
