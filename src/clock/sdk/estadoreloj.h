#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

// The whole state of one simulated clock: what the emulator keeps on disk, what a
// whole-clock backup holds and what the engine works on.

// Sizes the clock accepts; longer texts are refused, never cut.
namespace LimiteReloj {
constexpr int Enrolamiento = 24;   // characters of an enrolment text
constexpr int Nombre = 100;
constexpr int Password = 32;
constexpr int Tarjeta = 50;
constexpr int TextoEquipo = 64;    // firmware, serial number, product code
constexpr int NombreArchivo = 64;
constexpr qint64 Archivo = 8 * 1024 * 1024;  // one file sent to the clock
constexpr qint64 Respaldo = 512LL * 1024 * 1024;  // a whole-clock backup
constexpr int Dedos = 10;
// Capacities reported by the status counters 7, 8, 9 and 22.
constexpr int CapacidadHuellas = 30000;
constexpr int CapacidadUsuarios = 30000;
constexpr int CapacidadMarcaciones = 2000000;
constexpr int CapacidadCaras = 1200;
constexpr int CapacidadOperaciones = 500000;
}  // namespace LimiteReloj

constexpr int PrimerParametro = 1;
constexpr int UltimoParametro = 34;
constexpr int ParametroDevID = 2;

// A date and time to the second, as the clock keeps it: naive, never converted.
struct TMomentoReloj {
    int Anio = 2000;
    int Mes = 1;
    int Dia = 1;
    int Hora = 0;
    int Minuto = 0;
    int Segundo = 0;

    bool EsValido() const;
    // The six parts into separate numbers (the out-values of the SDK calls, a flat record).
    void Repartir(int& AAnio, int& AMes, int& ADia, int& AHora, int& AMinuto, int& ASegundo) const;
    // Members in chronological order, so the default comparison is the chronological one.
    friend auto operator<=>(const TMomentoReloj&, const TMomentoReloj&) = default;
};

struct TUsuarioReloj {
    QString Enrolamiento;
    QString Nombre;
    QString Password;
    int Privilegio = 0;      // 0 user, 3 administrator; any other value is kept as given
    bool Habilitado = true;
    QString Tarjeta;
    quint16 Dedos = 0;       // one bit per enrolled finger 0..9
    bool Cara = false;       // a face template is enrolled

    int Huellas() const;
    friend bool operator==(const TUsuarioReloj&, const TUsuarioReloj&) = default;
};

// One punch, as the clock keeps it and as an SDK hands it back (the client has no shape of
// its own for it). The parts of its moment are plain numbers: a faulty clock may hand back
// a month 13, and the client must see it to refuse it.
struct TMarcacion {
    QString Codigo;          // the enrolment text
    int Verify = 1;          // 0 password, 1 fingerprint, 2 card, 15 face (0..255)
    int InOut = 0;           // 0 in, 1 out, 2 break out, 3 break in, 4 overtime in, 5 out (0..255)
    int Year = 2000;
    int Mes = 1;
    int Dia = 1;
    int Hora = 0;
    int Minutos = 0;
    int Segundos = 0;
    int WorkCode = 0;        // 0..2147483647

    TMomentoReloj Momento() const { return {Year, Mes, Dia, Hora, Minutos, Segundos}; }
    void PonerMomento(const TMomentoReloj& AMomento);
    friend bool operator==(const TMarcacion&, const TMarcacion&) = default;
};

// One record of the operation log: who did what, with up to four parameters.
struct TOperacionReloj {
    int Terminal = 0;
    int Enrolamiento = 0;    // the administrator who did it; 0 for the software
    int Params4 = 0;
    int Params1 = 0;
    int Params2 = 0;
    int Manipulacion = 0;    // what was done (see the operation codes of the protocol document)
    int Params3 = 0;
    TMomentoReloj Momento;

    friend bool operator==(const TOperacionReloj&, const TOperacionReloj&) = default;
};

struct THorarioVerano {
    int Soporte = 0;
    QString Inicio = QStringLiteral("03-31 02:00");
    QString Fin = QStringLiteral("10-27 03:00");

    friend bool operator==(const THorarioVerano&, const THorarioVerano&) = default;
};

struct TEstadoReloj {
    std::array<int, UltimoParametro + 1> Parametros{};  // index 0 unused
    QString Firmware;
    QString NumeroSerie;
    QString CodigoProducto;
    qint64 DesfaseSegundos = 0;  // device standard time = computer standard time + this
    THorarioVerano Verano;
    std::vector<TUsuarioReloj> Usuarios;  // in enumeration order (order of creation)
    std::vector<TMarcacion> Marcaciones;
    std::vector<TOperacionReloj> Operaciones;
    std::map<QString, QByteArray> Archivos;  // files sent to the clock, by name

    // A fresh clock with machine number ADevID and plausible defaults, set to the computer's
    // time.
    static TEstadoReloj Nuevo(int ADevID = 1);
    friend bool operator==(const TEstadoReloj&, const TEstadoReloj&) = default;
};

// Checks on values that come from outside (files, requests): the clock refuses, never cuts.
bool EsNombreArchivoValido(const QString& ANombre);
bool EsFechaVeranoValida(const QString& ATexto);  // "mm-dd hh:mm"
bool EsEnrolamientoValido(const QString& ATexto);
