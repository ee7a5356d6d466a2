#include "comun/sqlite.h"

#include <sqlite3.h>

#include <thread>

TBaseSQLite::TBaseSQLite(const QString& ARuta, const QString& ANombre) : FNombre(ANombre.toStdString())
{
    const QByteArray archivo = ARuta.toUtf8();
    // No connection mutex: an emulator lets one request at a time touch its store, so
    // SQLite's own lock on every call only costs.
    if (sqlite3_open_v2(archivo.constData(), &FDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        const std::string mensaje = FNombre + " " + archivo.toStdString() + ": "
                                    + (FDb ? sqlite3_errmsg(FDb) : "out of memory");
        sqlite3_close(FDb);
        FDb = nullptr;
        throw ESQLiteError(mensaje);
    }
    sqlite3_busy_timeout(FDb, static_cast<int>(esperaOcupada.count()));
    try {
        PonerDiarioWal();
        Ejecutar("PRAGMA synchronous=NORMAL");
        Ejecutar("PRAGMA foreign_keys=ON");
    } catch (const ESQLiteError&) {
        // A constructor that throws runs no destructor: the connection is closed here.
        sqlite3_close(FDb);
        FDb = nullptr;
        throw;
    }
}

// Turning a new file to the write-ahead log takes it whole, and SQLite gives up at once,
// without its busy wait, when another connection is reading it to do the same: processes
// or threads that open a new store together would fail. Once one has turned it, the others
// find it turned and need nothing.
void TBaseSQLite::PonerDiarioWal()
{
    const auto limite = std::chrono::steady_clock::now() + esperaOcupada;
    for (;;) {
        const int resultado = sqlite3_exec(FDb, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if (resultado == SQLITE_OK)
            return;
        if ((resultado & 0xFF) != SQLITE_BUSY || std::chrono::steady_clock::now() >= limite)
            Fallar("PRAGMA journal_mode=WAL");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TBaseSQLite::~TBaseSQLite()
{
    sqlite3_close(FDb);
}

void TBaseSQLite::Fallar(const std::string& AQue) const
{
    throw ESQLiteError(FNombre + ": " + AQue + ": " + sqlite3_errmsg(FDb));
}

void TBaseSQLite::Ejecutar(const char* ASql)
{
    char* error = nullptr;
    if (sqlite3_exec(FDb, ASql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string mensaje = FNombre + ": " + ASql + ": " + (error ? error : "error");
        sqlite3_free(error);
        throw ESQLiteError(mensaje);
    }
}

qint64 TBaseSQLite::UltimoId() const
{
    return sqlite3_last_insert_rowid(FDb);
}

TSentencia::TSentencia(TBaseSQLite& ABase, const char* ASql) : FBase(ABase)
{
    if (sqlite3_prepare_v2(ABase.Handle(), ASql, -1, &FStmt, nullptr) != SQLITE_OK)
        ABase.Fallar(ASql);
}

TSentencia::~TSentencia()
{
    sqlite3_finalize(FStmt);
}

void TSentencia::Fallo(const char* ADonde) const
{
    FBase.Fallar(std::string(ADonde) + " " + sqlite3_sql(FStmt));
}

TSentencia& TSentencia::Enlazar(int APosicion, qint64 AValor)
{
    if (sqlite3_bind_int64(FStmt, APosicion, AValor) != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::Enlazar(int APosicion, double AValor)
{
    if (sqlite3_bind_double(FStmt, APosicion, AValor) != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::Enlazar(int APosicion, const QString& AValor)
{
    return EnlazarUtf8(APosicion, AValor.toUtf8());
}

TSentencia& TSentencia::EnlazarUtf8(int APosicion, const QByteArray& AUtf8)
{
    if (sqlite3_bind_text(FStmt, APosicion, AUtf8.constData(), int(AUtf8.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::EnlazarBlob(int APosicion, const QByteArray& ADatos)
{
    if (sqlite3_bind_blob(FStmt, APosicion, ADatos.constData(), int(ADatos.size()), SQLITE_TRANSIENT)
        != SQLITE_OK)
        Fallo("bind");
    return *this;
}

TSentencia& TSentencia::EnlazarNulo(int APosicion)
{
    if (sqlite3_bind_null(FStmt, APosicion) != SQLITE_OK)
        Fallo("bind");
    return *this;
}

bool TSentencia::Paso()
{
    const int rc = sqlite3_step(FStmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    Fallo("step");
}

void TSentencia::Ejecutar()
{
    Paso();
    Rearmar();
}

void TSentencia::Reiniciar()
{
    sqlite3_reset(FStmt);
    sqlite3_clear_bindings(FStmt);
}

void TSentencia::Rearmar()
{
    sqlite3_reset(FStmt);
}

qint64 TSentencia::Entero(int AColumna) const
{
    return sqlite3_column_int64(FStmt, AColumna);
}

double TSentencia::Real(int AColumna) const
{
    return sqlite3_column_double(FStmt, AColumna);
}

QString TSentencia::Texto(int AColumna) const
{
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, AColumna));
    return texto ? QString::fromUtf8(texto, sqlite3_column_bytes(FStmt, AColumna)) : QString();
}

QByteArray TSentencia::Utf8(int AColumna) const
{
    const auto* texto = reinterpret_cast<const char*>(sqlite3_column_text(FStmt, AColumna));
    return texto ? QByteArray(texto, sqlite3_column_bytes(FStmt, AColumna)) : QByteArray();
}

QByteArray TSentencia::Blob(int AColumna) const
{
    const auto* datos = static_cast<const char*>(sqlite3_column_blob(FStmt, AColumna));
    return datos ? QByteArray(datos, sqlite3_column_bytes(FStmt, AColumna)) : QByteArray();
}

bool TSentencia::EsNulo(int AColumna) const
{
    return sqlite3_column_type(FStmt, AColumna) == SQLITE_NULL;
}

TTransaccion::TTransaccion(TBaseSQLite& ABase) : FBase(ABase)
{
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
    FConfirmada = true;
}

TClavesForaneasSuspendidas::TClavesForaneasSuspendidas(TBaseSQLite& ABase) : FBase(ABase)
{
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
