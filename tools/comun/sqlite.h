#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A small RAII layer over SQLite for the emulators' stores. Every failure raises
// ESQLiteError with the store's name, what failed (the file or the statement) and SQLite's
// own message.
class ESQLiteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One store in one file, created when missing. A write-ahead log lets another process read
// while the emulator writes, and a commit does not wait for the disk (only a power cut
// could lose the last ones), so a request costs no fsync. Foreign keys are checked.
class TBaseSQLite {
public:
    // ANombre names the store in messages ("clock store").
    TBaseSQLite(const QString& ARuta, const QString& ANombre);
    ~TBaseSQLite();
    TBaseSQLite(const TBaseSQLite&) = delete;
    TBaseSQLite& operator=(const TBaseSQLite&) = delete;

    void Ejecutar(const char* ASql);
    qint64 UltimoId() const;
    sqlite3* Handle() const { return FDb; }
    [[noreturn]] void Fallar(const std::string& AQue) const;

private:
    // How long a connection waits for another that holds the store.
    static constexpr std::chrono::milliseconds esperaOcupada{5000};

    void PonerDiarioWal();

    sqlite3* FDb = nullptr;
    std::string FNombre;
};

// A prepared statement, finalized on every path. Bind values by position (from 1), then
// Paso() until it returns false, or Ejecutar() a statement that gives no rows.
class TSentencia {
public:
    TSentencia(TBaseSQLite& ABase, const char* ASql);
    ~TSentencia();
    TSentencia(const TSentencia&) = delete;
    TSentencia& operator=(const TSentencia&) = delete;

    TSentencia& Enlazar(int APosicion, int AValor) { return Enlazar(APosicion, qint64(AValor)); }
    TSentencia& Enlazar(int APosicion, qint64 AValor);
    TSentencia& Enlazar(int APosicion, double AValor);
    TSentencia& Enlazar(int APosicion, const QString& AValor);
    TSentencia& EnlazarUtf8(int APosicion, const QByteArray& AUtf8);
    TSentencia& EnlazarBlob(int APosicion, const QByteArray& ADatos);
    TSentencia& EnlazarNulo(int APosicion);

    // Runs one step: true while there is a row to read.
    bool Paso();
    // Runs a statement that gives no rows and makes it ready to run again, values kept.
    void Ejecutar();
    // Makes the statement ready to run again with new values.
    void Reiniciar();
    // As Reiniciar, keeping the values bound: for callers that bind every position each time.
    void Rearmar();

    qint64 Entero(int AColumna) const;
    double Real(int AColumna) const;
    QString Texto(int AColumna) const;
    QByteArray Utf8(int AColumna) const;
    QByteArray Blob(int AColumna) const;
    bool EsNulo(int AColumna) const;

private:
    [[noreturn]] void Fallo(const char* ADonde) const;

    TBaseSQLite& FBase;
    sqlite3_stmt* FStmt = nullptr;
};

// A transaction that is rolled back unless committed.
class TTransaccion {
public:
    explicit TTransaccion(TBaseSQLite& ABase);
    ~TTransaccion();
    TTransaccion(const TTransaccion&) = delete;
    TTransaccion& operator=(const TTransaccion&) = delete;
    void Confirmar();

private:
    TBaseSQLite& FBase;
    bool FConfirmada = false;
};

// Foreign keys go unchecked while it lives, for writes whose references hold by
// construction. SQLite ignores the switch inside a transaction: make it before the
// transaction begins and let it outlive the transaction.
class TClavesForaneasSuspendidas {
public:
    explicit TClavesForaneasSuspendidas(TBaseSQLite& ABase);
    ~TClavesForaneasSuspendidas();
    TClavesForaneasSuspendidas(const TClavesForaneasSuspendidas&) = delete;
    TClavesForaneasSuspendidas& operator=(const TClavesForaneasSuspendidas&) = delete;

private:
    TBaseSQLite& FBase;
};
