#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "data/tvalor.h"

#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A small RAII layer over SQLite for the emulator's store. Every failure raises
// ESQLiteError with SQLite's own message and the statement that failed.
class ESQLiteError : public std::exception {
public:
    explicit ESQLiteError(std::string mensaje) : FMensaje(std::move(mensaje)) {}
    const char* what() const noexcept override { return FMensaje.c_str(); }

private:
    std::string FMensaje;
};

class TBaseSQLite {
public:
    explicit TBaseSQLite(const QString& ruta);
    ~TBaseSQLite();
    TBaseSQLite(const TBaseSQLite&) = delete;
    TBaseSQLite& operator=(const TBaseSQLite&) = delete;

    void Ejecutar(const char* sql);
    qint64 UltimoId() const;
    sqlite3* Handle() const { return FDb; }

private:
    sqlite3* FDb = nullptr;
};

// A prepared statement. Bind values by position (from 1), then Paso() until it returns false.
class TSentencia {
public:
    TSentencia(TBaseSQLite& base, const char* sql);
    ~TSentencia();
    TSentencia(const TSentencia&) = delete;
    TSentencia& operator=(const TSentencia&) = delete;

    TSentencia& Enlazar(int posicion, qint64 valor);
    TSentencia& Enlazar(int posicion, double valor);
    TSentencia& Enlazar(int posicion, const QString& valor);
    TSentencia& EnlazarNulo(int posicion);
    TSentencia& EnlazarVariante(int posicion, const QVariant& valor);
    // A table value bound as EnlazarVariante binds it as a QVariant, without making one.
    TSentencia& EnlazarValor(int posicion, const TValor& valor);

    // Runs one step: true while there is a row to read.
    bool Paso();
    // Makes the statement ready to run again with new values.
    void Reiniciar();
    // As Reiniciar, keeping the values bound: for callers that bind every position each time.
    void Rearmar();

    qint64 Entero(int columna) const;
    double Real(int columna) const;
    QString Texto(int columna) const;
    bool EsNulo(int columna) const;

private:
    [[noreturn]] void Fallo(const char* donde) const;

    TBaseSQLite& FBase;
    sqlite3_stmt* FStmt = nullptr;
};

// A transaction that is rolled back unless committed.
class TTransaccion {
public:
    explicit TTransaccion(TBaseSQLite& base);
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
    explicit TClavesForaneasSuspendidas(TBaseSQLite& base);
    ~TClavesForaneasSuspendidas();
    TClavesForaneasSuspendidas(const TClavesForaneasSuspendidas&) = delete;
    TClavesForaneasSuspendidas& operator=(const TClavesForaneasSuspendidas&) = delete;

private:
    TBaseSQLite& FBase;
};
